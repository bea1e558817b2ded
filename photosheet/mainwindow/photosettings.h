#pragma once

#include "appkit/settings/programsettings.h"
#include "platform/core/numbers.h"
#include "platform/core/tcolor.h"

#include <QString>

class SettingsStore;

// The values LoadPhotoSettings takes from the photo-sheet program's
// settings key.  Folders use "/" and end in "/".

struct PhotoSettings
{
    QString PhotoDir;
    QString PhotoHelpDir;
    QString PhotoTempDir;
    QString PhotoImageDir;
    QString PhotoTemplateDir;
    QString PhotoImgTempDir;
    QString DefaultDesignPath;
    QString ImageSearchDir;
    QString ClipArtDir;
    int MaxUndoLevel = 100;
    int MaxImageUndoLevel = 50;
    int ClipArtDirGubun = 0;
    int ImagePrintMode = 1;
    bool AutoUpdate = true;
    bool ClippingEnabled = true;
    bool ClippingInner = true;
    bool ClippingOuter = true;
    bool ClippingScreenEnabled = true;
    QString ActivePrinter = QStringLiteral("Printer1");
    QString Printer1Name = QStringLiteral("Printer 1");
    QString Printer2Name = QStringLiteral("Printer 2");
    Extended Printer1LeftMargin = 0;
    Extended Printer1TopMargin = 0;
    Extended Printer2LeftMargin = 0;
    Extended Printer2TopMargin = 0;
    Extended OutlineWidth = 0.1;
    TColor OutlineColor = 12632256; // silver
    // False when the key could not be opened: the values are the defaults.
    bool FromStore = false;

    // The printer profile in force: "Printer1" exactly picks the first.
    Extended PrintOffsetX() const
    {
        return ActivePrinter == QLatin1String("Printer1") ? Printer1LeftMargin : Printer2LeftMargin;
    }
    Extended PrintOffsetY() const
    {
        return ActivePrinter == QLatin1String("Printer1") ? Printer1TopMargin : Printer2TopMargin;
    }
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
