/*
 * Draws module strings as grayscale images and reads them back with two decoders: zxing-cpp linked
 * into the test, and the zbarimg program run as a child process on a PNG file. RenderModules turns
 * each module character into a column moduleWidth pixels wide, so its image can go to either
 * reader. ZxingRead returns "FORMAT:text" for each valid result. ZbarRead returns zbarimg's output
 * lines, or a single message when the file cannot be written or the program does not finish.
 */
#include "designlib/objects/barcode/tests/decoders.h"

#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

// Texts as UTF-8 std::string, the form zxing-cpp moves to after 1.4.
#define ZX_USE_UTF8
#include <ZXing/ReadBarcode.h>

QImage RenderModules(const QString &modules, int moduleWidth, int quietModules, int height)
{
    // The width covers the modules plus a quiet zone on each side, all times moduleWidth; with the
    // defaults, 95 modules give (95 + 40) * 3 = 405 pixels.
    QImage image((int(modules.size()) + 2 * quietModules) * moduleWidth, height, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int i = 0; i < modules.size(); ++i) {
        const QChar m = modules[i];
        const int x = (quietModules + i) * moduleWidth;
        if (m == u'1' || m == u'2')
            painter.fillRect(x, 0, moduleWidth, height, Qt::black);
        else if (m == u'M')
            painter.fillRect(x, height / 2, moduleWidth, height - height / 2, Qt::black);
    }
    return image;
}

QStringList ZxingRead(const QImage &image, const ZxingOptions &options)
{
    // Converting gives one luminance byte per pixel whatever the input format, e.g. RGB32 from the
    // component tests; bytesPerLine is passed as the stride because Qt pads each scan line.
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                                int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    // Rotation is off, so only upright symbols are found; callers must turn an image back before
    // reading it.
    hints.setFormats(ZXing::BarcodeFormat::LinearCodes);
    hints.setTryHarder(true);
    hints.setTryRotate(false);
    // The defaults keep Codabar's start and stop characters in the text, so results can be
    // compared with stored texts such as "A123B".
    hints.setEanAddOnSymbol(options.readAddOns ? ZXing::EanAddOnSymbol::Read : ZXing::EanAddOnSymbol::Ignore);
    hints.setTryCode39ExtendedMode(options.code39FullAscii);
    hints.setReturnCodabarStartEnd(options.codabarStartStop);
    QStringList texts;
    for (const ZXing::Result &result : ZXing::ReadBarcodes(view, hints))
        if (result.isValid())
            texts << QString::fromStdString(ZXing::ToString(result.format())) + u':' +
                         QString::fromStdString(result.text());
    return texts;
}

QStringList ZbarRead(const QImage &image)
{
    // The temporary directory and its PNG are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("symbol.png"));
    if (!dir.isValid() || !image.save(file))
        return {QStringLiteral("cannot write %1").arg(file)};
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("-Sean2.enable"),
                                           QStringLiteral("-Sean5.enable"), file});
    // Failures come back as a one-entry list, so a test comparing lists shows the message in its
    // mismatch.
    if (!zbar.waitForFinished(30000))
        return {QStringLiteral("zbarimg did not finish")};
    // Empty entries are dropped, so the trailing newline adds no blank symbol.
    QStringList symbols = QString::fromLatin1(zbar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return symbols;
}
