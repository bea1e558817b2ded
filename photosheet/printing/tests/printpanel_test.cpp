// The print section against a small host: a designer of its own on an A4
// paper of four labels, a test print device, the host's answers recorded.
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/shapes.h"
#include "designlib/printengine/preview.h"
#include "photosheet/catalogue/tests/photoenv.h"
#include "photosheet/printing/printpanel.h"
#include "photosheet/settings/photosettings.h"
#include "platform/core/settingsstore.h"
#include "platform/printing/printdevice.h"
#include "platform/ui/scriptedprompter.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Stands in for the panel's host: it answers with a fixed designer and file name, and records the
// last status text and how many times the navigator was refreshed, so the tests can check them.
class SmallPrintHost : public PrintPanelHost
{
public:
    SmallPrintHost()
    {
        // The designer is a child of window, so window deletes it; window is declared before
        // designer, so it already exists when the body runs.
        designer = new TVLDesigner(&window);
        TVLDesignerModel &m = designer->Model();
        TVLSheetInfo paper;
        paper.SheetCode = QStringLiteral("A4");
        paper.SheetWidth = 210;
        paper.SheetHeight = 297;
        // Two rows and two columns inside 5 mm margins on a 210 × 297 mm sheet give the four
        // labels of the fixture.
        paper.LabelRows = paper.LabelCols = 2;
        paper.LeftMargin = paper.RightMargin = paper.TopMargin = paper.BottomMargin = 5;
        m.SetSheetInfo(paper);
        m.Sheet().SetVisible(true);
        m.Sheet().LabelName = QStringLiteral("Q-4");
        auto rect = std::make_unique<TVLRect>(&m);
        // The design has one object: a 30 × 20 rectangle placed 5 mm in from the sheet's top-left
        // corner.
        rect->SetObjectBounds(m.Sheet().GetLeft() + 5, m.Sheet().GetTop() + 5, 30, 20);
        m.AddObject(std::move(rect));
    }
    TVLDesigner &Designer() const override { return *designer; }
    void ShowStatus(const QString &text) override { status = text; }
    // The title check expects only "여름.dgi", so the preview title shows the file's base name
    // without its folder.
    QString DesignFileName() const override { return QStringLiteral("/home/u/여름.dgi"); }
    void RefreshNavigator() override { ++navigatorRefreshes; }

    QWidget window;
    TVLDesigner *designer = nullptr;
    QString status;
    int navigatorRefreshes = 0;
};

class PrintPanelTest : public ::testing::Test
{
protected:
    // Members are built in declaration order, so panel exists before device; the device is handed
    // over in the body. It renders pages at 50 dpi on A4, which is the scale the pixel checks
    // below assume.
    PrintPanelTest() : panel(host, host.window), device(50, QSizeF(210, 297))
    {
        auto *lay = new QHBoxLayout(&host.window);
        lay->addWidget(panel.BuildPage());
        lay->addWidget(panel.BuildPreview(&host.window), 1);
        lay->addWidget(host.designer);
        host.window.resize(1000, 700);
        host.window.show();
        panel.SetPrintDevice(&device);
    }
    // Looks up a control by object name under the settings page; it returns nullptr when the name
    // is not found.
    template <typename T> T *control(const char *name) { return panel.npgPrnSet->findChild<T *>(name); }

    PhotoTestEnv env;
    // The panel's questions are answered from this queue, and each call is recorded for the tests
    // to count.
    ScriptedPrompterGuard prompts;
    SmallPrintHost host;
    TPrintPanel panel;
    ImagePrintDevice device;
};

TEST_F(PrintPanelTest, ThePreviewShowsTheDesignOnItsPaperAndSaysWhichPage)
{
    PhotoSettings settings;
    settings.ImagePrintMode = 0;
    settings.OutlineWidth = 0.3;
    panel.UseSettings(settings);
    panel.BuildPrintPreview();
    EXPECT_EQ(host.navigatorRefreshes, 1);
    EXPECT_EQ(panel.VLPreview->GetPageCount(), 1);
    EXPECT_EQ(panel.VLPreview->Title(), QStringLiteral("Velmora Design File [여름.dgi]"));
    EXPECT_EQ(panel.VLPreview->PaperSize(), TVLPPaperSize::A4);
    EXPECT_EQ(panel.PrintPaperText(), QStringLiteral("Q-4 -A4 세로용지"));
    EXPECT_EQ(host.status, QStringLiteral("페이지: 1 of 1 [Q-4 -A4 세로용지]"));
    // ImagePrintMode 0 shows as the first radio button, rbImageMode1.
    EXPECT_TRUE(control<QRadioButton>("rbImageMode1")->isChecked());
    EXPECT_DOUBLE_EQ(control<QDoubleSpinBox>("seLineWidth")->value(), 0.3);
    EXPECT_FALSE(panel.PrintSettingsChanged());
    EXPECT_FALSE(panel.BuildingPreview());
}

TEST_F(PrintPanelTest, ChangedSettingsAreOfferedBeforePrintingAndStoredWhenApplied)
{
    panel.BuildPrintPreview();
    control<QSpinBox>("seSheets")->setValue(2);
    control<QDoubleSpinBox>("seLineWidth")->setValue(0.7);
    ASSERT_TRUE(panel.PrintSettingsChanged());
    // The first answer declines to apply the changed settings, so the print follows the preview as
    // it was built, with one sheet.
    prompts->enqueue(Prompter::Answer::No);
    ASSERT_TRUE(panel.PrintPages());
    EXPECT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(device.pages().size(), 1u); // as built: one sheet

    // This time the changes are applied before printing, so seSheets' 2 gives two pages, and the
    // outline width is stored under the settings key.
    prompts->enqueue(Prompter::Answer::Yes);
    ASSERT_TRUE(panel.PrintPages());
    EXPECT_EQ(device.pages().size(), 2u); // applied: two sheets
    EXPECT_FALSE(panel.PrintSettingsChanged());
    EXPECT_DOUBLE_EQ(panel.OutlineWidth(), 0.7);
    EXPECT_DOUBLE_EQ(
        SettingsStore::open(kPhotoSettingsKey, false)->readFloat(QStringLiteral("LabelOutline_Width")), 0.7);
}

TEST_F(PrintPanelTest, TheTestPageStandsAtTheActiveProfile)
{
    PhotoSettings settings;
    settings.Printers.ActivePrinter = QStringLiteral("Printer2");
    // The 10 mm left margin belongs to the Printer2 profile, and only counts because that profile
    // is the active one.
    settings.Printers.Printer2LeftMargin = 10;
    panel.UseSettings(settings);
    EXPECT_EQ(panel.Printers().ActivePrinter, QStringLiteral("Printer2"));
    ASSERT_TRUE(panel.btnTestPrintClick());
    ASSERT_EQ(device.pages().size(), 1u);
    // The vertical line at 30 mm from the paper's left, 10 mm further.
    const QImage &page = device.pages()[0];
    const auto dark = [&](double xMm, double yMm) {
        // Converts millimetres to pixels at 50 dpi, rounding: 40 mm gives 40 × 50 / 25.4 = 78.7,
        // plus 0.5, so pixel 79. A grey level under 128 counts as dark.
        return qGray(page.pixel(int(xMm * 50 / 25.4 + 0.5), int(yMm * 50 / 25.4 + 0.5))) < 128;
    };
    // The line drawn at 30 mm is moved 10 mm by the active profile's margin.
    EXPECT_TRUE(dark(40, 150));
    EXPECT_FALSE(dark(30, 150));
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls()[0].caption, QStringLiteral("안내"));
}

} // namespace
