#pragma once

#include "designlib/objects/datagubun.h"
#include "designlib/objects/fieldlink.h"
#include "designlib/objects/graphic.h"

#include <QString>

// A six-digit postal code as a row of bars for mail sorting: each digit and
// a check digit become six bar positions of which four carry a bar.  The
// code is typed in or taken from a field of the designer's data source.
// Bar sizes are fixed in millimetres, so the object keeps its size.
class TVLZipBarcode : public TVLGraphic
{
public:
    explicit TVLZipBarcode(DesignHost *owner = nullptr);

    // The six digits in reading order.  Anything given is normalised: only
    // the digits 0-9 are kept, cut or padded with "0" to six.
    QString GetZipCode() const;
    void SetZipCode(const QString &value);
    // The six digits reversed, then the check digit: what is drawn.
    const QString &StoredCode() const { return m_storedCode; }

    TVLDataGubun DataGubun() const { return m_dataGubun; }
    void SetDataGubun(TVLDataGubun value) { m_dataGubun = value; }
    const QString &DataField() const { return m_dataField; }
    // Stores the name and binds it when the source has such a field.
    void SetDataField(const QString &name);
    const FieldLink &Link() const { return m_link; }

    TColor BarColor() const { return m_barColor; }
    void SetBarColor(TColor color);
    TColor BackColor() const { return m_backColor; }
    void SetBackColor(TColor color);
    bool GetTransparent() const { return m_transparent; }
    void SetTransparent(bool value);

    // The check digit followed by the six normalised digits.
    static QString AddCheckDigit(const QString &text);
    static QString ReverseDigits(const QString &text);

    void Paint(Canvas &canvas) override;
    bool Edit(EditAction action) override;
    void DrawToCanvas(Canvas &canvas, Extended scale) override;
    void PrintTo(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended clipAdjustX,
                 Extended clipAdjustY) override;
    void BeginResize(int x, int y, int handle) override;
    void EndResize(int x, int y) override;
    bool ResizeBy(int dx, int dy) override;
    // Centres the object on the label: its size is fixed.
    void FitToSheet() override;

    void FieldActiveChange();
    void FieldDataChange();

private:
    // Calls draw(c, i) for every bar: character c of the stored code and
    // bar position i of its digit.
    template <typename Draw> void forEachBar(Draw draw) const;

    QString m_storedCode;
    TVLDataGubun m_dataGubun = TVLDataGubun::dgFixed;
    QString m_dataField;
    TColor m_barColor = clBlack;
    TColor m_backColor = clWhite;
    bool m_transparent = false;
    FieldLink m_link;
};
