#pragma once

// Keeping a benchmark, and the programs it starts, to one processor: every
// party then works with one core, whatever its threads; and the machine's
// load and the processor time used beside a figure, for a machine others
// share.

#include <QDir>
#include <QFile>
#include <QString>
#include <cstdlib>
#include <sched.h>
#include <sys/resource.h>

// Sets the processors of every thread of this process (worker pools made
// earlier included); threads and programs started later inherit them.
inline void setProcessAffinity(const cpu_set_t &set)
{
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        sched_setaffinity(static_cast<pid_t>(tid.toInt()), sizeof set, &set);
}

// The process on its first processor while this lives (when on), libvips'
// own pools told to use one thread.
class OneCore
{
public:
    explicit OneCore(bool on)
    {
        if (!on || sched_getaffinity(0, sizeof m_saved, &m_saved) != 0)
            return;
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &m_saved)) {
                CPU_SET(cpu, &one);
                break;
            }
        setProcessAffinity(one);
        m_on = true;
        setenv("VIPS_CONCURRENCY", "1", 1);
    }
    ~OneCore()
    {
        if (!m_on)
            return;
        setProcessAffinity(m_saved);
        unsetenv("VIPS_CONCURRENCY");
    }
    OneCore(const OneCore &) = delete;
    OneCore &operator=(const OneCore &) = delete;

private:
    cpu_set_t m_saved{};
    bool m_on = false;
};

// The machine's load average over the last minute; 0 when unknown.
inline double loadAverage()
{
    QFile load(QStringLiteral("/proc/loadavg"));
    return load.open(QIODevice::ReadOnly) ? load.readAll().split(' ').value(0).toDouble() : 0;
}

// User and system time of a resource count, in seconds.
inline double cpuSeconds(const rusage &usage)
{
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The processor time this process has used so far, all its threads
// together.
inline double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return cpuSeconds(usage);
}
