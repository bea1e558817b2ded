/*
 * Runs the open and save file dialogs through one replaceable hook. RunFileDialog calls the runner
 * stored by SetFileDialogRunner when one is set, and otherwise builds a QFileDialog itself. The
 * programs' "Text|pattern" filter text becomes Qt's name-filter form and, for a save, a default
 * suffix. The dialog is shown through DialogKit::runModal, so a modal runner a test installs there
 * governs it too.
 */
#include "platform/ui/filedialogrunner.h"

#include "platform/ui/dialogkit.h"

#include <QFileDialog>
#include <QStringList>

namespace {

FileDialogRunner g_runner;

// "Text|pattern|Text|pattern" as Qt's ";;"-separated name filters.
QString qtFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    // Parts are taken in pairs, so a trailing description with no pattern after it is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        // Any text from "(" on is cut from the description and rebuilt from the patterns; ";"
        // between patterns becomes the space Qt separates them with.
        out.append(parts[i].section(u'(', 0, 0) + QStringLiteral(" (") + patterns.replace(u';', u' ') + u')');
    }
    return out.join(QStringLiteral(";;"));
}

// "dgi" of a filter whose first pattern is "*.dgi".
QString firstExtension(const QString &filter)
{
    const QString pattern = filter.section(u'|', 1, 1).section(u';', 0, 0);
    return pattern.startsWith(QLatin1String("*.")) ? pattern.mid(2) : QString();
}

QString runQtFileDialog(QWidget *parent, const QString &title, const QString &start, const QString &filter,
                        bool save)
{
    QFileDialog dialog(parent, title, start, qtFilter(filter));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (save) {
        dialog.setDefaultSuffix(firstExtension(filter));
        dialog.selectFile(start);
    }
    // A rejected dialog and an accepted one with nothing selected both give the empty text that
    // means cancelled.
    if (DialogKit::runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

void SetFileDialogRunner(FileDialogRunner runner)
{
    g_runner = std::move(runner);
}

QString RunFileDialog(QWidget *parent, const QString &title, const QString &start, const QString &filter,
                      bool save)
{
    return g_runner ? g_runner(parent, title, start, filter, save)
                    : runQtFileDialog(parent, title, start, filter, save);
}
