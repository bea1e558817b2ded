#include "platform/core/tcolor.h"

namespace {

// The classic desktop scheme, indexed by system colour number.
constexpr TColor kSystemColors[] = {
    RGB(0xC8, 0xC8, 0xC8), // 0 scroll bar
    RGB(0x00, 0x00, 0x00), // 1 desktop
    RGB(0x00, 0x54, 0xE3), // 2 active caption
    RGB(0x7A, 0x96, 0xDF), // 3 inactive caption
    RGB(0xFF, 0xFF, 0xFF), // 4 menu
    RGB(0xFF, 0xFF, 0xFF), // 5 window
    RGB(0x00, 0x00, 0x00), // 6 window frame
    RGB(0x00, 0x00, 0x00), // 7 menu text
    RGB(0x00, 0x00, 0x00), // 8 window text
    RGB(0xFF, 0xFF, 0xFF), // 9 caption text
    RGB(0xD4, 0xD0, 0xC8), // 10 active border
    RGB(0xD4, 0xD0, 0xC8), // 11 inactive border
    RGB(0x80, 0x80, 0x80), // 12 application workspace
    RGB(0x31, 0x6A, 0xC5), // 13 highlight
    RGB(0xFF, 0xFF, 0xFF), // 14 highlight text
    RGB(0xEC, 0xE9, 0xD8), // 15 button face
    RGB(0xAC, 0xA8, 0x99), // 16 button shadow
    RGB(0xAC, 0xA8, 0x99), // 17 grey text
    RGB(0x00, 0x00, 0x00), // 18 button text
    RGB(0xD8, 0xE4, 0xF8), // 19 inactive caption text
    RGB(0xFF, 0xFF, 0xFF), // 20 button highlight
    RGB(0x71, 0x6F, 0x64), // 21 3D dark shadow
    RGB(0xF1, 0xEF, 0xE2), // 22 3D light
    RGB(0x00, 0x00, 0x00), // 23 info text
    RGB(0xFF, 0xFF, 0xE1), // 24 info background
    RGB(0xB5, 0xB5, 0xB5), // 25 (unused)
    RGB(0x00, 0x00, 0x80), // 26 hot light
    RGB(0x3D, 0x95, 0xFF), // 27 gradient active caption
    RGB(0x9D, 0xB9, 0xEB), // 28 gradient inactive caption
    RGB(0x31, 0x6A, 0xC5), // 29 menu highlight
    RGB(0xEC, 0xE9, 0xD8), // 30 menu bar
};

} // namespace

TColor ColorToRGB(TColor c)
{
    if (c == clNone)
        return clWhite;
    if (c == clDefault)
        return clBlack;
    if (isSystemColor(c)) {
        const int index = c & 0xFF;
        if (index < static_cast<int>(std::size(kSystemColors)))
            return kSystemColors[index];
        return clBlack;
    }
    return c & 0x00FFFFFF;
}

QColor toQColor(TColor c)
{
    if (c == clNone)
        return QColor(Qt::transparent);
    const TColor rgb = ColorToRGB(c);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor fromQColor(const QColor &c)
{
    if (!c.isValid() || c.alpha() == 0)
        return clNone;
    return RGB(c.red(), c.green(), c.blue());
}
