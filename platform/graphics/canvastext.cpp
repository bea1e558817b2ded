// Text measuring and drawing of Canvas.

#include "platform/core/numbers.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/screenpainting.h"
#include "platform/graphics/searchabletext.h"
#include "platform/graphics/stretchedtext.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>

namespace {

// UTF-16 units of the character that starts at i.
qsizetype charLength(const QString &text, qsizetype i)
{
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
        return 2;
    return 1;
}

// "&&" stands for one "&"; a single "&" marks an accelerator and is left out.
QString withoutPrefixes(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != u'&') {
            out += text.at(i);
        } else if (i + 1 < text.size() && text.at(i + 1) == u'&') {
            out += u'&';
            ++i;
        }
    }
    return out;
}

// Every CR, LF or CR LF starts a new line, a break at the end included.
QStringList breakLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n')
            continue;
        lines << text.mid(start, i - start);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            ++i;
        start = i + 1;
    }
    lines << text.mid(start);
    return lines;
}

QString trimmedRightBlanks(const QString &s)
{
    qsizetype end = s.size();
    while (end > 0 && s.at(end - 1) == u' ')
        --end;
    return s.left(end);
}

QTransform textTransform(int x, int y, int escapement)
{
    QTransform t;
    t.translate(x, y);
    if (escapement % 3600 != 0)
        t.rotate(-escapement / 10.0); // counter-clockwise on a y-down device
    return t;
}

} // namespace

const Canvas::FontCache &Canvas::fontCache() const
{
    const QPaintDevice *device = m_painter ? m_painter->device() : nullptr;
    const int ppi = fontPixelsPerInch();
    const int deviceDpi = device ? device->logicalDpiY() : 0;
    // Colour and escapement are not part of the Qt font.
    auto sameFont = [this](const CanvasFont &f) {
        return f.name == m_font.name && f.size == m_font.size && f.style == m_font.style;
    };
    FontCache *c = m_fontCache.get();
    if (c && c->device == device && c->deviceDpi == deviceDpi && c->ppi == ppi && sameFont(c->record))
        return *c;
    if (!c) {
        m_fontCache = std::make_unique<FontCache>();
        c = m_fontCache.get();
    }
    c->record = m_font;
    c->ppi = ppi;
    c->device = device;
    c->deviceDpi = deviceDpi;
    c->font = makeQtFont();
    c->metricsF = device ? QFontMetricsF(c->font, device) : QFontMetricsF(c->font);
    c->metrics = device ? QFontMetrics(c->font, device) : QFontMetrics(c->font);
    return *c;
}

QFont Canvas::qtFont() const
{
    return fontCache().font;
}

namespace {

// Adds the advances of the characters of text in order, each taken alone
// (no kerning between them); step(end, sum) sees the running sum after each
// character and stops the walk by returning false.
// The advance of the character of len units at i, taken alone.
qreal charAdvance(const QFontMetricsF &fm, const QString &text, qsizetype i, qsizetype len)
{
    return len == 1 ? fm.horizontalAdvance(text.at(i)) : fm.horizontalAdvance(text.mid(i, len));
}

template <typename Step> void walkAdvances(const QFontMetricsF &fm, const QString &text, Step step)
{
    qreal sum = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = charLength(text, i);
        sum += charAdvance(fm, text, i, len);
        i += len;
        if (!step(i, sum))
            return;
    }
}

} // namespace

QList<qreal> Canvas::charAdvances(const QString &text) const
{
    const QFontMetricsF &fm = fontCache().metricsF;
    QList<qreal> advances(text.size(), 0);
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len = charLength(text, i);
        advances[i] = charAdvance(fm, text, i, len);
        i += len;
    }
    return advances;
}

QList<Canvas::CharExtent> Canvas::charExtents(const QString &text) const
{
    QList<CharExtent> extents;
    extents.reserve(text.size());
    walkAdvances(fontCache().metricsF, text, [&](qsizetype end, qreal sum) {
        extents.append({end, static_cast<int>(RoundDouble(sum))});
        return true;
    });
    return extents;
}

int Canvas::textWidth(const QString &text) const
{
    qreal total = 0;
    walkAdvances(fontCache().metricsF, text, [&](qsizetype, qreal sum) {
        total = sum;
        return true;
    });
    return static_cast<int>(RoundDouble(total));
}

int Canvas::textHeight(const QString &) const
{
    return fontCache().metrics.height();
}

int Canvas::textAscent() const
{
    return fontCache().metrics.ascent();
}

qsizetype Canvas::fitLength(const QString &text, int maxWidth) const
{
    qsizetype fit = 0;
    walkAdvances(fontCache().metricsF, text, [&](qsizetype end, qreal sum) {
        if (RoundDouble(sum) > maxWidth)
            return false;
        fit = end;
        return true;
    });
    return fit;
}

void Canvas::writeText(int x, int y, const QString &text, int escapement, bool opaque)
{
    if (text.isEmpty())
        return;
    const FontCache &cache = fontCache();
    const QFont &font = cache.font;
    const int ascent = cache.metrics.ascent();
    const QTransform t = textTransform(x, y, escapement);
    if (m_pathOpen) {
        QPainterPath letters;
        letters.addText(QPointF(0, ascent), font, text);
        m_path->addPath(t.map(letters));
        return;
    }
    m_painter->save();
    m_painter->setTransform(t, true);
    if (opaque)
        m_painter->fillRect(QRect(0, 0, textWidth(text), textHeight()), toQColor(m_brush.color));
    m_painter->setFont(font);
    m_painter->setPen(QPen(toQColor(m_font.color)));
    if (!drawSearchableText(*m_painter, QPointF(0, ascent), text) &&
        !drawStretchedText(*m_painter, QPointF(0, ascent), text))
        m_painter->drawText(QPointF(0, ascent), text);
    m_painter->restore();
}

void Canvas::textOut(int x, int y, const QString &text)
{
    writeText(x, y, text, m_font.escapement, m_brush.style == BrushStyle::Solid);
}

void Canvas::textRect(const DeviceRect &clip, int x, int y, const QString &text)
{
    m_painter->save();
    m_painter->setClipRect(clip.normalized().toQRect(),
                           m_painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    writeText(x, y, text, m_font.escapement, m_brush.style == BrushStyle::Solid);
    m_painter->restore();
}

int Canvas::tabStop() const
{
    return std::max(1, 8 * fontCache().metrics.averageCharWidth());
}

int Canvas::lineAdvance(const QString &line, bool expandTabs) const
{
    if (!expandTabs || !line.contains(u'\t'))
        return textWidth(line);
    const int stop = tabStop();
    const QStringList runs = line.split(u'\t');
    int x = 0;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        x += textWidth(runs[i]);
        if (i + 1 < runs.size())
            x = (x / stop + 1) * stop;
    }
    return x;
}

void Canvas::writeLine(int x, int y, const QString &line, bool expandTabs)
{
    if (m_brush.style == BrushStyle::Solid && !m_pathOpen && !line.isEmpty())
        m_painter->fillRect(QRect(x, y, lineAdvance(line, expandTabs), textHeight()),
                            toQColor(m_brush.color));
    if (!expandTabs || !line.contains(u'\t')) {
        writeText(x, y, line, 0, false);
        return;
    }
    const int stop = tabStop();
    const QStringList runs = line.split(u'\t');
    int dx = 0;
    for (qsizetype i = 0; i < runs.size(); ++i) {
        writeText(x + dx, y, runs[i], 0, false);
        dx += textWidth(runs[i]);
        if (i + 1 < runs.size())
            dx = (dx / stop + 1) * stop;
    }
}

// Lines of one paragraph broken at blanks so that each fits maxWidth; a
// word wider than that keeps a line of its own.  The blanks at a break are
// dropped.  Every character is measured once and the widths of a line's
// starts are summed as the walk goes, so a long paragraph in a narrow box
// costs no more than its length.
QStringList Canvas::wrapAtBlanks(const QString &paragraph, int maxWidth, bool expandTabs) const
{
    QStringList lines;
    const QList<qreal> advances = charAdvances(paragraph);
    const int stop = expandTabs ? tabStop() : 0;
    const qsizetype n = paragraph.size();
    qsizetype start = 0;
    for (;;) {
        // The width of [start, i) as lineAdvance gives it: whole pixels up
        // to the last tab, the run after it summed and rounded.
        std::int64_t tabbed = 0;
        qreal run = 0;
        const auto width = [&] { return tabbed + RoundDouble(run); };
        qsizetype cut = -1;      // the blank that ends the line
        qsizetype firstCut = -1; // the first blank after a word
        bool inWord = false;
        bool over = false; // a blank past the width was met
        qsizetype i = start;
        for (; i < n; ++i) {
            const QChar c = paragraph.at(i);
            if (c == u' ' && inWord) {
                if (firstCut < 0)
                    firstCut = i;
                if (width() > maxWidth) {
                    over = true;
                    break;
                }
                cut = i;
            }
            if (c != u' ')
                inWord = true;
            if (stop > 0 && c == u'\t') {
                tabbed = (width() / stop + 1) * stop;
                run = 0;
            } else {
                run += advances[i];
            }
        }
        // Widths grow along the line: the rest fits when its whole does.
        if (!over && width() <= maxWidth) {
            lines << paragraph.mid(start);
            return lines;
        }
        if (cut < 0)
            cut = firstCut;
        if (cut < 0) {
            lines << paragraph.mid(start);
            return lines;
        }
        lines << trimmedRightBlanks(paragraph.mid(start, cut - start));
        start = cut;
        while (start < n && paragraph.at(start) == u' ')
            ++start;
        if (start >= n)
            return lines;
    }
}

int Canvas::drawText(const QString &text, DeviceRect &rect, TextFlags flags)
{
    const QString source = flags.testFlag(TextFlag::NoPrefix) ? text : withoutPrefixes(text);
    const bool tabs = flags.testFlag(TextFlag::ExpandTabs);
    QStringList lines;
    for (const QString &paragraph : breakLines(source)) {
        if (flags.testFlag(TextFlag::WordBreak))
            lines << wrapAtBlanks(paragraph, rect.width(), tabs);
        else
            lines << paragraph;
    }
    const int lineHeight = textHeight();
    const int height = static_cast<int>(lines.size()) * lineHeight;

    if (flags.testFlag(TextFlag::CalcRect)) {
        int widest = 0;
        for (const QString &line : lines)
            widest = std::max(widest, lineAdvance(line, tabs));
        rect.right = rect.left + widest;
        rect.bottom = rect.top + height;
        return height;
    }

    m_painter->save();
    if (!flags.testFlag(TextFlag::NoClip) && !m_pathOpen)
        m_painter->setClipRect(rect.toQRect(),
                               m_painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int width = lineAdvance(lines[i], tabs);
        int x = rect.left;
        if (flags.testFlag(TextFlag::AlignRight))
            x = rect.right - width;
        else if (flags.testFlag(TextFlag::AlignCenter))
            x = rect.left + (rect.width() - width) / 2;
        writeLine(x, rect.top + static_cast<int>(i) * lineHeight, lines[i], tabs);
    }
    m_painter->restore();
    return height;
}

void Canvas::beginPath()
{
    m_path = std::make_unique<QPainterPath>();
    m_pathOpen = true;
}

void Canvas::endPath()
{
    m_pathOpen = false;
}

void Canvas::strokePath()
{
    m_pathOpen = false;
    if (!m_path)
        return;
    const std::unique_ptr<QPainterPath> path = std::move(m_path);
    if (m_pen.style == PenStyle::Clear || path->isEmpty())
        return;
    applyPen();
    // Letters' outlines are curves: smoothed on the screen.
    const bool screen = ScreenPainting::holds(m_painter);
    if (screen) {
        m_painter->save();
        m_painter->setRenderHint(QPainter::Antialiasing, true);
    }
    m_painter->strokePath(*path, m_painter->pen());
    if (screen)
        m_painter->restore();
}
