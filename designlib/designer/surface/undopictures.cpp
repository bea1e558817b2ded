// Undo of a picture object's edits: the photo editor's result, a turn or a
// flip gives the object another picture and often another box; undo gives
// back the picture, the box, the size mode and the file the photo came from.
#include "designlib/designer/surface/designermodel.h"

#include "designlib/objects/image.h"

TUndoInfo TVLDesignerModel::PictureUndoRecord(const TVLImage &image) const
{
    TUndoInfo record;
    record.object = KeyOf(&image);
    const Picture &picture = image.GetPicture();
    record.picture = std::make_shared<const UndoPicture>(UndoPicture{
        picture.kind(), picture.bytes(), picture.jpegOptions(), image.SourceFileName(), image.SizeMode()});
    record.left = image.ObjectLeftMM();
    record.top = image.ObjectTopMM();
    record.width = image.ObjectWidthMM();
    record.height = image.ObjectHeightMM();
    return record;
}

void TVLDesignerModel::RecordPictureUndo(std::vector<TUndoInfo> records)
{
    std::erase_if(records, [](const TUndoInfo &record) { return record.object == 0 || !record.picture; });
    if (records.empty())
        return;
    TUndoList step;
    step.kind = UndoKind::Picture;
    step.records = std::move(records);
    pushUndo(std::move(step));
}

bool TVLDesignerModel::ChangeSelectedPictures(const std::function<bool(TVLImage &)> &change)
{
    std::vector<TUndoInfo> changed;
    const QList<DesignItem> selection = Selection();
    for (const DesignItem &item : selection) {
        auto *image = dynamic_cast<TVLImage *>(item.Object());
        if (!image)
            continue;
        TUndoInfo before = PictureUndoRecord(*image);
        if (change(*image))
            changed.push_back(std::move(before));
    }
    if (changed.empty())
        return false;
    commitPictureChanges(std::move(changed));
    return true;
}

bool TVLDesignerModel::ChangePicture(TVLImage &image, const std::function<bool(TVLImage &)> &change)
{
    TUndoInfo before = PictureUndoRecord(image);
    if (!change(image))
        return false;
    commitPictureChanges({std::move(before)});
    return true;
}

void TVLDesignerModel::commitPictureChanges(std::vector<TUndoInfo> changed)
{
    RecordPictureUndo(std::move(changed));
    SetModified(true);
    RenderCurrentLabelImage();
}

void TVLDesignerModel::undoPicture(const TUndoInfo &record)
{
    auto *image = dynamic_cast<TVLImage *>(ObjectOfKey(record.object));
    if (!image || !record.picture)
        return;
    const UndoPicture &was = *record.picture;
    image->SetPicture(was.kind == PictureKind::None ? Picture()
                                                    : Picture::fromBytes(was.kind, was.bytes, was.jpeg));
    image->SetSourceFileName(was.sourceFile);
    image->SetSizeMode(was.sizeMode);
    // The area the edited picture covered is drawn again too.
    emit repaintRequested();
    image->SetObjectBounds(record.left, record.top, record.width, record.height);
    image->StyleChanged();
    UpdateHandlesOf(image);
}
