#include "platform/core/eventpump.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// Events posted to this thread, and how many of them ran.
struct Waiting
{
    QObject receiver;
    int runs = 0;
    std::chrono::steady_clock::duration eachTakes{};

    void post();
    // Posts one and pumps: whether events ran.
    bool step();
};

std::chrono::steady_clock::time_point g_now;

void Waiting::post()
{
    QMetaObject::invokeMethod(
        &receiver,
        [this] {
            ++runs;
            g_now += eachTakes;
        },
        Qt::QueuedConnection);
}

bool Waiting::step()
{
    const int before = runs;
    post();
    PumpEvents();
    return runs > before;
}

// The pump on the test's clock, from a fresh start; the steady clock again
// after.
struct HeldClock
{
    HeldClock()
    {
        SetEventPumpClock([] { return g_now; });
    }
    ~HeldClock() { SetEventPumpClock(nullptr); }
    HeldClock(const HeldClock &) = delete;
    HeldClock &operator=(const HeldClock &) = delete;
};

} // namespace

// Work that calls at every step lets the waiting events run once a frame:
// the first call runs them, and however many calls follow, the events run
// no more often than frames pass, nor less; a frame counts from the end of
// the events that ran, however long they took.  Time is the test's own, so
// the counts are exact whatever else the machine runs.
TEST(PumpEvents, RunsWaitingEventsOnceAFrame)
{
    struct Case
    {
        const char *what;
        milliseconds step;
        int steps;
        milliseconds eventsTake;
        int batches;
    };
    const milliseconds frame(kEventFrameMs);
    const Case cases[] = {
        {"steps of a millisecond", milliseconds(1), 10 * (kEventFrameMs + 1), milliseconds(0), 10},
        {"steps of just a frame: every other one", frame, 10, milliseconds(0), 5},
        {"steps longer than a frame", frame + milliseconds(1), 5, milliseconds(0), 5},
        {"steps of no time", milliseconds(0), 1000, milliseconds(0), 0},
        {"events that take three frames", milliseconds(1), 2 * (kEventFrameMs + 1), 3 * frame, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const HeldClock held;
        Waiting waiting;
        waiting.eachTakes = c.eventsTake;
        EXPECT_TRUE(waiting.step());
        int batches = 0;
        for (int i = 0; i < c.steps; ++i) {
            g_now += c.step;
            batches += waiting.step() ? 1 : 0;
        }
        EXPECT_EQ(batches, c.batches);
        // Nothing posted is lost: what waited runs with the next batch.
        g_now += frame + milliseconds(1);
        PumpEvents();
        EXPECT_EQ(waiting.runs, c.steps + 1);
    }
}

// On the steady clock, as programs run: calls as fast as they come let the
// events run again and again, and never twice within a frame.  Each batch
// ends more than a frame after the one before it began, which holds however
// the test is scheduled.
TEST(PumpEvents, RunsThemOnTheSteadyClockNoMoreThanOnceAFrame)
{
    SetEventPumpClock(nullptr);
    Waiting waiting;
    QElapsedTimer elapsed;
    elapsed.start();
    std::vector<std::pair<qint64, qint64>> batches; // from before the call to after it
    while (batches.size() < 4 && elapsed.elapsed() < 30000) {
        const qint64 before = elapsed.nsecsElapsed();
        if (waiting.step())
            batches.emplace_back(before, elapsed.nsecsElapsed());
    }
    ASSERT_EQ(batches.size(), 4u);
    for (size_t i = 1; i < batches.size(); ++i)
        EXPECT_GT(nanoseconds(batches[i].second - batches[i - 1].first), milliseconds(kEventFrameMs)) << i;
    QCoreApplication::processEvents();
}
