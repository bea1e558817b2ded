#include "platform/printing/printdevice.h"

#include "platform/core/numbers.h"
#include "platform/printing/printersetup.h"

#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>
#include <QRandomGenerator>
#include <cups/cups.h>
#include <filesystem>

// ---------------------------------------------------------------- QPrinterDevice

namespace {

// True when the queue says it prints in black and white only: the colour
// modes its driver lists hold none with colour.  A queue without a driver
// (a raw queue, for a printer that takes PDF, or a driverless set-up) lists
// none: the print system calls it black and white by default, but the
// printer behind it gets the job's bytes as they are, colour included.
bool queueDeclaresMonochrome(const QString &name)
{
    cups_dest_t *dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.toUtf8().constData(), nullptr);
    if (!dest)
        return false;
    bool monochrome = false;
    if (cups_dinfo_t *info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        ipp_attribute_t *modes = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, "print-color-mode");
        const int count = modes ? ippGetCount(modes) : 0;
        monochrome = count > 0;
        for (int i = 0; i < count; ++i) {
            const QByteArray mode = ippGetString(modes, i, nullptr);
            if (mode == "color" || mode == "auto")
                monochrome = false;
        }
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
    return monochrome;
}

std::unique_ptr<QPrinter> queuePrinter(const QString &name)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (name.isEmpty())
        return printer;
    printer->setPrinterName(name);
    // A printer starts with the colour mode Qt reads from the queue's
    // driver, grey without one, and keeps it when another queue is named:
    // photos would come out grey on a colour printer, and a raw queue would
    // get every picture as a large grey image.  Colour unless the queue
    // itself says otherwise.
    printer->setColorMode(queueDeclaresMonochrome(name) ? QPrinter::GrayScale : QPrinter::Color);
    return printer;
}

} // namespace

// Named explicitly: Qt's own choice without a default queue is a queue the
// user was never shown.
QPrinterDevice::QPrinterDevice() : QPrinterDevice(PrinterInUse(QString())) {}

QPrinterDevice::QPrinterDevice(const QString &printerName) : m_printer(queuePrinter(printerName)) {}

QPrinterDevice::~QPrinterDevice()
{
    if (m_painter)
        abort();
}

std::unique_ptr<QPrinterDevice> QPrinterDevice::pdf(const QString &fileName, const QSizeF &paperMm, int dpi)
{
    auto device = std::make_unique<QPrinterDevice>(QString());
    QPrinter &p = device->printer();
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setColorMode(QPrinter::Color);
    p.setOutputFileName(fileName);
    device->m_pdfFile = fileName;
    p.setResolution(dpi);
    p.setPageSize(QPageSize(paperMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    p.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    return device;
}

int QPrinterDevice::dpiX() const
{
    return m_printer->logicalDpiX();
}
int QPrinterDevice::dpiY() const
{
    return m_printer->logicalDpiY();
}

// The unprintable margin is where the printable area starts on the paper.
int QPrinterDevice::physicalOffsetX() const
{
    return m_printer->pageRect(QPrinter::DevicePixel).toRect().left() -
           m_printer->paperRect(QPrinter::DevicePixel).toRect().left();
}

int QPrinterDevice::physicalOffsetY() const
{
    return m_printer->pageRect(QPrinter::DevicePixel).toRect().top() -
           m_printer->paperRect(QPrinter::DevicePixel).toRect().top();
}

QSize QPrinterDevice::pageSizePixels() const
{
    return m_printer->pageRect(QPrinter::DevicePixel).toRect().size();
}

void QPrinterDevice::setOrientation(QPageLayout::Orientation orientation)
{
    m_printer->setPageOrientation(orientation);
}

QPageLayout::Orientation QPrinterDevice::orientation() const
{
    return m_printer->pageLayout().orientation();
}
void QPrinterDevice::setDocumentName(const QString &name)
{
    m_printer->setDocName(name);
}
QString QPrinterDevice::documentName() const
{
    return m_printer->docName();
}

bool QPrinterDevice::beginDoc()
{
    if (m_painter)
        return false;
    if (!m_pdfFile.isEmpty() && !startPdfPart())
        return false;
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(m_printer.get())) {
        dropPdfPart();
        // A failed start can leave the printer marked active, refusing every
        // later setting: the next job starts from a fresh one.
        auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
        fresh->setPrinterName(m_printer->printerName());
        fresh->setOutputFormat(m_printer->outputFormat());
        fresh->setOutputFileName(m_pdfFile.isEmpty() ? m_printer->outputFileName() : m_pdfFile);
        fresh->setResolution(m_printer->resolution());
        fresh->setPageLayout(m_printer->pageLayout());
        fresh->setColorMode(m_printer->colorMode());
        fresh->setDocName(m_printer->docName());
        m_printer = std::move(fresh);
        return false;
    }
    m_painter = std::move(painter);
    return true;
}

bool QPrinterDevice::newPage()
{
    return m_painter && m_printer->newPage();
}

bool QPrinterDevice::endDoc()
{
    if (!m_painter)
        return false;
    bool ok = m_painter->end();
    m_painter.reset();
    if (!m_pdfFile.isEmpty()) {
        if (ok)
            ok = commitPdfPart();
        dropPdfPart();
        return ok;
    }
    if (ok && m_printer->outputFormat() == QPrinter::NativeFormat) {
        // Qt hands the finished job to the print system and drops its
        // answer: a queue that refuses the job (stopped, not accepting,
        // gone) is seen only in the print system's last status on this
        // thread, which that hand-over has just set.
        if (cupsLastError() >= IPP_STATUS_ERROR_BAD_REQUEST)
            return false;
    }
    return ok;
}

void QPrinterDevice::abort()
{
    if (!m_painter)
        return;
    m_printer->abort();
    m_painter->end();
    m_painter.reset();
    dropPdfPart();
}

// The file the job replaces: a file reached through a link is replaced
// where the link points.
QString QPrinterDevice::pdfTarget() const
{
    const QFileInfo info(m_pdfFile);
    return info.isSymLink() ? info.symLinkTarget() : m_pdfFile;
}

// The job's own file beside the file it replaces (the rename at the end
// cannot cross file systems), made new (so no one else's file is written
// through) with the permissions a new file gets there.
bool QPrinterDevice::startPdfPart()
{
    const QFileInfo target(pdfTarget());
    const QString stem = target.absolutePath() + QStringLiteral("/.") + target.fileName() + u'.';
    for (int attempt = 0; attempt < 100 && m_pdfPart.isEmpty(); ++attempt) {
        const QString candidate =
            stem + QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".part");
        QFile file(candidate);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            m_pdfPart = candidate;
        else if (!QFileInfo::exists(candidate))
            break; // not a name taken: a folder that is missing or cannot be written
    }
    if (m_pdfPart.isEmpty())
        return false;
    m_printer->setOutputFileName(m_pdfPart);
    return true;
}

// The finished job takes the file's name in one step, with the earlier
// file's permissions when there was one.
bool QPrinterDevice::commitPdfPart()
{
    const QString target = pdfTarget();
    if (QFileInfo::exists(target))
        QFile::setPermissions(m_pdfPart, QFile::permissions(target));
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(m_pdfPart).toStdString(),
                            QFile::encodeName(target).toStdString(), error);
    if (error)
        return false;
    m_pdfPart.clear();
    return true;
}

void QPrinterDevice::dropPdfPart()
{
    if (!m_pdfPart.isEmpty())
        QFile::remove(m_pdfPart);
    m_pdfPart.clear();
    if (!m_pdfFile.isEmpty())
        m_printer->setOutputFileName(m_pdfFile);
}

bool QPrinterDevice::isPrinting() const
{
    return m_painter != nullptr;
}
QPainter *QPrinterDevice::painter()
{
    return m_painter.get();
}

// ---------------------------------------------------------------- ImagePrintDevice

ImagePrintDevice::ImagePrintDevice(int dpi, const QSizeF &paperMm, int offsetX, int offsetY)
    : m_dpi(dpi > 0 ? dpi : 96), m_paperMm(paperMm), m_offsetX(qMax(0, offsetX)), m_offsetY(qMax(0, offsetY))
{
}

ImagePrintDevice::~ImagePrintDevice() = default;

QSize ImagePrintDevice::paperPixels() const
{
    QSizeF mm = m_paperMm;
    if (m_orientation == QPageLayout::Landscape)
        mm.transpose();
    return QSize(static_cast<int>(Round(mm.width() * m_dpi / 25.4L)),
                 static_cast<int>(Round(mm.height() * m_dpi / 25.4L)));
}

QSize ImagePrintDevice::pageSizePixels() const
{
    // The unprintable margin is taken off the left and top and mirrored at the
    // right and bottom, as printers do.
    const QSize paper = paperPixels();
    return QSize(qMax(0, paper.width() - 2 * m_offsetX), qMax(0, paper.height() - 2 * m_offsetY));
}

void ImagePrintDevice::startPage()
{
    const int dpm = static_cast<int>(Round(m_dpi / 0.0254L));
    QImage page(paperPixels(), QImage::Format_RGB32);
    page.setDotsPerMeterX(dpm);
    page.setDotsPerMeterY(dpm);
    page.fill(Qt::white);
    m_pages.push_back(std::move(page));
    // The printable area is a view into the paper's own pixels: like a
    // printer, the device cannot put ink into its unprintable margin, whatever
    // clip the painter is given or loses, and no second sheet-sized image is
    // allocated or copied.
    QImage &paper = m_pages.back();
    const QSize printable = pageSizePixels();
    // A paper too large to allocate has no pixels to point into.
    if (printable.isEmpty() || paper.isNull()) {
        m_printable = QImage(1, 1, QImage::Format_RGB32);
        m_printable.fill(Qt::white);
    } else {
        uchar *origin = paper.bits() + static_cast<qsizetype>(m_offsetY) * paper.bytesPerLine() +
                        static_cast<qsizetype>(m_offsetX) * 4;
        m_printable =
            QImage(origin, printable.width(), printable.height(), paper.bytesPerLine(), QImage::Format_RGB32);
    }
    m_printable.setDotsPerMeterX(dpm);
    m_printable.setDotsPerMeterY(dpm);
    m_painter = std::make_unique<QPainter>(&m_printable);
}

void ImagePrintDevice::finishPage()
{
    if (m_painter)
        m_painter->end();
    m_painter.reset();
    m_printable = QImage();
}

bool ImagePrintDevice::beginDoc()
{
    if (m_painter)
        return false;
    m_pages.clear();
    startPage();
    return true;
}

bool ImagePrintDevice::newPage()
{
    if (!m_painter)
        return false;
    finishPage();
    startPage();
    return true;
}

bool ImagePrintDevice::endDoc()
{
    if (!m_painter)
        return false;
    finishPage();
    ++m_jobsEnded;
    return true;
}

void ImagePrintDevice::abort()
{
    if (!m_painter)
        return;
    finishPage();
    ++m_jobsAborted;
}
