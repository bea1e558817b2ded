#pragma once

#include "designlib/printengine/measures.h"
#include "designlib/printengine/printobject.h"

#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class TVLPCanvas;
class TVLPCustomPage;
class TVLPFooter;
class TVLPHeader;
class TVLPMargins;
class TVLPPage;

enum class TPreviewState : std::uint8_t {
    VLPCreating,
    VLPUpdating,
    VLPLoading,
    VLPSaving,
    VLPZooming,
    VLPIdle,
    VLPRendering,
};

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

// The preview's pages and the state they are recorded, shown and printed
// with: paper size and orientation, clipping and outline options, the
// current page, margins, header and footer.  It owns the recording canvas
// through which everything printable lands on the current page.
//
// Clearing waits for recording: while a recording call is on the stack
// (its pumping lets an abort handler run), Clear and ClearPages are held
// back and run as soon as the outermost recording call has returned, so
// the page being written to is never freed under it.
class TVLPPreview : public QObject, public PrintObjectHost
{
    Q_OBJECT

public:
    explicit TVLPPreview(QObject *parent = nullptr);
    ~TVLPPreview() override;

    TVLPCanvas *Canvas() const { return m_canvas.get(); }

    // Pages, numbered from 1.  CurrentPage is null only while pages are cleared.
    TVLPPage *CurrentPage() const { return m_currentPage; }
    int CurrentPageNumber() const { return m_currentPageNumber; }
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    // Page n; outside 1 to the page count the error box says so and the
    // current page is returned.
    TVLPPage *GetPage(int n);
    const std::vector<std::unique_ptr<TVLPPage>> &Pages() const { return m_pages; }

    // ClearPages, then one new empty page, then OnClear.
    void Clear();
    // Frees every page (OnCanvasChange once per page) and leaves no current page.
    void ClearPages();
    // Renders the page being left, appends a new page and shows it.
    void NewPage();
    // Shows page n; outside 1 to the page count the error box says so and
    // nothing changes.
    void GotoPage(int n);
    // Renders the current page again and hands it to the page control.
    void UpdatePreview();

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

    // Per cent; the page control stretches the page picture to it.
    int Zoom() const { return m_zoom; }
    void SetZoom(int zoom);

    TPreviewState PreviewState() const { return m_state; }

    TVLPMargins *Margins() const { return m_margins.get(); }
    TVLPHeader *Header() const { return m_header.get(); }
    TVLPFooter *Footer() const { return m_footer.get(); }

    // The control that shows the current page (not owned); none by default.
    TVLPCustomPage *PageImage() const;
    void SetPageImage(TVLPCustomPage *page);

    // PrintObjectHost
    int printingState() const override { return m_printing; }
    int imagePrintMode() const override { return m_imagePrintMode; }
    int pageCount() const override { return GetPageCount(); }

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

private:
    enum class Deferred { None, ClearPages, Clear };
    void clearPagesNow();
    void clearNow();
    void resizePages();
    void setPaper(Extended portraitWidth, Extended portraitHeight, VLPUnitCode units);

    std::unique_ptr<TVLPCanvas> m_canvas;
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
    int m_zoom = 20;
    TPreviewState m_state = TPreviewState::VLPCreating;
    QPointer<TVLPCustomPage> m_pageImage;
    int m_recordingDepth = 0;
    Deferred m_deferred = Deferred::None;
};
