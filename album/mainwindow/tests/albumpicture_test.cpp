// The design step's photo commands through the window: the photo editor,
// flips and quarter turns on the shown designer, the result file the
// editor reports written and nothing older, and a picture saved to a file.
#include "album/albumfile/tests/albumenv.h"
#include "album/albumfile/tests/albumfixtures.h"
#include "album/mainwindow/albumforms.h"
#include "album/mainwindow/mainwindow.h"
#include "albumwindowfixture.h"
#include "appkit/common/messageboxes.h"
#include "appkit/photoedit/picturefiles.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/image.h"
#include "editorscript.h"
#include "platform/core/bytestream.h"
#include "platform/core/savefile.h"
#include "platform/imaging/fileio.h"
#include "platform/imaging/image.h"
#include "platform/testmain/fulldisk.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/picturefiledialog.h"
#include "platform/ui/scriptedprompter.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

// A 40 x 20 bitmap, red on the left half and blue on the right.
QString twoColourBitmap(const QString &fileName)
{
    // Filled blue, then columns 0 to 19 of every row painted red, so pixel (1, 1) is red until a
    // horizontal flip, and a quarter turn makes the 40 x 20 image 20 x 40.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    image.save(fileName, "BMP");
    return fileName;
}

// Each test starts from an open window on the page designer, with the album filled and both
// designers' modified flags cleared, so any later Modified() that reads true comes from the test's
// own command.
class AlbumPictureTest : public ::testing::Test, protected AlbumWindowFixture
{
protected:
    AlbumPictureTest()
    {
        // Every modal dialog goes to RunAlbumEditorAsUser with the current editorCommand; only a
        // result of zero or more counts as an editor run and is passed back, and a negative result
        // is reported as Rejected.
        DialogKit::setModalRunner([this](QDialog &d) {
            const int result = RunAlbumEditorAsUser(d, editorCommand);
            if (result >= 0)
                ++editorRuns;
            return result >= 0 ? result : int(QDialog::Rejected);
        });
        openWindow();
        toPageDesigner();
        fillAlbum(page(), cover());
        // Cleared after fillAlbum so that the checks of Modified() after a command see only that
        // command.
        page().SetModified(false);
        cover().SetModified(false);
        bitmap = twoColourBitmap(env.path(QStringLiteral("two.bmp")));
    }
    ~AlbumPictureTest() override
    {
        closeWindow();
        // Clears the save dialog runner that a test may have set, so that no later test gets its
        // lambda.
        SetPictureSaveDialogRunner(nullptr);
    }
    TVLDesignerModel &page() { return w->DesignStep().vlPgDesigner->Model(); }
    TVLDesignerModel &cover() { return w->DesignStep().vlCvDesigner->Model(); }
    // A photo of the picture at (left, top) mm of the label, width x height mm.
    TVLImage *addPhoto(TVLDesignerModel &m, const Picture &picture, Extended left, Extended top,
                       Extended width, Extended height)
    {
        // AddObject takes the unique_ptr and returns the added object; it is cast back because it
        // was made as a TVLImage. The bounds add the sheet's LeftMM and TopMM to the given
        // offsets.
        auto photo = std::make_unique<TVLImage>(&m);
        photo->SetPicture(picture);
        auto *added = static_cast<TVLImage *>(m.AddObject(std::move(photo)));
        added->SetObjectBounds(m.Sheet().LeftMM() + left, m.Sheet().TopMM() + top, width, height);
        return added;
    }
    void select(TVLDesignerModel &m, std::initializer_list<TVLGraphic *> objects)
    {
        // The selection is cleared first, so exactly the listed objects end up selected; an empty
        // list leaves nothing selected.
        m.ClearSelection();
        for (TVLGraphic *object : objects)
            m.SelectObject(object);
    }
    void click(const char *button)
    {
        // The button is found by object name and must exist and be enabled; an ASSERT in this
        // helper ends only the helper, and the calling test goes on and reports its own checks
        // too.
        auto *b = w->findChild<QToolButton *>(QLatin1String(button));
        ASSERT_NE(b, nullptr) << button;
        ASSERT_TRUE(b->isEnabled()) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // Pixel (1, 1) lies in the red left half of the bitmap; it reads blue after one horizontal
    // flip.
    static QRgb leftPixel(const TVLImage &image) { return image.GetPicture().image().pixel(1, 1); }

    // Answers queued on prompts are given to the program's prompts in order, and each prompt is
    // recorded in calls().
    ScriptedPrompterGuard prompts;
    QString bitmap;
    // Handed to RunAlbumEditorAsUser as the command the scripted user runs in the editor; zero
    // closes it without a change.
    int editorCommand = 0;
    int editorRuns = 0;
};

TEST_F(AlbumPictureTest, QuarterTurnSwapsTheBoxAboutItsCornerAndRefreshesTheCell)
{
    // A 50 x 30 mm box at 5, 6 mm: after a clockwise turn the box is 30 x 50 mm with the same left
    // and top, and the 40 x 20 image is 20 x 40.
    TVLImage *photo = addPhoto(page(), Picture::load(bitmap), 5, 6, 50, 30);
    // The label is rendered and the cells refreshed before cellBefore is taken, so that the later
    // inequality shows a real redraw and not just a first drawing.
    page().RenderCurrentLabelImage();
    w->RefreshPageThumbnails();
    const QImage cellBefore = w->DesignStep().PageThumbDesigner(1)->LabelImage(1);
    const Extended left = photo->ObjectLeftMM(), top = photo->ObjectTopMM();
    select(page(), {photo});
    QString caption;
    int maxUndo = 0, code = 0;
    // The hook should receive this level as maxUndo.
    w->MaxImageUndoLevel = 7;
    // The hook stores the caption, the undo level and the command code of each run, so the two
    // buttons can be told apart by code and caption.
    w->DesignCommands().PictureEditHook = RecordEditorRun(caption, maxUndo, code);

    click("tb90CW");
    EXPECT_EQ(code, 5029);
    // The turn captions are led by 20 spaces and the flip captions by 15.
    EXPECT_EQ(caption, QString(20, u' ') + QStringLiteral("90도 시계 방향"));
    EXPECT_EQ(maxUndo, 7);
    EXPECT_NEAR(photo->ObjectWidthMM(), 30, 0.01);
    EXPECT_NEAR(photo->ObjectHeightMM(), 50, 0.01);
    EXPECT_NEAR(photo->ObjectLeftMM(), left, 0.01);
    EXPECT_NEAR(photo->ObjectTopMM(), top, 0.01);
    EXPECT_EQ(photo->GetPicture().image().size(), QSize(20, 40));
    EXPECT_TRUE(page().Modified());
    const QImage cellAfter = w->DesignStep().PageThumbDesigner(1)->LabelImage(1);
    EXPECT_NE(cellAfter, cellBefore);
    // The refreshed cell must equal the label's current image, not only differ from the old one.
    EXPECT_EQ(cellAfter, page().LabelImage(1));
    EXPECT_TRUE(keepGrab(w->grab().toImage(), QStringLiteral("album-quarter-turn")));

    // The other way round through its own button and Tag.
    click("tb90CRW");
    EXPECT_EQ(code, 5030);
    EXPECT_EQ(caption, QString(20, u' ') + QStringLiteral("90도 반시계 방향"));
    // The anticlockwise turn gives back the 50 mm width and the 40 x 20 image.
    EXPECT_NEAR(photo->ObjectWidthMM(), 50, 0.01);
    EXPECT_EQ(photo->GetPicture().image().size(), QSize(40, 20));
}

TEST_F(AlbumPictureTest, ADeclinedMetafileIsSkippedAndTheNextPictureTurned)
{
    // The first selected photo is a metafile; the single queued No declines the prompt that it
    // raises, so it keeps its kind and its 20 mm width.
    const Picture metafile = Picture::fromBytes(PictureKind::Metafile, QByteArray(64, '\0'));
    TVLImage *first = addPhoto(page(), metafile, 5, 5, 20, 10);
    TVLImage *second = addPhoto(page(), Picture::load(bitmap), 30, 5, 50, 30);
    select(page(), {first, second});
    prompts->enqueue(Prompter::Answer::No);

    w->Action(QStringLiteral("Image90CWCmd"))->trigger();
    // Exactly one prompt: the bitmap after the metafile is turned without a question, 50 x 30 mm
    // to 30 x 50 mm, and it alone marks the page modified.
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_TRUE(prompts->calls().first().text.startsWith(
        QStringLiteral("현재 이미지는 윈도우즈 메타파일(*.WMF)입니다.")));
    EXPECT_EQ(first->GetPicture().kind(), PictureKind::Metafile);
    EXPECT_NEAR(first->ObjectWidthMM(), 20, 0.01);
    EXPECT_NEAR(second->ObjectWidthMM(), 30, 0.01);
    EXPECT_EQ(second->GetPicture().image().size(), QSize(20, 40));
    EXPECT_TRUE(page().Modified());
}

TEST_F(AlbumPictureTest, ACoverFlipMarksTheCoverModified)
{
    TVLImage *photo = addPhoto(cover(), Picture::load(bitmap), 5, 5, 40, 20);
    // With the cover tab current the buttons act on the cover designer, so only the cover is
    // marked modified and the page stays clean.
    w->DesignStep().pgDesigner->setCurrentWidget(w->DesignStep().tbCoverDesigner);
    select(cover(), {photo});
    ASSERT_EQ(leftPixel(*photo), qRgb(255, 0, 0));
    QString caption;
    int maxUndo = 0, code = 0;
    w->DesignCommands().PictureEditHook = RecordEditorRun(caption, maxUndo, code);

    click("tbHFlip");
    EXPECT_EQ(code, 5026);
    EXPECT_EQ(caption, QString(15, u' ') + QStringLiteral("수평 뒤집기(Horizontal Flip)"));
    // The horizontal flip moves the blue right half to the left, and the 40 mm width is unchanged.
    EXPECT_EQ(leftPixel(*photo), qRgb(0, 0, 255));
    EXPECT_NEAR(photo->ObjectWidthMM(), 40, 0.01);
    EXPECT_TRUE(cover().Modified());
    EXPECT_FALSE(page().Modified());

    click("tbVFlip");
    EXPECT_EQ(code, 5027);
    EXPECT_EQ(caption, QString(15, u' ') + QStringLiteral("수직 뒤집기(Vertical Flip)"));
}

TEST_F(AlbumPictureTest, OnlyAResultTheEditorWroteIsLoaded)
{
    TVLImage *photo = addPhoto(page(), Picture::load(bitmap), 5, 5, 40, 20);
    select(page(), {photo});
    // The exact bytes are kept so that any reload of the picture, even of equal pixels, would
    // show.
    const QByteArray before = photo->GetPicture().bytes();
    QImage older(8, 8, QImage::Format_RGB32);
    older.fill(Qt::green);
    QByteArray olderBytes;
    {
        // The buffer is scoped so that it is closed before olderBytes is used.
        QBuffer out(&olderBytes);
        out.open(QIODevice::WriteOnly);
        older.save(&out, "BMP");
    }
    // A command that writes nothing, with an older "$.BMP" where its
    // result would go: the picture stays, the page unchanged.
    w->DesignCommands().PictureEditHook = OlderResultLeftBehind(QStringLiteral("$.BMP"), olderBytes);
    for (const char *button : {"tbHFlip", "tb90CW"}) {
        SCOPED_TRACE(button);
        click(button);
        ASSERT_EQ(readAll(w->TempDir + QStringLiteral("$.BMP")), olderBytes);
        EXPECT_EQ(photo->GetPicture().bytes(), before);
        EXPECT_NEAR(photo->ObjectWidthMM(), 40, 0.01);
        EXPECT_FALSE(page().Modified());
    }
}

// 사진 편집 on a full disk: the box names the editor's folder and why, as
// the program's other boxes about a file do; the photo and the page stay.
TEST_F(AlbumPictureTest, AFullDiskIsNamedWithWhyTheEditorDidNotOpen)
{
    TVLImage *photo = addPhoto(page(), Picture::load(bitmap), 5, 5, 40, 20);
    select(page(), {photo});
    // Cleared again here so that the final false check concerns only the click.
    page().SetModified(false);
    const QByteArray before = photo->GetPicture().bytes();
    // The picture is larger than the 100 byte limit, so handing it to the editor cannot finish
    // while the limit holds.
    ASSERT_GT(before.size(), 100);
    {
        // The limit lives only inside these braces, so the checks below run without it.
        const FullDisk disk(100);
        click("btnImageEdit");
    }
    // No editor run, and one prompt of three lines: the failure, the native form of TempDir, and
    // the reason.
    EXPECT_EQ(editorRuns, 0);
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(
        prompts->calls()[0].text,
        QStringLiteral("사진을 편집기로 넘기지 못했습니다.\n%1\n파일이 너무 커서 디스크에 다 쓸 수 없습니다.")
            .arg(QDir::toNativeSeparators(w->TempDir)));
    EXPECT_EQ(photo->GetPicture().bytes(), before);
    EXPECT_FALSE(page().Modified());
}

TEST_F(AlbumPictureTest, ThePhotoEditorAppliesWhatTheUserDid)
{
    TVLImage *photo = addPhoto(page(), Picture::load(bitmap), 5, 5, 40, 20);
    select(page(), {photo});
    // Closed without a change: nothing applied, whatever lies in the
    // temporary folder.
    editorCommand = 0;
    // The first run, with command 0, counts as a run but changes neither the pixel nor the flag.
    click("btnImageEdit");
    EXPECT_EQ(editorRuns, 1);
    EXPECT_EQ(leftPixel(*photo), qRgb(255, 0, 0));
    EXPECT_FALSE(page().Modified());

    // A horizontal flip, then "apply" answered Yes.
    editorCommand = 5026;
    // The Yes answers the editor's apply prompt; the flip then turns pixel (1, 1) blue, keeps the
    // 40 x 20 mm box and redraws the cell.
    prompts->enqueue(Prompter::Answer::Yes);
    click("btnImageEdit");
    EXPECT_EQ(editorRuns, 2);
    EXPECT_EQ(leftPixel(*photo), qRgb(0, 0, 255));
    EXPECT_NEAR(photo->ObjectWidthMM(), 40, 0.01);
    EXPECT_NEAR(photo->ObjectHeightMM(), 20, 0.01);
    EXPECT_TRUE(page().Modified());
    EXPECT_EQ(w->DesignStep().PageThumbDesigner(1)->LabelImage(1), page().LabelImage(1));

    // The rotate, shear, size, frame and soft-focus items open the same editor.
    page().SetModified(false);
    // With command 0 the third run changes nothing; only the run count, now 3, shows that N27
    // opened the same editor.
    editorCommand = 0;
    auto *item = w->findChild<QAction *>(QStringLiteral("N27"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_EQ(editorRuns, 3);
}

TEST_F(AlbumPictureTest, SavePictureOffersItsKindAndSaysAFailedWrite)
{
    TVLImage *photo = addPhoto(page(), Picture::load(bitmap), 5, 5, 40, 20);
    select(page(), {photo});
    QString offered, target = env.path(QStringLiteral("kept"));
    // The runner records the filter it is offered and returns a name without an extension; the
    // file then appears as that name plus ".bmp" with the picture's exact bytes, and no prompt is
    // raised.
    SetPictureSaveDialogRunner([&](QWidget *, const QString &filter, const QString &) {
        offered = filter;
        return target;
    });
    auto *item = w->findChild<QAction *>(QStringLiteral("N19"));
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(offered, QStringLiteral("Bitmaps (*.bmp)|*.bmp|"));
    EXPECT_EQ(readAll(target + QStringLiteral(".bmp")), photo->GetPicture().bytes());
    EXPECT_TRUE(prompts->calls().isEmpty());

    // This time the name is in a folder that the test never creates, so the write fails and a
    // single prompt says so.
    target = env.path(QStringLiteral("gone/kept.bmp"));
    item->trigger();
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_TRUE(prompts->calls().first().text.contains(QStringLiteral("파일을 저장하지 못했습니다.")));
}

} // namespace

namespace {

TEST_F(AlbumPictureTest, AGifPhotoCannotBeEditedAndTheItemSaysWhy)
{
    const QString gifFile = env.path(QStringLiteral("still.gif"));
    // An 8 x 8 green GIF; its kind is asserted so that the cases below really hold a GIF.
    imaging::save(imaging::blankImage(8, 8, clGreen), gifFile, imaging::FileFormat::Gif);
    const Picture gif = Picture::load(gifFile);
    ASSERT_EQ(gif.kind(), PictureKind::Gif);
    TVLImage *gifPhoto = addPhoto(page(), gif, 5, 5, 20, 20);
    TVLImage *gifClipArt = addPhoto(page(), gif, 30, 5, 20, 20);
    // The same GIF picture as clip art, which the cases expect to be editable.
    gifClipArt->SetClipArt(true);
    TVLImage *bmpPhoto = addPhoto(page(), Picture::load(bitmap), 5, 30, 40, 20);
    const QString editHint = QStringLiteral("이미지 편집");
    const QString gifHint = QStringLiteral("GIF이미지 편집은 라이센스 문제 때문에 지원하지 않습니다.");
    const struct
    {
        const char *what;
        QList<TVLGraphic *> selected;
        bool visible, enabled;
        QString hint;
    } cases[] = {
        {"GIF photo", {gifPhoto}, true, false, gifHint},
        {"GIF clip art", {gifClipArt}, true, true, editHint},
        {"bitmap photo", {bmpPhoto}, true, true, editHint},
        {"two pictures", {gifPhoto, bmpPhoto}, false, false, editHint},
        {"nothing", {}, false, false, editHint},
    };
    // A standalone action that is in no menu, so each case sees only what ShowImageEditItem sets
    // on it.
    QAction item(QStringLiteral("이미지 편집"));
    // Cases run in order on the same action. A single GIF photo shows the item disabled with the
    // licence hint; the next case, a GIF clip art, must restore the enabled state and the plain
    // hint; two objects or none hide and disable it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        page().ClearSelection();
        for (TVLGraphic *object : c.selected)
            page().SelectObject(object);
        w->DesignCommands().ShowImageEditItem(&item);
        EXPECT_EQ(item.isVisible(), c.visible);
        EXPECT_EQ(item.isEnabled(), c.enabled);
        EXPECT_EQ(item.toolTip(), c.hint);
    }
}

} // namespace

namespace {

// The picture, its box, the page and its cell as they are.
struct PageState
{
    // The picture's bytes, its box in mm, the serialized design and the page's cell; the defaulted
    // == compares all four.
    QByteArray picture;
    QRectF box;
    QByteArray design;
    QImage cell;
    bool operator==(const PageState &) const = default;
};

// A copy of the photo saved from the album's editor onto a full disk, over
// a file of that name: the earlier file stays whole, nothing is left beside
// it, and the user is told which file and why.
TEST_F(AlbumPictureTest, ACopySavedOntoAFullDiskKeepsTheEarlierFileAndSaysWhy)
{
    TVLImage *photo = addPhoto(page(), Picture::load(bitmap), 5, 5, 40, 20);
    select(page(), {photo});
    const QString folder = env.path(QStringLiteral("copies"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString target = folder + QStringLiteral("/사본.bmp");
    // The target exists with known bytes before the save, and the queued Yes answers the question
    // to replace it.
    const QByteArray earlier = "the copy saved before";
    ASSERT_TRUE(writeAll(target, earlier));
    prompts->enqueue(Prompter::Answer::Yes); // replace it
    int runs = 0;
    // The hook is given the target and a size of the earlier file's length plus 16, and counts its
    // runs.
    w->DesignCommands().PictureEditHook = SaveCopyOnFullDisk(target, earlier.size() + 16, runs);
    click("btnImageEdit");
    // Cleared right after the click so that no later command in this test goes through it.
    w->DesignCommands().PictureEditHook = nullptr;
    ASSERT_EQ(runs, 1);
    EXPECT_EQ(readAll(target), earlier);
    // Hidden files are listed as well, so anything left beside the target would show.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("사본.bmp")});
    ASSERT_FALSE(prompts->calls().isEmpty());
    EXPECT_EQ(prompts->calls().last().text,
              FileMessage(QStringLiteral("Error: ") + imaging::failureText(imaging::Failure::FileWrite),
                          target, FileFailureReason(EFBIG)));
}

TEST_F(AlbumPictureTest, TurnFlipAndEditorResultAreTakenBackOneAtATime)
{
    // The insertion's picture dialog is confirmed; the photo editor runs
    // its command and the user applies it.
    DialogKit::setModalRunner([this](QDialog &d) {
        const int result = RunAlbumEditorAsUser(d, editorCommand);
        return result >= 0 ? result : int(QDialog::Accepted);
    });
    // The insert action is enabled directly, because click() asserts that tbImage is enabled.
    w->Action(QStringLiteral("VLImageCmd"))->setEnabled(true);
    ScriptedPictureFileDialog files;
    files.enqueue(bitmap);
    const int before = page().ObjectCount();
    click("tbImage");
    ASSERT_EQ(page().ObjectCount(), before + 1);
    // The inserted photo is the last object; dynamic_cast checks that it is a TVLImage.
    auto *photo = dynamic_cast<TVLImage *>(page().Objects().last());
    ASSERT_NE(photo, nullptr);
    // The undo count just after the insertion, the base for the three commands below.
    const int steps = page().UndoCount();
    // Each call builds a PageState and fills its design field by writing all the page's objects
    // through a ByteWriter.
    const auto state = [&] {
        PageState s{photo->GetPicture().bytes(),
                    QRectF(double(photo->ObjectLeftMM()), double(photo->ObjectTopMM()),
                           double(photo->ObjectWidthMM()), double(photo->ObjectHeightMM())),
                    {},
                    w->DesignStep().PageThumbDesigner(1)->LabelImage(1)};
        ByteWriter out(&s.design);
        page().WriteAllObjects(out);
        return s;
    };
    // A threshold test on pixel (1, 1) of the photo as it is at the time of the call: red above
    // 200 and blue below 60.
    const auto red = [&] { return qRed(leftPixel(*photo)) > 200 && qBlue(leftPixel(*photo)) < 60; };

    // The keys stay with the page designer through the insertion and the
    // commands.
    const auto keysOnPage = [&] { return QApplication::focusWidget() == w->DesignStep().vlPgDesigner; };
    EXPECT_TRUE(keysOnPage());
    std::vector<PageState> states{state()};
    click("tb90CW");
    states.push_back(state());
    // After the clockwise turn the 40 x 20 image is taller than wide.
    EXPECT_EQ(photo->GetPicture().image().height() > photo->GetPicture().image().width(), true);
    click("tbHFlip");
    states.push_back(state());
    editorCommand = 5026; // the editor's own horizontal flip, applied
    prompts->enqueue(Prompter::Answer::Yes);
    click("btnImageEdit");
    states.push_back(state());
    EXPECT_TRUE(keysOnPage());
    // Each command must change the state, and the three commands add exactly three undo steps.
    for (std::size_t i = 1; i < states.size(); ++i)
        EXPECT_NE(states[i], states[i - 1]) << i;
    EXPECT_EQ(page().UndoCount(), steps + 3);
    EXPECT_TRUE(keepGrab(w->grab().toImage(), QStringLiteral("album-picture-edited")));

    // Ctrl+Z on the page designer, then its undo button, each give back
    // the picture before one command, with its box and its cell.
    for (std::size_t i = states.size() - 1; i > 0; --i) {
        SCOPED_TRACE(i);
        page().SetModified(false);
        if (i % 2)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        else
            click("tbCancel");
        QApplication::processEvents();
        EXPECT_EQ(state(), states[i - 1]);
        EXPECT_TRUE(page().Modified());
    }
    // Three undos lead back to the state after the insertion, whose left pixel is the bitmap's
    // red.
    EXPECT_TRUE(red());
    EXPECT_EQ(page().UndoCount(), steps);
    EXPECT_TRUE(keepGrab(w->grab().toImage(), QStringLiteral("album-picture-undone")));
    // Then the insertion itself.
    click("tbCancel");
    EXPECT_EQ(page().ObjectCount(), before);
}

} // namespace
