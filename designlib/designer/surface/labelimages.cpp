#include "designlib/designer/surface/designermodel.h"
#include "designlib/designer/surface/rotatebitmap.h"
#include "platform/graphics/canvas.h"

#include <QPainter>

namespace {

std::vector<TVLGraphic *> pointersOf(const std::vector<std::unique_ptr<TVLGraphic>> &owned)
{
    std::vector<TVLGraphic *> list;
    for (const auto &object : owned)
        list.push_back(object.get());
    return list;
}

} // namespace

void TVLDesignerModel::SetImageBoxSize(int width, int height)
{
    m_imageBoxWidth = width;
    m_imageBoxHeight = height;
    const Extended before = m_imageScale;
    UpdateImageScale();
    if (LayoutMode >= 2 && LayoutMode <= 4)
        RenderLabelImages();
    else if (LayoutMode == 5 && LabelImages && m_imageScale != before)
        RenderLabelImages();
}

int TVLDesignerModel::imagePageWidth() const
{
    if (!m_sheet->Visible() || m_sheetInfo.SheetWidth <= 0 || m_sheetInfo.SheetHeight <= 0)
        return -1;
    // The whole paper fits the box with its proportions kept.
    int w = static_cast<int>(Trunc(m_imageBoxHeight * m_sheetInfo.SheetWidth / m_sheetInfo.SheetHeight));
    if (m_imageBoxWidth < w)
        w = m_imageBoxWidth;
    return w;
}

int TVLDesignerModel::UpdateImageScale()
{
    const int w = imagePageWidth();
    if (w >= 0)
        m_imageScale = w / m_sheetInfo.SheetWidth;
    return w;
}

void TVLDesignerModel::drawLabelImage(int n, int entry, const std::vector<TVLGraphic *> &objects,
                                      bool regularSize)
{
    Extended w = GetLabelWidth();
    Extended h = GetLabelHeight();
    if (m_sheetInfo.MixedLabelCnt > 0 && !regularSize) {
        const MixLabelEntry e = ParseMixLabelEntry(GetMixLabelInfo(entry));
        if (e.failed)
            return;
        w = e.width;
        h = e.height;
    }
    const Extended s = m_imageScale;
    const int width = static_cast<int>(Round(w * s));
    const int height = static_cast<int>(Round(h * s));
    // The box is a few hundred pixels; anything far beyond it is no image.
    constexpr int kLargest = 16384;
    if (width <= 0 || height <= 0 || width > kLargest || height > kLargest)
        return;
    QImage &image = m_labelImages[n];
    if (Orientation != 0 && Orientation != 1) {
        image = QImage(width, height, QImage::Format_RGB888);
        image.fill(Qt::white);
        return;
    }
    const bool turned = Orientation == 1;
    QImage work(turned ? height : width, turned ? width : height, QImage::Format_RGB888);
    {
        QPainter painter(&work);
        Canvas canvas(&painter);
        const DeviceRect box{0, 0, work.width(), work.height()};
        if (m_sheetInfo.LabelStyle == TVLSheetStyle::stImage && !m_sheet->Picture().isNull()) {
            canvas.stretchDraw(box, m_sheet->Picture());
        } else {
            painter.fillRect(QRect(0, 0, work.width(), work.height()), toQColor(m_sheetInfo.SheetColor));
        }
        for (TVLGraphic *object : objects)
            object->DrawToCanvas(canvas, s);
    }
    if (turned)
        RotateBitmap90(work, image);
    else
        image = std::move(work);
    emit LabelImageChanged(n);
}

void TVLDesignerModel::RenderCurrentLabelImage()
{
    if (Print.SingleLabelDocument || LayoutMode == 1 || !LabelImages)
        return;
    if (!LabelInRange(CurrentLabel))
        return;
    if (!LabelContent(CurrentLabel))
        saveCurrentLabel(false);
    if (!LabelContent(CurrentLabel))
        return;
    UpdateImageScale();
    drawLabelImage(CurrentLabel, m_mixLabelIndex, pointersOf(m_objects), false);
}

void TVLDesignerModel::RenderLabelImage(int n, bool withCommon)
{
    if (!LabelInRange(n))
        return;
    const auto list = LoadLabelObjectList(n, withCommon);
    UpdateImageScale();
    drawLabelImage(n, n, pointersOf(list), false);
}

void TVLDesignerModel::RenderLabelImageOld(int n, bool withCommon)
{
    if (!LabelInRange(n))
        return;
    const auto list = LoadLabelObjects(n, withCommon);
    UpdateImageScale();
    drawLabelImage(n, n, pointersOf(list), true);
}

void TVLDesignerModel::RenderLabelImages()
{
    if (Print.SingleLabelDocument || LayoutMode == 1 || !LabelImages)
        return;
    RenderCurrentLabelImage();
    const int count = m_sheetInfo.MixedLabelCnt > 0 ? m_sheetInfo.MixedLabelCnt
                                                    : m_sheetInfo.LabelRows * m_sheetInfo.LabelCols;
    for (int n = 1; n <= std::min(count, kMaxLabel); ++n)
        if (n != CurrentLabel && LabelContent(n))
            RenderLabelImage(n, CommonObjects);
}

void TVLDesignerModel::RenderLabelImagesOld()
{
    if (LayoutMode == 1 || !LabelImages)
        return;
    RenderCurrentLabelImage();
    const int count = m_sheetInfo.LabelRows * m_sheetInfo.LabelCols;
    for (int n = 1; n <= std::min(count, kMaxLabel); ++n)
        if (n != CurrentLabel && LabelContent(n))
            RenderLabelImageOld(n, CommonObjects);
}

QImage TVLDesignerModel::LabelImage(int label) const
{
    const auto it = m_labelImages.find(label);
    return it == m_labelImages.end() ? QImage() : it->second;
}
