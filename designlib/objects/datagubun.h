#pragma once

#include <cstdint>

// Where a coded object takes its value from; stored as a byte.
enum class TVLDataGubun : std::uint8_t {
    dgFixed = 0,  // typed in
    dgField = 1,  // a field of the designer's data source
    dgSerial = 2, // a running number
};
