#pragma once

#include "designlib/designer/sheets/printerprofiles.h"
#include "platform/core/tcolor.h"

#include <QString>
#include <QStringList>

class SettingsStore;

// The settings keys of the programs and the helpers both use to read their
// folders.  The photo-sheet program writes the album program's key too (the
// album file to open), so both names live here.  Folders use "/" and end
// in "/".
inline const QString kPhotoSettingsKey = QStringLiteral("Software\\Velmora\\Pelorin");
inline const QString kAlbumSettingsKey = QStringLiteral("Software\\Velmora\\Mireva Folibook");
// The stored form of a folder under the documents folder: its Korean name,
// resolved at start.
inline const QString kDocumentsAlias = QStringLiteral("내 문서\\");
// The album program's default design folder uses the English name.
inline const QString kDocumentsAliasEnglish = QStringLiteral("My Documents\\");

// Which stored names of the documents folder a program resolves: the photo
// program knows only the Korean one, the album program both.
enum class DocumentsAliases { Korean, KoreanOrEnglish };

// The folder with "/" at its end (an empty one stays empty).
QString WithSlash(const QString &folder);

// A folder value: the stored one when present, else the default, written.
// store may be null (no key): the default.
QString ReadFolderSetting(SettingsStore *store, const QString &name, const QString &def);

// The clip-art folder a choice names (1 a disc, 2 beside the installation,
// 3 the user's own): a disc's folder or the chosen folder ("" when none is
// named), the installation's parent + "ClipArt/", or with no choice the
// installation's parent.
QString ClipArtFolderOf(int gubun, const QString &clipArtDir, const QString &programParentDir);

// A stored design folder with the documents alias replaced by the documents
// folder and "\" turned into "/"; ends in "/".
QString ResolveDesignPath(const QString &stored, const QString &documentsDir,
                          DocumentsAliases aliases = DocumentsAliases::Korean);

// Mount points of the mounted optical drives, in order (the settings
// windows' CD-ROM choice).
QStringList OpticalDriveMounts();

// The values both programs keep under the same names in their settings keys;
// each program's settings add their own values to these.  Where the two
// programs' defaults differ, the program passes its own.
struct ProgramSettings
{
    ProgramSettings(int clipArtDirGubun, int imagePrintMode, const QString &defaultDesignPath)
        : ClipArtDirGubun(clipArtDirGubun), ImagePrintMode(imagePrintMode),
          DefaultDesignPath(defaultDesignPath)
    {
    }

    PrinterProfiles Printers;
    // 0 not set, 1 a disc, 2 beside the installation, 3 a folder the user chose.
    int ClipArtDirGubun;
    QString ClipArtDir;
    bool ClippingEnabled = true;
    bool ClippingInner = true;
    bool ClippingOuter = true;
    int ImagePrintMode; // 0 direct, 1 compatible
    int MaxUndoLevel = 100;
    int MaxImageUndoLevel = 50;
    QString DefaultDesignPath;
    // False when the key could not be opened: the values are the defaults.
    bool FromStore = false;
};

// Reads the shared values, each missing one first written with the default
// s holds, in this order: the printer profiles, ClipArtDirGubun, ClipArtDir,
// the three clipping switches, ImagePrintMode, the two undo depths and
// DefaultDesignPath.  A value that does not read as its type gives the
// default.
void ReadProgramSettings(SettingsStore &store, ProgramSettings &s);

// The marks a designer draws around each text box's area on screen: shown or
// not, their colour and their length, kept alike by both programs.
struct TextBoxBorder
{
    bool shown = true;
    TColor color = 14737632; // $E0E0E0
    int length = 4;
};

// Reads ShowTextBorder, TextBorderColor and TextBorderLength, each missing
// one first written with the default b holds.
TextBoxBorder ReadTextBoxBorder(SettingsStore &store, const TextBoxBorder &b = {});

// What both settings windows store on OK from their editing controls.
struct EditingSettings
{
    bool clippingScreen = true;
    int maxUndoLevel = 100;
    int maxImageUndoLevel = 50;
    TextBoxBorder textBorder;
};

// Writes the editing values; the undo depths are read back, as stored.
// False when a value could not be written.
bool WriteEditingSettings(SettingsStore &store, EditingSettings &s);
