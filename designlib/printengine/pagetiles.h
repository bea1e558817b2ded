#pragma once

#include "designlib/printengine/pagemetafile.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <map>
#include <tuple>

// The part of a page replayed at a size (page pixels, inside the page): the
// same replay as for the whole page, shifted by whole pixels.  Its pixels
// are the whole page's except where the part's edge cuts a thin line or
// outline: Qt draws a cut line from where the edge cuts it, so an outline
// may end a pixel apart at the edge, and a thin straight line (under a
// pixel wide at that size) may run a pixel apart all the way across the
// part.  Nothing it draws reaches past the part, whatever a page picture
// does with its clip.
QImage RenderPagePart(const PageMetafile &page, const QSize &pageSize, const QRect &part);

// Pieces of a page as shown at a zoom, kept per page size: a zoom the user
// comes back to, or one drawn ahead of time, shows without replaying the
// page.  Tiles are squares of kTile pixels from the page's top-left corner
// (smaller at its right and bottom edges).  What they hold together is
// bounded in bytes by the window that shows them (SetView): as many tiles as
// that window shows with a tile's ring round it, and as many again as it
// shows for each zoom step either way and for one zoom to come back to.  The
// least recently shown go first, but never those of the part on screen for
// a tile drawn ahead: what no longer fits of those is not kept.
class PageTileCache
{
public:
    static constexpr int kTile = 256;

    // The tile's rectangle on a page of that size.
    static QRect TileRect(const QSize &page, QPoint index);
    // The indexes of the tiles that part (page pixels) touches.
    static QList<QPoint> TilesOver(const QSize &page, const QRect &part);
    // The tiles' rectangles joined.
    static QRect Bounds(const QSize &page, const QList<QPoint> &tiles);
    // The bytes kept for a window of that size.
    static qint64 BudgetFor(const QSize &window);

    // What is on screen: part (page pixels) of the page at its size, in a
    // window of that size.  Its tiles stay whatever is drawn ahead.
    void SetView(const QSize &page, const QRect &part, const QSize &window);
    // The tile, or null; a tile found counts as shown now.
    const QImage *Find(const QSize &page, QPoint index);
    bool Has(const QSize &page, QPoint index) const;
    // Keeps every tile that image (part of the page, page pixels) holds
    // whole: replayed to be shown now, older tiles go to make room for it.
    void Put(const QSize &page, const QRect &part, const QImage &image);
    // The same for a part drawn ahead of time: a tile that would push one
    // of the part on screen out is not kept.
    void PutAhead(const QSize &page, const QRect &part, const QImage &image);
    void Clear();
    int Count() const { return static_cast<int>(m_tiles.size()); }
    qint64 Bytes() const { return m_bytes; }
    qint64 Budget() const { return m_budget; }

private:
    using Key = std::tuple<int, int, int, int>; // page width, height, tile x, y
    struct Tile
    {
        QImage image;
        std::uint64_t used = 0;
    };
    static Key keyOf(const QSize &page, QPoint index);
    void put(const QSize &page, const QRect &part, const QImage &image, bool ahead);
    bool inView(const Key &key) const;
    // Lets the least recently shown tile outside the view go; false when
    // there is none.
    bool dropOldest();

    std::map<Key, Tile> m_tiles;
    std::uint64_t m_clock = 0;
    qint64 m_bytes = 0;
    qint64 m_budget = BudgetFor(QSize(4 * kTile, 3 * kTile));
    QSize m_viewPage;
    QRect m_view;
};
