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
// same replay as for the whole page, shifted by whole pixels, so that every
// pixel is the one the whole page has there.  Nothing it draws reaches past
// the part, whatever a page picture does with its clip.
QImage RenderPagePart(const PageMetafile &page, const QSize &pageSize, const QRect &part);

// Pieces of a page as shown at a zoom, kept per page size: a zoom the user
// comes back to, or one drawn ahead of time, shows without replaying the
// page.  Tiles are squares of kTile pixels from the page's top-left corner
// (smaller at its right and bottom edges).  At most kMostTiles are kept,
// the least recently shown going first, so memory follows the window and
// not the zoom.
class PageTileCache
{
public:
    static constexpr int kTile = 256;
    static constexpr int kMostTiles = 160;

    // The tile's rectangle on a page of that size.
    static QRect TileRect(const QSize &page, QPoint index);
    // The indexes of the tiles that part (page pixels) touches.
    static QList<QPoint> TilesOver(const QSize &page, const QRect &part);
    // The tiles' rectangles joined.
    static QRect Bounds(const QSize &page, const QList<QPoint> &tiles);

    // The tile, or null; a tile found counts as shown now.
    const QImage *Find(const QSize &page, QPoint index);
    bool Has(const QSize &page, QPoint index) const;
    // Keeps every tile that image (part of the page, page pixels) holds
    // whole.
    void Put(const QSize &page, const QRect &part, const QImage &image);
    void Clear();
    int Count() const { return static_cast<int>(m_tiles.size()); }

private:
    using Key = std::tuple<int, int, int, int>; // page width, height, tile x, y
    struct Tile
    {
        QImage image;
        std::uint64_t used = 0;
    };
    static Key keyOf(const QSize &page, QPoint index);
    void dropOldest();

    std::map<Key, Tile> m_tiles;
    std::uint64_t m_clock = 0;
};
