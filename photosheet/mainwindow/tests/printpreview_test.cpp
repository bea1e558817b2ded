/*
 * Tests the photo edit window's print preview: how paper names map to preview paper sizes, what a
 * build of the preview shows and hides, how a long run keeps only the page on show, how clipping
 * follows the system version flags and the user's switches, how applied print settings are stored
 * and used, and how a print click made during a build is held until the build ends. The fixture
 * opens the window with every modal dialog rejected, a scripted prompter and launcher, and paper
 * QX-4071 chosen. Each test adds objects through add(), builds the preview through the print panel
 * and then reads the preview and the panel's controls.
 */
#include "appkit/common/launcher.h"
#include "designlib/designer/pages/printprog.h"
#include "designlib/designer/pages/tests/duringbuild.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/barcodeobject.h"
#include "designlib/objects/image.h"
#include "designlib/objects/shapes.h"
#include "designlib/printengine/headerfooter.h"
#include "designlib/printengine/margins.h"
#include "designlib/printengine/page.h"
#include "designlib/printengine/pagefurniture.h"
#include "photosheet/catalogue/tests/photoenv.h"
#include "photosheet/mainwindow/tests/windowparts.h"
#include "photosheet/printing/printpreview.h"
#include "platform/core/eventpump.h"
#include "platform/core/settingsstore.h"
#include "platform/graphics/tests/samplemetafiles.h"
#include "platform/printing/printdevice.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/scriptedprompter.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

TEST(PreviewPaper, NamesMapToThePreviewsPaper)
{
    // Matching is case-sensitive for the A and B sizes ("a4" and "b5" give Custom) but not for
    // Letter. An unknown name, the empty name, a name with a leading blank and the Korean name for
    // a custom size all fall back to Custom.
    const std::pair<const char *, TVLPPaperSize> cases[] = {
        {"A3", TVLPPaperSize::A3},
        {"A4", TVLPPaperSize::A4},
        {"A5", TVLPPaperSize::A5},
        {"A6", TVLPPaperSize::A6},
        {"B4", TVLPPaperSize::B4},
        {"B5", TVLPPaperSize::B5},
        {"a4", TVLPPaperSize::Custom},
        {"b5", TVLPPaperSize::Custom},
        {"letter", TVLPPaperSize::Letter},
        {"LETTER", TVLPPaperSize::Letter},
        {"Legal", TVLPPaperSize::Legal},
        {"CUSTOM", TVLPPaperSize::Custom},
        {"사용자 정의", TVLPPaperSize::Custom},
        {"C5", TVLPPaperSize::Custom},
        {"", TVLPPaperSize::Custom},
        {" A4", TVLPPaperSize::Custom},
    };
    // The name is streamed into the failure message so that a failing row can be told apart from
    // the others.
    for (const auto &[name, size] : cases)
        EXPECT_EQ(PreviewPaperFor(QString::fromUtf8(name)), size) << name;
}

class PrintPreviewTest : public ::testing::Test
{
protected:
    PrintPreviewTest()
    {
        // Rejecting every modal dialog at once keeps any dialog from blocking a test; the
        // destructor puts the runner back.
        DialogKit::setModalRunner([](QDialog &) { return int(QDialog::Rejected); });
        w = std::make_unique<TfrmPhotoEdit>(QStringList{});
        w->show();
        w->PaperChoice().ZoneItemDoubleClicked(QStringLiteral("QX-4071")); // A4, 2 x 2 labels
    }
    ~PrintPreviewTest() override { DialogKit::setModalRunner(nullptr); }

    TVLDesignerModel &model() { return w->Designer().Model(); }
    TVLPPreview &preview() { return *w->PrintPanel().VLPreview; }
    // This looks for a child anywhere under the window by its object name and gives null when
    // there is none, so a renamed control makes the test dereference null.
    template <typename T> T *control(const char *name) { return w->findChild<T *>(QLatin1String(name)); }
    TVLGraphic *add(std::unique_ptr<TVLGraphic> object)
    {
        // Each object is put 5 in from the sheet's left and top edges with size 30 by 20, so that
        // it always lands on the sheet.
        object->SetObjectBounds(model().Sheet().GetLeft() + 5, model().Sheet().GetTop() + 5, 30, 20);
        return model().AddObject(std::move(object));
    }

    // The guards are declared before w, so the window is destroyed before the environment,
    // prompter and launcher that it uses.
    PhotoTestEnv env;
    ScriptedPrompterGuard prompts;
    ScriptedLauncherGuard launcher;
    std::unique_ptr<TfrmPhotoEdit> w;
};

TEST_F(PrintPreviewTest, BuildShowsTheDesignOnItsPaperWithoutPageFurniture)
{
    add(std::make_unique<TVLRect>(&model()));
    // Three sheets of a layout printed sheet by sheet.
    model().LayoutMode = 1;
    // Quantity mode 2 with three sheets is what gives the three pages expected below.
    model().Print.QuantityMode = 2;
    model().Print.SheetCount = 3;
    // The print settings as the settings give them to the print section,
    // and a change of the user's not applied yet.
    PhotoSettings settings;
    settings.ImagePrintMode = 0;
    settings.OutlineWidth = 0.4;
    w->PrintPanel().UseSettings(settings);
    control<QSpinBox>("seSheets")->setValue(2);
    // This makes sure the spin box change is really pending, so that the later false result shows
    // the build threw it away.
    ASSERT_TRUE(w->PrintPanel().PrintSettingsChanged());
    w->PrintPanel().BuildPrintPreview();

    // Three, not the two typed into seSheets: the build uses the model's applied count and ignores
    // the unapplied control.
    EXPECT_EQ(preview().GetPageCount(), 3);
    EXPECT_EQ(w->sbInform1->text(), QStringLiteral("페이지: 1 of 3 [QX-4071 -A4 세로용지]"));
    EXPECT_EQ(preview().Title(), QStringLiteral("Velmora Design File [새 디자인.dgi]"));
    EXPECT_EQ(preview().PaperSize(), TVLPPaperSize::A4);
    EXPECT_EQ(preview().Orientation(), TVLPOrientation::VLPPortrait);
    EXPECT_EQ(preview().ImagePrintMode(), 0);
    // Image print mode 0 is shown on the radio button numbered 1.
    EXPECT_TRUE(control<QRadioButton>("rbImageMode1")->isChecked());
    EXPECT_DOUBLE_EQ(control<QDoubleSpinBox>("seLineWidth")->value(), 0.4);
    EXPECT_FALSE(w->PrintPanel().PrintSettingsChanged());
    EXPECT_FALSE(w->PrintPanel().BuildingPreview());
    EXPECT_TRUE(model().Print.PrintLabelDesigns);
    // Nothing the engine adds of its own is printed across the labels.
    EXPECT_FALSE(preview().Header()->Visible());
    EXPECT_FALSE(preview().Footer()->Visible());
    EXPECT_FALSE(preview().Margins()->Visible());
}

// The page on show at the screen's resolution.
QImage shownPage(TVLPPreview &preview)
{
    // The current page's metafile is drawn at its own size onto white, so two previews can be
    // compared pixel for pixel through QImage equality.
    const PageMetafile &shown = preview.CurrentPage()->Metafile();
    QImage img(shown.size(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter painter(&img);
    shown.draw(painter, img.rect());
    return img;
}

TEST_F(PrintPreviewTest, ALongRunKeepsOnlyThePageOnShowAndShowsEveryPageAsBuilt)
{
    add(std::make_unique<TVLRect>(&model()));
    model().LayoutMode = 1;
    model().Print.SheetCount = 4;
    model().Print.StartRow = 1; // the first sheet differs from the others
    w->PrintPanel().BuildPrintPreview();
    ASSERT_EQ(preview().GetPageCount(), 4);
    EXPECT_EQ(w->sbInform1->text(), QStringLiteral("페이지: 1 of 4 [QX-4071 -A4 세로용지]"));
    EXPECT_FALSE(preview().Pages()[0]->Objects().empty());
    // Right after the build only page 1 holds its objects; pages 2 to 4 have been dropped.
    for (int n = 2; n <= 4; ++n)
        EXPECT_TRUE(preview().PageDropped(n)) << n;

    // The same build with every page kept, to compare with (the window
    // starts the paper at its first label again while the build runs).
    model().Print.StartRow = 1;
    // This second preview has its page furniture hidden and the same clipping as the panel's, so
    // the only difference left between the two is whether pages are kept.
    TVLPPreview full;
    HidePageFurniture(full.Document());
    full.SetClippingEnabled(preview().ClippingEnabled());
    w->Designer().PrintToPreview(full.Document(), true, false, false);
    ASSERT_EQ(full.GetPageCount(), 4);
    EXPECT_EQ(shownPage(preview()), shownPage(full));
    // Going to page 3 and then back to page 1 makes the preview rebuild pages that it had dropped,
    // including the differing first sheet.
    for (int n : {3, 1}) {
        preview().GotoPage(n);
        full.GotoPage(n);
        EXPECT_EQ(w->sbInform1->text(), QStringLiteral("페이지: %1 of 4 [QX-4071 -A4 세로용지]").arg(n));
        EXPECT_EQ(preview().Pages()[n - 1]->Objects().size(), full.Pages()[n - 1]->Objects().size()) << n;
        EXPECT_EQ(shownPage(preview()), shownPage(full)) << n;
        // Only the page on show may hold objects; every other page must be empty.
        for (int other = 1; other <= 4; ++other)
            EXPECT_EQ(preview().Pages()[other - 1]->Objects().empty(), other != n) << n << " " << other;
    }
}

TEST_F(PrintPreviewTest, OtherPapersAndLandscape)
{
    TVLSheetInfo info = model().SheetInfo();
    // The lowercase code "a4" does not match any named size, so this sheet must come out as a
    // Custom paper of 200 by 250.
    info.SheetCode = QStringLiteral("a4");
    info.SheetWidth = 200;
    info.SheetHeight = 250;
    ASSERT_EQ(model().SetSheetInfo(info), SheetInfoFault::None);
    model().SetOrientation(1);
    w->PrintPanel().BuildPrintPreview();
    EXPECT_EQ(preview().PaperSize(), TVLPPaperSize::Custom);
    EXPECT_EQ(preview().Orientation(), TVLPOrientation::VLPLandscape);
    // Landscape swaps the sides, so the preview's width is the sheet's height.
    EXPECT_NEAR(preview().PaperWidth().GetMillimeters(), 250, 0.01);
    EXPECT_NEAR(preview().PaperHeight().GetMillimeters(), 200, 0.01);
    // The status text repeats the sheet code exactly as it was given and names the landscape
    // orientation.
    EXPECT_TRUE(w->sbInform1->text().endsWith(QStringLiteral(" [QX-4071 -a4 가로용지]")))
        << w->sbInform1->text().toStdString();
}

TEST_F(PrintPreviewTest, ClippingSwitchesAndOlderSystems)
{
    const std::uint32_t v6 = GetWindowsVersionFlags();
    const std::uint32_t w98 = windowsVersionFlags(WindowsPlatform::Windows9x, 4, 10);
    const std::uint32_t xp = windowsVersionFlags(WindowsPlatform::NT, 5, 1);
    // The test requires the running system's flags to equal this fixed value, because the rows
    // marked "version 6" depend on it.
    ASSERT_EQ(v6, 528u);

    enum class Design { Barcode, Metafile, Neither };
    struct Case
    {
        const char *name;
        Design design;
        std::uint32_t flags;
        bool afterBuild, afterApply;
    };
    // After a build, clipping is off only for a barcode or metafile design under the 9x flags;
    // under XP and version 6 it stays on, and Apply turns it on again everywhere.
    const Case cases[] = {
        // "Apply" keeps the user's clipping on every system.
        {"barcode, version 6", Design::Barcode, v6, true, true},
        {"metafile, version 6", Design::Metafile, v6, true, true},
        {"neither, version 6", Design::Neither, v6, true, true},
        {"barcode, 98", Design::Barcode, w98, false, true},
        {"metafile, 98", Design::Metafile, w98, false, true},
        {"neither, 98", Design::Neither, w98, true, true},
        {"barcode, XP", Design::Barcode, xp, true, true},
        {"metafile, XP", Design::Metafile, xp, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        model().DeleteAllObjects();
        if (c.design == Design::Barcode) {
            add(std::make_unique<TVLBarcode>(&model()));
        } else if (c.design == Design::Metafile) {
            auto image = std::make_unique<TVLImage>(&model());
            image->SetPicture(Picture::fromBytes(PictureKind::Metafile, samplemetafiles::redSquareWmf()));
            add(std::move(image));
        } else {
            auto image = std::make_unique<TVLImage>(&model());
            image->SetPicture(Picture::fromBytes(PictureKind::Png, QByteArray()));
            add(std::move(image));
        }
        // The flags are set before the build because the build reads them when it decides on
        // clipping.
        w->PrintPanel().SetWindowsVersionFlags(c.flags);
        w->PrintPanel().BuildPrintPreview();
        EXPECT_EQ(preview().ClippingEnabled(), c.afterBuild);
        w->PrintPanel().ApplyPrintSettings();
        EXPECT_EQ(preview().ClippingEnabled(), c.afterApply);
    }

    // The switches themselves; inner and outer off means no clipping.
    struct Switches
    {
        bool enabled, inner, outer, expected;
    };
    model().DeleteAllObjects();
    w->PrintPanel().SetWindowsVersionFlags(v6);
    // Clipping is on only when it is enabled and at least one of inner or outer is set. Inner and
    // outer are passed through as given even when clipping ends up off.
    for (const Switches &s : {Switches{true, true, false, true}, Switches{true, false, true, true},
                              Switches{true, false, false, false}, Switches{false, true, true, false}}) {
        w->PrintPanel().SetClipping(s.enabled, s.inner, s.outer);
        w->PrintPanel().BuildPrintPreview();
        EXPECT_EQ(preview().ClippingEnabled(), s.expected);
        EXPECT_EQ(preview().ClippingInner(), s.inner);
        EXPECT_EQ(preview().ClippingOuter(), s.outer);
    }
    // The Apply pass with version 6 flags never turns clipping off.
    EXPECT_FALSE(OldSystemClipsOff(PreviewPass::Apply, v6, true, true, 1));
}

TEST_F(PrintPreviewTest, AppliedSettingsAreStoredAndUsed)
{
    add(std::make_unique<TVLRect>(&model()));
    w->PrintPanel().BuildPrintPreview();
    // In quantity mode 2 the labels' own designs fit on one page.
    EXPECT_EQ(preview().GetPageCount(), 1); // one page of the labels' own designs
    EXPECT_EQ(model().Print.QuantityMode, 2);

    control<QRadioButton>("rbImageMode1")->setChecked(true);
    control<QDoubleSpinBox>("seLineWidth")->setValue(0.7);
    w->PrintPanel().SetLineColor(255);
    control<QSpinBox>("seSheets")->setValue(3);
    ASSERT_TRUE(w->PrintPanel().PrintSettingsChanged());
    // Applying writes the settings to the store, the panel and the model at once. It also switches
    // quantity mode from 2 to 1, so the three sheets become three copies of the single page, not
    // three pages.
    w->PrintPanel().ApplyPrintSettings();

    auto store = SettingsStore::open(kPhotoSettingsKey, false);
    ASSERT_TRUE(store);
    // The checked rbImageMode1 is stored as mode 0, and the line colour is stored as the integer
    // it was set to.
    EXPECT_EQ(store->readInteger(QStringLiteral("ImagePrintMode"), -1), 0);
    EXPECT_DOUBLE_EQ(store->readFloat(QStringLiteral("LabelOutline_Width")), 0.7);
    EXPECT_EQ(store->readInteger(QStringLiteral("LabelOutline_Color")), 255);
    EXPECT_EQ(w->PrintPanel().ImagePrintMode(), 0);
    EXPECT_DOUBLE_EQ(w->PrintPanel().OutlineWidth(), 0.7);
    EXPECT_EQ(w->PrintPanel().OutlineColor(), 255);
    EXPECT_DOUBLE_EQ(model().Print.OutlineWidth, 0.7);
    EXPECT_EQ(model().Print.OutlineColor, 255);
    EXPECT_EQ(model().Print.QuantityMode, 1);
    EXPECT_EQ(model().Print.SheetCount, 3);
    EXPECT_EQ(preview().GetPageCount(), 1);
    EXPECT_EQ(preview().PrintCopies(), 3);
    EXPECT_FALSE(w->PrintPanel().PrintSettingsChanged());
    EXPECT_TRUE(prompts->calls().isEmpty());

    // Without a store the choice still holds for the session, and the user
    // is told it was not kept.
    ASSERT_TRUE(writeAll(env.path("blocked"), "a file, not a folder"));
    // The config home is pointed beneath a plain file, so no settings folder can be made there and
    // storing fails for the rest of this test.
    qputenv("XDG_CONFIG_HOME", env.path("blocked/config").toLocal8Bit());
    control<QRadioButton>("rbImageMode2")->setChecked(true);
    control<QDoubleSpinBox>("seLineWidth")->setValue(1.5);
    w->PrintPanel().SetLineColor(65280);
    w->PrintPanel().ApplyPrintSettings();
    EXPECT_EQ(w->PrintPanel().ImagePrintMode(), 1);
    EXPECT_DOUBLE_EQ(w->PrintPanel().OutlineWidth(), 1.5);
    EXPECT_EQ(w->PrintPanel().OutlineColor(), 65280);
    EXPECT_DOUBLE_EQ(model().Print.OutlineWidth, 1.5);
    // The failed store gives exactly one error prompt, while the new values still take effect in
    // the panel and the model.
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls().at(0).icon, Prompter::Icon::Error);
    EXPECT_EQ(preview().GetPageCount(), 1);
}

// A click on 인쇄 while the preview is being built (on the tool bar while
// the first build runs, on the print section while "변경값 적용" builds it
// again) is kept: the button stays pressed and nothing prints during the
// build; the sheets print once, as soon as the preview is ready, under a
// window that says it prints.  A build broken off prints nothing.
TEST_F(PrintPreviewTest, PrintClickedWhileThePreviewIsBuiltPrintsOnceItIsReady)
{
    add(std::make_unique<TVLRect>(&model()));
    // The tool bar's print button is where the first two cases both start and print.
    QAbstractButton *toolBar = w->Menus().tool("btnPrint");
    struct Case
    {
        const char *name;
        bool apply, abort;
        std::size_t sheets;
    };
    // The third case expects three sheets because it applies a seSheets value of 3 before
    // printing.
    const Case cases[] = {
        {"tool bar, first build", false, false, 1},
        {"tool bar, build broken off", false, true, 0},
        {"print section, settings applied", true, false, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Going back to design before each case makes the next click start a fresh first build.
        w->ReturnToDesign(nullptr);
        QAbstractButton *start = toolBar, *print = toolBar;
        if (c.apply) {
            ASSERT_TRUE(w->ShowPrintPreviewPage());
            control<QSpinBox>("seSheets")->setValue(3);
            start = control<QPushButton>("btnApply");
            print = w->PrintPanel().btnPrint1;
        }
        ImagePrintDevice printer(20, QSizeF(210, 297));
        w->PrintPanel().SetPrintDevice(&printer);
        QString buildTitle, printTitle;
        bool heldDown = false;
        int printedDuringBuild = -1;
        // The callback runs while the next build's progress window is up. It clicks print twice,
        // records whether the button stays held down and how many jobs have ended so far, and for
        // the abort case breaks off the build.
        DuringNextBuild(w.get(), [&](TfrmPrintProg &window) {
            buildTitle = window.windowTitle();
            QTest::mouseClick(print, Qt::LeftButton);
            QTest::mouseClick(print, Qt::LeftButton); // a second click adds nothing
            heldDown = print->isDown();
            printedDuringBuild = printer.jobsEnded();
            if (c.abort)
                window.btAbort()->click();
        });
        const QMetaObject::Connection printing =
            QObject::connect(&preview(), &TVLPPreview::BeforePrint, w.get(), [&] {
                if (TfrmPrintProg *window = TfrmPrintProg::Current())
                    printTitle = window->windowTitle();
            });
        // A frame after the last build: the next one lets events run, and
        // the user's click with them, as a build does on the user's screen.
        QTest::qWait(kEventFrameMs + 4);
        QTest::mouseClick(start, Qt::LeftButton);
        // The test only waits for a job when one is expected, since a broken-off build never ends
        // one.
        if (c.sheets > 0)
            EXPECT_TRUE(QTest::qWaitFor([&] { return printer.jobsEnded() > 0; }, 10000));
        QTest::qWait(200); // time for a second print, if one were queued
        QObject::disconnect(printing);
        w->PrintPanel().SetPrintDevice(nullptr);

        EXPECT_EQ(buildTitle.toStdString(), "미리보기 자료 생성 중...");
        EXPECT_TRUE(heldDown);
        EXPECT_EQ(printedDuringBuild, 0);
        EXPECT_FALSE(print->isDown());
        // Two clicks during the build still give exactly one job, and a broken-off build gives
        // none.
        EXPECT_EQ(printer.jobsEnded(), c.sheets > 0 ? 1 : 0);
        EXPECT_EQ(printer.pages().size(), c.sheets);
        EXPECT_EQ(printTitle.toStdString(), c.sheets > 0 ? "인쇄 중..." : "");
        EXPECT_TRUE(prompts->calls().isEmpty()) << prompts->calls().value(0).text.toStdString();
        // Once the job ends or the build is broken off, no progress window may be left open.
        EXPECT_EQ(TfrmPrintProg::Current(), nullptr);
    }
}

} // namespace
