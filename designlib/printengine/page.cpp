#include "designlib/printengine/page.h"

#include "designlib/printengine/document.h"
#include "designlib/printengine/headerfooter.h"
#include "designlib/printengine/pageclip.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/screenpainting.h"
#include "platform/printing/printdevice.h"

#include <QPainter>

namespace {

// The printer's offsets are asked through VLPPrinterOffsetX/Y, as every
// printing routine asks them; while a page prints they are the device's.
class PrinterOffsetScope
{
public:
    explicit PrinterOffsetScope(const PrintDevice &device)
    {
        VLPSetPrinterOffsetSource(
            [&device] { return QPoint(device.physicalOffsetX(), device.physicalOffsetY()); });
    }
    ~PrinterOffsetScope() { VLPSetPrinterOffsetSource({}); }
    PrinterOffsetScope(const PrinterOffsetScope &) = delete;
    PrinterOffsetScope &operator=(const PrinterOffsetScope &) = delete;
};

QSize paperPixels(const TVLPDocument &document, int dpi)
{
    return QSize(static_cast<int>(Round(document.PaperWidth().GetInches() * dpi)),
                 static_cast<int>(Round(dpi * document.PaperHeight().GetInches())));
}

} // namespace

TVLPPage::TVLPPage(TVLPDocument *document) : m_document(document) {}

TVLPPage::~TVLPPage()
{
    ClearObjects();
}

TVLPBaseObject *TVLPPage::AddObject(std::unique_ptr<TVLPBaseObject> object)
{
    m_objects.push_back(std::move(object));
    return m_objects.back().get();
}

void TVLPPage::ClearObjects()
{
    m_objects.clear();
    m_objects.shrink_to_fit();
}

void TVLPPage::SizeMetafile(PageMetafile &metafile, int dpi) const
{
    metafile.setSize(paperPixels(*m_document, dpi));
}

void TVLPPage::RenderToMetafile(PageMetafile &metafile, int dpi)
{
    metafile.clear();
    SizeMetafile(metafile, dpi);
    // The page as the preview shows it on the screen; printing draws the
    // page afresh on the printer's exact canvas.
    QPainter painter(&metafile.picture());
    const ScreenPainting screen(painter);
    Canvas canvas(&painter);
    canvas.setDpi(dpi);
    canvas.setPageRect({0, 0, metafile.size().width(), metafile.size().height()});
    drawOn(canvas, dpi, QPoint(0, 0), true);
}

void TVLPPage::PrintPage(PrintDevice &device)
{
    QPainter *painter = device.painter();
    if (!painter)
        return;
    PrinterOffsetScope offsets(device);
    const QPoint offset(VLPPrinterOffsetX(), VLPPrinterOffsetY());
    const int dpi = device.dpiX();
    const QSize paper = paperPixels(*m_document, dpi);
    painter->save();
    {
        Canvas canvas(painter);
        canvas.setDpi(dpi);
        // The painter's origin is the printable area; the paper starts
        // offset pixels further up and to the left.
        canvas.setPageRect(
            {-offset.x(), -offset.y(), paper.width() - offset.x(), paper.height() - offset.y()});
        drawOn(canvas, dpi, offset, m_document->PrintOutline());
    }
    painter->restore();
}

void TVLPPage::drawOn(Canvas &canvas, int dpi, QPoint offset, bool withOutline)
{
    const TVLPDocument &document = *m_document;
    VLPPageClip clip(canvas, dpi, offset, document.ClippingOuter(), document.ClippingInner());
    for (const auto &object : m_objects) {
        if (object->OutlineOnly && !withOutline)
            continue;
        if (document.ClippingEnabled())
            clip.Select(*object);
        object->Draw(canvas, dpi, m_document, offset);
    }
    // The header and footer belong to the sheet, not to its last label:
    // the clip region that label left selected must not cut them off.
    canvas.removeClipRegion();
    const int pageCount = document.pageCount();
    if (document.Header() && document.Header()->Visible())
        document.Header()->Draw(canvas, dpi, pageCount, this, offset);
    if (document.Footer() && document.Footer()->Visible())
        document.Footer()->Draw(canvas, dpi, pageCount, this, offset);
}
