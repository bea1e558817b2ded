#include "appkit/common/winversion.h"

#include <gtest/gtest.h>

TEST(WindowsVersion, FlagsFollowTheVersionTable)
{
    using P = WindowsPlatform;
    struct Case
    {
        P platform;
        int major, minor;
        std::uint32_t flags;
        bool preVista;
    };
    const Case cases[] = {
        {P::Other, 6, 1, 0, false}, // also a failed query
        {P::Windows9x, 4, 0, 3, true}, {P::Windows9x, 4, 10, 5, true}, {P::Windows9x, 4, 90, 9, true},
        {P::Windows9x, 4, 3, 1, true}, {P::Windows9x, 5, 0, 1, true},  {P::NT, 3, 51, 48, true},
        {P::NT, 4, 0, 48, true},       {P::NT, 5, 0, 80, true},        {P::NT, 5, 1, 144, true},
        {P::NT, 5, 2, 272, false},     {P::NT, 5, 3, 16, false},       {P::NT, 6, 0, 528, false},
        {P::NT, 6, 1, 528, false},     {P::NT, 6, 3, 528, false},      {P::NT, 10, 0, 16, false},
    };
    for (const Case &c : cases) {
        const std::uint32_t flags = windowsVersionFlags(c.platform, c.major, c.minor);
        EXPECT_EQ(flags, c.flags) << c.major << "." << c.minor;
        EXPECT_EQ(isPreVistaFlags(flags), c.preVista) << c.major << "." << c.minor;
    }
    EXPECT_EQ(GetWindowsVersionFlags(), 528u);
    EXPECT_FALSE(IsPreVistaWindows());
}
