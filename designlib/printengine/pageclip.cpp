#include "designlib/printengine/pageclip.h"

#include "designlib/printengine/graphicobject.h"
#include "designlib/printengine/lineobjects.h"
#include "designlib/printengine/shapes.h"
#include "designlib/printengine/textobjects.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/clippath.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr auto kNone = static_cast<std::uint8_t>(VLPClipKind::None);

// How far inside a shape's edge an object must stay to be drawn without
// the clip: a path and a region may disagree on a pixel along a curve, and
// an ellipse pulled in by its radii is not quite its own inset.
constexpr int kInsideMargin = 2;

int clipPosition(int dpi, Extended mm, int offset)
{
    return VLPMillimetersToDevice(dpi, mm) - offset;
}

// A clip shape in device pixels: a box with elliptic corners of radii rx
// and ry (both 0 for a plain rectangle, half the box for an ellipse).
struct DeviceShape
{
    DeviceRect box;
    double rx = 0;
    double ry = 0;

    // Whether (x, y) lies at least kInsideMargin inside the shape.
    bool holdsDeep(double x, double y) const
    {
        const double l = box.left + kInsideMargin;
        const double t = box.top + kInsideMargin;
        const double r = box.right - kInsideMargin;
        const double b = box.bottom - kInsideMargin;
        if (x < l || x > r || y < t || y > b)
            return false;
        const double ax = std::max(rx - kInsideMargin, 0.0);
        const double ay = std::max(ry - kInsideMargin, 0.0);
        if (ax <= 0 || ay <= 0)
            return true;
        const double cx = std::clamp(x, l + ax, r - ax);
        const double cy = std::clamp(y, t + ay, b - ay);
        const double dx = (x - cx) / ax;
        const double dy = (y - cy) / ay;
        return dx * dx + dy * dy <= 1;
    }
    // A convex shape holds a rectangle when it holds its corners.
    bool holdsDeep(const DeviceRect &r) const
    {
        return holdsDeep(r.left, r.top) && holdsDeep(r.right, r.top) && holdsDeep(r.left, r.bottom) &&
               holdsDeep(r.right, r.bottom);
    }
    QPainterPath path() const
    {
        if (rx <= 0 || ry <= 0)
            return RectClipPath(box);
        return RoundRectClipPath(box, static_cast<int>(2 * rx), static_cast<int>(2 * ry));
    }
};

DeviceShape deviceShape(const TVLPClipShape &shape, int dpi, QPoint offset)
{
    const DeviceRect box =
        DeviceRect{clipPosition(dpi, shape.X1, offset.x()), clipPosition(dpi, shape.Y1, offset.y()),
                   clipPosition(dpi, shape.X2, offset.x()), clipPosition(dpi, shape.Y2, offset.y())}
            .normalized();
    if (shape.Kind == static_cast<std::uint8_t>(VLPClipKind::Ellipse))
        return {box, box.width() / 2.0, box.height() / 2.0};
    const int cornerWidth = 2 * clipPosition(dpi, shape.RoundWidth, 0);
    const int cornerHeight = 2 * clipPosition(dpi, shape.RoundHeight, 0);
    if (cornerWidth <= 0 || cornerHeight <= 0)
        return {box, 0, 0};
    return {box, std::min(cornerWidth, box.width()) / 2.0, std::min(cornerHeight, box.height()) / 2.0};
}

bool meets(const DeviceRect &a, const DeviceRect &b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

DeviceRect grown(const DeviceRect &r, int by)
{
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

DeviceRect deviceBox(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, int dpi,
                     QPoint offset)
{
    return DeviceRect{VLPDevicePosition(x1, dpi, offset.x()), VLPDevicePosition(y1, dpi, offset.y()),
                      VLPDevicePosition(x2, dpi, offset.x()), VLPDevicePosition(y2, dpi, offset.y())}
        .normalized();
}

// What a solid pen of penWidthMm paints past a shape's outline, and a
// pixel more.
int penReach(int dpi, Extended penWidthMm)
{
    return std::max(VLPMillimetersToDevice(dpi, penWidthMm), 1) + 1;
}

// A text box's box with its frame's pen and a line more below: every line
// but the last is clipped to a line's height, which may pass the box.
std::optional<DeviceRect> textBoxBounds(const TVLPTextBoxObject &box, int dpi, QPoint offset)
{
    if (box.VLFontStyle == kVLPFontStyleOutline || box.Font.Size == 0)
        return std::nullopt;
    // A line is less than twice the font's size high.
    const int line = VLPClampDevice(2 * std::abs(static_cast<std::int64_t>(box.Font.Size)) * dpi / 72 + 1);
    const int reach = std::max(box.Pen.Width, 1) + 1;
    const DeviceRect r = deviceBox(box.X1, box.Y1, box.X2, box.Y2, dpi, offset);
    return DeviceRect{r.left - reach, r.top - reach, r.right + reach, r.bottom + reach + line};
}

} // namespace

std::optional<DeviceRect> VLPDrawnBounds(const TVLPBaseObject &object, int dpi, QPoint offset)
{
    switch (static_cast<VLPTypeCode>(object.TypeCode)) {
    case VLPTypeCode::Ellipse:
    case VLPTypeCode::Rectangle:
    case VLPTypeCode::RoundRect:
    case VLPTypeCode::GradRect:
        if (const auto *shape = dynamic_cast<const TVLPSimpleShape *>(&object))
            return grown(shape->deviceRect(dpi, offset).normalized(), penReach(dpi, shape->PenWidth));
        break;
    case VLPTypeCode::Line:
        if (const auto *line = dynamic_cast<const TVLPLineObject *>(&object))
            return grown(deviceBox(line->X1, line->Y1, line->X2, line->Y2, dpi, offset),
                         penReach(dpi, line->PenWidth));
        break;
    case VLPTypeCode::TextBox:
        if (const auto *box = dynamic_cast<const TVLPTextBoxObject *>(&object))
            return textBoxBounds(*box, dpi, offset);
        break;
    case VLPTypeCode::Graphic:
        // A bitmap fills its box; a metafile draws what it holds.
        if (const auto *graphic = dynamic_cast<const TVLPGraphicObject *>(&object);
            graphic && graphic->Bitmap)
            return deviceBox(graphic->X1, graphic->Y1, graphic->X2, graphic->Y2, dpi, offset);
        break;
    default:
        break;
    }
    return std::nullopt;
}

VLPPageClip::VLPPageClip(Canvas &canvas, int dpi, QPoint offset, bool useOuter, bool useInner)
    : m_canvas(canvas), m_dpi(dpi), m_offset(offset), m_useOuter(useOuter), m_useInner(useInner)
{
    // The whole page of the device, however fine its resolution.  A target
    // that knows no page size yet gets a square of four feet.
    m_page = canvas.pageRect();
    m_knownPage = !m_page.isEmpty();
    if (!m_knownPage)
        m_page = {0, 0, 48 * dpi, 48 * dpi};
}

bool VLPPageClip::sameKey(const Key &a, const Key &b)
{
    const auto same = [](const TVLPClipShape &x, const TVLPClipShape &y) {
        return x.Kind == y.Kind && x.X1 == y.X1 && x.Y1 == y.Y1 && x.X2 == y.X2 && x.Y2 == y.Y2 &&
               x.RoundWidth == y.RoundWidth && x.RoundHeight == y.RoundHeight;
    };
    return same(a.outer, b.outer) && same(a.inner, b.inner);
}

std::optional<VLPPageClip::Key> VLPPageClip::keyFor(const TVLPBaseObject &object) const
{
    if (object.OuterClip.Kind == kNone)
        return std::nullopt;
    Key key;
    if (m_useOuter)
        key.outer = object.OuterClip;
    if (m_useInner)
        key.inner = object.InnerClip;
    if (key.inner.Kind == kNone)
        key.inner = {};
    // Neither shape in use: the whole page, which clips nothing on a page
    // of known size.
    if (!m_useOuter && key.inner.Kind == kNone && m_knownPage)
        return std::nullopt;
    return key;
}

bool VLPPageClip::holdsWhole(const Key &key, const TVLPBaseObject &object) const
{
    const std::optional<DeviceRect> drawn = VLPDrawnBounds(object, m_dpi, m_offset);
    if (!drawn)
        return false;
    const DeviceRect bounds = drawn->normalized();
    // Without the outer shape the clip's edge is the page's, and nothing
    // past the page shows anyway.
    if (key.outer.Kind != kNone && !deviceShape(key.outer, m_dpi, m_offset).holdsDeep(bounds))
        return false;
    if (!m_knownPage && key.outer.Kind == kNone)
        return false;
    if (key.inner.Kind == kNone)
        return true;
    return !meets(bounds, grown(deviceShape(key.inner, m_dpi, m_offset).box, kInsideMargin));
}

QPainterPath VLPPageClip::pathFor(const Key &key) const
{
    const DeviceShape outer =
        key.outer.Kind != kNone ? deviceShape(key.outer, m_dpi, m_offset) : DeviceShape{m_page, 0, 0};
    QPainterPath path = outer.path();
    // A shape reaching past the page (a stored one may be metres wide) is
    // cut to it, so no device works on coordinates far off its paper.
    const DeviceRect &b = outer.box;
    const bool cut =
        b.left < m_page.left || b.top < m_page.top || b.right > m_page.right || b.bottom > m_page.bottom;
    if (cut)
        path = path.intersected(RectClipPath(m_page));
    if (key.inner.Kind == kNone)
        return path;
    const DeviceShape inner = deviceShape(key.inner, m_dpi, m_offset);
    // A hole inside the label (a disc's centre) is one more figure under
    // the odd-even rule; any other cut needs the shapes' difference.
    if (!cut && outer.holdsDeep(inner.box)) {
        path.addPath(inner.path());
        path.setFillRule(Qt::OddEvenFill);
        return path;
    }
    return path.subtracted(inner.path());
}

void VLPPageClip::Select(const TVLPBaseObject &object)
{
    const std::optional<Key> key = keyFor(object);
    const bool selected = m_known && m_selected && key && sameKey(*m_selected, *key);
    if (!key || holdsWhole(*key, object)) {
        // No clip, or the object's own that holds it whole, draws the
        // same pixels.
        if (!selected && !(m_known && !m_selected)) {
            m_canvas.removeClipRegion();
            m_selected.reset();
        }
    } else if (!selected) {
        SelectClipPath(m_canvas, pathFor(*key));
        m_selected = key;
    }
    m_known = true;
}

void VLPApplyClipRegion(Canvas &canvas, int dpi, const TVLPBaseObject &object, bool useOuter, bool useInner,
                        QPoint offset)
{
    VLPPageClip(canvas, dpi, offset, useOuter, useInner).Select(object);
}
