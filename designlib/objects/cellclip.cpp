/*
 * Works out the clip shapes of one printed label cell. A free-layout sheet reads its label and
 * hole from the entry of the label being printed, and any other sheet takes them from the
 * designer's uniform label shape and hole style. In both cases the outer box is grown and the hole
 * shrunk by the clip adjustment, and a free-layout entry that cannot be read leaves both shapes
 * empty.
 */
#include "designlib/objects/cellclip.h"

namespace {

// Clip kinds are held as bytes in TVLPClipShape, so they are converted once here.
constexpr std::uint8_t kRoundRect = static_cast<std::uint8_t>(VLPClipKind::RoundRect);
constexpr std::uint8_t kEllipse = static_cast<std::uint8_t>(VLPClipKind::Ellipse);
constexpr std::uint8_t kNone = static_cast<std::uint8_t>(VLPClipKind::None);

// "3" means ellipse and "0" means none; any other text gives a rounded rectangle.
std::uint8_t kindFromListValue(const QString &value)
{
    if (value == QLatin1String("3"))
        return kEllipse;
    if (value == QLatin1String("0"))
        return kNone;
    return kRoundRect;
}

// Values of a free-layout entry as numbers; false as soon as one is not.
bool readValues(std::initializer_list<std::pair<const QString *, Extended *>> values)
{
    // Stops at the first value that is not a number; numbers read before it are left in place but
    // are discarded by the caller.
    for (const auto &[text, number] : values) {
        if (!MixValueToExtended(*text, *number))
            return false;
    }
    return true;
}

// Grown (adjust > 0) box of the label, or the hole shrunk by the same amount.
void setBox(TVLPClipShape &shape, Extended x1, Extended y1, Extended x2, Extended y2, Extended roundWidth,
            Extended roundHeight)
{
    shape.X1 = x1;
    shape.Y1 = y1;
    shape.X2 = x2;
    shape.Y2 = y2;
    shape.RoundWidth = roundWidth;
    shape.RoundHeight = roundHeight;
}

// Builds into the locals o and i and writes outer and inner only once every value has been read,
// so a failure leaves the outputs untouched.
bool setupFreeLayoutClip(const DesignHost &designer, TVLPClipShape &outer, TVLPClipShape &inner, Extended cl,
                         Extended ct, Extended ax, Extended ay)
{
    const TVLMixLBLInfo e = designer.GetMixLabelInfo(designer.printLabelIndex());
    if (IsFailedMixEntry(e))
        return false;
    TVLPClipShape o;
    TVLPClipShape i;
    o.Kind = kindFromListValue(e.LABL_TYPE);
    i.Kind = kindFromListValue(e.HOLE_TYPE);
    if (o.Kind != kNone) {
        Extended w, h, rw, rh;
        if (!readValues({{&e.LABL_WIDT, &w}, {&e.LABL_HIGT, &h}, {&e.ROND_WIDT, &rw}, {&e.ROND_HIGT, &rh}}))
            return false;
        // The label box grows outward: cl = 10, w = 50 and ax = 1 give X1 = 9 and X2 = 61.
        setBox(o, cl - ax, ct - ay, cl + w + ax, ct + h + ay, rw, rh);
    }
    if (i.Kind != kNone) {
        Extended l, t, w, h, rw, rh;
        if (!readValues({{&e.HOLE_LEFT, &l},
                         {&e.HOLE_TOPX, &t},
                         {&e.HOLE_WIDT, &w},
                         {&e.HOLE_HIGT, &h},
                         {&e.HOLO_WIDT, &rw},
                         {&e.HOLO_HIGT, &rh}}))
            return false;
        // The hole shrinks inward: l = 20, w = 15 and ax = 1 give X1 = cl + 21 and X2 = cl + 34.
        setBox(i, cl + l + ax, ct + t + ay, cl + l + w - ax, ct + t + h - ay, rw, rh);
    }
    outer = o;
    inner = i;
    return true;
}

} // namespace

void SetupCellClip(const DesignHost &designer, TVLPClipShape &outer, TVLPClipShape &inner, Extended cellLeft,
                   Extended cellTop, Extended clipAdjustX, Extended clipAdjustY)
{
    // Reset first, so every return leaves fully defined shapes.
    outer = TVLPClipShape();
    inner = TVLPClipShape();
    const Extended cl = cellLeft;
    const Extended ct = cellTop;
    const Extended ax = clipAdjustX;
    const Extended ay = clipAdjustY;

    if (designer.mixedLabelCount() > 0) {
        // A bad entry prints the label unclipped rather than failing the page.
        if (!setupFreeLayoutClip(designer, outer, inner, cl, ct, ax, ay)) {
            outer = TVLPClipShape();
            inner = TVLPClipShape();
        }
        return;
    }

    const LabelShapeInfo shape = designer.labelShape();
    // Every label style but the ellipse clips as a rounded rectangle with the shape's corner
    // radii.
    outer.Kind = designer.labelStyle() == TVLSheetStyle::stEllipse ? kEllipse : kRoundRect;
    setBox(outer, cl - ax, ct - ay, cl + shape.Width + ax, ct + shape.Height + ay, shape.RoundWidth,
           shape.RoundHeight);
    switch (designer.holeStyle()) {
    case TVLHoleStyle::hsRectangle:
        inner.Kind = kRoundRect;
        break;
    case TVLHoleStyle::hsEllipse:
        inner.Kind = kEllipse;
        break;
    // Any other hole style has no hole, so no inner box is set.
    default:
        inner.Kind = kNone;
        break;
    }
    if (inner.Kind != kNone)
        setBox(inner, cl + shape.HoleLeft + ax, ct + shape.HoleTop + ay,
               cl + shape.HoleLeft + shape.HoleWidth - ax, ct + shape.HoleTop + shape.HoleHeight - ay,
               shape.HoleRoundWidth, shape.HoleRoundHeight);
}
