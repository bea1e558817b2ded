#include "platform/graphics/windowsmetafile.h"

#include "platform/graphics/canvas.h"
#include "platform/graphics/metafilewriter.h"
#include "platform/graphics/tests/samplemetafiles.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using samplemetafiles::redSquareEmf;
using samplemetafiles::redSquareWmf;

namespace {

int redPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    return n;
}

// How many pixels of the image are exactly the colour.
int pixelsOf(const QImage &image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

// The picture drawn by a Canvas at its own size into an image, and printed
// three times larger onto a PDF page that poppler renders back at 100 dpi.
std::pair<QImage, QImage> onScreenAndPrinted(const WindowsMetafile &picture, const QTemporaryDir &dir)
{
    const QSize size = picture.size();
    QImage screen(size, QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        Canvas canvas(&screen);
        canvas.stretchDraw({0, 0, size.width(), size.height()}, picture);
    }
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setResolution(300);
        printer.setPageSize(QPageSize(QPageSize::A6));
        printer.setFullPage(true);
        Canvas canvas(&printer);
        canvas.stretchDraw({150, 150, 150 + 3 * size.width(), 150 + 3 * size.height()}, picture);
    }
    QProcess pdftoppm;
    pdftoppm.start(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                    QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))});
    pdftoppm.waitForFinished(30000);
    return {screen, QImage(dir.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32)};
}

} // namespace

TEST(WindowsMetafile, DrawsWmfAndEmfThroughSvgAndKeepsTheBytes)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        WindowsMetafileKind kind;
    };
    const Case cases[] = {
        {"wmf", redSquareWmf(), WindowsMetafileKind::Wmf},
        {"emf", redSquareEmf(), WindowsMetafileKind::Emf},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto picture = WindowsMetafile::fromBytes(c.bytes);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->kind(), c.kind);
        EXPECT_EQ(picture->bytes(), c.bytes);
        EXPECT_EQ(picture->size(), QSize(96, 96));
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            picture->clone()->draw(painter, QRect(0, 0, 100, 100));
        }
        EXPECT_GT(redPixels(image), 1000);
    }
}

// Bytes that are no metafile, or declare a size beyond the limits, give no
// picture; a cut-off one draws nothing and takes nothing down with it.
TEST(WindowsMetafile, RefusesWhatIsNoneOrTooLargeAndSurvivesTruncation)
{
    EXPECT_FALSE(WindowsMetafile::fromBytes(QByteArray()));
    EXPECT_FALSE(WindowsMetafile::fromBytes(QByteArray("not a metafile at all, not at all")));
    EXPECT_FALSE(WindowsMetafile::fromBytes(redSquareWmf(32767, 1)));        // 3 million pixels wide
    EXPECT_FALSE(WindowsMetafile::fromBytes(redSquareWmf(-5)));              // negative width
    EXPECT_FALSE(WindowsMetafile::fromBytes(redSquareEmf(0x7FFFFFFF)));      // frame far past the limit
    EXPECT_FALSE(WindowsMetafile::fromBytes(redSquareEmf(-0x7FFFFFFF - 1))); // and the other way
    for (const QByteArray &whole : {redSquareWmf(), redSquareEmf()}) {
        for (qsizetype cut = 0; cut < whole.size(); cut += 7) {
            const auto picture = WindowsMetafile::fromBytes(whole.left(cut));
            if (!picture)
                continue;
            QImage image(20, 20, QImage::Format_RGB32);
            QPainter painter(&image);
            picture->draw(painter, QRect(0, 0, 20, 20));
        }
    }
}

// The description an EMF header points at is read by the converter even
// when the header counts no characters, up to the first zero: a header
// whose description lies outside its record (here at the file's very end)
// once made it read past the bytes.  Such a picture draws as the same
// picture without its description.
TEST(WindowsMetafile, ADescriptionOutsideTheHeaderIsNeverRead)
{
    const QByteArray atTheEnd =
        QByteArray::fromHex("0100000058000000000000000000000063000000630000000000000000000000"
                            "ec090000ec09000020454d4600000100a8000000050000000200000000000000"
                            "a800000000000000600000006000000019000000190000002700000018000000"
                            "0100000000000000ff00000000000000250000000c000000010000002b000000"
                            "180000000a0000000a0000005a0000005a0000000e0000001400000000000000"
                            "1000000014000000");
    // The sample with its description moved past its end, made longer
    // than its header record, or counted as none.
    const auto withDescription = [](std::uint32_t count, std::uint32_t offset) {
        QByteArray bytes = redSquareEmf();
        for (int i = 0; i < 4; ++i) {
            bytes[60 + i] = static_cast<char>(count >> (8 * i));
            bytes[64 + i] = static_cast<char>(offset >> (8 * i));
        }
        return bytes;
    };
    const std::uint32_t end = static_cast<std::uint32_t>(redSquareEmf().size());
    const auto draw = [](const QByteArray &bytes) {
        const auto picture = WindowsMetafile::fromBytes(bytes);
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        if (picture) {
            QPainter painter(&image);
            picture->draw(painter, QRect(0, 0, 100, 100));
        }
        return image;
    };
    draw(atTheEnd);
    for (const QByteArray &bytes :
         {withDescription(0, end), withDescription(0x7FFFFFFF, 88), withDescription(4, end - 2),
          withDescription(0x40000000, 0xC0000000), withDescription(0, 88)})
        EXPECT_GT(redPixels(draw(bytes)), 1000) << bytes.mid(60, 8).toHex().toStdString();
}

// Every colour a metafile's records give is drawn as given, on screen and
// in print: fills, pens and text, of WMF and EMF alike.  The WMF converter
// once wrote each as the nearest SVG colour name, so #D6608C showed as
// #DB7093 and #468C50 as #2E8B57.
TEST(WindowsMetafile, DrawsEveryColourAsItsRecordsGiveIt)
{
    const QList<QRgb> fills = {0xD6608C, 0xFAD65A, 0x468C50, 0xB4DC78, 0x0B0C0D};
    const QRgb ink = 0x3C5A78;
    MetafileWriter writer(QSize(260, 120));
    for (int i = 0; i < fills.size(); ++i)
        writer.fillRect({10 + 50 * i, 10, 50 + 50 * i, 50},
                        RGB(qRed(fills[i]), qGreen(fills[i]), qBlue(fills[i])));
    writer.text(10, 55, QStringLiteral("HIH"),
                CanvasFont{RGB(0x3C, 0x5A, 0x78), QStringLiteral("Arial"), 40, FontBold}, {40, 40, 40});
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QList<QRgb> colours;
    };
    const Case cases[] = {
        {"wmf", writer.wmf(), fills + QList<QRgb>{ink}},
        {"emf", writer.emf(), fills + QList<QRgb>{ink}},
        {"wmf pen",
         samplemetafiles::outlinedSquareWmf(RGB(0xB4, 0xDC, 0x78), RGB(0xC0, 0x30, 0x6A)),
         {0xB4DC78, 0xC0306A}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto picture = WindowsMetafile::fromBytes(c.bytes);
        ASSERT_TRUE(picture);
        QTemporaryDir dir;
        const auto [screen, printed] = onScreenAndPrinted(*picture, dir);
        ASSERT_FALSE(printed.isNull());
        for (QRgb colour : c.colours) {
            EXPECT_GT(pixelsOf(screen, colour), 40) << std::hex << colour;
            EXPECT_GT(pixelsOf(printed, colour), 40) << std::hex << colour;
        }
    }
}

// A text of any characters draws with the rest of its picture: written
// as the record's bytes, markup ("&", "<"), Korean and control characters
// once left the converted document unreadable, and the whole picture drew
// nothing.
TEST(WindowsMetafile, TextOfAnyCharactersDrawsWithTheRest)
{
    for (const QString &text :
         {QStringLiteral("R&D <b>"), QStringLiteral("가나다 abc"), QStringLiteral("tab\tbell\u0007")}) {
        SCOPED_TRACE(text.toStdString());
        MetafileWriter writer(QSize(200, 100));
        writer.fillRect({10, 10, 90, 90}, clRed);
        writer.text(100, 20, text, CanvasFont{clBlue, QStringLiteral("Arial"), 20, 0},
                    QList<int>(text.size(), 12));
        const auto picture = WindowsMetafile::fromBytes(writer.wmf());
        ASSERT_TRUE(picture);
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            picture->draw(painter, image.rect());
        }
        EXPECT_GT(redPixels(image), 5000);
        EXPECT_GT(pixelsOf(image, 0x0000FF), 10);
    }
}
