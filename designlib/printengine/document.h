#pragma once

#include "designlib/printengine/measures.h"
#include "designlib/printengine/printers.h"
#include "designlib/printengine/printobject.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class PagePictures;
class PrintDevice;
class QPrinterDevice;
class TVLPCanvas;
class TVLPFooter;
class TVLPHeader;
class TVLPMargins;
class TVLPPage;

enum class TVLPOrientation : std::uint8_t {
    VLPPortrait,
    VLPLandscape,
};

enum class TVLPPaperSize : std::uint8_t {
    A3,
    A4,
    A5,
    A6,
    B4,
    B5,
    C5,
    Legal,
    Letter,
    Custom,
};

enum class TVLPPagesPerSheet : std::uint8_t {
    VLPOnePage,
    VLPTwoPage,
    VLPFourPage,
};

// The pages of a preview and everything they are recorded, rendered and
// printed with: paper size and orientation, clipping and outline options,
// the current page, margins, header and footer, the printer choice and the
// print job.  It owns the recording canvas through which everything
// printable lands on the current page.  It needs no window: a program may
// build and print pages with no preview on screen; the preview widget
// (TVLPPreview) owns one and shows its current page.
//
// Errors are the caller's to show: a call that fails says so in its
// result and through OnError with the message (the preview shows it in
// the engine's error box).
//
// Clearing waits for recording: while a recording call is on the stack
// (its pumping lets an abort handler run), Clear and ClearPages are held
// back and run as soon as the outermost recording call has returned, so
// the page being written to is never freed under it.
//
// Printing replays the pages onto a PrintDevice (documentprint.cpp).
class TVLPDocument : public QObject, public PrintObjectHost
{
    Q_OBJECT

public:
    // Starts with one empty A4 portrait page.
    TVLPDocument();
    ~TVLPDocument() override;

    TVLPCanvas *Canvas() const { return m_canvas.get(); }

    // The photos and pictures the pages hold, each decoded once for all
    // the objects that show it.  Clearing the pages forgets them, except
    // when a page on show is built again for another (BuildShownPage), so
    // a preview holds no picture once it is cleared.
    PagePictures &Pictures() const { return *m_pictures; }
    // The resolution pictures are decoded for: the finest the pages are
    // drawn at, which is the device the job goes to (its own when the
    // document has one or prints a run) up to kPhotoDpi, or the screen at
    // MaxZoom, whichever is finer.  No printer shows more of a photo than
    // kPhotoDpi pixels an inch (a 1,200-per-inch printer places its dots
    // finer, not the photo's detail), and a device not known yet is taken
    // to be that fine.
    static constexpr int kPhotoDpi = 600;
    int PictureDpi();

    // Pages, numbered from 1.  CurrentPage is null only while pages are cleared.
    TVLPPage *CurrentPage() const { return m_currentPage; }
    int CurrentPageNumber() const { return m_currentPageNumber; }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    // Page n; outside 1 to the page count OnError says so and the current
    // page is returned.
    TVLPPage *GetPage(int n);
    const std::vector<std::unique_ptr<TVLPPage>> &Pages() const { return m_pages; }

    // ClearPages, then one new empty page, then OnRefresh and OnClear.
    void Clear();
    // Frees every page (OnCanvasChange once per page) and leaves no current page.
    void ClearPages();
    // Appends a new page and makes it current.
    void NewPage();
    // Makes page n current, renders its screen picture and fires
    // OnPageChange; outside 1 to the page count OnError says so, nothing
    // changes and the answer is false.
    bool GotoPage(int n);
    // Page 1, announced twice (once by GotoPage, once more for linked views);
    // nothing on page 1.
    void FirstPage();

    // Building only the page on show: source builds the pages (it clears
    // them first, as every build does).  While it runs, every page the
    // build leaves except page shown drops its objects, so a long run holds
    // one page in memory; afterwards page shown is current.  The document
    // keeps the source until the next Clear from elsewhere: going to a page
    // that dropped its objects builds again keeping that page, and printing
    // builds again keeping every page of the range.  False when the source
    // built nothing.
    using PageSource = std::function<bool()>;
    bool BuildShownPage(PageSource source, int shown = 1);
    // Whether page n (from 1) dropped its objects for a page on show.
    bool PageDropped(int n) const;

    // Paper, as oriented, in hundredths of a millimetre.
    const TVLPValue &PaperWidth() const { return m_paperWidth; }
    const TVLPValue &PaperHeight() const { return m_paperHeight; }
    TVLPOrientation Orientation() const { return m_orientation; }
    void SetOrientation(TVLPOrientation orientation);
    TVLPPaperSize PaperSize() const { return m_paperSize; }
    void SetPaperSize(TVLPPaperSize size);
    // The paper in a unit code, given as portrait width and height; the
    // paper size becomes Custom.
    void SetPageSize(VLPUnitCode units, Extended width, Extended height);
    // Millimetres of the Custom paper size.
    Extended CustomWidth = 0;
    Extended CustomHeight = 0;

    // Options read when pages are rendered and printed.
    bool ClippingEnabled() const { return m_clippingEnabled; }
    void SetClippingEnabled(bool on) { m_clippingEnabled = on; }
    bool ClippingOuter() const { return m_clippingOuter; }
    void SetClippingOuter(bool on) { m_clippingOuter = on; }
    bool ClippingInner() const { return m_clippingInner; }
    void SetClippingInner(bool on) { m_clippingInner = on; }
    bool PrintOutline() const { return m_printOutline; }
    void SetPrintOutline(bool on) { m_printOutline = on; }
    // Nonzero while a print job runs.
    int Printing() const { return m_printing; }
    void SetPrinting(int value) { m_printing = value; }
    // 0 pictures drawn directly, 1 through their device-independent bits.
    int ImagePrintMode() const { return m_imagePrintMode; }
    void SetImagePrintMode(int mode) { m_imagePrintMode = mode; }
    // Per cent: the largest zoom the pages' screen pictures are shown at,
    // which is how much detail they keep of large photos.
    int MaxZoom() const { return m_maxZoom; }
    void SetMaxZoom(int zoom) { m_maxZoom = zoom; }
    TVLPPagesPerSheet PagesPerSheet() const { return m_pagesPerSheet; }
    void SetPagesPerSheet(TVLPPagesPerSheet pages) { m_pagesPerSheet = pages; }

    // Printing (documentprint.cpp).
    int PrintCopies() const { return m_printCopies; }
    void SetPrintCopies(int copies) { m_printCopies = copies; }
    QString Title() const { return m_title; }
    void SetTitle(const QString &title) { m_title = title; }
    // The device jobs go to (not owned); none means the selected printer.
    void SetPrintDevice(PrintDevice *device) { m_printDevice = device; }
    PrintDevice *AssignedPrintDevice() const { return m_printDevice; }
    // A PDF file of the paper, without margins: exactly what the preview
    // shows, turned by the job for a landscape page.
    std::unique_ptr<PrintDevice> PdfDevice(const QString &fileName, int dpi = 600) const;
    // Pages start to end (1-based, inclusive), PrintCopies times.  A range
    // outside the pages fires OnError and prints nothing; so does a copy
    // count below 1, silently.  False when nothing was printed or the
    // device failed; the job is then aborted and Printing is 0 again.
    // Clearing asked for while the job runs waits until it is over.
    bool PrintRange(int startPage, int endPage);
    bool Print() { return PrintRange(1, GetPageCount()); }
    // Asked from an OnPrintProgress handler: the running PrintRange stops
    // after the page just printed, aborts the job and answers false, and
    // PrintAborted tells it was asked.  Outside a job it does nothing.
    void AbortPrint();
    bool PrintAborted() const { return m_printAborted; }
    // Why the last job failed, in Korean, as its device tells it (a file's
    // reason, a queue's); empty after a job that printed or when the device
    // gives none.
    const QString &PrintFailure() const { return m_printFailure; }
    // Streamed printing for builds that go straight to a device: from
    // BeginStream on, every page a NewPage finishes is printed on device and
    // its objects freed, so memory stays flat whatever the number of pages;
    // EndStream prints the last page and ends the job.  pageCount is what
    // page-count fields and the header and footer show (the pages are not
    // all there yet).  Clearing the pages while a stream runs aborts the
    // job; EndStream then returns false, as it does when the device fails.
    bool BeginStream(PrintDevice &device, int pageCount);
    bool EndStream();
    bool Streaming() const { return m_stream != nullptr; }
    // Breaks a running stream off: the job is aborted, nothing more prints.
    void AbortStream();
    // A print under way, from the recording of its pages to the end of the
    // job: a preview shows none of its pages and draws nothing ahead until
    // it is over, then shows the current page.  Brackets nest; PrintRange
    // and streamed jobs bracket themselves, a caller that records the pages
    // for a job first brackets both (TVLPPrintRun).
    void BeginPrintRun();
    void EndPrintRun();
    bool PrintRunning() const { return m_printRuns > 0; }
    // Names of the installed printers, in enumeration order.
    const QStringList &GetPrinters();
    // Where GetPrinters lists the printers from: the system's queues
    // (VLPEnumPrinters) unless another list is given (tests, a program
    // with its own list).
    using PrinterEnumerator = std::function<void(std::vector<TVLPPrinterInfo> &)>;
    void SetPrinterEnumerator(PrinterEnumerator enumerator);
    const QStringList &PrinterNames() const { return m_printerNames; }
    // Selects printer n of the list GetPrinters named, from its defaults;
    // false (and OnError) when there is no printer n.
    bool SetPrinterIndex(int n);
    // The selected printer queue; empty for the system's default.
    QString PrinterName() const { return m_printerName; }

    TVLPMargins *Margins() const { return m_margins.get(); }
    TVLPHeader *Header() const { return m_header.get(); }
    TVLPFooter *Footer() const { return m_footer.get(); }

    // PrintObjectHost
    int printingState() const override { return m_printing; }
    int imagePrintMode() const override { return m_imagePrintMode; }
    int pageCount() const override { return m_stream ? m_streamPageCount : GetPageCount(); }
    int maxZoom() const override { return m_maxZoom; }
    PagePictures *pictures() const override { return m_pictures.get(); }

    // Bracket every recording call; clearing asked for in between runs
    // when the outermost bracket closes.
    void BeginRecording() { ++m_recordingDepth; }
    void EndRecording();
    bool IsRecording() const { return m_recordingDepth > 0; }

signals:
    // An object was recorded by canvas, or (canvas null) a page was cleared.
    void OnCanvasChange(TVLPCanvas *canvas);
    void OnPageChange(int pageNum);
    void OnNewPage();
    void OnClear();
    void OnPageSizeChange();
    // The current page wants showing again: the paper, the header or
    // footer, the printer or the pages changed.
    void OnRefresh();
    void BeforePrint();
    void AfterPrint();
    void OnPrintProgress(int printed, int total);
    void OnChangePrinter();
    // A call failed; msg says why ("Page is out of range.").
    void OnError(const QString &msg);
    // A print run began (true) or is over (false).
    void PrintRunChanged(bool running);

private:
    enum class Deferred { None, ClearPages, Clear };
    void clearPagesNow();
    void clearNow();
    void resizePages();
    PrintDevice &printDevice();
    // Prints the current page of a stream and frees its objects; false
    // (the job aborted) when the device fails.
    bool streamCurrentPage(bool last);
    // Drops the objects of the page being left while only the page on
    // show is kept.
    void dropLeftPage(TVLPPage &left, int next);
    // Makes page n current and drops the objects of every other page.
    void showOnlyPage(int n);
    // Builds again from the page source keeping page shown (0: every page).
    bool rebuild(int shown);
    // The steps of PrintRange: pages that dropped their objects built
    // again (false when that failed), and the copies sent to device.
    bool rebuildRange(int startPage, int endPage, int &shownAgain);
    bool printCopies(PrintDevice &device, int startPage, int endPage);
    void setUpJob(PrintDevice &device);

    // Builds from source keeping page shown (BuildShownPage, and a page on
    // show built again, which keeps the pictures).
    bool buildShown(PageSource source, int shown);

    std::unique_ptr<TVLPCanvas> m_canvas;
    std::unique_ptr<PagePictures> m_pictures;
    std::unique_ptr<TVLPMargins> m_margins;
    std::unique_ptr<TVLPFooter> m_footer;
    std::unique_ptr<TVLPHeader> m_header;
    std::vector<std::unique_ptr<TVLPPage>> m_pages;
    TVLPPage *m_currentPage = nullptr;
    int m_currentPageNumber = 1;
    TVLPValue m_paperWidth;
    TVLPValue m_paperHeight;
    TVLPOrientation m_orientation = TVLPOrientation::VLPPortrait;
    TVLPPaperSize m_paperSize = TVLPPaperSize::A4;
    bool m_clippingEnabled = true;
    bool m_clippingOuter = false;
    bool m_clippingInner = false;
    bool m_printOutline = false;
    int m_printing = 0;
    int m_imagePrintMode = 0;
    int m_maxZoom = 100;
    TVLPPagesPerSheet m_pagesPerSheet = TVLPPagesPerSheet::VLPOnePage;
    int m_printCopies = 1;
    QString m_title;
    PrintDevice *m_printDevice = nullptr;
    std::unique_ptr<QPrinterDevice> m_printerDevice;
    QString m_printerName;
    QStringList m_printerNames;
    std::vector<TVLPPrinterInfo> m_printers;
    bool m_printersListed = false;
    PrinterEnumerator m_enumPrinters;
    int m_recordingDepth = 0;
    int m_printRuns = 0;
    Deferred m_deferred = Deferred::None;
    PrintDevice *m_stream = nullptr;
    int m_streamPageCount = 0;
    bool m_abortAsked = false;
    bool m_printAborted = false;
    QString m_printFailure;
    PageSource m_pageSource;
    bool m_buildingShown = false;
    int m_keptPage = 0;               // while building: the page kept, 0 every page
    std::vector<bool> m_droppedPages; // by page number - 1
};

// A print run for as long as it lives (TVLPDocument::BeginPrintRun).
class TVLPPrintRun
{
public:
    explicit TVLPPrintRun(TVLPDocument &document) : m_document(document) { m_document.BeginPrintRun(); }
    ~TVLPPrintRun() { m_document.EndPrintRun(); }
    TVLPPrintRun(const TVLPPrintRun &) = delete;
    TVLPPrintRun &operator=(const TVLPPrintRun &) = delete;

private:
    TVLPDocument &m_document;
};
