#pragma once

#include <csignal>
#include <sys/resource.h>

// A full disk for the test that holds one: no file this process writes grows
// past the given size. A write that reaches it stops short and the next one
// fails with EFBIG, as writes on a file system that ran out of room stop with
// ENOSPC; the signal the limit would raise is ignored meanwhile.
class FullDisk
{
public:
    explicit FullDisk(rlim_t bytesPerFile)
    {
        getrlimit(RLIMIT_FSIZE, &m_before);
        m_handlerBefore = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytesPerFile, m_before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handlerBefore);
    }
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

private:
    rlimit m_before{};
    void (*m_handlerBefore)(int) = nullptr;
};
