#pragma once

#include "designlib/printengine/printobject.h"

// Base of the box-shaped print objects; never recorded by itself.
class TVLPSimpleShape : public TVLPBaseObject
{
public:
    void SaveToStream(ByteWriter &out) override;
    void LoadFromValues(const TVLPExtValueList &list) override;
    void LoadFromOldStream(ByteReader &in) override;
    std::int32_t X2 = 0;
    std::int32_t Y2 = 0;
    TVLPBrushRec Brush;
    TVLPPenRec Pen;
    Extended PenWidth = 0; // millimetres

    // The box in device pixels at dpi, shifted back by offset.
    DeviceRect deviceRect(int dpi, QPoint offset) const;
    // Pen record, brush record, then the pen width rule.
    void applyRecords(Canvas &canvas, int dpi) const;

protected:
    explicit TVLPSimpleShape(VLPTypeCode code) : TVLPBaseObject(code) {}
};

class TVLPEllipseShape : public TVLPSimpleShape
{
public:
    TVLPEllipseShape() : TVLPSimpleShape(VLPTypeCode::Ellipse) {}
    void Draw(Canvas &canvas, int dpi, const PrintObjectHost *preview, QPoint offset) override;
};

class TVLPRectangleShape : public TVLPSimpleShape
{
public:
    TVLPRectangleShape() : TVLPSimpleShape(VLPTypeCode::Rectangle) {}
    void Draw(Canvas &canvas, int dpi, const PrintObjectHost *preview, QPoint offset) override;
};

class TVLPRoundRectShape : public TVLPSimpleShape
{
public:
    TVLPRoundRectShape() : TVLPSimpleShape(VLPTypeCode::RoundRect) {}
    void Draw(Canvas &canvas, int dpi, const PrintObjectHost *preview, QPoint offset) override;
    void SaveToStream(ByteWriter &out) override;
    void LoadFromValues(const TVLPExtValueList &list) override;

    // Width and height of the corner ellipse, hundredths of a millimetre.
    std::int32_t RoundWidth = 0;
    std::int32_t RoundHeight = 0;
};

class TVLPGradRectShape : public TVLPSimpleShape
{
public:
    TVLPGradRectShape() : TVLPSimpleShape(VLPTypeCode::GradRect) {}
    void Draw(Canvas &canvas, int dpi, const PrintObjectHost *preview, QPoint offset) override;

    TColor StartColor = clWhite;
    TColor EndColor = clBlack;
    std::uint8_t Direction = 0; // 0, 1 across the width; 2, 3 down the height
    std::int32_t Steps = 0;
    bool ShowFrame = false;
};

// C1 moved N of M steps towards C2 (C1 when M or N is at most 1, C2 from N = M on).
TColor VLPBlendColor(TColor c1, TColor c2, std::int32_t m, std::int32_t n);

// Bands from StartColor to EndColor: across the width for direction 0 (and
// 1, which runs from EndColor), down the height for 2 (and 3, from
// EndColor).  The number of bands never exceeds the pixels they share.
void VLPGradientFill(Canvas &canvas, const DeviceRect &rect, TColor startColor, TColor endColor,
                     std::uint8_t direction, std::int32_t steps);
