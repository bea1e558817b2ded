#include "appkit/common/htmhelp.h"
#include "appkit/common/urlopener.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

class HtmHelpTest : public ::testing::Test
{
protected:
    HtmHelpTest()
    {
        UrlOpener::setOpener([this](const QUrl &url) {
            opened.append(url);
            return true;
        });
        QDir().mkpath(pages());
        QFile table(pages() + QStringLiteral("contexts.txt"));
        table.open(QIODevice::WriteOnly);
        table.write("# context page\n"
                    "1100 paper.html\n"
                    "\n"
                    "1400   sub/printing.html\n"
                    "1500 ../outside.html\n"
                    "1600 /etc/passwd\n"
                    "1700 c:\\x.html\n"
                    "abc page.html\n"
                    "1800 two words.html\n");
        table.close();
        QDir().mkpath(pages() + QStringLiteral("sub"));
        for (const char *name : {"index.html", "paper.html", "sub/printing.html"})
            QFile(pages() + QLatin1String(name)).open(QIODevice::WriteOnly);
        QFile(helpFile()).open(QIODevice::WriteOnly);
    }
    ~HtmHelpTest() override { UrlOpener::setOpener(nullptr); }

    QString helpFile() const { return dir.path() + QStringLiteral("/Pelorin_Web.chm"); }
    QString pages() const { return dir.path() + QStringLiteral("/Pelorin_Web/"); }
    QUrl page(const char *name) const { return QUrl::fromLocalFile(pages() + QLatin1String(name)); }

    QTemporaryDir dir;
    QList<QUrl> opened;
};

TEST_F(HtmHelpTest, ContextTableAndHelpRequests)
{
    THtmHelp help;
    help.SetHelpFile(helpFile());
    EXPECT_EQ(THtmHelp::PagesFolder(helpFile()), pages());
    const std::pair<int, const char *> table[] = {{1100, "paper.html"},
                                                  {1400, "sub/printing.html"},
                                                  {1500, ""},
                                                  {1600, ""},
                                                  {1700, ""},
                                                  {1800, ""},
                                                  {9, ""}};
    for (const auto &[context, expected] : table)
        EXPECT_EQ(help.ContextPage(context), QLatin1String(expected)) << context;

    bool callHelp = true;
    EXPECT_TRUE(help.ApplicationHelp(THtmHelp::kHelpContext, 1100, callHelp));
    EXPECT_FALSE(callHelp);
    callHelp = true;
    EXPECT_TRUE(help.ApplicationHelp(THtmHelp::kHelpContext, 1500, callHelp)); // refused page: contents
    EXPECT_FALSE(callHelp);
    help.ShowContents();
    EXPECT_EQ(opened, (QList<QUrl>{page("paper.html"), page("index.html"), page("index.html")}));

    // Without a help file nothing opens, and still no other help is asked.
    opened.clear();
    THtmHelp none;
    callHelp = true;
    EXPECT_TRUE(none.ApplicationHelp(THtmHelp::kHelpContext, 1100, callHelp));
    EXPECT_FALSE(callHelp);
    none.ShowContents();
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(HtmHelpTest, F1AsksTheFocusedControl)
{
    THtmHelp help;
    help.SetHelpFile(helpFile());
    QWidget window;
    auto *lay = new QVBoxLayout(&window);
    auto *panel = new QWidget(&window);
    panel->setProperty("helpContext", 1400);
    auto *inPanel = new QLineEdit(panel);
    (new QVBoxLayout(panel))->addWidget(inPanel);
    auto *plain = new QLineEdit(&window);
    lay->addWidget(panel);
    lay->addWidget(plain);
    help.InstallF1(&window);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    inPanel->setFocus();
    QTest::keyClick(inPanel, Qt::Key_F1);
    plain->setFocus();
    QTest::keyClick(plain, Qt::Key_F1);
    EXPECT_EQ(opened, (QList<QUrl>{page("sub/printing.html"), page("index.html")}));
}

} // namespace
