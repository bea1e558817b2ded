/*
 * Tests the numeric helpers: Round takes halves to the even neighbour, caps values past the int64
 * range and turns NaN into 0, and RoundDouble must agree with Round for any double shown. Trunc
 * cuts toward zero, and MulDiv rounds halves away from zero and returns -1 for a zero divisor or a
 * result beyond int. The ten-byte extended codec is checked three ways: against fixed byte
 * vectors, against the machine's own layout of the value, and by sending NaNs back out unchanged.
 */
#include "platform/core/numbers.h"

#include <QByteArray>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

TEST(Numbers, RoundsHalvesToEven)
{
    // 1e30 lies far past int64, so the expected result is the cap, INT64_MAX.
    const struct { Extended in; std::int64_t out; } cases[] = {
        {0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {-2.5L, -2}, {12.5L, 12}, {-0.5L, 0},
        {3.5L, 4}, {2.4999L, 2}, {-1.5L, -2}, {123.6L, 124}, {1e30L, INT64_MAX},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Round(c.in), c.out) << static_cast<double>(c.in);
    EXPECT_EQ(Round(std::numeric_limits<Extended>::quiet_NaN()), 0);
}

TEST(Numbers, RoundDoubleGivesRoundsResultForEveryDouble)
{
    // The cases sit at the edges: 2^52 - 0.5 is a half a double can still hold, 2^63 is just past
    // int64, and there are infinities, NaN, -0.0 and the smallest denormal.
    const double cases[] = {0.5, 1.5, 2.5, -2.5, -0.5, 0.49999999999999994, 4503599627370495.5,
                            -4503599627370497.0, 9223372036854774784.0, 9223372036854775808.0,
                            -9223372036854775808.0, 1e300, -1e300, 123.456, -0.0,
                            std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::denorm_min()};
    for (const double c : cases)
        EXPECT_EQ(RoundDouble(c), Round(static_cast<Extended>(c))) << c;
}

TEST(Numbers, TruncCutsTowardZero)
{
    EXPECT_EQ(Trunc(2.9L), 2);
    EXPECT_EQ(Trunc(-2.9L), -2);
    EXPECT_EQ(Trunc(-0.1L), 0);
}

TEST(Numbers, MulDivRoundsHalfAwayFromZero)
{
    // 10*96/72 = 960/72 = 13.33 gives 13, and 12*600/72 = 7200/72 gives exactly 100;
    // 0x40000000*4/2 is 2^31, one past int's largest value, so it fails like 0x7FFFFFFF*2.
    const struct { int a, b, c, out; } cases[] = {
        {10, 96, 72, 13},     // 13.33
        {9, 96, 72, 12},      // exactly 12
        {3, 1, 2, 2},         // 1.5 -> 2
        {-3, 1, 2, -2},       // -1.5 -> -2
        {3, -1, 2, -2},
        {3, 1, -2, -2},
        {-3, -1, -2, -2},
        {5, 5, 0, -1},        // zero divisor
        {0x7FFFFFFF, 2, 1, -1}, // overflow
        {0x40000000, 4, 2, -1},
        {12, 600, 72, 100},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.out) << c.a << "*" << c.b << "/" << c.c;
}

TEST(Numbers, ExtendedCodecMatchesFixedVectors)
{
    // Bytes are little-endian, with the 64-bit mantissa first and then the sign and exponent: 210
    // = 0xD2 * 2^0 shifted to the top bit, exponent 0x3FFF + 7 = 0x4006.
    const struct { Extended v; unsigned char bytes[10]; } cases[] = {
        {1.0L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
        {210.0L, {0, 0, 0, 0, 0, 0, 0, 0xD2, 0x06, 0x40}},
        {-2.0L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0}},
        {0.0L, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {std::numeric_limits<Extended>::infinity(), {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}},
        {std::numeric_limits<Extended>::denorm_min(), {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        const ExtendedBytes e = EncodeExtended(c.v);
        EXPECT_EQ(0, std::memcmp(e.b, c.bytes, 10)) << static_cast<double>(c.v);
        EXPECT_EQ(DecodeExtended(c.bytes), c.v);
    }
    // -0 compares equal to 0, so only signbit can show that the sign byte was read.
    const unsigned char negZero[10] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80};
    EXPECT_TRUE(std::signbit(DecodeExtended(negZero)));
}

TEST(Numbers, ExtendedCodecIsBitExactWithTheMachineFormat)
{
    const Extended values[] = {1.0L / 3.0L, -12345.678901234L, 25.4L, 1e-4940L,
                               std::numeric_limits<Extended>::max(), std::numeric_limits<Extended>::min()};
    for (Extended v : values) {
        const ExtendedBytes e = EncodeExtended(v);
        // Extended may be wider than ten bytes; the buffer is zeroed and only the first ten bytes
        // are compared.
        unsigned char native[sizeof(Extended)] = {};
        std::memcpy(native, &v, sizeof v);
        EXPECT_EQ(0, std::memcmp(e.b, native, 10)) << static_cast<double>(v);
        EXPECT_EQ(DecodeExtended(e.b), v);
    }
    EXPECT_TRUE(std::isnan(DecodeExtended(EncodeExtended(std::numeric_limits<Extended>::quiet_NaN()).b)));
}

// A NaN read from a file goes back out with the same ten bytes, also after
// being copied around as a value: payloads, the sign and the signalling bit.
TEST(Numbers, ExtendedCodecKeepsEveryNanBitForBit)
{
    const unsigned char nans[][10] = {
        {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F},             // the default quiet NaN
        {0x34, 0x12, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F},       // quiet, with a payload
        {1, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F},             // signalling
        {0xEF, 0xBE, 0xAD, 0xDE, 0, 0, 0, 0xA0, 0xFF, 0xFF}, // signalling, negative, payload
    };
    for (const auto &bytes : nans) {
        const Extended decoded = DecodeExtended(bytes);
        EXPECT_TRUE(std::isnan(decoded));
        const std::vector<Extended> copies{decoded};
        Extended copy = copies.front();
        // It encodes the copy, not the decoded value, so a bit lost in copying shows up in the
        // comparison.
        const ExtendedBytes e = EncodeExtended(copy);
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(e.b), 10).toHex(),
                  QByteArray(reinterpret_cast<const char *>(bytes), 10).toHex());
    }
}
