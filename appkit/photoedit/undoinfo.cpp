/*
 * Keeps an undo record's folder and file name; destroying the record removes its snapshot file
 * when the record has a folder and the path names an existing regular file.
 */
#include "appkit/photoedit/undoinfo.h"

#include <QFile>
#include <QFileInfo>

namespace photoedit {

TUndoInfo::TUndoInfo(QString folder, QString fileName)
    : m_folder(std::move(folder)), m_fileName(std::move(fileName))
{
}

TUndoInfo::~TUndoInfo()
{
    if (!path().isEmpty() && QFileInfo(path()).isFile())
        QFile::remove(path());
}

} // namespace photoedit
