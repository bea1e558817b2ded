#pragma once

#include <cstdint>

// The unit the designer measures in and its rulers count in.  Design files
// keep the ordinal as one byte, so the values stay as they are.
enum class TRulerUnit : std::uint8_t {
    ruMM = 0,
    ruInch = 1,
};
