#pragma once

#include <QUrl>
#include <functional>

// Hands web pages, mail addresses and local pages to the user's own
// programs (QDesktopServices).  Tests install an opener that records the
// addresses instead.
namespace UrlOpener {

using Opener = std::function<bool(const QUrl &url)>;
// nullptr restores the desktop's.
void setOpener(Opener opener);
// False when nothing could open the address.
bool open(const QUrl &url);

} // namespace UrlOpener
