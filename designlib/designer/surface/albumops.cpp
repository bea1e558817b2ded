// The album program's operations on a designer: clip files of the
// selection, the frames as a selection, and photos and frames placed from
// picture files, in a given box or centred on the label shape.
#include "designlib/designer/surface/designermodel.h"

#include "designlib/designer/surface/paintbox.h"
#include "designlib/objects/image.h"
#include "platform/core/bytestream.h"
#include "platform/core/numbers.h"
#include "platform/core/savefile.h"
#include "platform/graphics/picture.h"

namespace {

// The album's photos and frames are 60 mm on their longer side.
constexpr Extended kCentredSide = 60;

} // namespace

bool TVLDesignerModel::SaveSelectionToFile(const QString &fileName)
{
    QByteArray bytes;
    ByteWriter out(&bytes);
    try {
        WriteSelection(out);
    } catch (const StreamWriteError &) {
        return false;
    }
    // An existing clip file is replaced only by a whole new one.
    CheckedSaveFile file(fileName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

void TVLDesignerModel::SelectClipArtObjects()
{
    m_selection.clear();
    m_handleList.clear();
    for (const auto &object : m_objects) {
        const auto *image = dynamic_cast<const TVLImage *>(object.get());
        if (!image || !image->ClipArt())
            continue;
        const DesignItem item = ItemOf(object.get());
        if (!m_selection.contains(item))
            appendToSelection(item);
    }
    SelectedChanged();
}

int TVLDesignerModel::DeleteClipArtObjects(const QByteArray &picture)
{
    QList<TVLGraphic *> frames;
    for (const auto &object : m_objects) {
        const auto *image = dynamic_cast<const TVLImage *>(object.get());
        if (image && image->ClipArt() && (picture.isEmpty() || image->GetPicture().bytes() == picture))
            frames.append(object.get());
    }
    if (frames.isEmpty())
        return 0;
    // The step holds the frames alone: a snapshot of their groups would
    // bring the members that stay back a second time.
    TUndoList step;
    step.kind = UndoKind::Snapshot;
    TUndoInfo record;
    ByteWriter out(&record.stream);
    for (TVLGraphic *frame : frames) {
        WriteObject(out, *frame);
        record.objects.append(KeyOf(frame));
    }
    step.records.push_back(std::move(record));
    pushUndo(std::move(step));
    ClearSelection();
    for (TVLGraphic *frame : frames)
        TakeObject(frame);
    SetModified(true);
    RenderCurrentLabelImage();
    ModifiedAfterRender();
    return static_cast<int>(frames.size());
}

std::unique_ptr<TVLGraphic> TVLDesignerModel::createFromPicture(TObjectType type,
                                                                const std::function<bool(TVLGraphic &)> &load)
{
    LiveCreation = true;
    std::unique_ptr<TVLGraphic> object = CreateObject(type);
    if (!object)
        return nullptr;
    try {
        if (!load(*object))
            return nullptr;
    } catch (const PictureLoadError &) {
        return nullptr; // the file is refused; the design never saw the object
    }
    return object;
}

TVLGraphic *TVLDesignerModel::placeFromPicture(std::unique_ptr<TVLGraphic> made,
                                               const std::function<void(TVLGraphic &)> &bounds)
{
    TVLGraphic *object = AddObject(std::move(made));
    bounds(*object);
    placeNewObject(object);
    return object;
}

TVLGraphic *TVLDesignerModel::AddObjectFromFile(TObjectType type, const QString &fileName,
                                                const DeviceRect &rect)
{
    std::unique_ptr<TVLGraphic> made =
        createFromPicture(type, [&](TVLGraphic &object) { return object.LoadPicture(fileName); });
    if (!made)
        return nullptr;
    return placeFromPicture(std::move(made), [&](TVLGraphic &object) { object.SetPixelBounds(rect); });
}

TVLGraphic *TVLDesignerModel::AddCenteredObject(TObjectType type, const QString &fileName)
{
    DeviceRect size;
    std::unique_ptr<TVLGraphic> made = createFromPicture(type, [&](TVLGraphic &object) {
        // right and bottom answer the picture's width and height; a kind
        // without a picture answers none and has no shape to centre.
        return object.LoadPictureAt(size, fileName) && size.right > 0 && size.bottom > 0;
    });
    if (!made)
        return nullptr;
    const std::int64_t w = size.right;
    const std::int64_t h = size.bottom;
    const int s = UnitsToPixels(kCentredSide);
    const QRect box = TVLPaintBox(*this).ClientBounds();
    // The longer side is s; the other in proportion.  The longer side sits
    // one pixel before the centre, as the album's pages were laid out.
    DeviceRect r;
    if (w > h) {
        const int h2 = static_cast<int>(Round(static_cast<Extended>(s) / w * h));
        r.left = box.left() + (box.width() - s) / 2 - 1;
        r.top = box.top() + (box.height() - h2) / 2;
        r.right = r.left + s;
        r.bottom = r.top + h2;
    } else if (w < h) {
        const int w2 = static_cast<int>(Round(static_cast<Extended>(s) / h * w));
        r.left = box.left() + (box.width() - w2) / 2;
        r.top = box.top() + (box.height() - s) / 2 - 1;
        r.right = r.left + w2;
        r.bottom = r.top + s;
    } else {
        r.left = box.left() + (box.width() - s) / 2;
        r.top = box.top() + (box.height() - s) / 2;
        r.right = r.left + s;
        r.bottom = r.top + s;
    }
    // The rectangle keeps the picture's proportions already, to the rounding
    // of its shorter side; fitting the picture into it again would take a
    // pixel off the 60 mm side, so it is placed as it is.
    return placeFromPicture(std::move(made),
                            [&](TVLGraphic &object) { object.TVLGraphic::SetBoundsRect(r); });
}

void TVLDesignerModel::SetLabelImage(int n, const QImage &image)
{
    if (!LabelInRange(n))
        return;
    m_labelImages[n] = image.copy();
    forgetImageSource(n);
    SetLabelContent(n, true);
}

void TVLDesignerModel::ModifiedAfterRender()
{
    // The album copies the current label's image whenever the design is
    // modified; the first notice came before the image was drawn again.
    if (m_revision == DesignerRevision::Album)
        SetModified(true);
}
