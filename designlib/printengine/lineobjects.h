#pragma once

#include "designlib/printengine/printobject.h"

#include <array>

// Arrow head kinds.
enum class TArrowStyle : std::uint8_t {
    asNone = 0,
    asArrow = 1,
    asSolidArrow = 2,
    asSolidArrow2 = 3,
    asDiamond = 4,
    asEllipse = 5,
};

// The corner of the line's box at which a line starts.
enum class TLineDirection : std::uint8_t {
    ldLTRB = 0,
    ldLBRT = 1,
    ldRBLT = 2,
    ldRTLB = 3,
    ldNone = 4,
};

class TVLPLineObject : public TVLPBaseObject
{
public:
    TVLPLineObject() : TVLPBaseObject(VLPTypeCode::Line) {}
    void Draw(Canvas &canvas, int dpi, const PrintObjectHost *preview, QPoint offset) override;
    void SaveToStream(ByteWriter &out) override;
    void LoadFromValues(const TVLPExtValueList &list) override;
    void LoadFromOldStream(ByteReader &in) override;

    TVLPPenRec Pen;
    std::int32_t X2 = 0;
    std::int32_t Y2 = 0;
    Extended PenWidth = 0; // millimetres

protected:
    explicit TVLPLineObject(VLPTypeCode code) : TVLPBaseObject(code) {}
};

// A line with a head at either end.  Heads lie along the line as drawn,
// whatever Direction says.
class TVLPArrowObject : public TVLPLineObject
{
public:
    TVLPArrowObject() : TVLPLineObject(VLPTypeCode::Arrow) {}
    void Draw(Canvas &canvas, int dpi, const PrintObjectHost *preview, QPoint offset) override;

    std::uint8_t StartKind = 0; // TArrowStyle
    TVLPValue StartSize;
    std::uint8_t EndKind = 0;
    TVLPValue EndSize;
    std::uint8_t Direction = 0; // TLineDirection
    // Tip and the two base corners of the last head computed.
    std::array<QPoint, 3> HeadPoints{};

private:
    void drawHead(Canvas &canvas, std::uint8_t kind, QPoint tip, QPoint other, int size);
};
