/*
 * Converts lengths stored as hundredths of a millimetre into other units and device pixels, using
 * integer arithmetic where rounding must match exactly. Screen dpi and printer offsets come from
 * process-wide replaceable sources. Brushes, pens and fonts are copied to and from byte records.
 */
#include "designlib/printengine/measures.h"

#include "platform/graphics/canvas.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>
#include <algorithm>

namespace {

// 25.4 as an extended constant: computing with a double 25.4 would move
// some halves to the other side when rounding.
constexpr Extended kMmPerInch = 25.4L;

// A function-local static exists before first use, whatever the order of static initialisation. It
// starts empty, so screen dpi is asked of Qt.
std::function<int()> &screenDpiSource()
{
    static std::function<int()> source;
    return source;
}

std::function<QPoint()> &printerOffsetSource()
{
    static std::function<QPoint()> source;
    return source;
}

// With no source installed, the offsets are (0, 0).
QPoint printerOffset()
{
    const auto &source = printerOffsetSource();
    return source ? source() : QPoint(0, 0);
}

} // namespace

void TVLPValue::changed()
{
    if (OnChange)
        OnChange(this);
}

void TVLPValue::SetValue(std::int32_t hundredths)
{
    m_value = hundredths;
    changed();
}

void TVLPValue::SetMillimeters(Extended mm)
{
    // 15 mm becomes 1500 hundredths.
    m_value = static_cast<std::int32_t>(Round(mm * 100));
    changed();
}

void TVLPValue::SetCentimeters(Extended cm)
{
    // 1.5 cm becomes 1500 hundredths.
    m_value = static_cast<std::int32_t>(Round(cm * 100 * 10));
    changed();
}

void TVLPValue::SetInches(Extended inches)
{
    // One inch becomes 2540 hundredths.
    m_value = static_cast<std::int32_t>(Round(inches * 100 * kMmPerInch));
    changed();
}

Extended TVLPValue::GetMillimeters() const
{
    return VLPHundredthsToMillimeters(m_value);
}

Extended TVLPValue::GetCentimeters() const
{
    return VLPHundredthsToCentimeters(m_value);
}

Extended TVLPValue::GetInches() const
{
    return VLPHundredthsToInches(m_value);
}

int TVLPValue::GetScreenPixels() const
{
    return VLPHundredthsToScreenPixels(m_value);
}

// Codes 1 to 3 follow VLPUnitCode. Any other code only rounds x, since it is already in
// hundredths; for example, code 3 with 0.5 gives 1270.
std::int32_t UnitsToHundredthMM(std::uint8_t units, Extended x)
{
    // This temporary has no OnChange, so its setters notify nobody; they are used only for their
    // rounding.
    TVLPValue value;
    switch (units) {
    case 1:
        value.SetMillimeters(x);
        return value.Value();
    case 2:
        value.SetCentimeters(x);
        return value.Value();
    case 3:
        value.SetInches(x);
        return value.Value();
    default:
        return static_cast<std::int32_t>(Round(x));
    }
}

Extended VLPHundredthsToMillimeters(std::int32_t v)
{
    return static_cast<Extended>(v) / 100;
}

Extended VLPHundredthsToCentimeters(std::int32_t v)
{
    return static_cast<Extended>(v) / 100 / 10;
}

Extended VLPHundredthsToInches(std::int32_t v)
{
    return static_cast<Extended>(v) / 100 / kMmPerInch;
}

// There are 2540 hundredths per inch, so 2540 at 96 dpi gives 96 pixels. Unlike the device
// functions, this does not clamp.
int VLPHundredthsToScreenPixels(std::int32_t v)
{
    return static_cast<int>(Round(static_cast<Extended>(v) / 2540 * VLPScreenPixelsPerInch()));
}

TVLPUnits VLPMakeUnits(std::int32_t v)
{
    TVLPUnits u;
    u.Hundredths = v;
    u.Millimeters = static_cast<Extended>(v) / 100;
    u.Centimeters = static_cast<Extended>(v) / 1000;
    u.Inches = static_cast<Extended>(v) / 100 / kMmPerInch;
    return u;
}

int VLPClampDevice(std::int64_t pixels)
{
    // Clamps to ±2^24 in 64 bits before narrowing, so the cast to int cannot overflow.
    return static_cast<int>(std::clamp<std::int64_t>(pixels, -VLPDeviceLimit, VLPDeviceLimit));
}

std::int64_t VLPRoundedDevicePosition(std::int32_t v, int dpi)
{
    // v * dpi / 2540 exactly, in integers.  Away from a tie the 80-bit
    // product below rounds to the same neighbour: its error is below 1e-9
    // pixel for any 32-bit v, and the exact value lies at least 1/2540 from
    // a half.  A tie is left to the 80-bit formula, whose own rounding
    // decides it.
    const std::int64_t n = std::int64_t{v} * dpi;
    std::int64_t q = n / 2540;
    std::int64_t r = n % 2540;
    // C++ division truncates toward zero; this turns it into floor division with r in [0, 2540).
    // For v = -1 at 600 dpi: q = -1, r = 1940, which rounds to 0.
    if (r < 0) {
        --q;
        r += 2540;
    }
    // For v = 1000 at 600 dpi: q = 236, r = 560, and 2r < 2540 gives 236 (exactly 236.22).
    if (2 * r != 2540)
        return 2 * r < 2540 ? q : q + 1;
    return Round(dpi * VLPHundredthsToInches(v));
}

std::int64_t VLPPixelsToHundredths(std::int64_t pixels, int dpi)
{
    // A quotient of integers is a tie exactly or lies 1/dpi or more from
    // one, so the exact rule here is what the rounded 80-bit quotient gives.
    const std::int64_t n = pixels * 2540;
    std::int64_t q = n / dpi;
    std::int64_t r = n % dpi;
    // This is the same floor correction as above, and needs dpi > 0.
    if (r < 0) {
        --q;
        r += dpi;
    }
    // Halves go up only from an odd q, which gives round half to even. For 3 pixels at 600 dpi: q
    // = 12, r = 420, so the result is 13.
    if (2 * r > dpi || (2 * r == dpi && (q & 1) != 0))
        ++q;
    return q;
}

int VLPDevicePosition(std::int32_t v, int dpi, int offset)
{
    // The inner clamp bounds the position before the 64-bit subtraction; the outer clamp bounds
    // the shifted result.
    return VLPClampDevice(VLPClampDevice(VLPRoundedDevicePosition(v, dpi)) - std::int64_t{offset});
}

int VLPMillimetersToDevice(const Canvas &canvas, Extended mm)
{
    return VLPMillimetersToDevice(canvas.dpi(), mm);
}

int VLPMillimetersToDevice(int dpi, Extended mm)
{
    // 25.4 mm at 300 dpi gives 300 pixels.
    return VLPClampDevice(Round(mm * dpi / kMmPerInch));
}

int VLPGetDeviceDPI(const QPaintDevice &device)
{
    // Only the horizontal logical dpi is used.
    return device.logicalDpiX();
}

int VLPGetDeviceDPI(const Canvas &canvas)
{
    return canvas.dpi();
}

int VLPScreenPixelsPerInch()
{
    if (const auto &source = screenDpiSource())
        return source();
    // Screens are asked only when the application is a QGuiApplication; otherwise the result falls
    // back to 96.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            return static_cast<int>(Round(screen->logicalDotsPerInchX()));
    return 96;
}

void VLPSetScreenDpiSource(std::function<int()> source)
{
    screenDpiSource() = std::move(source);
}

int VLPPrinterOffsetX()
{
    return printerOffset().x();
}

int VLPPrinterOffsetY()
{
    return printerOffset().y();
}

void VLPSetPrinterOffsetSource(std::function<QPoint()> source)
{
    printerOffsetSource() = std::move(source);
}

TVLPBrushRec VLPBrushToRec(const CanvasBrush &brush)
{
    return {brush.color, static_cast<std::uint8_t>(brush.style)};
}

TVLPPenRec VLPPenToRec(const CanvasPen &pen)
{
    return {pen.color, static_cast<std::uint8_t>(pen.style), pen.width};
}

TVLPFont VLPFontToRec(const CanvasFont &font)
{
    return {font.color, font.name, font.size, font.style};
}

void VLPRecToBrush(const TVLPBrushRec &rec, CanvasBrush &brush)
{
    brush.color = rec.Color;
    brush.style = brushStyleFromByte(rec.Style);
}

void VLPRecToPen(const TVLPPenRec &rec, CanvasPen &pen)
{
    pen.color = rec.Color;
    pen.style = penStyleFromByte(rec.Style);
    pen.width = rec.Width;
}

void VLPRecToFont(const TVLPFont &rec, CanvasFont &font)
{
    font.color = rec.Color;
    font.name = rec.Name;
    font.size = rec.Size;
    // Only the four listed style flags survive; other bits in the record are dropped.
    font.style = rec.Style & (FontBold | FontItalic | FontUnderline | FontStrikeOut);
}
