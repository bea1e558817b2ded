/*
 * Google Test cases that drive the photo-sheet image editor through its buttons and check the
 * picture's pixels, the history list, the undo snapshots, the prompts shown and the dialogs
 * opened. The fixture builds a fresh editor over a temporary folder with a stock photo as its
 * picture. It replaces the kit's modal runner with one that records every dialog and lets the
 * test's `answer` choose the result, and a scripted prompter captures message boxes. `SheetWindow`
 * adapts the editor to the shared command tests, and TearDown clears both global hooks so no test
 * sees another's.
 */
#include "appkit/photoedit/tests/editorcommandcases.h"
#include "photosheet/photoedit/imageedit.h"

#include "platform/imaging/colour.h"
#include "platform/imaging/combine.h"
#include "platform/imaging/filters.h"
#include "platform/imaging/geometry.h"
#include "platform/imaging/imageview.h"
#include "platform/imaging/qtedge.h"
#include "platform/imaging/region.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/scriptedprompter.h"

#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using imaging::Image;
using imaging::KitDialog;
using imaging::KitDialogKind;
using imaging::KitDialogValues;

using editorcases::onRegion;
using editorcases::photo;
using editorcases::pixels;

class EditorCommands : public ::testing::Test
{
protected:
    // Runs before every test, so each case starts from the stock photo, an empty history and
    // format BMP.
    void SetUp() override
    {
        // The trailing slash matters because result and snapshot paths are built by plain
        // concatenation, as in temp + "$.BMP".
        temp = dir.path() + "/";
        frm = std::make_unique<TfrmImageEdit>(temp, dir.path(), nullptr);
        frm->imgBase->setPicture(photo());
        frm->ImageFormat = "BMP";
        // The runner captures `this` and calls `answer` on each show, so a test may reassign
        // `answer` mid-test and the next dialog obeys it; every dialog is recorded with its kind,
        // values and flags before it is answered.
        DialogKit::setModalRunner([this](QDialog &d) {
            auto &dialog = static_cast<KitDialog &>(d);
            recorded.push_back({dialog.kind(), dialog.values, dialog.flags});
            return answer(dialog);
        });
    }
    void TearDown() override
    {
        // Both hooks are global; leaving the runner set would keep a lambda pointing at a
        // destroyed fixture.
        DialogKit::setModalRunner(nullptr);
        imaging::setFailureHook(nullptr);
    }
    void mark(const imaging::Region &region)
    {
        // The region travels inside the Image, so marking means storing a new picture that carries
        // it.
        frm->imgBase->setPicture(imaging::setRegion(frm->imgBase->picture(), region));
    }
    // Searches only the detail toolbar; a missing name gives null, and the caller's click would
    // then dereference it.
    QPushButton *item(const QString &name) { return frm->tbEditDetail->findChild<QPushButton *>(name); }
    const Image &picture() { return frm->imgBase->picture(); }

    QTemporaryDir dir;
    QString temp;
    ScriptedPrompterGuard prompts;
    std::unique_ptr<TfrmImageEdit> frm;
    std::vector<editorcases::Shown> recorded;
    // By default every dialog is accepted unchanged.
    std::function<int(KitDialog &)> answer = [](KitDialog &) { return int(QDialog::Accepted); };
};

// The photo-sheet editor as the editors' shared command tests drive it.
class SheetWindow : public editorcases::Window
{
public:
    explicit SheetWindow(TfrmImageEdit &frm) : m_frm(frm) {}
    PhotoEditorBase &editor() override { return m_frm; }
    // Clicks the first button whose "Code" property equals the code; a button without the property
    // reads as 0. Returns false when none matches, which the callers assert against.
    bool click(int code) override
    {
        for (QAbstractButton *control : m_frm.findChildren<QAbstractButton *>())
            if (control->property("Code").toInt() == code) {
                control->click();
                return true;
            }
        return false;
    }
    // A null label means the sheet has no control for that command; the dialog test skips such
    // rows.
    const char *label(const EditorCommand &command) const override { return command.sheetLabel; }
    void undo() override { m_frm.btnUndo->click(); }

private:
    TfrmImageEdit &m_frm;
};

TEST_F(EditorCommands, EveryControlRunsItsRowOfTheCommandTable)
{
    SheetWindow window(*frm);
    editorcases::expectEveryCommandRuns(window, recorded);
    // An empty call list means no message box was shown while the whole table ran.
    EXPECT_TRUE(prompts->calls().isEmpty());
}

TEST_F(EditorCommands, UndoAfterAnyTwoCommandsGivesBackEachPictureExactly)
{
    // From a 24-bit picture, which some commands make an 8-bit one.
    SheetWindow window(*frm);
    // Each pair of commands is undone in turn and must give back the exact earlier pixels,
    // including across a change of bit depth.
    editorcases::expectUndoAfterAnyTwoCommands(window, photo());
    EXPECT_TRUE(prompts->calls().isEmpty());
}

TEST_F(EditorCommands, DialogCommandsPreviewWithoutAProgressWindowAndApplyOnOk)
{
    // A reddish picture, so removing red eyes has something to change.
    QImage q(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < q.height(); ++y)
        for (int x = 0; x < q.width(); ++x)
            q.setPixel(x, y, qRgb(200 + x % 50, 30 + y, 40));
    Image reddish = imaging::fromQImage(q);
    reddish.setFormat(imaging::FileFormat::Bmp);
    // With no delay, any progress window opened during preview would be visible by the time the
    // check below runs.
    frm->ProgressDelayMs = 0; // any progress window would show at once
    frm->show();
    // Every command with a dialog, through its control.
    SheetWindow window(*frm);
    for (const editorcases::Expectation &c : editorcases::expectations()) {
        // Only commands that open a dialog and have a control on this sheet are checked.
        if (!c.dialog || !FindEditorCommand(c.code)->sheetLabel)
            continue;
        SCOPED_TRACE(c.code);
        // Each command starts from the same reddish picture so its own change can be seen.
        frm->imgBase->setPicture(reddish);
        const Image before = picture();
        const int history = frm->lstImgEdit->count();
        bool coveredWhileChoosing = false;
        answer = [&](KitDialog &d) {
            // The user takes a moment and changes every value a tenth of
            // its range (an angle by 30 degrees): the preview runs.
            for (QSpinBox *value : d.findChildren<QSpinBox *>()) {
                // A tenth of the range, at least 1: a box from 0 to 255 moves by 25, and steps
                // down instead when stepping up would pass its maximum.
                const int step = std::max(1, (value->maximum() - value->minimum()) / 10);
                value->setValue(value->value() + (value->value() + step <= value->maximum() ? step : -step));
            }
            for (QDoubleSpinBox *angle : d.findChildren<QDoubleSpinBox *>())
                angle->setValue(angle->value() + 30);
            // Waiting runs the event loop, so the preview triggered by the new values actually
            // executes before the check.
            QTest::qWait(30);
            for (QWidget *w : QApplication::topLevelWidgets())
                coveredWhileChoosing |= qobject_cast<QProgressDialog *>(w) && w->isVisible();
            return int(QDialog::Accepted);
        };
        ASSERT_TRUE(window.click(c.code));
        EXPECT_FALSE(coveredWhileChoosing);
        // Accepting must change the pixels and add exactly one history row.
        EXPECT_NE(pixels(picture()), pixels(before));
        EXPECT_EQ(frm->lstImgEdit->count(), history + 1);
        EXPECT_TRUE(prompts->calls().isEmpty());
        // No progress window may remain once the command has finished.
        for (QWidget *w : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<QProgressDialog *>(w) && w->isVisible()) << "left after the work";
    }
}

TEST_F(EditorCommands, ACancelledDialogOnARegionKeepsSnapshotHistoryAndPixels)
{
    mark(imaging::ellipseRegion({4, 4, 30, 20}));
    const Image before = picture();
    // The value is changed, so a preview runs, and then the dialog is cancelled.
    answer = [](KitDialog &d) {
        d.findChild<QSpinBox *>("seValue")->setValue(700);
        return int(QDialog::Rejected);
    };
    item("pnColorItems2")->click();
    // After the cancel, one history row and one snapshot are still expected, and undoing that
    // snapshot gives the same pixels as before.
    EXPECT_EQ(frm->lstImgEdit->count(), 1);
    EXPECT_EQ(frm->UndoList.size(), 1u);
    EXPECT_EQ(pixels(picture()), pixels(before));
    frm->Undo(true);
    EXPECT_EQ(pixels(picture()), pixels(before));
}

TEST_F(EditorCommands, AKitFailureRestoresTheSnapshotAndSaysSo)
{
    struct Case
    {
        const char *control;
        // When owned, the failure box must have the editor as its parent; otherwise it has no
        // parent.
        bool owned;      // the editor's box, not the application's
        // An empty caption expects no box at all for that control.
        QString caption; // the box's caption; empty: no box at all
        QString text;
    } cases[] = {
        {"pnColorItems2", true, "오류", "Error: " + imaging::failureText(imaging::Failure::Processing)},
        {"btnGray", false, "오류", "Error: " + imaging::failureText(imaging::Failure::Processing)},
        {"btnImageCut", false, "Error",
         "An error occured in your application, \n" + imaging::failureText(imaging::Failure::Processing)},
        {"pnImageProcessingItems5", false, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        frm->imgBase->setPicture(photo());
        mark(imaging::rectRegion({2, 2, 20, 20}));
        // An earlier snapshot is pushed first, so the checks can show the failed command leaves
        // the older history intact.
        frm->PushUndo("earlier");
        const Image before = picture();
        prompts->clear();
        // The first pixel operation fails; the snapshot loads back afterwards.
        int calls = 0;
        // The hook reports a failure only on its first call (calls is 0), so only the first pixel
        // operation fails and the restore that follows succeeds.
        imaging::setFailureHook([&] { return calls++ == 0; });
        frm->findChild<QAbstractButton *>(c.control)->click();
        imaging::setFailureHook(nullptr);
        EXPECT_EQ(pixels(picture()), pixels(before));
        EXPECT_EQ(frm->UndoList.size(), 1u) << "the earlier snapshot stays";
        EXPECT_EQ(frm->lstImgEdit->count(), 1);
        editorcases::expectFailureBox(prompts->calls(), c.caption, c.text, c.owned ? frm.get() : nullptr);
        // Drops the earlier snapshot so the next case starts with an empty undo list.
        frm->Undo(false);
    }
}

TEST_F(EditorCommands, ASnapshotThatCannotBeWrittenStopsTheCommand)
{
    frm->PushUndo("earlier");
    const Image before = picture();
    // Removing the temporary folder makes the command's snapshot impossible to write.
    ASSERT_TRUE(QDir(temp).removeRecursively());
    frm->btnClear->click();
    EXPECT_EQ(pixels(picture()), pixels(before));
    EXPECT_EQ(frm->lstImgEdit->count(), 1);
    EXPECT_EQ(frm->UndoList.size(), 1u);
    // Exactly one prompt, with the error icon, is expected; the picture, history and undo list
    // stay unchanged.
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls()[0].icon, Prompter::Icon::Error);
}

TEST_F(EditorCommands, AnEllipseChangesOnlyInside)
{
    const imaging::Region ellipse = imaging::ellipseRegion({4, 4, 30, 20});
    mark(ellipse);
    const Image before = picture();
    item("pnColorItems11")->click();
    const std::vector<QRgb> was = pixels(before), now = pixels(picture());
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            const size_t i = size_t(y) * before.width() + x;
            // Inside the ellipse each pixel is inverted with its top byte cleared: 0xFF102030
            // becomes 0xEFDFCF. Outside it, every pixel is unchanged.
            if (ellipse.contains({x, y}))
                ASSERT_EQ(now[i], ~was[i] & 0xFFFFFF) << x << "," << y;
            else
                ASSERT_EQ(now[i], was[i]) << x << "," << y;
        }
}

TEST_F(EditorCommands, ATurnedRegionComesBackTurnedOnTheSameCentre)
{
    frm->imgBase->setPicture(photo(320, 240));
    mark(imaging::rectRegion({40, 60, 200, 100}));
    item("pnImageItems2")->click();
    EXPECT_EQ(frm->lstImgEdit->item(0)->text(), "회전(Rotate) - 90도 시계방향");
    // The 200 x 100 rectangle at (40, 60) has its centre at (140, 110); turned, it is 100 x 200 on
    // that centre, so its corner is at (140-50, 110-100) = (90, 10).
    EXPECT_EQ(imaging::regionBounds(picture()), QRect(90, 10, 100, 200));
    EXPECT_EQ(frm->imgBase->floater().rect().size(), QSize(100, 200));
}

TEST_F(EditorCommands, ReleaseWritesTheBackgroundBackWhileSnapshotsKeepTheResults)
{
    const Image original = picture();
    mark(imaging::rectRegion({5, 5, 20, 10}));
    item("pnColorItems11")->click(); // invert
    const Image once = picture();
    item("pnImageItems0")->click(); // mirror
    EXPECT_NE(pixels(once), pixels(original));
    // After a command on a region, the background copy is kept until the region is released.
    EXPECT_TRUE(frm->imgBkGrnd->hasBitmap());

    frm->btnARelease->click();
    // Releasing writes the background back, so the visible picture returns to the original pixels,
    // with no region, background copy or floater left.
    EXPECT_EQ(pixels(picture()), pixels(original));
    EXPECT_FALSE(picture().hasRegion());
    EXPECT_FALSE(frm->imgBkGrnd->hasBitmap());
    EXPECT_FALSE(frm->imgBase->hasFloater());
    EXPECT_EQ(frm->imgBase->regionMarkMode(), imaging::RegionMarkMode::Rectangle);

    // The snapshots still hold the results: undoing the mirror gives the inverted picture.
    frm->Undo(true);
    EXPECT_EQ(pixels(picture()), pixels(once));

    // "없음" releases too and stops marking.
    mark(imaging::rectRegion({5, 5, 20, 10}));
    item("pnColorItems11")->click();
    // The "없음" control releases like the release button and also sets the mark mode to None.
    item("pnImgAreaItems0")->click();
    EXPECT_EQ(pixels(picture()), pixels(once));
    EXPECT_EQ(frm->imgBase->regionMarkMode(), imaging::RegionMarkMode::None);
    EXPECT_TRUE(frm->btnANone->isChecked());
    item("pnImgAreaItems2")->click();
    EXPECT_EQ(frm->imgBase->regionMarkMode(), imaging::RegionMarkMode::Ellipse);
    EXPECT_TRUE(frm->btnAEllipse->isChecked() && !frm->btnANone->isChecked());
}

TEST_F(EditorCommands, CopiesMadeFromAnOlderPictureAreDropped)
{
    mark(imaging::rectRegion({5, 5, 20, 10}));
    item("pnColorItems11")->click();
    ASSERT_TRUE(frm->imgBkGrnd->hasBitmap());
    // An undo loads a snapshot: the copies belonged to the picture before it.
    frm->Undo(true);
    EXPECT_FALSE(frm->imgBkGrnd->hasBitmap());
    EXPECT_FALSE(frm->imgBase->hasFloater());

    // A new region after a command on another one starts from the picture.
    mark(imaging::rectRegion({2, 2, 10, 10}));
    item("pnColorItems11")->click();
    // After a release, a new region is marked; the mirror must work on the current picture, not on
    // copies from the first region.
    frm->ReleaseRegion();
    mark(imaging::rectRegion({20, 20, 10, 10}));
    const Image marked = picture();
    item("pnImageItems0")->click();
    // Expected result: mirroring only the marked region of `marked`.
    const Image expected = onRegion(marked, imaging::reverse);
    EXPECT_EQ(pixels(picture()), pixels(expected));
}

TEST_F(EditorCommands, BothContrastItemsAgreeAndGreyWithARegionGreysTheWhole)
{
    // Both contrast controls receive the same value of 400 through their dialog.
    answer = [](KitDialog &d) {
        d.findChild<QSpinBox *>("seValue")->setValue(400);
        return int(QDialog::Accepted);
    };
    item("pnColorItems3")->click();
    const Image contrast = picture();
    frm->Undo(true);
    item("pnColorItems8")->click();
    // The two controls must give identical pixels, and the history row carries the histogram
    // item's label.
    EXPECT_EQ(pixels(picture()), pixels(contrast));
    EXPECT_EQ(frm->lstImgEdit->item(0)->text(), "Histogram - Contrast...");

    for (const char *control : {"pnColorItems0", "btnGray"}) {
        frm->imgBase->setPicture(photo());
        mark(imaging::rectRegion({5, 5, 10, 10}));
        frm->findChild<QAbstractButton *>(control)->click();
        // Even with a small region marked, every pixel of the whole picture must come out grey.
        for (QRgb p : pixels(picture()))
            ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << control;
    }
}

TEST_F(EditorCommands, SoftFocusBlendsTheWholePicture)
{
    frm->imgBase->setPicture(photo(400, 300));
    mark(imaging::rectRegion({5, 5, 10, 10}));
    // The region is stripped so the expected result is computed over the whole picture.
    const Image before = imaging::freeRegion(picture());
    frm->btnBright->click();
    // Expected chain: motion blur, then contrast 300 and intensity 85, then a blend of the result
    // with the unchanged picture.
    Image expected = imaging::motionBlur(before, 2, 0, false);
    expected = imaging::changeIntensity(imaging::changeContrast(expected, 300), 85);
    expected = imaging::alphaBlend(expected, before.rect(), before, {0, 0}, 2);
    EXPECT_EQ(pixels(picture()), pixels(expected));
    EXPECT_EQ(frm->windowTitle(), "Velmora Data - 밝게(뽀샤시)");
}

TEST_F(EditorCommands, CropTakesTheWorkImageWhiteOutsideTheRegion)
{
    const imaging::Region ellipse = imaging::ellipseRegion({4, 6, 30, 20});
    mark(ellipse);
    const Image before = picture();
    frm->btnImageCut->click();
    // The ellipse's bounds are 30 x 20 at (4, 6), so the crop is that size and crop pixel (15, 10)
    // comes from (19, 16) of the earlier picture.
    EXPECT_EQ(picture().rect().size(), QSize(30, 20));
    // Corner (0, 0) lies outside the ellipse, so it is white.
    EXPECT_EQ(picture().pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(picture().pixel(15, 10), before.pixel(19, 16));
    EXPECT_TRUE(frm->Modified);
    EXPECT_TRUE(prompts->calls().isEmpty());
}

TEST_F(EditorCommands, QuickCommandsWriteTheirResult)
{
    // 5029 turns clockwise and writes "$." + the format.
    frm->QuickCommand = 5029;
    const Image before = picture();
    frm->ApplyQuickCommand();
    // Quick commands write their result as "$." plus the format into the temporary folder.
    EXPECT_EQ(frm->ResultFileName, temp + "$.BMP");
    const Image result = imaging::load(frm->ResultFileName);
    EXPECT_EQ(pixels(result), pixels(imaging::rotate(before, 9000, true, 0xFFFFFF)));
    // A quick command takes no undo snapshot.
    EXPECT_TRUE(frm->UndoList.empty());

    // 5028 changes nothing and is still written; a metafile comes back as JPEG.
    auto meta = std::make_unique<TfrmImageEdit>(temp, dir.path());
    meta->imgBase->setPicture(photo());
    meta->ImageFormat = "WMF";
    meta->QuickCommand = 5028;
    meta->ApplyQuickCommand();
    // With format WMF, the result is written as a JPEG under "$.JPG".
    EXPECT_EQ(meta->ResultFileName, temp + "$.JPG");
    EXPECT_EQ(imaging::load(meta->ResultFileName).format(), imaging::FileFormat::Jpeg);

    // A failed save leaves no older result behind.
    QFile::remove(temp + "$.JPG");
    // A non-empty directory named "$.JPG" blocks the save.
    ASSERT_TRUE(QDir().mkdir(temp + "$.JPG/"));
    QFile(temp + "$.JPG/x").open(QIODevice::WriteOnly);
    prompts->clear();
    meta->ApplyQuickCommand();
    // The failed save clears ResultFileName and shows exactly one prompt with the Korean failure
    // text.
    EXPECT_TRUE(meta->ResultFileName.isEmpty());
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_TRUE(prompts->calls()[0].text.startsWith("수정된 이미지를 적용하지 못했습니다."));
}

TEST_F(EditorCommands, AnAbortRestoresTheSnapshot)
{
    // A large picture keeps the median filter running long enough for the cancel to arrive.
    frm->imgBase->setPicture(photo(1600, 1200));
    const Image before = picture();
    frm->ProgressDelayMs = 0;
    // The progress box is modal: cancel it as soon as it shows.
    QTimer watch;
    // A zero-interval timer fires on each pass of the event loop, so the progress box is cancelled
    // as soon as it exists.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto *box = frm->findChild<QProgressDialog *>("dlgProgress"))
            box->cancel();
    });
    watch.start(0);
    item("pnImageProcessingItems3")->click(); // median 3
    watch.stop();
    // After the abort the snapshot is loaded back, so the pixels match the picture from before,
    // and no prompt is shown.
    EXPECT_EQ(pixels(picture()), pixels(before));
    EXPECT_TRUE(prompts->calls().isEmpty());
}

TEST_F(EditorCommands, DialogsAskWithoutAProgressBoxOverThem)
{
    // The real modal runner is used, so each dialog actually shows and runs its own event loop.
    DialogKit::setModalRunner(nullptr);
    frm->ProgressDelayMs = 0;
    for (bool withRegion : {false, true}) {
        for (const char *control : {"btnRedEye", "pnColorItems2"}) {
            SCOPED_TRACE(std::string(control) + (withRegion ? " on a region" : ""));
            frm->imgBase->setPicture(photo(1600, 1200));
            if (withRegion)
                mark(imaging::rectRegion({100, 100, 1200, 900}));
            // While the dialog is up no progress box may stand over it; after
            // a while the user answers.
            bool dialogSeen = false, boxOverDialog = false;
            int ticks = 0;
            QTimer watch;
            // Every 25 ms, while the dialog is visible, any visible progress box is noted; after 8
            // such ticks, about 200 ms, the dialog is accepted.
            QObject::connect(&watch, &QTimer::timeout, [&] {
                auto *dialog = frm->findChild<KitDialog *>();
                if (!dialog || !dialog->isVisible())
                    return;
                dialogSeen = true;
                for (auto *box : frm->findChildren<QProgressDialog *>())
                    boxOverDialog = boxOverDialog || box->isVisible();
                if (++ticks == 8)
                    dialog->accept();
            });
            watch.start(25);
            frm->findChild<QAbstractButton *>(control)->click();
            watch.stop();
            EXPECT_TRUE(dialogSeen);
            EXPECT_FALSE(boxOverDialog);
            EXPECT_EQ(frm->lstImgEdit->count(), 1);
            // The history is cleared so each case can expect exactly one row.
            frm->lstImgEdit->clear();
        }
    }
}

TEST_F(EditorCommands, MarkingByMouseHitsThePicturePixelsAtAnyZoom)
{
    frm->resize(900, 700);
    frm->show();
    frm->imgBase->setPicture(photo(120, 90));
    QRect marked[2];
    for (int i = 0; i < 2; ++i) {
        if (i == 1) {
            // Starting from 160, one zoom-in step must give 190.
            frm->ZoomPercent = 160;
            frm->btnZoomIn->click(); // 190
            ASSERT_EQ(frm->ZoomPercent, 190);
        }
        frm->btnARect->click();
        QWidget *port = frm->imgBase->viewport();
        // The picture points are converted to view coordinates, so the drag targets the same
        // picture pixels at each zoom.
        const QPoint from = frm->imgBase->pictureToView({10, 12}), to = frm->imgBase->pictureToView({40, 30});
        QTest::mousePress(port, Qt::LeftButton, {}, from);
        QTest::mouseMove(port, (from + to) / 2);
        QTest::mouseMove(port, to);
        QTest::mouseRelease(port, Qt::LeftButton, {}, to);
        marked[i] = imaging::regionBounds(picture());
        EXPECT_EQ(port->cursor().shape(), Qt::CrossCursor);
    }
    // Both corners are included, so the region spans 10..40 by 12..30, which is 31 x 19 pixels.
    EXPECT_EQ(marked[0], QRect(QPoint(10, 12), QPoint(40, 30)));
    EXPECT_EQ(marked[1], marked[0]);

    // The floating copy lies over the region at the zoom: 120 x 90 shown as 228 x 171.
    item("pnColorItems11")->click();
    // At 190%, the 120 x 90 picture shows as 228 x 171, and each edge scales with integer
    // division: (19, 22, 58, 36).
    EXPECT_EQ(frm->imgBase->floaterRect(),
              QRect(10 * 228 / 120, 12 * 171 / 90, 31 * 228 / 120, 19 * 171 / 90));
    EXPECT_TRUE(frm->imgBase->floaterVisible());
}

TEST_F(EditorCommands, TheProcessedRegionFollowsEveryZoom)
{
    frm->resize(900, 700);
    frm->show();
    frm->imgBase->setPicture(photo(120, 90));
    mark(imaging::rectRegion({60, 45, 40, 30}));
    item("pnColorItems11")->click();
    ASSERT_TRUE(frm->imgBase->floaterVisible());
    // The zoom starts at 100; each button step must reach the listed percentage.
    const struct
    {
        QToolButton *button;
        int zoom;
    } steps[] = {
        {frm->btnZoomOut, 70}, {frm->btnZoomOut, 40}, {frm->btnZoomReal, 100}, {frm->btnZoomIn, 130}};
    for (const auto &step : steps) {
        step.button->click();
        ASSERT_EQ(frm->ZoomPercent, step.zoom);
        // At 70%, w = 84 and h = 63, so the floater must be at (42, 31) and measure 28 x 21, using
        // integer division.
        const int w = 120 * step.zoom / 100, h = 90 * step.zoom / 100;
        EXPECT_EQ(frm->imgBase->floaterRect(), QRect(60 * w / 120, 45 * h / 90, 40 * w / 120, 30 * h / 90))
            << step.zoom;
    }
}

} // namespace
