#include "platform/core/heap.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>

// The sanitizers bring an allocator of their own, which the heap settings
// do not reach.
#if !defined(__SANITIZE_ADDRESS__)

namespace {

// The process's anonymous resident memory, in MB.
double residentAnonMB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("RssAnon:", 0) == 0)
            return std::stod(line.substr(8)) / 1024.0;
    return 0;
}

long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The block's bytes as written: the compiler may not drop a block it cannot
// see used.
void keep(void *block)
{
    asm volatile("" : : "r"(block) : "memory");
}

// Touches every page of a fresh block of bytes and frees it.
void touchAndFree(std::size_t bytes)
{
    auto *block = static_cast<char *>(std::malloc(bytes));
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, bytes);
    keep(block);
    std::free(block);
}

} // namespace

// What one large picture used goes back to the system as soon as it is
// freed; a block of a page buffer's size stays for the next one, whose
// pages are then in place (glibc's own settings hand both back, and keep
// nothing of the first).
TEST(Heap, HandsBackWhatALargeBlockUsedAndKeepsPageBuffers)
{
    PrepareHeap();
    const double before = residentAnonMB();
    void *held = nullptr;
    {
        constexpr std::size_t kPicture = std::size_t(512) << 20;
        auto *picture = static_cast<char *>(std::malloc(kPicture));
        ASSERT_NE(picture, nullptr);
        std::memset(picture, 1, kPicture);
        keep(picture);
        // A block made meanwhile and still held (a row of a table, a name)
        // lies after it, as blocks do in a program.
        held = std::malloc(std::size_t(1) << 20);
        keep(held);
        std::free(picture);
    }
    EXPECT_LT(residentAnonMB() - before, 16.0);
    std::free(held);

    constexpr std::size_t kPageBuffer = std::size_t(24) << 20;
    touchAndFree(kPageBuffer);
    const long faults = minorFaults();
    touchAndFree(kPageBuffer);
    // Six thousand pages: a fresh block faults in every one.
    EXPECT_LT(minorFaults() - faults, 600);
}

#endif
