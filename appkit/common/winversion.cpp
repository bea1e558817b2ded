/*
 * Version numbers map to bit flags: a family bit plus at most one version bit where the version is
 * known. GetWindowsVersionFlags always reports NT 6.1, so IsPreVistaWindows is always false.
 */
#include "appkit/common/winversion.h"

std::uint32_t windowsVersionFlags(WindowsPlatform platform, int major, int minor)
{
    switch (platform) {
    case WindowsPlatform::Windows9x:
        // A 9x major other than 4 gets the family bit alone.
        if (major != 4)
            return kWin9xFamily;
        switch (minor) {
        case 0:
            return kWin9xFamily | kWin95;
        case 10:
            return kWin9xFamily | kWin98;
        case 90:
            return kWin9xFamily | kWinME;
        default:
            return kWin9xFamily;
        }
    case WindowsPlatform::NT:
        // NT 3.x and 4.0 share one bit.
        if (major == 3 || major == 4)
            return kWinNTFamily | kWinNT3or4;
        if (major == 5) {
            switch (minor) {
            case 0:
                return kWinNTFamily | kWin2000;
            case 1:
                return kWinNTFamily | kWinXP;
            case 2:
                return kWinNTFamily | kWin52;
            default:
                return kWinNTFamily;
            }
        }
        // Every 6.x counts alike: 6.1 gives 16 | 512 = 528.
        if (major == 6)
            return kWinNTFamily | kWin6OrLater;
        return kWinNTFamily;
    case WindowsPlatform::Other:
        break;
    }
    // Other yields no flags, so isPreVistaFlags gives false for it.
    return 0;
}

bool isPreVistaFlags(std::uint32_t flags)
{
    // Any 9x system counts, while 5.2 and 6.x do not.
    return (flags & (kWin9xFamily | kWinNT3or4 | kWin2000 | kWinXP)) != 0;
}

std::uint32_t GetWindowsVersionFlags()
{
    return windowsVersionFlags(WindowsPlatform::NT, 6, 1);
}

bool IsPreVistaWindows()
{
    return isPreVistaFlags(GetWindowsVersionFlags());
}
