/*
 * Shows the current page of an owned document inside a scroll area, through a page control that is
 * sized to the paper at the zoom. The document's signals are re-emitted as the preview's own. Its
 * page changes and refreshes hand the page's metafile to the page control. m_state gates the work:
 * UpdatePreview, SetZoom and prefetching run only when idle, so a nested call returns at once.
 * While a print run is going, showing, sizing and drawing ahead are held back, and printRunChanged
 * catches up when the run ends. Scrolling, zooming and refreshes restart one zero-interval
 * single-shot timer, which draws tiles ahead for the next zoom steps and nearby scrolls.
 */
#include "designlib/printengine/preview.h"

#include "designlib/printengine/custompage.h"
#include "designlib/printengine/errorbox.h"
#include "designlib/printengine/page.h"
#include "designlib/printengine/pageimage.h"
#include "designlib/printengine/pagetiles.h"
#include "designlib/printengine/recordingcanvas.h"
#include "platform/core/numbers.h"
#include "platform/printing/printdevice.h"

#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

// Pixels around the page control's frame; the page control's geometry and
// its mouse areas count with it.
constexpr int kPageBorder = 20;

// m_document is declared first, so it exists before CustomWidth and CustomHeight bind to its
// fields.
TVLPPreview::TVLPPreview(QWidget *parent)
    : QScrollArea(parent), m_document(std::make_unique<TVLPDocument>()), CustomWidth(m_document->CustomWidth),
      CustomHeight(m_document->CustomHeight)
{
    // The scroll area centres a page control smaller than its viewport.
    setAlignment(Qt::AlignCenter);
    setWidgetResizable(false);
    setFrameShape(QFrame::StyledPanel);
    resize(210, 297);
    auto pageImage = std::make_unique<TVLPPageImage>(this, m_document->Margins());
    pageImage->SetBorder(kPageBorder);
    pageImage->SetBorderColor(clBlack);
    // The raw pointer is taken before release because the unique_ptr no longer refers to the
    // control after it.
    m_ownPageImage = pageImage.get();
    setWidget(pageImage.release()); // the scroll area owns it from here
    m_pageImage = m_ownPageImage;
    connectDocument();
    // Restarting an active single-shot timer with interval 0 folds many scroll or zoom changes in
    // one event pass into a single prefetch.
    m_prefetch = new QTimer(this);
    m_prefetch->setSingleShot(true);
    m_prefetch->setInterval(0);
    connect(m_prefetch, &QTimer::timeout, this, &TVLPPreview::prefetchTiles);
    for (QScrollBar *bar : {horizontalScrollBar(), verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, &TVLPPreview::schedulePrefetch);

    // The state starts as VLPCreating, and UpdatePreview does nothing unless idle, so the first
    // render must come after this line.
    m_state = TPreviewState::VLPIdle;
    UpdatePreview();
}

TVLPPreview::~TVLPPreview()
{
    // Taking the state out of idle makes UpdatePreview, SetZoom and prefetchTiles ignore the
    // signals that ClearPages sends during teardown.
    m_state = TPreviewState::VLPCreating; // nothing is shown any more
    m_document->ClearPages();
    // The page control reads the margins while it goes; it goes first.
    delete takeWidget();
    m_ownPageImage = nullptr;
    m_document.reset();
}

void TVLPPreview::connectDocument()
{
    TVLPDocument *document = m_document.get();
    connect(document, &TVLPDocument::OnCanvasChange, this, &TVLPPreview::OnCanvasChange);
    connect(document, &TVLPDocument::OnPageChange, this, &TVLPPreview::showPage);
    connect(document, &TVLPDocument::OnNewPage, this, &TVLPPreview::OnNewPage);
    connect(document, &TVLPDocument::OnClear, this, &TVLPPreview::OnClear);
    connect(document, &TVLPDocument::OnPageSizeChange, this, &TVLPPreview::OnPageSizeChange);
    connect(document, &TVLPDocument::OnRefresh, this, &TVLPPreview::UpdatePreview);
    connect(document, &TVLPDocument::BeforePrint, this, &TVLPPreview::BeforePrint);
    connect(document, &TVLPDocument::AfterPrint, this, &TVLPPreview::AfterPrint);
    connect(document, &TVLPDocument::OnPrintProgress, this, &TVLPPreview::OnPrintProgress);
    connect(document, &TVLPDocument::OnChangePrinter, this, &TVLPPreview::OnChangePrinter);
    connect(document, &TVLPDocument::OnError, this, [this](const QString &msg) { VLPShowError(this, msg); });
    connect(document, &TVLPDocument::PrintRunChanged, this, &TVLPPreview::printRunChanged);
}

void TVLPPreview::printRunChanged(bool running)
{
    if (running) {
        // What was asked for ahead of the job is not drawn during it.
        if (m_prefetch)
            m_prefetch->stop();
        if (m_ownPageImage)
            m_ownPageImage->StopDrawingAhead();
        return;
    }
    if (m_ownPageImage)
        m_ownPageImage->resize(pageControlSize(m_zoom));
    // UpdatePreview skipped sizing and showing during the run, so both happen here.
    if (m_pageImage && CurrentPage())
        m_pageImage->ShowMetafile(CurrentPage()->Metafile());
    schedulePrefetch();
}

void TVLPPreview::showPage(int n)
{
    // The pages of a print run go by unseen: the page control keeps what it
    // showed (drawn, nothing replayed) until the run is over.
    if (!m_document->PrintRunning()) {
        if (m_pageImage && CurrentPage())
            m_pageImage->ShowMetafile(CurrentPage()->Metafile());
        schedulePrefetch();
    }
    // Emitted even during a print run, so listeners still follow the page number.
    emit OnPageChange(n);
}

bool TVLPPreview::BuildShownPage(PageSource source, int shown)
{
    // An empty source is refused without asking the document anything.
    if (!source)
        return false;
    return m_document->BuildShownPage([this, source = std::move(source)] { return source(*this); }, shown);
}

std::unique_ptr<PrintDevice> TVLPPreview::PdfDevice(const QString &fileName, int dpi) const
{
    return m_document->PdfDevice(fileName, dpi);
}

void TVLPPreview::UpdatePreview()
{
    if (m_state != TPreviewState::VLPIdle)
        return;
    // Any re-entry while rendering, such as a refresh signal, returns at the idle check above.
    m_state = TPreviewState::VLPUpdating;
    // Whatever a render throws, the page control and the state end up right.
    struct Finish
    {
        TVLPPreview *preview;
        ~Finish()
        {
            if (preview->m_pageImage && preview->CurrentPage() && !preview->m_document->PrintRunning())
                preview->m_pageImage->ShowMetafile(preview->CurrentPage()->Metafile());
            preview->m_state = TPreviewState::VLPIdle;
        }
    } finish{this};
    // The page is rendered into its own metafile at screen resolution; the page control then only
    // replays it.
    if (TVLPPage *page = CurrentPage())
        page->RenderToMetafile(page->Metafile(), VLPScreenPixelsPerInch());
    // A print run's end sizes the page control and shows the page.
    if (m_document->PrintRunning())
        return;
    if (m_ownPageImage)
        m_ownPageImage->resize(pageControlSize(m_zoom));
    schedulePrefetch();
}

// For example, with an A4 width of 8.27 in at 96 dpi and zoom 20, the page is Round(158.8) = 159
// pixels, and adding a 5-pixel shadow and 40 of border gives 204.
QSize TVLPPreview::pageControlSize(int zoom) const
{
    const Extended dpi = VLPScreenPixelsPerInch();
    const Extended z = static_cast<Extended>(zoom) / 100;
    const int shadow = m_ownPageImage ? m_ownPageImage->Shadow().Width() : 0;
    const auto side = [&](const TVLPValue &v) {
        return static_cast<int>(Round(z * v.GetInches() * dpi)) + shadow + 2 * kPageBorder;
    };
    return {side(PaperWidth()), side(PaperHeight())};
}

// For example, with a control height of 600 the usable height is 560; an 11.69 in paper at 96 dpi
// is 1122.2 pixels, and 560 / 1122.2 * 100 truncates to 49.
int TVLPPreview::CalcFitZoom() const
{
    const Extended paperPixels = PaperHeight().GetInches() * VLPScreenPixelsPerInch();
    // A custom paper of no height fits at any zoom; keep the one in force.
    if (paperPixels <= 0)
        return m_zoom;
    return static_cast<int>(Trunc(static_cast<Extended>(height() - 2 * kPageBorder) / paperPixels * 100));
}

void TVLPPreview::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier) || !m_options.AllowMouseZoom) {
        QScrollArea::wheelEvent(event);
        return;
    }
    // One notch (120) is one zoom step; finer wheels add up to it.
    m_wheelDelta += event->angleDelta().y();
    // Integer division truncates toward zero, so the remainder keeps its sign; for example, -150
    // gives one step out and leaves -30.
    const int steps = m_wheelDelta / 120;
    m_wheelDelta -= steps * 120;
    if (steps != 0)
        SetZoom(m_zoom + steps * m_zoomIncrement);
    event->accept();
}

void TVLPPreview::StateMessage(int code)
{
    // Any other code leaves the state unchanged.
    if (code == 0)
        m_state = TPreviewState::VLPRendering;
    else if (code == 1)
        m_state = TPreviewState::VLPIdle;
}

TVLPShadow &TVLPPreview::Shadow()
{
    // Dereferences the own page control, which is set from the constructor until the destructor.
    return m_ownPageImage->Shadow();
}

void TVLPPreview::SetZoom(int zoom)
{
    // A busy preview drops the request instead of queueing it.
    if (m_state != TPreviewState::VLPIdle)
        return;
    const int z = heldZoom(zoom);
    // A zoom that clamps to the current one emits no OnZoom.
    if (z == m_zoom)
        return;
    m_state = TPreviewState::VLPZooming;
    struct Idle
    {
        TPreviewState &state;
        ~Idle() { state = TPreviewState::VLPIdle; }
    } idle{m_state};

    // Keep the scroll positions where they were relative to the page.
    QScrollBar *bars[] = {horizontalScrollBar(), verticalScrollBar()};
    // These are captured before the resize, which changes both the scroll ranges and the scroll
    // values.
    const int viewportSides[] = {viewport()->width(), viewport()->height()};
    int oldRanges[2] = {0, 0};
    int oldPositions[2] = {0, 0};
    if (m_ownPageImage) {
        oldRanges[0] = m_ownPageImage->width();
        oldRanges[1] = m_ownPageImage->height();
    }
    for (int i = 0; i < 2; ++i)
        oldPositions[i] = bars[i]->value();

    if (m_ownPageImage) {
        const QSize size = pageControlSize(z);
        m_ownPageImage->resize(size);
        const int newRanges[] = {size.width(), size.height()};
        for (int i = 0; i < 2; ++i)
            bars[i]->setValue(scrollAfterZoom(oldRanges[i], oldPositions[i], viewportSides[i], newRanges[i]));
    }
    const int old = m_zoom;
    // The signal goes out before m_zoom changes, so handlers that read Zoom() still see the old
    // value.
    emit OnZoom(old, z);
    m_zoom = z;
    if (m_pageImage)
        m_pageImage->update();
    schedulePrefetch();
}

int TVLPPreview::scrollAfterZoom(int oldRange, int oldPosition, int viewport, int newRange)
{
    // oldRange is the page control's side, not the scroll bar's maximum. For example, with a range
    // of 1000, a viewport of 400 and a position of 300, the fraction is 300 / 599.9; a new range
    // of 2000 then gives Round(1600 * 0.50008) = 800.
    const Extended oldScroll = oldRange - (viewport + 0.1L);
    if (newRange <= viewport || oldScroll <= 0)
        return 0; // centred by the scroll area
    const Extended fraction = static_cast<Extended>(oldPosition) / oldScroll;
    return static_cast<int>(Round((newRange - viewport) * fraction));
}

// Predicts the view after a zoom without resizing anything. When the page fits the viewport, the
// result is the whole page. It dereferences m_ownPageImage, so the caller must make sure that
// control exists.
QRect TVLPPreview::shownPageAt(int zoom) const
{
    const QSize control = pageControlSize(zoom);
    const int sides[] = {control.width(), control.height()};
    const int oldRanges[] = {m_ownPageImage->width(), m_ownPageImage->height()};
    const int viewports[] = {viewport()->width(), viewport()->height()};
    const int positions[] = {horizontalScrollBar()->value(), verticalScrollBar()->value()};
    int from[2] = {0, 0};
    int to[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const int most = std::max(0, sides[i] - viewports[i]);
        // Clamped so that the predicted position never runs past the new scroll range.
        from[i] = std::clamp(scrollAfterZoom(oldRanges[i], positions[i], viewports[i], sides[i]), 0, most);
        to[i] = std::min(sides[i], from[i] + viewports[i]);
    }
    // Control pixels become page pixels by moving back by the border plus one; the page rectangle
    // leaves out the shadow and this inset on both sides.
    const int inset = m_ownPageImage->Border() + 1;
    const int shadow = m_ownPageImage->Shadow().Width();
    const QRect page(0, 0, control.width() - shadow - 2 * inset, control.height() - shadow - 2 * inset);
    return QRect(QPoint(from[0], from[1]), QPoint(to[0] - 1, to[1] - 1)).translated(-inset, -inset) & page;
}

int TVLPPreview::heldZoom(int zoom) const
{
    // The least is checked first; with a least of 10 and a most of 400, 5 becomes 10 and 500
    // becomes 400.
    return zoom < m_minZoom ? m_minZoom : std::min(MaxZoom(), zoom);
}

void TVLPPreview::schedulePrefetch()
{
    if (m_prefetch)
        m_prefetch->start();
}

void TVLPPreview::prefetchTiles()
{
    // Drawing ahead happens only for the preview's own control while it is the one shown, the
    // preview is idle and visible, and no run prints.
    if (!m_ownPageImage || m_pageImage != m_ownPageImage || m_state != TPreviewState::VLPIdle ||
        !isVisible() || m_document->PrintRunning())
        return;
    const int kTile = PageTileCache::kTile;
    const int inset = m_ownPageImage->Border() + 1;
    const int shadow = m_ownPageImage->Shadow().Width();
    QList<TVLPCustomPage::PagePart> parts;
    // The step in first, the step out, then a scroll away at this zoom.
    for (const int step : {m_zoom + m_zoomIncrement, m_zoom - m_zoomIncrement, m_zoom}) {
        const int zoom = heldZoom(step);
        // At either bound a zoom step clamps back onto the current zoom, and that duplicate is
        // skipped.
        if (zoom == m_zoom && step != m_zoom)
            continue;
        QRect part = shownPageAt(zoom);
        if (zoom == m_zoom)
            part.adjust(-kTile, -kTile, kTile, kTile);
        parts.append({pageControlSize(zoom) - QSize(shadow + 2 * inset, shadow + 2 * inset), part});
    }
    m_ownPageImage->PrefetchTiles(parts);
}

TVLPCustomPage *TVLPPreview::PageImage() const
{
    return m_pageImage;
}

void TVLPPreview::SetPageImage(TVLPCustomPage *page)
{
    // Null is accepted; QPointer turns this to null if the shown control is destroyed.
    m_pageImage = page;
    if (m_pageImage && CurrentPage())
        m_pageImage->ShowMetafile(CurrentPage()->Metafile());
}
