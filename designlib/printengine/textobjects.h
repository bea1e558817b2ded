#pragma once

#include "designlib/printengine/printobject.h"
#include "designlib/printengine/wordartfigure.h"

#include <QString>
#include <QStringList>

// The print objects that carry text: a single line at a point, a box that
// wraps and aligns its text, and word art (turned text or text on a
// circle, with a flat or stepped shadow).  Their byte fields keep the
// values stored designs and recording calls use; the enums below name them.

enum class VLPTextAlignment : std::uint8_t { Left = 0, Right = 1, Center = 2 };
enum class VLPTextLayout : std::uint8_t { Top = 0, Center = 1, Bottom = 2 };
enum class VLPWordArtType : std::uint8_t { Line = 0, Arc = 1 };
enum class VLPArcDirection : std::uint8_t { Clockwise = 0, CounterClockwise = 1 };
// The text box's VLFontStyle: outlined letters; any other value draws plain.
constexpr std::uint8_t kVLPFontStyleOutline = 1;

// One line of text written at (X1, Y1), its page macros expanded.
class TVLPTextObject : public TVLPBaseObject
{
public:
    TVLPTextObject() : TVLPBaseObject(VLPTypeCode::Text) {}
    void Draw(Canvas &canvas, int dpi, const PrintObjectHost *preview, QPoint offset) override;
    void SaveToStream(ByteWriter &out) override;
    void LoadFromValues(const TVLPExtValueList &list) override;
    // The older layout gives no page number: the text lands on page 1.
    void LoadFromOldStream(ByteReader &in) override;

    TVLPBrushRec Brush;
    QString Text;
    TVLPFont Font;
    // Used by the text box only.  WordWrapGubun: wrap at the last blank
    // that fits rather than at any character.  WordWrapBase 1: lines are a
    // line height plus RowDist apart; any other value: RowDist apart.
    bool WordWrapGubun = false;
    std::int32_t WordWrapBase = 0;
    Extended RowDist = 0; // millimetres
    std::uint8_t VLFontStyle = 0;

protected:
    explicit TVLPTextObject(VLPTypeCode code) : TVLPBaseObject(code) {}
    // The font's points become pixels at dpi, then the brush and font
    // records are applied.
    void applyTextRecords(Canvas &canvas, int dpi) const;
};

// Text wrapped into the box (X1, Y1)-(X2, Y2), aligned and laid out
// vertically; "|" forces a line break.
class TVLPTextBoxObject : public TVLPTextObject
{
public:
    TVLPTextBoxObject() : TVLPTextObject(VLPTypeCode::TextBox) {}
    void Draw(Canvas &canvas, int dpi, const PrintObjectHost *preview, QPoint offset) override;
    void SaveToStream(ByteWriter &out) override;
    void LoadFromValues(const TVLPExtValueList &list) override;
    void LoadFromOldStream(ByteReader &in) override;

    std::uint8_t Alignment = 0; // VLPTextAlignment
    std::uint8_t Layout = 0;    // VLPTextLayout
    std::int32_t X2 = 0;
    std::int32_t Y2 = 0;
    TVLPPenRec Pen;
    // Each drawn line may wrap again inside its line rectangle.
    bool WordWrap = false;
};

// Text turned by Angle and centred in (X1, Y1)-(X2, Y2), or laid character
// by character on the circle in the box's top-left square.  Macros are not
// expanded; a text of blanks draws nothing.
class TVLPWordArtObject : public TVLPTextObject
{
public:
    TVLPWordArtObject() : TVLPTextObject(VLPTypeCode::WordArt) {}
    void Draw(Canvas &canvas, int dpi, const PrintObjectHost *preview, QPoint offset) override;

    // The two figures; rect in device pixels, the canvas already set up.
    void DrawLine(Canvas &canvas, const DeviceRect &rect, const QString &text);
    void DrawArc(Canvas &canvas, const DeviceRect &rect, const QString &text);

    std::int32_t X2 = 0;
    std::int32_t Y2 = 0;
    TVLPPenRec Pen;
    std::uint8_t WordartType = 0;  // VLPWordArtType
    std::int32_t Angle = 0;        // degrees, straight text
    std::int32_t RotateAngle = 0;  // degrees, where arc text is centred (0: the top)
    std::uint8_t ArcDirection = 0; // VLPArcDirection
    bool ShowShadow = false;
    TColor ShadowColor = clBlack;
    std::int32_t ShadowAngle = 0; // degrees, added to the text's angle
    Extended ShadowDistance = 0;  // millimetres
    bool Shadow3D = false;        // stepped shadow
    TColor Shadow3DColor = clBlack;
    std::int32_t Total3DStep = 0;

private:
    // The figure's settings, shadow distances in the canvas font's pixels.
    WordArtFigure figure(const Canvas &canvas) const;
};

// Appends to lines the pieces of text that fit maxWidth pixels in the
// canvas's current font.  In word mode a piece that is not the whole rest
// ends at the last blank that fits, when there is one.  A piece never
// splits a character; when not even one fits, a piece is one character.
// "|" ends a piece and is dropped; pieces lose trailing blanks and control
// characters, and the rest its leading ones.
void VLPWrapText(const QString &text, QStringList &lines, const Canvas &canvas, int maxWidth, bool wordMode);

// Wraps every line of source into dest; an empty line stays one empty line.
void VLPWrapLines(const QStringList &source, QStringList &dest, const Canvas &canvas, int maxWidth,
                  bool wordMode);

// The lines of a text, broken at CR, LF and CR LF; a break at the very end
// starts no further line, and an empty text has no lines.
QStringList VLPSplitLines(const QString &text);
