/*
 * Implements the base text object: it holds the caption and its attributes, splits the text into
 * display lines measured at the screen's resolution with the zoomed font, and paints, auto-sizes,
 * draws label images and prints from them. Setters that change measurement rebuild the lines when
 * the object has a designer or auto-sizes, then call AdjustBounds, which measures through
 * DoDrawText with CalcRect and resizes only an auto-sized object that is not loading. Label images
 * scale the unzoomed font by ThumbnailFontScale, and printing hands the given text, the unzoomed
 * font and the attributes to the print engine's TextBoxClipped.
 */
#include "designlib/objects/textlabel.h"

#include "designlib/objects/shapes.h"
#include "designlib/objects/textlabelhost.h"
#include "designlib/objects/texttable.h"
#include "designlib/printengine/document.h"
#include "designlib/printengine/recordingcanvas.h"

#include <QImage>
#include <limits>

namespace {

// Index passed to GetLanguageText for a new object's font name.
constexpr std::uint32_t kTextDefaultFont = 1;
// Size of a new text object in pixels; the designer sets its millimetres
// when it places it.
constexpr int kInitialWidth = 70;
constexpr int kInitialHeight = 17;
// The marks of TextBorderLength 999 join into a full frame.
constexpr int kFullFrame = 999;

// A canvas for measuring text: a tiny image, fonts sized at the screen's
// resolution as on the designer.
class MeasureCanvas
{
public:
    explicit MeasureCanvas(int dpi) : m_image(1, 1, QImage::Format_RGB32), m_canvas(&m_image)
    {
        m_canvas.setFontPixelsPerInch(dpi);
    }
    Canvas &canvas() { return m_canvas; }

private:
    // Declared before m_canvas so the image exists when the canvas is constructed on it.
    QImage m_image;
    Canvas m_canvas;
};

} // namespace

// A new object has a clear brush, is 70 by 17 pixels set raw, and uses the language's default font
// at size 10 in black.
TVLCustomLabel::TVLCustomLabel(DesignHost *owner) : TVLGraphic(owner)
{
    SetBrush({Brush().color, BrushStyle::Clear});
    SetPixelBoundsRaw(Left(), Top(), kInitialWidth, kInitialHeight);
    CanvasFont font = Font();
    font.name = GetLanguageText(kTextDefaultFont);
    font.size = 10;
    font.color = clBlack;
    SetFont(font);
}

TVLCustomLabel::~TVLCustomLabel() = default;

// Null when there is no designer or it is not a TextLabelHost, so callers check it.
TextLabelHost *TVLCustomLabel::TextHost() const
{
    return dynamic_cast<TextLabelHost *>(Designer());
}

void TVLCustomLabel::Modified()
{
    // Only an object on the designer changes its design: the captions and
    // alignments a kind sets while it is constructed do not count.
    if (Designer() && Designer()->holdsObject(*this))
        Designer()->setModified(true);
}

// --- text and attributes ---

void TVLCustomLabel::SetCaption(const QString &text)
{
    // SetCaption is SetBoundCaption plus the modified mark; SetBoundCaption changes the text
    // without calling Modified.
    if (text == m_caption)
        return;
    SetBoundCaption(text);
    Modified();
}

void TVLCustomLabel::SetBoundCaption(const QString &text)
{
    if (text == m_caption)
        return;
    m_caption = text;
    StyleChanged();
    // The lines are rebuilt before sizing: an auto-sized object measures
    // the new text, not the one before it.
    if (Designer() || m_autoSize)
        BuildLines();
    // Without a designer and without auto size no lines are built here, and AdjustBounds returns
    // early in that case too.
    AdjustBounds();
}

void TVLCustomLabel::SetAlignment(TAlignment value)
{
    setStyleField(m_alignment, value);
}

void TVLCustomLabel::SetAutoSize(bool value)
{
    if (value == m_autoSize)
        return;
    m_autoSize = value;
    Modified();
    // Auto-sized lines are not held to the old width.
    if (m_autoSize && !GetLabelText().isEmpty())
        BuildLines();
    AdjustBounds();
}

void TVLCustomLabel::SetTransparent(bool value)
{
    setStyleField(m_transparent, value);
}

void TVLCustomLabel::SetLayout(TTextLayout value)
{
    setStyleField(m_layout, value);
}

void TVLCustomLabel::SetWordWrap(bool value)
{
    if (value == m_wordWrap)
        return;
    m_wordWrap = value;
    // Word wrap changes only the bounds here; the display lines follow at the next BuildLines.
    AdjustBounds();
    Modified();
    StyleChanged();
}

void TVLCustomLabel::SetRowDist(Extended value)
{
    setStyleField(m_rowDist, value);
}

void TVLCustomLabel::SetWordWrapGubun(bool value)
{
    // The display lines follow at the next BuildLines.
    setStyleField(m_wordWrapGubun, value);
}

void TVLCustomLabel::SetWordWrapBase(std::int32_t value)
{
    setStyleField(m_wordWrapBase, value);
}

void TVLCustomLabel::SetShowAccelChar(bool value)
{
    if (value == m_showAccelChar)
        return;
    m_showAccelChar = value;
    StyleChanged();
}

void TVLCustomLabel::SetVLFontStyle(TVLFontStyle value)
{
    // Stored with no change check and no modified mark; without a designer the lines are not
    // rebuilt.
    m_vlFontStyle = value;
    if (!Designer())
        return;
    BuildLines();
    Designer()->updateHandlesOf(*this);
    StyleChanged();
}

// Shared by the font name, size and style setters, which change measurement: on a designer the
// lines are rebuilt before AdjustBounds measures, and only a designer gets the modified mark and
// handle update. SetFontColor changes nothing measured and skips all of this.
void TVLCustomLabel::changeMeasuredFont(const std::function<void(CanvasFont &)> &change)
{
    CanvasFont font = Font();
    change(font);
    SetFont(font);
    if (Designer())
        BuildLines();
    AdjustBounds();
    if (Designer()) {
        Modified();
        Designer()->updateHandlesOf(*this);
    }
}

void TVLCustomLabel::SetFontName(const QString &name)
{
    changeMeasuredFont([&](CanvasFont &f) { f.name = name; });
}

void TVLCustomLabel::SetFontSize(int size)
{
    changeMeasuredFont([&](CanvasFont &f) { f.size = size; });
}

void TVLCustomLabel::SetFontStyle(std::uint8_t style)
{
    changeMeasuredFont([&](CanvasFont &f) { f.style = style; });
}

void TVLCustomLabel::SetFontColor(TColor color)
{
    CanvasFont font = Font();
    font.color = color;
    SetFont(font);
    Modified();
}

void TVLCustomLabel::EndLoading()
{
    m_loading = false;
    AdjustBounds();
}

// --- display lines ---

CanvasFont TVLCustomLabel::zoomedFont() const
{
    CanvasFont f = Font();
    // The font size scaled by the zoom percentage: size 10 at zoom 150 gives 15.
    f.size = static_cast<int>(Round(static_cast<Extended>(f.size) * Zoom() / 100));
    return f;
}

// Rebuilds m_sourceLines from the label text and splits them into m_displayLines within maxWidth,
// measured by m_lineMeasure when set, else on a 1 by 1 canvas at the screen dpi; it also records
// the zoomed size used.
void TVLCustomLabel::BuildLines()
{
    const CanvasFont font = zoomedFont();
    m_canvasFontSize = font.size;
    m_sourceLines = SplitSourceLines(GetLabelText());
    m_displayLines.clear();
    // Without word wrap an auto-sized object takes the width of its lines.
    const int maxWidth = m_autoSize && !m_wordWrap ? std::numeric_limits<int>::max() : Width();
    if (m_lineMeasure) {
        SplitLinesToWidth(m_sourceLines, m_displayLines, m_lineMeasure, m_wordWrapGubun, maxWidth);
        return;
    }
    MeasureCanvas measure(ScreenDpi());
    measure.canvas().setFont(font);
    Canvas &canvas = measure.canvas();
    SplitLinesToWidth(
        m_sourceLines, m_displayLines, [&canvas](const QString &s) { return canvas.charAdvances(s); },
        m_wordWrapGubun, maxWidth);
}

QFont TVLCustomLabel::CanvasQtFont() const
{
    MeasureCanvas measure(ScreenDpi());
    // Uses the size the lines were last built or drawn at, or the current zoomed size before
    // either.
    prepareTextCanvas(measure.canvas(), m_canvasFontSize > 0 ? m_canvasFontSize : zoomedFont().size);
    return measure.canvas().qtFont();
}

QFont TVLCustomLabel::ZoomedQtFont() const
{
    MeasureCanvas measure(ScreenDpi());
    prepareTextCanvas(measure.canvas(), zoomedFont().size);
    return measure.canvas().qtFont();
}

void TVLCustomLabel::prepareTextCanvas(Canvas &canvas, int fontSize) const
{
    CanvasFont f = Font();
    f.size = fontSize;
    canvas.setFont(f);
    canvas.setFontPixelsPerInch(ScreenDpi());
}

// With m_wordWrapBase 1, p is the gap between lines of height h; otherwise p is the whole step
// from line to line and only the first adds h. Three lines, h 16, p 4: 4 × 2 + 16 × 3 = 56 against
// 16 + 4 × 2 = 24. No lines under base 1 gives -p, clamped to 0.
int TVLCustomLabel::linesHeight(int h, int p) const
{
    const int n = static_cast<int>(m_displayLines.size());
    const int height = m_wordWrapBase == 1 ? p * (n - 1) + h * n : h + p * (n - 1);
    return qMax(0, height);
}

void TVLCustomLabel::drawLines(Canvas &canvas, DeviceRect &r, TextFlags flags, int h, int p)
{
    for (const QString &line : std::as_const(m_displayLines)) {
        DeviceRect lineRect = r;
        // The outline style draws each line as a path stroked in the font colour over a clear
        // brush, so the letters are hollow.
        if (m_vlFontStyle == TVLFontStyle::vlfsOutLine) {
            canvas.setBrushStyle(BrushStyle::Clear);
            canvas.setPenColor(canvas.font().color);
            canvas.beginPath();
            canvas.drawText(line, lineRect, flags);
            canvas.endPath();
            canvas.strokePath();
        } else {
            canvas.drawText(line, lineRect, flags);
        }
        // Steps down as linesHeight counts, so the drawn lines take the height CalcRect measured.
        r.top += m_wordWrapBase == 1 ? p + h : p;
    }
}

// With CalcRect it only measures: r.bottom becomes the lines' height and r.right the widest line,
// a single line measured trimmed, and a zero width leaves r.right as given. Otherwise it draws
// clipped to the label shape. Either way it records the zoomed size for CanvasQtFont.
void TVLCustomLabel::DoDrawText(Canvas &canvas, DeviceRect &r, TextFlags flags)
{
    if (!m_showAccelChar)
        flags |= TextFlag::NoPrefix;
    m_canvasFontSize = zoomedFont().size;
    prepareTextCanvas(canvas, m_canvasFontSize);
    const int h = canvas.textHeight(QStringLiteral("M"));
    const int p = MMToPixels(m_rowDist);
    if (flags.testFlag(TextFlag::CalcRect)) {
        r.bottom = linesHeight(h, p);
        int w = 0;
        if (m_displayLines.size() == 1)
            w = canvas.textWidth(m_displayLines.first().trimmed());
        else
            for (const QString &line : std::as_const(m_displayLines))
                w = qMax(w, canvas.textWidth(line));
        if (w != 0)
            r.right = w;
        return;
    }
    shapes::ClipToSheet(*this, canvas);
    drawLines(canvas, r, flags, h, p);
}

// Any value other than right or centre gives left alignment.
TextFlags TVLCustomLabel::alignmentFlags() const
{
    switch (m_alignment) {
    case TAlignment::taRightJustify:
        return TextFlag::AlignRight;
    case TAlignment::taCenter:
        return TextFlag::AlignCenter;
    case TAlignment::taLeftJustify:
        break;
    }
    return TextFlag::AlignLeft;
}

void TVLCustomLabel::Paint(Canvas &canvas)
{
    if (Hidden())
        return;
    // An opaque label fills its whole control, clipped to the label shape, before the text.
    if (!m_transparent) {
        canvas.setBrush({Color(), BrushStyle::Solid});
        shapes::ClipToSheet(*this, canvas);
        canvas.fillRect({0, 0, Width(), Height()});
    }
    canvas.setBrushStyle(BrushStyle::Clear);
    TextFlags flags = alignmentFlags();
    if (m_wordWrap)
        flags |= TextFlag::WordBreak;
    DeviceRect r{0, 0, Width(), Height()};
    // Middle and bottom layouts measure first and shift the text by the spare height: a 40 pixel
    // box with 24 pixels of lines moves down 16 at the bottom or 8 in the centre.
    if (m_layout != TTextLayout::tlTop) {
        DeviceRect measured = r;
        DoDrawText(canvas, measured, flags | TextFlag::CalcRect | TextFlag::ExpandTabs);
        int offset = Height() - measured.bottom;
        if (m_layout == TTextLayout::tlCenter)
            offset /= 2;
        // Text taller than its box starts at the top.
        if (offset > 0)
            r.top += offset;
    }
    DoDrawText(canvas, r, flags | TextFlag::ExpandTabs);
    drawBoxMarks(canvas);
}

// Draws the designer's corner marks when the host shows text borders: each mark runs c pixels
// along a side from a corner, cut to one less than the side when c is not shorter than it, and c
// 999 spans the full sides as a frame.
void TVLCustomLabel::drawBoxMarks(Canvas &canvas)
{
    const TextLabelHost *host = TextHost();
    if (!host || !host->textBorderVisible())
        return;
    canvas.setPen({host->textBorderColor(), PenStyle::Solid, 1});
    const int w = Width();
    const int h = Height();
    const int c = host->textBorderLength();
    int e = c < h ? c : h - 1;
    int f = c < w ? c : w - 1;
    if (c == kFullFrame) {
        e = h - 1;
        f = w - 1;
    }
    auto line = [&canvas](int x1, int y1, int x2, int y2) {
        canvas.moveTo(x1, y1);
        canvas.lineTo(x2, y2);
    };
    line(0, 0, f, 0);
    line(0, 0, 0, e);
    line(w - 1, 0, w - f - 1, 0);
    line(w - 1, 0, w - 1, e);
    line(0, h - 1, f, h - 1);
    line(0, h - 1, 0, h - e - 1);
    line(w - 1, h - 1, w - f - 1, h - 1);
    line(w - 1, h - 1, w - 1, h - e - 1);
}

// Resizes an auto-sized object to its measured text, never while loading; EndLoading calls it once
// loading ends. Right-justified text keeps its right edge: Left 10, Width 100 and 60 measured give
// a new left of 50, still ending at 110. With a designer the bounds go through SetBoundsRect,
// without one they are set raw.
void TVLCustomLabel::AdjustBounds()
{
    if (m_loading || !m_autoSize)
        return;
    if (!GetLabelText().isEmpty() && m_displayLines.isEmpty())
        BuildLines();
    MeasureCanvas measure(ScreenDpi());
    DeviceRect r{0, 0, Width(), Height()};
    TextFlags flags = TextFlag::CalcRect | TextFlag::ExpandTabs;
    if (m_wordWrap)
        flags |= TextFlag::WordBreak;
    DoDrawText(measure.canvas(), r, flags);
    int newLeft = Left();
    if (m_alignment == TAlignment::taRightJustify)
        newLeft = Left() + Width() - r.right;
    if (Designer())
        SetBoundsRect({newLeft, Top(), newLeft + r.right, Top() + r.bottom});
    else
        SetPixelBoundsRaw(newLeft, Top(), r.right, r.bottom);
}

// --- label images ---

Extended TVLCustomLabel::ThumbnailFontScale(Extended scale) const
{
    // The scale is screen pixels per millimetre over image pixels per millimetre of paper: at 96
    // dpi a 100 mm paper gives Round(96 / 25.4 × 100) = 378, and an image page 189 pixels wide
    // gives 2, halving the font.
    const Extended screenPerMM = static_cast<Extended>(ScreenDpi()) / kMMPerInch;
    Extended fontScale = 0;
    if (const TextLabelHost *host = TextHost()) {
        const int pageWidth = host->imagePageWidth();
        if (pageWidth > 0)
            fontScale = static_cast<Extended>(Round(screenPerMM * host->paperWidthMM())) / pageWidth;
    }
    // A hidden label shape reports no image width, which would give a
    // negative size (upside-down letters): the image's own scale stands in.
    if (fontScale <= 0 && scale > 0)
        fontScale = screenPerMM / scale;
    // A scale that still is not positive falls back to 1.
    return fontScale > 0 ? fontScale : 1;
}

void TVLCustomLabel::DrawLinesScaled(Canvas &canvas, DeviceRect &r, TextFlags flags, Extended scale)
{
    if (!m_showAccelChar)
        flags |= TextFlag::NoPrefix;
    // The unzoomed font size divided by the image's font scale: size 10 at scale 2 draws at 5.
    const int fontSize =
        static_cast<int>(Round(static_cast<Extended>(Font().size) / ThumbnailFontScale(scale)));
    prepareTextCanvas(canvas, fontSize);
    const int h = canvas.textHeight(QStringLiteral("M"));
    // The row distance in millimetres goes to image pixels at the given scale; CalcRect here
    // measures only the height.
    const int p = RoundToPixel(m_rowDist * scale);
    if (flags.testFlag(TextFlag::CalcRect)) {
        r.bottom = linesHeight(h, p);
        return;
    }
    drawLines(canvas, r, flags, h, p);
}

void TVLCustomLabel::DrawToCanvas(Canvas &canvas, Extended scale)
{
    Extended originLeft = 0;
    Extended originTop = 0;
    shapes::ThumbnailOrigin(*this, originLeft, originTop);
    // The box in image pixels is the object's millimetres from the image origin times the scale.
    const Extended l = ObjectLeftMM() - originLeft;
    const Extended t = ObjectTopMM() - originTop;
    DeviceRect r{RoundToPixel(scale * l), RoundToPixel(scale * t),
                 RoundToPixel(scale * (l + ObjectWidthMM())), RoundToPixel(scale * (t + ObjectHeightMM()))};
    shapes::ApplyThumbnailStyle(*this, canvas, scale);
    if (!m_transparent) {
        canvas.setBrush({Color(), BrushStyle::Solid});
        canvas.fillRect(r);
    }
    canvas.setBrushStyle(BrushStyle::Clear);
    // Label images never wrap: they show the designer's display lines.
    const TextFlags flags = alignmentFlags();
    if (m_layout != TTextLayout::tlTop) {
        DeviceRect measured = r;
        DrawLinesScaled(canvas, measured, flags | TextFlag::CalcRect | TextFlag::ExpandTabs, scale);
        // Unlike Paint, a negative spare height is applied too, so text taller than the box starts
        // above its top.
        int offset = r.bottom - measured.bottom - r.top;
        if (m_layout == TTextLayout::tlCenter)
            offset /= 2;
        r.top += offset;
    }
    DrawLinesScaled(canvas, r, flags | TextFlag::ExpandTabs, scale);
}

// --- the base's operations ---

bool TVLCustomLabel::AssignStyle(const TVLGraphic *source, std::int32_t flags)
{
    // A source that is not a text label copies nothing and still returns true; each flagged
    // attribute goes through its setter, so lines are rebuilt and the design marked as those
    // setters do.
    const auto *src = dynamic_cast<const TVLCustomLabel *>(source);
    if (!src)
        return true;
    if (flags & StyleColor)
        SetColor(src->Color());
    if (flags & StyleFontName)
        SetFontName(src->GetFontName());
    if (flags & StyleFontSize)
        SetFontSize(src->GetFontSize());
    if (flags & StyleFontStyle)
        SetFontStyle(src->GetFontStyle());
    if (flags & StyleFontColor)
        SetFontColor(src->Font().color);
    if (flags & StyleAlignment)
        SetAlignment(src->Alignment());
    if (flags & StyleLayout)
        SetLayout(src->Layout());
    if (flags & StyleTransparent)
        SetTransparent(src->GetTransparent());
    if (flags & StyleAutoSize)
        SetAutoSize(src->AutoSize());
    if (flags & StyleWordWrap)
        SetWordWrap(src->WordWrap());
    if (flags & StyleRowDist)
        SetRowDist(src->RowDist());
    return true;
}

void TVLCustomLabel::EndResize(int x, int y)
{
    // The base also takes a locked object's band off the screen.
    TVLGraphic::EndResize(x, y);
    // A locked object keeps its lines and handles as they were.
    if (Locked())
        return;
    if (Designer())
        BuildLines();
    AdjustBounds();
    if (Designer())
        Designer()->updateHandlesOf(*this);
}

bool TVLCustomLabel::ResizeBy(int dx, int dy)
{
    // An auto-sized object follows its text, so stepwise resizing is refused, as it is for a
    // locked one.
    if (Locked() || m_autoSize)
        return false;
    return TVLGraphic::ResizeBy(dx, dy);
}

void TVLCustomLabel::FitToSheet()
{
    // Auto size goes off directly, with no modified mark, so AdjustBounds, which resizes only
    // auto-sized objects, leaves the fitted bounds alone.
    m_autoSize = false;
    const LabelShapeInfo s = LabelShape();
    SetObjectBounds(s.Left, s.Top, s.Width, s.Height);
    if (Designer()) {
        BuildLines();
        Designer()->updateHandlesOf(*this);
    }
}

// --- printing ---

bool TVLCustomLabel::PrintTextBox(TVLPDocument &document, Extended cellLeft, Extended cellTop,
                                  Extended clipAdjustX, Extended clipAdjustY, const QString &text)
{
    const CellPrint cell = BeginCellPrint(document, cellLeft, cellTop, clipAdjustX, clipAdjustY);
    // Without a cell canvas nothing is printed and false is returned.
    if (!cell.canvas)
        return false;
    TVLPCanvas *canvas = cell.canvas;
    if (m_transparent) {
        canvas->Brush.style = BrushStyle::Clear;
    } else {
        canvas->Brush.color = Color();
        // An opaque label keeps a brush style the cell already set and turns only a clear one
        // solid.
        if (canvas->Brush.style == BrushStyle::Clear)
            canvas->Brush.style = BrushStyle::Solid;
    }
    // The printed text is broken again by the print engine, at the font's
    // own size: the display lines belong to the screen.
    canvas->Font = Font();
    const MMBox &b = cell.box;
    // The text argument is printed, not the caption, with alignment and layout passed as numbers
    // and the outline style as 1, any other style as 0.
    canvas->TextBoxClipped(text, static_cast<std::uint8_t>(m_alignment), b.X1, b.Y1, b.X2, b.Y2,
                           static_cast<std::uint8_t>(m_layout), m_wordWrap, true, m_wordWrapGubun,
                           m_wordWrapBase, m_rowDist, VLPUnitCode::Millimeters, cell.outer, cell.inner,
                           m_vlFontStyle == TVLFontStyle::vlfsOutLine ? 1 : 0);
    return true;
}
