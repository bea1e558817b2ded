#pragma once

#include "designlib/printengine/document.h"

#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <functional>
#include <memory>

class TVLPCanvas;
class TVLPCustomPage;
class TVLPFooter;
class TVLPHeader;
class TVLPMargins;
class TVLPPageImage;
class TVLPShadow;

enum class TPreviewState : std::uint8_t {
    VLPCreating,
    VLPUpdating,
    VLPLoading,
    VLPSaving,
    VLPZooming,
    VLPIdle,
    VLPRendering,
};

enum class TVLPPrintColor : std::uint8_t {
    VLPColor,
    VLPMonochrome,
};

enum class TVLPDitherType : std::uint8_t {
    VLPNone,
    VLPCourse,
    VLPFine,
    VLPLineArt,
    VLPGrayscale,
};

// What the mouse may do on the page control.  Colour and dithering are kept
// for stored settings only: they have no effect and always read as their
// first value.
struct TVLPPreviewOptions
{
    bool AllowPanning = true;
    bool AllowDragZoom = true;
    bool AllowMouseZoom = true;
    bool CenterOnMouseZoom = true;

    TVLPPrintColor PrintColor() const { return TVLPPrintColor::VLPColor; }
    void SetPrintColor(TVLPPrintColor) {}
    TVLPDitherType DitherType() const { return TVLPDitherType::VLPNone; }
    void SetDitherType(TVLPDitherType) {}
};

// The preview control: it scrolls the page control, which shows the
// current page of its document at the zoom.  The document (TVLPDocument)
// holds the pages and everything they are recorded and printed with; the
// preview owns one and passes every page, paper, option and printing call
// on to it, announces its changes as its own signals and shows its errors
// in the engine's error box.
class TVLPPreview : public QScrollArea, public PrintObjectHost
{
    Q_OBJECT

    // First, so that the references below bind to a document that is there.
    std::unique_ptr<TVLPDocument> m_document;

public:
    explicit TVLPPreview(QWidget *parent = nullptr);
    ~TVLPPreview() override;

    TVLPDocument &Document() const { return *m_document; }
    TVLPCanvas *Canvas() const { return m_document->Canvas(); }

    // Pages, numbered from 1.  CurrentPage is null only while pages are cleared.
    TVLPPage *CurrentPage() const { return m_document->CurrentPage(); }
    int CurrentPageNumber() const { return m_document->CurrentPageNumber(); }
    int GetPageCount() const { return m_document->GetPageCount(); }
    // Page n; outside 1 to the page count the error box says so and the
    // current page is returned.
    TVLPPage *GetPage(int n) { return m_document->GetPage(n); }
    const std::vector<std::unique_ptr<TVLPPage>> &Pages() const { return m_document->Pages(); }

    // ClearPages, then one new empty page, UpdatePreview, then OnClear.
    void Clear() { m_document->Clear(); }
    // Frees every page (OnCanvasChange once per page) and leaves no current page.
    void ClearPages() { m_document->ClearPages(); }
    // Appends a new page and shows it.
    void NewPage() { m_document->NewPage(); }
    // Shows page n; outside 1 to the page count the error box says so and
    // nothing changes.
    void GotoPage(int n) { m_document->GotoPage(n); }
    // Page 1, announced twice (once by GotoPage, once more for linked views);
    // nothing on page 1.
    void FirstPage() { m_document->FirstPage(); }
    // Renders the current page again, sizes the page control to the paper at
    // the zoom and hands the page to it.  Only when idle.
    void UpdatePreview();

    // Building only the page on show (TVLPDocument::BuildShownPage): source
    // builds the preview's pages.
    using PageSource = std::function<bool(TVLPPreview &)>;
    bool BuildShownPage(PageSource source, int shown = 1);
    bool PageDropped(int n) const { return m_document->PageDropped(n); }

    // Paper, as oriented, in hundredths of a millimetre.
    const TVLPValue &PaperWidth() const { return m_document->PaperWidth(); }
    const TVLPValue &PaperHeight() const { return m_document->PaperHeight(); }
    TVLPOrientation Orientation() const { return m_document->Orientation(); }
    void SetOrientation(TVLPOrientation orientation) { m_document->SetOrientation(orientation); }
    TVLPPaperSize PaperSize() const { return m_document->PaperSize(); }
    void SetPaperSize(TVLPPaperSize size) { m_document->SetPaperSize(size); }
    void SetPageSize(VLPUnitCode units, Extended width, Extended height)
    {
        m_document->SetPageSize(units, width, height);
    }
    // Millimetres of the Custom paper size (the document's).
    Extended &CustomWidth;
    Extended &CustomHeight;

    // Options read when pages are rendered and printed.
    bool ClippingEnabled() const { return m_document->ClippingEnabled(); }
    void SetClippingEnabled(bool on) { m_document->SetClippingEnabled(on); }
    bool ClippingOuter() const { return m_document->ClippingOuter(); }
    void SetClippingOuter(bool on) { m_document->SetClippingOuter(on); }
    bool ClippingInner() const { return m_document->ClippingInner(); }
    void SetClippingInner(bool on) { m_document->SetClippingInner(on); }
    bool PrintOutline() const { return m_document->PrintOutline(); }
    void SetPrintOutline(bool on) { m_document->SetPrintOutline(on); }
    int Printing() const { return m_document->Printing(); }
    void SetPrinting(int value) { m_document->SetPrinting(value); }
    int ImagePrintMode() const { return m_document->ImagePrintMode(); }
    void SetImagePrintMode(int mode) { m_document->SetImagePrintMode(mode); }

    // Per cent; the page control stretches the page picture to it.  Bound by
    // MinZoom and MaxZoom; only applied when idle.
    int Zoom() const { return m_zoom; }
    void SetZoom(int zoom);
    int MinZoom() const { return m_minZoom; }
    void SetMinZoom(int zoom) { m_minZoom = zoom; }
    // The document keeps it: its screen pages hold the detail it shows.
    int MaxZoom() const { return m_document->MaxZoom(); }
    void SetMaxZoom(int zoom) { m_document->SetMaxZoom(zoom); }
    int ZoomIncrement() const { return m_zoomIncrement; }
    void SetZoomIncrement(int step) { m_zoomIncrement = step; }
    void ZoomIn() { SetZoom(m_zoom + m_zoomIncrement); }
    void ZoomOut() { SetZoom(m_zoom - m_zoomIncrement); }
    // The zoom at which the whole paper height fits the control; the current
    // zoom when the paper has no height.
    int CalcFitZoom() const;
    void ZoomToFit() { SetZoom(CalcFitZoom()); }

    TPreviewState PreviewState() const { return m_state; }
    // A state request from a page builder: 0 rendering, 1 idle.
    void StateMessage(int code);

    TVLPPreviewOptions &Options() { return m_options; }
    const TVLPPreviewOptions &Options() const { return m_options; }
    TVLPPagesPerSheet PagesPerSheet() const { return m_document->PagesPerSheet(); }
    void SetPagesPerSheet(TVLPPagesPerSheet pages) { m_document->SetPagesPerSheet(pages); }
    TVLPShadow &Shadow();

    // Printing: see TVLPDocument.  Errors show in the error box.
    int PrintCopies() const { return m_document->PrintCopies(); }
    void SetPrintCopies(int copies) { m_document->SetPrintCopies(copies); }
    QString Title() const { return m_document->Title(); }
    void SetTitle(const QString &title) { m_document->SetTitle(title); }
    void SetPrintDevice(PrintDevice *device) { m_document->SetPrintDevice(device); }
    PrintDevice *AssignedPrintDevice() const { return m_document->AssignedPrintDevice(); }
    std::unique_ptr<PrintDevice> PdfDevice(const QString &fileName, int dpi = 600) const;
    bool PrintRange(int startPage, int endPage) { return m_document->PrintRange(startPage, endPage); }
    bool Print() { return m_document->Print(); }
    void AbortPrint() { m_document->AbortPrint(); }
    bool PrintAborted() const { return m_document->PrintAborted(); }
    const QString &PrintFailure() const { return m_document->PrintFailure(); }
    bool BeginStream(PrintDevice &device, int pageCount)
    {
        return m_document->BeginStream(device, pageCount);
    }
    bool EndStream() { return m_document->EndStream(); }
    bool Streaming() const { return m_document->Streaming(); }
    void AbortStream() { m_document->AbortStream(); }
    const QStringList &GetPrinters() { return m_document->GetPrinters(); }
    using PrinterEnumerator = TVLPDocument::PrinterEnumerator;
    void SetPrinterEnumerator(PrinterEnumerator enumerator)
    {
        m_document->SetPrinterEnumerator(std::move(enumerator));
    }
    const QStringList &PrinterNames() const { return m_document->PrinterNames(); }
    void SetPrinterIndex(int n) { m_document->SetPrinterIndex(n); }
    QString PrinterName() const { return m_document->PrinterName(); }

    TVLPMargins *Margins() const { return m_document->Margins(); }
    TVLPHeader *Header() const { return m_document->Header(); }
    TVLPFooter *Footer() const { return m_document->Footer(); }

    // The control that shows the current page: the preview's own page
    // control unless another one is set (not owned).
    TVLPCustomPage *PageImage() const;
    void SetPageImage(TVLPCustomPage *page);
    TVLPPageImage *OwnPageImage() const { return m_ownPageImage; }

    // PrintObjectHost
    int printingState() const override { return m_document->printingState(); }
    int imagePrintMode() const override { return m_document->imagePrintMode(); }
    int pageCount() const override { return m_document->pageCount(); }
    int maxZoom() const override { return m_document->maxZoom(); }
    PagePictures *pictures() const override { return m_document->pictures(); }

    void BeginRecording() { m_document->BeginRecording(); }
    void EndRecording() { m_document->EndRecording(); }
    bool IsRecording() const { return m_document->IsRecording(); }

signals:
    // An object was recorded by canvas, or (canvas null) a page was cleared.
    void OnCanvasChange(TVLPCanvas *canvas);
    void OnPageChange(int pageNum);
    void OnNewPage();
    void OnClear();
    void OnPageSizeChange();
    void OnZoom(int oldZoom, int newZoom);
    void BeforePrint();
    void AfterPrint();
    void OnPrintProgress(int printed, int total);
    void OnChangePrinter();
    // Mouse on the page control, in pixels less its border.
    void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void OnMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // The same as lengths on the paper.
    void OnPageMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, const TVLPUnits &x,
                         const TVLPUnits &y);
    void OnPageMouseMove(Qt::KeyboardModifiers shift, const TVLPUnits &x, const TVLPUnits &y);
    void OnPageMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, const TVLPUnits &x,
                       const TVLPUnits &y);
    // Declared for callers that connect to them; the preview neither loads
    // nor saves, so they never fire.
    void BeforeLoad(double fileVersion, bool *loadFile);
    void OnLoadProgess(int percent);
    void OnSaveProgress(int percent);
    void OnResize();

protected:
    // Ctrl and the wheel zoom by the zoom step when mouse zoom is allowed;
    // the wheel alone scrolls.
    void wheelEvent(QWheelEvent *event) override;

private:
    // The document's signals become the preview's; a page it shows goes to
    // the page control, a refresh it asks for updates the preview.
    void connectDocument();
    void showPage(int n);
    // A print run begins: nothing more is drawn ahead; it is over: the
    // current page is shown.
    void printRunChanged(bool running);
    // Size of the page control for the paper at zoom, in pixels.
    QSize pageControlSize(int zoom) const;
    // Where a scroll bar goes when the page control's side becomes
    // newRange: the same place relative to the page, or 0 when the page
    // fits (the scroll area centres it).
    static int scrollAfterZoom(int oldRange, int oldPosition, int viewport, int newRange);
    // The part of the page (page pixels) the viewport would show at zoom,
    // reached from the zoom and scroll position in force.
    QRect shownPageAt(int zoom) const;
    // A zoom held to the preview's least and most.
    int heldZoom(int zoom) const;
    // Once the events in hand are done: the own page control draws ahead,
    // on its tile thread, what the next zoom step either way and a scroll
    // of a tile would show.
    void schedulePrefetch();
    void prefetchTiles();

    int m_zoom = 20;
    int m_minZoom = 10;
    int m_zoomIncrement = 10;
    int m_wheelDelta = 0;
    TVLPPreviewOptions m_options;
    TPreviewState m_state = TPreviewState::VLPCreating;
    TVLPPageImage *m_ownPageImage = nullptr; // child widget of the viewport
    QPointer<TVLPCustomPage> m_pageImage;
    QTimer *m_prefetch = nullptr; // child
};
