#include "album/albumfile/albumfile.h"

#include "designlib/designer/files/designerpart.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/datasource.h"

namespace AlbumFile {

namespace {

// The count of an album whose page is linked to a data file.
constexpr std::int32_t kLinkedCount = DesignFile::kAlbumFormat.linkedCount;

} // namespace

bool NamesLinkedDataFile(const TVLDesignerModel &designer)
{
    const DataSource *source = designer.GetDataSource();
    return source && source->Active() && !designer.DataSourceInfo.DataFileName.isEmpty();
}

bool Write(TVLDesignerModel &page, TVLDesignerModel &cover, const QString &fileName, bool marksSaved,
           QString *error)
{
    DesignFile::SaveOptions options;
    options.keepsModified = !marksSaved;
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

} // namespace AlbumFile

void ParseSectionIndex(const QString &text, int count, QList<qint64> &starts, QList<qint64> &lengths)
{
    DesignFile::ParseDesignIndex(text, count, starts, lengths);
}
