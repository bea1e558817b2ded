#pragma once

// The process's resident memory as the kernel counts it in
// /proc/self/status, for the benchmarks' memory counters.

// Starts a fresh high-water mark where the kernel allows it, so that one
// run's peak is not that of an earlier, larger run.
void resetPeakMemory();

// A field of /proc/self/status given in kB ("VmHWM:", "VmRSS:"), in MB;
// 0 when unknown.
double statusMB(const char *field);

// The peak resident memory since the last reset, in MB; 0 when unknown.
inline double peakMemoryMB()
{
    return statusMB("VmHWM:");
}
