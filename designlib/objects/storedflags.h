#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

// Flag bytes a design file held that were neither 0 nor 1.  The object
// keeps the flag as a bool (any non-zero byte is on), and this keeps the
// byte itself, so that a design saved again writes it unchanged.  A field
// is named by a small number its record writer chooses.
class StoredFlags
{
public:
    // Remembers byte for field when it is above 1, forgets it otherwise.
    void keep(std::uint8_t field, std::uint8_t byte)
    {
        const auto it = find(field);
        if (byte <= 1) {
            if (it != m_bytes.end())
                m_bytes.erase(it);
        } else if (it != m_bytes.end()) {
            it->second = byte;
        } else {
            m_bytes.emplace_back(field, byte);
        }
    }
    // The byte to write for the flag: the kept one while it still says
    // what the flag says, otherwise 0 or 1.
    std::uint8_t byteFor(std::uint8_t field, bool value) const
    {
        const auto it = std::find_if(m_bytes.begin(), m_bytes.end(),
                                     [field](const auto &entry) { return entry.first == field; });
        if (it != m_bytes.end() && value)
            return it->second;
        return value ? 1 : 0;
    }

private:
    std::vector<std::pair<std::uint8_t, std::uint8_t>>::iterator find(std::uint8_t field)
    {
        return std::find_if(m_bytes.begin(), m_bytes.end(),
                            [field](const auto &entry) { return entry.first == field; });
    }
    std::vector<std::pair<std::uint8_t, std::uint8_t>> m_bytes;
};
