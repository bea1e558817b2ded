#include "designlib/printengine/pagetilerenderer.h"

#include "designlib/printengine/pagetiles.h"

#include <chrono>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kNiceness = 5;

} // namespace

PageTileRenderer::PageTileRenderer(QObject *parent) : QObject(parent)
{
    m_thread.setObjectName(QStringLiteral("PageTileRenderer"));
}

PageTileRenderer::~PageTileRenderer()
{
    if (!m_worker)
        return;
    ++m_page;
    m_thread.requestInterruption();
    m_thread.quit();
    m_thread.wait();
    // The thread is gone, so its worker may go from here.
    m_worker.reset();
}

void PageTileRenderer::start()
{
    m_worker = std::make_unique<PageTileWorker>(m_page, m_round);
    m_worker->moveToThread(&m_thread);
    connect(m_worker.get(), &PageTileWorker::Rendered, this, &PageTileRenderer::take, Qt::QueuedConnection);
    // Drawing ahead gives way to the GUI thread where both want a core: a
    // click that comes before the tiles replays at full speed.  (Qt's thread
    // priorities do not reach the ordinary scheduler on Linux; a thread's own
    // nice value does.)
    connect(
        &m_thread, &QThread::started, m_worker.get(),
        [] { setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNiceness); }, Qt::DirectConnection);
    m_thread.start();
}

void PageTileRenderer::SetPage(const PageMetafile &page)
{
    ++m_page;
    // A copy of the bytes, never changed afterwards: the thread reads them
    // while the page's own picture may be replayed or replaced here.
    const QPicture &picture = page.picture();
    m_recording = page.isEmpty() ? QByteArray() : QByteArray(picture.data(), picture.size());
    m_recordingSize = page.size();
}

void PageTileRenderer::Render(const QSize &pageSize, const QRect &part)
{
    if (part.isEmpty())
        return;
    if (!m_worker)
        start();
    ++m_waiting;
    PageTileWorker *worker = m_worker.get();
    QMetaObject::invokeMethod(
        worker,
        [worker, page = m_page.load(), round = m_round.load(), recording = m_recording,
         size = m_recordingSize, pageSize, part,
         gate = m_gate] { worker->Render(page, round, recording, size, pageSize, part, gate); },
        Qt::QueuedConnection);
}

void PageTileRenderer::take(quint64 page, const QSize &pageSize, const QRect &part, const QImage &image)
{
    --m_waiting;
    if (page == m_page.load())
        emit Rendered(pageSize, part, image);
}

void PageTileWorker::Render(quint64 page, quint64 round, const QByteArray &recording,
                            const QSize &recordingSize, const QSize &pageSize, const QRect &part,
                            const std::shared_ptr<ThreadGate> &gate)
{
    if (page != m_newestPage.load() || round != m_newestRound.load() ||
        QThread::currentThread()->isInterruptionRequested()) {
        emit Rendered(page, pageSize, part, QImage());
        return;
    }
    // From here on the page may change before the image is back: the GUI
    // thread drops it then.
    if (gate)
        gate->Pass();
    if (page != m_page) {
        m_page = page;
        m_metafile = PageMetafile();
        m_metafile.setSize(recordingSize);
        if (!recording.isEmpty())
            m_metafile.picture().setData(recording.constData(), static_cast<quint32>(recording.size()));
    }
    emit Rendered(page, pageSize, part, RenderPagePart(m_metafile, pageSize, part));
}
