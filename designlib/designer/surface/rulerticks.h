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
    int indent = 0;   // the zero point (the label's edge), in content pixels
    int scroll = 0;   // the designer's scroll position along the ruler
    int length = 200; // the ruler's extent along its axis
    TRulerKind kind = TRulerKind::rkTop;
    // The ruler pixel beside the designer's first client pixel: a top
    // ruler's scale starts right of the left ruler and the designer's frame.
    // Nothing is drawn before it.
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
// until its designer says where its client area starts; a left ruler
// starts at its first pixel.
constexpr int kTopRulerOrigin = 22;
constexpr int kLeftRulerOrigin = 0;
// A tick's number starts this far past its line, along the axis.
constexpr int kRulerNumberGap = 2;

// The ticks of a ruler in the order they are drawn: for each step from the
// zero point outwards, the tick after the zero point, then its copy before
// it, each only where it lands on the ruler from its origin on.  The zero
// point lies where the label's edge shows (indent − scroll past the
// origin), so every tick reads the true distance from that edge at any
// zoom and scroll.  A scale without a positive step (zoom or resolution
// not above 0) has no ticks.
QList<RulerTick> RulerTicks(const RulerScale &scale);

// Where a tick's line starts across the ruler; it runs to the far edge.
int RulerTickStart(RulerTickKind kind);
