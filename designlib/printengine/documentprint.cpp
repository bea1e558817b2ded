// Printing the pages and choosing the printer.
#include "designlib/printengine/document.h"
#include "designlib/printengine/page.h"
#include "designlib/printengine/recordingcanvas.h"
#include "platform/printing/printdevice.h"

#include <QPrinterInfo>
#include <algorithm>

namespace {

const QString kPageOutOfRange = QStringLiteral("Page is out of range.");
const QString kPrinterOutOfRange = QStringLiteral("Printer index is out of range.");

} // namespace

void VLPEnumPrinters(std::vector<TVLPPrinterInfo> &list)
{
    // CUPS has no server, port or speed to tell; the queue's description
    // serves as the comment and its make and model as the driver.
    for (const QPrinterInfo &info : QPrinterInfo::availablePrinters()) {
        TVLPPrinterInfo record;
        record.Name = info.printerName();
        record.Port = info.location();
        record.Driver = info.makeAndModel();
        record.Comment = info.description();
        record.Status = static_cast<std::int32_t>(info.state());
        list.push_back(std::move(record));
    }
}

std::unique_ptr<PrintDevice> TVLPDocument::PdfDevice(const QString &fileName, int dpi) const
{
    QSizeF paper(static_cast<double>(m_paperWidth.GetMillimeters()),
                 static_cast<double>(m_paperHeight.GetMillimeters()));
    if (m_orientation == TVLPOrientation::VLPLandscape)
        paper.transpose();
    return QPrinterDevice::pdf(fileName, paper, dpi);
}

PrintDevice &TVLPDocument::printDevice()
{
    if (m_printDevice)
        return *m_printDevice;
    if (!m_printerDevice)
        m_printerDevice = m_printerName.isEmpty() ? std::make_unique<QPrinterDevice>()
                                                  : std::make_unique<QPrinterDevice>(m_printerName);
    return *m_printerDevice;
}

bool TVLPDocument::PrintRange(int startPage, int endPage)
{
    if (startPage < 1 || endPage > GetPageCount() || startPage > endPage) {
        emit OnError(kPageOutOfRange);
        return false;
    }
    // No copies is no job: nothing goes to the printer, not even a blank
    // sheet, and the caller learns that nothing was printed.
    m_abortAsked = false;
    m_printAborted = false;
    m_printFailure.clear();
    if (m_printCopies < 1)
        return false;
    // Held before the page is shown again below, so that the preview shows
    // it once the job is over.
    const TVLPPrintRun run(*this);
    // Pages that dropped their objects for the page on show are built
    // again, every one kept, for the job; afterwards the page that was on
    // show is shown again and the others drop their objects once more.
    struct ShowAgain
    {
        TVLPDocument *document;
        int page = 0;
        ~ShowAgain()
        {
            if (page > 0)
                document->showOnlyPage(page);
        }
    } showAgain{this};
    if (!rebuildRange(startPage, endPage, showAgain.page))
        return false;
    // A progress handler may clear the pages while they are being
    // printed: the clearing waits until the job is over.
    struct Hold
    {
        TVLPDocument *document;
        ~Hold() { document->EndRecording(); }
    } hold{this};
    BeginRecording();
    emit BeforePrint();
    PrintDevice &device = printDevice();
    setUpJob(device);
    m_printing = 2;

    // A job that fails half way is aborted, never left open, and the
    // objects stop seeing a job in progress; a failed one keeps the
    // device's reason for the user.
    struct Job
    {
        TVLPDocument *document;
        PrintDevice &device;
        bool done = false;
        bool ended = false;
        ~Job()
        {
            if (!done && device.isPrinting())
                device.abort();
            if (!ended && !document->m_printAborted)
                document->m_printFailure = device.failureReason();
            document->m_printing = 0;
        }
    } job{this, device};

    if (!device.beginDoc() || !printCopies(device, startPage, endPage))
        return false;
    job.done = true;
    job.ended = device.endDoc();
    m_printing = 0;
    if (job.ended)
        emit AfterPrint();
    return job.ended;
}

bool TVLPDocument::rebuildRange(int startPage, int endPage, int &shownAgain)
{
    if (!m_pageSource || m_buildingShown)
        return true;
    bool dropped = false;
    for (int p = startPage; p <= endPage && !dropped; ++p)
        dropped = PageDropped(p);
    if (!dropped)
        return true;
    const int shown = m_currentPageNumber;
    if (!rebuild(0))
        return false;
    shownAgain = shown;
    if (endPage > GetPageCount()) {
        emit OnError(kPageOutOfRange);
        return false;
    }
    return true;
}

bool TVLPDocument::printCopies(PrintDevice &device, int startPage, int endPage)
{
    const int total = (endPage - startPage + 1) * m_printCopies;
    int printed = 0;
    for (int copy = 1; copy <= m_printCopies; ++copy) {
        for (int p = startPage; p <= endPage; ++p) {
            m_pages[p - 1]->PrintPage(device);
            if (p < endPage && !device.newPage())
                return false;
            ++printed;
            emit OnPrintProgress(printed, total);
            if (m_abortAsked && printed < total) {
                m_printAborted = true;
                return false;
            }
        }
        if (copy < m_printCopies && !device.newPage())
            return false;
    }
    return true;
}

void TVLPDocument::setUpJob(PrintDevice &device)
{
    device.setOrientation(m_orientation == TVLPOrientation::VLPLandscape ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
    device.setDocumentName(m_title);
}
void TVLPDocument::AbortPrint()
{
    if (m_printing && !m_stream)
        m_abortAsked = true;
}

bool TVLPDocument::BeginStream(PrintDevice &device, int pageCount)
{
    if (m_stream)
        return false;
    emit BeforePrint();
    setUpJob(device);
    m_printFailure.clear();
    if (!device.beginDoc()) {
        m_printFailure = device.failureReason();
        return false;
    }
    m_stream = &device;
    m_streamPageCount = std::max(pageCount, 1);
    m_printing = 2;
    BeginPrintRun();
    return true;
}

bool TVLPDocument::streamCurrentPage(bool last)
{
    PrintDevice &device = *m_stream;
    m_currentPage->PrintPage(device);
    // The page is on paper: its objects are of no further use.
    m_canvas->ClearLastObject();
    m_currentPage->ClearObjects();
    m_currentPage->Metafile().clear();
    const int printed = m_currentPage->PageNumber();
    if (!last && !device.newPage()) {
        AbortStream();
        m_printFailure = device.failureReason();
        return false;
    }
    emit OnPrintProgress(printed, m_streamPageCount);
    return true;
}

bool TVLPDocument::EndStream()
{
    if (!m_stream)
        return false;
    if (m_currentPage && !streamCurrentPage(true))
        return false;
    PrintDevice &device = *m_stream;
    m_stream = nullptr;
    m_printing = 0;
    const bool ended = device.endDoc();
    EndPrintRun();
    if (ended)
        emit AfterPrint();
    else
        m_printFailure = device.failureReason();
    return ended;
}

void TVLPDocument::AbortStream()
{
    if (!m_stream)
        return;
    PrintDevice &device = *m_stream;
    m_stream = nullptr;
    m_printing = 0;
    EndPrintRun();
    if (device.isPrinting())
        device.abort();
}

void TVLPDocument::BeginPrintRun()
{
    if (++m_printRuns == 1)
        emit PrintRunChanged(true);
}

void TVLPDocument::EndPrintRun()
{
    if (m_printRuns > 0 && --m_printRuns == 0)
        emit PrintRunChanged(false);
}

const QStringList &TVLPDocument::GetPrinters()
{
    m_printers.clear();
    if (m_enumPrinters)
        m_enumPrinters(m_printers);
    else
        VLPEnumPrinters(m_printers);
    m_printersListed = true;
    m_printerNames.clear();
    for (const TVLPPrinterInfo &printer : m_printers)
        m_printerNames << printer.Name;
    return m_printerNames;
}

void TVLPDocument::SetPrinterEnumerator(PrinterEnumerator enumerator)
{
    m_enumPrinters = std::move(enumerator);
    m_printersListed = false;
}

bool TVLPDocument::SetPrinterIndex(int n)
{
    // The index counts in the list whose names the user was shown.
    if (!m_printersListed)
        GetPrinters();
    if (n < 0 || n >= static_cast<int>(m_printers.size())) {
        emit OnError(kPrinterOutOfRange);
        return false;
    }
    m_printerName = m_printers[n].Name;
    // A new device starts from the printer's default settings.
    m_printerDevice.reset();
    emit OnChangePrinter();
    emit OnRefresh();
    return true;
}
