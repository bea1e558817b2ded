#pragma once

#include <condition_variable>
#include <mutex>

// Where a worker thread waits before each piece of work it starts while the
// gate is closed, so that a test of a race can let the work finish at the
// moment that matters (after what it was for changed, or after a click)
// every run.  Open unless closed.  A thread asked to stop (its
// QThread's interruption) is never held.
class ThreadGate
{
public:
    void Close();
    void Open();
    // Lets n pieces of work through, then holds again.
    void Let(int n);
    // Waits up to ms until count pieces of work in all came to the gate.
    bool Arrived(int count, int ms);
    // The thread's side: returns when the gate lets it through.
    void Pass();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = true;
    int m_let = 0;
    int m_arrived = 0;
};
