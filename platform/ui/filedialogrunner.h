#pragma once

#include <QString>
#include <functional>

class QWidget;

// The open and save dialogs of the programs' file commands.  Filters are
// written "Text|pattern|Text|pattern" with ";" between patterns; a save
// dialog adds the first pattern's extension to a name without one and asks
// nothing about replacing a file (the save commands ask themselves).  An
// empty text means cancelled.  Tests put a runner of their own in place.
using FileDialogRunner = std::function<QString(QWidget *parent, const QString &title, const QString &start,
                                               const QString &filter, bool save)>;

// Null puts the real dialogs back.
void SetFileDialogRunner(FileDialogRunner runner);
QString RunFileDialog(QWidget *parent, const QString &title, const QString &start, const QString &filter,
                      bool save);
