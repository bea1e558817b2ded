#pragma once

#include "designlib/objects/turnedtext.h"

#include <cstdint>

// Stored as bytes; a byte outside the values may come from a file and is kept.
enum class TCustomWordType : std::uint8_t {
    ctLine = 0,
    ctArc = 1,
};

enum class TCWArcDirection : std::uint8_t {
    cadCW = 0,
    cadCCW = 1,
};

// The silver corner marks over a box of w by h pixels.
void DrawCustomWordMarks(Canvas &canvas, int w, int h);

// One line of text turned to a right angle or set around a circle, without
// a shadow.  Unlike word art it is always clipped to the label shape on the
// designer and always shows silver corner marks.
class TVLCustomWord : public TurnedTextLabel
{
public:
    explicit TVLCustomWord(DesignHost *owner = nullptr);

    TCustomWordType CustomWordType() const { return static_cast<TCustomWordType>(KindByte()); }
    void SetCustomWordType(TCustomWordType value) { SetKindByte(static_cast<std::uint8_t>(value)); }
    TCWArcDirection CWArcDirection() const { return static_cast<TCWArcDirection>(DirectionByte()); }
    void SetCWArcDirection(TCWArcDirection value) { SetDirectionByte(static_cast<std::uint8_t>(value)); }

    // Always without a shadow, whatever word art on the label uses.
    void PrintTo(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended clipAdjustX,
                 Extended clipAdjustY) override;

protected:
    QString BandHeightLetter() const override { return QStringLiteral("J"); }
    bool AlwaysClipped() const override { return true; }
    void PaintMarks(Canvas &canvas) override;
};
