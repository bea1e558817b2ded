/*
 * Records text, text boxes and word art as print objects on the document's current page. Each
 * method converts the given coordinates to hundredths with units(), copies the canvas's current
 * brush, font and pen into records, sets the current page number and passes the object to
 * record(). TextBoxClipped also measures the text on a one-pixel screen canvas that is created on
 * first use. It returns the height the text takes, in the caller's units, and uses that
 * measurement to fill in a bottom edge that was left open.
 */
#include "designlib/printengine/recordingcanvas.h"

#include "designlib/printengine/document.h"
#include "designlib/printengine/textobjects.h"
#include "platform/graphics/canvas.h"

#include <QImage>

namespace {

// The bottom of text laid into (x1, y1, x2, y2) as the screen would lay it,
// in hundredths of a millimetre and in screen pixels: wrapped at blanks
// with the font's own line height ("|" breaks and the row distance of the
// text box are not part of it).
struct Measured
{
    std::int32_t bottom = 0;
    int bottomPixels = 0;
};

// Converts the box to screen pixels and draws with CalcRect, which measures without painting and
// leaves the text's extent in rect. It then turns rect.bottom back into hundredths by way of
// inches. For example, at 96 ppi a bottom of 192 pixels is 2 inches, which is 5080 hundredths.
Measured measureOnScreen(Canvas &canvas, const QString &text, const CanvasFont &font, std::int32_t x1,
                         std::int32_t y1, std::int32_t x2, std::int32_t y2)
{
    const int ppi = VLPScreenPixelsPerInch();
    // The dpi is set before the font, so the font is sized as it would be on screen.
    canvas.setDpi(ppi);
    canvas.setFont(font);
    DeviceRect rect{VLPHundredthsToScreenPixels(x1), VLPHundredthsToScreenPixels(y1),
                    VLPHundredthsToScreenPixels(x2), VLPHundredthsToScreenPixels(y2)};
    canvas.drawText(text, rect, TextFlag::NoPrefix | TextFlag::CalcRect | TextFlag::WordBreak);
    TVLPValue bottom;
    bottom.SetInches(static_cast<Extended>(rect.bottom) / ppi);
    return {bottom.Value(), rect.bottom};
}

} // namespace

// Only the size of drawn text is needed, so a 1 x 1 image is enough to paint on. Both the image
// and its canvas are made on the first call and reused for every later measurement.
Canvas &TVLPCanvas::screenMeasure()
{
    if (!m_measureCanvas) {
        m_measureImage = std::make_unique<QImage>(1, 1, QImage::Format_RGB32);
        m_measureCanvas = std::make_unique<Canvas>(m_measureImage.get());
    }
    return *m_measureCanvas;
}

// Records a text at a point, not in a box: only X1 and Y1 are set, and nothing is measured.
void TVLPCanvas::TextOut(const QString &Text, VLPUnitCode Units, Extended X, Extended Y)
{
    auto text = std::make_unique<TVLPTextObject>();
    text->X1 = units(Units, X);
    text->Y1 = units(Units, Y);
    text->Text = Text;
    text->Brush = VLPBrushToRec(Brush);
    text->Font = VLPFontToRec(Font);
    text->PageNumber = m_document->CurrentPageNumber();
    record(std::move(text), Pump::No);
}

Extended TVLPCanvas::TextBoxClipped(const QString &Text, std::uint8_t Alignment, Extended X1, Extended Y1,
                                    Extended X2, Extended Y2, std::uint8_t Layout, bool WordWrap,
                                    bool AddToPage, bool WordWrapGubun, std::int32_t WordWrapBase,
                                    Extended RowDist, VLPUnitCode Units, const TVLPClipShape &OuterClip,
                                    const TVLPClipShape &InnerClip, std::uint8_t FontStyle)
{
    auto box = std::make_unique<TVLPTextBoxObject>();
    box->X1 = units(Units, X1);
    box->Y1 = units(Units, Y1);
    box->X2 = units(Units, X2);
    QString text = Text;
    // Empty text collapses the box to its top and is replaced by a single blank. The box then
    // still measures and stores one line of the font's height.
    if (text.isEmpty()) {
        box->Y2 = box->Y1;
        text = QStringLiteral(" ");
    }
    if (Y2 > 0)
        box->Y2 = units(Units, Y2);
    box->Text = text;
    box->Alignment = Alignment;
    box->Brush = VLPBrushToRec(Brush);
    box->Font = VLPFontToRec(Font);
    box->Pen = VLPPenToRec(Pen);
    box->PageNumber = m_document->CurrentPageNumber();
    box->WordWrapGubun = WordWrapGubun;
    box->WordWrapBase = WordWrapBase;
    box->RowDist = RowDist;
    box->Layout = Layout;
    box->WordWrap = WordWrap;
    box->VLFontStyle = FontStyle;

    // Measured before the box goes onto the page: once it is there, a
    // handler of the change event may clear the pages and free it.
    const Measured measured =
        measureOnScreen(screenMeasure(), text, Font, box->X1, box->Y1, box->X2, box->Y2);
    // The height is in hundredths, from the top of the box to the measured bottom. For example, Y1
    // 1000 and a measured bottom of 1450 give 450, which the Hundredths case returns unchanged.
    const std::int32_t height = measured.bottom - box->Y1;
    Extended result = 0;
    switch (Units) {
    case VLPUnitCode::Hundredths:
        result = height;
        break;
    case VLPUnitCode::Millimeters:
        result = VLPHundredthsToMillimeters(height);
        break;
    case VLPUnitCode::Centimeters:
        result = VLPHundredthsToCentimeters(height);
        break;
    case VLPUnitCode::Inches:
        result = VLPHundredthsToInches(height);
        break;
    // Any other unit returns bottomPixels, which is the bottom edge in screen pixels rather than a
    // height.
    default:
        result = measured.bottomPixels;
        break;
    }
    // A zero Y2 means the bottom is open, so it takes the measured bottom of the text.
    if (Y2 == 0)
        box->Y2 = measured.bottom;

    // Without AddToPage the call only measures: the clips are not copied, and the box is freed
    // when it goes out of scope at return.
    if (AddToPage) {
        box->OuterClip = OuterClip;
        box->InnerClip = InnerClip;
        record(std::move(box), Pump::No);
    }
    return result;
}

// Builds word art the same way as a text box but without measuring it. An empty text is kept as it
// is, its bottom collapses to Y1 unless Y2 is positive, and the object is always recorded.
void TVLPCanvas::WordArtClipped(const QString &Text, std::uint8_t WordartType, Extended X1, Extended Y1,
                                Extended X2, Extended Y2, std::int32_t Angle, std::int32_t RotateAngle,
                                std::uint8_t ArcDirection, bool ShowShadow, TColor ShadowColor,
                                std::int32_t ShadowAngle, Extended ShadowDistance, bool Shadow3D,
                                TColor Shadow3DColor, std::int32_t Total3DStep, VLPUnitCode Units,
                                const TVLPClipShape &OuterClip, const TVLPClipShape &InnerClip)
{
    auto art = std::make_unique<TVLPWordArtObject>();
    art->X1 = units(Units, X1);
    art->Y1 = units(Units, Y1);
    art->X2 = units(Units, X2);
    if (Text.isEmpty())
        art->Y2 = art->Y1;
    if (Y2 > 0)
        art->Y2 = units(Units, Y2);
    art->Text = Text;
    art->Brush = VLPBrushToRec(Brush);
    art->Font = VLPFontToRec(Font);
    art->Pen = VLPPenToRec(Pen);
    art->PageNumber = m_document->CurrentPageNumber();
    art->WordartType = WordartType;
    art->Angle = Angle;
    art->RotateAngle = RotateAngle;
    art->ArcDirection = ArcDirection;
    art->ShowShadow = ShowShadow;
    art->ShadowColor = ShadowColor;
    art->ShadowAngle = ShadowAngle;
    art->ShadowDistance = ShadowDistance;
    art->Shadow3D = Shadow3D;
    art->Shadow3DColor = Shadow3DColor;
    art->Total3DStep = Total3DStep;
    art->OuterClip = OuterClip;
    art->InnerClip = InnerClip;
    record(std::move(art), Pump::No);
}
