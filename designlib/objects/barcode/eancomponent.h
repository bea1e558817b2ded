#pragma once

#include "designlib/objects/barcode/barcode.h"
#include "platform/core/tcolor.h"
#include "platform/graphics/canvasrecords.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class Canvas;
class QImage;

// How an export ended.  The caller tells the user about everything but Saved.
enum class BarcodeExport { Saved, WriteFailed, UnknownKind };

// Where a barcode drawing goes: a canvas, or a recording of vector shapes.
// Every rectangle is already turned, so it stays axis-aligned at quarter
// turns.
class BarcodeSink
{
public:
    virtual ~BarcodeSink() = default;
    virtual void fill(const DeviceRect &rect, TColor color) = 0;
    // The red diagonal-cross hatch of a barcode that cannot be drawn.
    virtual void hatch(const DeviceRect &rect) = 0;
    virtual void text(int x, int y, const QString &text, const CanvasFont &font) = 0;
    // The canvas the readable text is measured on (the canvas drawn on,
    // when there is one).  Asked only when the drawing has text to place or
    // bars to shorten for it.
    virtual Canvas &measure() = 0;
};

// A text encoded into its module string (BuildModules), with its marks and
// validation outcome.
struct EncodedBarcode
{
    TTypBarCode type = bcEan13;
    QString text;
    bool showLabels = false;
    QString modules;
    BarcodeMarks marks;
    BarcodeCheck check;
};

// The barcode component without a window: symbology, text and drawing
// settings, and the drawing into any canvas.  The window that shows it
// (TEan) only forwards its paint event here.
class TCustomEAN
{
public:
    TCustomEAN();
    virtual ~TCustomEAN() = default;

    TTypBarCode TypBarCode() const { return m_type; }
    virtual void SetTypBarCode(TTypBarCode type);
    const QString &BarCode() const { return m_barCode; }
    void SetBarCode(const QString &text);
    bool ShowLabels() const { return m_showLabels; }
    void SetShowLabels(bool on) { change(m_showLabels, on); }
    bool StartStopLines() const { return m_startStopLines; }
    void SetStartStopLines(bool on) { change(m_startStopLines, on); }
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool on) { change(m_transparent, on); }
    TColor BackgroundColor() const { return m_background; }
    void SetBackgroundColor(TColor color) { change(m_background, color); }
    TColor LinesColor() const { return m_lines; }
    void SetLinesColor(TColor color) { change(m_lines, color); }
    const CanvasFont &Font() const { return m_font; }
    void SetFont(const CanvasFont &font);
    int Angle() const { return m_angle; }
    // Whole quarter turns only: the rest of the angle is dropped.
    void SetAngle(int degrees) { change(m_angle, degrees / 90 * 90 % 360); }
    QString SetOfChars() const { return BarcodeTypeInfo(m_type).Charset; }
    TLastPaintError LastPaintError() const { return m_lastError; }
    const BarcodeCheck &LastCheck() const { return m_check; }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetBounds(int width, int height);

    // Length of the module string of the current text plus one.
    int MinimalWidth() const;
    static void ListBarcodeTypes(QStringList &list, bool names);

    // Draws the barcode into rect; printer: an undrawable code leaves the
    // page blank instead of showing the hatch.
    void PaintBarcode(BarcodeSink &sink, const DeviceRect &rect, bool printer = false);
    void PaintBarcode(Canvas &canvas, const DeviceRect &rect, bool printer = false);

    // A bitmap of the component's size with the barcode drawn over it all.
    QImage RenderImage();
    // The drawing as a Windows metafile (placeable WMF) or an enhanced one,
    // and as an SVG document; each the component's size, in vector shapes.
    QByteArray RenderMetafile(bool enhanced);
    QByteArray RenderSvg();
    BarcodeExport SaveToBmp(const QString &fileName);
    BarcodeExport SaveToGif(const QString &fileName);
    BarcodeExport SaveToWmf(const QString &fileName);
    BarcodeExport SaveToEmf(const QString &fileName);
    // By the file's extension (BMP, GIF, WMF, EMF); an extension no export
    // knows saves nothing and says so.
    BarcodeExport SaveToFile(const QString &fileName);
    // The bitmap, or the vector drawing (SVG, with the bitmap for programs
    // that take only pictures), on the system clipboard.
    void CopyToClipboard();
    void CopyMetafileToClipboard();

    std::function<void()> OnChangeBarCode;
    // Called whenever the drawing changes (the window repaints).
    std::function<void()> OnInvalidate;

private:
    template <typename T> void change(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        invalidate();
    }
    void invalidate()
    {
        if (OnInvalidate)
            OnInvalidate();
    }
    void DrawBarcode(BarcodeSink &sink, const DeviceRect &box, QPoint centre, const QString &text,
                     bool printer);
    // The encoding of text with the current symbology and labels setting.
    // The last one is kept: sizing the component and drawing it encode the
    // same text once (an ISBN is drawn without its "978", which it is sized
    // with, so it is encoded for each).
    const EncodedBarcode &Encoded(const QString &text) const;

    TTypBarCode m_type = bcEan13;
    QString m_barCode;
    bool m_showLabels = true;
    bool m_startStopLines = true;
    bool m_transparent = false;
    TColor m_background = clWhite;
    TColor m_lines = clBlack;
    CanvasFont m_font;
    int m_angle = 0;
    int m_width = 0;
    int m_height = 80;
    TLastPaintError m_lastError = TLastPaintError::erOK;
    BarcodeCheck m_check;
    mutable std::optional<EncodedBarcode> m_encoded;
};
