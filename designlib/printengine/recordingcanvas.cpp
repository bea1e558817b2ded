/*
 * Turns each drawing call into a print object on the document's current page instead of drawing
 * anything. Each public call builds its object (makeShape or makeGraphic turn the caller's
 * coordinates into hundredths of a millimetre and, for shapes, copy the canvas's brush, pen and
 * pen width), then hands it to record. record appends it inside a RecordingScope, lets events run
 * for the bulk calls, stores it as the last object and emits the document's change signal. Picture
 * calls funnel into a few overloads: an icon becomes a bitmap, a design Picture becomes a metafile
 * or a decoded bitmap, and a bitmap with alpha is flattened on white.
 */
#include "designlib/printengine/recordingcanvas.h"

#include "designlib/printengine/document.h"
#include "designlib/printengine/graphicobject.h"
#include "designlib/printengine/page.h"
#include "designlib/printengine/pagepictures.h"
#include "designlib/printengine/shapes.h"
#include "designlib/printengine/tableshape.h"
#include "designlib/printengine/zipbarcode.h"
#include "platform/core/eventpump.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/windowsmetafile.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace {

// Closes the document's recording bracket however the call ends, so that a
// clear held back meanwhile always runs.
class RecordingScope
{
public:
    // BeginRecording here and EndRecording in the destructor pair up on every exit path, including
    // an exception from AddObject or an event handler; copying is deleted so no copy can end the
    // bracket a second time.
    explicit RecordingScope(TVLPDocument *document) : m_document(document) { m_document->BeginRecording(); }
    ~RecordingScope() { m_document->EndRecording(); }
    RecordingScope(const RecordingScope &) = delete;
    RecordingScope &operator=(const RecordingScope &) = delete;

private:
    TVLPDocument *m_document;
};

// An icon is taken at its own size and laid on a white bitmap, which is
// what the paper shows where the icon is transparent.
QImage iconBitmap(const QIcon &icon)
{
    // Takes the first size the icon lists, or the size it would give for a 32 by 32 request when
    // it lists none; a null icon or empty size yields a null image, which the QImage overload
    // records without a bitmap.
    const QList<QSize> sizes = icon.availableSizes();
    const QSize size = sizes.isEmpty() ? icon.actualSize(QSize(32, 32)) : sizes.first();
    if (icon.isNull() || size.isEmpty())
        return {};
    // Format_RGB32 carries no alpha, so the white fill is what remains wherever the icon paints
    // nothing.
    QImage bitmap(size, QImage::Format_RGB32);
    bitmap.fill(Qt::white);
    QPainter painter(&bitmap);
    icon.paint(&painter, QRect(QPoint(0, 0), size));
    return bitmap;
}

} // namespace

QImage VLPFlattenedOnWhite(const QImage &picture)
{
    // A picture without alpha already prints as stored, so no copy is made.
    if (!picture.hasAlphaChannel())
        return picture;
    QImage flat(picture.size(), QImage::Format_RGB32);
    // The flattened copy keeps the source's resolution, so its physical size stays the same.
    flat.setDotsPerMeterX(picture.dotsPerMeterX());
    flat.setDotsPerMeterY(picture.dotsPerMeterY());
    flat.fill(Qt::white);
    QPainter painter(&flat);
    // Default source-over composition blends each pixel by its alpha onto white, e.g. a
    // half-transparent black pixel becomes mid grey.
    painter.drawImage(0, 0, picture);
    return flat;
}

TVLPCanvas::TVLPCanvas(TVLPDocument *document) : m_document(document)
{
    Font.name = QStringLiteral("Arial");
    Font.size = 14;
}

TVLPCanvas::~TVLPCanvas() = default;

TVLPBaseObject *TVLPCanvas::record(std::unique_ptr<TVLPBaseObject> object, Pump pump)
{
    // The document has no current page only while it clears its pages; an
    // object recorded from a handler of that clearing has nowhere to go.
    TVLPPage *page = m_document->CurrentPage();
    // No page: nothing is recorded, LastObject keeps its old value and no change is announced.
    if (!page)
        return nullptr;
    // The scope opens before AddObject and closes after the signal, so a clear requested while
    // events are pumped cannot free the page until this call has finished with it.
    RecordingScope scope(m_document);
    TVLPBaseObject *recorded = page->AddObject(std::move(object));
    // Only RectangleClipped, TableClipped and GradientRectClipped pass Pump::Yes; every other call
    // records without running events.
    if (pump == Pump::Yes)
        PumpEvents();
    // Set after pumping, which is safe because any clear of the pages is still held back by the
    // scope at this point.
    m_lastObject = recorded;
    emit m_document->OnCanvasChange(this);
    return recorded;
}

// ---------------------------------------------------------------- lines

void TVLPCanvas::Line(VLPUnitCode Units, Extended X1, Extended Y1, Extended X2, Extended Y2)
{
    // A plain line is the clipped line with two default clip shapes.
    LineClipped(Units, X1, Y1, X2, Y2, TVLPClipShape{}, TVLPClipShape{});
}

void TVLPCanvas::LineClipped(VLPUnitCode Units, Extended X1, Extended Y1, Extended X2, Extended Y2,
                             const TVLPClipShape &OuterClip, const TVLPClipShape &InnerClip)
{
    auto line = std::make_unique<TVLPLineObject>();
    // units is the same conversion as UnitsToHundredthMM; every coordinate ends up in hundredths
    // of a millimetre.
    line->X1 = units(Units, X1);
    line->Y1 = units(Units, Y1);
    line->X2 = units(Units, X2);
    line->Y2 = units(Units, Y2);
    line->Pen = VLPPenToRec(Pen);
    line->PenWidth = PenWidth;
    line->OuterClip = OuterClip;
    line->InnerClip = InnerClip;
    record(std::move(line), Pump::No);
}

void TVLPCanvas::ArrowClipped(VLPUnitCode Units, Extended X1, Extended Y1, Extended X2, Extended Y2,
                              TArrowStyle StartKind, Extended StartSize, TArrowStyle EndKind,
                              Extended EndSize, TLineDirection Direction, const TVLPClipShape &OuterClip,
                              const TVLPClipShape &InnerClip)
{
    auto arrow = std::make_unique<TVLPArrowObject>();
    arrow->X1 = units(Units, X1);
    arrow->Y1 = units(Units, Y1);
    arrow->X2 = units(Units, X2);
    arrow->Y2 = units(Units, Y2);
    arrow->Pen = VLPPenToRec(Pen);
    arrow->PenWidth = PenWidth;
    arrow->StartKind = static_cast<std::uint8_t>(StartKind);
    // Arrow head sizes go through the same unit conversion as the end points.
    arrow->StartSize.SetValue(units(Units, StartSize));
    arrow->EndKind = static_cast<std::uint8_t>(EndKind);
    arrow->EndSize.SetValue(units(Units, EndSize));
    arrow->Direction = static_cast<std::uint8_t>(Direction);
    arrow->OuterClip = OuterClip;
    arrow->InnerClip = InnerClip;
    record(std::move(arrow), Pump::No);
}

// ---------------------------------------------------------------- shapes

namespace {

template <typename Shape>
std::unique_ptr<Shape> makeShape(const TVLPCanvas &canvas, VLPUnitCode units, Extended x1, Extended y1,
                                 Extended x2, Extended y2, const TVLPClipShape &outer,
                                 const TVLPClipShape &inner)
{
    auto shape = std::make_unique<Shape>();
    // The shape copies the canvas state as it stands now; changing Brush or Pen afterwards leaves
    // already recorded shapes unchanged.
    shape->X1 = UnitsToHundredthMM(units, x1);
    shape->Y1 = UnitsToHundredthMM(units, y1);
    shape->X2 = UnitsToHundredthMM(units, x2);
    shape->Y2 = UnitsToHundredthMM(units, y2);
    shape->Brush = VLPBrushToRec(canvas.Brush);
    shape->Pen = VLPPenToRec(canvas.Pen);
    shape->PenWidth = canvas.PenWidth;
    shape->OuterClip = outer;
    shape->InnerClip = inner;
    return shape;
}

} // namespace

void TVLPCanvas::Ellipse(VLPUnitCode Units, bool Outline, Extended X1, Extended Y1, Extended X2, Extended Y2)
{
    EllipseClipped(Units, X1, Y1, X2, Y2, TVLPClipShape{}, TVLPClipShape{}, Outline);
}

void TVLPCanvas::EllipseClipped(VLPUnitCode Units, Extended X1, Extended Y1, Extended X2, Extended Y2,
                                const TVLPClipShape &OuterClip, const TVLPClipShape &InnerClip, bool Outline)
{
    auto shape = makeShape<TVLPEllipseShape>(*this, Units, X1, Y1, X2, Y2, OuterClip, InnerClip);
    // OutlineOnly marks the ellipse as part of a label outline.
    shape->OutlineOnly = Outline;
    record(std::move(shape), Pump::No);
}

void TVLPCanvas::RectangleClipped(VLPUnitCode Units, Extended X1, Extended Y1, Extended X2, Extended Y2,
                                  const TVLPClipShape &OuterClip, const TVLPClipShape &InnerClip)
{
    // Rectangles come in bulk while a sheet is built, so this call lets pending events run.
    record(makeShape<TVLPRectangleShape>(*this, Units, X1, Y1, X2, Y2, OuterClip, InnerClip), Pump::Yes);
}

void TVLPCanvas::RoundRect(VLPUnitCode Units, bool Outline, Extended X1, Extended Y1, Extended X2,
                           Extended Y2, Extended RoundWidth, Extended RoundHeight)
{
    RoundRectClipped(Units, X1, Y1, X2, Y2, RoundWidth, RoundHeight, TVLPClipShape{}, TVLPClipShape{},
                     Outline);
}

void TVLPCanvas::RoundRectClipped(VLPUnitCode Units, Extended X1, Extended Y1, Extended X2, Extended Y2,
                                  Extended RoundWidth, Extended RoundHeight, const TVLPClipShape &OuterClip,
                                  const TVLPClipShape &InnerClip, bool Outline)
{
    auto shape = makeShape<TVLPRoundRectShape>(*this, Units, X1, Y1, X2, Y2, OuterClip, InnerClip);
    // The corner sizes are converted like the coordinates.
    shape->RoundWidth = units(Units, RoundWidth);
    shape->RoundHeight = units(Units, RoundHeight);
    shape->OutlineOnly = Outline;
    record(std::move(shape), Pump::No);
}

void TVLPCanvas::TableClipped(const TVLPTableList &Items, VLPUnitCode Units, Extended X1, Extended Y1,
                              Extended X2, Extended Y2, const TVLPClipShape &OuterClip,
                              const TVLPClipShape &InnerClip)
{
    auto table = makeShape<TVLPTableShape>(*this, Units, X1, Y1, X2, Y2, OuterClip, InnerClip);
    // Assign gives the table its own copy of the items, so the caller's list may change
    // afterwards.
    table->Items.Assign(Items);
    record(std::move(table), Pump::Yes);
}

void TVLPCanvas::GradientRectClipped(VLPUnitCode Units, Extended X1, Extended Y1, Extended X2, Extended Y2,
                                     TColor StartColor, TColor EndColor, std::uint8_t Direction,
                                     std::int32_t Steps, bool ShowFrame, const TVLPClipShape &OuterClip,
                                     const TVLPClipShape &InnerClip)
{
    auto shape = makeShape<TVLPGradRectShape>(*this, Units, X1, Y1, X2, Y2, OuterClip, InnerClip);
    shape->StartColor = StartColor;
    shape->EndColor = EndColor;
    shape->Direction = Direction;
    shape->Steps = Steps;
    shape->ShowFrame = ShowFrame;
    record(std::move(shape), Pump::Yes);
}

void TVLPCanvas::ZipBarcodeClipped(const QString &ZipCode, TColor BarColor, Extended X1, Extended Y1,
                                   Extended X2, Extended Y2, TColor BackColor, bool Transparent,
                                   const TVLPClipShape &OuterClip, const TVLPClipShape &InnerClip)
{
    // The unit is fixed to millimetres whatever unit other calls use.
    auto barcode =
        makeShape<TVLPZipBarcode>(*this, VLPUnitCode::Millimeters, X1, Y1, X2, Y2, OuterClip, InnerClip);
    barcode->SetZipCode(ZipCode);
    barcode->BarColor = BarColor;
    barcode->BackColor = BackColor;
    barcode->Transparent = Transparent;
    record(std::move(barcode), Pump::No);
}

// ---------------------------------------------------------------- pictures

namespace {

std::unique_ptr<TVLPGraphicObject> makeGraphic(VLPUnitCode units, Extended x1, Extended y1, Extended x2,
                                               Extended y2, const TVLPClipShape &outer,
                                               const TVLPClipShape &inner, bool outline)
{
    auto graphic = std::make_unique<TVLPGraphicObject>();
    // Graphic objects take no brush, pen or pen width from the canvas, only their box, clips and
    // outline flag.
    graphic->X1 = UnitsToHundredthMM(units, x1);
    graphic->Y1 = UnitsToHundredthMM(units, y1);
    graphic->X2 = UnitsToHundredthMM(units, x2);
    graphic->Y2 = UnitsToHundredthMM(units, y2);
    graphic->OuterClip = outer;
    graphic->InnerClip = inner;
    graphic->OutlineOnly = outline;
    return graphic;
}

} // namespace

void TVLPCanvas::Draw(const QImage &Graphic, VLPUnitCode Units, Extended X1, Extended Y1, Extended X2,
                      Extended Y2, bool Outline)
{
    DrawClipped(Graphic, Units, X1, Y1, X2, Y2, TVLPClipShape{}, TVLPClipShape{}, Outline);
}

void TVLPCanvas::Draw(const MetafilePicture &Graphic, VLPUnitCode Units, Extended X1, Extended Y1,
                      Extended X2, Extended Y2, bool Outline)
{
    DrawClipped(Graphic, Units, X1, Y1, X2, Y2, TVLPClipShape{}, TVLPClipShape{}, Outline);
}

void TVLPCanvas::Draw(const QIcon &Graphic, VLPUnitCode Units, Extended X1, Extended Y1, Extended X2,
                      Extended Y2, bool Outline)
{
    DrawClipped(Graphic, Units, X1, Y1, X2, Y2, TVLPClipShape{}, TVLPClipShape{}, Outline);
}

void TVLPCanvas::DrawClipped(const QImage &Graphic, VLPUnitCode Units, Extended X1, Extended Y1, Extended X2,
                             Extended Y2, const TVLPClipShape &OuterClip, const TVLPClipShape &InnerClip,
                             bool Outline)
{
    auto graphic = makeGraphic(Units, X1, Y1, X2, Y2, OuterClip, InnerClip, Outline);
    // A null image still records a graphic object, just one with no bitmap.
    if (!Graphic.isNull())
        graphic->Bitmap = std::make_unique<QImage>(VLPFlattenedOnWhite(Graphic));
    record(std::move(graphic), Pump::No);
}

void TVLPCanvas::DrawClipped(const MetafilePicture &Graphic, VLPUnitCode Units, Extended X1, Extended Y1,
                             Extended X2, Extended Y2, const TVLPClipShape &OuterClip,
                             const TVLPClipShape &InnerClip, bool Outline)
{
    auto graphic = makeGraphic(Units, X1, Y1, X2, Y2, OuterClip, InnerClip, Outline);
    // clone gives the object a private picture that the caller's copy can no longer alter.
    graphic->Metafile = Graphic.clone();
    record(std::move(graphic), Pump::No);
}

void TVLPCanvas::DrawClipped(std::shared_ptr<const MetafilePicture> Graphic, VLPUnitCode Units, Extended X1,
                             Extended Y1, Extended X2, Extended Y2, const TVLPClipShape &OuterClip,
                             const TVLPClipShape &InnerClip, bool Outline)
{
    auto graphic = makeGraphic(Units, X1, Y1, X2, Y2, OuterClip, InnerClip, Outline);
    // The shared picture is moved in, not copied, so every label drawing it holds the same
    // instance.
    graphic->Metafile = std::move(Graphic);
    record(std::move(graphic), Pump::No);
}

void TVLPCanvas::DrawClipped(const QIcon &Graphic, VLPUnitCode Units, Extended X1, Extended Y1, Extended X2,
                             Extended Y2, const TVLPClipShape &OuterClip, const TVLPClipShape &InnerClip,
                             bool Outline)
{
    // iconBitmap already returns RGB32, so the flattening in the QImage overload hands it back
    // unchanged.
    DrawClipped(iconBitmap(Graphic), Units, X1, Y1, X2, Y2, OuterClip, InnerClip, Outline);
}

void TVLPCanvas::DrawClipped(const Picture &Graphic, VLPUnitCode Units, Extended X1, Extended Y1, Extended X2,
                             Extended Y2, const TVLPClipShape &OuterClip, const TVLPClipShape &InnerClip,
                             bool Outline)
{
    // An empty picture records nothing at all.
    if (Graphic.isEmpty())
        return;
    if (Graphic.kind() == PictureKind::Metafile) {
        // A metafile picture whose metafile() is null also records nothing; it does not fall back
        // to a bitmap.
        if (const WindowsMetafile *metafile = Graphic.metafile())
            DrawClipped(*metafile, Units, X1, Y1, X2, Y2, OuterClip, InnerClip, Outline);
        return;
    }
    // The box in pixels at the finest resolution the page is drawn at; a
    // picture is decoded for it once, whatever the number of labels it is on.
    const int dpi = m_document->PictureDpi();
    // Example at 300 dpi: 10 mm is 1000 hundredths, giving 1000 * 300 / 2540 = 118.1, rounded up
    // to 119 pixels; abs makes the corner order irrelevant.
    const auto side = [&](Extended a, Extended b) {
        const double hundredths = std::abs(static_cast<double>(UnitsToHundredthMM(Units, b)) -
                                           static_cast<double>(UnitsToHundredthMM(Units, a)));
        return static_cast<int>(std::ceil(hundredths * dpi / 2540.0));
    };
    const QImage bitmap = m_document->Pictures().bitmapFor(Graphic, QSize(side(X1, X2), side(Y1, Y2)));
    // A picture that fails to decode yields a null bitmap and records nothing.
    if (!bitmap.isNull())
        DrawClipped(bitmap, Units, X1, Y1, X2, Y2, OuterClip, InnerClip, Outline);
}
