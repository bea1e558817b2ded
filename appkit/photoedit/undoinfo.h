#pragma once

#include "platform/imaging/image.h"

#include <QString>
#include <QVector>

// The designer has an undo record of the same name; a namespace keeps the
// two apart in a program that links both.
namespace photoedit {

// What a snapshot file does not carry: the snapshot is written losslessly
// as 24-bit pixels, and undo gives the picture back its own depth, palette,
// format and resolution, and the editor its figure of the last load.
struct SnapshotDepth
{
    imaging::FileFormat format = imaging::FileFormat::None;
    int bitsPerPixel = 24;
    QVector<QRgb> palette;
    double xResolution = 96;
    double yResolution = 96;
    qint64 loadedBytes = 0;
};

// One undo snapshot of the photo editor: the file name (without folder) of
// the picture as it was before a command.  Freeing the entry deletes its file.
class TUndoInfo
{
public:
    // folder: the editor's checked temporary folder ending in "/", or empty
    // when it has none (then no file is ever deleted); fileName: one of the
    // editor's fixed snapshot names.
    TUndoInfo(QString folder, QString fileName);
    ~TUndoInfo();
    TUndoInfo(const TUndoInfo &) = delete;
    TUndoInfo &operator=(const TUndoInfo &) = delete;

    const QString &FileName() const { return m_fileName; }
    QString path() const { return m_folder.isEmpty() ? QString() : m_folder + m_fileName; }

    SnapshotDepth depth;

private:
    QString m_folder;
    QString m_fileName;
};

} // namespace photoedit
