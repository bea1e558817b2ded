#pragma once

#include "designlib/printengine/margins.h"
#include "designlib/printengine/pagemetafile.h"
#include "designlib/printengine/shadow.h"
#include "platform/core/tcolor.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

class TVLPPreview;

// Shows a page picture on screen: a frame, the page stretched inside it,
// optionally the margin box, and a drop shadow at the right and bottom.
class TVLPCustomPage : public QWidget, public TVLPMarginsView
{
    Q_OBJECT

public:
    // With margins, the margins repaint this control when they change.
    explicit TVLPCustomPage(TVLPPreview *preview, TVLPMargins *margins = nullptr, QWidget *parent = nullptr);
    ~TVLPCustomPage() override;

    // Pixels between the control's edge and the frame.
    int Border() const { return m_border; }
    void SetBorder(int border);
    TColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(TColor color);
    TVLPShadow &Shadow() { return m_shadow; }
    TVLPMargins *Margins() const { return m_margins; }
    TVLPPreview *Preview() const;
    // TVLPMarginsView: the margin box is painted again.
    void MarginsChanged() override { update(); }

    const PageMetafile &Metafile() const { return m_metafile; }
    // Takes a copy of metafile and repaints.
    void ShowMetafile(const PageMetafile &metafile);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The part of the page replayed at size that holds part (page pixels),
    // so that nothing it draws (a page picture may drop its clip) reaches
    // past the page's own rectangle.  The cache covers the visible part of
    // the page rounded out to tiles, never the whole page at a high zoom:
    // its memory follows the window, not the zoom.
    const QImage &pageAt(const QSize &size, const QRect &part);

    int m_border = 0;
    TVLPShadow m_shadow;
    TVLPMargins *m_margins;
    TColor m_borderColor = clBlack;
    QPointer<TVLPPreview> m_preview;
    PageMetafile m_metafile;
    QImage m_cache;
    QSize m_cachePage;   // the page size the cache was replayed at
    QRect m_cacheRect;   // the part of that page it holds
    QPoint m_pageOrigin; // where the page sits on this control
    bool m_cacheValid = false;
};
