#pragma once

#include <QString>
#include <cstdint>
#include <memory>

class QTemporaryDir;

// The values the design library keeps for the whole process, in one place
// so that tests (and a second designer) can start from a known state.
class DesignLibState
{
public:
    DesignLibState();
    ~DesignLibState();
    DesignLibState(const DesignLibState &) = delete;
    DesignLibState &operator=(const DesignLibState &) = delete;

    // The object-stream version in force for reading; every new designer
    // sets it back to 303.
    std::uint16_t ReadVersion = kDefaultReadVersion;
    static constexpr std::uint16_t kDefaultReadVersion = 303;
    // The version word of the older stream being read (200 to 230).
    std::uint16_t OlderReadVersion = 0;

    // A folder of this process alone (mode 0700), removed with its files
    // when the process ends, and made again where it was removed meanwhile.
    // Empty when it could not be created.
    QString TempFolder();

    // Back to the values at start-up; the temporary folder is kept.
    void Reset();

private:
    std::unique_ptr<QTemporaryDir> m_tempDir;
};

DesignLibState &designLibState();
