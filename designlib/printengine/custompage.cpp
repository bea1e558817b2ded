#include "designlib/printengine/custompage.h"

#include "designlib/printengine/margins.h"
#include "designlib/printengine/preview.h"
#include "platform/graphics/canvas.h"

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

const QImage &TVLPCustomPage::pageAt(const QSize &size)
{
    if (!m_cacheValid || m_cache.size() != size) {
        m_cache = QImage(size, QImage::Format_RGB32);
        m_cache.fill(Qt::white);
        QPainter painter(&m_cache);
        m_metafile.draw(painter, QRect(QPoint(0, 0), size));
        m_cacheValid = true;
    }
    return m_cache;
}

void TVLPCustomPage::paintEvent(QPaintEvent *)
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
    if (!r.isEmpty())
        canvas.stretchDraw(r, pageAt(QSize(r.width(), r.height())));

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
