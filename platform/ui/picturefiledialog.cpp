/*
 * Routes every open-picture request through one replaceable dialog. current() returns the
 * installed replacement, or a QFileDialog-backed one when none is set. A scripted dialog installs
 * itself when built and restores the previous pointer when destroyed. The stored pointer is not
 * owned, so a replacement must be uninstalled before it is destroyed.
 */
#include "platform/ui/picturefiledialog.h"

#include <QFileDialog>

namespace {

PictureFileDialog *g_current = nullptr;

} // namespace

QString PictureFileDialog::pictureFilter()
{
    return QStringLiteral("Pictures (*.bmp *.ico *.wmf *.emf *.jpg *.jpeg *.gif *.png);;"
                          "Bitmaps (*.bmp);;Icons (*.ico);;Metafiles (*.wmf *.emf);;"
                          "JPEG Image File (*.jpg *.jpeg);;CompuServe GIF Image (*.gif);;PNG Image (*.png)");
}

PictureFileDialog &PictureFileDialog::current()
{
    // Built on first use and kept for the program's life, so the reference returned below stays
    // valid after the call.
    static QtPictureFileDialog qtDialog;
    return g_current ? *g_current : qtDialog;
}

void PictureFileDialog::setCurrent(PictureFileDialog *d)
{
    g_current = d;
}

QString QtPictureFileDialog::choose(const Request &request)
{
    QFileDialog dialog(request.owner);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(request.filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts));
    if (!request.startFolder.isEmpty())
        dialog.setDirectory(request.startFolder);
    dialog.setSizeGripEnabled(false);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// Reads the raw pointer rather than current(), so an unset slot is saved as nullptr and put back
// as "use the Qt dialog".
ScriptedPictureFileDialog::ScriptedPictureFileDialog() : m_previous(g_current)
{
    PictureFileDialog::setCurrent(this);
}

ScriptedPictureFileDialog::~ScriptedPictureFileDialog()
{
    PictureFileDialog::setCurrent(m_previous);
}

QString ScriptedPictureFileDialog::choose(const Request &request)
{
    m_requests.append(request);
    return m_answers.isEmpty() ? QString() : m_answers.dequeue();
}
