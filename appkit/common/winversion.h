#pragma once

#include <cstdint>

// The version flags older code paths test.  Linux reports itself as
// "version 6 or later", the newest family the flags know.
constexpr std::uint32_t kWin9xFamily = 1;
constexpr std::uint32_t kWin95 = 2;
constexpr std::uint32_t kWin98 = 4;
constexpr std::uint32_t kWinME = 8;
constexpr std::uint32_t kWinNTFamily = 16;
constexpr std::uint32_t kWinNT3or4 = 32;
constexpr std::uint32_t kWin2000 = 64;
constexpr std::uint32_t kWinXP = 128;
constexpr std::uint32_t kWin52 = 256;
constexpr std::uint32_t kWin6OrLater = 512;

// Other also stands for a failed version query.
enum class WindowsPlatform { Other, Windows9x, NT };

// The flags of a system reported as platform, major and minor version.
std::uint32_t windowsVersionFlags(WindowsPlatform platform, int major, int minor);
// True when the flags name 95/98/ME, NT 3.x/4.0, 2000 or XP.
bool isPreVistaFlags(std::uint32_t flags);

std::uint32_t GetWindowsVersionFlags(); // 528 here
bool IsPreVistaWindows();               // false here
