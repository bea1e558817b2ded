/*
 * Draws a label's text either along a straight line turned by an angle or around a circle, on the
 * designer, in label images and in print. Measuring uses a 1×1 image canvas with the zoomed screen
 * font; the text size it returns feeds the hit region, the rubber-band shape and the growth of a
 * line-mode box. Setters and style copies end in SettingsChanged, which resizes, repaints and
 * refreshes handles. Drawing builds a WordArtFigure whose distance converter differs by target:
 * whole pixels on the designer, fractional pixels in label images. Printing passes the caption and
 * figure attributes to the print canvas inside the cell.
 */
#include "designlib/objects/turnedtext.h"

#include "designlib/objects/shapes.h"
#include "designlib/objects/textlabelhost.h"
#include "designlib/objects/units.h"
#include "designlib/printengine/document.h"
#include "designlib/printengine/recordingcanvas.h"
#include "platform/graphics/canvas.h"

#include <QImage>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// An arc figure is a square this much smaller than the label it fills, so
// its letters stay clear of the label's edge.
constexpr Extended kArcFitMarginMM = 0.6L;
// Room between straight text and its box on each side, for letters whose
// strokes reach past their cell and for whole-pixel rounding.
constexpr Extended kLineTextMarginMM = 1.0L;
// AssignStyle copies the figure only when the flags equal this value exactly; a mask with fewer
// bits copies just the base label's attributes.
constexpr std::int32_t kEveryStyleFlag = 0xFFFF;
constexpr Extended kPi = std::numbers::pi_v<Extended>;

} // namespace

TurnedTextLabel::TurnedTextLabel(DesignHost *owner) : TVLCustomLabel(owner) {}

void TurnedTextLabel::SetAngle(std::int32_t degrees)
{
    // Unlike the label's own style setters, this skips Modified() and goes straight to changeStyle
    // with the normalised angle.
    changeStyle(m_angle, NormalizeDegrees(degrees));
}

void TurnedTextLabel::SetRotateAngle(std::int32_t degrees)
{
    changeStyle(m_rotateAngle, NormalizeDegrees(degrees));
}

// Copies only the figure fields, not text or font, and neither resizes nor repaints; callers
// follow it with SettingsChanged.
void TurnedTextLabel::AssignFigure(const TurnedTextLabel &source)
{
    m_kind = source.m_kind;
    m_angle = source.m_angle;
    m_rotateAngle = source.m_rotateAngle;
    m_direction = source.m_direction;
    m_showGuide = source.m_showGuide;
}

bool TurnedTextLabel::AssignStyle(const TVLGraphic *source, std::int32_t flags)
{
    // The base attributes are copied from any source; the result is true in every case, even when
    // the figure is not copied.
    TVLCustomLabel::AssignStyle(source, flags);
    const auto *src = dynamic_cast<const TurnedTextLabel *>(source);
    if (!src || flags != kEveryStyleFlag || src->ObjectType() != ObjectType())
        return true;
    AssignFigure(*src);
    SettingsChanged();
    return true;
}

void TurnedTextLabel::SettingsChanged()
{
    // Bounds come first so the repaint and the handles use the grown box.
    AdjustBounds();
    StyleChanged();
    if (Designer())
        Designer()->updateHandlesOf(*this);
}

// --- measuring and regions ---

void TurnedTextLabel::setCanvasFont(Canvas &canvas, Extended size) const
{
    CanvasFont font = Font();
    // Sizes are rounded to whole points; ScreenDpi makes the canvas measure in screen pixels.
    font.size = static_cast<int>(Round(size));
    canvas.setFont(font);
    canvas.setFontPixelsPerInch(ScreenDpi());
}

void TurnedTextLabel::setScreenFont(Canvas &canvas) const
{
    // A 10-point font at zoom 133 becomes 13.3, drawn as 13 points.
    setCanvasFont(canvas, static_cast<Extended>(Font().size) * Zoom() / 100);
}

QSize TurnedTextLabel::measure(const QString &text, const QString &letter) const
{
    // The image only supplies font metrics. The width is the whole text's, the height only the
    // given letter's.
    QImage image(1, 1, QImage::Format_RGB32);
    Canvas canvas(&image);
    setScreenFont(canvas);
    return {canvas.textWidth(text), canvas.textHeight(letter)};
}

QRegion TurnedTextLabel::TextRegion(int textWidth, int textHeight) const
{
    // Neither mode gives an empty region, so HitTest and IntersectsRect then report no hit.
    if (IsLineMode())
        return WordArtLineRegion(pixelBounds(), m_angle, textWidth, textHeight);
    if (IsArcMode())
        return WordArtArcRegion(pixelBounds(), m_rotateAngle, textWidth, textHeight);
    return {};
}

bool TurnedTextLabel::HitTest(int x, int y) const
{
    // Hit testing uses the height of "M", while marquee selection and the drag shape use
    // BandHeightLetter, so the regions can differ in height.
    const QSize text = measure(Caption(), QStringLiteral("M"));
    return TextRegion(text.width(), text.height()).contains(QPoint(x, y));
}

bool TurnedTextLabel::IntersectsRect(const DeviceRect &r, bool partial) const
{
    const QSize text = measure(Caption(), BandHeightLetter());
    const QRegion region = TextRegion(text.width(), text.height());
    if (region.isEmpty())
        return false;
    const DeviceRect s = r.normalized();
    // Partial: any overlap counts; otherwise the region must lie wholly inside s, that is, nothing
    // may remain after subtracting it.
    if (partial)
        return shapes::RegionMeets(region, s);
    return (region - Canvas::rectRegion(s)).isEmpty();
}

void TurnedTextLabel::DrawDragShape(const DeviceRect &r)
{
    DesignHost *designer = Designer();
    if (!designer)
        return;
    const QSize text = measure(Caption(), BandHeightLetter());
    const int tw = text.width();
    const int th = text.height();
    // With no text width a line-mode object drags as its rectangle only.
    if (IsLineMode() && tw != 0) {
        const QPolygon quad = WordArtLineQuad(r, m_angle, tw, th);
        for (int i = 0; i < 4; ++i) {
            const QPoint a = quad[i];
            const QPoint b = quad[(i + 1) % 4];
            designer->drawBandShape({BandShapeKind::Line, {a.x(), a.y(), b.x(), b.y()}});
        }
    } else if (IsArcMode()) {
        // The outer square has side 2·radius from r's top-left; the inner one is inset by the
        // letter height, giving a ring as thick as the text.
        const int radius = WordArtRadius(r);
        const DeviceRect outer{r.left, r.top, r.left + 2 * radius, r.top + 2 * radius};
        const DeviceRect inner{outer.left + th, outer.top + th, outer.right - th, outer.bottom - th};
        int b = 0, g = 0;
        // When the text fills only a sector, the pie and the inner arc run from its begin angle b
        // to its end angle g. Otherwise full circles are drawn. The inner shape needs th < radius,
        // or its rectangle would be empty or inverted.
        if (WordArtArcSector(radius, m_rotateAngle, tw, th, b, g)) {
            const QPoint centre(r.left + radius, r.top + radius);
            const QPoint from = WordArtCirclePoint(centre, radius, b);
            const QPoint to = WordArtCirclePoint(centre, radius, g);
            designer->drawBandShape({BandShapeKind::Pie, outer, 0, 0, from, to});
            if (th < radius)
                designer->drawBandShape({BandShapeKind::Arc, inner, 0, 0, from, to});
        } else {
            designer->drawBandShape({BandShapeKind::Ellipse, outer});
            if (th < radius)
                designer->drawBandShape({BandShapeKind::Ellipse, inner});
        }
    }
    designer->drawBandShape({BandShapeKind::Rectangle, r});
}

QSizeF TurnedTextLabel::LineTextExtentMM() const
{
    // Sized from the shown text, not Caption, at the font's own size, so the result does not
    // depend on the zoom.
    const QString text = GetLabelText();
    if (IsBlankWordArtText(text))
        return {};
    QImage image(1, 1, QImage::Format_RGB32);
    Canvas canvas(&image);
    setCanvasFont(canvas, static_cast<Extended>(Font().size));
    const Extended tw = canvas.textWidth(text);
    const Extended th = canvas.textHeight(text);
    // The box of a rotated text rectangle: width |cos|·tw + |sin|·th, height |sin|·tw + |cos|·th.
    // At 90° width is th and height is tw.
    const Extended a = static_cast<Extended>(m_angle) * kPi / 180;
    const Extended c = std::fabs(std::cos(a));
    const Extended s = std::fabs(std::sin(a));
    // At other zooms the screen font is the size rounded to whole points,
    // up to half a point larger at half the zoom: room for it.
    const Extended zoomRoom = 1 + 1.0L / std::max(1, Font().size);
    const Extended mmPerPixel = kMMPerInch / static_cast<Extended>(ScreenDpi());
    // Example: 200×20 px text at 0° in a 10-point font has zoomRoom 1.1, so the width is 220 px in
    // mm plus 2 mm.
    Extended width = (c * tw + s * th) * zoomRoom * mmPerPixel + 2 * kLineTextMarginMM;
    Extended height = (s * tw + c * th) * zoomRoom * mmPerPixel + 2 * kLineTextMarginMM;
    const WordArtShadow shadow = FigureShadow();
    // The shadow's direction is its angle plus the text's. Its reach is added twice because the
    // text stays centred.
    if (shadow.Show && shadow.Distance > 0) {
        // The text stays in the middle; its shadow reaches to one side.
        const Extended d = static_cast<Extended>(shadow.Angle + m_angle) * kPi / 180;
        width += 2 * shadow.Distance * std::fabs(std::cos(d));
        height += 2 * shadow.Distance * std::fabs(std::sin(d));
    }
    return {static_cast<qreal>(width), static_cast<qreal>(height)};
}

void TurnedTextLabel::AdjustBounds()
{
    const Extended w = ObjectWidthMM();
    const Extended h = ObjectHeightMM();
    // A box not placed yet is set by whoever places it.
    if (Loading() || !IsLineMode() || (w <= 0 && h <= 0))
        return;
    // The box only grows to fit the text, never shrinks. Arc-mode boxes are left as set.
    const QSizeF need = LineTextExtentMM();
    const Extended nw = std::max(w, static_cast<Extended>(need.width()));
    const Extended nh = std::max(h, static_cast<Extended>(need.height()));
    if (nw == w && nh == h)
        return;
    // The growth is split evenly so the centre stays: widening 30 mm to 40 mm moves the left edge
    // 5 mm left.
    SetObjectBounds(ObjectLeftMM() - (nw - w) / 2, ObjectTopMM() - (nh - h) / 2, nw, nh);
    if (Designer())
        Designer()->updateHandlesOf(*this);
}

// --- drawing ---

WordArtFigure TurnedTextLabel::figure(WordArtDistance distance) const
{
    WordArtFigure f;
    f.Angle = m_angle;
    f.RotateAngle = m_rotateAngle;
    // Any nonzero direction counts as counterclockwise.
    f.CounterClockwise = m_direction != 0;
    f.Shadow = FigureShadow();
    f.Distance = std::move(distance);
    return f;
}

void TurnedTextLabel::drawFigure(Canvas &canvas, const DeviceRect &r, const QString &text,
                                 const WordArtFigure &f)
{
    if (IsLineMode())
        DrawWordArtLine(canvas, r, text, f);
    else if (IsArcMode())
        DrawWordArtArc(canvas, r, text, f);
}

void TurnedTextLabel::DoDrawText(Canvas &canvas, DeviceRect &r, TextFlags flags)
{
    // Measuring leaves r as passed; turned text reports no text size.
    if (flags.testFlag(TextFlag::CalcRect))
        return;
    const QString text = GetLabelText();
    if (IsBlankWordArtText(text))
        return;
    setScreenFont(canvas);
    // The sheet region is in designer coordinates; shifting it by Left() and Top() puts it in the
    // object's own coordinates.
    if (AlwaysClipped() && Designer())
        canvas.setClipRegion(Designer()->sheetRegion().translated(-Left(), -Top()));
    else
        shapes::ClipToSheet(*this, canvas);
    // The guide goes on before the text, so the letters lie over it.
    if (IsArcMode() && m_showGuide)
        DrawGuide(canvas, r);
    // On the designer a shadow is a whole number of pixels at the zoom.
    drawFigure(canvas, r, text,
               figure([this](Extended mm) { return static_cast<Extended>(MMToPixels(mm)); }));
}

void DrawTurnedTextGuide(Canvas &canvas, const DeviceRect &r, std::int32_t rotateAngle, int letterHeight)
{
    const int h = letterHeight;
    // Takes r as starting at the origin, as Paint passes it, so the circle is drawn from (0,0).
    const int radius = std::min(r.right, r.bottom) / 2;
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.setPen({clSilver, PenStyle::Dot, 1});
    canvas.ellipse({0, 0, 2 * radius, 2 * radius});
    if (h < radius)
        canvas.ellipse({h, h, 2 * radius - h, 2 * radius - h});
    canvas.setPenStyle(PenStyle::DashDot);
    const QPoint centre(radius, radius);
    // Two diameters, at rotateAngle and at 90° past it, each from a point to its opposite at
    // +180°: a cross turned with the text.
    for (int quarter : {0, 90}) {
        const Extended from = static_cast<Extended>(rotateAngle) + quarter;
        const QPoint a = WordArtCirclePoint(centre, radius, from);
        const QPoint b = WordArtCirclePoint(centre, radius, from + 180);
        canvas.moveTo(a.x(), a.y());
        canvas.lineTo(b.x(), b.y());
    }
}

void TurnedTextLabel::DrawGuide(Canvas &canvas, const DeviceRect &r)
{
    // The letter height comes from the canvas's current font, which DoDrawText has set to the
    // screen font before calling.
    DrawTurnedTextGuide(canvas, r, m_rotateAngle, canvas.textHeight(BandHeightLetter()));
}

void TurnedTextLabel::Paint(Canvas &canvas)
{
    // No background, whatever Color and Transparent say.
    canvas.setBrushStyle(BrushStyle::Clear);
    DeviceRect r{0, 0, Width(), Height()};
    DoDrawText(canvas, r, {});
    // Marks are drawn after the text so they lie on top.
    PaintMarks(canvas);
}

void TurnedTextLabel::DrawToCanvas(Canvas &canvas, Extended scale)
{
    const QString text = GetLabelText();
    if (IsBlankWordArtText(text))
        return;
    Extended originLeft = 0;
    Extended originTop = 0;
    shapes::ThumbnailOrigin(*this, originLeft, originTop);
    const Extended l = ObjectLeftMM() - originLeft;
    const Extended t = ObjectTopMM() - originTop;
    // Millimetres from the image's origin times scale pixels per millimetre. With scale 4, left 12
    // mm and origin 2 mm, r.left is 40.
    const DeviceRect r{RoundToPixel(scale * l), RoundToPixel(scale * t),
                       RoundToPixel(scale * (l + ObjectWidthMM())),
                       RoundToPixel(scale * (t + ObjectHeightMM()))};
    canvas.setBrushStyle(BrushStyle::Clear);
    // Dividing by the positive ThumbnailFontScale shrinks the font in step with the image.
    setCanvasFont(canvas, static_cast<Extended>(Font().size) / ThumbnailFontScale(scale));
    // Label images are small: a shadow keeps its fraction of a pixel.
    drawFigure(canvas, r, text, figure([scale](Extended mm) { return mm * scale; }));
}

// --- editing and placing ---

bool TurnedTextLabel::Edit(EditAction action)
{
    // Only Create and Properties open the dialog. Without a host, or when the dialog is cancelled,
    // nothing changes and the result is false.
    if (action != EditAction::Create && action != EditAction::Properties)
        return false;
    TextLabelHost *host = TextHost();
    if (!host || !host->editProperties(*this))
        return false;
    PropertiesAccepted();
    return true;
}

void TurnedTextLabel::PropertiesAccepted()
{
    SettingsChanged();
}

void TurnedTextLabel::FitToSheet()
{
    if (!IsArcMode()) {
        TVLCustomLabel::FitToSheet();
        return;
    }
    const LabelShapeInfo s = LabelShape();
    // An arc becomes a square of the label's smaller side less the margin, centred: a 50×30 mm
    // label gives side 29.4, placed 10.3 mm in and 0.3 mm down.
    placeSquare(std::min(s.Width, s.Height) - kArcFitMarginMM);
}

void TurnedTextLabel::placeSquare(Extended side)
{
    const LabelShapeInfo s = LabelShape();
    SetObjectBounds(s.Left + (s.Width - side) / 2, s.Top + (s.Height - side) / 2, side, side);
    if (Designer())
        Designer()->updateHandlesOf(*this);
}

void TurnedTextLabel::CenterOnSheet()
{
    if (!IsArcMode()) {
        TVLGraphic::CenterOnSheet();
        return;
    }
    // Keeps the smaller current side, so a box that is not square is also made square.
    placeSquare(std::min(ObjectWidthMM(), ObjectHeightMM()));
}

// --- printing ---

void TurnedTextLabel::PrintFigure(TVLPDocument &document, Extended cellLeft, Extended cellTop,
                                  Extended clipAdjustX, Extended clipAdjustY, std::uint8_t kind,
                                  std::uint8_t direction, const WordArtShadow &shadow)
{
    const CellPrint cell = BeginCellPrint(document, cellLeft, cellTop, clipAdjustX, clipAdjustY);
    // Without a cell canvas nothing is recorded.
    if (!cell.canvas)
        return;
    // The font at its own size: the page has its own resolution.
    cell.canvas->Font = Font();
    const MMBox &b = cell.box;
    // A blank text goes too: the print object decides what to draw.
    cell.canvas->WordArtClipped(Caption(), kind, b.X1, b.Y1, b.X2, b.Y2, m_angle, m_rotateAngle, direction,
                                shadow.Show, shadow.Color, shadow.Angle, shadow.Distance, shadow.Stepped,
                                shadow.SteppedColor, shadow.TotalSteps, VLPUnitCode::Millimeters, cell.outer,
                                cell.inner);
}
