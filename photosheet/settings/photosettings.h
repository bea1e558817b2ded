#pragma once

#include "appkit/settings/programsettings.h"
#include "platform/core/numbers.h"
#include "platform/core/tcolor.h"

#include <QString>

class SettingsStore;

// The values LoadPhotoSettings takes from the photo-sheet program's
// settings key.  Folders use "/" and end in "/".

struct PhotoSettings : ProgramSettings
{
    PhotoSettings() : ProgramSettings(0, 1, kDocumentsAlias + QStringLiteral("Velmora\\AppData\\Design\\")) {}

    QString PhotoDir;
    QString PhotoHelpDir;
    QString PhotoTempDir;
    QString PhotoImageDir;
    QString PhotoTemplateDir;
    QString PhotoImgTempDir;
    QString ImageSearchDir;
    bool AutoUpdate = true;
    bool ClippingScreenEnabled = true;
    Extended OutlineWidth = 0.1;
    TColor OutlineColor = 12632256; // silver

    // The printer profile in force.
    Extended PrintOffsetX() const { return Printers.ActiveLeftMargin(); }
    Extended PrintOffsetY() const { return Printers.ActiveTopMargin(); }
};

// The default data folders under a documents folder (with "/"): the
// photo data folder and its Help, Temp, Image, Template and Temp/Img folders.
QString DefaultPhotoDir(const QString &documentsDir);

// Writes every missing value with its default, then reads them.  store may
// be null (no key): the defaults are returned, folders included.
PhotoSettings LoadPhotoSettings(SettingsStore *store, const QString &documentsDir);

// Registers the design file types for the user: a desktop entry that opens
// ".dgi" and ".mfb" files with the program, and a shared-mime-info package
// naming the two extensions.  Files are rewritten only when they differ;
// the desktop's MIME and desktop-entry databases are then rebuilt (also when
// missing).  False, with why in problem, when a file could not be written or
// a database not rebuilt.
bool RegisterFileTypes(const QString &programPath, const QString &dataHome, QString *problem = nullptr);
QString DesktopEntryText(const QString &programPath);
QString MimePackageText();
