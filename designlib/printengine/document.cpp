#include "designlib/printengine/document.h"

#include "designlib/printengine/headerfooter.h"
#include "designlib/printengine/margins.h"
#include "designlib/printengine/page.h"
#include "designlib/printengine/pagepictures.h"
#include "designlib/printengine/recordingcanvas.h"
#include "platform/printing/printdevice.h"

#include <QGuiApplication>
#include <algorithm>
#include <cmath>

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

TVLPDocument::TVLPDocument()
{
    m_canvas = std::make_unique<TVLPCanvas>(this);
    m_pictures = std::make_unique<PagePictures>();
    m_margins = std::make_unique<TVLPMargins>();
    m_footer = std::make_unique<TVLPFooter>(this);
    m_header = std::make_unique<TVLPHeader>(this);
    m_paperWidth.SetMillimeters(210);
    m_paperHeight.SetMillimeters(297);
    NewPage();
}

TVLPDocument::~TVLPDocument()
{
    m_canvas->ClearLastObject();
    clearPagesNow();
}

TVLPPage *TVLPDocument::GetPage(int n)
{
    if (n >= 1 && n <= GetPageCount())
        return m_pages[n - 1].get();
    emit OnError(kPageOutOfRange);
    return m_currentPage;
}

void TVLPDocument::Clear()
{
    if (IsRecording()) {
        m_deferred = Deferred::Clear;
        return;
    }
    clearNow();
}

void TVLPDocument::ClearPages()
{
    if (IsRecording()) {
        if (m_deferred == Deferred::None)
            m_deferred = Deferred::ClearPages;
        return;
    }
    clearPagesNow();
}

void TVLPDocument::clearNow()
{
    clearPagesNow();
    NewPage();
    emit OnRefresh();
    emit OnClear();
}

void TVLPDocument::clearPagesNow()
{
    // Pages a stream still expects are going: the job ends here.
    AbortStream();
    // The canvas must not keep pointing into a page that is about to go.
    m_canvas->ClearLastObject();
    m_currentPage = nullptr;
    m_droppedPages.clear();
    // A build from elsewhere: its pages are all kept, and its pictures are
    // decoded for it.
    if (!m_buildingShown) {
        m_pageSource = nullptr;
        m_pictures->clear();
    }
    // Pages leave the list one by one, so a handler of the change event
    // never meets a page that is already freed.
    while (!m_pages.empty()) {
        std::unique_ptr<TVLPPage> page = std::move(m_pages.front());
        m_pages.erase(m_pages.begin());
        page->ClearObjects();
        emit OnCanvasChange(nullptr);
    }
}

void TVLPDocument::EndRecording()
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

void TVLPDocument::NewPage()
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

bool TVLPDocument::GotoPage(int n)
{
    if (n < 1 || n > GetPageCount()) {
        emit OnError(kPageOutOfRange);
        return false;
    }
    // Only the page on show keeps a screen picture: the one left drops
    // its own (the page control holds what it shows), so long runs do not
    // keep one picture per sheet.
    if (m_pageSource && !m_buildingShown && PageDropped(n))
        return rebuild(n);
    TVLPPage *next = m_pages[n - 1].get();
    if (m_currentPage && m_currentPage != next) {
        m_currentPage->Metafile().clear();
        dropLeftPage(*m_currentPage, n);
    }
    m_currentPageNumber = n;
    m_currentPage = next;
    m_currentPage->RenderToMetafile(m_currentPage->Metafile(), VLPScreenPixelsPerInch());
    emit OnPageChange(n);
    return true;
}

bool TVLPDocument::PageDropped(int n) const
{
    return n >= 1 && n <= static_cast<int>(m_droppedPages.size()) && m_droppedPages[n - 1];
}

void TVLPDocument::dropLeftPage(TVLPPage &left, int next)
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

bool TVLPDocument::BuildShownPage(PageSource source, int shown)
{
    if (!source || m_buildingShown)
        return false;
    // A new build: pictures of an earlier one are not kept for it.
    m_pictures->clear();
    return buildShown(std::move(source), shown);
}

bool TVLPDocument::buildShown(PageSource source, int shown)
{
    m_pageSource = nullptr;
    m_buildingShown = true;
    m_keptPage = shown;
    struct Done
    {
        TVLPDocument *document;
        ~Done()
        {
            document->m_buildingShown = false;
            document->m_keptPage = 0;
        }
    } done{this};
    if (!source())
        return false;
    m_pageSource = std::move(source);
    m_buildingShown = false;
    m_keptPage = 0;
    if (shown >= 1 && shown <= GetPageCount() && shown != m_currentPageNumber)
        GotoPage(shown);
    return true;
}

void TVLPDocument::showOnlyPage(int n)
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

bool TVLPDocument::rebuild(int shown)
{
    if (!m_pageSource || m_buildingShown)
        return false;
    PageSource source = m_pageSource;
    return buildShown(std::move(source), shown);
}

int TVLPDocument::PictureDpi()
{
    const PrintDevice *device = m_stream ? m_stream : m_printDevice;
    // A print run records its pages for the printer it prints on: the
    // selected printer is taken now rather than when the job starts.
    if (!device && PrintRunning())
        device = &printDevice();
    if (!device)
        device = m_printerDevice.get();
    const int print = device ? std::min(std::max(device->dpiX(), device->dpiY()), kPhotoDpi) : kPhotoDpi;
    const qreal ratio = qGuiApp ? std::max<qreal>(1, qGuiApp->devicePixelRatio()) : 1;
    const auto screen =
        static_cast<int>(std::ceil(VLPScreenPixelsPerInch() * std::max(100, m_maxZoom) / 100.0 * ratio));
    return std::max(print, screen);
}

void TVLPDocument::FirstPage()
{
    if (m_currentPageNumber < 2)
        return;
    GotoPage(1);
    emit OnPageChange(m_currentPageNumber);
}

void TVLPDocument::SetOrientation(TVLPOrientation orientation)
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

void TVLPDocument::SetPaperSize(TVLPPaperSize size)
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

void TVLPDocument::SetPageSize(VLPUnitCode units, Extended width, Extended height)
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

void TVLPDocument::resizePages()
{
    for (const auto &page : m_pages)
        page->SizeMetafile(page->Metafile(), VLPScreenPixelsPerInch());
    emit OnRefresh();
}
