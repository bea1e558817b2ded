#include "album/albumfile/albumfile.h"
#include "album/albumfile/albumfolders.h"
#include "album/albumfile/workingini.h"

#include "designlib/designer/files/designerpart.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/datasource.h"
#include "platform/core/savefile.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>

namespace AlbumFile {

namespace {

// The count of an album whose page is linked to a data file.
constexpr std::int32_t kLinkedCount = DesignFile::kAlbumFormat.linkedCount;

// The album reader's copy of part i, in the folder its designer writes to.
QString partFileName(const QString &folder, qsizetype i)
{
    return folder + QStringLiteral("zovtemp_%1.$$$").arg(i);
}

// Each part written into its designer's folder, all of them at once, as
// its labels will be: the room the labels take.  Removed again either way:
// the designers read the parts from memory.
QString writePartFiles(const DesignFile::ReadDesign &file, const QList<QString> &folders)
{
    QString problem;
    QStringList written;
    qint64 at = file.partsAt;
    for (qsizetype i = 0; i < file.lengths.size() && problem.isEmpty(); ++i) {
        const QString folder = folders[std::min(i, folders.size() - 1)];
        const qint64 length = file.lengths[i];
        const QByteArray part = QByteArray::fromRawData(file.data.constData() + at, length);
        at += length;
        QString why = FileFailureReason(ENOENT);
        if (QDir::isAbsolutePath(folder) && SaveWorkingFileWhole(partFileName(folder, i), part, &why))
            written.append(partFileName(folder, i));
        else
            problem = QStringLiteral("작업 폴더에 쓸 수 없습니다: %1\n%2")
                          .arg(QDir::toNativeSeparators(folder), why);
    }
    for (const QString &name : std::as_const(written))
        QFile::remove(name);
    return problem;
}

} // namespace

bool NamesLinkedDataFile(const TVLDesignerModel &designer)
{
    const DataSource *source = designer.GetDataSource();
    return source && source->Active() && !designer.DataSourceInfo.DataFileName.isEmpty();
}

bool Write(TVLDesignerModel &page, TVLDesignerModel &cover, const QString &fileName, bool marksSaved,
           QString *error, QList<qint64> *partStarts)
{
    DesignFile::SaveOptions options;
    options.keepsModified = !marksSaved;
    options.partStarts = partStarts;
    for (TVLDesignerModel *designer : {&page, &cover}) {
        designer->DataSourceInfo.DataNumber2 = 0;
        // A designer linked to a data file holds one design for every label.
        if (NamesLinkedDataFile(*designer))
            designer->Print.SingleLabelDocument = true;
    }
    if (NamesLinkedDataFile(page))
        options.count = kLinkedCount;
    DesignerPart pagePart(page);
    DesignerPart coverPart(cover);
    return DesignFile::Save(DesignFile::kAlbumFormat, {&pagePart, &coverPart}, fileName, error, options);
}

void PartsLieIn(TVLDesignerModel &page, TVLDesignerModel &cover, const QString &fileName, qint64 fileSize,
                const QList<qint64> &partStarts)
{
    if (partStarts.size() < 2)
        return;
    DesignerPart(page).PartLiesIn(fileName, fileSize, partStarts[0]);
    DesignerPart(cover).PartLiesIn(fileName, fileSize, partStarts[1]);
}

DesignFile::LoadOutcome Read(TVLDesignerModel &page, TVLDesignerModel &cover, const QString &fileName,
                             QWidget *owner)
{
    DesignerPart pagePart(page);
    DesignerPart coverPart(cover);
    return DesignFile::Load(DesignFile::kAlbumFormat, {&pagePart, &coverPart}, fileName, owner);
}

DesignFile::ReadDesign Check(TVLDesignerModel &page, TVLDesignerModel &cover, const QString &fileName,
                             QWidget *owner)
{
    // The designers are not touched: they only give their kinds.
    DesignerPart pagePart(page);
    DesignerPart coverPart(cover);
    return DesignFile::Read(DesignFile::kAlbumFormat, {&pagePart, &coverPart}, fileName, owner);
}

DesignFile::LoadOutcome Apply(TVLDesignerModel &page, TVLDesignerModel &cover,
                              const DesignFile::ReadDesign &file)
{
    DesignerPart pagePart(page);
    DesignerPart coverPart(cover);
    return DesignFile::Apply(DesignFile::kAlbumFormat, {&pagePart, &coverPart}, file);
}

QString MakeWorkingFolders(const TVLDesignerModel &page, const TVLDesignerModel &cover)
{
    if (QString problem = MakeAlbumTempFolder(page.TempDir); !problem.isEmpty())
        return problem;
    if (QString why; !cover.MakeOwnLabelFolder(&why))
        return QStringLiteral("작업 폴더를 만들 수 없습니다: %1\n%2")
            .arg(QDir::toNativeSeparators(cover.TempDir), why);
    return {};
}

QString CheckWorkingRoom(const DesignFile::ReadDesign &file, const TVLDesignerModel &page,
                         const TVLDesignerModel &cover, const QString &albumDir)
{
    if (QString problem = MakeWorkingFolders(page, cover); !problem.isEmpty())
        return problem;
    if (QString problem = writePartFiles(file, {page.TempDir, cover.TempDir}); !problem.isEmpty())
        return problem;
    // Closing the open album empties its entries there, and the album read
    // writes its frames: a file that cannot be written would leave the open
    // album's frames to the other.
    if (QString why; !RewriteWorkingIni(albumDir, &why))
        return QStringLiteral("작업 파일에 쓸 수 없습니다: %1\n%2")
            .arg(QDir::toNativeSeparators(albumDir + kWorkingIniName), why);
    return {};
}

} // namespace AlbumFile

void ParseSectionIndex(const QString &text, int count, QList<qint64> &starts, QList<qint64> &lengths)
{
    DesignFile::ParseDesignIndex(text, count, starts, lengths);
}
