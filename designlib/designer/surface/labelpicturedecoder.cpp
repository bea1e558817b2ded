#include "designlib/designer/surface/labelpicturedecoder.h"

#include <chrono>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kNiceness = 5;

} // namespace

LabelPictureDecoder::LabelPictureDecoder(QObject *parent) : QObject(parent)
{
    m_thread.setObjectName(QStringLiteral("LabelPictureDecoder"));
}

LabelPictureDecoder::~LabelPictureDecoder()
{
    if (!m_worker)
        return;
    m_wanted = 0;
    m_thread.requestInterruption();
    m_thread.quit();
    m_thread.wait();
    // The thread is gone, so its worker may go from here.
    m_worker.reset();
}

void LabelPictureDecoder::start()
{
    m_worker = std::make_unique<LabelPictureWorker>(m_wanted);
    m_worker->moveToThread(&m_thread);
    connect(m_worker.get(), &LabelPictureWorker::Decoded, this, &LabelPictureDecoder::Decoded,
            Qt::QueuedConnection);
    // Decoding ahead gives way to the GUI thread where both want a core:
    // the label a click enters decodes its photo at full speed.  (Qt's
    // thread priorities do not reach the ordinary scheduler on Linux; a
    // thread's own nice value does.)
    connect(
        &m_thread, &QThread::started, m_worker.get(),
        [] { setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kNiceness); }, Qt::DirectConnection);
    m_thread.start();
}

void LabelPictureDecoder::Decode(quint64 ticket, std::vector<Picture> pictures)
{
    if (!m_worker)
        start();
    m_wanted = ticket;
    LabelPictureWorker *worker = m_worker.get();
    QMetaObject::invokeMethod(
        worker,
        [worker, ticket, pictures = std::move(pictures), gate = m_gate] {
            worker->Decode(ticket, pictures, gate);
        },
        Qt::QueuedConnection);
}

void LabelPictureDecoder::Skip(quint64 ticket)
{
    quint64 expected = ticket;
    m_wanted.compare_exchange_strong(expected, 0);
}

void LabelPictureWorker::Decode(quint64 ticket, const std::vector<Picture> &pictures,
                                const std::shared_ptr<ThreadGate> &gate)
{
    if (gate && ticket == m_wanted.load())
        gate->Pass();
    for (const Picture &picture : pictures) {
        if (ticket != m_wanted.load() || QThread::currentThread()->isInterruptionRequested())
            break;
        // Decodes it as drawing it does first, damage found and all; the
        // pixels stay with the picture for the drawing.
        (void)picture.damage();
    }
    emit Decoded(ticket);
}
