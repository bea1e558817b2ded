#pragma once

#include "platform/graphics/canvasrecords.h"

#include <QPoint>
#include <QString>
#include <cstdint>

class Canvas;
class TVLPPage;
class TVLPDocument;

// Horizontal placement of a header or footer text.
enum class TAlignment : std::uint8_t {
    taLeftJustify = 0,
    taRightJustify = 1,
    taCenter = 2,
};

// A line of text (with page macros) drawn inside the document's margins on
// every page, with an optional rule.  Every change asks the document's
// preview to refresh (OnRefresh), which an idle preview does.
class TVLPHeaderFooter
{
public:
    explicit TVLPHeaderFooter(TVLPDocument *document);
    virtual ~TVLPHeaderFooter();
    TVLPHeaderFooter(const TVLPHeaderFooter &) = delete;
    TVLPHeaderFooter &operator=(const TVLPHeaderFooter &) = delete;

    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment alignment);
    const QString &Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    // Arial 12 points at creation.
    const CanvasFont &Font() const { return m_font; }
    void SetFont(const CanvasFont &font);
    const CanvasPen &Pen() const { return m_pen; }
    void SetPen(const CanvasPen &pen);
    bool ShowLine() const { return m_showLine; }
    void SetShowLine(bool show);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);

    // Draws onto canvas at dpi, for page, shifted back by offset.  The
    // page count is handed over for drawings that want it.
    virtual void Draw(Canvas &canvas, int dpi, int pageCount, const TVLPPage *page, QPoint offset) = 0;

protected:
    // The text with its macros expanded, where it starts, and the left and
    // right margins it lies between, in device pixels after the offset.
    struct Layout
    {
        QString text;
        int x = 0;
        int lineHeight = 0; // height of a blank in the font
        int left = 0;
        int right = 0;
    };
    // Font at dpi, text measured and placed, then pen and clear brush set.
    Layout prepare(Canvas &canvas, int dpi, const TVLPPage *page, QPoint offset) const;
    TVLPDocument *document() const { return m_document; }
    void Changed();

private:
    TAlignment m_alignment = TAlignment::taLeftJustify;
    QString m_caption;
    CanvasFont m_font;
    CanvasPen m_pen;
    TVLPDocument *m_document;
    bool m_showLine = true;
    bool m_visible = true;
};

// Sits on the top margin with its rule under the text.
class TVLPHeader : public TVLPHeaderFooter
{
public:
    using TVLPHeaderFooter::TVLPHeaderFooter;
    void Draw(Canvas &canvas, int dpi, int pageCount, const TVLPPage *page, QPoint offset) override;
};

// Stands on the bottom margin with its rule over the text.
class TVLPFooter : public TVLPHeaderFooter
{
public:
    using TVLPHeaderFooter::TVLPHeaderFooter;
    void Draw(Canvas &canvas, int dpi, int pageCount, const TVLPPage *page, QPoint offset) override;
};
