/*
 * Copies a program's compiled-in help into a writable help folder. Every file of the source pages
 * folder goes into the matching pages folder under helpDir, and the help file itself is copied
 * last. Because the help file is copied last, its presence means the install is complete, and the
 * early return relies on that.
 */
#include "appkit/common/helppages.h"

#include "appkit/common/htmhelp.h"
#include "platform/core/savefile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

// Reports true for a target it leaves alone, so an existing page or link never counts as a
// failure.
bool copyPage(const QString &from, const QString &to)
{
    const QFileInfo target(to);
    // Never followed nor replaced: a link may point anywhere.
    if (target.exists() || target.isSymLink())
        return true;
    if (!CopyFileWhole(from, to))
        return false;
    // Compiled-in files come read-only; the user may edit the copies.
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

} // namespace

bool InstallHelpPages(const QString &helpDir, const QString &sourceHelpFile)
{
    if (helpDir.isEmpty())
        return false;
    const QString helpFile = QDir(helpDir).filePath(QFileInfo(sourceHelpFile).fileName());
    if (QFileInfo::exists(helpFile))
        return true;
    const QString pages = THtmHelp::PagesFolder(helpFile);
    if (!QDir().mkpath(pages))
        return false;
    bool ok = true;
    QDirIterator it(THtmHelp::PagesFolder(sourceHelpFile), QDir::Files);
    while (it.hasNext()) {
        it.next();
        // The call comes before "&& ok", so every remaining page is still tried after one fails.
        ok = copyPage(it.filePath(), pages + it.fileName()) && ok;
    }
    // Short-circuit: the help file is copied only when every page succeeded.
    return ok && copyPage(sourceHelpFile, helpFile);
}
