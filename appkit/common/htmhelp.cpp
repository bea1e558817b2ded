/*
 * Shows the programs' help as HTML pages in the user's browser. SetHelpFile records the help file
 * and loads its context table into m_contexts, which ContextPage reads. ShowContents,
 * ApplicationHelp and HelpForWidget all end in openPage. openPage joins the page to the pages
 * folder and shows an error box owned by the parent widget when the file is missing or the browser
 * fails. InstallF1 ties F1 in a window to HelpForWidget for the focused control.
 */
#include "appkit/common/htmhelp.h"

#include "appkit/common/messageboxes.h"
#include "appkit/common/urlopener.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QShortcut>
#include <QUrl>
#include <QWidget>

namespace {

// A page of the table must stay inside the help folder: a plain relative
// name, no parent steps.
bool safePage(const QString &page)
{
    // Backslashes and colons are refused too, so no other separator or colon prefix can lead
    // outside the folder.
    if (page.isEmpty() || QDir::isAbsolutePath(page) || page.contains(u'\\') || page.contains(u':'))
        return false;
    const QStringList parts = page.split(u'/');
    // Splitting on '/' finds both parent steps and empty parts: "../x", "a//b" and "a/" are all
    // refused.
    return !parts.contains(QStringLiteral("..")) && !parts.contains(QString());
}

} // namespace

THtmHelp::THtmHelp(QObject *parent) : QObject(parent) {}

THtmHelp::~THtmHelp() = default;

QString THtmHelp::PagesFolder(const QString &helpFile)
{
    const QFileInfo info(helpFile);
    // For example, "/h/X.chm" gives "/h/X/". completeBaseName drops only the last suffix, so
    // "a.b.chm" gives "/h/a.b/".
    return info.path() + u'/' + info.completeBaseName() + u'/';
}

bool THtmHelp::HasPages(const QString &helpFile)
{
    return !helpFile.isEmpty() && QFileInfo(helpFile).isFile() &&
           QFileInfo(PagesFolder(helpFile) + QStringLiteral("index.html")).isFile();
}

void THtmHelp::SetHelpFile(const QString &fileName)
{
    m_helpFile = fileName;
    // Cleared first, so an empty name or an unreadable table leaves no contexts from the previous
    // file.
    m_contexts.clear();
    if (fileName.isEmpty())
        return;
    QFile table(PagesFolder(fileName) + QStringLiteral("contexts.txt"));
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    while (!table.atEnd()) {
        const QString line = QString::fromUtf8(table.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // Runs of spaces separate fields. A page name containing a space makes three fields, and
        // the check below drops that line.
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        bool ok = false;
        const int context = fields.value(0).toInt(&ok);
        // A later line with the same number replaces the earlier one, because QHash::insert
        // overwrites.
        if (ok && fields.size() == 2 && safePage(fields.at(1)))
            m_contexts.insert(context, fields.at(1));
    }
}

QString THtmHelp::ContextPage(int context) const
{
    return m_contexts.value(context);
}

void THtmHelp::openPage(const QString &page)
{
    if (m_helpFile.isEmpty())
        return;
    // The page is appended as given; table pages have already passed safePage.
    const QString file = PagesFolder(m_helpFile) + page;
    QWidget *owner = qobject_cast<QWidget *>(parent());
    const QString shown = QDir::toNativeSeparators(file);
    if (!QFileInfo(file).isFile())
        ShowErrorBox(owner,
                     QStringLiteral("도움말을 열 수 없습니다.\n\n도움말 페이지가 없습니다.\n%1").arg(shown));
    else if (!UrlOpener::open(QUrl::fromLocalFile(file)))
        ShowErrorBox(owner, QStringLiteral("도움말을 열 수 없습니다.\n\n웹 브라우저가 도움말 페이지를 열지 "
                                           "못했습니다. 웹 브라우저가 설치되어 있는지 확인하십시오.\n%1")
                                .arg(shown));
}

void THtmHelp::ShowContents()
{
    openPage(QStringLiteral("index.html"));
}

bool THtmHelp::ApplicationHelp(int /*command*/, int data, bool &callHelp)
{
    const QString page = ContextPage(data);
    // A context the table lacks gives an empty page, which falls back to the contents.
    openPage(page.isEmpty() ? QStringLiteral("index.html") : page);
    callHelp = false;
    return true;
}

void THtmHelp::HelpForWidget(const QWidget *widget)
{
    // A widget without the property reads as 0 and is passed over. The walk stops at the first
    // positive context, or at the top.
    for (; widget; widget = widget->parentWidget()) {
        const int context = widget->property("helpContext").toInt();
        if (context > 0) {
            bool callHelp = false;
            ApplicationHelp(kHelpContext, context, callHelp);
            return;
        }
    }
    ShowContents();
}

void THtmHelp::InstallF1(QWidget *window)
{
    // The shortcut is parented to the window, so Qt deletes it with the window.
    auto *f1 = new QShortcut(QKeySequence::HelpContents, window);
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, [this, window] {
        QWidget *focus = QApplication::focusWidget();
        // When focus lies outside this window, or nothing has focus, help is asked for the window
        // itself.
        HelpForWidget(focus && window->isAncestorOf(focus) ? focus : window);
    });
}
