/*
 * A preview page widget that draws a white page inside a border, the recorded page metafile, an
 * optional margin box and a drop shadow. The metafile is painted through a tile cache. drawPage
 * reuses the cached tiles and replays the recording once for all missing ones, while PrefetchTiles
 * asks a background renderer, created on first use, for tiles ahead; its results come back through
 * takeTiles. A new drawing, or DropTiles, clears the cache and hands the page to the renderer
 * again. noteView tells the cache the visible part of the page before tiles are stored.
 */
#include "designlib/printengine/custompage.h"

#include "designlib/printengine/margins.h"
#include "designlib/printengine/preview.h"
#include "platform/graphics/canvas.h"

#include <QPaintEvent>
#include <QPainter>
#include <cstring>
#include <set>
#include <tuple>

TVLPCustomPage::TVLPCustomPage(TVLPPreview *preview, TVLPMargins *margins, QWidget *parent)
    : QWidget(parent), m_shadow(this), m_margins(margins), m_preview(preview)
{
    // The page registers itself with its margins so they can reach it.
    if (m_margins)
        m_margins->SetPage(this);
}

TVLPCustomPage::~TVLPCustomPage()
{
    // Unregisters only if the margins still point at this page and not at a page registered later.
    if (m_margins && m_margins->Page() == this)
        m_margins->SetPage(nullptr);
}

TVLPPreview *TVLPCustomPage::Preview() const
{
    return m_preview;
}

void TVLPCustomPage::SetBorder(int border)
{
    // An unchanged value causes no repaint.
    if (border == m_border)
        return;
    m_border = border;
    update();
}

void TVLPCustomPage::SetBorderColor(TColor color)
{
    if (color == m_borderColor)
        return;
    m_borderColor = color;
    update();
}

void TVLPCustomPage::ShowMetafile(const PageMetafile &metafile)
{
    // The same drawing again (the page shown once more, a preview updated
    // with nothing new) keeps what was drawn of it.
    const bool same =
        metafile.size() == m_metafile.size() && metafile.isEmpty() == m_metafile.isEmpty() &&
        (metafile.isEmpty() || (metafile.picture().size() == m_metafile.picture().size() &&
                                std::memcmp(metafile.picture().data(), m_metafile.picture().data(),
                                            metafile.picture().size()) == 0));
    m_metafile = metafile;
    if (!same) {
        // Only a different drawing drops the tiles and restarts the renderer on the new page.
        m_tiles.Clear();
        if (m_renderer)
            m_renderer->SetPage(m_metafile);
    }
    // Repaints in both cases, reusing the tiles when the drawing is the same.
    update();
}

QRect TVLPCustomPage::PageRect() const
{
    const int s = m_shadow.Width();
    const int inset = m_border + 1;
    // With width 200, shadow 4 and border 2, the inset is 3 and the right edge is 200 - 4 - 3 =
    // 193. Too small a widget gives an empty QRect.
    const DeviceRect r{inset, inset, width() - s - inset, height() - s - inset};
    return r.isEmpty() ? QRect() : r.toQRect();
}

PageTileRenderer &TVLPCustomPage::renderer()
{
    // Created on first use, given the current page, and connected so that finished tiles arrive in
    // takeTiles.
    if (!m_renderer) {
        m_renderer = std::make_unique<PageTileRenderer>();
        m_renderer->SetPage(m_metafile);
        connect(m_renderer.get(), &PageTileRenderer::Rendered, this, &TVLPCustomPage::takeTiles);
    }
    return *m_renderer;
}

void TVLPCustomPage::noteView()
{
    const QRect pageRect = PageRect();
    // The visible part is clipped to the page and then moved into page coordinates for the cache.
    const QRect shown = visibleRegion().boundingRect() & pageRect;
    // Inside a scroll area the window is its viewport, whatever part of
    // the page shows in it.
    const QSize window = parentWidget() ? parentWidget()->size() : size();
    m_tiles.SetView(pageRect.size(), shown.translated(-pageRect.topLeft()), window);
}

void TVLPCustomPage::PrefetchTiles(const QList<PagePart> &parts)
{
    if (m_metafile.isEmpty())
        return;
    noteView();
    // A new round lets the renderer skip requests left from the last one; a skipped request
    // returns a null image.
    renderer().NewRound();
    // Two parts at one size (zooms held to the same limit) ask once.
    std::set<std::tuple<int, int, int, int>> asked; // page width, height, tile x, y
    for (const auto &[pageSize, part] : parts) {
        QList<QPoint> wanted;
        for (const QPoint &index : PageTileCache::TilesOver(pageSize, part))
            if (!m_tiles.Has(pageSize, index) &&
                asked.insert(std::make_tuple(pageSize.width(), pageSize.height(), index.x(), index.y()))
                    .second)
                wanted.append(index);
        // One replay for all of them: replaying costs the whole recording
        // whatever part it draws.
        if (!wanted.isEmpty()) {
            // One request covers the bounds of all the wanted tiles, and each request is counted.
            renderer().Render(pageSize, PageTileCache::Bounds(pageSize, wanted));
            ++m_tilesAsked;
        }
    }
}

void TVLPCustomPage::StopDrawingAhead()
{
    if (m_renderer)
        m_renderer->NewRound();
}

void TVLPCustomPage::takeTiles(const QSize &pageSize, const QRect &part, const QImage &image)
{
    // A request skipped for a newer one: the newer round asks again.
    if (image.isNull())
        return;
    // The view is noted first so the cache knows what is visible before it stores the ahead tile.
    noteView();
    m_tiles.PutAhead(pageSize, part, image);
}

int TVLPCustomPage::TilesWaiting() const
{
    // Zero before any renderer exists.
    return m_renderer ? m_renderer->Waiting() : 0;
}

void TVLPCustomPage::DropTiles()
{
    m_tiles.Clear();
    // The renderer gets the page again after the cache is emptied.
    if (m_renderer)
        m_renderer->SetPage(m_metafile);
}

void TVLPCustomPage::drawPage(QPainter &painter, const QPoint &origin, const QSize &size, const QRect &part)
{
    // The kept tiles are held here (images share their pixels) before the
    // new ones are kept: keeping may let older tiles go.
    QList<std::pair<QRect, QImage>> kept;
    QList<QPoint> missing;
    // Each tile over the part is either taken from the cache or listed as missing.
    for (const QPoint &index : PageTileCache::TilesOver(size, part)) {
        if (const QImage *image = m_tiles.Find(size, index))
            kept.append({PageTileCache::TileRect(size, index), *image});
        else
            missing.append(index);
    }
    if (!missing.isEmpty()) {
        const QRect fresh = PageTileCache::Bounds(size, missing);
        // The missing tiles are rendered here, synchronously, as one image over their bounds.
        const QImage image = RenderPagePart(m_metafile, size, fresh);
        ++m_replays;
        // Stored only after the kept images were copied, since storing may evict tiles the
        // pointers found above refer to.
        m_tiles.Put(size, fresh, image);
        for (const QPoint &index : missing) {
            const QRect shown = PageTileCache::TileRect(size, index) & part;
            // The source rectangle is taken relative to the fresh image's top-left.
            painter.drawImage(origin + shown.topLeft(), image, shown.translated(-fresh.topLeft()));
        }
    }
    for (const auto &[tile, image] : kept) {
        const QRect shown = tile & part;
        // Each kept tile is drawn only where it meets the part being painted.
        painter.drawImage(origin + shown.topLeft(), image, shown.translated(-tile.topLeft()));
    }
}

void TVLPCustomPage::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    Canvas canvas(&painter);
    const int s = m_shadow.Width();
    DeviceRect r{0, 0, width() - s, height() - s};

    canvas.setPen({m_borderColor, PenStyle::Solid, 1});
    canvas.setBrush({clWhite, BrushStyle::Solid});
    // The page rectangle stops short of the shadow; its right and bottom edges are one pixel in.
    canvas.rectangle({m_border, m_border, r.right - m_border - 1, r.bottom - m_border - 1});

    const int inset = m_border + 1;
    // r is now the page area, the same rectangle as PageRect.
    r = {r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
    const QRect pageRect = PageRect();
    // Only the exposed part of the page is drawn from tiles.
    const QRect exposed = event->rect() & pageRect;
    noteView();
    if (!exposed.isEmpty())
        drawPage(painter, pageRect.topLeft(), pageRect.size(), exposed.translated(-pageRect.topLeft()));

    if (m_margins && m_margins->Visible()) {
        // The margin box keeps the preview's 20-pixel border whatever this
        // control's own border is.
        const Extended z = static_cast<Extended>(m_preview ? m_preview->Zoom() : 100) / 100;
        const auto scaled = [z](const TVLPValue &v) {
            return static_cast<int>(Round(z * v.GetScreenPixels()));
        };
        canvas.setBrushStyle(BrushStyle::Clear);
        canvas.setPen(m_margins->Pen());
        canvas.rectangle({scaled(m_margins->Left()) + 20, scaled(m_margins->Top()) + 20,
                          width() - scaled(m_margins->Right()) - s - 20,
                          height() - scaled(m_margins->Bottom()) - s - 20});
    }

    if (m_shadow.Visible()) {
        canvas.setBrush({m_shadow.Color(), BrushStyle::Solid});
        canvas.setPen({m_shadow.Color(), PenStyle::Solid, 1});
        // The right strip starts s below the top and the bottom strip s right of the left, so the
        // shadow appears offset down and to the right.
        canvas.rectangle({r.right, r.top + s, r.right + s, r.bottom + s});
        canvas.rectangle({r.left + s, r.bottom, r.right, r.bottom + s});
    }
}
