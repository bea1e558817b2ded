#include "platform/core/eventpump.h"

#include <QCoreApplication>
#include <atomic>
#include <optional>

namespace {

std::atomic<EventPumpClock> g_clock{&std::chrono::steady_clock::now};
thread_local std::optional<std::chrono::steady_clock::time_point> t_lastPump;

} // namespace

void PumpEvents()
{
    if (!QCoreApplication::instance())
        return;
    const EventPumpClock clock = g_clock.load();
    if (t_lastPump && clock() - *t_lastPump <= std::chrono::milliseconds(kEventFrameMs))
        return;
    QCoreApplication::processEvents();
    // The frame counts from the end of the events: a slow paint does not
    // make the next step paint again at once.
    t_lastPump = clock();
}

void SetEventPumpClock(EventPumpClock clock)
{
    g_clock = clock ? clock : &std::chrono::steady_clock::now;
    t_lastPump.reset();
}
