/*
 * Draws a header or footer line of text and keeps its settings. prepare expands the caption's
 * macros for the page, sets the font at the target dpi, measures the text and places it between
 * the two side margins by alignment, then sets the pen and a clear brush. TVLPHeader and
 * TVLPFooter take that layout and pick the vertical position from the top or bottom margin. The
 * alignment, caption, rule and visibility setters skip an unchanged value, while the font and pen
 * setters always call Changed.
 */
#include "designlib/printengine/headerfooter.h"

#include "designlib/printengine/document.h"
#include "designlib/printengine/margins.h"
#include "designlib/printengine/page.h"
#include "designlib/printengine/textmacros.h"
#include "platform/graphics/canvas.h"

TVLPHeaderFooter::TVLPHeaderFooter(TVLPDocument *document) : m_document(document)
{
    m_font.name = QStringLiteral("Arial");
    m_font.size = 12;
}

TVLPHeaderFooter::~TVLPHeaderFooter() = default;

void TVLPHeaderFooter::Changed()
{
    // A preview on show draws the page again (only when it is idle).
    if (m_document)
        emit m_document->OnRefresh();
}

void TVLPHeaderFooter::SetAlignment(TAlignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    Changed();
}

void TVLPHeaderFooter::SetCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    Changed();
}

void TVLPHeaderFooter::SetFont(const CanvasFont &font)
{
    m_font = font;
    Changed();
}

void TVLPHeaderFooter::SetPen(const CanvasPen &pen)
{
    m_pen = pen;
    Changed();
}

void TVLPHeaderFooter::SetShowLine(bool show)
{
    if (show == m_showLine)
        return;
    m_showLine = show;
    Changed();
}

void TVLPHeaderFooter::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    Changed();
}

TVLPHeaderFooter::Layout TVLPHeaderFooter::prepare(Canvas &canvas, int dpi, const TVLPPage *page,
                                                   QPoint offset) const
{
    // prepare dereferences the document with no check, so drawing needs a document even though
    // Changed allows a null one.
    const TVLPMargins &margins = *m_document->Margins();
    Layout layout;
    // With no page, the macros expand with page number 0.
    layout.text = VLPExpandMacros(m_document, m_caption, page ? page->PageNumber() : 0);
    canvas.setFontPixelsPerInch(dpi);
    canvas.setFont(m_font);
    // The height is measured on a blank, so it does not depend on the caption, and an empty
    // caption still gets a line height.
    layout.lineHeight = canvas.textHeight(QStringLiteral(" "));
    const int width = canvas.textWidth(layout.text);

    const int l = static_cast<int>(Round(dpi * margins.Left().GetInches()));
    // The right edge is the paper width less the right margin, e.g. 850 - 100 hundredths gives 7.5
    // in, which is 2250 pixels at 300 dpi.
    const int r = static_cast<int>(
        Round(dpi * VLPHundredthsToInches(m_document->PaperWidth().Value() - margins.Right().Value())));
    switch (m_alignment) {
    case TAlignment::taRightJustify:
        layout.x = r - offset.x() - width;
        break;
    // Centred text with a left edge of 300, a right edge of 2250 and a width of 450 starts at 300
    // + (2250 - 450 - 300) / 2 = 1050. Text wider than the margins starts left of l.
    case TAlignment::taCenter:
        layout.x = l + (r - width - l) / 2 - offset.x();
        break;
    case TAlignment::taLeftJustify:
    default:
        layout.x = l - offset.x();
        break;
    }
    layout.left = l - offset.x();
    layout.right = r - offset.x();

    canvas.setFont(m_font);
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.setPen(m_pen);
    // The pen's width was set in screen pixels.
    const int penWidth =
        static_cast<int>(Round(static_cast<Extended>(dpi) / VLPScreenPixelsPerInch() * m_pen.width));
    canvas.setPenWidth(penWidth == 0 ? 1 : penWidth);
    return layout;
}

void TVLPHeader::Draw(Canvas &canvas, int dpi, int, const TVLPPage *page, QPoint offset)
{
    const Layout layout = prepare(canvas, dpi, page, offset);
    const int top = static_cast<int>(Round(dpi * document()->Margins()->Top().GetInches())) - offset.y();
    canvas.textOut(layout.x, top, layout.text);
    if (ShowLine()) {
        // The rule lies one blank-height below the top margin, under the text.
        canvas.moveTo(layout.left, top + layout.lineHeight);
        canvas.lineTo(layout.right, top + layout.lineHeight);
    }
}

void TVLPFooter::Draw(Canvas &canvas, int dpi, int, const TVLPPage *page, QPoint offset)
{
    const Layout layout = prepare(canvas, dpi, page, offset);
    const std::int32_t bottom = document()->PaperHeight().Value() - document()->Margins()->Bottom().Value();
    // The text's top lies one line height above the bottom margin, so the text rests on the margin
    // and the rule runs along its top.
    const int top =
        static_cast<int>(Round(dpi * VLPHundredthsToInches(bottom))) - layout.lineHeight - offset.y();
    canvas.textOut(layout.x, top, layout.text);
    if (ShowLine()) {
        canvas.moveTo(layout.left, top);
        canvas.lineTo(layout.right, top);
    }
}
