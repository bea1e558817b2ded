#pragma once

#include <QString>
#include <QUrl>

// Checks on what a server's version list names, before anything is fetched
// or handed to the updater.

// A bare file name: no folder part, not "." or "..", no drive, no control
// characters.
bool IsBareFileName(const QString &name);

// The address of an archive path of the list: relative ("PG/Pelorin.zip"),
// below the root and on the same scheme, host and port.  An empty QUrl when
// the path is refused.
QUrl ArchiveUrl(const QString &root, const QString &sourcePath);

// A target of the list the updater may use: one of its fixed folder tokens,
// or a ".." path that stays inside the data folder; no control characters.
bool IsAllowedTarget(const QString &target, const QString &dataFolder);

// True when text holds a control character (a line break, a tab ...).
bool HasControlCharacter(const QString &text);
