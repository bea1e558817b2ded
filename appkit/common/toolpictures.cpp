#include "appkit/common/toolpictures.h"

#include <QAction>
#include <QStandardPaths>
#include <QToolButton>

namespace {

// The theme installed with the programs (scripts/install-deps), for a
// desktop whose own theme lacks a picture or that has no theme at all.
constexpr const char *kFallbackTheme = "breeze";

void useFallbackTheme()
{
    static const bool once = [] {
        // Without a desktop's platform theme Qt looks in its resources
        // only; the themes live in the data folders.
        QStringList paths = QIcon::themeSearchPaths();
        for (const QString &dir :
             QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                       QStandardPaths::LocateDirectory))
            if (!paths.contains(dir))
                paths << dir;
        QIcon::setThemeSearchPaths(paths);
        if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QLatin1String("hicolor"))
            QIcon::setFallbackThemeName(QLatin1String(kFallbackTheme));
        // Without a desktop (a plain X server, a test) there is no theme
        // of the user's to look in first.
        if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
            QIcon::setThemeName(QLatin1String(kFallbackTheme));
        return true;
    }();
    (void)once;
}

} // namespace

QIcon ToolPicture(const char *names)
{
    useFallbackTheme();
    for (const QString &name : QString::fromLatin1(names).split(u' ', Qt::SkipEmptyParts))
        if (QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
    return {};
}

void ShowToolPicture(QToolButton &button, const char *names)
{
    const QIcon picture = ToolPicture(names);
    if (picture.isNull())
        return;
    if (QAction *action = button.defaultAction()) {
        action->setIcon(picture);
    } else {
        button.setIcon(picture);
        if (button.toolTip().isEmpty())
            button.setToolTip(button.text());
    }
    button.setToolButtonStyle(Qt::ToolButtonIconOnly);
}

void ShowToolPictures(const QObject &window, std::initializer_list<ToolPictureRow> table)
{
    for (const ToolPictureRow &row : table)
        if (auto *button = window.findChild<QToolButton *>(QLatin1String(row.button)))
            ShowToolPicture(*button, row.names);
}
