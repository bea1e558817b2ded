/*
 * Implements ThreadGate with one mutex that guards all counters and one condition variable that
 * wakes both sides. Test code calls Close, Let and Open, and uses Arrived to wait for workers.
 * Each worker calls Pass before a piece of work.
 */
#include "platform/core/threadgate.h"

#include <QThread>
#include <chrono>

void ThreadGate::Close()
{
    const std::lock_guard lock(m_mutex);
    m_open = false;
    // Close also drops any lets still unused, so each Close starts holding at once.
    m_let = 0;
}

void ThreadGate::Open()
{
    {
        const std::lock_guard lock(m_mutex);
        m_open = true;
    }
    m_changed.notify_all();
}

void ThreadGate::Let(int n)
{
    {
        const std::lock_guard lock(m_mutex);
        m_let += n;
    }
    m_changed.notify_all();
}

bool ThreadGate::Arrived(int count, int ms)
{
    std::unique_lock lock(m_mutex);
    // The predicate is checked under the lock before waiting, so Arrived returns true at once if
    // enough arrivals were already counted.
    return m_changed.wait_for(lock, std::chrono::milliseconds(ms), [&] { return m_arrived >= count; });
}

void ThreadGate::Pass()
{
    std::unique_lock lock(m_mutex);
    // The arrival is counted before the wait, so Arrived can see a worker that the gate is
    // holding.
    ++m_arrived;
    m_changed.notify_all();
    // A worker whose owner goes stops its thread: a closed gate does not
    // hold it.
    while (!m_open && m_let == 0 && !QThread::currentThread()->isInterruptionRequested())
        m_changed.wait_for(lock, std::chrono::milliseconds(20));
    // A let is used up only while the gate is closed; an open gate lets workers through without
    // spending one.
    if (!m_open && m_let > 0)
        --m_let;
}
