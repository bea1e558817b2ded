// Word art: turned text and text on a circle, with flat or stepped shadows.

#include "designlib/printengine/shapes.h"
#include "designlib/printengine/textobjects.h"
#include "platform/graphics/canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr Extended kPi = std::numbers::pi_v<Extended>;

bool isBlankText(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0x20; });
}

// Angles of stored designs can be anything; a turn is a turn.
int escapementOf(std::int64_t tenths)
{
    return static_cast<int>(tenths % 3600);
}

QStringList characters(const QString &text)
{
    QStringList out;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype len =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        out << text.mid(i, len);
        i += len;
    }
    return out;
}

void setFontColor(Canvas &canvas, TColor color)
{
    CanvasFont font = canvas.font();
    font.color = color;
    canvas.setFont(font);
}

void setEscapement(Canvas &canvas, int escapement)
{
    CanvasFont font = canvas.font();
    font.escapement = escapement;
    canvas.setFont(font);
}

} // namespace

void TVLPWordArtObject::Draw(Canvas &canvas, int dpi, const PrintObjectHost *, QPoint offset)
{
    if (isBlankText(Text))
        return;
    applyTextRecords(canvas, dpi);
    CanvasPen pen = canvas.pen();
    VLPRecToPen(Pen, pen);
    canvas.setPen(pen);
    const DeviceRect rect{VLPDevicePosition(X1, dpi, offset.x()), VLPDevicePosition(Y1, dpi, offset.y()),
                          VLPDevicePosition(X2, dpi, offset.x()), VLPDevicePosition(Y2, dpi, offset.y())};
    canvas.setBrushStyle(BrushStyle::Clear);
    if (WordartType == static_cast<std::uint8_t>(VLPWordArtType::Line))
        DrawLine(canvas, rect, Text);
    else if (WordartType == static_cast<std::uint8_t>(VLPWordArtType::Arc))
        DrawArc(canvas, rect, Text);
}

void TVLPWordArtObject::drawShadow(Canvas &canvas, QPoint anchor, Extended angle, const QString &text,
                                   const DeviceRect *clip, QPoint *last) const
{
    if (!ShowShadow)
        return;
    const Extended c = std::cos(angle);
    const Extended s = std::sin(angle);
    // The resolution the object is drawn at, which Draw gave the font; the
    // canvas's own may differ (a zoomed view).
    const int dpi = canvas.fontPixelsPerInch();
    auto write = [&](Extended mm, TColor color, bool stepped) -> QPoint {
        const int d = VLPMillimetersToDevice(dpi, mm);
        const QPoint at(anchor.x() + static_cast<int>(Round(c * d)),
                        anchor.y() - static_cast<int>(Round(s * d)));
        if (stepped && at == *last)
            return at;
        setFontColor(canvas, color);
        if (clip)
            canvas.textRect(*clip, at.x(), at.y(), text);
        else
            canvas.textOut(at.x(), at.y(), text);
        return at;
    };
    if (!Shadow3D) {
        write(ShadowDistance, ShadowColor, false);
        return;
    }
    // Steps from the far one (ShadowColor) to the one next to the text
    // (Shadow3DColor).  Steps whose distance comes out as the same pixel
    // count land where the step before them did and are skipped, so only
    // the first step of each distance is visited: a stored step count in
    // the millions then costs no more than the distinct distances.
    const std::int64_t n = static_cast<std::int64_t>(Total3DStep) - 1;
    if (n < 1)
        return;
    auto stepMm = [&](std::int64_t k) { return ShadowDistance / n * k; };
    auto stepPx = [&](std::int64_t k) { return VLPMillimetersToDevice(dpi, stepMm(k)); };
    for (std::int64_t k = n; k >= 1;) {
        const int d = stepPx(k);
        const TColor color = VLPBlendColor(Shadow3DColor, ShadowColor, static_cast<std::int32_t>(n),
                                           static_cast<std::int32_t>(k));
        *last = write(stepMm(k), color, true);
        // The smallest step of this distance; the distance is monotonic in k.
        std::int64_t lo = 1, hi = k;
        while (lo < hi) {
            const std::int64_t mid = lo + (hi - lo) / 2;
            if (stepPx(mid) == d)
                hi = mid;
            else
                lo = mid + 1;
        }
        k = lo - 1;
    }
}

void TVLPWordArtObject::DrawLine(Canvas &canvas, const DeviceRect &rect, const QString &text)
{
    const Extended a = Angle * kPi / 180;
    const int w = canvas.textWidth(text);
    const int h = canvas.textHeight(text);
    const int dx = static_cast<int>(Trunc((rect.width() - w * std::cos(a) - h * std::sin(a)) / 2));
    const int dy = static_cast<int>(Trunc((rect.height() - h * std::cos(a) + w * std::sin(a)) / 2));

    const CanvasFont own = canvas.font();
    setEscapement(canvas, escapementOf(static_cast<std::int64_t>(Angle % 360) * 10));
    const Extended shadowAngle = (static_cast<Extended>(Angle) + ShadowAngle) * kPi / 180;
    const QPoint anchor(rect.left + dx, rect.top + dy);
    QPoint last(rect.left, rect.top);
    drawShadow(canvas, anchor, shadowAngle, text, &rect, &last);

    setFontColor(canvas, own.color);
    canvas.textRect(rect, anchor.x(), anchor.y(), text);
    canvas.setFont(own);
}

void TVLPWordArtObject::DrawArc(Canvas &canvas, const DeviceRect &rect, const QString &text)
{
    const int w = canvas.textWidth(text);
    const int h = canvas.textHeight(text);
    const int radius = std::min(rect.width(), rect.height()) / 2;
    const int inner = radius - h;
    // Circumference in the middle of the letters.  When the circle is just
    // the height of the text it is 0, and no letter can be placed on it.
    const Extended circumference = (radius - h / 2.0L) * 2 * kPi;
    if (circumference == 0)
        return;
    const QPoint centre(rect.left + radius, rect.top + radius);
    const CanvasFont own = canvas.font();
    setEscapement(canvas, escapementOf(static_cast<std::int64_t>(RotateAngle % 360) * 10));

    // Angles in tenths of a degree, counter-clockwise, y up.
    std::int64_t at =
        static_cast<std::int64_t>(RotateAngle % 360) * 10 + 900 + Round(w * 3600.0L / circumference / 2);
    QPoint last = centre;
    auto place = [&](const QString &c, std::int64_t escapement, int r) {
        setEscapement(canvas, escapementOf(escapement));
        const Extended rad = at * kPi / 1800;
        const QPoint anchor(centre.x() + static_cast<int>(Round(std::cos(rad) * r)),
                            centre.y() - static_cast<int>(Round(std::sin(rad) * r)));
        const Extended shadowAngle = (escapement + static_cast<Extended>(ShadowAngle) * 10) * kPi / 1800;
        drawShadow(canvas, anchor, shadowAngle, c, nullptr, &last);
        setFontColor(canvas, own.color);
        canvas.textOut(anchor.x(), anchor.y(), c);
    };

    const QStringList chars = characters(text);
    if (ArcDirection == static_cast<std::uint8_t>(VLPArcDirection::Clockwise)) {
        // Along the outside, first letter first, each standing on the circle.
        for (const QString &c : chars) {
            const int cw = canvas.textWidth(c);
            const std::int64_t half = Round(cw * 1800.0L / circumference);
            place(c, at - half - 900, radius);
            at -= Round(cw * 3600.0L / circumference);
        }
    } else {
        // Along the inside, last letter first, each hanging from the circle.
        for (qsizetype i = chars.size() - 1; i >= 0; --i) {
            const int cw = canvas.textWidth(chars[i]);
            at -= Round(cw * 3600.0L / circumference);
            const std::int64_t half = Round(cw * 1800.0L / circumference);
            place(chars[i], half + at - 2700, inner);
        }
    }
    canvas.setFont(own);
}
