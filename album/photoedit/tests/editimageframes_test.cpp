// The album photo editor's frames: the sliding list of previews from the
// frame module, framing the picture, and what a picture that is not a bitmap
// becomes; and the window as the user sees it.
#include "album/photoedit/tests/editortest.h"
#include "album/resmodule/tests/moduletest.h"
#include "platform/imaging/fileio.h"
#include "platform/imaging/imageview.h"
#include "platform/imaging/qtedge.h"
#include "platform/imaging/region.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

using editortest::photo;
using editortest::pixels;
using imaging::Image;

class EditImageFrames : public editortest::AlbumEditor
{
protected:
    // The panel slides a pixel a millisecond: the events are run without pauses.
    // Each step lays the window out and repaints the picture beside it, which
    // takes long in a sanitizer build on a busy machine: the bound is generous.
    static bool settle(const std::function<bool()> &done)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done() && clock.elapsed() < 90000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        return done();
    }
    void openList()
    {
        click(9);
        ASSERT_TRUE(settle([this] { return frm->FrameListOpen; }));
    }
    void choose(int row)
    {
        QListWidgetItem *item = frm->lstEditImg->item(row);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(frm->lstEditImg->viewport(), Qt::LeftButton, {},
                          frm->lstEditImg->visualItemRect(item).center());
    }
    QSize framed(QSize photo, int row) const
    {
        const LoadedFrame &frame = frm->Frames[size_t(row)];
        return FramedSize(photo, frame.bitmap.rect().size(), frame.points);
    }
};

TEST_F(EditImageFrames, TheListSlidesInWithTheModulesFramesAndFramesThePicture)
{
    const Image before = picture();
    openList();
    EXPECT_TRUE(prompts->calls().isEmpty()) << "a bitmap is framed without a question";
    EXPECT_EQ(frm->pnLstFrame->width(), 250);
    EXPECT_TRUE(frm->lstEditImg->isVisible() && frm->btnCloseDsp->isVisible());
    ASSERT_EQ(frm->lstEditImg->count(), 3);
    EXPECT_EQ(frm->lstEditImg->item(0)->text(), "FRAME_WOOD");
    EXPECT_EQ(frm->lstEditImg->item(2)->text(), "FRAME_LACE");
    EXPECT_EQ(frm->lstEditImg->item(0)->icon().availableSizes().value(0), QSize(222, 202));
    EXPECT_FALSE(QFile::exists(temp + "zov04.bmp") || QFile::exists(temp + "zov11.bmp"));
    EXPECT_FALSE(frm->SaveAsBitmap);

    choose(0);
    const QSize once = framed({48, 36}, 0);
    EXPECT_EQ(picture().rect().size(), once);
    // The status line tells of the framed picture, not of the one before.
    const qint64 row = (qint64(once.width()) * picture().bitsPerPixel() + 31) / 32 * 4;
    EXPECT_TRUE(frm->lblStatus->text().startsWith(QStringLiteral("%1 X %2  %3 BPP  %4 bytes,MEMORY")
                                                      .arg(once.width())
                                                      .arg(once.height())
                                                      .arg(picture().bitsPerPixel())
                                                      .arg(row * once.height())))
        << frm->lblStatus->text().toStdString();
    EXPECT_EQ(picture().pixel(12, 12), before.pixel(0, 0)) << "the photo sits in the opening unscaled";
    EXPECT_EQ(frm->lstImgEdit->item(0)->text(), "액자 삽입하기");
    EXPECT_EQ(picture().format(), imaging::FileFormat::Bmp);
    // Chosen again, the second frame lies around the first.
    choose(2);
    EXPECT_EQ(picture().rect().size(), framed(once, 2));
    frm->tbUndo->click();
    frm->tbUndo->click();
    EXPECT_EQ(pixels(picture()), pixels(before));

    frm->btnCloseDsp->click();
    ASSERT_TRUE(settle([this] { return !frm->FrameListOpen; }));
    EXPECT_EQ(frm->pnLstFrame->width(), 0);
}

TEST_F(EditImageFrames, APictureThatIsNoBitmapIsAskedAboutAndComesBackAsOne)
{
    open(photo(), PictureKind::Gif);
    prompts->enqueue(Prompter::Answer::No);
    click(9);
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_TRUE(prompts->calls()[0].text.startsWith("현재 수정중인 이미지는 BMP 형식이 아닙니다.\r\n"));
    EXPECT_EQ(frm->lstEditImg->count(), 0);
    EXPECT_FALSE(frm->tmrDsp->isActive());

    openList();
    EXPECT_TRUE(frm->SaveAsBitmap);
    // The previews show an empty photo area of 220 × 200.
    const Image &preview = frm->imgTemp->picture();
    EXPECT_EQ(preview.rect().size(), framed({220, 200}, 2));
    EXPECT_EQ(preview.pixel(12 + 110, 12 + 100) & 0xFFFFFF, 0xFFFFFFu);

    // Edited and applied without a frame, the result is still a bitmap.
    click(67);
    prompts->enqueue(Prompter::Answer::Yes);
    EXPECT_TRUE(frm->FormCloseQuery());
    EXPECT_EQ(frm->ResultFileName, temp + "$.BMP");
    EXPECT_EQ(imaging::load(frm->ResultFileName).format(), imaging::FileFormat::Bmp);

    // A JPEG's previews are made from its 220 × 200 thumbnail.
    open(photo(), PictureKind::Jpeg);
    prompts->enqueue(Prompter::Answer::Yes);
    openList();
    EXPECT_EQ(frm->imgTemp->picture().rect().size(), framed({220, 200}, 2));
    EXPECT_NE(frm->imgTemp->picture().pixel(12 + 110, 12 + 100) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(EditImageFrames, ABitmapsPreviewsAreBuiltAtFullSizeAndKeptAtTheItemSize)
{
    open(photo(1600, 1200));
    openList();
    EXPECT_EQ(frm->imgTemp->picture().rect().size(), framed({1600, 1200}, 2));
    EXPECT_EQ(frm->lstEditImg->item(2)->icon().availableSizes().value(0), QSize(222, 202));
}

TEST_F(EditImageFrames, AModuleWithoutUsableFramesSaysSo)
{
    // Frames whose bitmap or points are bad, and good frames behind a count
    // that is no number.
    const char *const modulesStrings[] = {
        "1\t4\n2\t0/MISSING/10`10/90`10/10`70/90`70/10`10/90`70/\n"
        "3\t0/F/10`10/90`10/10`70/90`70/10`10/190`70/\n",
        "1\tabc\n2\t0/F/10`10/90`10/10`70/90`70/10`10/90`70/\n"
        "3\t0/F/10`10/90`10/10`70/90`70/10`10/90`70/\n",
    };
    // A picture that is no bitmap is not asked about a change to a bitmap
    // that no frame could bring.
    for (const char *strings : modulesStrings)
        for (PictureKind kind : {PictureKind::Bitmap, PictureKind::Gif, PictureKind::Jpeg}) {
            const QString modules = dir.filePath("modules");
            moduletest::writeFile(modules, "QuillMark_Kor_IEdit/strings.txt", strings);
            moduletest::writeFile(modules, "QuillMark_Kor_IEdit/BITMAP/F.bmp",
                                  moduletest::frameBitmap(100, 80, 10, 10));
            frm = std::make_unique<TfrmEditImage>(temp, dir.path(), modules);
            frm->setSourcePicture(editortest::pictureOf(photo(), kind));
            frm->imgBase->setPicture(photo());
            frm->show();
            prompts->clear();
            click(9);
            ASSERT_EQ(prompts->calls().size(), 1) << strings << int(kind);
            EXPECT_EQ(prompts->calls()[0].text, "사용할 수 있는 액자가 없습니다.");
            EXPECT_EQ(prompts->calls()[0].caption, "오류");
            EXPECT_EQ(frm->lstEditImg->count(), 0);
            EXPECT_FALSE(frm->tmrDsp->isActive());
            EXPECT_EQ(frm->pnLstFrame->width(), 0);
            EXPECT_FALSE(frm->SaveAsBitmap);
        }
}

TEST_F(EditImageFrames, AFailureWhileFramingTakesTheSnapshotBackSilently)
{
    openList();
    const Image before = picture();
    int calls = 0;
    imaging::setFailureHook([&] { return calls++ == 0; });
    choose(1);
    imaging::setFailureHook(nullptr);
    EXPECT_EQ(pixels(picture()), pixels(before));
    EXPECT_EQ(frm->lstImgEdit->count(), 0);
    EXPECT_TRUE(prompts->calls().isEmpty());
}

// The editor as the user sees it: a processed region lifted as a floating
// copy and the frame list open.  Written to $VL_GRAB_DIR as PNG when set.
TEST_F(EditImageFrames, WindowShowsTheFloatingCopyBesideTheFrameList)
{
    QImage q(480, 360, QImage::Format_RGB32);
    for (int y = 0; y < q.height(); ++y)
        for (int x = 0; x < q.width(); ++x)
            q.setPixel(x, y, qRgb(x * 255 / 480, y * 255 / 360, 160));
    open(imaging::fromQImage(q));
    openList();
    frm->btnL2_3->click(); // "이미지" open
    QWidget *port = frm->imgBase->viewport();
    QTest::mousePress(port, Qt::LeftButton, {}, {60, 60});
    QTest::mouseMove(port, {160, 140});
    QTest::mouseRelease(port, Qt::LeftButton, {}, {220, 200});
    click(67); // invert the region
    QTest::mousePress(port, Qt::LeftButton, {}, {100, 100});
    QTest::mouseMove(port, {180, 150});
    QTest::mouseMove(port, {240, 180}); // held while dragging
    QTest::qWait(50);                   // the menu's layouts settle over a few rounds of events
    EXPECT_TRUE(frm->Dragging);
    EXPECT_EQ(frm->imgBase->floaterRect().topLeft(), QPoint(60 + 140, 60 + 80));

    const QImage shot = frm->grab().toImage();
    const QString grabDir = qEnvironmentVariable("VL_GRAB_DIR");
    if (!grabDir.isEmpty())
        shot.save(grabDir + "/album-photoedit.png");
    // The lifted copy shows inverted at its new place; the list shows its previews.
    const QPoint origin = port->mapTo(frm.get(), QPoint(0, 0));
    const QRgb lifted = shot.pixel(origin + QPoint(60 + 140 + 20, 60 + 80 + 20));
    const QRgb source = q.pixel(80, 80);
    EXPECT_NEAR(qRed(lifted), 255 - qRed(source), 8);
    EXPECT_NEAR(qGreen(lifted), 255 - qGreen(source), 8);
    EXPECT_EQ(shot.pixel(origin + QPoint(300, 300)) & 0xFFFFFF, q.pixel(300, 300) & 0xFFFFFF);
    QTest::mouseRelease(port, Qt::LeftButton, {}, {240, 180});
}

} // namespace
