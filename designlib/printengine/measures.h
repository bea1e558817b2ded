#pragma once

#include "platform/core/numbers.h"
#include "platform/core/tcolor.h"
#include "platform/graphics/canvasrecords.h"

#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>

class Canvas;
class QPaintDevice;

// Lengths of the print engine: whole hundredths of a millimetre, turned
// into pixels only when a page is drawn at the resolution of its target.

// Unit codes with which callers state the unit of their numbers; any other
// code means hundredths of a millimetre already.
enum class VLPUnitCode : std::uint8_t {
    Hundredths = 0,
    Millimeters = 1,
    Centimeters = 2,
    Inches = 3,
};

// A length that announces every assignment, also one that leaves it as it
// was (whoever listens repaints or recomputes unconditionally).
class TVLPValue
{
public:
    TVLPValue() = default;
    explicit TVLPValue(std::int32_t hundredths) : m_value(hundredths) {}
    TVLPValue(const TVLPValue &) = delete;
    TVLPValue &operator=(const TVLPValue &) = delete;

    std::int32_t Value() const { return m_value; }
    void SetValue(std::int32_t hundredths);

    void SetMillimeters(Extended mm);
    void SetCentimeters(Extended cm);
    void SetInches(Extended inches);
    Extended GetMillimeters() const;
    Extended GetCentimeters() const;
    Extended GetInches() const;
    int GetScreenPixels() const;

    // Called after every Set..., with this value as sender.
    std::function<void(TVLPValue *sender)> OnChange;

private:
    void changed();
    std::int32_t m_value = 0;
};

// One length in every unit, as page mouse events hand it out.
struct TVLPUnits
{
    std::int32_t Hundredths = 0;
    Extended Millimeters = 0;
    Extended Centimeters = 0;
    Extended Inches = 0;
};

// The copies of brush, pen and font that each print object keeps.
struct TVLPBrushRec
{
    TColor Color = clWhite;
    std::uint8_t Style = 0; // BrushStyle order
    friend bool operator==(const TVLPBrushRec &, const TVLPBrushRec &) = default;
};

struct TVLPPenRec
{
    TColor Color = clBlack;
    std::uint8_t Style = 0; // PenStyle order
    std::int32_t Width = 1; // pixels, as the caller set it
    friend bool operator==(const TVLPPenRec &, const TVLPPenRec &) = default;
};

struct TVLPFont
{
    TColor Color = clBlack;
    QString Name;
    std::int32_t Size = 0;  // points
    std::uint8_t Style = 0; // FontStyleFlag bits
    friend bool operator==(const TVLPFont &, const TVLPFont &) = default;
};

// The single entry through which lengths in a unit code become hundredths.
std::int32_t UnitsToHundredthMM(std::uint8_t units, Extended x);
inline std::int32_t UnitsToHundredthMM(VLPUnitCode units, Extended x)
{
    return UnitsToHundredthMM(static_cast<std::uint8_t>(units), x);
}

Extended VLPHundredthsToMillimeters(std::int32_t v);
Extended VLPHundredthsToCentimeters(std::int32_t v);
Extended VLPHundredthsToInches(std::int32_t v);
int VLPHundredthsToScreenPixels(std::int32_t v);
TVLPUnits VLPMakeUnits(std::int32_t v);

// Stored lengths may hold anything a file gives; as device pixels they are
// held within this many pixels of the origin (some 700 m at 600 dpi), so
// sums and differences of device coordinates can never overflow an int.
constexpr int VLPDeviceLimit = 1 << 24;
int VLPClampDevice(std::int64_t pixels);

// Device position of a stored length: computed afresh from the integer
// every time, so rounding never accumulates along a row of cells.
int VLPDevicePosition(std::int32_t v, int dpi, int offset);
// Round(dpi * VLPHundredthsToInches(v)), the same integer, computed mostly
// without the 80-bit unit (a page of barcodes asks for it by the thousand).
std::int64_t VLPRoundedDevicePosition(std::int32_t v, int dpi);
// The other way: pixels at dpi as hundredths of a millimetre, rounded half
// to even as Round(pixels * 2540 / dpi) rounds them, in integers.  dpi > 0.
std::int64_t VLPPixelsToHundredths(std::int64_t pixels, int dpi);

// Millimetres as device pixels at dpi (the canvas's own resolution for the
// first form).  Print objects use the second with the dpi they are drawn at,
// which need not be the canvas's.
int VLPMillimetersToDevice(const Canvas &canvas, Extended mm);
int VLPMillimetersToDevice(int dpi, Extended mm);
int VLPGetDeviceDPI(const QPaintDevice &device);
int VLPGetDeviceDPI(const Canvas &canvas);

// Pixels per inch of the screen the preview is shown on: the primary
// screen's, 96 without one.  Tests replace the source; an empty function
// restores the screen.
int VLPScreenPixelsPerInch();
void VLPSetScreenDpiSource(std::function<int()> source);

// The current printer's physical offsets (the unprintable margin at the
// left and top, in printer pixels).  Until a printer is chosen the source
// gives (0, 0); the printing code installs one that asks the printer.
int VLPPrinterOffsetX();
int VLPPrinterOffsetY();
void VLPSetPrinterOffsetSource(std::function<QPoint()> source);

TVLPBrushRec VLPBrushToRec(const CanvasBrush &brush);
TVLPPenRec VLPPenToRec(const CanvasPen &pen);
TVLPFont VLPFontToRec(const CanvasFont &font);
void VLPRecToBrush(const TVLPBrushRec &rec, CanvasBrush &brush);
void VLPRecToPen(const TVLPPenRec &rec, CanvasPen &pen);
void VLPRecToFont(const TVLPFont &rec, CanvasFont &font);

inline std::int32_t VLPMin(std::int32_t a, std::int32_t b)
{
    return a < b ? a : b;
}
inline std::int32_t VLPMax(std::int32_t a, std::int32_t b)
{
    return a > b ? a : b;
}
inline Extended VLPMinExt(Extended a, Extended b)
{
    return a < b ? a : b;
}
