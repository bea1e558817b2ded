/*
 * Maps pixel formats to the bit depths of their stored blocks, builds the shared stock palettes
 * and makes the error values the icon classes throw. HasColourTable rests on BitsPerPixel, so the
 * formats of 8 bits or fewer are the palette ones. StockPalette256 appends SystemPalette16, which
 * makes the system colours its last 16 entries.
 */
#include "album/icons/exicontypes.h"

int BitsPerPixel(TPixelFormat format)
{
    switch (format) {
    case TPixelFormat::pf1bit:
        return 1;
    case TPixelFormat::pf4bit:
        return 4;
    case TPixelFormat::pf8bit:
        return 8;
    case TPixelFormat::pf15bit:
    case TPixelFormat::pf16bit:
        return 16;
    case TPixelFormat::pf24bit:
        return 24;
    case TPixelFormat::pf32bit:
        return 32;
    }
    // Reached only for a value outside the enumerators, which therefore reports 0 bits.
    return 0;
}

bool HasColourTable(TPixelFormat format)
{
    return BitsPerPixel(format) <= 8;
}

const TExPalette &StockPalette256()
{
    // Built once, on the first call: 216 cube entries (6 x 6 x 6 in steps of 51, so level 5 gives
    // 255), 24 greys from 10 to 240, then the 16 system colours, 256 in all. With red varying
    // slowest, qRgb(255, 0, 0) sits at index 5 * 36 = 180.
    static const TExPalette palette = [] {
        TExPalette p;
        p.reserve(256);
        // Red varies slowest.
        for (int r = 0; r < 6; ++r)
            for (int g = 0; g < 6; ++g)
                for (int b = 0; b < 6; ++b)
                    p.append(qRgb(r * 51, g * 51, b * 51));
        for (int grey = 10; grey <= 240; grey += 10)
            p.append(qRgb(grey, grey, grey));
        p.append(SystemPalette16());
        return p;
    }();
    return palette;
}

const TExPalette &StockPalette2()
{
    static const TExPalette palette{qRgb(0, 0, 0), qRgb(255, 255, 255)};
    return palette;
}

TExPalette SystemPalette16()
{
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

EIconGraphicError EIconGraphicError::invalidIcon()
{
    // Each factory pairs a kind with its fixed Latin-1 text; invalidCursor is also of kind
    // InvalidGraphic, not a kind of its own.
    return {Kind::InvalidGraphic, QString::fromLatin1(kInvalidIconText)};
}

EIconGraphicError EIconGraphicError::invalidCursor()
{
    return {Kind::InvalidGraphic, QString::fromLatin1(kInvalidCursorText)};
}

EIconGraphicError EIconGraphicError::invalidPixelFormat()
{
    return {Kind::InvalidGraphic, QString::fromLatin1(kInvalidPixelFormatText)};
}

EIconGraphicError EIconGraphicError::rangeError()
{
    return {Kind::RangeError, QString::fromLatin1(kRangeErrorText)};
}
