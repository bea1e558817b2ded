/*
 * Draws the postal-code barcode. SetZipCode stores the code and records whether it is digits only,
 * and Draw does nothing unless that check passed. Draw first applies the object's pen and brush
 * records, then paints a background sized for seven digits unless Transparent is set. It then
 * paints one solid bar for each set bit of each digit's six-position pattern.
 */
#include "designlib/printengine/zipbarcode.h"

#include "platform/graphics/canvas.h"

namespace {

constexpr Extended kPitch = 1.67L;    // mm from one bar position to the next
constexpr Extended kBarWidth = 0.55L; // mm
constexpr Extended kBarHeight = 4.0L; // mm
constexpr int kPositions = 6;         // bar positions per digit
constexpr int kBackgroundDigits = 7;

constexpr int kPatterns[10] = {0x39, 0x0F, 0x17, 0x27, 0x1B, 0x2B, 0x33, 0x1D, 0x2D, 0x35};

} // namespace

int TVLPZipBarcode::BarPattern(int digit)
{
    // Anything but 0 to 9 gives an empty pattern, so that digit draws no bars.
    return digit >= 0 && digit <= 9 ? kPatterns[digit] : 0;
}

bool TVLPZipBarcode::IsValidZipCode(const QString &code)
{
    // An empty code passes this check, so it draws the background alone.
    for (const QChar c : code)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool TVLPZipBarcode::SetZipCode(const QString &code)
{
    m_zipCode = code;
    m_valid = IsValidZipCode(code);
    return m_valid;
}

void TVLPZipBarcode::Draw(Canvas &canvas, int dpi, const PrintObjectHost *, QPoint offset)
{
    if (!m_valid)
        return;
    CanvasPen pen = canvas.pen();
    VLPRecToPen(Pen, pen);
    pen.width = 0;
    canvas.setPen(pen);
    CanvasBrush brush = canvas.brush();
    VLPRecToBrush(Brush, brush);
    canvas.setBrush(brush);

    const int x0 = VLPDevicePosition(X1, dpi, offset.x());
    const int y0 = VLPDevicePosition(Y1, dpi, offset.y());
    const int barWidth = VLPMillimetersToDevice(dpi, kBarWidth);
    const int barHeight = VLPMillimetersToDevice(dpi, kBarHeight);
    if (Transparent) {
        canvas.setBrushStyle(BrushStyle::Clear);
    } else {
        canvas.setBrush({BackColor, BrushStyle::Solid});
        canvas.setPenColor(BackColor);
        canvas.setPenStyle(PenStyle::Solid);
        // The width is seven digits of six pitches, less the gap after the last bar: 1.67 × 42 −
        // 1.12 = 69.02 mm.
        const int width =
            VLPMillimetersToDevice(dpi, kPitch * kPositions * kBackgroundDigits - (kPitch - kBarWidth));
        canvas.rectangle({x0, y0, x0 + width, y0 + barHeight});
    }

    canvas.setBrush({BarColor, BrushStyle::Solid});
    canvas.setPenColor(BarColor);
    canvas.setPenStyle(PenStyle::Solid);
    const Extended left = VLPHundredthsToMillimeters(X1);
    for (int i = 0; i < m_zipCode.size(); ++i) {
        const int pattern = BarPattern(m_zipCode[i].unicode() - '0');
        for (int j = 0; j < kPositions; ++j) {
            // 0x20 >> j tests the highest bit at j 0, so bits map to positions from left to right.
            if (!(pattern & (0x20 >> j)))
                continue;
            // Each bar is converted from millimetres on its own, so rounding does not build up
            // from bar to bar.
            const int x =
                VLPMillimetersToDevice(dpi, left + kPitch * kPositions * i + kPitch * j) - offset.x();
            canvas.rectangle({x, y0, x + barWidth, y0 + barHeight});
        }
    }
}
