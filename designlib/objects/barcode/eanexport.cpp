// The component's output: bitmaps, metafiles, SVG, files and the clipboard.
#include "designlib/objects/barcode/eancomponent.h"

#include "platform/core/savefile.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/metafilewriter.h"
#include "platform/imaging/gifwriter.h"
#include "platform/imaging/qtedge.h"

#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QSvgGenerator>

namespace {

// Adapts the barcode engine's drawing calls to a MetafileWriter. Fills go straight to the writer,
// and hatching is always drawn in clRed. The Canvas is used only to measure text and to answer
// measure().
class MetafileSink : public BarcodeSink
{
public:
    MetafileSink(MetafileWriter &writer, Canvas &measure) : m_writer(writer), m_measure(measure) {}
    void fill(const DeviceRect &rect, TColor color) override { m_writer.fillRect(rect, color); }
    void hatch(const DeviceRect &rect) override { m_writer.hatchRect(rect, clRed); }
    void text(int x, int y, const QString &text, const CanvasFont &font) override
    {
        // Escapement is cleared only on the measuring copy, so the widths are horizontal advances.
        // The writer still receives the original font.
        CanvasFont flat = font;
        flat.escapement = 0;
        m_measure.setFont(flat);
        QList<int> advances;
        int before = 0;
        // Each advance is the growth of the prefix width. For example, if "A" measures 7 and "AB"
        // measures 15, the advances are 7 and 8.
        for (int i = 1; i <= text.size(); ++i) {
            const int width = m_measure.textWidth(text.left(i));
            advances << width - before;
            before = width;
        }
        m_writer.text(x, y, text, font, advances);
    }
    Canvas &measure() override { return m_measure; }

private:
    MetafileWriter &m_writer;
    Canvas &m_measure;
};

// An empty byte array counts as a failure before the file is opened, so a failed render never
// creates a file. The file is committed only after every byte was written.
BarcodeExport WriteFile(const QString &fileName, const QByteArray &bytes)
{
    CheckedSaveFile file(fileName);
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
        !file.commit())
        return BarcodeExport::WriteFailed;
    return BarcodeExport::Saved;
}

} // namespace

// Width and height are clamped to at least 1, so an empty component still gives a usable 1×1
// image. The fill matters because RGB32 has no transparency.
QImage TCustomEAN::RenderImage()
{
    QImage image(std::max(1, m_width), std::max(1, m_height), QImage::Format_RGB32);
    image.fill(Qt::white);
    Canvas canvas(&image);
    canvas.setFontPixelsPerInch(96);
    PaintBarcode(canvas, DeviceRect{0, 0, image.width(), image.height()});
    return image;
}

QByteArray TCustomEAN::RenderMetafile(bool enhanced)
{
    MetafileWriter writer(QSize(std::max(1, m_width), std::max(1, m_height)));
    // The 1×1 scratch image only gives the measuring Canvas a device. Its 96 DPI matches the font
    // resolution used by every other output.
    QImage scratch(1, 1, QImage::Format_RGB32);
    Canvas measure(&scratch);
    measure.setDpi(96);
    measure.setFontPixelsPerInch(96);
    MetafileSink sink(writer, measure);
    PaintBarcode(sink, DeviceRect{0, 0, std::max(1, m_width), std::max(1, m_height)});
    return enhanced ? writer.emf() : writer.wmf();
}

QByteArray TCustomEAN::RenderSvg()
{
    QByteArray svg;
    QBuffer buffer(&svg);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(QSize(std::max(1, m_width), std::max(1, m_height)));
    generator.setViewBox(QRect(0, 0, std::max(1, m_width), std::max(1, m_height)));
    generator.setResolution(96);
    {
        Canvas canvas(&generator);
        canvas.setFontPixelsPerInch(96);
        PaintBarcode(canvas, DeviceRect{0, 0, std::max(1, m_width), std::max(1, m_height)});
    }
    return svg;
}

// The image is encoded in memory first. If encoding yields nothing, WriteFile reports WriteFailed
// without opening the file.
BarcodeExport TCustomEAN::SaveToBmp(const QString &fileName)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    RenderImage().save(&buffer, "BMP");
    return WriteFile(fileName, bytes);
}

BarcodeExport TCustomEAN::SaveToGif(const QString &fileName)
{
    return WriteFile(fileName, imaging::writeGif(imaging::fromQImage(RenderImage()), 8));
}

BarcodeExport TCustomEAN::SaveToWmf(const QString &fileName)
{
    return WriteFile(fileName, RenderMetafile(false));
}

BarcodeExport TCustomEAN::SaveToEmf(const QString &fileName)
{
    return WriteFile(fileName, RenderMetafile(true));
}

BarcodeExport TCustomEAN::SaveToFile(const QString &fileName)
{
    // Only the last suffix is compared, ignoring case: "a.tar.BMP" gives BMP. A name without a
    // suffix gives UnknownKind.
    const QString kind = QFileInfo(fileName).suffix().toUpper();
    if (kind == QLatin1String("BMP"))
        return SaveToBmp(fileName);
    if (kind == QLatin1String("GIF"))
        return SaveToGif(fileName);
    if (kind == QLatin1String("WMF"))
        return SaveToWmf(fileName);
    if (kind == QLatin1String("EMF"))
        return SaveToEmf(fileName);
    return BarcodeExport::UnknownKind;
}

void TCustomEAN::CopyToClipboard()
{
    QGuiApplication::clipboard()->setImage(RenderImage());
}

void TCustomEAN::CopyMetafileToClipboard()
{
    // The clipboard takes ownership of the QMimeData. Both an SVG and a bitmap are offered, so the
    // pasting application picks the format it understands.
    auto *data = new QMimeData;
    data->setData(QStringLiteral("image/svg+xml"), RenderSvg());
    data->setImageData(RenderImage());
    QGuiApplication::clipboard()->setMimeData(data);
}
