/*
 * Draws a line of text on a PDF painter as its glyph runs, with the glyphs of its blanks left out
 * and every other glyph at the position a text layout gives it. drawSearchableText shapes the text
 * with QTextLayout as QPainter::drawText would, filters each run through blankGlyphs and draws it
 * with its own decoration off. Underline, strike-out and overline then come from
 * DecorationRecorder, a device whose engine keeps only the lines drawText paints, and are drawn
 * again on the real painter with their pens. It returns false and draws nothing for another
 * engine, text with no blank or with a control character, or text for which no line can be laid
 * out.
 */
#include "platform/graphics/searchabletext.h"

#include <QGlyphRun>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>

namespace {

bool isBlank(QChar c)
{
    // Tab, newline and the other codes below 0x20 are spaces to Qt but not blanks here, so their
    // glyphs are never dropped.
    return c.isSpace() && c.unicode() >= 0x20;
}

// A device with the metrics of another that keeps only the lines painted on
// it: QPainter::drawText on it leaves the underline and strike-out of a
// text, placed by Qt's own rules, and no glyph.
class DecorationRecorder : public QPaintDevice
{
public:
    struct Line
    {
        QLineF line;
        QPen pen;
    };

    explicit DecorationRecorder(const QPaintDevice &like) : m_like(like), m_engine(*this) {}
    ~DecorationRecorder() override = default;

    QPaintEngine *paintEngine() const override { return &m_engine; }
    const QList<Line> &lines() const { return m_lines; }

protected:
    // Each metric is the copied device's, so text laid out here is scaled and placed as it would
    // be there; device pixel ratios are cut to whole numbers, and any other metric is 0.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return m_like.width();
        case PdmHeight:
            return m_like.height();
        case PdmWidthMM:
            return m_like.widthMM();
        case PdmHeightMM:
            return m_like.heightMM();
        case PdmNumColors:
            return m_like.colorCount();
        case PdmDepth:
            return m_like.depth();
        case PdmDpiX:
            return m_like.logicalDpiX();
        case PdmDpiY:
            return m_like.logicalDpiY();
        case PdmPhysicalDpiX:
            return m_like.physicalDpiX();
        case PdmPhysicalDpiY:
            return m_like.physicalDpiY();
        case PdmDevicePixelRatio:
            return int(m_like.devicePixelRatio());
        case PdmDevicePixelRatioScaled:
            return int(m_like.devicePixelRatio() * devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        explicit Engine(DecorationRecorder &owner) : QPaintEngine(AllFeatures), m_owner(owner) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &state) override
        {
            // The pen is followed so that each recorded line keeps the pen that was current when
            // it was drawn.
            if (state.state() & DirtyPen)
                m_pen = state.pen();
        }
        void drawLines(const QLineF *lines, int count) override
        {
            for (int i = 0; i < count; ++i)
                m_owner.m_lines.append({lines[i], m_pen});
        }
        void drawLines(const QLine *lines, int count) override
        {
            for (int i = 0; i < count; ++i)
                m_owner.m_lines.append({QLineF(lines[i]), m_pen});
        }
        // Glyphs and pixmaps are thrown away, which leaves only the decoration lines.
        void drawTextItem(const QPointF &, const QTextItem &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        Type type() const override { return User; }

    private:
        DecorationRecorder &m_owner;
        QPen m_pen;
    };

    const QPaintDevice &m_like;
    // Mutable because paintEngine() is const but must hand out a usable engine.
    mutable Engine m_engine;
    QList<Line> m_lines;
};

// The glyphs of the blanks in text, where no other character of it shares
// them (a font without a blank may draw it with its missing-glyph box).
QList<quint32> blankGlyphs(const QRawFont &font, const QString &text)
{
    // Glyph 0, and any glyph that another character of the text also maps to, is never returned,
    // so dropping the blanks cannot remove a visible character; each glyph appears once.
    QString blanks, others;
    for (const QChar c : text)
        (isBlank(c) ? blanks : others) += c;
    const QList<quint32> used = font.glyphIndexesForString(others);
    QList<quint32> glyphs;
    for (const quint32 g : font.glyphIndexesForString(blanks))
        if (g != 0 && !used.contains(g) && !glyphs.contains(g))
            glyphs << g;
    return glyphs;
}

} // namespace

bool drawSearchableText(QPainter &painter, const QPointF &baseline, const QString &text)
{
    const QPaintEngine *engine = painter.paintEngine();
    // Any painter that is not a PDF one, or one with no device, is left to the caller.
    if (!engine || engine->type() != QPaintEngine::Pdf || !painter.device())
        return false;
    // With no blank there is nothing to leave out.
    if (!std::any_of(text.begin(), text.end(), isBlank))
        return false;
    // Tabs and other controls are laid out differently by a text layout.
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return false;

    // The same shaping as QPainter::drawText(point, text): one line, the
    // painter's font on its device, its direction.
    QTextLayout layout(text, painter.font(), painter.device());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(painter.layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return false;
    }
    // One column per character keeps the whole text on this single line, whatever its width.
    line.setNumColumns(text.size());
    layout.endLayout();

    // Run positions are measured from the line's top, so raising the origin by the ascent puts the
    // baseline on the point asked for.
    const QPointF origin(baseline.x(), baseline.y() - line.ascent());
    for (QGlyphRun run : layout.glyphRuns()) {
        // Worked out for each run, since a run may use a fallback font with other glyph numbers.
        const QList<quint32> blanks = blankGlyphs(run.rawFont(), text);
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        QList<quint32> keptGlyphs;
        QList<QPointF> keptPositions;
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            if (blanks.contains(glyphs[i]))
                continue;
            keptGlyphs << glyphs[i];
            // value() gives a zero point if a run has fewer positions than glyphs.
            keptPositions << positions.value(i);
        }
        // A run made only of blanks draws nothing.
        if (keptGlyphs.isEmpty())
            continue;
        run.setGlyphIndexes(keptGlyphs);
        run.setPositions(keptPositions);
        // A run draws its decoration from its first to its last glyph; the
        // line's own decoration follows below.
        run.setUnderline(false);
        run.setStrikeOut(false);
        run.setOverline(false);
        painter.drawGlyphRun(origin, run);
    }

    const QFont &font = painter.font();
    if (font.underline() || font.strikeOut() || font.overline()) {
        DecorationRecorder recorder(*painter.device());
        {
            // The recording painter ends at the closing brace, before its lines are replayed.
            QPainter record(&recorder);
            record.setFont(font);
            record.setPen(painter.pen());
            record.setLayoutDirection(painter.layoutDirection());
            record.drawText(baseline, text);
        }
        // save and restore give the caller back its own pen and brush after the lines are drawn.
        painter.save();
        painter.setBrush(Qt::NoBrush);
        for (const DecorationRecorder::Line &l : recorder.lines()) {
            painter.setPen(l.pen);
            painter.drawLine(l.line);
        }
        painter.restore();
    }
    return true;
}
