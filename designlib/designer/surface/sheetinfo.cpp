#include "designlib/designer/surface/sheetinfo.h"

#include <cmath>

Extended GetLabelWidth(const TVLSheetInfo &info)
{
    if (info.LabelRows < 1)
        return 0;
    return (info.SheetWidth - info.LeftMargin - info.RightMargin - (info.LabelRows - 1) * info.DistRows) /
           info.LabelRows;
}

Extended GetLabelHeight(const TVLSheetInfo &info)
{
    if (info.LabelCols < 1)
        return 0;
    return (info.SheetHeight - info.TopMargin - info.BottomMargin - (info.LabelCols - 1) * info.DistCols) /
           info.LabelCols;
}

SheetInfoFault CheckSheetInfo(const TVLSheetInfo &info)
{
    if (!(info.SheetWidth > 0) || !(info.SheetHeight > 0) || !std::isfinite(info.SheetWidth) ||
        !std::isfinite(info.SheetHeight))
        return SheetInfoFault::NoPaperSize;
    // A free-layout sheet places every label from its own list entry; its
    // grid counts are not used for sizes.
    if (info.MixedLabelCnt < 1) {
        if (info.LabelRows < 1)
            return SheetInfoFault::NoColumns;
        if (info.LabelCols < 1)
            return SheetInfoFault::NoRows;
        if (std::int64_t{info.LabelRows} * info.LabelCols > kMaxSheetLabels)
            return SheetInfoFault::TooManyLabels;
    } else if (info.MixedLabelCnt > kMaxSheetLabels) {
        return SheetInfoFault::TooManyLabels;
    }
    return SheetInfoFault::None;
}

namespace {

// The n-th value of a list, by the one rule the sheet views share: the
// values are handed out in turn, each the text before the next "/", and a
// value is used up only when something follows its "/", so past the last
// one the last repeats.  A list without "/" has no values (empty).
QString nthValue(const QString &list, int n)
{
    if (n < 1)
        return {};
    qsizetype start = 0;
    for (int i = 1;; ++i) {
        const qsizetype slash = list.indexOf(QLatin1Char('/'), start);
        if (slash < 0)
            return {};
        const bool last = slash + 1 >= list.size();
        if (i == n || last)
            return list.mid(start, slash - start);
        start = slash + 1;
    }
}

QString orZero(const QString &value)
{
    return value.isEmpty() ? QStringLiteral("0") : value;
}

} // namespace

TVLMixLBLInfo ExtractMixLabelInfo(const TVLMixLBLInfo &lists, int n)
{
    TVLMixLBLInfo e;
    e.MAGN_LEFT = nthValue(lists.MAGN_LEFT, n);
    e.MAGN_TOPX = nthValue(lists.MAGN_TOPX, n);
    e.LABL_HIGT = nthValue(lists.LABL_HIGT, n);
    e.LABL_WIDT = nthValue(lists.LABL_WIDT, n);
    e.ROND_WIDT = nthValue(lists.ROND_WIDT, n);
    e.ROND_HIGT = nthValue(lists.ROND_HIGT, n);
    e.LABL_TYPE = nthValue(lists.LABL_TYPE, n);
    e.HOLE_TYPE = nthValue(lists.HOLE_TYPE, n);
    if (!e.HOLE_TYPE.isEmpty() && e.HOLE_TYPE.toUpper() != QLatin1String("0")) {
        e.HOLE_LEFT = nthValue(lists.HOLE_LEFT, n);
        e.HOLE_TOPX = nthValue(lists.HOLE_TOPX, n);
        e.HOLE_HIGT = nthValue(lists.HOLE_HIGT, n);
        e.HOLE_WIDT = nthValue(lists.HOLE_WIDT, n);
        e.HOLO_WIDT = nthValue(lists.HOLO_WIDT, n);
        e.HOLO_HIGT = nthValue(lists.HOLO_HIGT, n);
    }
    for (QString *field :
         {&e.LABL_TYPE, &e.MAGN_LEFT, &e.MAGN_TOPX, &e.LABL_HIGT, &e.LABL_WIDT, &e.ROND_HIGT, &e.ROND_WIDT,
          &e.HOLE_TYPE, &e.HOLE_LEFT, &e.HOLE_TOPX, &e.HOLE_HIGT, &e.HOLE_WIDT, &e.HOLO_HIGT, &e.HOLO_WIDT})
        *field = orZero(*field);
    // The lengths are converted here, once, rather than wherever the entry
    // is drawn: a value that is not a number marks the whole entry, and
    // every user then leaves the label alone.
    if (!ParseMixLabelEntry(e).failed)
        return e;
    e.MAGN_LEFT = MixEntryFailedMark();
    return e;
}

MixLabelEntry ParseMixLabelEntry(const TVLMixLBLInfo &entry)
{
    MixLabelEntry r;
    if (IsFailedMixEntry(entry))
        return r;
    const std::pair<const QString *, Extended *> lengths[] = {
        {&entry.MAGN_LEFT, &r.left},
        {&entry.MAGN_TOPX, &r.top},
        {&entry.LABL_HIGT, &r.height},
        {&entry.LABL_WIDT, &r.width},
        {&entry.ROND_HIGT, &r.roundHeight},
        {&entry.ROND_WIDT, &r.roundWidth},
        {&entry.HOLE_LEFT, &r.holeLeft},
        {&entry.HOLE_TOPX, &r.holeTop},
        {&entry.HOLE_HIGT, &r.holeHeight},
        {&entry.HOLE_WIDT, &r.holeWidth},
        {&entry.HOLO_HIGT, &r.holeRoundHeight},
        {&entry.HOLO_WIDT, &r.holeRoundWidth},
    };
    for (const auto &[text, value] : lengths)
        if (!MixValueToExtended(*text, *value))
            return MixLabelEntry();
    r.labelType = entry.LABL_TYPE.trimmed();
    r.holeType = entry.HOLE_TYPE.trimmed().toUpper();
    r.failed = false;
    return r;
}
