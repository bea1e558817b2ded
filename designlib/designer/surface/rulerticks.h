#pragma once

#include "designlib/designer/surface/rulerunit.h"

#include <QList>
#include <QString>
#include <cstdint>

// Along the top of the designer, or down its left side.
enum class TRulerKind : std::uint8_t {
    rkTop = 0,
    rkLeft = 1,
};

enum class RulerTickKind : std::uint8_t {
    Numbered,
    Medium,
    Short,
};

// Everything the scale of a ruler depends on.
struct RulerScale
{
    TRulerUnit unit = TRulerUnit::ruMM;
    int zoom = 100; // percent
    int pixelsPerInch = 96;
    int indent = 0;   // the zero point, in designer pixels
    int scroll = 0;   // the designer's scroll position along the ruler
    int length = 200; // the ruler's extent along its axis
    TRulerKind kind = TRulerKind::rkTop;
    // Where a top ruler's scale starts: the designer's client area, which
    // lies right of the left ruler and the designer's frame.
    int origin = 22;
};

struct RulerTick
{
    int position = 0; // along the ruler's axis, in ruler pixels
    int offset = 0;   // distance from the zero point, before scrolling
    RulerTickKind kind = RulerTickKind::Short;
    QString number;        // centimetres or inches; numbered ticks only
    bool mirrored = false; // the copy before the zero point
    friend bool operator==(const RulerTick &, const RulerTick &) = default;
};

// A top ruler leaves this much room at its start, over the left ruler,
// until its designer says where its client area starts.
constexpr int kTopRulerOrigin = 22;
// A tick's number starts this far past its line, along the axis.
constexpr int kRulerNumberGap = 2;

// The ticks of a ruler in the order they are drawn: for each step from the
// zero point outwards, the tick after the zero point when it is on the ruler
// and past the zero point, then its copy before the zero point.  The copies
// ignore the scroll position, as the ruler always has.  A scale without a
// positive step (zoom or resolution not above 0) has no ticks.
QList<RulerTick> RulerTicks(const RulerScale &scale);

// Where a tick's line starts across the ruler; it runs to the far edge.
int RulerTickStart(RulerTickKind kind);
