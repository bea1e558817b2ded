/*
 * Checks conversion between TColor and QColor, where clNone maps to a fully transparent colour,
 * and the resolution of system colours, which carry 0x80000000 plus an index, through a fixed
 * table.
 */
#include "platform/core/tcolor.h"

#include <gtest/gtest.h>

TEST(TColor, ConvertsToAndFromQColor)
{
    EXPECT_EQ(toQColor(clRed), QColor(255, 0, 0));
    EXPECT_EQ(toQColor(clBlue), QColor(0, 0, 255));
    EXPECT_EQ(toQColor(RGB(1, 2, 3)), QColor(1, 2, 3));
    // Red goes in the low byte: QColor(1, 2, 3) packs to 0x030201.
    EXPECT_EQ(fromQColor(QColor(1, 2, 3)), 0x030201);
    EXPECT_EQ(toQColor(clNone).alpha(), 0);
    EXPECT_EQ(fromQColor(QColor()), clNone);
    EXPECT_EQ(fromQColor(QColor(Qt::transparent)), clNone);
}

TEST(TColor, ResolvesSystemColoursThroughTheFixedTable)
{
    EXPECT_TRUE(isSystemColor(clBtnFace));
    EXPECT_EQ(clBtnFace, static_cast<TColor>(0x8000000F));
    EXPECT_EQ(ColorToRGB(clWindow), clWhite);
    EXPECT_EQ(ColorToRGB(clWindowText), clBlack);
    // An index with no table entry resolves to black.
    EXPECT_EQ(ColorToRGB(systemColor(200)), clBlack);
    EXPECT_EQ(ColorToRGB(clDefault), clBlack);
    // A value that is not a system colour loses its top byte: 0x12345678 gives 0x345678.
    EXPECT_EQ(ColorToRGB(0x12345678), 0x345678);
}
