// The album photo editor's window: the snapshot ring, the status line, zoom,
// closing with the result file, the run without the window, the selection
// and its floating copy.
#include "album/photoedit/albumeditrun.h"
#include "album/photoedit/tests/editortest.h"
#include "appkit/photoedit/picturebox.h"
#include "platform/graphics/tests/samplemetafiles.h"
#include "platform/imaging/colour.h"
#include "platform/imaging/fileio.h"
#include "platform/imaging/geometry.h"
#include "platform/imaging/imageview.h"
#include "platform/imaging/qtedge.h"
#include "platform/imaging/region.h"
#include "platform/ui/dialogkit.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QSet>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

namespace {

using editortest::photo;
using editortest::pixels;
using imaging::Image;

// Each test works on an open editor from the fixture, with prompts answered from a queue.
class EditImage : public editortest::AlbumEditor
{
protected:
    // Snapshot names in ring order.
    QStringList ring() const
    {
        QStringList names;
        for (const auto &entry : frm->UndoList)
            names << entry->FileName();
        return names;
    }
    // Inverts the picture through its menu label: one command, one snapshot.
    void command() { click(67); }
};

// A JPEG wider than the format allows: every save of it fails.
Image unwritablePicture()
{
    // One black three-band row 70000 pixels wide.
    Image wide(vips::VImage::black(70000, 1, vips::VImage::option()->set("bands", 3)));
    wide.setFormat(imaging::FileFormat::Jpeg);
    return wide;
}

// With room for three snapshots, four commands take $.001, $.002 and $.003, and the fourth deletes
// the oldest and reuses $.001, so the ring reads $.002, $.003, $.001.
TEST_F(EditImage, TheRingReusesNamesAndDeletesTheOldestFirst)
{
    frm->MaxUndo = 3;
    std::vector<std::vector<QRgb>> before;
    for (int i = 0; i < 4; ++i) {
        before.push_back(pixels(picture()));
        command();
    }
    EXPECT_EQ(ring(), (QStringList{"$.002", "$.003", "$.001"}));
    EXPECT_EQ(snapshots(), (QStringList{"$.001", "$.002", "$.003"}));
    EXPECT_TRUE(frm->UndoWrapped);
    // History keeps all four lines though the ring holds three snapshots.
    EXPECT_EQ(frm->lstImgEdit->count(), 4);
    EXPECT_EQ(frm->lstImgEdit->item(3)->text(), "반전(Invert)");

    // Two undos, by button and by Ctrl+Z, leave one snapshot in the ring.
    frm->tbUndo->click();
    EXPECT_EQ(pixels(picture()), before[3]) << "one undo restores the picture before the fourth command";
    QTest::keyClick(frm.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ring(), QStringList{"$.002"});
    EXPECT_EQ(frm->UndoCounter, -1);
    // The next two commands take $.000 and $.001 beside the remaining $.002.
    command();
    command();
    EXPECT_EQ(ring(), (QStringList{"$.002", "$.000", "$.001"}));

    // Revert empties ring and history; undo then does nothing; closing still asks.
    click(70);
    // Tag 70 is the revert row.
    EXPECT_TRUE(frm->UndoList.empty());
    EXPECT_EQ(frm->lstImgEdit->count(), 0);
    EXPECT_TRUE(snapshots().isEmpty());
    EXPECT_EQ(pixels(picture()), before[0]);
    EXPECT_FALSE(frm->tbUndo->isEnabled());
    QTest::keyClick(frm.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(pixels(picture()), before[0]);
    // Cancel keeps the window open, so the close query returns false.
    prompts->enqueue(Prompter::Answer::Cancel);
    EXPECT_FALSE(frm->FormCloseQuery());
    EXPECT_EQ(prompts->calls().last().text, "수정된 이미지를 적용하시겠습니까?");
}

TEST_F(EditImage, ANameHeldBySomethingElseIsPassedOverAndKept)
{
    frm->MaxUndo = 5;
    // A folder holds the name the second snapshot would take.
    ASSERT_TRUE(QDir(temp).mkdir("$.002"));
    for (int i = 0; i < 3; ++i)
        command();
    // The ring skips $.002 without a prompt and goes on to $.003 and $.004.
    EXPECT_EQ(ring(), (QStringList{"$.001", "$.003", "$.004"}));
    EXPECT_TRUE(QFileInfo(temp + "$.002").isDir());
    EXPECT_TRUE(prompts->calls().isEmpty());
}

// Levels 1 to 3, where a ring wraps soonest, each run with a folder holding the name $.001.
TEST_F(EditImage, LiveSnapshotsNeverShareANameBesideAStrayFolder)
{
    // A folder named like the ring's first snapshot, at the smallest levels.
    for (int level : {1, 2, 3}) {
        // Each level starts on a fresh photo and a fresh undo limit.
        open(photo());
        frm->MaxUndo = level;
        ASSERT_TRUE(QDir(temp).mkpath("$.001"));
        std::vector<std::vector<QRgb>> before;
        for (int i = 0; i < 5; ++i) {
            before.push_back(pixels(picture()));
            click(i % 2 ? 67 : 26); // invert, horizontal flip
            const QStringList names = ring();
            // No two live snapshots share a name.
            EXPECT_EQ(int(QSet<QString>(names.begin(), names.end()).size()), names.size())
                << level << ": " << names.join(' ').toStdString();
            EXPECT_FALSE(names.contains("$.001")) << level;
        }
        EXPECT_TRUE(prompts->calls().isEmpty()) << level;
        ASSERT_EQ(int(frm->UndoList.size()), level);
        // Each undo restores the picture before command i and trims the history to i lines.
        for (int i = 4; i > 4 - level; --i) {
            frm->tbUndo->click();
            EXPECT_EQ(pixels(picture()), before[size_t(i)]) << level << " undo to before command " << i;
            EXPECT_EQ(frm->lstImgEdit->count(), i) << level;
        }
        EXPECT_TRUE(QFileInfo(temp + "$.001").isDir());
        // The editor is dropped before the folder is removed, and the next level opens a new one.
        frm.reset();
        ASSERT_TRUE(QDir(temp).rmdir("$.001"));
    }
}

// With the snapshot folder gone, the second command's snapshot cannot be written, so the command
// leaves picture, history and ring unchanged and shows one error.
TEST_F(EditImage, ACommandWhoseSnapshotCannotBeWrittenDoesNotRun)
{
    command();
    const std::vector<QRgb> before = pixels(picture());
    // Deletes the folder the snapshots are written to.
    ASSERT_TRUE(QDir(temp).removeRecursively());
    command();
    EXPECT_EQ(pixels(picture()), before);
    EXPECT_EQ(frm->lstImgEdit->count(), 1);
    EXPECT_EQ(frm->UndoList.size(), 1u);
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls()[0].caption, "오류");
}

TEST_F(EditImage, TheStatusLineTellsSizeMemoryAndRegion)
{
    // 48 × 36 at 24 bits: rows of 144 bytes.
    EXPECT_EQ(frm->lblStatus->text(), "48 X 36  24 BPP  5184 bytes,MEMORY  NO REGION");
    // Cutting and the tag 35 row need a region.
    EXPECT_FALSE(frm->tbCut->isEnabled());
    EXPECT_FALSE(frm->MenuLabel(35)->isEnabled());
    EXPECT_EQ(frm->imgBase->hScrollStep(), 10);
    EXPECT_EQ(frm->imgBase->vScrollStep(), 8);

    // A drag from (5,6) to (25,21) marks a region; the status shows the second corner one past the
    // release point in each axis.
    QWidget *port = frm->imgBase->viewport();
    QTest::mousePress(port, Qt::LeftButton, {}, {5, 6});
    QTest::mouseMove(port, {25, 21});
    QTest::mouseRelease(port, Qt::LeftButton, {}, {25, 21});
    QApplication::processEvents();
    EXPECT_EQ(frm->lblStatus->text(), "48 X 36  24 BPP  5184 bytes,MEMORY  (5,6)-(26,22)");
    EXPECT_TRUE(frm->tbCut->isEnabled());
    EXPECT_TRUE(frm->MenuLabel(35)->isEnabled());

    // The figure follows the picture now shown; one that came from no file
    // has none.
    frm->imgBase->setPicture(photo(20, 10));
    // 20 × 10 at 24 bits: 60-byte rows, 600 bytes.
    EXPECT_EQ(frm->lblStatus->text(), "20 X 10  24 BPP  600 bytes,MEMORY  NO REGION");
    // A fresh editor was given its picture directly, not from a file.
    auto fresh = std::make_unique<TfrmEditImage>(temp, dir.path(), editortest::resources());
    fresh->imgBase->setPicture(photo(20, 10));
    EXPECT_EQ(fresh->lblStatus->text(), "20 X 10  24 BPP  File Not Saved  NO REGION");
}

// Each change of depth or size, and each undo of one, recomputes the memory figure.
TEST_F(EditImage, TheMemoryFigureFollowsEveryChangeOfThePicture)
{
    // 48 × 36: 144-byte rows at 24 bits, 48-byte rows at 8.
    click(54); // grey: 8 bits a pixel
    // 48-byte rows × 36 = 1728 bytes.
    EXPECT_EQ(frm->lblStatus->text(), "48 X 36  8 BPP  1728 bytes,MEMORY  NO REGION");
    mark(QRect(4, 4, 10, 6));
    frm->tbCut->click(); // crop to 10 × 6: rows of 10 bytes padded to 12
    EXPECT_EQ(frm->lblStatus->text(), "10 X 6  8 BPP  72 bytes,MEMORY  NO REGION");
    // Undo first restores the grey 48 × 36 picture, then the 24-bit original.
    frm->tbUndo->click();
    EXPECT_EQ(frm->lblStatus->text(), "48 X 36  8 BPP  1728 bytes,MEMORY  NO REGION");
    frm->tbUndo->click();
    EXPECT_EQ(frm->lblStatus->text(), "48 X 36  24 BPP  5184 bytes,MEMORY  NO REGION");
    EXPECT_TRUE(prompts->calls().isEmpty());
}

// Each row gives the zoom before a click, which button is clicked, the zoom after it, and which
// buttons are then enabled.
TEST_F(EditImage, ZoomStepsStopAtTheLimits)
{
    const struct
    {
        int from;
        bool in;
        int to;
        bool inEnabled, outEnabled;
    } cases[] = {
        {100, true, 130, true, true}, {790, true, 800, false, true}, {100, false, 70, true, true},
        {20, false, 10, true, false}, {0, true, 100, true, true},
    };
    // 100 % in steps to 130, 790 % is capped at 800 and disables zooming in, 20 % out stops at 10
    // and disables zooming out, and 0 % in goes to 100.
    for (const auto &c : cases) {
        frm->ZoomPercent = c.from;
        (c.in ? frm->tbZoomIn : frm->tbZoomOut)->click();
        EXPECT_EQ(frm->ZoomPercent, c.to) << c.from;
        EXPECT_EQ(frm->tbZoomIn->isEnabled(), c.inEnabled) << c.from;
        EXPECT_EQ(frm->tbZoomOut->isEnabled(), c.outEnabled) << c.from;
    }
    // The last case leaves 100 %, where the 48 × 36 picture fills its own size.
    EXPECT_EQ(frm->imgBase->dstRect(), QRect(0, 0, 48, 36));
    // Real size returns 100 % and normal painting.
    frm->tbZoomReal->click();
    EXPECT_EQ(frm->ZoomPercent, 100);
    EXPECT_EQ(frm->imgBase->paintSizeMode(), imaging::PaintSizeMode::Normal);
}

// The result file is written only when the close question is answered Yes; nothing done means no
// question at all.
TEST_F(EditImage, ClosingWritesTheResultOnlyWhenApplied)
{
    // Nothing done: no question, nothing applied.
    EXPECT_TRUE(frm->FormCloseQuery());
    EXPECT_FALSE(frm->Applied);
    EXPECT_TRUE(prompts->calls().isEmpty());

    command();
    // No closes without writing $.BMP.
    prompts->enqueue(Prompter::Answer::No);
    EXPECT_TRUE(frm->FormCloseQuery());
    EXPECT_FALSE(frm->Applied);
    EXPECT_FALSE(QFile::exists(temp + "$.BMP"));
    // Yes writes $.BMP with the shown pixels and records it as the result.
    prompts->enqueue(Prompter::Answer::Yes);
    EXPECT_TRUE(frm->FormCloseQuery());
    EXPECT_TRUE(frm->Applied);
    EXPECT_EQ(frm->ResultFileName, temp + "$.BMP");
    EXPECT_EQ(pixels(imaging::load(frm->ResultFileName)), pixels(picture()));

    // A metafile: declining the second question keeps the window open.
    frm->ImageFormat = "WMF";
    // First answer applies, second declines the metafile question.
    prompts->enqueue(Prompter::Answer::Yes);
    prompts->enqueue(Prompter::Answer::No);
    EXPECT_FALSE(frm->FormCloseQuery());
    EXPECT_FALSE(frm->Applied);
    prompts->enqueue(Prompter::Answer::Yes);
    prompts->enqueue(Prompter::Answer::Yes);
    EXPECT_TRUE(frm->FormCloseQuery());
    // An applied metafile is written as JPEG to $.JPG.
    EXPECT_EQ(frm->ResultFileName, temp + "$.JPG");
    EXPECT_EQ(imaging::load(frm->ResultFileName).format(), imaging::FileFormat::Jpeg);
}

// An older $.JPG is removed before writing, so a failed write leaves no file at all, keeps the
// window open and records no result.
TEST_F(EditImage, AnUnwrittenResultLeavesNoOlderOneAndTheWindowOpen)
{
    QFile older(temp + "$.JPG");
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("an older result");
    older.close();
    frm->ImageFormat = "JPG";
    command();
    // Replaces the picture with one that no JPEG save accepts.
    frm->imgBase->setPicture(unwritablePicture());
    prompts->clear();
    prompts->enqueue(Prompter::Answer::Yes);
    frm->close();
    EXPECT_TRUE(frm->isVisible());
    EXPECT_FALSE(frm->Applied);
    EXPECT_TRUE(frm->ResultFileName.isEmpty());
    EXPECT_FALSE(QFile::exists(temp + "$.JPG"));
    // The prompts are the close question, then the failure message.
    ASSERT_EQ(prompts->calls().size(), 2);
    EXPECT_TRUE(prompts->calls()[1].text.startsWith("수정된 이미지를 적용하지 못했습니다."));
}

// The modal runner replaces the dialog's modal run, so the test drives the editor and picks its
// result.
TEST_F(EditImage, ClosingWithNoThroughTheAlbumsRunLeavesNoSnapshot)
{
    AlbumEditRun run{temp, dir.path(), editortest::resources(), 3, nullptr, {}};
    DialogKit::setModalRunner([&](QDialog &dialog) {
        auto &editor = static_cast<TfrmEditImage &>(dialog);
        editor.show();
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(editor.MenuLabel(67), Qt::LeftButton, {}, QPoint(40, 10));
        // Two inverts make two snapshots on disk.
        EXPECT_EQ(snapshots().size(), 2);
        prompts->enqueue(Prompter::Answer::No);
        editor.tbClose->click();
        EXPECT_FALSE(editor.isVisible());
        return int(QDialog::Rejected);
    });
    const Picture picture = editortest::pictureOf(photo(), PictureKind::Bitmap);
    // Declined, the run returns an empty name and leaves neither snapshots nor $.BMP.
    EXPECT_TRUE(EditAlbumPicture(picture, run).isEmpty());
    EXPECT_TRUE(snapshots().isEmpty());
    EXPECT_FALSE(QFile::exists(temp + "$.BMP"));

    // Applied, the result comes back.
    DialogKit::setModalRunner([&](QDialog &dialog) {
        auto &editor = static_cast<TfrmEditImage &>(dialog);
        editor.show();
        QTest::mouseClick(editor.MenuLabel(67), Qt::LeftButton, {}, QPoint(40, 10));
        prompts->enqueue(Prompter::Answer::Yes);
        editor.tbClose->click();
        return int(QDialog::Accepted);
    });
    // Applied, the run returns $.BMP holding the inverted photo.
    EXPECT_EQ(EditAlbumPicture(picture, run), temp + "$.BMP");
    EXPECT_EQ(pixels(imaging::load(temp + "$.BMP")), pixels(imaging::invert(photo())));
}

// Commands run with the window hidden, write the result as JPEG to $.JPG, and leave no snapshots.
TEST_F(EditImage, CommandsRunWithoutTheWindowAndWriteTheirResult)
{
    // The editor receives a JPEG picture, so the expected pixels start from the photo after one
    // JPEG round trip.
    const Image jpegPhoto = imaging::decode(imaging::encode(photo(), imaging::FileFormat::Jpeg));
    // The last member checks from inside the run that the editor is hidden.
    const AlbumEditRun run{temp, dir.path(), editortest::resources(),
                           50,   nullptr,    [](TfrmEditImage &editor) {
                               EXPECT_FALSE(editor.isVisible()); }};
    const struct
    {
        int code;
        std::function<Image(const Image &)> expected;
    } cases[] = {
        {5026, imaging::reverse},
        {5027, imaging::flip},
        {5029, [](const Image &i) { return imaging::rotate(i, 9000, true, 0xFFFFFF); }},
        {5030, [](const Image &i) { return imaging::rotate(i, 27000, true, 0xFFFFFF); }},
        {5031, [](const Image &i) { return imaging::rotate(i, 18000, true, 0xFFFFFF); }},
    };
    // Each code's output file must equal the expected image encoded as JPEG byte for byte.
    for (const auto &c : cases) {
        const QString result = RunAlbumPictureCommand(editortest::pictureOf(photo(), PictureKind::Jpeg),
                                                      c.code, QString(20, ' ') + "180도 회전", run);
        ASSERT_EQ(result, temp + "$.JPG") << c.code;
        QFile file(result);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), imaging::encode(c.expected(jpegPhoto), imaging::FileFormat::Jpeg))
            << c.code;
    }
    EXPECT_TRUE(snapshots().isEmpty());

    // A metafile comes back as JPEG; a picture kind without a type as "$.".
    const Picture metafile = Picture::fromBytes(PictureKind::Metafile, samplemetafiles::redSquareWmf());
    ASSERT_FALSE(metafile.isDamaged());
    // A metafile comes back as JPEG in $.JPG.
    EXPECT_EQ(RunAlbumPictureCommand(metafile, 5026, {}, run), temp + "$.JPG");
    EXPECT_EQ(imaging::load(temp + "$.JPG").format(), imaging::FileFormat::Jpeg);
    // A PNG comes back in "$." but keeps its PNG format.
    EXPECT_EQ(RunAlbumPictureCommand(editortest::pictureOf(photo(), PictureKind::Png), 5031, {}, run),
              temp + "$.");
    EXPECT_EQ(imaging::load(temp + "$.").format(), imaging::FileFormat::Png);

    // The history line comes from the caller's caption.
    open(photo());
    // An in-window run with a caption whose leading blanks the history line drops.
    frm->CommandCode = 5031;
    frm->CommandCaption = QString(20, ' ') + "180도 회전";
    frm->AutoRun = true;
    frm->hide();
    frm->RunCommand();
    ASSERT_EQ(frm->lstImgEdit->count(), 1);
    // Code 5031 also records a 180 degree rotation.
    EXPECT_EQ(frm->lstImgEdit->item(0)->text(), "180도 회전");
    EXPECT_EQ(frm->RotateAngle, 180);
}

// A folder in place of a file the editor writes makes the run return empty and show one message
// saying which step failed.
TEST_F(EditImage, ARunWithoutTheWindowSaysWhyNothingCameBack)
{
    const AlbumEditRun run{temp, dir.path(), editortest::resources(), 50, nullptr, {}};
    const Picture picture = editortest::pictureOf(photo(), PictureKind::Bitmap);
    const struct
    {
        const char *blocked; // a folder where the editor writes a file
        const char *message;
    } cases[] = {
        {"$.BMP", "수정된 이미지를 적용하지 못했습니다."},
        {"$.$$$", "사진을 편집기로 넘기지 못했습니다."},
    };
    for (const auto &c : cases) {
        // Any file already there is removed so the folder can be made.
        QFile::remove(temp + c.blocked);
        ASSERT_TRUE(QDir(temp).mkdir(c.blocked));
        prompts->clear();
        EXPECT_TRUE(RunAlbumPictureCommand(picture, 5029, {}, run).isEmpty()) << c.blocked;
        ASSERT_EQ(prompts->calls().size(), 1) << c.blocked;
        EXPECT_TRUE(prompts->calls()[0].text.startsWith(QString::fromUtf8(c.message))) << c.blocked;
        ASSERT_TRUE(QDir(temp).rmdir(c.blocked));
    }
}

// Tools and outline styles are set independently: picking a style keeps the tool and picking a
// tool keeps the style, e.g. tag 23 after tag 18 keeps RoundRect and sets frame 1; the first rows
// show frame 2 before any style is picked.
TEST_F(EditImage, RegionToolsAndOutlineStylesFollowTheirLabels)
{
    const struct
    {
        int tag;
        imaging::RegionMarkMode tool;
        int frame;
    } cases[] = {
        {17, imaging::RegionMarkMode::Ellipse, 2},   {18, imaging::RegionMarkMode::RoundRect, 2},
        {23, imaging::RegionMarkMode::RoundRect, 1}, {19, imaging::RegionMarkMode::FreeHand, 1},
        {24, imaging::RegionMarkMode::FreeHand, 0},  {16, imaging::RegionMarkMode::Rectangle, 0},
        {22, imaging::RegionMarkMode::Rectangle, 2}, {15, imaging::RegionMarkMode::None, 2},
    };
    // Both the view's value and the saved copy are checked, since a drag restores from the saved
    // one.
    for (const auto &c : cases) {
        click(c.tag);
        EXPECT_EQ(frm->imgBase->regionMarkMode(), c.tool) << c.tag;
        EXPECT_EQ(frm->SavedRegionTool, int(c.tool)) << c.tag;
        EXPECT_EQ(frm->imgBase->regionFrameType(), c.frame) << c.tag;
        EXPECT_EQ(frm->SavedRegionFrame, c.frame) << c.tag;
    }
}

// Releasing a processed region brings back the pixels from before the command, while a click
// outside keeps the processed pixels.
TEST_F(EditImage, AClickOutsideKeepsThePixelsAndReleaseRestoresTheBackground)
{
    const Image original = picture();
    mark({10, 8, 16, 12});
    command();
    const std::vector<QRgb> processed = pixels(picture());
    ASSERT_NE(processed, pixels(original));

    // "선택영역 해제": the pixels before the command come back.
    click(20);
    // Tag 20 restores the original pixels and removes the region.
    EXPECT_EQ(pixels(picture()), pixels(original));
    EXPECT_FALSE(picture().hasRegion());
    EXPECT_EQ(frm->lblStatus->text().right(9), "NO REGION");

    // A click outside the region keeps the processed pixels and ends the selection.
    mark({10, 8, 16, 12});
    // The region spans (10,8) to (26,20), so a click at (40,30) lies outside it.
    command();
    QWidget *port = frm->imgBase->viewport();
    QTest::mouseClick(port, Qt::LeftButton, {}, {40, 30});
    QApplication::processEvents();
    // The click commits the copy, drops it and clears the background.
    EXPECT_EQ(pixels(picture()), processed);
    EXPECT_FALSE(picture().hasRegion());
    EXPECT_FALSE(frm->imgBase->hasFloater());
    EXPECT_FALSE(frm->imgBkGrnd->hasBitmap());
    EXPECT_EQ(frm->lblStatus->text().right(9), "NO REGION");
}

// At 200 % a drag of 40 view pixels right and 2 down moves the processed region 20 picture pixels
// right and 1 down, and leaves its old place as it was before the command.
TEST_F(EditImage, DraggingTheFloatingCopyPutsItWhereItIsDropped)
{
    frm->ZoomPercent = 170;
    // 170 % plus one 30 % step is 200 %.
    frm->tbZoomIn->click(); // 200 %: two view pixels per picture pixel
    const Image original = picture();
    mark({4, 4, 10, 8});
    command();
    const Image inverted = imaging::invert(original);
    QWidget *port = frm->imgBase->viewport();
    // Region (4,4,10,8) scaled by two.
    EXPECT_EQ(frm->imgBase->floaterRect(), QRect(8, 8, 20, 16));

    // Grabbed inside the region and dropped 20 picture pixels to the right.
    QTest::mousePress(port, Qt::LeftButton, {}, {12, 12});
    // The press lands at picture (6,6), inside the region.
    EXPECT_TRUE(frm->Dragging);
    EXPECT_EQ(frm->imgBase->regionMarkMode(), imaging::RegionMarkMode::None);
    EXPECT_EQ(frm->imgBase->regionFrameType(), 0);
    // Two moves total (40,2) in view pixels.
    QTest::mouseMove(port, {32, 12});
    QTest::mouseMove(port, {52, 14});
    QTest::mouseRelease(port, Qt::LeftButton, {}, {52, 14});
    EXPECT_FALSE(frm->Dragging);
    // Bounds moved from (4,4) by (20,1).
    EXPECT_EQ(imaging::regionBounds(picture()), QRect(24, 5, 10, 8));
    EXPECT_EQ(frm->imgBase->regionMarkMode(), imaging::RegionMarkMode::Rectangle);
    EXPECT_EQ(frm->imgBase->regionFrameType(), 2);
    // The processed copy at its new place; the old place as it was before the command.
    EXPECT_EQ(picture().pixel(24, 5), inverted.pixel(4, 4));
    // The far corner (24 + 9, 5 + 7) holds the inverted pixel from (13,11).
    EXPECT_EQ(picture().pixel(33, 12), inverted.pixel(13, 11));
    // The old place shows the original, not the inverted, pixel.
    EXPECT_EQ(picture().pixel(4, 4), original.pixel(4, 4));
    // The bounds end one past the last pixel.
    EXPECT_TRUE(frm->lblStatus->text().endsWith("  (24,5)-(34,13)")) << frm->lblStatus->text().toStdString();

    // Dropped wholly off the picture, the region and the copy are gone.
    QTest::mousePress(port, Qt::LeftButton, {}, {50, 12});
    // A move of 200 view pixels left puts the copy at picture x −76, ten pixels wide, so it misses
    // the picture entirely.
    QTest::mouseMove(port, {-150, 12});
    QTest::mouseRelease(port, Qt::LeftButton, {}, {-150, 12});
    EXPECT_FALSE(picture().hasRegion());
    EXPECT_FALSE(frm->imgBase->hasFloater());
    EXPECT_FALSE(frm->imgBkGrnd->hasBitmap());
}

// Through zoom out, in, real size and in again, the floating copy's view rectangle is the region
// scaled to the shown picture, and its pixels are drawn only there.
TEST_F(EditImage, AProcessedRegionScalesWithThePictureAtEveryZoom)
{
    // One colour, so the shown region is its inverse at any scale.
    QImage plain(200, 150, QImage::Format_RGB32);
    // The inverse of (40,120,200) is (215,135,55).
    plain.fill(qRgb(40, 120, 200));
    open(imaging::fromQImage(plain));
    const QRect region(120, 90, 60, 45);
    mark(region);
    command();
    ASSERT_TRUE(frm->imgBase->floaterVisible());
    struct Step
    {
        QToolButton *button;
        int zoom;
    };
    // The steps go 100 → 70 → 40 → 70 → 100 → 130 → 100.
    const Step steps[] = {{frm->tbZoomOut, 70},   {frm->tbZoomOut, 40}, {frm->tbZoomIn, 70},
                          {frm->tbZoomReal, 100}, {frm->tbZoomIn, 130}, {frm->tbZoomOut, 100}};
    for (const Step &step : steps) {
        step.button->click();
        ASSERT_EQ(frm->ZoomPercent, step.zoom);
        // At 70 % the picture shows as 140 × 105, so the region shows as (84,63,42,31).
        const QSize shown(200 * step.zoom / 100, 150 * step.zoom / 100);
        EXPECT_EQ(frm->imgBase->floaterRect(),
                  QRect(region.left() * shown.width() / 200, region.top() * shown.height() / 150,
                        region.width() * shown.width() / 200, region.height() * shown.height() / 150))
            << step.zoom;
        const QImage seen = frm->imgBase->viewport()->grab().toImage();
        // Where the region lies at full size: past the picture's edge when
        // zoomed out, and nothing of the copy is drawn there.
        const QPoint old = region.center();
        // At 40 % the picture is 80 × 60 and the region's full-size centre (150,112) lies outside
        // it, so that pixel must match the background in the bottom-right corner.
        if (old.x() >= shown.width() || old.y() >= shown.height())
            EXPECT_EQ(seen.pixel(old), seen.pixel(seen.width() - 1, seen.height() - 1)) << step.zoom;
        // The processed region where the picture shows it.
        const QPoint middle = frm->imgBase->pictureToView(region.center());
        // The middle of the region shows the inverted colour at every zoom.
        EXPECT_EQ(seen.pixel(middle) & 0xFFFFFF, qRgb(215, 135, 55) & 0xFFFFFF) << step.zoom;
        EXPECT_EQ(seen.pixel(frm->imgBase->pictureToView({20, 20})) & 0xFFFFFF, plain.pixel(0, 0) & 0xFFFFFF)
            << step.zoom;
    }
    EXPECT_TRUE(prompts->calls().isEmpty());
}

// A command code set before showing runs once on show; here 5067 inverts the photo.
TEST_F(EditImage, ShowingRunsTheCallersCommandOnce)
{
    auto fresh = std::make_unique<TfrmEditImage>(temp, dir.path(), editortest::resources());
    fresh->imgBase->setPicture(photo());
    fresh->CommandCode = 5067;
    fresh->SaveAsBitmap = true;
    fresh->show();
    // Showing clears SaveAsBitmap.
    EXPECT_FALSE(fresh->SaveAsBitmap);
    // The command has run once events are processed.
    QApplication::processEvents();
    ASSERT_EQ(fresh->lstImgEdit->count(), 1);
    EXPECT_EQ(fresh->lstImgEdit->item(0)->text(), "반전(Invert)");
    EXPECT_EQ(pixels(fresh->imgBase->picture()), pixels(imaging::invert(photo())));
}

// After showing, all four sub-groups are folded to their 29-pixel headings, and the fold buttons
// and headings open and fold them.
TEST_F(EditImage, ShowingSetsUpTheMenuAndPages)
{
    EXPECT_EQ(frm->pgInfo->currentWidget(), frm->tbSrcImg);
    // Each sub-group shows only its 29-pixel heading.
    for (QWidget *group : {frm->pnL2_1, frm->pnL2_2, frm->pnL2_3, frm->pnL2_4})
        EXPECT_EQ(group->height(), 29) << group->objectName().toStdString();
    EXPECT_EQ(frm->btnL2_3->text(), "+");
    frm->btnL2_3->click();
    EXPECT_EQ(frm->pnL2_3->height(), 812);
    EXPECT_EQ(frm->btnL2_3->text(), "-");
    frm->btnL2_4->click();
    EXPECT_EQ(frm->pnL2_4->height(), 493);
    // The fun group folds to its 32-pixel heading and reopens to 177.
    frm->btnL1->click();
    EXPECT_EQ(frm->pnL1->height(), 32);
    frm->btnL1->click();
    EXPECT_EQ(frm->pnL1->height(), 177);
    EXPECT_FALSE(frm->btnCamera->isVisible());
    frm->btnEditList->click();
    EXPECT_EQ(frm->pgInfo->currentWidget(), frm->tbEditList);
    // The menu is centred horizontally in the window.
    EXPECT_EQ(frm->pnMenu->x(), (frm->width() - frm->pnMenu->width()) / 2);

    // The picture behind a label shows the mouse over it.
    PictureBox *behind = frm->MenuPictureForTag(56);
    // Tag 56 is the third row of "L2_4".
    ASSERT_NE(behind, nullptr);
    EXPECT_EQ(behind->objectName(), "imgL2_4_3");
    EXPECT_EQ(frm->MenuLabel(56)->objectName(), "lblL2_4_3");
    const QImage plain = behind->picture();
    // Enter swaps the row's picture and Leave restores it.
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QApplication::sendEvent(frm->MenuLabel(56), &enter);
    EXPECT_NE(behind->picture(), plain);
    QApplication::sendEvent(frm->MenuLabel(56), &leave);
    EXPECT_EQ(behind->picture(), plain);
}

TEST_F(EditImage, HeadingsReadAndOpenOnTheirWordsAndThePreviewKeepsItsShape)
{
    // A sub-group opens and folds on the words of its heading, "이미지" too.
    for (QWidget *group : {frm->pnL2_1, frm->pnL2_3}) {
        // Drops the "pn" prefix.
        const QString name = group->objectName().mid(2); // "L2_1" ...
        auto *words = group->findChild<QLabel *>("lbl" + name);
        ASSERT_NE(words, nullptr);
        QTest::mouseClick(words, Qt::LeftButton, {}, QPoint(words->width() / 2, words->height() / 2));
        EXPECT_GT(group->height(), 29) << name.toStdString();
        QTest::mouseClick(words, Qt::LeftButton, {}, QPoint(words->width() / 2, words->height() / 2));
        EXPECT_EQ(group->height(), 29) << name.toStdString();
    }
    // Heading words only fold and open; they add no history line.
    EXPECT_TRUE(frm->lstImgEdit->count() == 0) << "a heading runs no command";

    // The white group headings lie on their dark colour, module picture or not.
    for (PictureBox *heading : {frm->imgL1, frm->imgL2}) {
        // With the module picture removed, the heading shows its palette colour.
        heading->setPicture({});
        const QImage shown = heading->grab().toImage();
        EXPECT_EQ(QColor(shown.pixel(shown.width() - 4, shown.height() / 2)),
                  heading->palette().color(QPalette::Window))
            << heading->objectName().toStdString();
        // The heading colours are dark enough under white text.
        EXPECT_LT(qGray(heading->palette().color(QPalette::Window).rgb()), 128);
    }

    // A portrait photo is no wider in the preview than its proportions allow.
    open(photo(30, 60));
    // The preview keeps the 30 × 60 photo's proportions.
    const QImage preview = frm->imgSrcImg->grab().toImage();
    ASSERT_GT(preview.width(), preview.height() / 2 + 10);
    // Beside the photo lies the plain grey background, none of the photo's colours.
    const QRgb side = preview.pixel(1, preview.height() / 2);
    // The side pixel is grey, so none of the photo is drawn there.
    EXPECT_TRUE(qRed(side) == qGreen(side) && qGreen(side) == qBlue(side)) << std::hex << side;
}

} // namespace
