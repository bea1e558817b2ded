/*
 * Replays parts of a page into images and keeps those images as fixed-size tiles. RenderPagePart
 * draws the whole page at its size into an image the size of the part, shifted so that the part's
 * corner lands at the origin. PageTileCache keys its tiles by page size and tile index in a map,
 * and stamps each tile from a counter when it is put or found. After SetView or a put it drops the
 * least recently stamped tile outside the view until the bytes fit the budget.
 */
#include "designlib/printengine/pagetiles.h"

#include <QPainter>
#include <algorithm>

QImage RenderPagePart(const PageMetafile &page, const QSize &pageSize, const QRect &part)
{
    QImage image(part.size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the image is filled white before the page is
    // replayed over it.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-part.topLeft());
    page.draw(painter, QRect(QPoint(0, 0), pageSize));
    return image;
}

QRect PageTileCache::TileRect(const QSize &page, QPoint index)
{
    return QRect(index.x() * kTile, index.y() * kTile, kTile, kTile) & QRect(QPoint(0, 0), page);
}

QList<QPoint> PageTileCache::TilesOver(const QSize &page, const QRect &part)
{
    QList<QPoint> tiles;
    const QRect on = part & QRect(QPoint(0, 0), page);
    if (on.isEmpty())
        return tiles;
    // right() and bottom() are inclusive: a part from x 0 that is 512 wide ends at 511, so it
    // touches tiles 0 and 1 only.
    for (int y = on.top() / kTile; y <= on.bottom() / kTile; ++y)
        for (int x = on.left() / kTile; x <= on.right() / kTile; ++x)
            tiles.append(QPoint(x, y));
    return tiles;
}

QRect PageTileCache::Bounds(const QSize &page, const QList<QPoint> &tiles)
{
    QRect bounds;
    for (const QPoint &index : tiles)
        bounds |= TileRect(page, index);
    return bounds;
}

qint64 PageTileCache::BudgetFor(const QSize &window)
{
    // The most tiles a window of that size can touch.
    const qint64 across = (std::max(window.width(), 1) + kTile - 1) / kTile + 1;
    const qint64 down = (std::max(window.height(), 1) + kTile - 1) / kTile + 1;
    // A window of 1000 × 700 gives across 5 and down 4, so 7 × 6 + 3 × 20 = 102 tiles, or 102 ×
    // 256 × 256 × 4 = 26,738,688 bytes.
    const qint64 tiles = (across + 2) * (down + 2) + 3 * across * down;
    return tiles * kTile * kTile * 4;
}

PageTileCache::Key PageTileCache::keyOf(const QSize &page, QPoint index)
{
    return {page.width(), page.height(), index.x(), index.y()};
}

void PageTileCache::SetView(const QSize &page, const QRect &part, const QSize &window)
{
    m_viewPage = page;
    m_view = part;
    m_budget = BudgetFor(window);
    // This stops when only tiles in view are left, which may leave the bytes over budget.
    while (m_bytes > m_budget && dropOldest()) {
    }
}

bool PageTileCache::inView(const Key &key) const
{
    const auto &[width, height, x, y] = key;
    const QSize page(width, height);
    // Tiles of any other page size are never in view.
    return page == m_viewPage && TileRect(page, QPoint(x, y)).intersects(m_view);
}

const QImage *PageTileCache::Find(const QSize &page, QPoint index)
{
    const auto it = m_tiles.find(keyOf(page, index));
    if (it == m_tiles.end())
        return nullptr;
    it->second.used = ++m_clock;
    return &it->second.image;
}

bool PageTileCache::Has(const QSize &page, QPoint index) const
{
    return m_tiles.count(keyOf(page, index)) != 0;
}

void PageTileCache::Put(const QSize &page, const QRect &part, const QImage &image)
{
    put(page, part, image, false);
}

void PageTileCache::PutAhead(const QSize &page, const QRect &part, const QImage &image)
{
    put(page, part, image, true);
}

void PageTileCache::put(const QSize &page, const QRect &part, const QImage &image, bool ahead)
{
    if (image.size() != part.size())
        return;
    for (const QPoint &index : TilesOver(page, part)) {
        const QRect tile = TileRect(page, index);
        // A tile the part covers only in part is skipped: on a wide page, a part from x 100 that
        // is 512 wide touches tiles 0 to 2 but keeps only tile 1.
        if (!part.contains(tile))
            continue;
        const Key key = keyOf(page, index);
        if (const auto it = m_tiles.find(key); it != m_tiles.end()) {
            // An old tile at the same key is removed first, so its bytes do not count against the
            // new one.
            m_bytes -= it->second.image.sizeInBytes();
            m_tiles.erase(it);
        }
        const QImage copy = image.copy(tile.translated(-part.topLeft()));
        // Room is made before the tile is kept, so that it never pushes
        // itself out; the part on screen is kept whatever it costs.
        bool room = true;
        while (m_bytes + copy.sizeInBytes() > m_budget && room)
            room = dropOldest();
        if (!room && ahead)
            continue;
        m_tiles[key] = Tile{copy, ++m_clock};
        m_bytes += copy.sizeInBytes();
    }
}

bool PageTileCache::dropOldest()
{
    auto oldest = m_tiles.end();
    for (auto it = m_tiles.begin(); it != m_tiles.end(); ++it)
        if (!inView(it->first) && (oldest == m_tiles.end() || it->second.used < oldest->second.used))
            oldest = it;
    if (oldest == m_tiles.end())
        return false;
    m_bytes -= oldest->second.image.sizeInBytes();
    m_tiles.erase(oldest);
    return true;
}

void PageTileCache::Clear()
{
    m_tiles.clear();
    m_bytes = 0;
}
