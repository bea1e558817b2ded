/*
 * Tests the photo editor window on real files in a temporary folder that serves as its private
 * folder. The fixture writes a red 40×30 JPEG there, loads the editor's hand-over file and sets
 * the format to JPG. Scripted prompts answer the editor's questions in queue order and record
 * every call. The tests cover numbered undo snapshots and their wrap at the undo limit, zoom
 * steps, closing and applying the result, the comparison page, saving a copy through a scripted or
 * a real file dialog, and the information grid filled from camera information when the window is
 * shown.
 */
#include "photosheet/photoedit/imageedit.h"

#include "appkit/photoedit/picturebox.h"
#include "appkit/photoedit/savedialog.h"
#include "exifjpeg.h"
#include "platform/imaging/imageview.h"
#include "platform/imaging/qtedge.h"
#include "platform/ui/scriptedprompter.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBox>
#include <QToolButton>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using imaging::Image;

// TColor keeps red in the low byte, while QRgb keeps it high. So a red picture compares with
// 0xFF0000 and a blue one with 0x0000FF when pixels are read back.
const TColor kRed = 0x0000FF, kBlue = 0xFF0000;

// A save dialog that answers with a chosen file and records what it was given.
class ScriptedSaveDialog : public TSaveDialog
{
public:
    QString answer;
    int runs = 0;
    bool Execute(QWidget *) override
    {
        ++runs;
        // Like the real dialog, the chosen name goes into FileName; an empty answer stands for a
        // cancel.
        FileName = answer;
        return !answer.isEmpty();
    }
};

class ImageEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The editor takes its folder ending in "/".
        temp = dir.path() + "/";
        imaging::save(imaging::blankImage(40, 30, kRed), temp + "$.$$$", imaging::FileFormat::Jpeg);
        frm = std::make_unique<TfrmImageEdit>(temp, dir.path(), nullptr);
        frm->imgBase->load(frm->HandOverFileName());
        frm->ImageFormat = "JPG";
    }

    QStringList snapshots() const
    {
        // Snapshots are "$." plus a three-digit counter, with "$.-" for negative counters; the
        // hand-over and result files do not match these patterns.
        QStringList names = QDir(temp).entryList({"$.0*", "$.-*"}, QDir::Files, QDir::Name);
        return names;
    }
    void paint(TColor colour) { frm->imgBase->setPicture(imaging::blankImage(40, 30, colour)); }
    static QRgb centre(const QString &path)
    {
        const Image image = imaging::load(path);
        // Alpha is masked off so the result compares with plain 0xRRGGBB values.
        return image.pixel(image.width() / 2, image.height() / 2) & 0xFFFFFF;
    }

    QTemporaryDir dir;
    QString temp;
    ScriptedPrompterGuard prompts;
    std::unique_ptr<TfrmImageEdit> frm;
};

// A JPEG wider than the format allows: every save of it fails.
Image unwritablePicture()
{
    // A width of 70000 exceeds JPEG's limit of 65535, so every JPEG encode of this picture fails.
    Image wide(vips::VImage::black(70000, 1, vips::VImage::option()->set("bands", 3)));
    wide.setFormat(imaging::FileFormat::Jpeg);
    return wide;
}

bool near(QRgb a, QRgb b)
{
    // JPEG is lossy, so each channel may differ by up to 7.
    return std::abs(qRed(a) - qRed(b)) < 8 && std::abs(qGreen(a) - qGreen(b)) < 8 &&
           std::abs(qBlue(a) - qBlue(b)) < 8;
}

TEST_F(ImageEdit, SnapshotsWrapAtMaxUndoDeletingTheOldestFirst)
{
    // With the default limit of 50 snapshots, 50 pushes fill the list without wrapping.
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(frm->PushUndo(QString(" step %1 ").arg(i)));
    EXPECT_FALSE(frm->UndoWrapped);
    paint(kBlue);
    EXPECT_TRUE(frm->PushUndo("blue"));

    EXPECT_TRUE(frm->UndoWrapped);
    EXPECT_EQ(frm->UndoCounter, 1);
    EXPECT_EQ(snapshots().size(), 50);
    ASSERT_EQ(frm->UndoList.size(), 50u);
    // The 51st push deletes the oldest file and reuses its name, so the list runs $.002 to $.050
    // and then $.001.
    EXPECT_EQ(frm->UndoList.front()->FileName(), "$.002");
    EXPECT_EQ(frm->UndoList.back()->FileName(), "$.001");
    // The reused name holds the new snapshot, not a deleted or older one.
    EXPECT_TRUE(near(centre(temp + "$.001"), 0x0000FF));
    // The history shows the command text trimmed.
    EXPECT_EQ(frm->lstImgEdit->item(0)->text(), "step 0");
    EXPECT_TRUE(frm->Modified);
}

TEST_F(ImageEdit, HistoryOutlivesTrimmedSnapshotsAndNamesFollowTheCounter)
{
    // 60 pushes keep only 50 snapshots but 60 history lines, so 50 undos use up every snapshot and
    // leave 10 lines.
    for (int i = 0; i < 60; ++i)
        frm->PushUndo("command");
    for (int i = 0; i < 50; ++i)
        frm->Undo(true);
    EXPECT_TRUE(frm->UndoList.empty());
    EXPECT_FALSE(frm->btnUndo->isEnabled());
    EXPECT_EQ(frm->lstImgEdit->count(), 10);
    EXPECT_TRUE(snapshots().isEmpty());
    frm->Undo(true); // nothing left: nothing happens
    EXPECT_EQ(frm->lstImgEdit->count(), 10);
    EXPECT_TRUE(frm->Modified);

    // After a wrap the counter may fall to zero and below.
    auto fresh = std::make_unique<TfrmImageEdit>(temp, dir.path());
    fresh->imgBase->load(fresh->HandOverFileName());
    // 51 pushes leave the counter at 1 and two undos bring it to -1, so the next push is numbered
    // 0 and writes $.000.
    for (int i = 0; i < 51; ++i)
        fresh->PushUndo("command");
    fresh->Undo(false);
    fresh->Undo(false);
    fresh->PushUndo("again");
    EXPECT_EQ(fresh->UndoList.back()->FileName(), "$.000");
    EXPECT_TRUE(QFile::exists(temp + "$.000"));
    fresh.reset();
    EXPECT_TRUE(snapshots().isEmpty()) << "closing deletes every snapshot";
}

TEST_F(ImageEdit, UndoRestoresTheSnapshotByButtonAndCtrlZ)
{
    frm->PushUndo("red");
    paint(kBlue);
    frm->PushUndo("blue");
    paint(0x00FF00);
    EXPECT_TRUE(frm->btnUndo->isEnabled());

    // Zooming first to 130 % shows that the restored 40×30 picture is drawn at 52×39.
    frm->btnZoomInClick();
    frm->btnUndo->click();
    EXPECT_TRUE(near(frm->imgBase->picture().pixel(5, 5) & 0xFFFFFF, 0x0000FF));
    EXPECT_EQ(frm->imgBase->dstRect(), QRect(0, 0, 52, 39)) << "the restored picture keeps the zoom";
    // A second undo, by keyboard, reaches the first snapshot and empties the list and history.
    QTest::keyClick(frm.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(near(frm->imgBase->picture().pixel(5, 5) & 0xFFFFFF, 0xFF0000));
    EXPECT_FALSE(frm->btnUndo->isEnabled());
    EXPECT_EQ(frm->lstImgEdit->count(), 0);
    EXPECT_EQ(frm->UndoCounter, 0);
}

TEST_F(ImageEdit, UnwrittenSnapshotStillCountsAsACommand)
{
    // The folder does not exist, so the snapshot cannot be written. The command is still listed
    // and marks the picture modified.
    TfrmImageEdit noFolder(dir.filePath("missing"), dir.path());
    noFolder.imgBase->setPicture(imaging::blankImage(4, 4, kRed));
    EXPECT_FALSE(noFolder.PushUndo("command"));
    EXPECT_TRUE(noFolder.UndoList.empty());
    EXPECT_EQ(noFolder.UndoCounter, 0);
    EXPECT_EQ(noFolder.lstImgEdit->count(), 1);
    EXPECT_TRUE(noFolder.Modified);
    EXPECT_FALSE(noFolder.btnUndo->isEnabled());

    // No snapshots kept: none is written that nothing would delete.
    frm->MaxUndo = 0;
    EXPECT_FALSE(frm->PushUndo("command"));
    EXPECT_TRUE(frm->UndoList.empty());
    EXPECT_TRUE(snapshots().isEmpty());
    EXPECT_EQ(frm->lstImgEdit->count(), 1);
}

TEST_F(ImageEdit, ZoomStepsStopAtTheLimits)
{
    const struct
    {
        int from;
        bool in;
        int to;
        bool inEnabled, outEnabled;
    } cases[] = {
        {100, true, 130, true, true}, {790, true, 800, false, true}, {800, true, 800, false, true},
        {100, false, 70, true, true}, {20, false, 10, true, false},  {10, false, 10, true, false},
    };
    // Steps are 30 % and clamped to 10 %–800 %: 790 in gives 800 and 20 out gives 10. The button
    // at its limit is disabled.
    for (const auto &c : cases) {
        frm->ZoomPercent = c.from;
        c.in ? frm->btnZoomInClick() : frm->btnZoomOutClick();
        EXPECT_EQ(frm->ZoomPercent, c.to) << c.from;
        EXPECT_EQ(frm->btnZoomIn->isEnabled(), c.inEnabled) << c.from;
        EXPECT_EQ(frm->btnZoomOut->isEnabled(), c.outEnabled) << c.from;
    }

    // Sizes round halves to even: 6.5 -> 6, 19.5 -> 20.
    frm->imgBase->setPicture(imaging::blankImage(5, 15, kRed));
    frm->ZoomPercent = 100;
    frm->btnZoomInClick();
    EXPECT_EQ(frm->imgBase->paintSizeMode(), imaging::PaintSizeMode::Zoom);
    EXPECT_EQ(frm->imgBase->dstRect(), QRect(0, 0, 6, 20));
    EXPECT_EQ(frm->imgBase->dstClipRect(), QRect(0, 0, 6, 20));
    EXPECT_EQ(frm->imgBase->srcRect(), QRect(0, 0, 5, 15));
    EXPECT_TRUE(frm->imgBase->autoRepaint());

    // The real-size button goes back to 100 % and paints without scaling.
    frm->btnZoomReal->click();
    EXPECT_EQ(frm->ZoomPercent, 100);
    EXPECT_EQ(frm->imgBase->paintSizeMode(), imaging::PaintSizeMode::Normal);
}

TEST_F(ImageEdit, ClosingAsksOnlyAfterACommandAndAppliesTheUnEditedPictureAfterReturnOrg)
{
    // While nothing was commanded, closing asks nothing and applies nothing.
    EXPECT_TRUE(frm->FormCloseQuery());
    EXPECT_FALSE(frm->Applied);
    EXPECT_TRUE(prompts->calls().isEmpty());

    frm->PushUndo("blue");
    paint(kBlue);
    // Returning to the original clears the undo list and history. The counter stays at 1 and the
    // window still counts as modified.
    frm->btnReturnOrg->click();
    EXPECT_TRUE(frm->UndoList.empty());
    EXPECT_EQ(frm->lstImgEdit->count(), 0);
    EXPECT_EQ(frm->UndoCounter, 1);

    // Cancel keeps the window open.
    prompts->enqueue(Prompter::Answer::Cancel);
    EXPECT_FALSE(frm->FormCloseQuery());
    EXPECT_FALSE(frm->Applied);
    prompts->enqueue(Prompter::Answer::Yes);
    EXPECT_TRUE(frm->FormCloseQuery());
    EXPECT_TRUE(frm->Applied);
    EXPECT_EQ(prompts->calls().last().text, "수정된 이미지를 적용하시겠습니까?");
    // The result is "$." plus the format in the temporary folder. It holds the unedited red
    // picture, not the blue one.
    EXPECT_EQ(frm->ResultFileName, temp + "$.JPG");
    EXPECT_EQ(imaging::load(frm->ResultFileName).format(), imaging::FileFormat::Jpeg);
    EXPECT_TRUE(near(centre(frm->ResultFileName), 0xFF0000));
}

TEST_F(ImageEdit, MetafileAppliesAsJpegOnlyWhenTheUserAgrees)
{
    QImage drawn(20, 10, QImage::Format_RGB32);
    drawn.fill(Qt::blue);
    frm->imgBase->setPicture(imaging::fromQImage(drawn));
    frm->ImageFormat = "WMF";
    frm->PushUndo("command");

    // A metafile brings two questions, apply and then store as JPEG. No to the second keeps the
    // window open and the format WMF.
    prompts->enqueue(Prompter::Answer::Yes);
    prompts->enqueue(Prompter::Answer::No);
    EXPECT_FALSE(frm->FormCloseQuery());
    EXPECT_FALSE(frm->Applied);
    EXPECT_FALSE(QFile::exists(temp + "$.JPG"));
    EXPECT_EQ(frm->ImageFormat, "WMF");

    prompts->enqueue(Prompter::Answer::Yes);
    prompts->enqueue(Prompter::Answer::Yes);
    EXPECT_TRUE(frm->FormCloseQuery());
    EXPECT_TRUE(prompts->calls().last().text.startsWith(
        "현재 수정중인 이미지는 윈도우즈 메타파일(*.WMF)입니다.\r\n"));
    EXPECT_EQ(frm->ImageFormat, "JPG");
    EXPECT_EQ(frm->ResultFileName, temp + "$.JPG");
    EXPECT_EQ(imaging::load(frm->ResultFileName).format(), imaging::FileFormat::Jpeg);
}

TEST_F(ImageEdit, ModifiedWithoutAPictureClosesUnasked)
{
    frm->PushUndo("command");
    // With no picture there is nothing to apply, so no question is asked although the window
    // counts as modified.
    frm->imgBase->clear();
    EXPECT_TRUE(frm->FormCloseQuery());
    EXPECT_FALSE(frm->Applied);
    EXPECT_TRUE(prompts->calls().isEmpty());
}

TEST_F(ImageEdit, FailedApplyLeavesNoResultAndKeepsTheWindowOpen)
{
    struct Case
    {
        const char *what;
        std::function<void()> breakIt, mendIt;
    };
    std::vector<Case> cases = {
        {"unwritable picture", [&] { frm->imgBase->setPicture(unwritablePicture()); }, [] {}},
    };
    if (geteuid() != 0) // the superuser writes into read-only folders
        cases.push_back(
            {"read-only folder", [&] { QFile::setPermissions(temp, QFile::ReadOwner | QFile::ExeOwner); },
             [&] { QFile::setPermissions(temp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }});
    for (const Case &c : cases) {
        // An older result is put in place first, to show it is removed even when the new write
        // fails.
        writeFile(temp + "$.JPG", "older result");
        frm->PushUndo("command");
        c.breakIt();
        prompts->clear();
        prompts->enqueue(Prompter::Answer::Yes);
        // Yes to apply, then the failure appears as a second prompt with the error caption.
        EXPECT_FALSE(frm->FormCloseQuery()) << c.what;
        // Permissions are restored before checking, so later cases and the folder's removal can
        // write again.
        c.mendIt();
        EXPECT_FALSE(frm->Applied) << c.what;
        EXPECT_TRUE(frm->ResultFileName.isEmpty()) << c.what;
        ASSERT_EQ(prompts->calls().size(), 2) << c.what;
        EXPECT_EQ(prompts->calls().last().caption, "오류") << c.what;
        EXPECT_TRUE(prompts->calls().last().text.startsWith("수정된 이미지를 적용하지 못했습니다."))
            << c.what;
    }
    EXPECT_FALSE(QFile::exists(temp + "$.JPG")) << "the older result is deleted before writing";
}

TEST_F(ImageEdit, ComparisonShowsTheCurrentPictureBesideTheOriginal)
{
    QImage original(40, 30, QImage::Format_RGB32);
    original.fill(Qt::red);
    frm->imgSrcImg->setPicture(original);
    paint(kBlue);
    frm->btnCmpImg->click();
    EXPECT_EQ(frm->pgDsp->currentWidget(), frm->tbDsp3);
    EXPECT_EQ(frm->imgCOrg->picture(), original);
    ASSERT_FALSE(frm->imgCPrv->picture().isNull());
    EXPECT_TRUE(near(frm->imgCPrv->picture().pixel(20, 15) & 0xFFFFFF, 0x0000FF));
    // The comparison picture is written to "$c." plus the format in the temporary folder.
    EXPECT_TRUE(QFile::exists(temp + "$c.JPG"));

    // A failed comparison file is not stood in for by an older one.
    frm->imgBase->setPicture(unwritablePicture());
    frm->btnCmpImg->click();
    EXPECT_TRUE(frm->imgCPrv->picture().isNull());
    EXPECT_FALSE(QFile::exists(temp + "$c.JPG"));
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls().last().caption, "오류");

    // Each display button selects its own page.
    frm->btnOrgImg->click();
    EXPECT_EQ(frm->pgDsp->currentWidget(), frm->tbDsp1);
    frm->btnEditImg->click();
    EXPECT_EQ(frm->pgDsp->currentWidget(), frm->tbDsp2);
}

TEST_F(ImageEdit, SaveCopyAsksBeforeReplacingAFile)
{
    auto owned = std::make_unique<ScriptedSaveDialog>();
    // The editor owns the dialog; the raw pointer keeps the test's access to it.
    ScriptedSaveDialog *dialog = owned.get();
    frm->setSaveDialog(std::move(owned));
    frm->ImageFormat = "WMF";
    const QString target = dir.filePath("copy.jpg");

    dialog->answer = target;
    // A metafile is saved as JPEG, so the default extension and filter are JPEG's, and the dialog
    // starts in the documents folder.
    frm->btnSaveClick();
    EXPECT_EQ(dialog->DefaultExt, "JPG");
    EXPECT_EQ(dialog->Filter, "JPEG Image File (*.jpg)|*.jpg|");
    EXPECT_EQ(dialog->InitialDir, dir.path());
    EXPECT_EQ(imaging::load(target).format(), imaging::FileFormat::Jpeg);
    EXPECT_TRUE(prompts->calls().isEmpty());

    writeFile(target, "keep me");
    prompts->enqueue(Prompter::Answer::No);
    // For an existing target, No leaves the file's bytes untouched.
    frm->btnSaveClick();
    EXPECT_EQ(prompts->calls().last().text,
              "이미 'copy.jpg' 파일이 있습니다.  기존 파일을 이 파일로 바꾸시겠습니까?");
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "keep me");
    kept.close();

    prompts->enqueue(Prompter::Answer::Yes);
    frm->btnSaveClick();
    EXPECT_EQ(imaging::load(target).format(), imaging::FileFormat::Jpeg);
    // Saving a copy clears Modified but applies nothing.
    EXPECT_FALSE(frm->Modified);
    EXPECT_FALSE(frm->Applied);

    dialog->answer.clear(); // cancelled
    frm->btnSaveClick();
    // Four runs, the cancelled one included.
    EXPECT_EQ(dialog->runs, 4);
}

TEST_F(ImageEdit, SaveCopyThroughTheFileDialog)
{
    frm->ImageFormat = "BMP";
    frm->imgBase->setPicture(imaging::blankImage(8, 8, kRed));
    frm->imgBase->picture();
    const QString target = dir.filePath("through dialog.bmp");
    // This runs once the modal file dialog's event loop is going. It types only the base name and
    // accepts, yet the saved file carries .bmp.
    QTimer::singleShot(0, [&] {
        auto *fileDialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(fileDialog, nullptr);
        EXPECT_EQ(fileDialog->nameFilters(), QStringList{"Bitmaps (*.bmp)"});
        fileDialog->findChild<QLineEdit *>("fileNameEdit")->setText("through dialog");
        QMetaObject::invokeMethod(fileDialog, "accept");
    });
    frm->btnSaveClick();
    EXPECT_TRUE(QFile::exists(target));
}

TEST_F(ImageEdit, ShowFillsTheInformationAndSetsUpThePages)
{
    const QString photo = dir.filePath("photo.jpg");
    TiffBuilder t(false);
    // Big-endian, with only make and model, so the grid fills rows 2 and 3.
    t.addDirectory({{0x010F, 2, 6, QByteArray("Canon\0", 6)}, {0x0110, 2, 4, QByteArray("G1\0\0", 4)}});
    QFile handOver(frm->HandOverFileName());
    ASSERT_TRUE(handOver.open(QIODevice::ReadOnly));
    writeFile(photo, withExif(handOver.readAll(), t.bytes()));
    const QString cut = dir.filePath("cut.jpg");
    // A JPEG cut off inside its first segment still shows name and size.
    writeFile(cut, QByteArray("\xFF\xD8\xFF\xE0\x00", 5));

    const struct
    {
        QString source;
        QStringList cells; // rows 0 to 3, two columns each
    } cases[] = {
        {photo,
         {"파일명", "photo.jpg", "파일크기", QString::number(QFileInfo(photo).size()) + " byte",
          "카메라 제조사", "Canon", "카메라 모델명", "G1"}},
        {cut, {"파일명", "cut.jpg", "파일크기", "5 byte", "", "", "", ""}},
        {dir.path(), {"", "", "", "", "", "", "", ""}},
    };
    for (const auto &c : cases) {
        TfrmImageEdit shown(temp, dir.path());
        shown.SourceFileName = c.source;
        // Non-default pages are selected first so that FormShow's set-up can be seen.
        shown.tbEditImage->setCurrentIndex(1);
        shown.pnTool->setCurrentWidget(shown.npgImgInform);
        shown.FormShow();
        for (int i = 0; i < 8; ++i) {
            // Cell i lies in row i / 2 and column i % 2, so cell 5 is row 2, column 1.
            const QTableWidgetItem *item = shown.sgPhotoInform->item(i / 2, i % 2);
            EXPECT_EQ(item ? item->text() : QString(), c.cells[i]) << c.source.toStdString() << " cell " << i;
        }
        // The set-up runs whatever the file held.
        EXPECT_EQ(shown.pnTool->currentWidget(), shown.npgImgEdit);
        EXPECT_EQ(shown.pnToolTitle->text(), "이미지 편집");
        EXPECT_EQ(shown.tbEditImage->currentIndex(), 0);
        EXPECT_EQ(shown.pgEdit->currentWidget(), shown.tbEditBasic);
        EXPECT_EQ(shown.pgDsp->currentWidget(), shown.tbDsp2);
        EXPECT_TRUE(shown.btnARect->isChecked());
        EXPECT_FALSE(shown.btnANone->isChecked());
    }
}

// A photo with camera information, shown as the user sees it; the pages are
// written to $VL_GRAB_DIR as PNG files when that is set.
TEST_F(ImageEdit, WindowShowsThePhotoOnEveryPage)
{
    QImage photo(480, 360, QImage::Format_RGB32);
    // A gradient gives each position its own colour, so a pixel shows which part of the photo is
    // drawn there.
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb(x * 255 / 480, y * 255 / 360, 160));
    TiffBuilder t(true);
    const quint32 ifd0 = t.addDirectory({{0x010F, 2, 6, QByteArray("Canon\0", 6)},
                                         {0x0110, 2, 14, QByteArray("PowerShot G1\0\0", 14)},
                                         {0x8769, 4, 1, t.u32(0)}});
    const quint32 exif = t.addDirectory({{0x829A, 5, 1, t.rational(1, 125)},
                                         {0x829D, 5, 1, t.rational(28, 10)},
                                         {0x9209, 3, 1, t.u16(16)},
                                         {0x920A, 5, 1, t.rational(63, 10)}});
    t.patch32(TiffBuilder::valueField(ifd0, 2), exif);
    const QString source = dir.filePath("IMG_0001.JPG");
    writeFile(source,
              withExif(imaging::encode(imaging::fromQImage(photo), imaging::FileFormat::Jpeg), t.bytes()));
    QFile::remove(frm->HandOverFileName());
    // The hand-over file is replaced by the photo carrying camera information.
    QFile::copy(source, frm->HandOverFileName());

    frm->imgBase->load(frm->HandOverFileName());
    frm->imgSrcImg->setPicture(photo);
    frm->SourceFileName = source;
    frm->setWindowState(Qt::WindowNoState);
    frm->resize(1032, 795);
    frm->show();
    frm->PushUndo("밝기(Brightness)...");

    const QString grabDir = qEnvironmentVariable("VL_GRAB_DIR");
    auto grab = [&](const char *name) {
        QApplication::processEvents();
        const QImage image = frm->grab().toImage();
        if (!grabDir.isEmpty())
            image.save(grabDir + "/photoedit-" + name + ".png");
        return image;
    };
    QImage edit = grab("edit");
    // The picture's top-left in window coordinates; pixel positions are read relative to it.
    const QPoint origin = frm->imgBase->viewport()->mapTo(frm.get(), QPoint(0, 0));
    EXPECT_TRUE(near(edit.pixel(origin + QPoint(240, 180)) & 0xFFFFFF, photo.pixel(240, 180) & 0xFFFFFF));

    frm->btnZoomIn->click();
    frm->btnZoomIn->click();
    edit = grab("zoomed");
    // At 160 % the photo's (100, 100) lands at (160, 160).
    EXPECT_TRUE(near(edit.pixel(origin + QPoint(160, 160)) & 0xFFFFFF, photo.pixel(100, 100) & 0xFFFFFF));

    frm->btnOrgImg->click();
    grab("original");
    frm->btnCmpImg->click();
    grab("compare");
    frm->tbEditImage->setCurrentIndex(1);
    grab("detail");
    frm->pnTool->setCurrentWidget(frm->npgImgInform);
    grab("information");
    // Rows 2, 3 and 4 take make, model and exposure time in the order the reader lists them.
    EXPECT_EQ(frm->sgPhotoInform->item(2, 1)->text(), "Canon");
    EXPECT_EQ(frm->sgPhotoInform->item(4, 1)->text(), "1/125sec");
    frm->hide();
}

} // namespace
