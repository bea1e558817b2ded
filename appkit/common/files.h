#pragma once

#include <QString>

// Folders, file names and file operations every program uses.  Folder
// strings use "/" and, where they name a folder to append to, end in "/".

// The label-making product's base folder (settings key
// "Software\Velmora\Quill Mark", value BaseDirectory) with a trailing "/";
// the program's own folder when the value is empty, absent, relative or not
// an existing folder.
QString GetBaseDirectory();
// The same with another fallback (the album program falls back to its data
// folder under the documents folder).
QString GetBaseDirectory(const QString &fallback);
// "Personal" (documents) and "My Pictures" (pictures); any other name, or a
// folder the desktop does not know, gives "".  No trailing "/".
QString GetShellFolder(const QString &name);
// The folder of the running program, with a trailing "/".
QString programFolder();
// The parent of the program's folder (with "/"); a folder directly
// under the root gives the root.
QString ClipArtParentOf(const QString &programFolder);
// A folder a program may empty: absolute, and not the root, the home
// folder or the documents folder.
bool MayEmptyFolder(const QString &folder, const QString &documentsDir);

// The file name without its folder, cut before its first "."; a name without
// any "." gives an empty title.
QString FileTitle(const QString &fileName);
// The characters after the last ".": at most three, four when the whole name
// contains "xlsx".  "" for a file name without ".".
QString FileExtNoDot(const QString &fileName);
// The folder part, without a trailing "/" (except the root itself).
QString FileDirOf(const QString &fileName);

// The version the build stamped into the programs, for the running
// program's own file; "unknown" for any other file.
QString GetFileVersionText(const QString &fileName);

// Copies one file, or every file matching a mask ("*", "?") in the last part
// of From.  To is the target file, or a folder (existing, ending in "/", or
// From being a mask) that receives the files under their own names; missing
// folders are made.  An existing target is replaced, or, with
// renameOnCollision, the copy gets a free name "name (2).ext".  Each target
// is written beside itself and renamed into place, so a failed copy leaves
// the old file whole.  Never raises; false when anything failed.
bool CopyFiles(const QString &from, const QString &to, bool renameOnCollision);

// Deletes one file, or every file (not sub-folders) matching a mask in the
// last part of an absolute path; toRecycleBin moves them to the desktop
// trash instead.  Refuses ("false") an empty or relative path, a folder and
// the root.  A mask that matches nothing succeeds.  Never raises.
bool DeleteFiles(const QString &path, bool toRecycleBin);
