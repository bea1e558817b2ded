#pragma once

#include "designlib/objects/textlabel.h"
#include "designlib/printengine/wordartfigure.h"

#include <QRegion>
#include <QSize>
#include <cstdint>

// The guide of arc text in r's top-left square: the outer circle, the inner
// one a letter's height within, and the cross turned by rotateAngle.
void DrawTurnedTextGuide(Canvas &canvas, const DeviceRect &r, std::int32_t rotateAngle, int letterHeight);

// One line of text turned by an angle (line mode) or set character by
// character around the circle in the top-left square of the box (arc mode),
// meant for disc labels.  The word-art and custom-word objects are this
// figure with and without a shadow.  It replaces the text label's drawing,
// hit test, selection test, rubber band, label image and printing; the
// figure itself is the print engine's, so the designer, the label images
// and the page show the same letters at the same places.
class TurnedTextLabel : public TVLCustomLabel
{
public:
    explicit TurnedTextLabel(DesignHost *owner = nullptr);

    // Degrees counterclockwise; the setters keep 0..359 (730 becomes 10).
    std::int32_t Angle() const { return m_angle; }
    void SetAngle(std::int32_t degrees);
    // Where arc text sits: its middle at RotateAngle + 90 degrees, so 0
    // puts it at the top.
    std::int32_t RotateAngle() const { return m_rotateAngle; }
    void SetRotateAngle(std::int32_t degrees);
    // The property dialog and the design files store angles as they are.
    void SetAngleAsEntered(std::int32_t degrees) { changeStyle(m_angle, degrees); }
    void SetRotateAngleAsEntered(std::int32_t degrees) { changeStyle(m_rotateAngle, degrees); }
    // Arc mode on the designer: dotted guide circles and a cross.
    bool ShowGuide() const { return m_showGuide; }
    void SetShowGuide(bool value) { changeStyle(m_showGuide, value); }

    // Line or arc mode; any other stored value shows nothing and is never hit.
    bool IsLineMode() const { return m_kind == 0; }
    bool IsArcMode() const { return m_kind == 1; }

    // The region the text lies in, in designer pixels: the turned text box
    // within the bounds, or the ring band (over the text's sector when it
    // is shorter than the circle).  Empty in any other mode.
    QRegion TextRegion(int textWidth, int textHeight) const;

    // Screen: draws the figure into r at the designer's zoom (nothing for a
    // blank text); measuring leaves r as it is, so an auto-sized object
    // keeps its size.
    void DoDrawText(Canvas &canvas, DeviceRect &r, TextFlags flags) override;
    // The guide circles and cross of arc mode, r being the client rectangle.
    void DrawGuide(Canvas &canvas, const DeviceRect &r);
    void Paint(Canvas &canvas) override;
    bool HitTest(int x, int y) const override;
    bool IntersectsRect(const DeviceRect &r, bool partial) const override;
    void DrawDragShape(const DeviceRect &r) override;
    bool Edit(EditAction action) override;
    // The text-label style transfer; with every flag bit (0xFFFF) from an
    // object of the same kind, its figure settings too.
    bool AssignStyle(const TVLGraphic *source, std::int32_t flags) override;
    void DrawToCanvas(Canvas &canvas, Extended scale) override;
    // Straight text: the box grows about its middle, never shrinks, until
    // it holds the turned text (and its shadow) at every zoom, so no letter
    // is cut by it on screen or on the page.  The box is what designs
    // store; a box that already holds the text stays as it is, and a box
    // read from a file is drawn as stored until the text, font or angle
    // change.
    void AdjustBounds() override;
    // The box, in millimetres, the straight text needs.
    QSizeF LineTextExtentMM() const;
    // Arc mode: a square on the label's middle, 0.6 mm smaller than its
    // shorter side; line mode fills the label.
    void FitToSheet() override;
    // Arc mode: a square of the shorter side on the label's middle.
    void CenterOnSheet() override;

protected:
    // The stored mode and direction bytes (0 line or clockwise, 1 arc or
    // counterclockwise).
    std::uint8_t KindByte() const { return m_kind; }
    void SetKindByte(std::uint8_t value) { changeStyle(m_kind, value); }
    std::uint8_t DirectionByte() const { return m_direction; }
    void SetDirectionByte(std::uint8_t value) { changeStyle(m_direction, value); }

    // The shadow the figure draws; none unless a kind has one.
    virtual WordArtShadow FigureShadow() const { return {}; }
    // The letter whose height gives the band of the text in the rubber
    // band, the selection test and the guide.
    virtual QString BandHeightLetter() const { return QStringLiteral("M"); }
    // Clipped to the label shape on the designer even when the designer
    // does not clip.
    virtual bool AlwaysClipped() const { return false; }
    // What is drawn over the text on the designer.
    virtual void PaintMarks(Canvas &canvas) { drawBoxMarks(canvas); }
    // After the property dialog was confirmed and written back.
    virtual void PropertiesAccepted();
    // Refresh after a change of several settings at once.
    void SettingsChanged();

    // Records the figure into the label cell with the kind, direction and
    // shadow given.
    void PrintFigure(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended clipAdjustX,
                     Extended clipAdjustY, std::uint8_t kind, std::uint8_t direction,
                     const WordArtShadow &shadow);
    // Copies the figure settings of an object of the same kind.
    virtual void AssignFigure(const TurnedTextLabel &source);

private:
    WordArtFigure figure(WordArtDistance distance) const;
    void drawFigure(Canvas &canvas, const DeviceRect &r, const QString &text, const WordArtFigure &f);
    // The object's font at size points (rounded) and the screen's resolution.
    void setCanvasFont(Canvas &canvas, Extended size) const;
    // The font at the designer's zoom.
    void setScreenFont(Canvas &canvas) const;
    // A square of side millimetres on the middle of the label.
    void placeSquare(Extended side);
    // Width of text and height of letter in the font at the designer's zoom.
    QSize measure(const QString &text, const QString &letter) const;
    DeviceRect pixelBounds() const { return {Left(), Top(), Left() + Width(), Top() + Height()}; }

    std::uint8_t m_kind = 0;
    std::int32_t m_angle = 0;
    std::int32_t m_rotateAngle = 0;
    std::uint8_t m_direction = 0;
    bool m_showGuide = false;
};
