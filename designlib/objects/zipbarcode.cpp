/*
 * Keeps a six-digit postal code normalised with a leading check digit and stored reversed, and
 * draws it as bars. forEachBar turns each stored character into a six-position pattern from the
 * print engine. Paint, DrawToCanvas and the print engine's clipped barcode all place the bars on
 * the same millimetre pitch and bar size. The code comes from SetZipCode or, in field mode, from
 * the data link, whose callbacks are FieldActiveChange and FieldDataChange. Resizing does nothing,
 * so fitting only centres the object.
 */
#include "designlib/objects/zipbarcode.h"

#include "designlib/objects/shapes.h"
#include "designlib/objects/textlabelhost.h"
#include "designlib/objects/texttable.h"
#include "designlib/printengine/document.h"
#include "designlib/printengine/recordingcanvas.h"
#include "designlib/printengine/zipbarcode.h"
#include "platform/graphics/canvas.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kTextZipBarcode = 29;
constexpr int kDigits = 6;
constexpr int kPositions = 6;         // bar positions per character
constexpr Extended kPitch = 1.67L;    // mm from one bar position to the next
constexpr Extended kBarWidth = 0.55L; // mm
constexpr Extended kBarHeight = 4.0L; // mm

bool isCodeDigit(QChar c)
{
    // Only ASCII digits count, so other characters, including other scripts' digits, are dropped.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

TVLZipBarcode::TVLZipBarcode(DesignHost *owner)
    : TVLGraphic(owner), m_link([this] { FieldActiveChange(); }, [this] { FieldDataChange(); })
{
    SetObjectType(TObjectType::otZipBarcode);
    SetKindName(GetLanguageText(kTextZipBarcode));
    // An empty code normalises to six zeros with check digit 0, giving "0000000".
    m_storedCode = ReverseDigits(AddCheckDigit(QString()));
    m_link.SetDataLink(owner ? owner->dataLink() : nullptr);
}

QString TVLZipBarcode::AddCheckDigit(const QString &text)
{
    QString digits;
    for (const QChar c : text)
        if (isCodeDigit(c))
            digits.append(c);
    // "12-34567" keeps the digits "1234567" and is cut to "123456"; "12" is padded to "120000".
    digits.truncate(kDigits);
    while (digits.size() < kDigits)
        digits.append(QLatin1Char('0'));
    int sum = 0;
    for (const QChar c : digits)
        sum += c.unicode() - '0';
    // The check digit brings the digit sum to a multiple of 10: "123456" sums to 21, so (10 - 1) %
    // 10 = 9 gives "9123456". A sum of 20 gives 0, not 10.
    return QString::number((10 - sum % 10) % 10) + digits;
}

QString TVLZipBarcode::ReverseDigits(const QString &text)
{
    QString reversed = text;
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}

QString TVLZipBarcode::GetZipCode() const
{
    // Stored "6543219" reversed is "9123456"; dropping the check digit leaves "123456".
    return ReverseDigits(m_storedCode).mid(1);
}

void TVLZipBarcode::SetZipCode(const QString &value)
{
    // The same normalise-then-reverse form as the constructor, so the stored code always holds
    // seven digits.
    changeStyle(m_storedCode, ReverseDigits(AddCheckDigit(value)));
}

void TVLZipBarcode::SetBarColor(TColor color)
{
    changeStyle(m_barColor, color);
}

void TVLZipBarcode::SetBackColor(TColor color)
{
    changeStyle(m_backColor, color);
}

void TVLZipBarcode::SetTransparent(bool value)
{
    changeStyle(m_transparent, value);
}

// --- data binding ---

void TVLZipBarcode::SetDataField(const QString &name)
{
    m_dataField = name;
    // Rebinds at once, so a name set while the link is active takes effect without waiting for a
    // change.
    FieldActiveChange();
}

void TVLZipBarcode::FieldActiveChange()
{
    // In fixed mode the link is ignored and the typed code stays.
    if (m_dataGubun != TVLDataGubun::dgField)
        return;
    if (m_link.Active()) {
        // A name the data source lacks is bound as an empty name, which unbinds the field.
        m_link.SetFieldName(m_link.GetDataSource()->HasField(m_dataField) ? m_dataField : QString());
    } else {
        m_link.SetFieldName(QString());
        // An inactive source resets the code to zeros.
        SetZipCode(QString());
    }
}

void TVLZipBarcode::FieldDataChange()
{
    // The field's display text is normalised like typed input, so any text gives seven digits.
    if (m_dataGubun == TVLDataGubun::dgField && m_link.HasField())
        SetZipCode(m_link.DisplayText());
}

// --- drawing ---

template <typename Draw> void TVLZipBarcode::forEachBar(Draw draw) const
{
    // The stored code holds digits only: every way in normalises it.
    for (int c = 0; c < m_storedCode.size(); ++c) {
        // The pattern for the digit's value is read from its highest of six bits down, so bit 5 is
        // position 0.
        const int pattern = TVLPZipBarcode::BarPattern(m_storedCode[c].unicode() - '0');
        for (int i = 0; i < kPositions; ++i)
            if (pattern & (1 << (kPositions - 1 - i)))
                draw(c, i);
    }
}

void TVLZipBarcode::Paint(Canvas &canvas)
{
    canvas.setPen(Pen().toCanvasPen());
    canvas.setBrush(Brush());
    shapes::ClipToSheet(*this, canvas);
    // A transparent barcode only clears the brush and fills no background.
    if (m_transparent) {
        canvas.setBrushStyle(BrushStyle::Clear);
    } else {
        canvas.setBrush({m_backColor, BrushStyle::Solid});
        canvas.fillRect({0, 0, Width(), Height()});
    }
    canvas.setBrush({m_barColor, BrushStyle::Solid});
    canvas.setPen({m_barColor, PenStyle::Solid, 0});
    const int barWidth = MMToPixels(kBarWidth);
    // Bars run from y = 1 to the bar height plus 1, the same one-pixel offset as the x positions.
    const int bottom = MMToPixels(kBarHeight) + 1;
    forEachBar([&](int c, int i) {
        // Character 1, position 2 sits 1.67 × 8 = 13.36 mm from the left, rounded once as a whole.
        const int x = MMToPixels(kPitch * (kPositions * c + i)) + 1;
        canvas.rectangle({x, 1, x + barWidth, bottom});
    });
}

void TVLZipBarcode::DrawToCanvas(Canvas &canvas, Extended scale)
{
    // A label image shows the bars only, opaque or not.
    shapes::ApplyThumbnailStyle(*this, canvas, scale);
    canvas.setBrush({m_barColor, BrushStyle::Solid});
    canvas.setPen({m_barColor, canvas.pen().style, 0});
    Extended left = 0;
    Extended top = 0;
    shapes::ThumbnailOrigin(*this, left, top);
    // The object's position relative to the thumbnail origin, in millimetres.
    left = ObjectLeftMM() - left;
    top = ObjectTopMM() - top;
    // x1 and x2 are the edges of a bar at offset 0, and each bar adds its rounded offset f, so
    // every bar comes out the same rounded width.
    const int x1 = RoundToPixel(scale * left);
    const int x2 = RoundToPixel(scale * (left + kBarWidth));
    const int y1 = RoundToPixel(scale * top) + 1;
    const int y2 = RoundToPixel(scale * (top + kBarHeight)) + 1;
    forEachBar([&](int c, int i) {
        // Each offset is rounded from its exact value, so rounding errors do not pile up from bar
        // to bar.
        const int f = RoundToPixel(scale * kPitch * kPositions * c + scale * kPitch * i) + 1;
        canvas.rectangle({x1 + f, y1, x2 + f, y2});
    });
}

void TVLZipBarcode::PrintTo(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended clipAdjustX,
                            Extended clipAdjustY)
{
    const CellPrint cell = BeginCellPrint(document, cellLeft, cellTop, clipAdjustX, clipAdjustY);
    // Nothing is recorded without a cell canvas.
    if (!cell.canvas)
        return;
    // The stored form (reversed, with its check digit) is passed, so the page draws the same
    // characters as the screen.
    cell.canvas->ZipBarcodeClipped(m_storedCode, m_barColor, cell.box.X1, cell.box.Y1, cell.box.X2,
                                   cell.box.Y2, m_backColor, m_transparent, cell.outer, cell.inner);
}

// --- editing: the size is fixed ---

bool TVLZipBarcode::Edit(EditAction)
{
    // Editing works only in a text-label host, and the edit action is ignored.
    auto *host = dynamic_cast<TextLabelHost *>(Designer());
    if (!host || !host->editProperties(*this))
        return false;
    // Only a confirmed dialog marks the design modified and renders the label image again.
    Designer()->setModified(true);
    host->renderCurrentLabelImage();
    return true;
}

// The size is fixed in millimetres, so the resize calls do nothing.
void TVLZipBarcode::BeginResize(int, int, int) {}

void TVLZipBarcode::EndResize(int, int) {}

bool TVLZipBarcode::ResizeBy(int, int)
{
    // Returning false refuses every resize step.
    return false;
}

void TVLZipBarcode::FitToSheet()
{
    CenterOnSheet();
}
