#include "designlib/designer/sheets/sheetgeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Pixel positions stay far inside int whatever a record holds: a margin of
// a kilometre lands off the box, not on a wrapped-around pixel.
constexpr Extended kPixelLimit = 1e7L;

int clampedRound(Extended value)
{
    if (!(value == value))
        return 0;
    return static_cast<int>(Round(std::clamp(value, -kPixelLimit, kPixelLimit)));
}

} // namespace

int SheetFit::X(Extended mm) const
{
    return clampedRound(mm * S) + OX;
}

int SheetFit::Y(Extended mm) const
{
    return clampedRound(mm * S) + OY;
}

int SheetFit::Len(Extended mm) const
{
    return clampedRound(mm * S);
}

DeviceRect SheetFit::Box(Extended x, Extended y, Extended w, Extended h) const
{
    return {X(x), Y(y), X(x + w), Y(y + h)};
}

SheetFit FitSheet(int boxWidth, int boxHeight, Extended sheetWidth, Extended sheetHeight)
{
    SheetFit f;
    if (!(sheetWidth > 0) || !(sheetHeight > 0) || !std::isfinite(sheetWidth) || !std::isfinite(sheetHeight))
        return f;
    const int bw = boxWidth - SheetFit::kShadow;
    const int bh = boxHeight - SheetFit::kShadow;
    if (bw < 1 || bh < 1)
        return f;
    // The quotient is far below the box for any sane paper; one that is
    // not (a hair-thin paper) is clamped by the comparison below.
    const Extended across = bh * sheetWidth / sheetHeight;
    f.PW = across > bw ? bw + 1 : static_cast<int>(Trunc(across));
    if (bw < f.PW) {
        f.PW = bw;
        f.PH = static_cast<int>(Trunc(bw * sheetHeight / sheetWidth));
        f.OX = 0;
        f.OY = f.PH < bh ? static_cast<int>(Trunc((bh - f.PH) / 2.0L)) : 0;
    } else {
        f.PH = bh;
        f.OX = f.PW < bw ? static_cast<int>(Trunc((bw - f.PW) / 2.0L)) : 0;
        f.OY = 0;
    }
    f.S = f.PW / sheetWidth;
    f.valid = true;
    return f;
}

SheetGrid GridOf(const TVLSheetInfo &info)
{
    if (info.LabelRows < 1 || info.LabelCols < 1 ||
        std::int64_t{info.LabelRows} * info.LabelCols > kMaxSheetLabels)
        return {};
    return {info.LabelRows, info.LabelCols};
}

GridLabel GridLabelAt(const TVLSheetInfo &info, const SheetFit &fit, int c, int r)
{
    const Extended lw = GetLabelWidth(info);
    const Extended lh = GetLabelHeight(info);
    GridLabel label;
    label.x = c * lw + info.LeftMargin + c * info.DistRows;
    label.y = r * lh + info.TopMargin + r * info.DistCols;
    label.box = fit.Box(label.x, label.y, lw, lh);
    return label;
}

DeviceRect HoleBox(const TVLSheetInfo &info, const SheetFit &fit, Extended x, Extended y)
{
    return fit.Box(x + info.HoleLeft, y + info.HoleTop, info.HoleWidth, info.HoleHeight);
}

QPoint CellAtPoint(const TVLSheetInfo &info, int boxWidth, int boxHeight, int x, int y)
{
    const SheetFit fit = FitSheet(boxWidth, boxHeight, info.SheetWidth, info.SheetHeight);
    const SheetGrid grid = GridOf(info);
    if (!fit.valid)
        return {-1, -1};
    for (int r = 0; r < grid.down; ++r)
        for (int c = 0; c < grid.across; ++c) {
            const DeviceRect b = GridLabelAt(info, fit, c, r).box;
            if (b.left <= x && x <= b.right && b.top <= y && y <= b.bottom)
                return {c, r};
        }
    return {-1, -1};
}

namespace {

// A working copy of one list, handing out its values in turn.
class ListCursor
{
public:
    explicit ListCursor(const QString &list) : m_list(list) {}
    bool hasValue() const { return m_list.contains(QLatin1Char('/')); }
    // The text before the first "/"; the list drops it only when something
    // follows, so its last value repeats.
    QString take()
    {
        const qsizetype slash = m_list.indexOf(QLatin1Char('/'));
        if (slash < 0)
            return {};
        const QString value = m_list.left(slash);
        if (slash + 1 < m_list.size())
            m_list.remove(0, slash + 1);
        return value;
    }
    // A length: 0 from a list without values; false for a value that is
    // not a number.
    bool takeNumber(Extended &value)
    {
        if (!hasValue()) {
            value = 0;
            return true;
        }
        return MixValueToExtended(take(), value);
    }
    // A code: trimmed and in upper case; false from a list without values.
    bool takeCode(QString &code)
    {
        if (!hasValue())
            return false;
        code = take().trimmed().toUpper();
        return true;
    }

private:
    QString m_list;
};

} // namespace

std::vector<FreeLabel> TakeFreeLabels(const TVLMixLBLInfo &lists, int count)
{
    ListCursor type(lists.LABL_TYPE), left(lists.MAGN_LEFT), top(lists.MAGN_TOPX), height(lists.LABL_HIGT),
        width(lists.LABL_WIDT), roundHeight(lists.ROND_HIGT), roundWidth(lists.ROND_WIDT),
        holeType(lists.HOLE_TYPE), holeLeft(lists.HOLE_LEFT), holeTop(lists.HOLE_TOPX),
        holeHeight(lists.HOLE_HIGT), holeWidth(lists.HOLE_WIDT), holeRoundHeight(lists.HOLO_HIGT),
        holeRoundWidth(lists.HOLO_WIDT);
    std::vector<FreeLabel> labels;
    const int n = std::clamp<int>(count, 0, static_cast<int>(kMaxSheetLabels));
    labels.reserve(static_cast<std::size_t>(n));
    for (int k = 0; k < n; ++k) {
        FreeLabel l;
        // Every list moves on for every label, also past a bad value, so
        // one bad label leaves the ones after it where they belong.
        bool ok = left.takeNumber(l.x);
        ok = top.takeNumber(l.y) && ok;
        ok = height.takeNumber(l.height) && ok;
        ok = width.takeNumber(l.width) && ok;
        ok = roundHeight.takeNumber(l.roundHeight) && ok;
        ok = roundWidth.takeNumber(l.roundWidth) && ok;
        l.hasShapeCode = type.takeCode(l.shapeCode);
        ok = holeLeft.takeNumber(l.holeLeft) && ok;
        ok = holeTop.takeNumber(l.holeTop) && ok;
        ok = holeHeight.takeNumber(l.holeHeight) && ok;
        ok = holeWidth.takeNumber(l.holeWidth) && ok;
        ok = holeRoundHeight.takeNumber(l.holeRoundHeight) && ok;
        ok = holeRoundWidth.takeNumber(l.holeRoundWidth) && ok;
        l.hasHoleCode = holeType.takeCode(l.holeCode);
        l.ok = ok;
        labels.push_back(l);
    }
    return labels;
}

int FreeLabelCount(const TVLSheetInfo &info)
{
    return std::clamp<int>(info.MixedLabelCnt, 0, static_cast<int>(kMaxSheetLabels));
}

TVLSheetInfo TurnedSheetInfo(const TVLSheetInfo &info)
{
    TVLSheetInfo t = info;
    std::swap(t.SheetWidth, t.SheetHeight);
    std::swap(t.RoundWidth, t.RoundHeight);
    std::swap(t.LabelRows, t.LabelCols);
    t.LeftMargin = info.TopMargin;
    t.TopMargin = info.RightMargin;
    t.RightMargin = info.BottomMargin;
    t.BottomMargin = info.LeftMargin;
    std::swap(t.DistRows, t.DistCols);
    std::swap(t.HoleLeft, t.HoleTop);
    std::swap(t.HoleWidth, t.HoleHeight);
    std::swap(t.HoleRoundWidth, t.HoleRoundHeight);
    std::swap(t.ClipAdjustX, t.ClipAdjustY);
    return t;
}
