#include "designlib/objects/barcode/eancomponent.h"

#include "platform/graphics/canvas.h"

#include <QImage>
#include <QPoint>
#include <algorithm>
#include <cmath>

namespace {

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
    void text(int x, int y, const QString &text, const CanvasFont &font) override
    {
        m_canvas.setFont(font);
        m_canvas.setBrushStyle(BrushStyle::Clear);
        m_canvas.textOut(x, y, text);
    }

private:
    Canvas &m_canvas;
};

// Quarter turns about a centre, counter-clockwise as the screen shows them.
struct Turn
{
    QPoint c;
    int cosA = 1;
    int sinA = 0;

    QPoint point(int x, int y) const
    {
        return {c.x() + cosA * (x - c.x()) + sinA * (y - c.y()),
                c.y() + sinA * (c.x() - x) + cosA * (y - c.y())};
    }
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

} // namespace

TCustomEAN::TCustomEAN()
{
    m_font.name = QStringLiteral("Arial");
    m_font.size = 16;
    m_font.color = clBlack;
    m_barCode = QString::fromLatin1(kStartSample);
    CompleteBarCode(m_type, m_barCode);
    m_width = std::max(MinimalWidth() - 1 + 20, MinimalWidth());
}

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
    BarcodeMarks marks;
    BarcodeCheck check;
    return BuildModules(m_type, m_barCode, m_showLabels, marks, check).size() + 1;
}

void TCustomEAN::ListBarcodeTypes(QStringList &list, bool names)
{
    list.clear();
    for (int t = 0; t < kBarcodeTypeCount; ++t) {
        const auto type = static_cast<TTypBarCode>(t);
        list << (names ? BarcodeTypeInfo(type).Name : BarcodeTypeIdentifier(type));
    }
}

void TCustomEAN::PaintBarcode(Canvas &canvas, const DeviceRect &rect, bool printer)
{
    CanvasSink sink(canvas);
    PaintBarcode(canvas, sink, rect, printer);
}

void TCustomEAN::PaintBarcode(Canvas &measure, BarcodeSink &sink, const DeviceRect &rect, bool printer)
{
    if (m_barCode.isEmpty())
        return;
    const QPoint c((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    int w = rect.width();
    int h = rect.height();
    if (m_angle % 180 != 0)
        std::swap(w, h);
    const DeviceRect box{c.x() - w / 2, c.y() - h / 2, c.x() + w / 2, c.y() + h / 2};
    QString text = m_barCode;
    if (m_type == bcISBN) {
        if (text.startsWith(QLatin1String("978-")))
            text.remove(0, 4);
        else if (text.startsWith(QLatin1String("978")))
            text.remove(0, 3);
    }
    DrawBarcode(measure, sink, box, c, text, printer);
}

void TCustomEAN::DrawBarcode(Canvas &measure, BarcodeSink &sink, const DeviceRect &box, QPoint centre,
                             const QString &text, bool printer)
{
    m_lastError = TLastPaintError::erOK;
    m_check = {};
    BarcodeMarks marks;
    QString modules = BuildModules(m_type, text, m_showLabels, marks, m_check);
    m_lastError = m_check.LastPaintError;

    QString display = text;
    if (m_type == bcISBN || m_type == bcISSN || m_type == bcISMN)
        display = ToEan13Digits(text, m_type);
    if (m_type == bcPZN)
        display = QStringLiteral("PZN - ") + display;

    if (box.width() < modules.size()) {
        modules.clear();
        m_lastError = TLastPaintError::erSmallPaintBox;
    }

    Turn turn;
    turn.c = centre;
    const double radians = m_angle * M_PI / 180.0;
    turn.cosA = static_cast<int>(std::lround(std::cos(radians)));
    turn.sinA = static_cast<int>(std::lround(std::sin(radians)));
    const auto turned = [&](int l, int t, int r, int b) { return turn.rect(l, t, r, b); };

    if (modules.isEmpty()) {
        if (!printer)
            sink.hatch(turned(box.left, box.top, box.right, box.bottom));
        return;
    }

    const int k = std::max(1, box.width() / int(modules.size()));
    QString scaled;
    scaled.reserve(modules.size() * k);
    for (QChar m : modules)
        scaled += QString(k, m);
    marks.LeftStart *= k;
    marks.LeftEnd *= k;
    marks.RightStart *= k;
    marks.RightEnd *= k;
    marks.AddOnMark *= k;
    marks.GuardEndMark *= k;

    if (!m_transparent)
        sink.fill(turned(box.left, box.top, box.right, box.bottom), m_background);

    CanvasFont font = m_font;
    font.escapement = m_angle * 10;
    measure.setFont(font);
    const int th = measure.textHeight(display);

    const bool interleaved = m_type == bc25Interleaved || m_type == bcITF;
    const bool upcShort = m_type == bcUPCA || IsUpcE(m_type);
    bool afterAddOn = false;
    int shift = 0;
    int firstRun = 0;
    int lastB = 0;
    const auto isBar = [](QChar ch) { return ch == u'1' || ch == u'2' || ch == u'M'; };
    for (int i = 0; i < scaled.size();) {
        if (!isBar(scaled[i])) {
            if (scaled[i] == u'X')
                afterAddOn = true;
            ++i;
            continue;
        }
        int j = i;
        while (j < scaled.size() && isBar(scaled[j]))
            ++j;
        const QChar last = scaled[j - 1];
        int w = j - i;
        int t = 0;
        if (afterAddOn)
            t = th;
        else if (m_type == bcPostNet)
            t = last == u'M' ? box.height() / 2 : 0;
        int b;
        if (m_type == bcPostNet)
            b = 0;
        else if (last == u'2' && m_startStopLines)
            b = upcShort ? th / 2 : 0;
        else
            b = m_showLabels ? th : 0;
        int end = j + shift;
        if (interleaved && w > 3) {
            ++w;
            ++end;
            ++shift;
        }
        if (firstRun == 0)
            firstRun = w;
        lastB = b;
        sink.fill(turned(box.left + end - w, box.top + t, box.left + end, box.bottom - b), m_lines);
        i = j;
    }

    if (m_type == bcITF) {
        const int thick = 2 * firstRun;
        const int right = box.left + int(scaled.size());
        sink.fill(turned(box.left, box.top, right, box.top + thick), m_lines);
        sink.fill(turned(box.left, box.bottom - lastB - thick, right, box.bottom - lastB), m_lines);
    }

    if (!m_showLabels || m_type == bcPostNet) {
        m_lastError = TLastPaintError::erOK;
        return;
    }
    const int y = box.bottom - th;
    const auto put = [&](int x, int ty, const QString &s, const CanvasFont &f) {
        if (s.isEmpty())
            return;
        const QPoint p = turn.point(x, ty);
        sink.text(p.x(), p.y(), s, f);
    };
    const auto part = [&](int from, int to) { return display.mid(from - 1, to - from + 1); };
    const auto centred = [&](const QString &s, int from, int to) {
        measure.setFont(font);
        put(box.left + from + (to - from - measure.textWidth(s)) / 2, y, s, font);
    };
    const auto addOn = [&](int from, int to) {
        put(box.left + marks.AddOnMark, box.top, part(from, to), font);
    };
    switch (m_type) {
    case bcEan8:
    case bcJAN8:
        centred(part(1, 4), marks.LeftStart, marks.LeftEnd);
        centred(part(5, 8), marks.RightStart, marks.RightEnd);
        addOn(10, 14);
        break;
    case bcEan13:
    case bcJAN13:
    case bcISBN:
    case bcISSN:
    case bcISMN:
        put(box.left, y, part(1, 1), font);
        centred(part(2, 7), marks.LeftStart, marks.LeftEnd);
        centred(part(8, 13), marks.RightStart, marks.RightEnd);
        addOn(15, 19);
        break;
    case bcUPCA:
        put(box.left, y, part(1, 1), font);
        centred(part(2, 6), marks.LeftStart, marks.LeftEnd);
        centred(part(7, 11), marks.RightStart, marks.RightEnd);
        put(box.left + marks.GuardEndMark, y, part(12, 12), font);
        addOn(14, 18);
        break;
    case bcUPCE0:
    case bcUPCE1: {
        centred(part(2, 7), marks.LeftStart, marks.LeftEnd);
        addOn(10, 14);
        CanvasFont small = font;
        small.size = static_cast<int>(std::lround(font.size * 0.75));
        measure.setFont(small);
        const int sy = box.bottom - measure.textHeight(QStringLiteral("1"));
        put(box.left, sy, part(1, 1), small);
        put(box.left + marks.GuardEndMark, sy, part(8, 8), small);
        break;
    }
    case bcUPCShipping: {
        const QString gap(2, u' ');
        centred(part(1, 1) + gap + part(2, 3) + gap + part(4, 8) + gap + part(9, 13) + gap + part(14, 14),
                marks.LeftStart, marks.LeftEnd);
        addOn(16, 21);
        break;
    }
    case bcOPC:
        centred(part(1, 5) + u'-' + part(6, 9) + u'-' + part(10, 10), marks.LeftStart, marks.LeftEnd);
        break;
    default:
        centred(display, marks.LeftStart, marks.LeftEnd);
        break;
    }
    m_lastError = TLastPaintError::erOK;
}
