#pragma once

#include "platform/core/threadgate.h"
#include "platform/graphics/picture.h"

#include <QObject>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

class LabelPictureWorker;

// Decodes the photos of a label image drawn aside, on a thread of its own,
// so that the window does not wait for them.  It owns no shared list: each
// request carries the label's pictures (values whose decoding is made once,
// under their own lock, and shared by every copy) and a ticket; Decoded
// comes back to the GUI thread by a queued signal with that ticket once the
// pictures hold their pixels, and the drawing from them is the GUI thread's.
// A request no longer wanted (Skip) is not decoded when the thread sees it
// in time.  Destroying the decoder stops its thread (interrupt, quit, wait)
// before anything goes.
class LabelPictureDecoder : public QObject
{
    Q_OBJECT

public:
    explicit LabelPictureDecoder(QObject *parent = nullptr);
    ~LabelPictureDecoder() override;
    LabelPictureDecoder(const LabelPictureDecoder &) = delete;
    LabelPictureDecoder &operator=(const LabelPictureDecoder &) = delete;

    // Decodes pictures, each as drawing it would; tickets are never 0.
    void Decode(quint64 ticket, std::vector<Picture> pictures);
    // The request of ticket is no longer wanted.
    void Skip(quint64 ticket);
    // Requests from the next on wait at gate (none: they never wait).
    void SetGate(std::shared_ptr<ThreadGate> gate) { m_gate = std::move(gate); }

signals:
    // Whether decoded or skipped: the drawing checks what it still wants.
    void Decoded(quint64 ticket);

private:
    void start();

    std::atomic<quint64> m_wanted{0};
    std::shared_ptr<ThreadGate> m_gate;
    QThread m_thread;
    std::unique_ptr<LabelPictureWorker> m_worker;
};

// What the decoder's thread does: one request at a time, in order.
class LabelPictureWorker : public QObject
{
    Q_OBJECT

public:
    explicit LabelPictureWorker(const std::atomic<quint64> &wanted) : m_wanted(wanted) {}
    void Decode(quint64 ticket, const std::vector<Picture> &pictures,
                const std::shared_ptr<ThreadGate> &gate);

signals:
    void Decoded(quint64 ticket);

private:
    const std::atomic<quint64> &m_wanted;
};
