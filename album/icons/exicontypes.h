#pragma once

#include <QList>
#include <QRgb>
#include <QString>
#include <stdexcept>

// The colour depths an icon or cursor image is stored in.  A 16-bit block
// without colour masks is 5-5-5 (pf15bit); with masks it is pf16bit.
enum class TPixelFormat { pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit };

// Bits per pixel of the block a format is stored in (15-bit blocks say 16).
int BitsPerPixel(TPixelFormat format);
// Palette formats carry a colour table of 2, 16 or 256 entries.
bool HasColourTable(TPixelFormat format);

// A colour table (the stand-in for a palette handle); empty: no palette.
using TExPalette = QList<QRgb>;

// The two stock palettes: 256 entries (the 6 x 6 x 6 colour cube, 24 greys,
// the 16 system colours) and black and white.
const TExPalette &StockPalette256();
const TExPalette &StockPalette2();
// The 16 system colours (the last 16 entries of the 256-entry palette).
TExPalette SystemPalette16();

// Every failure of the icon and cursor classes: a file or clipboard block
// that is not an icon or cursor, a pixel format the format cannot hold, an
// index or size out of range, a file that cannot be opened.  what() is the
// message the user sees.
class EIconGraphicError : public std::runtime_error
{
public:
    enum class Kind { InvalidGraphic, RangeError, FileError };

    EIconGraphicError(Kind kind, const QString &message)
        : std::runtime_error(message.toStdString()), m_kind(kind)
    {
    }
    Kind kind() const { return m_kind; }
    QString message() const { return QString::fromStdString(what()); }

    static EIconGraphicError invalidIcon();
    static EIconGraphicError invalidCursor();
    static EIconGraphicError invalidPixelFormat();
    static EIconGraphicError rangeError();

private:
    Kind m_kind;
};

inline constexpr char kInvalidIconText[] = "Invalid Icon or Cursor";
inline constexpr char kInvalidCursorText[] = "Invalid cursor";
inline constexpr char kInvalidPixelFormatText[] = "Pixel Format Not Valid for Icons or Cursors";
inline constexpr char kRangeErrorText[] = "Range check error";
