#pragma once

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

// A stored design folder with the documents alias replaced by the documents
// folder and "\" turned into "/"; ends in "/".
QString ResolveDesignPath(const QString &stored, const QString &documentsDir,
                          DocumentsAliases aliases = DocumentsAliases::Korean);

// Mount points of the mounted optical drives, in order (the settings
// windows' CD-ROM choice).
QStringList OpticalDriveMounts();
