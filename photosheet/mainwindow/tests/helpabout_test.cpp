/*
 * Tests the main window's help and about features: help pages installed on first start and opened
 * in the browser, F1 and context help, help switched off when its pages are missing, the messages
 * shown when opening fails, the about dialog's links, and the licence agreement dialog showing and
 * printing to a PDF. The fixture swaps the URL opener for a recorder and the modal runner for one
 * that records each dialog's object name. Each test then checks what would have opened instead of
 * launching anything. A test can set onDialog to answer a dialog itself; without it every modal
 * dialog is rejected.
 */
#include "appkit/about/about.h"
#include "appkit/about/legal.h"
#include "appkit/common/htmhelp.h"
#include "appkit/common/launcher.h"
#include "appkit/common/urlopener.h"
#include "photosheet/catalogue/tests/photoenv.h"
#include "photosheet/mainwindow/tests/windowparts.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/scriptedprompter.h"

#include <QAction>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

class HelpAboutTest : public ::testing::Test
{
protected:
    HelpAboutTest()
    {
        // Records each URL in order and reports success, so tests compare the exact sequence
        // without starting a browser.
        UrlOpener::setOpener([this](const QUrl &url) {
            opened.append(url);
            return true;
        });
        // Every modal dialog is logged by object name before it is answered, so a test can check
        // which dialogs appeared even when they are rejected.
        DialogKit::setModalRunner([this](QDialog &dialog) {
            shownDialogs.append(dialog.objectName());
            return onDialog ? onDialog(dialog) : int(QDialog::Rejected);
        });
    }
    // The windows live inside the test bodies, so they are already gone when these hooks are
    // reset.
    ~HelpAboutTest() override
    {
        DialogKit::setModalRunner(nullptr);
        UrlOpener::setOpener(nullptr);
    }

    PhotoTestEnv env;
    ScriptedPrompterGuard prompts;
    ScriptedLauncherGuard launcher;
    QList<QUrl> opened;
    QStringList shownDialogs;
    std::function<int(QDialog &)> onDialog;
};

TEST_F(HelpAboutTest, HelpPagesAreInstalledAndOpened)
{
    TfrmPhotoEdit w;
    const QString helpDir = env.photoDir() + QStringLiteral("Help/");
    ASSERT_EQ(w.Folders().PhotoHelpDir, helpDir);
    const QString pages = helpDir + QStringLiteral("Pelorin_Web/");
    for (const char *name : {"index.html", "paper.html", "design.html", "files.html", "printing.html",
                             "settings.html", "contexts.txt"})
        EXPECT_TRUE(QFile::exists(pages + QLatin1String(name))) << name;
    QAction *contents = w.Action(QStringLiteral("HelpContentsCmd"));
    ASSERT_TRUE(contents->isEnabled());
    contents->trigger();
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(pages + QStringLiteral("index.html"))});

    // The user's own edits of a page are kept.
    ASSERT_TRUE(writeAll(pages + QStringLiteral("paper.html"), "mine"));
    // Installing again leaves a page that already exists as it is.
    ASSERT_TRUE(TProgramHelp::InstallHelpPages(helpDir));
    EXPECT_EQ(readAll(pages + QStringLiteral("paper.html")), QByteArray("mine"));

    // F1 on the print settings opens their page.
    opened.clear();
    bool callHelp = true;
    // Asks for the print settings widget's help and then for context 1200; the expected list holds
    // the widget's page first and that context's page second.
    w.Help().helpVelmora->HelpForWidget(w.PrintPanel().npgPrnSet);
    w.Help().helpVelmora->ApplicationHelp(THtmHelp::kHelpContext, 1200, callHelp);
    EXPECT_EQ(opened, (QList<QUrl>{QUrl::fromLocalFile(pages + QStringLiteral("printing.html")),
                                   QUrl::fromLocalFile(pages + QStringLiteral("design.html"))}));

    // No help folder to be had: the contents stay off and open nothing.
    ASSERT_TRUE(writeAll(env.path("afile"), "x"));
    w.Help().SetUp(env.path("afile/Help/"), contents);
    EXPECT_FALSE(contents->isEnabled());
    opened.clear();
    w.Help().ShowContents();
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(HelpAboutTest, HelpIsOfferedOnlyWithItsPagesAndSaysWhatFailed)
{
    const QString pages = env.photoDir() + QStringLiteral("Help/Pelorin_Web/");
    {
        // Building a window once lays the pages down; the scope ends it before the page is
        // removed.
        TfrmPhotoEdit installed; // lays the help down
    }
    // The user removed the pages; the help file is still there.
    ASSERT_TRUE(QFile::remove(pages + QStringLiteral("index.html")));
    {
        TfrmPhotoEdit w;
        w.show();
        EXPECT_FALSE(w.Action(QStringLiteral("HelpContentsCmd"))->isEnabled());
        QTest::keyClick(&w, Qt::Key_F1);
        w.Help().ShowContents();
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_TRUE(prompts->calls().isEmpty());
    }

    struct Case
    {
        const char *name;
        bool browserOpens;
        QString says;
        int tries;
    };
    // In the first case the page vanishes after start-up, so the action is enabled but the browser
    // is never tried (0 tries). In the second case the page exists but the opener fails once.
    // Either way exactly one message names the page path.
    for (const Case &c :
         {Case{"page gone since start-up", true, QStringLiteral("도움말 페이지가 없습니다."), 0},
          Case{"browser fails", false, QStringLiteral("웹 브라우저가"), 1}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeAll(pages + QStringLiteral("index.html"), "<html></html>"));
        TfrmPhotoEdit w;
        QAction *contents = w.Action(QStringLiteral("HelpContentsCmd"));
        ASSERT_TRUE(contents->isEnabled());
        // The page is removed only after the window was built, so the enabled check above still
        // sees it present.
        if (c.browserOpens)
            QFile::remove(pages + QStringLiteral("index.html"));
        int tries = 0;
        // Replaces the fixture's recorder for this case; the fixture destructor clears it anyway.
        UrlOpener::setOpener([&](const QUrl &) {
            ++tries;
            return c.browserOpens;
        });
        prompts->clear();
        contents->trigger();
        EXPECT_EQ(tries, c.tries);
        ASSERT_EQ(prompts->calls().size(), 1);
        const QString text = prompts->calls()[0].text;
        EXPECT_TRUE(text.contains(c.says)) << text.toStdString();
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(pages + QStringLiteral("index.html"))));
        // Only what failed is named.
        EXPECT_EQ(text.contains(QStringLiteral("브라우저")), c.tries > 0) << text.toStdString();
    }
}

TEST_F(HelpAboutTest, AboutWindowAndItsLinks)
{
    TfrmPhotoEdit w;
    QAction *about = w.findChild<QAction *>(QStringLiteral("Pelorin1"));
    ASSERT_TRUE(about);
    EXPECT_EQ(about->text(), QStringLiteral("Pelorin 정보"));
    about->trigger();
    EXPECT_EQ(shownDialogs, QStringList{QStringLiteral("frmAbout")});

    TfrmAbout dialog(TProgramHelp::AboutWindowProgram(), &w);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Pelorin..."));
    EXPECT_TRUE(dialog.lblPGVer->text().startsWith(QStringLiteral("Build: ")));
    // "Build: " is 7 characters, so a length above 7 means some version text follows it.
    EXPECT_GT(dialog.lblPGVer->text().size(), 7);
    EXPECT_EQ(dialog.lblLegal->text(), QStringLiteral("최종 사용자 사용권 계약 보기"));
    EXPECT_EQ(dialog.btnClose->text(), QStringLiteral("닫기"));
    dialog.show();
    // The two link labels open the home page and then the mail address, in that order.
    QTest::mouseClick(dialog.lblHomeLink, Qt::LeftButton);
    QTest::mouseClick(dialog.lblMailTo, Qt::LeftButton);
    EXPECT_EQ(opened, (QList<QUrl>{QUrl(QStringLiteral("https://www.example.com/velmora/")),
                                   QUrl(QStringLiteral("mailto:support@example.com"))}));
    QTest::mouseClick(dialog.lblLegal, Qt::LeftButton);
    EXPECT_EQ(shownDialogs.last(), QStringLiteral("frmLegal"));
}

TEST_F(HelpAboutTest, AgreementShowsAndPrints)
{
    TfrmLegal legal(TProgramHelp::AboutWindowProgram().agreement);
    EXPECT_EQ(legal.windowTitle(), QStringLiteral(" Velmora 소프트웨어 최종 사용자 사용권 계약"));
    EXPECT_EQ(legal.size(), QSize(508, 378));
    EXPECT_TRUE(legal.memLegal->isReadOnly());
    EXPECT_EQ(legal.memLegal->lineWrapMode(), QTextEdit::NoWrap);
    EXPECT_TRUE(legal.memLegal->toPlainText().startsWith(TfrmLegal::kJobTitle));
    EXPECT_EQ(legal.btnPrint->text(), QStringLiteral("인쇄"));
    EXPECT_EQ(legal.btnOK->text(), QStringLiteral("확인"));

    // Cancelled print dialog: nothing printed.
    const QString pdf = env.path("agreement.pdf");
    // No onDialog is set yet, so the print dialog is rejected and no PDF appears.
    legal.btnPrint->click();
    EXPECT_FALSE(QFile::exists(pdf));

    // The reference cast throws if any other dialog appears. The handler sends the printer's
    // output to the PDF file and accepts the dialog.
    onDialog = [&](QDialog &dialog) {
        auto &print = dynamic_cast<QPrintDialog &>(dialog);
        print.printer()->setOutputFormat(QPrinter::PdfFormat);
        print.printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    };
    legal.btnPrint->click();
    ASSERT_TRUE(QFile::exists(pdf));
    // Runs a tool for at most 30 seconds and returns what it wrote to standard output.
    const auto run = [](const QString &program, const QStringList &args) {
        QProcess p;
        p.start(program, args);
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    // The PDF is already checked to exist; only the content checks need the external tools.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "poppler-utils missing";
    // pdfinfo pads the field, so the expected text is "Title:" followed by 11 blanks and the job
    // title.
    EXPECT_TRUE(
        run(QStringLiteral("pdfinfo"), {pdf})
            .contains(QStringLiteral("Title:") + QStringLiteral("           ") + TfrmLegal::kJobTitle));
    // The PDF writer's blanks between Korean words come back as U+0001.
    const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).replace(QChar(1), u' ');
    EXPECT_EQ(text.section(u'\n', 0, 0).trimmed(), TfrmLegal::kJobTitle);

    legal.show();
    // OK closes the dialog, so it is no longer visible.
    legal.btnOK->click();
    EXPECT_FALSE(legal.isVisible());
}

} // namespace
