#include "designlib/printengine/preview.h"

#include "designlib/printengine/custompage.h"
#include "designlib/printengine/errorbox.h"
#include "designlib/printengine/headerfooter.h"
#include "designlib/printengine/margins.h"
#include "designlib/printengine/page.h"
#include "designlib/printengine/pageimage.h"
#include "designlib/printengine/recordingcanvas.h"
#include "platform/core/numbers.h"
#include "platform/printing/printdevice.h"

#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace {

const QString kPageOutOfRange = QStringLiteral("Page is out of range.");

struct PaperRow
{
    Extended width;
    Extended height;
    VLPUnitCode units;
};

// Portrait width and height; C5 is stored wider than high.
PaperRow paperRow(TVLPPaperSize size)
{
    switch (size) {
    case TVLPPaperSize::A3:
        return {297, 420, VLPUnitCode::Millimeters};
    case TVLPPaperSize::A4:
        return {210, 297, VLPUnitCode::Millimeters};
    case TVLPPaperSize::A5:
        return {148, 210, VLPUnitCode::Millimeters};
    case TVLPPaperSize::A6:
        return {105, 148, VLPUnitCode::Millimeters};
    case TVLPPaperSize::B4:
        return {257, 364, VLPUnitCode::Millimeters};
    case TVLPPaperSize::B5:
        return {176, 250, VLPUnitCode::Millimeters};
    case TVLPPaperSize::C5:
        return {229, 163, VLPUnitCode::Millimeters};
    case TVLPPaperSize::Legal:
        return {8.5L, 14, VLPUnitCode::Inches};
    case TVLPPaperSize::Letter:
        return {8.5L, 11, VLPUnitCode::Inches};
    case TVLPPaperSize::Custom:
        break;
    }
    return {0, 0, VLPUnitCode::Millimeters};
}

} // namespace

// Pixels around the page control's frame; the page control's geometry and
// its mouse areas count with it.
constexpr int kPageBorder = 20;

TVLPPreview::TVLPPreview(QWidget *parent) : QScrollArea(parent)
{
    m_canvas = std::make_unique<TVLPCanvas>(this);
    m_margins = std::make_unique<TVLPMargins>();
    m_footer = std::make_unique<TVLPFooter>(this);
    m_header = std::make_unique<TVLPHeader>(this);
    m_paperWidth.SetMillimeters(210);
    m_paperHeight.SetMillimeters(297);

    // The scroll area centres a page control smaller than its viewport.
    setAlignment(Qt::AlignCenter);
    setWidgetResizable(false);
    setFrameShape(QFrame::StyledPanel);
    resize(210, 297);
    auto pageImage = std::make_unique<TVLPPageImage>(this, m_margins.get());
    pageImage->SetBorder(kPageBorder);
    pageImage->SetBorderColor(clBlack);
    m_ownPageImage = pageImage.get();
    setWidget(pageImage.release()); // the scroll area owns it from here
    m_pageImage = m_ownPageImage;

    NewPage();
    m_state = TPreviewState::VLPIdle;
    UpdatePreview();
}

TVLPPreview::~TVLPPreview()
{
    m_state = TPreviewState::VLPCreating; // nothing is shown any more
    m_canvas->ClearLastObject();
    clearPagesNow();
    // The page control reads the margins while it goes; it goes first.
    delete takeWidget();
    m_ownPageImage = nullptr;
}

TVLPPage *TVLPPreview::GetPage(int n)
{
    if (n >= 1 && n <= GetPageCount())
        return m_pages[n - 1].get();
    VLPShowError(this, kPageOutOfRange);
    return m_currentPage;
}

void TVLPPreview::Clear()
{
    if (IsRecording()) {
        m_deferred = Deferred::Clear;
        return;
    }
    clearNow();
}

void TVLPPreview::ClearPages()
{
    if (IsRecording()) {
        if (m_deferred == Deferred::None)
            m_deferred = Deferred::ClearPages;
        return;
    }
    clearPagesNow();
}

void TVLPPreview::clearNow()
{
    clearPagesNow();
    NewPage();
    UpdatePreview();
    emit OnClear();
}

void TVLPPreview::clearPagesNow()
{
    // Pages a stream still expects are going: the job ends here.
    AbortStream();
    // The canvas must not keep pointing into a page that is about to go.
    m_canvas->ClearLastObject();
    m_currentPage = nullptr;
    m_droppedPages.clear();
    // A build from elsewhere: its pages are all kept.
    if (!m_buildingShown)
        m_pageSource = nullptr;
    // Pages leave the list one by one, so a handler of the change event
    // never meets a page that is already freed.
    while (!m_pages.empty()) {
        std::unique_ptr<TVLPPage> page = std::move(m_pages.front());
        m_pages.erase(m_pages.begin());
        page->ClearObjects();
        emit OnCanvasChange(nullptr);
    }
}

void TVLPPreview::EndRecording()
{
    if (m_recordingDepth > 0)
        --m_recordingDepth;
    if (m_recordingDepth > 0 || m_deferred == Deferred::None)
        return;
    const Deferred deferred = m_deferred;
    m_deferred = Deferred::None;
    if (deferred == Deferred::Clear)
        clearNow();
    else
        clearPagesNow();
}

void TVLPPreview::NewPage()
{
    // The page being left is not rendered here: its screen picture is made
    // when it is shown, so a build that is only printed makes none.
    // A streamed page goes to paper first (a device failure ends the stream).
    if (m_stream && m_currentPage)
        streamCurrentPage(false);
    auto page = std::make_unique<TVLPPage>(this);
    if (m_currentPage) {
        m_currentPage->Metafile().clear();
        dropLeftPage(*m_currentPage, GetPageCount() + 1);
    }
    m_currentPage = page.get();
    m_pages.push_back(std::move(page));
    m_droppedPages.push_back(false);
    m_currentPage->SetPageNumber(GetPageCount());
    GotoPage(GetPageCount());
    emit OnNewPage();
}

void TVLPPreview::GotoPage(int n)
{
    if (n < 1 || n > GetPageCount()) {
        VLPShowError(this, kPageOutOfRange);
        return;
    }
    // Only the page on show keeps a screen picture: the one left drops
    // its own (the page control holds what it shows), so long runs do not
    // keep one picture per sheet.
    if (m_pageSource && !m_buildingShown && PageDropped(n)) {
        rebuild(n);
        return;
    }
    TVLPPage *next = m_pages[n - 1].get();
    if (m_currentPage && m_currentPage != next) {
        m_currentPage->Metafile().clear();
        dropLeftPage(*m_currentPage, n);
    }
    m_currentPageNumber = n;
    m_currentPage = next;
    m_currentPage->RenderToMetafile(m_currentPage->Metafile(), VLPScreenPixelsPerInch());
    if (m_pageImage)
        m_pageImage->ShowMetafile(m_currentPage->Metafile());
    emit OnPageChange(n);
}

bool TVLPPreview::PageDropped(int n) const
{
    return n >= 1 && n <= static_cast<int>(m_droppedPages.size()) && m_droppedPages[n - 1];
}

void TVLPPreview::dropLeftPage(TVLPPage &left, int next)
{
    if (!m_pageSource && !m_buildingShown)
        return;
    const int number = left.PageNumber();
    // While building, the page asked for stays (every page when none is).
    if (m_buildingShown && (m_keptPage == 0 || number == m_keptPage))
        return;
    if (number == next || left.Objects().empty() || number < 1 || number > GetPageCount())
        return;
    // The canvas must not keep pointing into the page's objects.
    m_canvas->ClearLastObject();
    left.ClearObjects();
    m_droppedPages[number - 1] = true;
}

bool TVLPPreview::BuildShownPage(PageSource source, int shown)
{
    if (!source || m_buildingShown)
        return false;
    m_pageSource = nullptr;
    m_buildingShown = true;
    m_keptPage = shown;
    struct Done
    {
        TVLPPreview *preview;
        ~Done()
        {
            preview->m_buildingShown = false;
            preview->m_keptPage = 0;
        }
    } done{this};
    if (!source(*this))
        return false;
    m_pageSource = std::move(source);
    m_buildingShown = false;
    m_keptPage = 0;
    if (shown >= 1 && shown <= GetPageCount() && shown != m_currentPageNumber)
        GotoPage(shown);
    return true;
}

void TVLPPreview::showOnlyPage(int n)
{
    if (!m_pageSource || m_buildingShown || GetPageCount() < 1)
        return;
    n = std::clamp(n, 1, GetPageCount());
    if (n != m_currentPageNumber)
        GotoPage(n);
    for (const auto &page : m_pages)
        if (page.get() != m_currentPage)
            dropLeftPage(*page, m_currentPageNumber);
}

bool TVLPPreview::rebuild(int shown)
{
    PageSource source = m_pageSource;
    return BuildShownPage(std::move(source), shown);
}

void TVLPPreview::FirstPage()
{
    if (m_currentPageNumber < 2)
        return;
    GotoPage(1);
    emit OnPageChange(m_currentPageNumber);
}

void TVLPPreview::UpdatePreview()
{
    if (m_state != TPreviewState::VLPIdle)
        return;
    m_state = TPreviewState::VLPUpdating;
    // Whatever a render throws, the page control and the state end up right.
    struct Finish
    {
        TVLPPreview *preview;
        ~Finish()
        {
            if (preview->m_pageImage && preview->m_currentPage)
                preview->m_pageImage->ShowMetafile(preview->m_currentPage->Metafile());
            preview->m_state = TPreviewState::VLPIdle;
        }
    } finish{this};
    if (m_currentPage)
        m_currentPage->RenderToMetafile(m_currentPage->Metafile(), VLPScreenPixelsPerInch());
    if (m_ownPageImage)
        m_ownPageImage->resize(pageControlSize(m_zoom));
}

QSize TVLPPreview::pageControlSize(int zoom) const
{
    const Extended dpi = VLPScreenPixelsPerInch();
    const Extended z = static_cast<Extended>(zoom) / 100;
    const int shadow = m_ownPageImage ? m_ownPageImage->Shadow().Width() : 0;
    const auto side = [&](const TVLPValue &v) {
        return static_cast<int>(Round(z * v.GetInches() * dpi)) + shadow + 2 * kPageBorder;
    };
    return {side(m_paperWidth), side(m_paperHeight)};
}

int TVLPPreview::CalcFitZoom() const
{
    const Extended paperPixels = m_paperHeight.GetInches() * VLPScreenPixelsPerInch();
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
    const int steps = m_wheelDelta / 120;
    m_wheelDelta -= steps * 120;
    if (steps != 0)
        SetZoom(m_zoom + steps * m_zoomIncrement);
    event->accept();
}

void TVLPPreview::StateMessage(int code)
{
    if (code == 0)
        m_state = TPreviewState::VLPRendering;
    else if (code == 1)
        m_state = TPreviewState::VLPIdle;
}

TVLPShadow &TVLPPreview::Shadow()
{
    return m_ownPageImage->Shadow();
}

void TVLPPreview::SetOrientation(TVLPOrientation orientation)
{
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    const std::int32_t larger = std::max(m_paperWidth.Value(), m_paperHeight.Value());
    const std::int32_t smaller = std::min(m_paperWidth.Value(), m_paperHeight.Value());
    const bool landscape = orientation == TVLPOrientation::VLPLandscape;
    m_paperWidth.SetValue(landscape ? larger : smaller);
    m_paperHeight.SetValue(landscape ? smaller : larger);
    resizePages();
}

void TVLPPreview::SetPaperSize(TVLPPaperSize size)
{
    if (size > TVLPPaperSize::Custom) {
        // A value no table row has (from a stored setting) changes no paper.
    } else if (size == TVLPPaperSize::Custom) {
        SetPageSize(VLPUnitCode::Millimeters, CustomWidth, CustomHeight);
    } else {
        const PaperRow row = paperRow(size);
        SetPageSize(row.units, row.width, row.height);
    }
    m_paperSize = size;
}

void TVLPPreview::SetPageSize(VLPUnitCode units, Extended width, Extended height)
{
    const std::int32_t w = UnitsToHundredthMM(units, width);
    const std::int32_t h = UnitsToHundredthMM(units, height);
    const bool landscape = m_orientation == TVLPOrientation::VLPLandscape;
    m_paperWidth.SetValue(landscape ? h : w);
    m_paperHeight.SetValue(landscape ? w : h);
    m_paperSize = TVLPPaperSize::Custom;
    resizePages();
    emit OnPageSizeChange();
}

void TVLPPreview::resizePages()
{
    for (const auto &page : m_pages)
        page->SizeMetafile(page->Metafile(), VLPScreenPixelsPerInch());
    UpdatePreview();
}

void TVLPPreview::SetZoom(int zoom)
{
    if (m_state != TPreviewState::VLPIdle)
        return;
    const int z = zoom < m_minZoom ? m_minZoom : std::min(m_maxZoom, zoom);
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
        for (int i = 0; i < 2; ++i) {
            const Extended oldScroll = oldRanges[i] - (viewportSides[i] + 0.1L);
            if (newRanges[i] <= viewportSides[i] || oldScroll <= 0) {
                bars[i]->setValue(0); // centred by the scroll area
                continue;
            }
            const Extended fraction = static_cast<Extended>(oldPositions[i]) / oldScroll;
            bars[i]->setValue(static_cast<int>(Round((newRanges[i] - viewportSides[i]) * fraction)));
        }
    }
    const int old = m_zoom;
    emit OnZoom(old, z);
    m_zoom = z;
    if (m_pageImage)
        m_pageImage->update();
}

TVLPCustomPage *TVLPPreview::PageImage() const
{
    return m_pageImage;
}

void TVLPPreview::SetPageImage(TVLPCustomPage *page)
{
    m_pageImage = page;
    if (m_pageImage && m_currentPage)
        m_pageImage->ShowMetafile(m_currentPage->Metafile());
}
