/*
 * Implements the label barcode object, which keeps its settings, pushes them into a TCustomEAN
 * component and records the component's painting as vector shapes that are then replayed to the
 * designer, thumbnails and printed pages. Render is the central path: Component picks the
 * designer's component or the shared one, ApplyToComponent loads it, a RenderKey comparison skips
 * an unchanged redraw, and KeepDrawing records a new picture. A field-bound object gets its Value
 * through the FieldLink callbacks, and a serial one through SerialValue when printed, after which
 * CurrentNo advances.
 */
#include "designlib/objects/barcodeobject.h"

#include "designlib/objects/barcode/eancomponent.h"
#include "designlib/objects/barcoderenderer.h"
#include "designlib/objects/designhost.h"
#include "designlib/objects/shapes.h"
#include "designlib/objects/textlabelhost.h"
#include "designlib/objects/texttable.h"
#include "designlib/printengine/measures.h"
#include "designlib/printengine/recordedpicture.h"
#include "designlib/printengine/recordingcanvas.h"
#include "designlib/printengine/textobjects.h"
#include "platform/core/numbers.h"
#include "platform/graphics/canvas.h"

#include <QImage>
#include <QLocale>

#include <algorithm>
#include <optional>

namespace {

// Index handed to GetLanguageText for the object's kind name.
constexpr std::uint32_t kTextBarcode = 28;
// The component draws in screen pixels; its recording keeps that resolution
// so the readable text has the size it had in the dialog.
constexpr int kRenderDpi = 96;

// Turns a component pixel coordinate, taken at kRenderDpi, into the hundredths unit that the text
// object's X1 and Y1 hold.
std::int32_t Hundredths(int pixels)
{
    return static_cast<std::int32_t>(VLPPixelsToHundredths(pixels, kRenderDpi));
}

// The readable text of a turned barcode turns with its bars, about the
// text's anchor point as the component placed it.
class TurnedBarcodeText : public TVLPTextObject
{
public:
    // The text records are applied first and only the escapement is then overridden, so the font
    // keeps everything else the records set and takes the component's angle; X1 and Y1 become
    // device positions at the target dpi plus the preview offset.
    void Draw(Canvas &canvas, int dpi, const PrintObjectHost *preview, QPoint offset) override
    {
        applyTextRecords(canvas, dpi);
        CanvasFont font = canvas.font();
        font.escapement = Escapement;
        canvas.setFont(font);
        canvas.textOut(VLPDevicePosition(X1, dpi, offset.x()), VLPDevicePosition(Y1, dpi, offset.y()), Text);
    }
    int Escapement = 0; // tenths of a degree
};

// Receives the component's paint calls and adds them to the picture: filled and hatched boxes as
// rectangles, readable text as turned text objects.
class RecordingSink : public BarcodeSink
{
public:
    explicit RecordingSink(RecordedPicture &picture) : m_picture(picture) {}
    // Made only for a barcode with text to measure.
    Canvas &measure() override
    {
        // The measuring canvas is made on first use over a 1x1 scratch image and then reused for
        // the sink's lifetime, at the same dpi as the recording so measured and drawn text agree.
        if (!m_measure) {
            m_scratch = QImage(1, 1, QImage::Format_RGB32);
            m_measure.emplace(&m_scratch);
            m_measure->setDpi(kRenderDpi);
            m_measure->setFontPixelsPerInch(kRenderDpi);
        }
        return *m_measure;
    }
    void fill(const DeviceRect &rect, TColor color) override { add(rect, color, BrushStyle::Solid); }
    // The red cross-hatched box is what a failed render leaves as its picture.
    void hatch(const DeviceRect &rect) override { add(rect, clRed, BrushStyle::DiagCross); }
    void text(int x, int y, const QString &text, const CanvasFont &font) override
    {
        auto object = std::make_unique<TurnedBarcodeText>();
        object->Escapement = font.escapement;
        object->X1 = Hundredths(x);
        object->Y1 = Hundredths(y);
        object->Text = text;
        // A clear brush keeps the text from painting a background box over the bars.
        object->Brush.Style = static_cast<std::uint8_t>(BrushStyle::Clear);
        object->Font = TVLPFont{font.color, font.name, font.size, font.style};
        m_picture.add(std::move(object));
    }

private:
    void add(const DeviceRect &rect, TColor color, BrushStyle style)
    {
        // A rectangle without an outline fills one pixel less to the right
        // and bottom: the box is widened by that pixel.
        m_picture.addFilledBox(DeviceRect{rect.left, rect.top, rect.right + 1, rect.bottom + 1},
                               TVLPBrushRec{color, static_cast<std::uint8_t>(style)});
    }
    // The picture is owned by the caller and must outlive the sink.
    RecordedPicture &m_picture;
    // Declared before m_measure so the canvas is destroyed before the image it paints on.
    QImage m_scratch;
    std::optional<Canvas> m_measure;
};

} // namespace

// A function-local static, made on the first call and kept to program exit, so every caller
// without a designer component shares its state.
TCustomEAN &SharedBarcodeComponent()
{
    static TCustomEAN renderer;
    return renderer;
}

std::unique_ptr<MetafilePicture> RenderBarcodePicture(TCustomEAN &ean)
{
    // The picture has the component's pixel size and the paint box is the whole component, so
    // stretching it later scales bars and text together.
    auto picture = std::make_unique<RecordedPicture>(QSize(ean.Width(), ean.Height()), kRenderDpi);
    RecordingSink sink(*picture);
    ean.PaintBarcode(sink, DeviceRect{0, 0, ean.Width(), ean.Height()});
    return picture;
}

int BarcodeComponentWidth(TCustomEAN &ean)
{
    // The one-pixel allowance lets a minimal width of 269 still take the narrow width (268 <=
    // 268), while 270 gives 269 and takes the wide one.
    return ean.MinimalWidth() - 1 <= kBarcodeNarrowWidth ? kBarcodeNarrowWidth : kBarcodeWideWidth;
}

void SizeBarcodeComponent(TCustomEAN &ean)
{
    const int length = BarcodeComponentWidth(ean);
    // Any angle not a multiple of 180 exchanges the bounds: 90 and -90 give (135, length), and so
    // does 45.
    if (ean.Angle() % 180 != 0)
        ean.SetBounds(kBarcodeComponentHeight, length);
    else
        ean.SetBounds(length, kBarcodeComponentHeight);
}

QString BarcodeNumberText(Extended number, bool paddingZero, int width)
{
    // Shortest form that reads back as the same double, so 12 gives "12" rather than a padded
    // decimal.
    QString text = QString::number(static_cast<double>(number), 'g', QLocale::FloatingPointShortest);
    if (!paddingZero)
        return text;
    const bool negative = text.startsWith(u'-');
    QString digits = negative ? text.mid(1) : text;
    // A width from a file is held to what a barcode can hold.
    width = std::min(width, kMaxBarcodeNumberWidth);
    // The sign counts toward the width: -5 at width 4 gives digits "5", digitsWidth 3, "005" and
    // then "-005"; a width at or below the digit count adds nothing.
    const int digitsWidth = negative ? width - 1 : width;
    if (digits.size() < digitsWidth)
        digits = QString(digitsWidth - digits.size(), u'0') + digits;
    return negative ? u'-' + digits : digits;
}

// The link's two callbacks route activation and data changes to this object, and an owner's data
// link is taken up at once.
TVLBarcode::TVLBarcode(DesignHost *owner)
    : TVLGraphic(owner), m_link([this] { ActiveChanged(); }, [this] { DataChanged(); })
{
    SetObjectType(TObjectType::otBarcode);
    SetKindName(GetLanguageText(kTextBarcode));
    SetBrush({Brush().color, BrushStyle::Clear});
    m_link.SetDataLink(owner ? owner->dataLink() : nullptr);
}

TVLBarcode::~TVLBarcode() = default;

void TVLBarcode::SetDataField(const QString &name)
{
    // Calling ActiveChanged right away rebinds an active link to the new field, or shows the
    // placeholder when the link is inactive.
    m_dataField = name;
    ActiveChanged();
}

void TVLBarcode::ActiveChanged()
{
    // Only field-bound objects follow the link; typed and serial values are left alone.
    if (m_dataGubun != TVLDataGubun::dgField)
        return;
    if (m_link.Active()) {
        m_link.SetFieldName(m_dataField);
    } else {
        m_link.SetFieldName(QString());
        // With no active link the value becomes the placeholder "x" and is drawn, so the designer
        // still shows a barcode.
        Value = QStringLiteral("x");
        Render();
    }
}

void TVLBarcode::DataChanged()
{
    // Nothing happens until the link has a field to read, which ActiveChanged gives it.
    if (m_dataGubun != TVLDataGubun::dgField || !m_link.HasField())
        return;
    Value = m_link.DisplayText();
    Render();
}

void TVLBarcode::RefreshValue()
{
    // Typed and serial objects keep Value as it is and are only redrawn.
    if (m_dataGubun == TVLDataGubun::dgField)
        Value = m_link.HasField() ? m_link.DisplayText() : QStringLiteral("x");
    Render();
}

void TVLBarcode::ApplyToComponent(TCustomEAN &ean) const
{
    ean.SetTypBarCode(TypBarCode);
    ean.SetBarCode(Value);
    ean.SetShowLabels(ShowLabels);
    ean.SetAngle(Angle);
    // SizeBarcodeComponent reads MinimalWidth and Angle, so it comes after the type, value and
    // angle are set.
    SizeBarcodeComponent(ean);
    ean.SetTransparent(Transparent);
    ean.SetBackgroundColor(BackgroundColor);
    ean.SetLinesColor(LinesColor);
    ean.SetStartStopLines(StartStopLines);
    ean.SetFont(BarFont);
}

void TVLBarcode::GetFromComponent(const TCustomEAN &ean)
{
    // The same settings ApplyToComponent writes, read back; the component's size is not taken.
    TypBarCode = ean.TypBarCode();
    ShowLabels = ean.ShowLabels();
    Transparent = ean.Transparent();
    BackgroundColor = ean.BackgroundColor();
    LinesColor = ean.LinesColor();
    Angle = ean.Angle();
    StartStopLines = ean.StartStopLines();
    BarFont = ean.Font();
    Value = ean.BarCode();
}

TCustomEAN &TVLBarcode::Component() const
{
    // No designer, or a designer without a renderer, falls back to the shared component.
    BarcodeRenderer *renderer = Designer() ? Designer()->barcodeRenderer() : nullptr;
    return renderer ? renderer->component() : SharedBarcodeComponent();
}

TVLBarcode::RenderKey TVLBarcode::CurrentRenderKey(const TCustomEAN &ean) const
{
    // The component's address is part of the key, so moving between the designer's component and
    // the shared one always redraws.
    return RenderKey{&ean,       TypBarCode, Value, ShowLabels,    Transparent, BackgroundColor,
                     LinesColor, BarFont,    Angle, StartStopLines};
}

void TVLBarcode::KeepDrawing(TCustomEAN &ean)
{
    // The key is cleared first; Render sets it afterwards, while a draw from Edit leaves it empty
    // so the next Render always redraws.
    m_renderedFrom.reset();
    m_picture = RenderBarcodePicture(ean);
    // Any paint error other than erOK marks the render as failed, though the recorded picture is
    // still kept.
    m_rendered = ean.LastPaintError() == TLastPaintError::erOK;
    if (Designer())
        Designer()->repaintObject(*this);
}

void TVLBarcode::Render()
{
    TCustomEAN &ean = Component();
    // The drawing depends on nothing but these settings: the same settings
    // again (the next label of a run printing the same code, a record
    // moving to an equal value) keep the picture they drew.
    // The component is still left with this object's settings, as callers
    // that read it after a render expect.
    RenderKey key = CurrentRenderKey(ean);
    // The component is loaded before the comparison, so even a skipped redraw leaves it holding
    // this object's settings.
    ApplyToComponent(ean);
    // For example, the second of two labels with the same value and settings finds an equal key
    // and keeps the first one's picture.
    if (m_picture && m_renderedFrom == key)
        return;
    KeepDrawing(ean);
    m_renderedFrom = std::move(key);
}

bool TVLBarcode::Edit(EditAction action)
{
    DesignHost *host = Designer();
    BarcodeRenderer *renderer = host ? host->barcodeRenderer() : nullptr;
    // False when there is no designer or renderer or the dialog was cancelled; the picture then
    // stays as it was.
    if (!renderer || !renderer->editBarcode(*this, action))
        return false;
    // editBarcode does not render, so the picture is drawn from the component as the dialog left
    // it.
    KeepDrawing(renderer->component());
    host->setModified(true);
    // Only hosts that are text label hosts refresh their current label image.
    if (auto *labels = dynamic_cast<TextLabelHost *>(host))
        labels->renderCurrentLabelImage();
    // The hatch alone would not tell the user why nothing scans.
    if (renderer->component().LastPaintError() == TLastPaintError::erSmallPaintBox)
        host->reportEditFault(
            {QStringLiteral("바코드"), QStringLiteral("바코드 내용이 너무 길어 바코드를 그릴 수 없습니다. "
                                                      "내용을 줄이거나 다른 바코드 종류를 선택하십시오.")});
    return true;
}

QString TVLBarcode::SerialValue(Extended number) const
{
    // For example, Prefix "A", number 7, padding on, NumberWidth 3 and no Suffix give "A007".
    return Prefix + BarcodeNumberText(number, PaddingZero, NumberWidth) + Suffix;
}

void TVLBarcode::ShowFirstSerial()
{
    if (m_dataGubun != TVLDataGubun::dgSerial)
        return;
    // Shows StartNo without touching CurrentNo, so printing still starts from wherever the counter
    // is.
    Value = SerialValue(StartNo);
    Render();
}

void TVLBarcode::SetFontName(const QString &name)
{
    BarFont.name = name;
    // Each font setter redraws at once; when only the font changed, the key comparison still finds
    // a difference and redraws.
    Render();
}

void TVLBarcode::SetFontSize(int size)
{
    BarFont.size = size;
    Render();
}

void TVLBarcode::SetFontStyle(std::uint8_t style)
{
    BarFont.style = style;
    Render();
}

bool TVLBarcode::AssignStyle(const TVLGraphic *source, std::int32_t flags)
{
    const auto *src = dynamic_cast<const TVLBarcode *>(source);
    // A source that is not a barcode is accepted with nothing copied.
    if (!src)
        return true;
    if (flags & StyleFontName)
        SetFontName(src->GetFontName());
    if (flags & StyleFontSize)
        SetFontSize(src->GetFontSize());
    if (flags & StyleFontStyle)
        SetFontStyle(src->GetFontStyle());
    return true;
}

void TVLBarcode::Paint(Canvas &canvas)
{
    // Pen and brush are set before the picture check, so the canvas ends in the same state whether
    // or not anything is drawn.
    canvas.setPen(Pen().toCanvasPen());
    canvas.setBrush(Brush());
    if (!m_picture)
        return;
    shapes::ClipToSheet(*this, canvas);
    const int p = Pen().width;
    const int e = p > 0 ? 1 : 0;
    // The picture is inset by half the pen width: a pen of 3 gives e = 1 and the box {1, 1, Width
    // - 2, Height - 2}, while no pen gives the full {0, 0, Width, Height}.
    canvas.stretchDraw(DeviceRect{p / 2, p / 2, Width() - p + e, Height() - p + e}, *m_picture);
}

void TVLBarcode::DrawToCanvas(Canvas &canvas, Extended scale)
{
    shapes::ApplyThumbnailStyle(*this, canvas, scale);
    if (!m_picture)
        return;
    Extended left = 0;
    Extended top = 0;
    shapes::ThumbnailOrigin(*this, left, top);
    // The object's millimetre position is taken relative to the thumbnail origin and then scaled
    // and rounded to pixels by at.
    left = ObjectLeftMM() - left;
    top = ObjectTopMM() - top;
    const auto at = [&](Extended mm) { return static_cast<int>(Round(scale * mm)); };
    canvas.stretchDraw(DeviceRect{at(left), at(top), at(left + ObjectWidthMM()), at(top + ObjectHeightMM())},
                       *m_picture);
}

void TVLBarcode::PrintTo(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended clipAdjustX,
                         Extended clipAdjustY)
{
    const CellPrint cell = BeginCellPrint(document, cellLeft, cellTop, clipAdjustX, clipAdjustY);
    // A serial barcode takes its value from CurrentNo for each label it prints, before drawing.
    if (m_dataGubun == TVLDataGubun::dgSerial) {
        Value = SerialValue(CurrentNo);
        Render();
    }
    // Without a cell canvas nothing is drawn, but the serial still advances below.
    if (cell.canvas && m_picture)
        cell.canvas->DrawClipped(m_picture, VLPUnitCode::Millimeters, cell.box.X1, cell.box.Y1, cell.box.X2,
                                 cell.box.Y2, cell.outer, cell.inner, false);
    // Advanced only after drawing, so this label carries the current number and the next one gets
    // CurrentNo + StepNo.
    if (m_dataGubun == TVLDataGubun::dgSerial && AutoIncrement)
        NextSerial();
}
