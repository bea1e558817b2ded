#pragma once

// The word-art figure: straight text turned by an angle, or text set
// character by character around a circle, each with an optional flat or
// stepped shadow.  The design objects draw it on the designer and into
// label images, the print object on the page: one layout, so the page
// shows what the designer showed.  The geometry is kept apart from the
// drawing as pure functions of widths and heights already measured.
//
// Angles count counterclockwise from the positive x axis as seen on the
// screen (y grows downward); a point at angle t and radius r around (cx,
// cy) is (cx + Round(r cos t), cy - Round(r sin t)).

#include "platform/core/numbers.h"
#include "platform/core/tcolor.h"
#include "platform/graphics/canvasrecords.h"

#include <QList>
#include <QPoint>
#include <QPolygon>
#include <QRegion>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <functional>

class Canvas;

// The largest step count a stepped shadow draws with: the property dialog's
// limit.  A larger count read from a file is drawn as this one.
constexpr std::int32_t kWordArtMaxSteps = 999;

struct WordArtShadow
{
    bool Show = false;
    TColor Color = clSilver;       // flat shadow; the far end of the stepped one
    std::int32_t Angle = 315;      // degrees, added to the text's own turn
    Extended Distance = 1;         // millimetres
    bool Stepped = false;          // stepped (3D) shadow instead of the flat one
    TColor SteppedColor = clBlack; // the step next to the text
    std::int32_t TotalSteps = 100; // steps counted with the text itself
};

// The device length of a shadow distance given in millimetres: a whole
// number of pixels on the designer and on the page, a real one in label
// images.
using WordArtDistance = std::function<Extended(Extended mm)>;

// Angles as the angle setters keep them: 0..359.
std::int32_t NormalizeDegrees(std::int64_t degrees);

// Reference point of straight text of tw by th pixels turned by angle
// degrees, so that the turned text box is centred in rect.
QPoint WordArtLineStart(const DeviceRect &rect, std::int32_t angle, int tw, int th);

// The turned text box (P0 to P3, P0 being WordArtLineStart) as the hit test
// and the rubber band see it.
QPolygon WordArtLineQuad(const DeviceRect &rect, std::int32_t angle, int tw, int th);

// One character of arc text: its reference point and the turn of its
// letters in tenths of a degree.
struct ArcGlyph
{
    QPoint at;
    std::int64_t escapement = 0;
    friend bool operator==(const ArcGlyph &, const ArcGlyph &) = default;
};

// Characters of text laid around the circle in rect's top-left square:
// clockwise along the outside, reading first to last, or counterclockwise
// along the inside.  widths are the characters' widths, tw their sum, th
// the text's height.  The glyphs come in text order.  Empty when the circle
// in the middle of the letters has no length (a circle no larger than the
// letters' height).
QList<ArcGlyph> WordArtArcLayout(const DeviceRect &rect, const QList<int> &widths, int tw, int th,
                                 std::int32_t rotateAngle, bool counterClockwise);

// Radius of the circle of arc text in rect.
inline int WordArtRadius(const DeviceRect &rect)
{
    return std::min(rect.width(), rect.height()) / 2;
}

// Colour of step i of a stepped shadow of n copies: SteppedColor next to the
// text (i 1), Color at the far end (i n), blended in between.
TColor WordArtStepColor(const WordArtShadow &shadow, std::int32_t n, std::int32_t i);

// One copy of the shadow: where the text is written and in which colour.
struct ShadowCopy
{
    QPoint at;
    TColor color = clBlack;
    friend bool operator==(const ShadowCopy &, const ShadowCopy &) = default;
};

// The shadow copies of text written at anchor, far copy first, in the
// direction angle (radians).  A stepped copy that would land where the copy
// drawn last lies (*last, updated) is left out.
QList<ShadowCopy> WordArtShadowCopies(const WordArtShadow &shadow, QPoint anchor, Extended angle,
                                      const WordArtDistance &distance, QPoint &last);

// Where the text of arc word art lies, in the same pixels as rect: the
// ring band of the circle, over the text's sector when the text is shorter
// than the circle, over all of it otherwise (or without text).
QRegion WordArtArcRegion(const DeviceRect &rect, std::int32_t rotateAngle, int tw, int th);
// The sector's end angles in degrees (from b counterclockwise to g);
// false when the text covers the whole ring.
bool WordArtArcSector(int radius, std::int32_t rotateAngle, int tw, int th, int &b, int &g);
// A point of the circle of radius r around centre at angle degrees.
QPoint WordArtCirclePoint(QPoint centre, int r, Extended degrees);
// Straight text: the turned box within rect; rect itself without text.
QRegion WordArtLineRegion(const DeviceRect &rect, std::int32_t angle, int tw, int th);

// How one figure is drawn.
struct WordArtFigure
{
    std::int32_t Angle = 0;
    std::int32_t RotateAngle = 0;
    bool CounterClockwise = false;
    WordArtShadow Shadow;
    WordArtDistance Distance;
    // Arc text is clipped to the rectangle as straight text always is.
    bool ClipArc = true;
};

// The two figures in the canvas's current font, rect in device pixels.  The
// canvas's font is left as it was found.
void DrawWordArtLine(Canvas &canvas, const DeviceRect &rect, const QString &text,
                     const WordArtFigure &figure);
void DrawWordArtArc(Canvas &canvas, const DeviceRect &rect, const QString &text, const WordArtFigure &figure);

// Text made of blanks and control characters only, which draws nothing.
bool IsBlankWordArtText(const QString &text);
// The characters of text; a surrogate pair stays one.
QStringList WordArtCharacters(const QString &text);
