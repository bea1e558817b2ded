// Where the main window opens: the last place the user left it, or a size
// that fits the screen the desktop offers.
#include "photosheet/mainwindow/windowplace.h"

#include "appkit/settings/programsettings.h"
#include "platform/core/settingsstore.h"

#include <QByteArray>
#include <QScreen>
#include <QWidget>

namespace {

const QString kWindowPlaceValue = QStringLiteral("MainWindow_Geometry");
const QSize kDefaultSize(1100, 760);

// The part of the screen left for windows, less a little room for the frame
// the desktop draws around the client area.
QRect roomFor(const QWidget &window)
{
    const QScreen *screen = window.screen();
    if (!screen)
        return {};
    const QRect room = screen->availableGeometry();
    const int side = room.width() / 40;
    return room.marginsRemoved(QMargins(side, room.height() / 25, side, side));
}

} // namespace

void PlaceWindow(QWidget &window, const SettingsStore *store)
{
    if (store) {
        const QByteArray saved = QByteArray::fromBase64(store->readString(kWindowPlaceValue).toLatin1());
        if (!saved.isEmpty())
            window.restoreGeometry(saved);
    }
    const bool remembered = store && store->valueExists(kWindowPlaceValue);
    const QSize wanted = remembered ? window.size() : kDefaultSize;
    const QRect room = roomFor(window);
    if (room.isEmpty()) {
        window.resize(wanted);
        return;
    }
    // A remembered place on a screen that has since become smaller, or no
    // place yet: the window is made to fit and centred.
    const QSize fitted = wanted.boundedTo(room.size());
    if (fitted != window.size())
        window.resize(fitted);
    if (!room.contains(window.geometry())) {
        QRect centred(QPoint(), fitted);
        centred.moveCenter(room.center());
        window.move(centred.topLeft());
    }
}

void SaveWindowPlace(const QWidget &window)
{
    if (auto store = SettingsStore::open(kPhotoSettingsKey, true))
        store->writeString(kWindowPlaceValue, QString::fromLatin1(window.saveGeometry().toBase64()));
}
