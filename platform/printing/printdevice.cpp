#include "platform/printing/printdevice.h"

#include "platform/core/numbers.h"
#include "platform/core/savefile.h"
#include "platform/printing/printersetup.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <cerrno>
#include <cups/cups.h>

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

// Why the queue takes no job, in Korean, from the print system's own state
// of it: gone, or set not to accept jobs, with the reason given for that
// (cupsreject -r, or the system's own); empty while it takes jobs or when
// the print system cannot be asked.
QString queueRefusal(const QString &name)
{
    // An instance ("queue/instance") is its queue's.
    const QByteArray queue = name.section(u'/', 0, 0).toUtf8();
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", queue.constData());
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char *const wanted[] = {"printer-is-accepting-jobs", "printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
    ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    QString reason;
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND) {
        reason = QStringLiteral("프린터가 시스템에 없습니다. 삭제되었거나 이름이 바뀌었습니다.");
    } else if (response) {
        ipp_attribute_t *accepting = ippFindAttribute(response, "printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
        if (accepting && !ippGetBoolean(accepting, 0)) {
            reason = QStringLiteral("프린터가 인쇄 작업을 받지 않도록 설정되어 있습니다.");
            ipp_attribute_t *message = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT);
            const QString why =
                message ? QString::fromUtf8(ippGetString(message, 0, nullptr)).trimmed() : QString();
            if (!why.isEmpty())
                reason += QStringLiteral("\n인쇄 시스템이 알린 사유: %1").arg(why);
        }
    }
    ippDelete(response);
    return reason;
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

QPrinterDevice::QPrinterDevice(const QString &printerName)
    : m_printer(queuePrinter(printerName)), m_queue(printerName)
{
}

QPrinterDevice::~QPrinterDevice()
{
    if (m_painter)
        abort();
}

std::unique_ptr<PrintDevice> QPrinterDevice::pdf(const QString &fileName, const QSizeF &paperMm, int dpi)
{
    return std::make_unique<PdfFileDevice>(fileName, paperMm, dpi);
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
    m_failure.clear();
    // A queue that takes no jobs is said before the job is rendered for it.
    // Asked by the name given: Qt turns a printer whose queue is gone into
    // one that writes a file.
    if (!m_queue.isEmpty()) {
        m_failure = queueRefusal(m_queue);
        if (!m_failure.isEmpty())
            return false;
    }
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(m_printer.get())) {
        // A failed start can leave the printer marked active, refusing every
        // later setting: the next job starts from a fresh one.
        auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
        fresh->setPrinterName(m_printer->printerName());
        fresh->setOutputFormat(m_printer->outputFormat());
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
    const bool ok = m_painter->end();
    m_painter.reset();
    if (ok && m_printer->outputFormat() == QPrinter::NativeFormat) {
        // Qt hands the finished job to the print system and drops its
        // answer: a queue that refuses the job (stopped, not accepting,
        // gone) is seen only in the print system's last status on this
        // thread, which that hand-over has just set.
        if (cupsLastError() >= IPP_STATUS_ERROR_BAD_REQUEST) {
            const QString said = QString::fromUtf8(cupsLastErrorString());
            m_failure = queueRefusal(m_queue);
            if (m_failure.isEmpty())
                m_failure = QStringLiteral("인쇄 시스템이 작업을 받지 않았습니다: %1").arg(said);
            return false;
        }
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
}

bool QPrinterDevice::isPrinting() const
{
    return m_painter != nullptr;
}
QPainter *QPrinterDevice::painter()
{
    return m_painter.get();
}

// ---------------------------------------------------------------- PdfFileDevice

namespace {

// The file a print replaces: where its chain of links ends, as the save
// file follows it (a link that points nowhere names the file to make).
QString finalTarget(const QString &fileName)
{
    QFileInfo info(fileName);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.absoluteFilePath();
}

// A file the user made read-only: no write bit in its mode for anyone.  The
// system's own check (access) lets the administrator write any file, and a
// file manager's "read-only" only clears the bits.
bool readOnlyFile(const QString &file)
{
    const QFileInfo info(file);
    if (!info.exists() || info.isDir())
        return false;
    const QFile::Permissions anyWrite = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !(info.permissions() & anyWrite) || !info.isWritable();
}

// The hidden part files (".<name>.<random>.part") earlier versions wrote a
// job into beside the file: one a crash left would stay there unseen for
// ever.  One untouched for an hour is no running job's.
void removeLeftParts(const QString &target)
{
    const QFileInfo info(target);
    const QString prefix = u'.' + info.fileName() + u'.';
    const QString suffix = QStringLiteral(".part");
    const QDir folder = info.absoluteDir();
    const QDateTime anHourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
    for (const QFileInfo &part : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        const QString name = part.fileName();
        if (!name.startsWith(prefix) || !name.endsWith(suffix) ||
            name.size() > prefix.size() + suffix.size() + 7)
            continue;
        const QString middle = name.mid(prefix.size(), name.size() - prefix.size() - suffix.size());
        bool base36 = !middle.isEmpty();
        for (const QChar c : middle)
            base36 = base36 && (c.isDigit() || (c >= u'a' && c <= u'z'));
        if (base36 && part.lastModified().toUTC() < anHourAgo)
            QFile::remove(part.absoluteFilePath());
    }
}

} // namespace

PdfFileDevice::PdfFileDevice(const QString &fileName, const QSizeF &paperMm, int dpi)
    : m_fileName(fileName),
      m_layout(QPageSize(paperMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
               QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter),
      m_dpi(dpi > 0 ? dpi : 600)
{
}

PdfFileDevice::~PdfFileDevice()
{
    if (m_painter)
        abort();
}

QSize PdfFileDevice::pageSizePixels() const
{
    return m_layout.paintRectPixels(m_dpi).size();
}

void PdfFileDevice::setOrientation(QPageLayout::Orientation orientation)
{
    m_layout.setOrientation(orientation);
    if (m_writer)
        m_writer->setPageOrientation(orientation);
}

bool PdfFileDevice::beginDoc()
{
    if (m_painter)
        return false;
    m_failure.clear();
    const QString target = finalTarget(m_fileName);
    if (readOnlyFile(target)) {
        m_failure = FileFailureReason(EACCES);
        return false;
    }
    removeLeftParts(target);
    m_file = std::make_unique<CheckedSaveFile>(m_fileName);
    if (!m_file->open(QIODevice::WriteOnly)) {
        m_failure = m_file->failureReason();
        m_file.reset();
        return false;
    }
    m_writer = std::make_unique<QPdfWriter>(m_file.get());
    m_writer->setResolution(m_dpi);
    m_writer->setPageLayout(m_layout);
    m_writer->setTitle(m_documentName);
    auto painter = std::make_unique<QPainter>();
    if (!painter->begin(m_writer.get()) || writeFailed()) {
        painter.reset();
        closeJob();
        return false;
    }
    m_painter = std::move(painter);
    return true;
}

// A write that did not reach the disk fails the job at once: the sheets
// after it would be rendered for nothing.
bool PdfFileDevice::writeFailed()
{
    if (!m_file || m_file->failureErrno() == 0)
        return false;
    m_failure = m_file->failureReason();
    return true;
}

bool PdfFileDevice::newPage()
{
    return m_painter && !writeFailed() && m_writer->newPage() && !writeFailed();
}

bool PdfFileDevice::endDoc()
{
    if (!m_painter)
        return false;
    bool ok = m_painter->end() && !writeFailed();
    m_painter.reset();
    m_writer.reset();
    if (ok && !m_file->commit()) {
        m_failure = m_file->failureReason();
        ok = false;
    }
    closeJob();
    return ok;
}

void PdfFileDevice::abort()
{
    if (!m_painter)
        return;
    writeFailed();
    m_painter->end();
    m_painter.reset();
    closeJob();
}

// What was not committed is dropped: the earlier file stays as it was.
void PdfFileDevice::closeJob()
{
    m_writer.reset();
    if (m_file && m_file->isOpen())
        m_file->cancelWriting();
    m_file.reset();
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
