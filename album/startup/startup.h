#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TfrmMain;

// The album program's start-up, from the administrator check to the main
// window's message loop.  main() only makes the application and calls
// RunMirevaFolibook; tests run the same sequence with their own seams.
struct AlbumStartupSeams
{
    QString lockFile, instanceSocket; // the album's own when empty
    // Runs the shown main window; QApplication::exec() when unset.
    std::function<int(TfrmMain &)> runWindow;
};

// The whole start-up; the process's exit code.  Another running album
// program is asked to come forward and this one ends; without a parameter
// the program ends before it shows or writes anything.
int RunMirevaFolibook(const QStringList &arguments, const AlbumStartupSeams &seams = {});
