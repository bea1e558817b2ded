// The print step's option controls through the real window: their captions,
// the stored values they show, Apply and Default, and the zoom buttons.
#include "albumprintfixture.h"
#include "appkit/settings/programsettings.h"
#include "platform/core/settingsstore.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

namespace {

// The exact question Apply must show, compared as a whole, including the \r\n between its two
// lines.
const QString kApplyQuestion =
    QStringLiteral("인쇄 관련 환경 설정이 변경되었습니다.\r\n변경된 내용을 적용하시겠습니까?");

class AlbumPrintOptionsTest : public AlbumPrintTest
{
protected:
    // Finds a button by object name anywhere under the window. A missing name fails non-fatally
    // and returns null, so callers that use the result guard it or rely on the failure already
    // reported.
    QAbstractButton *button(const char *name) const
    {
        auto *found = w->findChild<QAbstractButton *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Callers assert the returned key before use. Its lifetime ends with the enclosing scope.
    static std::unique_ptr<SettingsStore> stored() { return SettingsStore::open(kAlbumSettingsKey, false); }
    // The page sheet laid without offsets, as the screen shows it.
    std::vector<std::pair<std::int32_t, std::int32_t>> plainPageCorners()
    {
        // A standalone landscape preview filled straight from the design step's page designer. Its
        // corners serve as the no-offset reference for comparing against the window's own preview.
        TVLPPreview plain;
        plain.SetOrientation(TVLPOrientation::VLPLandscape);
        w->DesignStep().vlPgDesigner->PrintLabelsToPreview(plain.Document(), true, false, false);
        return corners(*plain.GetPage(1));
    }
};

TEST_F(AlbumPrintOptionsTest, TheControlsCarryTheirCaptionsAndTheStoredValues)
{
    // Stored before the start: inner clipping off, the compatible mode.
    {
        // The braces release the key before restart(), so the window starts up against the values
        // written here.
        auto key = SettingsStore::open(kAlbumSettingsKey, true);
        ASSERT_TRUE(key);
        key->writeBool(QStringLiteral("ClippingInner"), false);
        key->writeInteger(QStringLiteral("ImagePrintMode"), 1);
    }
    // The stored values are read when the window starts, so writing alone is not enough without a
    // restart.
    restart();
    toDesignStep();
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);

    const std::vector<std::pair<const char *, QString>> captions{
        {"btnPrint", QStringLiteral("          앨범 페이지 인쇄")},
        {"btnPrinterSet", QStringLiteral("프린터 설정")},
        {"btnTestPrint", QStringLiteral("프린터 여백조정")},
        {"btnDefault", QStringLiteral("기본 값")},
        {"btnApply", QStringLiteral("변경 값 적용")},
        {"radDirect", QStringLiteral("직접 출력 모드")},
        {"radMulti", QStringLiteral("호환 모드")},
        {"chkClipping", QStringLiteral("클리핑(Clpping) 처리")},
        {"chkInner", QStringLiteral("안쪽 영역")},
        {"chkOuter", QStringLiteral("바깥 영역")},
    };
    // A missing button is already reported by button(); the guard only avoids dereferencing null.
    for (const auto &[name, caption] : captions) {
        if (QAbstractButton *b = button(name)) {
            EXPECT_EQ(b->text(), caption) << name;
        }
    }
    QStringList groups;
    // The titles are collected in child order, so the comparison also checks the order of the two
    // groups.
    for (const QGroupBox *group : w->PrintStep().pnPrinterSet->findChildren<QGroupBox *>())
        groups << group->title();
    EXPECT_EQ(groups, (QStringList{QStringLiteral("그림 인쇄"), QStringLiteral("클리핑(Clpping) 처리")}));
    // Only checks that these exist; button() raises the failure itself.
    for (const char *name : {"btnZoomPlus", "btnZoomMinus", "btnZoomToFit"})
        button(name);

    // Only ClippingInner and the mode were written. The checked main switch and outer side
    // therefore come from whatever the store otherwise holds.
    EXPECT_TRUE(w->PrintStep().chkClipping->isChecked());
    EXPECT_FALSE(w->PrintStep().chkInner->isChecked());
    EXPECT_TRUE(w->PrintStep().chkOuter->isChecked());
    // The stored mode 1 selects the compatible radio and reaches the preview itself.
    EXPECT_TRUE(w->PrintStep().radMulti->isChecked());
    EXPECT_EQ(w->PrintStep().vlPgPreview->ImagePrintMode(), 1);
    EXPECT_TRUE(w->PrintStep().vlPgPreview->ClippingEnabled());
    EXPECT_FALSE(w->PrintStep().vlPgPreview->ClippingInner());
    // Unticking the clipping takes the sides with it.
    click(w->PrintStep().chkClipping);
    EXPECT_FALSE(w->PrintStep().chkInner->isEnabled());
    EXPECT_FALSE(w->PrintStep().chkOuter->isEnabled());
    // A change through the controls marks the options touched without storing or applying
    // anything.
    EXPECT_TRUE(w->PrintStep().OptionsTouched());
    EXPECT_TRUE(keepGrab(w->grab().toImage(), QStringLiteral("step4-options")));

    // Zoom acts on the shown preview; fit stays held down until another zoom.
    TVLPPreview &preview = *w->PrintStep().vlPgPreview;
    const int fit = preview.Zoom();
    EXPECT_TRUE(w->PrintStep().btnZoomToFit->isChecked());
    click(w->PrintStep().btnZoomPlus);
    // Plus is clamped at MaxZoom: with fit 80, increment 10 and maximum 85, the expected zoom is
    // 85.
    EXPECT_EQ(preview.Zoom(), std::min(fit + preview.ZoomIncrement(), preview.MaxZoom()));
    EXPECT_FALSE(w->PrintStep().btnZoomToFit->isChecked());
    click(w->PrintStep().btnZoomToFit);
    EXPECT_EQ(preview.Zoom(), fit);
    EXPECT_TRUE(w->PrintStep().btnZoomToFit->isChecked());
    // This switches the shown preview to the cover, so the following minus acts on vlCvPreview and
    // not on the page preview.
    click(w->PrintStep().pnDrawBtn3);
    const int coverZoom = w->PrintStep().vlCvPreview->Zoom();
    click(w->PrintStep().btnZoomMinus);
    EXPECT_EQ(w->PrintStep().vlCvPreview->Zoom(),
              std::max(coverZoom - preview.ZoomIncrement(), preview.MinZoom()));
    // The page preview keeps its fit zoom while the cover is zoomed.
    EXPECT_EQ(preview.Zoom(), fit);
}

// Each case: the controls clicked, the answer to the apply question, then
// what is stored, what the window keeps and how the shown page preview is
// rebuilt.
struct ApplyCase
{
    // Shown by SCOPED_TRACE so a failure names its case.
    const char *name;
    // Object names clicked in order. Each starts from all options on and mode 0, so a click
    // toggles that option off or picks the other radio.
    std::vector<const char *> clicks;
    // The answer queued for the apply question.
    bool yes;
    bool storedEnabled, storedInner, storedOuter;
    int storedMode;
    // What the rebuilt page preview reports, which can differ from what is stored.
    bool previewClipping;
    int previewMode;
};

TEST_F(AlbumPrintOptionsTest, ApplyStoresTheControlsAndRebuildsTheShownPreview)
{
    // In "answered no", nothing is stored and the window keeps the defaults, yet the touched flag
    // is still cleared.
    const std::vector<ApplyCase> cases{
        // Both sides off with clipping ticked: nothing clipped, yet the
        // stored switch stays on.
        {"both sides off", {"chkInner", "chkOuter"}, true, true, false, false, 0, false, 0},
        {"clipping off", {"chkClipping"}, true, false, true, true, 0, false, 0},
        // The applied mode reaches the preview, not only the settings.
        {"compatible mode", {"radMulti"}, true, true, true, true, 1, true, 1},
        {"answered no", {"chkOuter", "radMulti"}, false, true, true, true, 0, true, 0},
    };
    toDesignStep();
    // A nonzero printer offset makes the window's page preview differ from the plain one.
    // ASSERT_NE below guarantees the corner checks can tell them apart.
    w->DesignStep().vlPgDesigner->Model().Print.PrinterOffsetX = 4;
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
    const auto plain = plainPageCorners();
    const auto offset = corners(*w->PrintStep().vlPgPreview->GetPage(1));
    ASSERT_NE(offset, plain);

    for (const ApplyCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The stored defaults before each case.
        {
            // The store is reset before each case so the cases do not depend on each other's
            // applied values.
            auto key = stored();
            ASSERT_TRUE(key);
            for (const char *name : {"ClippingEnabled", "ClippingInner", "ClippingOuter"})
                key->writeBool(QLatin1String(name), true);
            key->writeInteger(QStringLiteral("ImagePrintMode"), 0);
        }
        // The window's own options and preview are reset to match the store. The rebuilt preview
        // must show the offset corners before anything is applied.
        w->PrintStep().SetOptions({true, true, true, 0});
        w->PrintStep().PreparePrintPreview();
        EXPECT_EQ(corners(*w->PrintStep().vlPgPreview->GetPage(1)), offset);

        for (const char *name : c.clicks)
            click(button(name));
        ASSERT_TRUE(w->PrintStep().OptionsTouched());
        // Clearing the prompter means the single recorded call is this Apply's question.
        prompts->clear();
        prompts->enqueue(c.yes ? Prompter::Answer::Yes : Prompter::Answer::No);
        click(w->PrintStep().btnApply);
        ASSERT_EQ(prompts->calls().size(), 1);
        EXPECT_EQ(prompts->calls()[0].caption, QStringLiteral("질의"));
        EXPECT_EQ(prompts->calls()[0].text, kApplyQuestion);
        // Touched is cleared after Apply, whether the answer was Yes or No.
        EXPECT_FALSE(w->PrintStep().OptionsTouched());

        auto key = stored();
        ASSERT_TRUE(key);
        EXPECT_EQ(key->readBool(QStringLiteral("ClippingEnabled")), c.storedEnabled);
        EXPECT_EQ(key->readBool(QStringLiteral("ClippingInner")), c.storedInner);
        EXPECT_EQ(key->readBool(QStringLiteral("ClippingOuter")), c.storedOuter);
        // The fallback -1 would show up if the mode were never written.
        EXPECT_EQ(key->readInteger(QStringLiteral("ImagePrintMode"), -1), c.storedMode);
        EXPECT_EQ(w->PrintStep().Options().ClippingEnabled, c.storedEnabled);
        EXPECT_EQ(w->PrintStep().Options().ClippingInner, c.storedInner);
        EXPECT_EQ(w->PrintStep().Options().ImagePrintMode, c.storedMode);
        EXPECT_EQ(w->PrintStep().vlPgPreview->ClippingEnabled(), c.previewClipping);
        EXPECT_EQ(w->PrintStep().vlPgPreview->ImagePrintMode(), c.previewMode);
        // Applied, the screen shows the labels without the printer offsets.
        EXPECT_EQ(corners(*w->PrintStep().vlPgPreview->GetPage(1)), c.yes ? plain : offset);
    }
}

TEST_F(AlbumPrintOptionsTest, ApplyWhileTheCoverShowsBuildsTheCoverWithoutOffsets)
{
    toDesignStep();
    // The offset is set on the cover designer this time, so it is the cover preview that must lose
    // it.
    w->DesignStep().vlCvDesigner->Model().Print.PrinterOffsetX = 6;
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
    // Slid into view, the cover is built at once.
    click(w->PrintStep().pnDrawBtn3);
    // The cover has content only because showing it built it. Without that, the comparison below
    // could pass on empty pages.
    ASSERT_FALSE(w->PrintStep().vlCvPreview->CurrentPage()->Objects().empty());
    click(w->PrintStep().radMulti);
    prompts->enqueue(Prompter::Answer::Yes);
    click(w->PrintStep().btnApply);
    TVLPPreview plain;
    plain.SetOrientation(TVLPOrientation::VLPLandscape);
    w->DesignStep().vlCvDesigner->PrintLabelsToPreview(plain.Document(), true, false, false);
    EXPECT_EQ(corners(*w->PrintStep().vlCvPreview->GetPage(1)), corners(*plain.GetPage(1)));
    // Guards against two empty corner lists comparing equal.
    EXPECT_FALSE(corners(*plain.GetPage(1)).empty());
    EXPECT_EQ(w->PrintStep().vlCvPreview->ImagePrintMode(), 1);
    EXPECT_EQ(w->PrintStep().vlCvPreview->Orientation(), TVLPOrientation::VLPLandscape);
}

// Default puts the stored values back into the controls but leaves them touched, so Apply would
// still ask before storing.
TEST_F(AlbumPrintOptionsTest, DefaultShowsTheStoredValuesAndKeepsTheQuestion)
{
    toDesignStep();
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
    click(w->PrintStep().chkClipping);
    click(w->PrintStep().radMulti);
    ASSERT_FALSE(w->PrintStep().chkClipping->isChecked());
    click(w->PrintStep().btnDefault);
    EXPECT_TRUE(w->PrintStep().chkClipping->isChecked());
    EXPECT_TRUE(w->PrintStep().chkInner->isEnabled());
    EXPECT_TRUE(w->PrintStep().radDirect->isChecked());
    EXPECT_FALSE(w->PrintStep().radMulti->isChecked());
    EXPECT_TRUE(w->PrintStep().OptionsTouched());
}

TEST_F(AlbumPrintOptionsTest, OptionsThatCannotBeStoredAreSaidAndStayTouched)
{
    toDesignStep();
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep4);
    const auto before = corners(*w->PrintStep().vlPgPreview->GetPage(1));
    // The settings file becomes a folder: nothing can be written to it.
    const QString file = env.settingsFile();
    ASSERT_TRUE(QFile::remove(file));
    ASSERT_TRUE(QDir().mkpath(file));

    click(w->PrintStep().chkOuter);
    prompts->clear();
    prompts->enqueue(Prompter::Answer::Yes);
    click(w->PrintStep().btnApply);
    // Two prompts are recorded: the apply question first, then the error.
    ASSERT_EQ(prompts->calls().size(), 2);
    EXPECT_EQ(prompts->calls()[1].caption, QStringLiteral("오류"));
    EXPECT_TRUE(
        prompts->calls()[1].text.startsWith(QStringLiteral("인쇄 관련 환경 설정을 저장하지 못했습니다.")));
    // After the failed store, the options stay touched. The window and preview hold the new outer
    // setting in memory, while the page keeps its earlier corners.
    EXPECT_TRUE(w->PrintStep().OptionsTouched());
    EXPECT_TRUE(w->PrintStep().Options().ClippingOuter);
    EXPECT_TRUE(w->PrintStep().vlPgPreview->ClippingOuter());
    EXPECT_EQ(corners(*w->PrintStep().vlPgPreview->GetPage(1)), before);
}

} // namespace
