/*
 * Keeps a scaled preview image of each label: SetImageBoxSize records the box size,
 * UpdateImageScale derives the scale from the page width that fits the box, and
 * RenderCurrentLabelImage paints every model object onto a white image at that scale. The image is
 * stored under CurrentLabel and announced with LabelImageChanged, and LabelImage hands back a
 * stored one.
 */
#include "designlib/designer/designermodel.h"
#include "platform/graphics/canvas.h"

#include <QPainter>

void TVLDesignerModel::SetImageBoxSize(int width, int height)
{
    m_imageBoxWidth = width;
    m_imageBoxHeight = height;
    const Extended before = m_imageScale;
    UpdateImageScale();
    // Redraws only when the scale really changed and the current label already has an image.
    if (m_imageScale != before && m_labelImages.count(CurrentLabel))
        RenderCurrentLabelImage();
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
    // At -1 (hidden sheet or empty size) the previous scale stays.
    if (w >= 0)
        m_imageScale = w / m_sheetInfo.SheetWidth;
    return w;
}

void TVLDesignerModel::RenderCurrentLabelImage()
{
    if (Print.SingleLabelDocument || LayoutMode == 1)
        return;
    if (UpdateImageScale() <= 0)
        return;
    const LabelShapeInfo shape = labelShape();
    const int width = static_cast<int>(Round(shape.Width * m_imageScale));
    const int height = static_cast<int>(Round(shape.Height * m_imageScale));
    if (width <= 0 || height <= 0)
        return;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        Canvas canvas(&painter);
        for (const auto &object : m_objects)
            object->DrawToCanvas(canvas, m_imageScale);
    }
    m_labelImages[CurrentLabel] = std::move(image);
    emit LabelImageChanged(CurrentLabel);
}

QImage TVLDesignerModel::LabelImage(int label) const
{
    const auto it = m_labelImages.find(label);
    // A label without a rendered image gives a null QImage.
    return it == m_labelImages.end() ? QImage() : it->second;
}
