/*
 * Reads the kernel's memory counters for this process from /proc/self, as MB.
 */
#include "bench/peakmemory.h"

#include <cstring>
#include <fstream>
#include <string>

void resetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

double statusMB(const char *field)
{
    std::ifstream status("/proc/self/status");
    const std::size_t length = std::strlen(field);
    std::string line;
    while (std::getline(status, line))
        if (line.compare(0, length, field) == 0)
            return std::stod(line.substr(length)) / 1024.0;
    return 0;
}
