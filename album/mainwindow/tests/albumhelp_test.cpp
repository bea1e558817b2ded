// The album's help through the real window: its pages installed at the
// first start, the help menu's contents and a step's page on F1.
#include "album/mainwindow/albumforms.h"
#include "album/mainwindow/mainwindow.h"
#include "album/albumfile/tests/albumenv.h"
#include "albumwindowfixture.h"
#include "appkit/common/htmhelp.h"
#include "appkit/common/urlopener.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/scriptedprompter.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test here gets the fixture's window helpers, a prompter guard that answers and records
// message boxes, and a hook so that any help page the window asks to open is recorded in opened
// instead of reaching a browser.
class AlbumHelpTest : public ::testing::Test, protected AlbumWindowFixture
{
protected:
    AlbumHelpTest()
    {
        // The opener records the URL and reports success, so the tests can compare exactly which
        // pages the window asked for and in what order.
        UrlOpener::setOpener([this](const QUrl &url) {
            opened.append(url);
            return true;
        });
    }
    // Clears the hook so no later test writes into this destroyed fixture's list.
    ~AlbumHelpTest() override { UrlOpener::setOpener(nullptr); }
    // Builds the URL the window is expected to open. For example, "start.html" becomes a local
    // file URL for HelpDir, then the help subfolder, then start.html.
    QUrl page(const TfrmMain &w, const char *name) const
    {
        return QUrl::fromLocalFile(w.HelpDir + QStringLiteral("MirevaFolibook_Help/") + QLatin1String(name));
    }
    // "도움말 항목" clicked in the open help menu.
    static void helpContents(TfrmMain &w)
    {
        // Finds the menu holding mmHelp1 by its contents, not by its position in the bar; if none
        // holds it, the ASSERT ends only this helper.
        QMenu *help = nullptr;
        for (QAction *menu : w.menuBar()->actions())
            if (menu->menu() && menu->menu()->actions().contains(w.mmHelp1))
                help = menu->menu();
        ASSERT_TRUE(help);
        // The menu is popped up and events run so its layout exists before actionGeometry is read.
        // The click then lands where a user would click.
        help->popup(w.mapToGlobal(QPoint(10, 10)));
        QApplication::processEvents();
        QTest::mouseClick(help, Qt::LeftButton, {}, help->actionGeometry(w.mmHelp1).center());
        QApplication::processEvents();
    }

    ScriptedPrompterGuard prompts;
    QList<QUrl> opened;
};

TEST_F(AlbumHelpTest, ThePagesComeWithTheFirstStartAndOpenFromTheHelpMenuAndF1)
{
    const std::unique_ptr<AlbumForms> forms = start();
    TfrmMain &w = *forms->main;
    ASSERT_EQ(w.HelpDir, env.albumDir() + QStringLiteral("Help/"));
    EXPECT_TRUE(QFileInfo(w.HelpDir + QStringLiteral("MirevaFolibook_Help.chm")).isFile());
    for (const char *name : {"index.html", "start.html", "photos.html", "design.html", "printing.html",
                             "files.html", "contexts.txt"})
        EXPECT_TRUE(QFileInfo(page(w, name).toLocalFile()).isFile()) << name;
    EXPECT_TRUE(w.mmHelp1->isVisible());
    EXPECT_EQ(w.mmHelp1->text(), QStringLiteral("도움말 항목"));

    helpContents(w);
    EXPECT_EQ(opened, QList<QUrl>{page(w, "index.html")});

    // F1 on a step: that step's page.
    const struct
    {
        QWidget *step;
        const char *page;
    } steps[] = {{w.tbStep1, "start.html"},
                 {w.tbStep2, "photos.html"},
                 {w.tbStep3, "design.html"},
                 {w.tbStep4, "printing.html"}};
    // For each step, its page is shown, the window activated and the step focused, so F1 starts
    // from that step's widget. opened is cleared first, so each check sees only that key's URL.
    for (const auto &s : steps) {
        SCOPED_TRACE(s.page);
        w.pgMain->setCurrentWidget(s.step);
        w.activateWindow();
        s.step->setFocus();
        QApplication::processEvents();
        opened.clear();
        QTest::keyClick(&w, Qt::Key_F1);
        EXPECT_EQ(opened, QList<QUrl>{page(w, s.page)});
    }

    // The help file gone while the program runs: the command does nothing.
    ASSERT_TRUE(QFile::remove(w.HelpDir + QStringLiteral("MirevaFolibook_Help.chm")));
    opened.clear();
    helpContents(w);
    EXPECT_TRUE(opened.isEmpty());
}

} // namespace
