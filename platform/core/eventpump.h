#pragma once

// A screen shows about sixty frames a second: what long work shows or lets
// run more often than this is never seen.
inline constexpr int kEventFrameMs = 16;

// Lets the events waiting on this thread run (painting, the abort button, a
// click kept for later), at most once a frame.  Long work calls it at every
// step it takes; how many steps a job has must not decide how often the same
// windows are painted again, which in a print of a hundred sheets cost more
// than the print itself.
void PumpEvents();
