#include "designlib/designer/surface/rulerticks.h"

#include "platform/core/numbers.h"

#include <algorithm>
#include <climits>

namespace {

struct Step
{
    std::int64_t k; // steps of the unit from the zero point
    RulerTickKind kind;
    std::int64_t number; // -1: no number
};

// Steps are millimetres or tenths of an inch.  Zoomed out, every fifth step
// gets a tick and every tenth a number; zoomed in, every step gets a tick,
// every fifth a longer one and every tenth a number; in between, every
// second step gets a tick and every tenth a number.
Step stepOf(std::int64_t i, int zoom, int lowBound, int highBound)
{
    if (zoom < lowBound) {
        if (i % 2 == 0)
            return {5 * i, RulerTickKind::Numbered, i / 2};
        return {5 * i, RulerTickKind::Short, -1};
    }
    if (zoom > highBound) {
        if (i % 10 == 0)
            return {i, RulerTickKind::Numbered, i / 10};
        if (i % 5 == 0)
            return {i, RulerTickKind::Medium, -1};
        return {i, RulerTickKind::Short, -1};
    }
    if (i % 5 == 0)
        return {2 * i, RulerTickKind::Numbered, i / 5};
    return {2 * i, RulerTickKind::Short, -1};
}

} // namespace

QList<RulerTick> RulerTicks(const RulerScale &scale)
{
    const bool mm = scale.unit == TRulerUnit::ruMM;
    const Extended perInch = mm ? 25.4L : 10.0L;
    const Extended pixelsPerStep = static_cast<Extended>(scale.pixelsPerInch) / perInch * scale.zoom / 100;
    QList<RulerTick> ticks;
    // Without a positive step the offsets never grow and the walk below
    // would not end.
    if (!(pixelsPerStep > 0))
        return ticks;
    const int lowBound = mm ? 70 : 30;
    const int highBound = mm ? 149 : 69;
    // The zero point shows where the label's edge shows: the scroll moves
    // the ticks on both sides of it alike.
    const std::int64_t start = scale.origin;
    const std::int64_t zero = std::int64_t{scale.indent} - scale.scroll + start;
    const std::int64_t end = scale.length;
    const auto shown = [&](std::int64_t at) { return at >= start && at < end; };
    const auto offset = [](std::int64_t b) { return static_cast<int>(std::min<std::int64_t>(b, INT_MAX)); };

    // Only the steps whose ticks can land on the ruler are walked, however
    // far the zero point lies from it.
    const std::int64_t nearest = std::max<std::int64_t>({0, start - zero, zero - end + 1});
    const std::int64_t farthest = std::max(end - zero, zero - start);
    if (farthest < nearest)
        return ticks;
    const Extended pixelsPerIndex = pixelsPerStep * stepOf(1, scale.zoom, lowBound, highBound).k;
    const auto first = std::max<std::int64_t>(0, static_cast<std::int64_t>(nearest / pixelsPerIndex) - 1);
    const auto last = static_cast<std::int64_t>(farthest / pixelsPerIndex) + 1;
    for (std::int64_t i = first; i <= last; ++i) {
        const Step step = stepOf(i, scale.zoom, lowBound, highBound);
        const std::int64_t b = Round(pixelsPerStep * step.k);
        const QString number = step.number >= 0 ? QString::number(step.number) : QString();
        if (shown(zero + b))
            ticks.append({static_cast<int>(zero + b), offset(b), step.kind, number, false});
        if (b > 0 && shown(zero - b))
            ticks.append({static_cast<int>(zero - b), offset(b), step.kind, number, true});
    }
    return ticks;
}

int RulerTickStart(RulerTickKind kind)
{
    switch (kind) {
    case RulerTickKind::Numbered:
        return 5;
    case RulerTickKind::Medium:
        return 8;
    case RulerTickKind::Short:
        return 12;
    }
    return 12;
}
