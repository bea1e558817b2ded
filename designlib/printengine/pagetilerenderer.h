#pragma once

#include "designlib/printengine/pagemetafile.h"
#include "platform/core/threadgate.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

class PageTileWorker;

// Replays parts of a page on a thread of its own, ahead of the zoom and
// scroll positions the user is likely to show next.  It owns no shared
// list: each request carries an immutable copy of the page's recording
// (its bytes, which the thread reads into a picture of its own) and the
// number of the page it belongs to; the finished image comes back to the
// GUI thread by a queued signal tagged with that number, and images of an
// older page are dropped there (and not drawn at all when the thread sees
// in time that the page changed, or that newer requests superseded them).
// Destroying the renderer stops its
// thread (interrupt, quit, wait) before anything goes.
class PageTileRenderer : public QObject
{
    Q_OBJECT

public:
    explicit PageTileRenderer(QObject *parent = nullptr);
    ~PageTileRenderer() override;
    PageTileRenderer(const PageTileRenderer &) = delete;
    PageTileRenderer &operator=(const PageTileRenderer &) = delete;

    // The page later requests replay: requests for the one before are
    // dropped, waiting or done.
    void SetPage(const PageMetafile &page);
    // Requests made from here on supersede those made before: what the
    // thread has not started of those it skips (a view scrolled on needs
    // other parts).
    void NewRound() { ++m_round; }
    // Asks for part (page pixels) of the page replayed at pageSize.
    void Render(const QSize &pageSize, const QRect &part);
    // Requests not yet answered.
    int Waiting() const { return m_waiting; }
    // Replays from the next request on wait at gate (none: they never wait).
    void SetGate(std::shared_ptr<ThreadGate> gate) { m_gate = std::move(gate); }

signals:
    // A part of the current page, as RenderPagePart draws it; a null image
    // when the request was skipped.
    void Rendered(const QSize &pageSize, const QRect &part, const QImage &image);

private:
    void start();
    void take(quint64 page, const QSize &pageSize, const QRect &part, const QImage &image);

    std::atomic<quint64> m_page{0};
    std::atomic<quint64> m_round{0};
    QByteArray m_recording;
    QSize m_recordingSize;
    int m_waiting = 0;
    std::shared_ptr<ThreadGate> m_gate;
    QThread m_thread;
    std::unique_ptr<PageTileWorker> m_worker;
};

// What the renderer's thread does: one request at a time, in order.
class PageTileWorker : public QObject
{
    Q_OBJECT

public:
    PageTileWorker(const std::atomic<quint64> &newestPage, const std::atomic<quint64> &newestRound)
        : m_newestPage(newestPage), m_newestRound(newestRound)
    {
    }
    void Render(quint64 page, quint64 round, const QByteArray &recording, const QSize &recordingSize,
                const QSize &pageSize, const QRect &part, const std::shared_ptr<ThreadGate> &gate);

signals:
    // A null image: the request was dropped.
    void Rendered(quint64 page, const QSize &pageSize, const QRect &part, const QImage &image);

private:
    const std::atomic<quint64> &m_newestPage;
    const std::atomic<quint64> &m_newestRound;
    // The recording last read, kept while requests of its page come.
    quint64 m_page = 0;
    PageMetafile m_metafile;
};
