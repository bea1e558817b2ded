/*
 * Keeps one process-wide opener that setOpener replaces; open calls it when one is set, otherwise
 * the desktop services.
 */
#include "appkit/common/urlopener.h"

#include <QDesktopServices>

namespace {

UrlOpener::Opener &opener()
{
    static UrlOpener::Opener current;
    return current;
}

} // namespace

void UrlOpener::setOpener(Opener o)
{
    opener() = std::move(o);
}

bool UrlOpener::open(const QUrl &url)
{
    if (opener())
        return opener()(url);
    return QDesktopServices::openUrl(url);
}
