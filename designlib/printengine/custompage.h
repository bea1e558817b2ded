#pragma once

#include "designlib/printengine/margins.h"
#include "designlib/printengine/pagemetafile.h"
#include "designlib/printengine/pagetilerenderer.h"
#include "designlib/printengine/pagetiles.h"
#include "designlib/printengine/shadow.h"
#include "platform/core/tcolor.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <utility>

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
    // Takes a copy of metafile and repaints.  A page like the one shown
    // keeps the tiles drawn of it.
    void ShowMetafile(const PageMetafile &metafile);

    // The page inside the frame, in control pixels.
    QRect PageRect() const;
    // Has the tiles of each part (page pixels) of the page at its size
    // drawn on the tile thread, where they are not kept yet, so that showing
    // them later replays nothing.  What earlier calls asked for and the
    // thread has not started is dropped.
    using PagePart = std::pair<QSize, QRect>;
    void PrefetchTiles(const QList<PagePart> &parts);
    // Tiles asked of the tile thread and not yet back.
    int TilesWaiting() const;
    // How many parts were asked of the tile thread in all.
    int TilesAsked() const { return m_tilesAsked; }
    // What was asked of the tile thread and not started yet is dropped.
    void StopDrawingAhead();
    // The tile thread's replays wait at gate (tests of its races).
    void SetTileGate(std::shared_ptr<ThreadGate> gate) { renderer().SetGate(std::move(gate)); }
    // Forgets every tile drawn: the next paint replays what it shows.
    void DropTiles();
    // How often a paint had to replay the page: what it showed was neither
    // kept nor drawn ahead.
    int Replays() const { return m_replays; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Draws part (page pixels) of the page at size with its top-left page
    // pixel at origin: kept tiles as they are, the others replayed now in
    // one go and kept.
    void drawPage(QPainter &painter, const QPoint &origin, const QSize &size, const QRect &part);
    void takeTiles(const QSize &pageSize, const QRect &part, const QImage &image);
    // Tells the tiles what is on screen now and the window that shows it.
    void noteView();
    PageTileRenderer &renderer();

    int m_border = 0;
    TVLPShadow m_shadow;
    TVLPMargins *m_margins;
    TColor m_borderColor = clBlack;
    QPointer<TVLPPreview> m_preview;
    PageMetafile m_metafile;
    // Tiles of the page shown, at every size it was shown or prefetched at;
    // the thread that draws them ahead of time, made when first needed.
    PageTileCache m_tiles;
    std::unique_ptr<PageTileRenderer> m_renderer;
    int m_replays = 0;
    int m_tilesAsked = 0;
};
