// The paper sections against a small host: a designer of their own, the
// sample catalogue in a private folder, and the host's answers recorded.
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/sheets/pvsheet.h"
#include "designlib/designer/sheets/sheetgeometry.h"
#include "designlib/designer/surface/designer.h"
#include "photosheet/catalogue/catalogue.h"
#include "photosheet/catalogue/tests/photoenv.h"
#include "photosheet/paperpanel/paperchoice.h"
#include "photosheet/paperpanel/paperhost.h"
#include "photosheet/paperpanel/papersettings.h"
#include "photosheet/settings/folders.h"
#include "platform/ui/scriptedprompter.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A fake host that keeps its own window, designer and folders, and counts each callback.
class SmallPaperHost : public PaperPanelHost
{
public:
    explicit SmallPaperHost(const PhotoTestEnv &env)
    {
        folders.PhotoDir = env.path(QStringLiteral("photo/"));
        folders.PhotoImageDir = env.path(QStringLiteral("photo/Image/"));
        // The sample catalogue is installed in the test's private folder, so both zones can load.
        InstallSampleCatalogue(folders.PhotoDir, folders.PhotoImageDir);
        designer = new TVLDesigner(&window);
        designer->Model().LayoutMode = 5;
        designer->Model().LabelImages = true;
        designer->Model().Tag = 1; // the designer turns its paper only then
    }
    TVLDesigner &Designer() const override { return *designer; }
    const PhotoFolders &Folders() const override { return folders; }
    void ShowStatus(const QString &text) override { status = text; }
    // Every call is counted. With keepOpenDesign set it returns false and leaves the design, as if
    // the user cancelled; otherwise it clears the design.
    bool CloseForNewPaper() override
    {
        ++closes;
        if (keepOpenDesign)
            return false;
        designer->Model().ClearDesign();
        return true;
    }
    void NameNewDesign() override { ++namings; }
    void PaperPrepared() override { ++preparations; }

    QWidget window;
    TVLDesigner *designer = nullptr;
    PhotoFolders folders;
    QString status;
    bool keepOpenDesign = false;
    int closes = 0, namings = 0, preparations = 0;
};

class PaperPanelTest : public ::testing::Test
{
protected:
    // Members start in declaration order, env, prompts, host, settings, choice, so choice gets a
    // settings panel that is already built.
    PaperPanelTest() : host(env), settings(host, host.window), choice(host, host.window, settings)
    {
        auto *lay = new QHBoxLayout(&host.window);
        lay->addWidget(choice.BuildPage());
        lay->addWidget(settings.BuildPage());
        lay->addWidget(host.designer, 1);
        settings.Attach(host.folders.PhotoImageDir);
        // Zones are loaded only after BuildPage, since fillZone writes into pnPPZ and pnQRZ.
        choice.LoadPaperZones(&problems);
        host.window.resize(1000, 700);
        host.window.show();
    }
    // A double click on a paper of a zone bar, as a user makes it.
    void doubleClick(QListWidget *bar, const QString &code)
    {
        // Item text is padded with leading spaces, so the search matches on the end of the text.
        const QList<QListWidgetItem *> items = bar->findItems(code, Qt::MatchEndsWith);
        ASSERT_FALSE(items.isEmpty()) << code.toStdString();
        const QPoint at = bar->visualItemRect(items.first()).center();
        // The single click comes first, as a user makes it, so ZoneItemClicked runs before the
        // double click.
        QTest::mouseClick(bar->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(bar->viewport(), Qt::LeftButton, {}, at);
    }
    TVLDesignerModel &m() { return host.designer->Model(); }

    PhotoTestEnv env;
    ScriptedPrompterGuard prompts;
    SmallPaperHost host;
    TPaperSettingsPanel settings;
    TPaperChoicePanel choice;
    QStringList problems;
};

TEST_F(PaperPanelTest, ADoubleClickLaysThePaperOnTheDesignerWithItsLabelImages)
{
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    EXPECT_EQ(choice.PhotoZoneCodes().first(), QStringLiteral("QX-4071"));
    EXPECT_FALSE(choice.chkChangeSheet->isEnabled());
    doubleClick(choice.pnPPZ, QStringLiteral("QX-4012"));
    EXPECT_TRUE(m().Sheet().Visible());
    EXPECT_EQ(m().Sheet().LabelName, QStringLiteral("QX-4012"));
    EXPECT_EQ(m().CurrentLabel, 1);
    EXPECT_EQ(choice.CurrentSheetCode(), QStringLiteral("QX-4012"));
    EXPECT_TRUE(choice.SheetPrepared());
    EXPECT_TRUE(choice.chkChangeSheet->isEnabled());
    EXPECT_EQ(host.preparations, 1);
    // PrepareSheetPreview names the design whenever a paper code is set, so one paper gives one
    // naming.
    EXPECT_EQ(host.namings, 1);
    EXPECT_EQ(host.closes, 0); // nothing was open
    EXPECT_EQ(host.status, SheetStatusText(m().SheetInfo()));
    EXPECT_EQ(settings.vlPrvLabel->SheetInfo().LabelName, QStringLiteral("QX-4012"));
    EXPECT_TRUE(prompts->calls().isEmpty());
}

TEST_F(PaperPanelTest, AnotherPaperClosesTheOpenDesignUnlessItIsKept)
{
    struct Case
    {
        const char *name;
        bool changeSheetChecked; // "용지변경"
        bool userKeepsDesign;    // the close command's question cancelled
        int closes;
        const char *paperAfter;
    };
    // Closed: the host closes and the paper changes. Cancelled: close is asked but refused, and
    // QX-4071 stays. Paper changed: close is never asked.
    for (const Case &c :
         {Case{"closed", false, false, 1, "QX-4016"}, Case{"cancelled", false, true, 1, "QX-4071"},
          Case{"paper changed", true, false, 0, "QX-4016"}}) {
        SCOPED_TRACE(c.name);
        // Each pass lays QX-4071 first, so the second double click meets a visible sheet.
        choice.chkChangeSheet->setChecked(false);
        doubleClick(choice.pnPPZ, QStringLiteral("QX-4071"));
        ASSERT_EQ(m().Sheet().LabelName, QStringLiteral("QX-4071"));
        // The count is reset after the first paper, since that double click may close the previous
        // pass's design.
        host.closes = 0;
        host.keepOpenDesign = c.userKeepsDesign;
        if (c.changeSheetChecked)
            choice.KeepDesignForNextPaper();
        doubleClick(choice.pnPPZ, QStringLiteral("QX-4016"));
        EXPECT_EQ(host.closes, c.closes);
        EXPECT_EQ(m().Sheet().LabelName, QLatin1String(c.paperAfter));
        host.keepOpenDesign = false;
    }
}

TEST_F(PaperPanelTest, OnlyAPreparedOrdinaryPaperTurns)
{
    choice.SetLandscape(true);
    EXPECT_EQ(m().Orientation, 0); // no paper prepared yet
    doubleClick(choice.pnPPZ, QStringLiteral("QX-4071"));
    ASSERT_TRUE(choice.chkSheet->isEnabled());
    m().SetModified(false);
    // click() emits clicked, which runs chkSheetClick and then SetLandscape.
    choice.chkSheet->click();
    EXPECT_EQ(m().Orientation, 1);
    EXPECT_TRUE(m().Modified());
    EXPECT_FALSE(choice.OrientationChanging());
    EXPECT_TRUE(settings.vlPrvLabel->Turned());
    EXPECT_EQ(host.status, SheetStatusText(TurnedSheetInfo(m().SheetInfo())));

    // A free-layout paper lies as its lists place the labels.
    choice.ForgetDesignPaper();
    EXPECT_EQ(m().Orientation, 0);
    doubleClick(choice.pnQRZ, QStringLiteral("QX-M004"));
    EXPECT_EQ(m().SheetInfo().MixedLabelCnt, 4);
    // QX-M004 has four mixed labels, which disables the landscape box.
    EXPECT_FALSE(choice.chkSheet->isEnabled());
}

TEST_F(PaperPanelTest, PasteAllWaitsForACopyAndRefusesAFreeLayoutPaper)
{
    doubleClick(choice.pnPPZ, QStringLiteral("QX-4071"));
    // Paste-all stays disabled until a label is copied.
    EXPECT_FALSE(settings.btnPasteAll->isEnabled());
    settings.mnCopyClick();
    EXPECT_TRUE(settings.btnPasteAll->isEnabled());
    QTest::mouseClick(settings.btnPasteAll, Qt::LeftButton);
    EXPECT_TRUE(prompts->calls().isEmpty());

    doubleClick(choice.pnQRZ, QStringLiteral("QX-M004"));
    QTest::mouseClick(settings.btnPasteAll, Qt::LeftButton);
    // The copy keeps the button enabled; with a mixed-label paper the click gives exactly one info
    // box instead of a fill.
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls()[0].text, QStringLiteral("복합라벨은 전체 붙여넣기 기능을 지원하지 않습니다."));
}

} // namespace
