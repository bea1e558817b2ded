#include "designlib/printengine/pagetiles.h"

#include <QPainter>
#include <algorithm>

QImage RenderPagePart(const PageMetafile &page, const QSize &pageSize, const QRect &part)
{
    QImage image(part.size(), QImage::Format_RGB32);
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

PageTileCache::Key PageTileCache::keyOf(const QSize &page, QPoint index)
{
    return {page.width(), page.height(), index.x(), index.y()};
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
    if (image.size() != part.size())
        return;
    for (const QPoint &index : TilesOver(page, part)) {
        const QRect tile = TileRect(page, index);
        if (!part.contains(tile))
            continue;
        m_tiles[keyOf(page, index)] = Tile{image.copy(tile.translated(-part.topLeft())), ++m_clock};
    }
    while (m_tiles.size() > static_cast<std::size_t>(kMostTiles))
        dropOldest();
}

void PageTileCache::dropOldest()
{
    const auto oldest = std::min_element(m_tiles.begin(), m_tiles.end(), [](const auto &a, const auto &b) {
        return a.second.used < b.second.used;
    });
    m_tiles.erase(oldest);
}

void PageTileCache::Clear()
{
    m_tiles.clear();
}
