/*
 * Computes word art geometry and draws it. The figure is either straight text turned by an angle
 * and centred in a box, or text laid one character at a time around a circle, each with optional
 * flat or stepped shadow copies. The drawing functions measure text on the canvas and get
 * positions from the layout helpers; drawShadowAndText then writes the shadow copies before the
 * text. Straight text uses degrees, while arc glyphs and font escapement use tenths of a degree.
 * Both drawing functions restore the font they found, and the region helpers build covered areas
 * from the same sector and quad geometry.
 */
#include "designlib/printengine/wordartfigure.h"

#include "designlib/printengine/shapes.h"
#include "platform/graphics/canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr Extended kPi = std::numbers::pi_v<Extended>;

int nearest(Extended x)
{
    return static_cast<int>(Round(x));
}

int truncated(Extended x)
{
    return static_cast<int>(Trunc(x));
}

// Circumference in the middle of the letters of arc text.
Extended middleCircumference(int radius, int th)
{
    // Example: radius 100 and letters 20 tall give (100 - 10) * 2π ≈ 565.5 pixels.
    return (radius - th / 2.0L) * 2 * kPi;
}

// A font's turn; stored angles can be anything, and a turn is a turn.
int escapementOf(std::int64_t tenths)
{
    // The C++ remainder keeps its sign, so -900 stays -900 and only whole turns are removed; 4500
    // gives 900.
    return static_cast<int>(tenths % 3600);
}

void setFontColor(Canvas &canvas, TColor color)
{
    CanvasFont font = canvas.font();
    font.color = color;
    canvas.setFont(font);
}

void setEscapement(Canvas &canvas, std::int64_t tenths)
{
    CanvasFont font = canvas.font();
    font.escapement = escapementOf(tenths);
    canvas.setFont(font);
}

// Quadrants of the sector polygon: 1..90, 91..180, 181..270 and the rest.
int quadrantOf(int degrees)
{
    // Zero and anything above 270 fall into the fourth quadrant.
    if (degrees >= 1 && degrees <= 90)
        return 1;
    if (degrees >= 91 && degrees <= 180)
        return 2;
    if (degrees >= 181 && degrees <= 270)
        return 3;
    return 4;
}

QPoint quadrantCorner(const DeviceRect &disc, int quadrant)
{
    switch (quadrant) {
    case 1:
        // Each quadrant maps to the corner of the disc's box that it contains, with y growing
        // downward.
        return {disc.right, disc.top};
    case 2:
        return {disc.left, disc.top};
    case 3:
        return {disc.left, disc.bottom};
    default:
        return {disc.right, disc.bottom};
    }
}

} // namespace

std::int32_t NormalizeDegrees(std::int64_t degrees)
{
    // Example: -30 % 360 is -30, which becomes 330; 725 gives 5.
    const std::int64_t d = degrees % 360;
    return static_cast<std::int32_t>(d < 0 ? d + 360 : d);
}

bool IsBlankWordArtText(const QString &text)
{
    // Empty text counts as blank, because all_of is true for an empty range.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0x20; });
}

QStringList WordArtCharacters(const QString &text)
{
    QStringList out;
    for (qsizetype i = 0; i < text.size();) {
        // A lone surrogate stays its own element, so every UTF-16 unit lands in exactly one
        // character.
        const qsizetype len =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        out << text.mid(i, len);
        i += len;
    }
    return out;
}

// --- geometry ---

QPoint WordArtLineStart(const DeviceRect &rect, std::int32_t angle, int tw, int th)
{
    // This is the text's top-left corner that centres the turned text in rect. Sine terms subtract
    // from y because screen y grows downward. Example: angle 0, rect 200x100, text 80x20 gives
    // (left + 60, top + 40).
    const Extended a = angle * kPi / 180;
    return {rect.left + truncated((rect.width() - std::cos(a) * tw - std::sin(a) * th) / 2),
            rect.top + truncated((rect.height() - std::cos(a) * th + std::sin(a) * tw) / 2)};
}

QPolygon WordArtLineQuad(const DeviceRect &rect, std::int32_t angle, int tw, int th)
{
    const Extended a = angle * kPi / 180;
    const QPoint p0 = WordArtLineStart(rect, angle, tw, th);
    // along follows the text's baseline and down its height, so the four points trace the turned
    // text's box.
    const QPoint along(truncated(std::cos(a) * tw), -truncated(std::sin(a) * tw));
    const QPoint down(truncated(std::sin(a) * th), truncated(std::cos(a) * th));
    return QPolygon({p0, p0 + along, p0 + along + down, p0 + down});
}

QList<ArcGlyph> WordArtArcLayout(const DeviceRect &rect, const QList<int> &widths, int tw, int th,
                                 std::int32_t rotateAngle, bool counterClockwise)
{
    const int r = WordArtRadius(rect);
    const Extended l = middleCircumference(r, th);
    // A circle no larger than the letters has no middle to set them on (and
    // its length would divide every step below).
    if (l <= 0)
        return {};
    const QPoint centre(rect.left + r, rect.top + r);
    auto pointAt = [&](std::int64_t tenths, int radius) {
        const Extended t = tenths * kPi / 1800;
        return QPoint(centre.x() + nearest(std::cos(t) * radius), centre.y() - nearest(std::sin(t) * radius));
    };
    QList<ArcGlyph> glyphs(widths.size());
    // The leading edge of the text, half its arc before its middle at
    // RotateAngle + 90 degrees.
    std::int64_t d = static_cast<std::int64_t>(rotateAngle % 360) * 10 + Round(tw * 3600.0L / l / 2) + 900;
    if (!counterClockwise) {
        // Along the outside, each letter standing on the circle.
        for (qsizetype i = 0; i < widths.size(); ++i) {
            const int w = widths[i];
            // Each clockwise letter sits at d, turned by d minus half its own arc minus 90
            // degrees. d then steps back by the letter's arc.
            glyphs[i] = {pointAt(d, r), d - Round(w * 1800.0L / l) - 900};
            d -= Round(w * 3600.0L / l);
        }
    } else {
        // Along the inside from the last letter, each hanging from the circle.
        for (qsizetype i = widths.size() - 1; i >= 0; --i) {
            const int w = widths[i];
            // Counterclockwise letters step d first and sit on the inner radius r - th. Their turn
            // is half their arc plus d, minus 270 degrees.
            d -= Round(w * 3600.0L / l);
            glyphs[i] = {pointAt(d, r - th), Round(w * 1800.0L / l) + d - 2700};
        }
    }
    return glyphs;
}

TColor WordArtStepColor(const WordArtShadow &shadow, std::int32_t n, std::int32_t i)
{
    return VLPBlendColor(shadow.SteppedColor, shadow.Color, n, i);
}

QList<ShadowCopy> WordArtShadowCopies(const WordArtShadow &shadow, QPoint anchor, Extended angle,
                                      const WordArtDistance &distance, QPoint &last)
{
    QList<ShadowCopy> copies;
    if (!shadow.Show)
        return copies;
    const Extended c = std::cos(angle);
    const Extended s = std::sin(angle);
    auto at = [&](Extended mm) {
        const Extended d = distance(mm);
        // A positive sine moves up the screen, so the offset follows the angle counterclockwise.
        return QPoint(anchor.x() + nearest(c * d), anchor.y() - nearest(s * d));
    };
    if (!shadow.Stepped) {
        copies.append({at(shadow.Distance), shadow.Color});
        return copies;
    }
    // A stored count below one draws no steps (and must not wrap below the
    // smallest integer).
    const std::int32_t n = std::clamp(shadow.TotalSteps, std::int32_t{1}, kWordArtMaxSteps) - 1;
    for (std::int32_t i = n; i >= 1; --i) {
        // Copies run from the farthest toward the text. Example: TotalSteps 5 gives n 4 and copies
        // at 4/4, 3/4, 2/4 and 1/4 of Distance. With n 0 the loop never runs, so nothing divides
        // by zero.
        const QPoint p = at(shadow.Distance / n * i);
        // Steps that land where the one before them did cost nothing, so a
        // short shadow of many steps draws only its distinct positions.
        if (p == last)
            continue;
        copies.append({p, WordArtStepColor(shadow, n, i)});
        // last is shared by reference, so a copy landing where the previous call's last copy did
        // is also skipped.
        last = p;
    }
    return copies;
}

QPoint WordArtCirclePoint(QPoint centre, int r, Extended degrees)
{
    const Extended t = degrees * kPi / 180;
    return {centre.x() + nearest(r * std::cos(t)), centre.y() - nearest(r * std::sin(t))};
}

bool WordArtArcSector(int radius, std::int32_t rotateAngle, int tw, int th, int &b, int &g)
{
    const Extended l = middleCircumference(radius, th);
    // Zero width, or text at least as long as the middle circumference, reports false. The region
    // then keeps the whole ring.
    if (tw == 0 || tw >= l)
        return false;
    // h is half the text's span in whole degrees around RotateAngle + 90. Example: tw 100 and l
    // 600 give h 30, so with rotation 0, b is 60 and g is 120.
    const std::int64_t h = Round(tw * 360.0L / l / 2);
    const std::int64_t middle = static_cast<std::int64_t>(rotateAngle) + 90;
    g = NormalizeDegrees(middle + h);
    b = NormalizeDegrees(middle - h);
    return true;
}

QRegion WordArtArcRegion(const DeviceRect &rect, std::int32_t rotateAngle, int tw, int th)
{
    const int r = WordArtRadius(rect);
    const DeviceRect disc{rect.left, rect.top, rect.left + 2 * r, rect.top + 2 * r};
    QRegion region = Canvas::ellipticRegion(disc);
    int b = 0, g = 0;
    if (WordArtArcSector(r, rotateAngle, tw, th, b, g)) {
        // The sector as a polygon from the end of the text through the
        // centre to its start, then counterclockwise round the disc's box.
        const QPoint centre(rect.left + r, rect.top + r);
        QPolygon sector({WordArtCirclePoint(centre, r, g), centre, WordArtCirclePoint(centre, r, b)});
        const int qb = quadrantOf(b);
        const int qg = quadrantOf(g);
        int q = qb;
        // When both ends share a quadrant and b is not before g, the sector wraps nearly a full
        // turn, so all four corners are added starting from that quadrant.
        if (qb == qg && b >= g) {
            for (int k = 0; k < 4; ++k)
                sector << quadrantCorner(disc, (qb - 1 + k) % 4 + 1);
        } else {
            // Otherwise a corner is added for each quadrant from b's up to g's, stepping
            // counterclockwise from 4 back to 1. Example: b 60, g 120 adds the quadrant-1 corner,
            // then g's quadrant-2 corner below.
            for (; q != qg; q = q % 4 + 1)
                sector << quadrantCorner(disc, q);
        }
        sector << quadrantCorner(disc, qg);
        // Intersecting with the disc trims the polygon's box corners back to the circle.
        region &= QRegion(sector, Qt::WindingFill);
    }
    const DeviceRect inner{disc.left + th, disc.top + th, disc.right - th, disc.bottom - th};
    // Removing the inner disc leaves a ring th thick where the letters stand. When th empties the
    // inner box, nothing is removed.
    if (!inner.isEmpty())
        region -= Canvas::ellipticRegion(inner);
    return region;
}

QRegion WordArtLineRegion(const DeviceRect &rect, std::int32_t angle, int tw, int th)
{
    const QRegion box = Canvas::rectRegion(rect);
    // Zero-width text would give a degenerate quad, so the whole box is returned.
    if (tw == 0)
        return box;
    return box & QRegion(WordArtLineQuad(rect, angle, tw, th), Qt::WindingFill);
}

// --- drawing ---

namespace {

void writeText(Canvas &canvas, const DeviceRect *clip, QPoint at, const QString &text)
{
    // Text is clipped only when a clip is given. Arc text passes none while ClipArc is false.
    if (clip)
        canvas.textRect(*clip, at.x(), at.y(), text);
    else
        canvas.textOut(at.x(), at.y(), text);
}

void drawShadowAndText(Canvas &canvas, const DeviceRect *clip, const WordArtFigure &figure, QPoint at,
                       Extended shadowAngle, const QString &text, TColor textColor, QPoint &last)
{
    for (const ShadowCopy &copy :
         WordArtShadowCopies(figure.Shadow, at, shadowAngle, figure.Distance, last)) {
        setFontColor(canvas, copy.color);
        writeText(canvas, clip, copy.at, text);
    }
    setFontColor(canvas, textColor);
    // The shadows are written first, so the text is drawn over them in its own colour.
    writeText(canvas, clip, at, text);
}

} // namespace

void DrawWordArtLine(Canvas &canvas, const DeviceRect &rect, const QString &text, const WordArtFigure &figure)
{
    const CanvasFont own = canvas.font();
    // Width and height are measured before the escapement is set, so they are those of the
    // unturned text.
    const QPoint start =
        WordArtLineStart(rect, figure.Angle, canvas.textWidth(text), canvas.textHeight(text));
    setEscapement(canvas, static_cast<std::int64_t>(figure.Angle % 360) * 10);
    const Extended shadowAngle =
        (static_cast<Extended>(figure.Angle) + static_cast<Extended>(figure.Shadow.Angle)) * kPi / 180;
    // last starts at the box's corner, so a shadow copy landing exactly there is skipped.
    QPoint last(rect.left, rect.top);
    drawShadowAndText(canvas, &rect, figure, start, shadowAngle, text, own.color, last);
    canvas.setFont(own);
}

void DrawWordArtArc(Canvas &canvas, const DeviceRect &rect, const QString &text, const WordArtFigure &figure)
{
    // Per-character widths set each glyph's step, and the whole text's width sets where the text
    // starts.
    const QStringList chars = WordArtCharacters(text);
    QList<int> widths;
    widths.reserve(chars.size());
    for (const QString &c : chars)
        widths << canvas.textWidth(c);
    const QList<ArcGlyph> glyphs =
        WordArtArcLayout(rect, widths, canvas.textWidth(text), canvas.textHeight(text), figure.RotateAngle,
                         figure.CounterClockwise);
    // An empty layout (no characters, or a circle no larger than the letters) draws nothing and
    // leaves the font untouched.
    if (glyphs.isEmpty())
        return;
    const CanvasFont own = canvas.font();
    const int r = WordArtRadius(rect);
    // One memory of the last shadow copy for the whole text.
    QPoint last(rect.left + r, rect.top + r);
    auto draw = [&](qsizetype i) {
        const ArcGlyph &glyph = glyphs[i];
        setEscapement(canvas, glyph.escapement);
        const Extended shadowAngle =
            (glyph.escapement + static_cast<Extended>(figure.Shadow.Angle) * 10) * kPi / 1800;
        drawShadowAndText(canvas, figure.ClipArc ? &rect : nullptr, figure, glyph.at, shadowAngle, chars[i],
                          own.color, last);
    };
    // Clockwise text is drawn first letter first, the other way last first.
    if (!figure.CounterClockwise)
        for (qsizetype i = 0; i < glyphs.size(); ++i)
            draw(i);
    else
        for (qsizetype i = glyphs.size() - 1; i >= 0; --i)
            draw(i);
    canvas.setFont(own);
}
