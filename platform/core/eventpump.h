#pragma once

#include <chrono>

// A screen shows about sixty frames a second: what long work shows or lets
// run more often than this is never seen.
inline constexpr int kEventFrameMs = 16;

// Lets the events waiting on this thread run (painting, the abort button, a
// click kept for later), at most once a frame.  Long work calls it at every
// step it takes; how many steps a job has must not decide how often the same
// windows are painted again, which in a print of a hundred sheets cost more
// than the print itself.
void PumpEvents();

// The clock PumpEvents tells frames by: the steady clock, or one a test
// moves itself, so that how often events run does not hang on how the
// machine schedules the test.  nullptr puts the steady clock back.  Either
// way the calling thread's next PumpEvents runs the events.
using EventPumpClock = std::chrono::steady_clock::time_point (*)();
void SetEventPumpClock(EventPumpClock clock);
