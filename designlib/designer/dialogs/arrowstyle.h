#pragma once

// The head kinds themselves belong to the print engine, which draws them.
#include "designlib/printengine/lineobjects.h"

#include <cstdint>
#include <initializer_list>

constexpr int kArrowStyleCount = 6;

// Which end of a line a head belongs to.
enum class TArrowPosition : std::uint8_t {
    apStart = 0,
    apEnd = 1,
};

// A set of head kinds, one bit per ordinal (bit 0 = asNone), as a set of
// the six kinds is laid out when stored.
class TArrowStyles
{
public:
    constexpr TArrowStyles() = default;
    constexpr TArrowStyles(std::initializer_list<TArrowStyle> styles)
    {
        for (TArrowStyle s : styles)
            m_bits |= bit(s);
    }
    static constexpr TArrowStyles all() { return fromBits(0x3F); }
    // Bits beyond the six kinds are dropped.
    static constexpr TArrowStyles fromBits(std::uint8_t bits)
    {
        TArrowStyles s;
        s.m_bits = bits & 0x3F;
        return s;
    }

    constexpr std::uint8_t bits() const { return m_bits; }
    constexpr bool contains(TArrowStyle s) const { return (m_bits & bit(s)) != 0; }
    constexpr bool isEmpty() const { return m_bits == 0; }
    friend constexpr bool operator==(TArrowStyles, TArrowStyles) = default;

private:
    static constexpr std::uint8_t bit(TArrowStyle s)
    {
        const auto v = static_cast<unsigned>(s);
        return v < kArrowStyleCount ? static_cast<std::uint8_t>(1u << v) : 0;
    }
    std::uint8_t m_bits = 0;
};
