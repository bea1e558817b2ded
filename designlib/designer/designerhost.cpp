// What the designer model does for its objects beyond placing them: the
// double click that opens an object, the property-dialog request, and the
// current label's image.
#include "designlib/designer/designermodel.h"

#include "platform/graphics/canvas.h"

#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace {

// Kinds whose text the user types straight onto the label.
bool editsInPlace(TObjectType type)
{
    switch (type) {
    case TObjectType::otLabel:
    case TObjectType::otDF:
    case TObjectType::otAutoCD:
    case TObjectType::otVLabel:
        return true;
    default:
        return false;
    }
}

// Image sides come from lengths in files: they stay within what an image
// can hold.
int imageSide(Extended pixels)
{
    constexpr int kMaxImageSide = 16384;
    if (!(pixels > 0))
        return 0;
    return static_cast<int>(std::min<Extended>(Round(pixels), kMaxImageSide));
}

} // namespace

bool TVLDesignerModel::holdsObject(const TVLGraphic &object) const
{
    return std::any_of(m_objects.begin(), m_objects.end(),
                       [&object](const auto &owned) { return owned.get() == &object; });
}

TVLGraphic *TVLDesignerModel::ObjectAt(const QPoint &pos) const
{
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it)
        if ((*it)->HitTest(pos.x(), pos.y()))
            return it->get();
    return nullptr;
}

bool TVLDesignerModel::HandleDblClick(const QPoint &pos)
{
    TVLGraphic *object = ObjectAt(pos);
    if (!object)
        return false;
    return object->Edit(editsInPlace(object->ObjectType()) ? EditAction::InPlace : EditAction::Properties);
}

bool TVLDesignerModel::editProperties(TVLGraphic &object)
{
    // Nothing listening means no dialog to cancel: the object is kept.
    bool accepted = true;
    emit PropertiesRequested(&object, &accepted);
    return accepted;
}

int TVLDesignerModel::imagePageWidth() const
{
    // The whole paper fits the image box with its proportions kept.
    const TVLSheetInfo &info = m_sheetInfo;
    if (!m_sheet->Visible() || !(info.SheetWidth > 0) || !(info.SheetHeight > 0))
        return -1;
    const Extended fit = std::trunc(ImageBoxHeight * info.SheetWidth / info.SheetHeight);
    return static_cast<int>(std::clamp<Extended>(std::min<Extended>(fit, ImageBoxWidth), 0, 1 << 20));
}

int TVLDesignerModel::UpdateImageScale()
{
    const int w = imagePageWidth();
    if (w >= 0)
        ImageScale = w / m_sheetInfo.SheetWidth;
    return w;
}

void TVLDesignerModel::RenderCurrentLabelImage()
{
    if (Print.SingleLabelDocument || LayoutMode == 1 || !LabelImages)
        return;
    if (UpdateImageScale() < 0)
        return;
    Extended w = GetLabelWidth();
    Extended h = GetLabelHeight();
    if (m_sheetInfo.MixedLabelCnt > 0) {
        const MixLabelEntry entry = ParseMixLabelEntry(GetMixLabelInfo(m_mixLabelIndex));
        if (entry.failed)
            return;
        w = entry.width;
        h = entry.height;
    }
    const Extended s = ImageScale;
    const bool landscape = Orientation == 1;
    const int iw = imageSide(w * s);
    const int ih = imageSide(h * s);
    if (iw == 0 || ih == 0)
        return;
    // Landscape labels are drawn turned, as they lie on the designer, and
    // turned upright afterwards.
    QImage work(landscape ? ih : iw, landscape ? iw : ih, QImage::Format_RGB32);
    {
        Canvas canvas(&work);
        const DeviceRect box{0, 0, work.width(), work.height()};
        if (m_sheetInfo.LabelStyle == TVLSheetStyle::stImage && !m_sheet->Picture().isNull()) {
            canvas.stretchDraw(box, m_sheet->Picture());
        } else {
            canvas.setBrush({m_sheetInfo.SheetColor, BrushStyle::Solid});
            canvas.fillRect(box);
        }
        for (const auto &object : m_objects)
            object->DrawToCanvas(canvas, s);
    }
    m_labelImage = landscape ? work.transformed(QTransform().rotate(-90)) : work;
    emit LabelImageChanged(CurrentLabel);
}
