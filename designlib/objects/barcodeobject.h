#pragma once

#include "designlib/objects/barcode/barcode.h"
#include "designlib/objects/datagubun.h"
#include "designlib/objects/fieldlink.h"
#include "designlib/objects/graphic.h"
#include "designlib/objects/serialnumbered.h"
#include "platform/graphics/canvasrecords.h"

#include <QString>
#include <memory>
#include <optional>

class MetafilePicture;
class TCustomEAN;

// The component barcodes without a designer (or of a designer without its
// dialog) are rendered with.  Rendering is strictly sequential on the
// interface thread, so one is enough.
TCustomEAN &SharedBarcodeComponent();

// The component's drawing as vector shapes: a recording of rectangles (and
// the readable text), so a printed page keeps sharp bars at any scale.
std::unique_ptr<MetafilePicture> RenderBarcodePicture(TCustomEAN &ean);

// Width of the component for a value: 268 pixels, or 654 when the value's
// modules do not fit in 268.  A value wider than 654 does not fit at all.
int BarcodeComponentWidth(TCustomEAN &ean);
constexpr int kBarcodeNarrowWidth = 268;
constexpr int kBarcodeWideWidth = 654;
constexpr int kBarcodeComponentHeight = 135;
// Gives the component that width and the usual height, exchanged for a
// quarter-turned barcode so its bars get the same room at every angle.
void SizeBarcodeComponent(TCustomEAN &ean);

// A serial's number text: shortest general form, zero-padded after any
// sign to width digits when padding is on.  A longer number is kept whole:
// cutting it would print the same code on different labels.
// Widths above kMaxBarcodeNumberWidth pad to it.
QString BarcodeNumberText(Extended number, bool paddingZero, int width);
constexpr int kMaxBarcodeNumberWidth = 100;

// A barcode on a label: typed, taken from a data field, or a running number.
// It keeps its settings and the picture the component drew for them.
class TVLBarcode : public TVLGraphic, public SerialNumbered
{
public:
    explicit TVLBarcode(DesignHost *owner = nullptr);
    ~TVLBarcode() override;

    // AssignStyle flag bits of barcodes: the caption font (the base's bits
    // do not apply).
    static constexpr std::int32_t StyleFontName = 1;
    static constexpr std::int32_t StyleFontSize = 2;
    static constexpr std::int32_t StyleFontStyle = 4;

    const MetafilePicture *Picture() const { return m_picture.get(); }

    TVLDataGubun DataGubun() const { return m_dataGubun; }
    void SetDataGubun(TVLDataGubun value) { m_dataGubun = value; }
    const QString &DataField() const { return m_dataField; }
    void SetDataField(const QString &name);

    TTypBarCode TypBarCode = bcEan13;
    QString Value;
    bool ShowLabels = false;
    bool Transparent = false;
    TColor BackgroundColor = clBlack;
    TColor LinesColor = clBlack;
    CanvasFont BarFont;
    std::int32_t Angle = 0;
    bool StartStopLines = true;
    QString Prefix;
    QString Suffix;
    Extended StartNo = 1;
    Extended EndNo = 1;
    Extended StepNo = 1;
    std::int32_t NumberWidth = 1;
    bool PaddingZero = false;
    bool AutoIncrement = true;
    Extended CurrentNo = 0;

    // The component this object renders with: its designer's, or the
    // shared one.
    TCustomEAN &Component() const;
    // Pushes the settings into the component and keeps its drawing.
    void Render();
    // False when the last render could not draw the value (invalid, or too
    // wide for the component); the picture is then the hatched box.
    bool Rendered() const { return m_rendered; }
    void ApplyToComponent(TCustomEAN &ean) const;
    void GetFromComponent(const TCustomEAN &ean);
    void RefreshValue();
    QString SerialValue(Extended number) const;

    QString GetFontName() const { return BarFont.name; }
    int GetFontSize() const { return BarFont.size; }
    std::uint8_t GetFontStyle() const { return BarFont.style; }
    void SetFontName(const QString &name);
    void SetFontSize(int size);
    void SetFontStyle(std::uint8_t style);

    const FieldLink &Link() const { return m_link; }
    void ActiveChanged();
    void DataChanged();

    void SetAutoIncrement(bool on) override { AutoIncrement = on; }
    void NextSerial() override { CurrentNo += StepNo; }
    void ShowFirstSerial() override;
    void ResetSerial() override { CurrentNo = StartNo; }

    void Paint(Canvas &canvas) override;
    // The designer's barcode dialog; OK renders the object as the dialog
    // left its component.
    bool Edit(EditAction action) override;
    bool AssignStyle(const TVLGraphic *source, std::int32_t flags) override;
    void DrawToCanvas(Canvas &canvas, Extended scale) override;
    void PrintTo(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended clipAdjustX,
                 Extended clipAdjustY) override;

private:
    // Everything a render depends on: the component and the settings
    // ApplyToComponent gives it.
    struct RenderKey
    {
        const TCustomEAN *component = nullptr;
        TTypBarCode type = bcEan13;
        QString value;
        bool showLabels = false;
        bool transparent = false;
        TColor background = clBlack;
        TColor lines = clBlack;
        CanvasFont font;
        std::int32_t angle = 0;
        bool startStopLines = true;
        friend bool operator==(const RenderKey &, const RenderKey &) = default;
    };
    RenderKey CurrentRenderKey(const TCustomEAN &ean) const;
    void KeepDrawing(TCustomEAN &ean);

    // Shared with the pages it is printed on: a new render replaces it.
    std::shared_ptr<const MetafilePicture> m_picture;
    TVLDataGubun m_dataGubun = TVLDataGubun::dgFixed;
    QString m_dataField;
    FieldLink m_link;
    bool m_rendered = false;
    // What the picture was rendered from; empty after a dialog drew it.
    std::optional<RenderKey> m_renderedFrom;
};
