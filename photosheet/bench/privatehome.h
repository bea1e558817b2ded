#pragma once

// A private settings and documents folder for the program's window, as on
// a clean home folder.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

inline bool privateHome(const QTemporaryDir &dir)
{
    qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toLocal8Bit());
    QDir().mkpath(dir.filePath(QStringLiteral("config")));
    QFile dirs(dir.filePath(QStringLiteral("config/user-dirs.dirs")));
    if (!dirs.open(QIODevice::WriteOnly))
        return false;
    dirs.write("XDG_DOCUMENTS_DIR=\"" + dir.filePath(QStringLiteral("docs")).toUtf8() + "\"\n");
    return true;
}
