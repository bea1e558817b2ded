/*
 * Exercises the margin dialog TfrmSetMargin, with XDG_CONFIG_HOME pointed at a temporary folder so
 * settings written on OK land there, and with a scripted prompter that records every message box.
 * Widgets are found by object name, and the preview's margin frame is read in millimetres to check
 * how offsets move it. The tests cover the photo program's two printer profiles, the slider and
 * field following each other, OK storing profiles and applying the selected offsets to designer
 * models, the album's page and cover modes where fields show turned values, settings that cannot
 * be written, and a test page drawn onto an image print device.
 */
#include "designlib/designer/sheets/setmargin.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/printengine/margins.h"
#include "designlib/printengine/preview.h"
#include "platform/core/settingsstore.h"
#include "platform/printing/printdevice.h"
#include "platform/ui/scriptedprompter.h"

#include <QAbstractSpinBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Settings under a private folder, boxes scripted.
class SetMarginTest : public ::testing::Test
{
protected:
    // The old value is kept so the destructor can restore it. m_config is declared first, so its
    // folder exists before the constructor body uses its path.
    SetMarginTest() : m_oldConfig(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", m_config.path().toUtf8());
    }
    ~SetMarginTest() override { qputenv("XDG_CONFIG_HOME", m_oldConfig); }

    static QAbstractSpinBox *field(const TfrmSetMargin &dialog, const char *name)
    {
        return dialog.findChild<QAbstractSpinBox *>(QLatin1String(name));
    }
    static double value(const TfrmSetMargin &dialog, const char *name)
    {
        const QAbstractSpinBox *edit = field(dialog, name);
        // A field is either a QDoubleSpinBox or, when not, taken to be a QSpinBox; the value is
        // read as a double either way.
        if (const auto *d = qobject_cast<const QDoubleSpinBox *>(edit))
            return d->value();
        return static_cast<const QSpinBox *>(edit)->value();
    }
    static QSlider *bar(const TfrmSetMargin &dialog, const char *name)
    {
        return dialog.findChild<QSlider *>(QLatin1String(name));
    }
    static bool shown(const TfrmSetMargin &dialog, const char *name)
    {
        // isVisibleTo answers relative to the dialog, so it works before the dialog is shown.
        return dialog.findChild<QWidget *>(QLatin1String(name))->isVisibleTo(&dialog);
    }
    // The margin frame's edges, millimetres.
    static double frameLeft(const TfrmSetMargin &dialog)
    {
        return static_cast<double>(dialog.Preview()->Margins()->Left().GetMillimeters());
    }
    static double frameTop(const TfrmSetMargin &dialog)
    {
        return static_cast<double>(dialog.Preview()->Margins()->Top().GetMillimeters());
    }
    // Selecting all and deleting empties the field, so each typed character reaches the dialog as
    // its own edit, including an incomplete one such as a bare "-".
    static void typeInto(QAbstractSpinBox *edit, const QString &text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    QTemporaryDir m_config;
    QByteArray m_oldConfig;
    ScriptedPrompterGuard m_prompter;
};

PrinterProfiles photoProfiles()
{
    // Printer2 is active, and its negative top margin tests how signs are handled.
    PrinterProfiles p;
    p.ActivePrinter = QStringLiteral("Printer2");
    p.Printer1Name = QStringLiteral("Laser");
    p.Printer1LeftMargin = 5;
    p.Printer1TopMargin = 6;
    p.Printer2Name = QStringLiteral("Inkjet");
    p.Printer2LeftMargin = 1.5;
    p.Printer2TopMargin = -2;
    return p;
}

} // namespace

TEST_F(SetMarginTest, PhotoOpensOnTheActiveProfileAndMovesTheFrameByIt)
{
    TVLDesignerModel designer;
    TfrmSetMargin dialog(photoProfiles(), &designer);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("여백설정"));
    EXPECT_FALSE(dialog.FirstProfileSelected());
    EXPECT_TRUE(shown(dialog, "pnPrint2"));
    EXPECT_FALSE(shown(dialog, "pnPrint1"));
    EXPECT_TRUE(field(dialog, "seMargin21")->isEnabledTo(&dialog));
    EXPECT_FALSE(field(dialog, "seMargin11")->isEnabledTo(&dialog));
    EXPECT_EQ(dialog.findChild<QRadioButton *>("rbPrinter2")->text(), QStringLiteral("Inkjet"));

    // 1.5 is shown as it is; the bar stands at 1.5 rounded half to even.
    EXPECT_DOUBLE_EQ(value(dialog, "seMargin21"), 1.5);
    // The frame starts at 15 mm left and 20 mm top, plus the active profile's offsets: 15 + 1.5 =
    // 16.5 and 20 − 2 = 18.
    EXPECT_EQ(bar(dialog, "trbLeft")->value(), 2);
    EXPECT_EQ(bar(dialog, "trbTop")->value(), -2);
    EXPECT_DOUBLE_EQ(frameLeft(dialog), 16.5);
    EXPECT_DOUBLE_EQ(frameTop(dialog), 18);

    // The other profile's fields do not move the frame.
    static_cast<QSpinBox *>(field(dialog, "seMargin11"))->setValue(40);
    EXPECT_DOUBLE_EQ(frameLeft(dialog), 16.5);

    // Switching keeps the last frame until the selected profile changes it.
    QTest::mouseClick(dialog.findChild<QRadioButton *>("rbPrinter1"), Qt::LeftButton);
    EXPECT_TRUE(dialog.FirstProfileSelected());
    EXPECT_TRUE(shown(dialog, "pnPrint1"));
    EXPECT_FALSE(shown(dialog, "pnPrint2"));
    EXPECT_DOUBLE_EQ(frameLeft(dialog), 16.5);
}

TEST_F(SetMarginTest, BarAndFieldFollowEachOther)
{
    // The dialog also works with no designer model.
    TfrmSetMargin dialog(PrinterProfiles{}, nullptr);
    dialog.show();
    // Moving the bar to −12 writes −12 into the field and puts the frame at 15 − 12 = 3.
    bar(dialog, "trbLeft")->setValue(-12);
    EXPECT_EQ(value(dialog, "seMargin11"), -12);
    EXPECT_DOUBLE_EQ(frameLeft(dialog), 3);

    // A bare "-" is no number yet: nothing moves.  The next digit does.
    QAbstractSpinBox *top = field(dialog, "seMargin12");
    // A bare "-" is not yet a number, so the frame stays at 20 and the bar at 0. After the "7" the
    // value is −7, giving 20 − 7 = 13. The left edge is not touched.
    typeInto(top, QStringLiteral("-"));
    EXPECT_DOUBLE_EQ(frameTop(dialog), 20);
    EXPECT_EQ(bar(dialog, "trbTop")->value(), 0);
    QTest::keyClicks(top, QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(frameTop(dialog), 13);
    EXPECT_EQ(bar(dialog, "trbTop")->value(), -7);
    EXPECT_DOUBLE_EQ(frameLeft(dialog), 3);
}

TEST_F(SetMarginTest, PhotoOkStoresBothProfilesAndAppliesTheSelectedOne)
{
    TVLDesignerModel designer;
    TfrmSetMargin dialog(photoProfiles(), &designer);
    dialog.findChild<QLineEdit *>("edPrinter2")->setText(QStringLiteral("Office"));
    static_cast<QDoubleSpinBox *>(field(dialog, "seMargin22"))->setValue(0.7);
    // btOKClick returns true on success, and no message box is shown.
    ASSERT_TRUE(dialog.btOKClick());
    EXPECT_TRUE(m_prompter->calls().isEmpty());

    // The designer gets the selected profile's offsets: left 1.5 as typed, and top 0.7 as edited.
    EXPECT_DOUBLE_EQ(static_cast<double>(designer.Print.PrinterOffsetX), 1.5);
    EXPECT_DOUBLE_EQ(static_cast<double>(designer.Print.PrinterOffsetY), 0.7);
    PrinterProfiles expected = photoProfiles();
    expected.Printer2Name = QStringLiteral("Office");
    expected.Printer2TopMargin = 0.7;
    EXPECT_EQ(dialog.Profiles(), expected);

    // The photo profiles are stored under kPhotoKey, with each name under PrinterN and each margin
    // under PrinterN_LeftMargin and PrinterN_TopMargin.
    const auto store = SettingsStore::open(TfrmSetMargin::kPhotoKey, false);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->readString("ActivePrinter"), "Printer2");
    EXPECT_EQ(store->readString("Printer1"), "Laser");
    EXPECT_EQ(store->readString("Printer2"), "Office");
    EXPECT_DOUBLE_EQ(store->readFloat("Printer1_LeftMargin"), 5);
    EXPECT_DOUBLE_EQ(store->readFloat("Printer1_TopMargin"), 6);
    EXPECT_DOUBLE_EQ(store->readFloat("Printer2_LeftMargin"), 1.5);
    EXPECT_DOUBLE_EQ(store->readFloat("Printer2_TopMargin"), 0.7);
}

TEST_F(SetMarginTest, AlbumPageProfileIsShownTurnedAndStoredBack)
{
    TVLDesignerModel page(nullptr, DesignerRevision::Album);
    TVLDesignerModel cover(nullptr, DesignerRevision::Album);
    // An Orientation of 1 on the page designer makes the preview landscape.
    page.Orientation = 1;
    PrinterProfiles stored;
    stored.Printer1LeftMargin = 3;
    stored.Printer1TopMargin = 7;
    stored.Printer2LeftMargin = 9;
    TfrmSetMargin dialog(stored, &page, &cover, true);
    QSignalSpy rebuild(&dialog, &TfrmSetMargin::PreparePrintPreview);

    EXPECT_TRUE(dialog.windowTitle().isEmpty());
    EXPECT_EQ(dialog.Preview()->Orientation(), TVLPOrientation::VLPLandscape);
    // The page profile is shown turned: the left field shows the stored top (7), and the top field
    // shows the stored left negated (−3).
    EXPECT_EQ(value(dialog, "seMargin11"), 7);
    EXPECT_EQ(value(dialog, "seMargin12"), -3);
    EXPECT_EQ(dialog.findChild<QLineEdit *>("edPrinter1")->text(), QStringLiteral("앨범 페이지"));
    EXPECT_FALSE(dialog.findChild<QRadioButton *>("rbPrinter2")->isVisibleTo(&dialog));

    ASSERT_TRUE(dialog.btOKClick());
    // OK turns the values back, so the page gets left 3 and top 7, and the cover stays unchanged.
    EXPECT_DOUBLE_EQ(static_cast<double>(page.Print.PrinterOffsetX), 3);
    EXPECT_DOUBLE_EQ(static_cast<double>(page.Print.PrinterOffsetY), 7);
    EXPECT_DOUBLE_EQ(static_cast<double>(cover.Print.PrinterOffsetX), 0);
    // Album OK emits PreparePrintPreview once so that the preview is rebuilt.
    EXPECT_EQ(rebuild.count(), 1);
    EXPECT_EQ(dialog.Profiles().Printer1Name, QStringLiteral("앨범 페이지"));

    const auto store = SettingsStore::open(TfrmSetMargin::kAlbumKey, false);
    ASSERT_TRUE(store);
    // The stored names are "Printer 1" and "Printer 2", not the page caption shown in the dialog.
    // Printer2_TopMargin is written even though it was never set.
    EXPECT_EQ(store->readString("ActivePrinter"), "Printer1");
    EXPECT_EQ(store->readString("Printer1"), "Printer 1");
    EXPECT_EQ(store->readString("Printer2"), "Printer 2");
    EXPECT_DOUBLE_EQ(store->readFloat("Printer1_LeftMargin"), 3);
    EXPECT_DOUBLE_EQ(store->readFloat("Printer1_TopMargin"), 7);
    EXPECT_DOUBLE_EQ(store->readFloat("Printer2_LeftMargin"), 9);
    EXPECT_TRUE(store->valueExists("Printer2_TopMargin"));
}

TEST_F(SetMarginTest, AlbumCoverTabShowsOnlyTheCoverProfile)
{
    TVLDesignerModel page(nullptr, DesignerRevision::Album);
    TVLDesignerModel cover(nullptr, DesignerRevision::Album);
    PrinterProfiles stored;
    stored.Printer2LeftMargin = 4;
    stored.Printer2TopMargin = -1;
    TfrmSetMargin dialog(stored, &page, &cover, false);

    EXPECT_TRUE(shown(dialog, "pnPrint2"));
    EXPECT_FALSE(shown(dialog, "pnPrint1"));
    EXPECT_FALSE(shown(dialog, "rbPrinter2"));
    EXPECT_FALSE(dialog.findChild<QRadioButton *>("rbPrinter1")->isEnabled());
    // A portrait page designer: the preview stands upright, fitted.
    EXPECT_EQ(dialog.Preview()->Orientation(), TVLPOrientation::VLPPortrait);

    // The cover profile is turned in the same way: the left field shows the stored top (−1), and
    // the top field shows the stored left negated (−4).
    EXPECT_EQ(value(dialog, "seMargin21"), -1);
    EXPECT_EQ(value(dialog, "seMargin22"), -4);
    ASSERT_TRUE(dialog.btOKClick());
    // OK applies the cover profile only to the cover model and makes Printer2 the active profile.
    EXPECT_DOUBLE_EQ(static_cast<double>(cover.Print.PrinterOffsetX), 4);
    EXPECT_DOUBLE_EQ(static_cast<double>(cover.Print.PrinterOffsetY), -1);
    EXPECT_DOUBLE_EQ(static_cast<double>(page.Print.PrinterOffsetX), 0);
    EXPECT_EQ(dialog.Profiles().ActivePrinter, "Printer2");
}

TEST_F(SetMarginTest, UnwritableSettingsKeepTheDialogOpenAndApplyNothing)
{
    // The settings folder cannot be made: a file stands in its place.
    QFile blocker(m_config.path() + QStringLiteral("/Velmora"));
    // A plain file where the settings folder would be keeps that folder from being created.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    for (const bool album : {false, true}) {
        SCOPED_TRACE(album ? "album" : "photo");
        // The prompter lives for the whole fixture, so the calls from the photo run are cleared
        // before the album run.
        m_prompter->clear();
        TVLDesignerModel page;
        TVLDesignerModel cover;
        std::unique_ptr<TfrmSetMargin> dialog =
            album ? std::make_unique<TfrmSetMargin>(photoProfiles(), &page, &cover, true)
                  : std::make_unique<TfrmSetMargin>(photoProfiles(), &page);
        QSignalSpy rebuild(dialog.get(), &TfrmSetMargin::PreparePrintPreview);
        dialog->show();
        // The bar moves to 25 before OK, so an unchanged profile afterwards shows that the failed
        // save discarded the edit.
        bar(*dialog, "trbLeft")->setValue(25);
        // The real OK button is clicked, so the test can see that the dialog stays open and is not
        // accepted.
        QTest::mouseClick(dialog->findChild<QToolButton *>("btOK"), Qt::LeftButton);

        // Exactly one error box is shown, and nothing reaches the models or the preview signal.
        ASSERT_EQ(m_prompter->calls().size(), 1);
        EXPECT_EQ(m_prompter->calls()[0].caption, QStringLiteral("오류"));
        EXPECT_EQ(m_prompter->calls()[0].icon, Prompter::Icon::Error);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_EQ(dialog->Profiles(), photoProfiles());
        EXPECT_DOUBLE_EQ(static_cast<double>(page.Print.PrinterOffsetX), 0);
        EXPECT_DOUBLE_EQ(static_cast<double>(cover.Print.PrinterOffsetX), 0);
        EXPECT_EQ(rebuild.count(), 0);
    }
}

namespace {

constexpr int kDpi = 254; // ten pixels to the millimetre

bool ink(const QImage &page, int x, int y)
{
    // A pixel counts as ink when its gray level is below 128.
    return qGray(page.pixel(x, y)) < 128;
}

// Whether any pixel of the box (edges included) is inked.
bool inkIn(const QImage &page, int left, int top, int right, int bottom)
{
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (ink(page, x, y))
                return true;
    return false;
}

// A device whose beginDoc fails, used to take the dialog's failed test-print path.
class FailingDevice : public ImagePrintDevice
{
public:
    using ImagePrintDevice::ImagePrintDevice;
    bool beginDoc() override { return false; }
};

} // namespace

TEST_F(SetMarginTest, TestPagePutsTheLinesAndTextWhereTheOffsetsSay)
{
    TVLDesignerModel designer;
    designer.Print.OutlineWidth = 0.5L;
    PrinterProfiles profiles;
    profiles.ActivePrinter = QStringLiteral("Printer2");
    profiles.Printer2LeftMargin = 2;
    profiles.Printer2TopMargin = -1.5;
    // The test page is drawn from the active profile: left offset 2 and top offset −1.5.
    TfrmSetMargin dialog(profiles, &designer);
    ImagePrintDevice device(kDpi, QSizeF(210, 297));
    dialog.SetPrintDevice(&device);

    ASSERT_TRUE(dialog.btTestPrintClick());
    ASSERT_EQ(device.pages().size(), 1u);
    const QImage &page = device.pages()[0];

    // The vertical line at x 32 mm from y 28.5 to 198.5 mm, 0.5 mm wide.
    EXPECT_TRUE(ink(page, 320, 1000));
    EXPECT_TRUE(ink(page, 322, 1000));
    EXPECT_FALSE(ink(page, 326, 1000));
    EXPECT_FALSE(ink(page, 314, 1000));
    EXPECT_TRUE(ink(page, 320, 290));
    EXPECT_TRUE(ink(page, 320, 1980));
    EXPECT_FALSE(inkIn(page, 316, 1992, 324, 2000));
    // The horizontal line at y 28.5 mm to x 192 mm, nothing above it.
    EXPECT_TRUE(ink(page, 1900, 285));
    EXPECT_FALSE(inkIn(page, 300, 250, 2000, 280));

    // The first text line starts at (42, 38) mm: y rounds 38.5 half to even.
    // Its letters begin a few pixels into the line (the font's leading),
    // well before they would at 38.5 mm.
    EXPECT_FALSE(inkIn(page, 330, 292, 2000, 379));
    // The first letters are inked from 42 mm (pixel 420) within the rows just below 38 mm. Nothing
    // is inked left of them.
    EXPECT_TRUE(inkIn(page, 420, 380, 1000, 386));
    EXPECT_FALSE(inkIn(page, 330, 380, 419, 420));

    // A successful test print ends with exactly one information box.
    ASSERT_EQ(m_prompter->calls().size(), 1);
    EXPECT_EQ(m_prompter->calls()[0].caption, QStringLiteral("안내"));
    EXPECT_EQ(
        m_prompter->calls()[0].text,
        QStringLiteral("테스트문서가 인쇄되었습니다. 인쇄된 테스트 문서를 참고하여 여백을 조정 하십시요."));
}

TEST_F(SetMarginTest, FailedTestPrintShowsNoDoneBox)
{
    TfrmSetMargin dialog(PrinterProfiles{}, nullptr);
    FailingDevice device(kDpi, QSizeF(210, 297));
    dialog.SetPrintDevice(&device);
    // btTestPrintClick returns false when the device cannot start a document, and the information
    // box is not shown.
    EXPECT_FALSE(dialog.btTestPrintClick());
    for (const ScriptedPrompter::Call &call : m_prompter->calls())
        EXPECT_NE(call.caption, QStringLiteral("안내"));
    // The failure is said instead.
    ASSERT_EQ(m_prompter->calls().size(), 1);
    EXPECT_EQ(m_prompter->calls()[0].caption, QStringLiteral("오류"));
    EXPECT_EQ(m_prompter->calls()[0].text, QStringLiteral("테스트 문서를 인쇄하지 못했습니다."));
}
