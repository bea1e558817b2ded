#include "designlib/printengine/custompage.h"

#include "designlib/printengine/margins.h"
#include "designlib/printengine/preview.h"
#include "platform/graphics/canvas.h"

#include <QPaintEvent>
#include <QPainter>

TVLPCustomPage::TVLPCustomPage(TVLPPreview *preview, TVLPMargins *margins, QWidget *parent)
    : QWidget(parent), m_shadow(this), m_margins(margins), m_preview(preview)
{
    if (m_margins)
        m_margins->SetPage(this);
}

TVLPCustomPage::~TVLPCustomPage()
{
    if (m_margins && m_margins->Page() == this)
        m_margins->SetPage(nullptr);
}

TVLPPreview *TVLPCustomPage::Preview() const
{
    return m_preview;
}

void TVLPCustomPage::SetBorder(int border)
{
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
    m_metafile = metafile;
    m_cacheValid = false;
    update();
}

const QImage &TVLPCustomPage::pageAt(const QSize &size, const QRect &part)
{
    if (m_cacheValid && m_cachePage == size && m_cacheRect.contains(part))
        return m_cache;
    // The visible part, rounded out to tiles so that scrolling a little
    // replays nothing.
    constexpr int kTile = 256;
    const QRect page(QPoint(0, 0), size);
    QRect want = part;
    const QRect shown = visibleRegion().boundingRect().translated(-m_pageOrigin) & page;
    if (!shown.isEmpty())
        want |= shown;
    const int left = want.left() / kTile * kTile;
    const int top = want.top() / kTile * kTile;
    const int right = (want.right() / kTile + 1) * kTile;
    const int bottom = (want.bottom() / kTile + 1) * kTile;
    want = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)) & page;
    // The same replay as for the whole page, shifted by whole pixels, so
    // every pixel is the one the whole page has there.
    m_cache = QImage(want.size(), QImage::Format_RGB32);
    m_cache.fill(Qt::white);
    QPainter painter(&m_cache);
    painter.translate(-want.topLeft());
    m_metafile.draw(painter, page);
    m_cachePage = size;
    m_cacheRect = want;
    m_cacheValid = true;
    return m_cache;
}

void TVLPCustomPage::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    Canvas canvas(&painter);
    const int s = m_shadow.Width();
    DeviceRect r{0, 0, width() - s, height() - s};

    canvas.setPen({m_borderColor, PenStyle::Solid, 1});
    canvas.setBrush({clWhite, BrushStyle::Solid});
    canvas.rectangle({m_border, m_border, r.right - m_border - 1, r.bottom - m_border - 1});

    const int inset = m_border + 1;
    r = {r.left + inset, r.top + inset, r.right - inset, r.bottom - inset};
    if (!r.isEmpty()) {
        const QRect pageRect = r.toQRect();
        m_pageOrigin = pageRect.topLeft();
        const QRect exposed = event->rect() & pageRect;
        if (!exposed.isEmpty()) {
            const QRect part = exposed.translated(-m_pageOrigin);
            const QImage &cache = pageAt(pageRect.size(), part);
            painter.drawImage(exposed.topLeft(), cache, part.translated(-m_cacheRect.topLeft()));
        }
    }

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
        canvas.rectangle({r.right, r.top + s, r.right + s, r.bottom + s});
        canvas.rectangle({r.left + s, r.bottom, r.right, r.bottom + s});
    }
}
