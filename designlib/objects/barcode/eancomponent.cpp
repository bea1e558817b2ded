/*
 * Draws the module string of the current barcode text into any BarcodeSink, and holds the
 * component's settings that feed it. PaintBarcode builds an unturned box around the target's
 * centre, DrawBarcode encodes the text through the cached Encoded, scales one module to k pixels,
 * fills one rectangle per run of bars, adds ITF's bearer bars and then places the readable digits
 * by the type's label marks. Every shape passes through one Turn, so the whole drawing rotates by
 * quarter turns about the same centre. Setters store only real changes and then call OnInvalidate.
 */
#include "designlib/objects/barcode/eancomponent.h"

#include "platform/graphics/canvas.h"

#include <QImage>
#include <QPoint>
#include <algorithm>
#include <cmath>

namespace {

// The text a new component starts with; the constructor completes it for the default type.
constexpr const char *kStartSample = "9771210107001";

class CanvasSink : public BarcodeSink
{
public:
    explicit CanvasSink(Canvas &canvas) : m_canvas(canvas) {}
    void fill(const DeviceRect &rect, TColor color) override
    {
        m_canvas.setBrush({color, BrushStyle::Solid});
        m_canvas.fillRect(rect);
    }
    void hatch(const DeviceRect &rect) override
    {
        m_canvas.setBrush({clRed, BrushStyle::DiagCross});
        m_canvas.fillRect(rect);
    }
    // The clear brush keeps the text's background from painting over the bars.
    void text(int x, int y, const QString &text, const CanvasFont &font) override
    {
        m_canvas.setFont(font);
        m_canvas.setBrushStyle(BrushStyle::Clear);
        m_canvas.textOut(x, y, text);
    }
    Canvas &measure() override { return m_canvas; }

private:
    Canvas &m_canvas;
};

// Quarter turns about a centre, counter-clockwise as the screen shows them.
struct Turn
{
    QPoint c;
    int cosA = 1;
    int sinA = 0;

    // At 90 degrees (cosA 0, sinA 1) the point one pixel right of the centre maps one pixel above
    // it, which is counter-clockwise with y growing downwards.
    QPoint point(int x, int y) const
    {
        return {c.x() + cosA * (x - c.x()) + sinA * (y - c.y()),
                c.y() + sinA * (c.x() - x) + cosA * (y - c.y())};
    }
    // Min and max of the two turned corners keep left at most right and top at most bottom at
    // every quarter turn.
    DeviceRect rect(int left, int top, int right, int bottom) const
    {
        const QPoint a = point(left, top);
        const QPoint b = point(right, bottom);
        return DeviceRect{std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::max(a.x(), b.x()),
                          std::max(a.y(), b.y())};
    }
};

bool IsUpcE(TTypBarCode t)
{
    return t == bcUPCE0 || t == bcUPCE1;
}

bool IsBarModule(QChar ch)
{
    return ch == u'1' || ch == u'2' || ch == u'M';
}

// The digits printed under the bars: ISBN, ISSN and ISMN show their EAN-13
// form, PZN its prefix.
QString LabelDigits(TTypBarCode type, const QString &text)
{
    QString display = text;
    if (type == bcISBN || type == bcISSN || type == bcISMN)
        display = ToEan13Digits(text, type);
    if (type == bcPZN)
        display = QStringLiteral("PZN - ") + display;
    return display;
}

// Rounding turns the cosine and sine of a multiple of 90 degrees into exactly -1, 0 or 1.
Turn QuarterTurn(QPoint centre, int angle)
{
    Turn turn;
    turn.c = centre;
    const double radians = angle * M_PI / 180.0;
    turn.cosA = static_cast<int>(std::lround(std::cos(radians)));
    turn.sinA = static_cast<int>(std::lround(std::sin(radians)));
    return turn;
}

// The label marks of modules k pixels wide, in pixels.
void ScaleMarks(BarcodeMarks &marks, int k)
{
    marks.LeftStart *= k;
    marks.LeftEnd *= k;
    marks.RightStart *= k;
    marks.RightEnd *= k;
    marks.AddOnMark *= k;
    marks.GuardEndMark *= k;
}

// The height of the readable text, measured the first time a step of the
// drawing needs it: bars of a code without text need none.
class TextHeight
{
public:
    TextHeight(BarcodeSink &sink, const CanvasFont &font, const QString &display)
        : m_sink(sink), m_font(font), m_display(display)
    {
    }
    // A height of -1 means not yet measured; later calls return the cached value.
    int operator()()
    {
        if (m_height < 0) {
            Canvas &measure = m_sink.measure();
            measure.setFont(m_font);
            m_height = measure.textHeight(m_display);
        }
        return m_height;
    }

private:
    BarcodeSink &m_sink;
    // The font and label are held by reference, so both must outlive this object.
    const CanvasFont &m_font;
    const QString &m_display;
    int m_height = -1;
};

// What the bearer bars of ITF take from the bar runs.
struct BarRuns
{
    // Width in pixels of the first run, including ITF's extra pixel.
    int firstWidth = 0;
    // Bottom gap of the last run drawn, which the lower bearer bar sits on.
    int lastBottomGap = 0;
};

// One filled rectangle per run of adjacent bar modules, each module k
// pixels wide.  Add-on bars start below the label height, PostNet half bars
// at half height; guard bars reach further down than the others.
BarRuns DrawBarRuns(const TCustomEAN &ean, BarcodeSink &sink, const Turn &turn, const DeviceRect &box,
                    const QString &modules, int k, TextHeight &th)
{
    // For interleaved types each run wider than 3 pixels gets one extra pixel, and shift moves
    // every later run right by the pixels added so far; with k = 2 a two-module run is 5 pixels
    // wide.
    const TTypBarCode type = ean.TypBarCode();
    const bool interleaved = type == bc25Interleaved || type == bcITF;
    const bool upcShort = type == bcUPCA || IsUpcE(type);
    bool afterAddOn = false;
    int shift = 0;
    BarRuns runs;
    const int count = int(modules.size());
    for (int i = 0; i < count;) {
        if (!IsBarModule(modules[i])) {
            // Every run after the add-on mark starts one text height down, leaving room for the
            // add-on digits above it.
            if (modules[i] == u'X')
                afterAddOn = true;
            ++i;
            continue;
        }
        int j = i;
        while (j < count && IsBarModule(modules[j]))
            ++j;
        const QChar last = modules[j - 1];
        int w = (j - i) * k;
        int t = 0;
        if (afterAddOn)
            t = th();
        else if (type == bcPostNet)
            t = last == u'M' ? box.height() / 2 : 0;
        // b is how far the bar stops short of the box bottom: guard runs ending in '2' reach the
        // bottom, or half a text height for UPC-A and UPC-E, while other bars stop above the label
        // band.
        int b;
        if (type == bcPostNet)
            b = 0;
        else if (last == u'2' && ean.StartStopLines())
            b = upcShort ? th() / 2 : 0;
        else
            b = ean.ShowLabels() ? th() : 0;
        int end = j * k + shift;
        if (interleaved && w > 3) {
            ++w;
            ++end;
            ++shift;
        }
        if (runs.firstWidth == 0)
            runs.firstWidth = w;
        runs.lastBottomGap = b;
        sink.fill(turn.rect(box.left + end - w, box.top + t, box.left + end, box.bottom - b),
                  ean.LinesColor());
        i = j;
    }
    return runs;
}

// ITF's bars along the top and bottom edge, twice as thick as its first bar.
void DrawItfBearerBars(BarcodeSink &sink, const Turn &turn, const DeviceRect &box, int length,
                       const BarRuns &runs, TColor color)
{
    // The top bar starts at the box top; the bottom bar ends where the last bar run ends, above
    // any label band.
    const int thick = 2 * runs.firstWidth;
    const int right = box.left + length;
    sink.fill(turn.rect(box.left, box.top, right, box.top + thick), color);
    sink.fill(
        turn.rect(box.left, box.bottom - runs.lastBottomGap - thick, right, box.bottom - runs.lastBottomGap),
        color);
}

// Places the label texts of one drawing, turned with the bars.
struct LabelWriter
{
    Canvas &measure;
    BarcodeSink &sink;
    const Turn &turn;
    const DeviceRect &box;
    const BarcodeMarks &marks;
    const QString &display;
    const CanvasFont &font;
    // Top of the label band, which DrawBarcode sets to the box bottom less the text height.
    int y = 0;

    void put(int x, int ty, const QString &s, const CanvasFont &f) const
    {
        // Empty strings, such as the add-on part of a text without one, draw nothing.
        if (s.isEmpty())
            return;
        const QPoint p = turn.point(x, ty);
        sink.text(p.x(), p.y(), s, f);
    }
    // Characters from to to of the label, counted from 1.
    QString part(int from, int to) const { return display.mid(from - 1, to - from + 1); }
    // Centres between two scaled marks: from 4 and to 44 with a 30-pixel-wide text put it at
    // box.left + 9.
    void centred(const QString &s, int from, int to) const
    {
        measure.setFont(font);
        put(box.left + from + (to - from - measure.textWidth(s)) / 2, y, s, font);
    }
    // Add-on digits go at the top of the box, above the add-on bars that start one text height
    // down.
    void addOn(int from, int to) const { put(box.left + marks.AddOnMark, box.top, part(from, to), font); }
    // The leading digit sits at the box's left edge, in the room left of the bars.
    void leftDigit(int at) const { put(box.left, y, part(at, at), font); }
};

// UPC-E: the number system and check digits stand outside the bars, in a
// smaller font.
void WriteUpcELabels(const LabelWriter &w)
{
    w.centred(w.part(2, 7), w.marks.LeftStart, w.marks.LeftEnd);
    w.addOn(10, 14);
    CanvasFont small = w.font;
    // A 16-point label gives a 12-point side digit.
    small.size = static_cast<int>(std::lround(w.font.size * 0.75));
    w.measure.setFont(small);
    // The small digits are bottom-aligned with the box, measured on a single digit.
    const int sy = w.box.bottom - w.measure.textHeight(QStringLiteral("1"));
    w.put(w.box.left, sy, w.part(1, 1), small);
    w.put(w.box.left + w.marks.GuardEndMark, sy, w.part(8, 8), small);
}

void WriteLabels(TTypBarCode type, const LabelWriter &w)
{
    const BarcodeMarks &marks = w.marks;
    switch (type) {
    case bcEan8:
    case bcJAN8:
        w.centred(w.part(1, 4), marks.LeftStart, marks.LeftEnd);
        w.centred(w.part(5, 8), marks.RightStart, marks.RightEnd);
        // The character between the main digits and the add-on is written nowhere.
        w.addOn(10, 14);
        break;
    case bcEan13:
    case bcJAN13:
    case bcISBN:
    case bcISSN:
    case bcISMN:
        w.leftDigit(1);
        w.centred(w.part(2, 7), marks.LeftStart, marks.LeftEnd);
        w.centred(w.part(8, 13), marks.RightStart, marks.RightEnd);
        w.addOn(15, 19);
        break;
    case bcUPCA:
        w.leftDigit(1);
        w.centred(w.part(2, 6), marks.LeftStart, marks.LeftEnd);
        w.centred(w.part(7, 11), marks.RightStart, marks.RightEnd);
        w.put(w.box.left + marks.GuardEndMark, w.y, w.part(12, 12), w.font);
        w.addOn(14, 18);
        break;
    case bcUPCE0:
    case bcUPCE1:
        WriteUpcELabels(w);
        break;
    case bcUPCShipping: {
        const QString gap(2, u' ');
        // Fourteen digits grouped 1, 2, 5, 5 and 1, two spaces apart, in one centred line.
        w.centred(w.part(1, 1) + gap + w.part(2, 3) + gap + w.part(4, 8) + gap + w.part(9, 13) + gap +
                      w.part(14, 14),
                  marks.LeftStart, marks.LeftEnd);
        w.addOn(16, 21);
        break;
    }
    case bcOPC:
        w.centred(w.part(1, 5) + u'-' + w.part(6, 9) + u'-' + w.part(10, 10), marks.LeftStart, marks.LeftEnd);
        break;
    default:
        w.centred(w.display, marks.LeftStart, marks.LeftEnd);
        break;
    }
}

} // namespace

TCustomEAN::TCustomEAN()
{
    m_font.name = QStringLiteral("Arial");
    m_font.size = 16;
    m_font.color = clBlack;
    m_barCode = QString::fromLatin1(kStartSample);
    CompleteBarCode(m_type, m_barCode);
    // The start width is the minimal width plus 19 pixels.
    m_width = std::max(MinimalWidth() - 1 + 20, MinimalWidth());
}

// A new type replaces the text with that type's sample and widens the component when it is too
// narrow, but never narrows it.
void TCustomEAN::SetTypBarCode(TTypBarCode type)
{
    if (type == m_type)
        return;
    m_type = type;
    invalidate();
    SetBarCode(BarcodeTypeInfo(type).Sample);
    if (m_width < MinimalWidth())
        SetBounds(MinimalWidth(), m_height);
}

// Completing before comparing means texts that complete to the stored one cause no invalidation or
// OnChangeBarCode call.
void TCustomEAN::SetBarCode(const QString &text)
{
    QString completed = text;
    CompleteBarCode(m_type, completed);
    if (completed == m_barCode)
        return;
    m_barCode = completed;
    invalidate();
    if (OnChangeBarCode)
        OnChangeBarCode();
}

void TCustomEAN::SetFont(const CanvasFont &font)
{
    // Only name, size, style and colour are compared; a font differing in nothing else leaves the
    // stored one in place.
    if (font.name == m_font.name && font.size == m_font.size && font.style == m_font.style &&
        font.color == m_font.color)
        return;
    m_font = font;
    invalidate();
}

void TCustomEAN::SetBounds(int width, int height)
{
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    invalidate();
}

int TCustomEAN::MinimalWidth() const
{
    // One pixel per module plus one, for the full stored text.
    return int(Encoded(m_barCode).modules.size()) + 1;
}

const EncodedBarcode &TCustomEAN::Encoded(const QString &text) const
{
    // Type, labels setting and text form the cache key; the returned reference stays valid until a
    // call with another key replaces the entry.
    if (m_encoded && m_encoded->type == m_type && m_encoded->showLabels == m_showLabels &&
        m_encoded->text == text)
        return *m_encoded;
    EncodedBarcode encoded{m_type, text, m_showLabels, {}, {}, {}};
    encoded.modules = BuildModules(m_type, text, m_showLabels, encoded.marks, encoded.check);
    m_encoded = std::move(encoded);
    return *m_encoded;
}

void TCustomEAN::ListBarcodeTypes(QStringList &list, bool names)
{
    list.clear();
    // Types are listed in enumerator order, as display names or as identifiers.
    for (int t = 0; t < kBarcodeTypeCount; ++t) {
        const auto type = static_cast<TTypBarCode>(t);
        list << (names ? BarcodeTypeInfo(type).Name : BarcodeTypeIdentifier(type));
    }
}

void TCustomEAN::PaintBarcode(Canvas &canvas, const DeviceRect &rect, bool printer)
{
    CanvasSink sink(canvas);
    PaintBarcode(sink, rect, printer);
}

void TCustomEAN::PaintBarcode(BarcodeSink &sink, const DeviceRect &rect, bool printer)
{
    // An empty text draws nothing, not even the hatch, and leaves the last error as it was.
    if (m_barCode.isEmpty())
        return;
    const QPoint c((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    int w = rect.width();
    int h = rect.height();
    // At 90 or 270 degrees the box is laid out with width and height exchanged, so turning it
    // lands on rect: a 100 by 40 rect gives a 40 by 100 box.
    if (m_angle % 180 != 0)
        std::swap(w, h);
    const DeviceRect box{c.x() - w / 2, c.y() - h / 2, c.x() + w / 2, c.y() + h / 2};
    QString text = m_barCode;
    // The ISBN is drawn without a leading "978" or "978-".
    if (m_type == bcISBN) {
        if (text.startsWith(QLatin1String("978-")))
            text.remove(0, 4);
        else if (text.startsWith(QLatin1String("978")))
            text.remove(0, 3);
    }
    DrawBarcode(sink, box, c, text, printer);
}

void TCustomEAN::DrawBarcode(BarcodeSink &sink, const DeviceRect &box, QPoint centre, const QString &text,
                             bool printer)
{
    const EncodedBarcode &encoded = Encoded(text);
    m_check = encoded.check;
    // The error starts from the validation outcome; a code that gets drawn ends with erOK, while
    // the outcome stays readable through LastCheck.
    m_lastError = m_check.LastPaintError;
    const QString &modules = encoded.modules;
    const bool fits = box.width() >= modules.size();
    if (!fits)
        m_lastError = TLastPaintError::erSmallPaintBox;

    const Turn turn = QuarterTurn(centre, m_angle);
    if (modules.isEmpty() || !fits) {
        // A printer page stays blank where the screen shows the hatch.
        if (!printer)
            sink.hatch(turn.rect(box.left, box.top, box.right, box.bottom));
        return;
    }

    // Whole pixels per module: a 200-pixel box and 95 modules give k = 2 and a 190-pixel drawing
    // starting at the box's left edge.
    const int k = std::max(1, box.width() / int(modules.size()));
    BarcodeMarks marks = encoded.marks;
    ScaleMarks(marks, k);

    if (!m_transparent)
        sink.fill(turn.rect(box.left, box.top, box.right, box.bottom), m_background);

    CanvasFont font = m_font;
    // Escapement is given in tenths of a degree.
    font.escapement = m_angle * 10;
    const QString display = LabelDigits(m_type, text);
    TextHeight th(sink, font, display);

    const BarRuns runs = DrawBarRuns(*this, sink, turn, box, modules, k, th);
    if (m_type == bcITF)
        DrawItfBearerBars(sink, turn, box, int(modules.size()) * k, runs, m_lines);

    // PostNet never gets text; its bars already reach the box bottom.
    if (!m_showLabels || m_type == bcPostNet) {
        m_lastError = TLastPaintError::erOK;
        return;
    }
    const int textHeight = th();
    const LabelWriter writer{sink.measure(), sink, turn, box, marks, display, font, box.bottom - textHeight};
    WriteLabels(m_type, writer);
    m_lastError = TLastPaintError::erOK;
}
