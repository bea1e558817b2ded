/*
 * Builds test inputs by taking one seed, applying one to four random edits, and capping the size.
 * Every random choice goes through pick on one engine, so a Mutator gives the same sequence of
 * inputs for the same seed and index. The constructor fixes that engine, next chooses the seed and
 * the number of rounds, and mutateOnce applies one edit to the bytes in place.
 */
#include "tools/fuzz/mutator.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Values that sit on the edges readers get wrong: signs, widths, counts.
constexpr std::int32_t kInteresting32[] = {
    0,           1,      -1,     2,       0x7F,    0x80,       0xFF,
    0x7FFF,      0x8000, 0xFFFF, 0x10000, 1000000, 0x7FFFFFFF, std::numeric_limits<std::int32_t>::min(),
    -0x7FFFFFFF, 1000,   1001,   1002};
constexpr unsigned char kInteresting8[] = {0, 1, 0x7F, 0x80, 0xFF, 0xA2, 0xE8, 0x3D, 0x0D, 0x0A, 0x5B};
constexpr qsizetype kMaxInput = 1 << 20;

} // namespace

// The engine's start depends only on the run's seed and the input's number, so that pair always
// rebuilds the same input.
Mutator::Mutator(std::uint64_t seed, std::uint64_t index) : m_random(seed * 0x9E3779B97F4A7C15ull + index) {}

QByteArray Mutator::next(const std::vector<QByteArray> &seeds)
{
    // With no seeds the edits start from an empty array.
    QByteArray bytes = seeds.empty() ? QByteArray() : seeds[pick(seeds.size())];
    const int rounds = 1 + static_cast<int>(pick(4));
    for (int i = 0; i < rounds; ++i)
        mutateOnce(bytes);
    // Inserts can grow the input, so it is cut to 1 << 20 bytes (1048576).
    if (bytes.size() > kMaxInput)
        bytes.truncate(kMaxInput);
    return bytes;
}

void Mutator::mutateOnce(QByteArray &bytes)
{
    // at(1) can return size itself, the end, where an insert may go. at(0) returns only an
    // existing byte.
    const auto at = [&](qsizetype extra) { return static_cast<qsizetype>(pick(bytes.size() + extra)); };
    // An empty input allows only the two inserts, since the other edits need a byte at at(0).
    switch (pick(bytes.isEmpty() ? 2 : 9)) {
    case 0: { // insert random bytes
        const qsizetype pos = at(1);
        QByteArray fresh(1 + static_cast<qsizetype>(pick(16)), '\0');
        for (char &c : fresh)
            c = static_cast<char>(pick(256));
        bytes.insert(pos, fresh);
        break;
    }
    case 1: // insert an interesting byte
        bytes.insert(at(1), static_cast<char>(kInteresting8[pick(std::size(kInteresting8))]));
        break;
    case 2: { // flip a bit
        const qsizetype pos = at(0);
        bytes[pos] = static_cast<char>(bytes[pos] ^ (1 << pick(8)));
        break;
    }
    case 3: // random byte
        bytes[at(0)] = static_cast<char>(pick(256));
        break;
    case 4: // interesting byte
        bytes[at(0)] = static_cast<char>(kInteresting8[pick(std::size(kInteresting8))]);
        break;
    case 5: { // interesting 32-bit value, little-endian
        const std::int32_t v = kInteresting32[pick(std::size(kInteresting32))];
        const qsizetype pos = at(0);
        // Near the end the value is cut short: with pos at size - 1, only the low byte is written.
        for (int i = 0; i < 4 && pos + i < bytes.size(); ++i)
            bytes[pos + i] = static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF);
        break;
    }
    case 6: { // delete a range
        const qsizetype pos = at(0);
        // The length is 1 to min(remaining, 64), so it never runs past the end: size 10, pos 7
        // removes 1 to 3 bytes.
        bytes.remove(pos, 1 + static_cast<qsizetype>(pick(std::min<qsizetype>(bytes.size() - pos, 64))));
        break;
    }
    case 7: { // duplicate a range
        const qsizetype pos = at(0);
        const qsizetype length =
            1 + static_cast<qsizetype>(pick(std::min<qsizetype>(bytes.size() - pos, 64)));
        bytes.insert(at(1), bytes.mid(pos, length));
        break;
    }
    default: // cut the end off
        // at(0) is below size, so this always removes at least the last byte.
        bytes.truncate(at(0));
        break;
    }
}
