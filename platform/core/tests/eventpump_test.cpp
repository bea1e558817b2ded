#include "platform/core/eventpump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

// Work that calls at every step lets the waiting events run once a frame:
// the first call after a quiet frame runs them, and however many calls
// follow, the events run no more often than frames pass, nor less.
TEST(PumpEvents, RunsWaitingEventsOnceAFrame)
{
    QObject receiver;
    int runs = 0;
    const auto post = [&] {
        QMetaObject::invokeMethod(
            &receiver, [&runs] { ++runs; }, Qt::QueuedConnection);
    };
    std::this_thread::sleep_for(std::chrono::milliseconds(kEventFrameMs + 1));
    post();
    PumpEvents();
    EXPECT_EQ(runs, 1);

    // Steps as fast as they come for a little more than three frames.
    int batches = 0;
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() <= 3 * kEventFrameMs) {
        const int before = runs;
        post();
        PumpEvents();
        batches += runs > before ? 1 : 0;
    }
    EXPECT_GE(batches, 2);
    EXPECT_LE(batches, elapsed.elapsed() / kEventFrameMs + 1);
    QCoreApplication::processEvents();
}
