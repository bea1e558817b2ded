#pragma once

#include "designlib/objects/turnedtext.h"

#include <cstdint>

// Stored as bytes; a byte outside the values may come from a file and is
// kept (such word art shows nothing).
enum class TWordArtType : std::uint8_t {
    wtLine = 0,
    wtArc = 1,
};

enum class TArcDirection : std::uint8_t {
    adCW = 0,  // reading clockwise along the outside of the circle
    adCCW = 1, // counterclockwise along its inside
};

// Decorative one-line text, straight and turned or around a circle, with
// an optional flat shadow or a stepped shadow whose colour runs from
// Shadow3DColor next to the text to ShadowColor at its far end.
class TVLWordArt : public TurnedTextLabel
{
public:
    explicit TVLWordArt(DesignHost *owner = nullptr);

    TWordArtType WordartType() const { return static_cast<TWordArtType>(KindByte()); }
    void SetWordartType(TWordArtType value) { SetKindByte(static_cast<std::uint8_t>(value)); }
    TArcDirection ArcDirection() const { return static_cast<TArcDirection>(DirectionByte()); }
    void SetArcDirection(TArcDirection value) { SetDirectionByte(static_cast<std::uint8_t>(value)); }

    bool ShowShadow() const { return m_shadow.Show; }
    void SetShowShadow(bool value) { changeStyle(m_shadow.Show, value); }
    TColor ShadowColor() const { return m_shadow.Color; }
    void SetShadowColor(TColor value) { changeStyle(m_shadow.Color, value); }
    // Degrees, added to the text's own turn.
    std::int32_t ShadowAngle() const { return m_shadow.Angle; }
    void SetShadowAngle(std::int32_t value) { changeStyle(m_shadow.Angle, value); }
    // Millimetres.
    Extended ShadowDistance() const { return m_shadow.Distance; }
    void SetShadowDistance(Extended value) { changeStyle(m_shadow.Distance, value); }
    bool Shadow3D() const { return m_shadow.Stepped; }
    void SetShadow3D(bool value) { changeStyle(m_shadow.Stepped, value); }
    TColor Shadow3DColor() const { return m_shadow.SteppedColor; }
    void SetShadow3DColor(TColor value) { changeStyle(m_shadow.SteppedColor, value); }
    // Steps of the stepped shadow counted with the text: Total3DStep - 1
    // copies.  Kept as stored; drawing uses at most kWordArtMaxSteps.
    std::int32_t Total3DStep() const { return m_shadow.TotalSteps; }
    void SetTotal3DStep(std::int32_t value) { changeStyle(m_shadow.TotalSteps, value); }

    void PrintTo(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended clipAdjustX,
                 Extended clipAdjustY) override;

protected:
    WordArtShadow FigureShadow() const override { return m_shadow; }
    // The shadow goes with the figure.
    void AssignFigure(const TurnedTextLabel &source) override;
    void PropertiesAccepted() override;
    // The album designer turns word art upside down: both angles grow by
    // half a turn, kept as they come out.
    bool doRotate180() override;

private:
    WordArtShadow m_shadow;
};
