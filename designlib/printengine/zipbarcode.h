#pragma once

#include "designlib/printengine/shapes.h"

#include <QString>

// The postal-code barcode: every decimal digit becomes four bars out of six
// positions.  The background always leaves room for seven digits.
class TVLPZipBarcode : public TVLPSimpleShape
{
public:
    TVLPZipBarcode() : TVLPSimpleShape(VLPTypeCode::ZipBarcode) {}
    void Draw(Canvas &canvas, int dpi, const PrintObjectHost *preview, QPoint offset) override;

    const QString &ZipCode() const { return m_zipCode; }
    // Keeps the code whatever it holds; returns whether it is drawable (only
    // the digits 0 to 9).  A code that is not draws nothing at all, so a
    // print job never stops half way over a bad label.
    bool SetZipCode(const QString &code);
    bool HasValidZipCode() const { return m_valid; }
    static bool IsValidZipCode(const QString &code);

    // Bar positions of a digit, the leftmost bar in the highest of six bits.
    static int BarPattern(int digit);

    TColor BarColor = clBlack;
    TColor BackColor = clWhite;
    bool Transparent = false;

private:
    QString m_zipCode;
    bool m_valid = true;
};
