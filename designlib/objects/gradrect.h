#pragma once

#include "designlib/objects/graphic.h"

#include <cstdint>

// Run of a gradient's bands; a byte in design files and print objects.
enum class TGradDirection : std::uint8_t {
    gdLeftToRight = 0,
    gdRightToLeft = 1,
    gdTopToBottom = 2,
    gdBottomToTop = 3,
};

// Fills rect with colour bands from startColor to endColor (reversed for
// the right-to-left and bottom-to-top runs): at most one band per pixel
// along the run, at least two.  A precision of 1 or less fills with
// startColor alone.  The canvas pen is left solid; its brush is kept.
void VLDGradientFill(Canvas &canvas, const DeviceRect &rect, TColor startColor, std::int32_t precision,
                     TGradDirection direction, TColor endColor);

// A rectangle filled with colour bands, framed with the object's pen on
// request.
class TVLGradRect : public TVLGraphic
{
public:
    explicit TVLGradRect(DesignHost *owner = nullptr);

    TColor StartColor() const { return m_startColor; }
    TColor EndColor() const { return m_endColor; }
    TGradDirection Direction() const { return m_direction; }
    std::int32_t Precision() const { return m_precision; }
    bool ShowFrame() const { return m_showFrame; }
    void SetStartColor(TColor color);
    void SetEndColor(TColor color);
    void SetDirection(TGradDirection direction);
    void SetPrecision(std::int32_t precision);
    void SetShowFrame(bool show);

    QString PropertiesCaption() const;
    bool Edit(EditAction action) override;

    void Paint(Canvas &canvas) override;
    void DrawToCanvas(Canvas &canvas, Extended scale) override;
    void PrintTo(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended clipAdjustX,
                 Extended clipAdjustY) override;

private:
    void drawOver(Canvas &canvas, const DeviceRect &box);

    TColor m_startColor = clBlack;
    TColor m_endColor = clWhite;
    TGradDirection m_direction = TGradDirection::gdLeftToRight;
    std::int32_t m_precision = 100;
    bool m_showFrame = false;
};
