#pragma once

#include <QString>

// The MP3 folder the MP3 track list remembers, kept in the disc-label
// program's settings key, which that program reads too.
struct MP3FolderSetting
{
    // The folder last read, ending in a separator; empty when not kept.
    QString MP3Path;
    // Whether the folder is kept ("MP3 경로저장").
    bool MP3PathSave = false;

    static QString keyPath();

    // As the MP3 list dialog starts: the stored values, unticked when the
    // key or MP3PathSave is missing or when no folder is stored with it.
    static MP3FolderSetting read();
    // After the dialog was confirmed: the folder and true when it is to be
    // kept, an empty folder and false otherwise.  False when the key could
    // not be opened or a value not written: the choice is then logged and
    // kept in memory, and read() answers it for the rest of the run.
    static bool write(const QString &folder, bool save);
};
