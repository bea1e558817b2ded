#pragma once

#include "appkit/settings/programsettings.h"
#include "platform/core/tcolor.h"

#include <QString>

class SettingsStore;

// The values LoadAlbumSettings takes from the album program's settings key
// (kAlbumSettingsKey).  Folders use "/" and end in "/".
struct AlbumSettings : ProgramSettings
{
    // Of the shared values, profile 1 is the page designer's, profile 2 the
    // cover designer's.
    AlbumSettings() : ProgramSettings(2, 0, QStringLiteral("My Documents\\Velmora\\AppData\\Design")) {}

    // True: the print notice is not shown.
    bool ShowPrintSetupInfo = false;
    TextBoxBorder TextBorder;
    // Empty all three unless all three are set.
    QString DefaultSheetComp, DefaultSheetType, DefaultSheetCode;
    int NoticeInterval = 3;
    double NoticeLastDate = 0;
    QString AlbumDir, HelpDir, TempDir, ImageDir, TemplateDir;
};

// The album's data folder under a documents folder (with "/").
QString AlbumDataDir(const QString &documentsDir);
// The album's base folder: the label-making product's BaseDirectory when it
// names an existing folder, else the album's data folder.
QString AlbumBaseDirectory(const QString &documentsDir);

// Goes through the values in their stored order, writing the default of
// each that is missing (HomePath, the program's folder, every time), then
// reading it; a value that does not read as its type gives the default.
// store may be null (no key): the defaults, folders included.
AlbumSettings LoadAlbumSettings(SettingsStore *store, const QString &documentsDir,
                                const QString &programFolder);
