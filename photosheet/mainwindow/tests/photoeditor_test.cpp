// The photo editor as the main window runs it: the quick flips and turns,
// the camera information that travels with an edited photo, the picture's
// source file, and where the keys go once the editor has closed.
#include "appkit/common/messageboxes.h"
#include "appkit/photoedit/tests/savecopyscript.h"
#include "designlib/designer/dialogs/imageinfo.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/image.h"
#include "photosheet/catalogue/tests/photoenv.h"
#include "photosheet/mainwindow/tests/windowparts.h"
#include "photosheet/photoedit/imageedit.h"
#include "photosheet/photoedit/tests/exifjpeg.h"
#include "platform/core/savefile.h"
#include "platform/core/tests/mountedfolder.h"
#include "platform/imaging/fileio.h"
#include "platform/testmain/fulldisk.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/picturefiledialog.h"
#include "platform/ui/scriptedprompter.h"

#include <QAbstractButton>
#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

class PhotoEditorRun : public ::testing::Test
{
protected:
    PhotoEditorRun()
    {
        DialogKit::setModalRunner([](QDialog &) { return int(QDialog::Rejected); });
        w = std::make_unique<TfrmPhotoEdit>(QStringList{});
        w->show();
        w->PaperChoice().ZoneItemDoubleClicked(QStringLiteral("QX-4071"));
    }
    ~PhotoEditorRun() override
    {
        w.reset();
        DialogKit::setModalRunner(nullptr);
        TEditPanel::SetImageEditHook(nullptr);
    }
    TVLDesignerModel &m() { return w->Designer().Model(); }
    // A photo from a file, placed and selected as the user adds one.
    TVLImage *addPhoto(const QByteArray &bytes, const QString &name = QStringLiteral("photo.jpg"))
    {
        const QString file = env.path(name);
        writeFile(file, bytes);
        auto *o = static_cast<TVLImage *>(m().AddObject(std::make_unique<TVLImage>(&m())));
        o->SetBoundsRect(DeviceRect{10, 20, 70, 60});
        o->SetPicture(Picture::load(file));
        o->SetSourceFileName(file);
        m().ClearSelection();
        m().SelectObject(o);
        return o;
    }
    // The camera page of the editor opened on the selected picture.
    QStringList cameraPage()
    {
        QStringList rows;
        TEditPanel::SetImageEditHook([&rows](TfrmImageEdit &editor) {
            editor.FormShow();
            for (int r = 0; r < editor.sgPhotoInform->rowCount(); ++r) {
                const QTableWidgetItem *name = editor.sgPhotoInform->item(r, 0);
                const QTableWidgetItem *value = editor.sgPhotoInform->item(r, 1);
                if (name && value)
                    rows << name->text() + '=' + value->text();
            }
        });
        w->Action(QStringLiteral("ImageEditCmd"))->trigger();
        TEditPanel::SetImageEditHook(nullptr);
        return rows;
    }

    PhotoTestEnv env;
    ScriptedPrompterGuard prompts;
    std::unique_ptr<TfrmPhotoEdit> w;
};

QByteArray jpeg(int width, int height)
{
    return imaging::encode(imaging::blankImage(width, height, clRed), imaging::FileFormat::Jpeg);
}

TEST_F(PhotoEditorRun, ATurnedPhotoKeepsItsCameraInformationThroughSaveAndReopen)
{
    TVLImage *photo = addPhoto(withCamera(jpeg(40, 20)));
    w->Action(QStringLiteral("Image90CWCmd"))->trigger();
    ASSERT_EQ(photo->GetPicture().size(), QSize(20, 40));
    EXPECT_TRUE(prompts->calls().isEmpty());
    const QString design = env.path("turned.dgi");
    ASSERT_TRUE(w->FileCommands().SaveDesignFile(design));
    ASSERT_EQ(w->FileCommands().LoadDesignFile(design).result, DesignFile::LoadResult::Loaded);
    ASSERT_EQ(m().Objects().size(), 1u);
    m().SelectObject(m().Objects().front());
    const QString rows = cameraPage().join('\n');
    for (const char *expected : {"=Canon", "=EOS 40D", "1/60", "Horizontal(Normal)"})
        EXPECT_TRUE(rows.contains(QString::fromUtf8(expected))) << expected << "\n" << rows.toStdString();
}

// A copy of the picture saved from the editor onto a full disk, over a file
// of that name: the earlier file stays whole, nothing is left beside it,
// and the user is told which file and why.
TEST_F(PhotoEditorRun, ACopySavedOntoAFullDiskKeepsTheEarlierFileAndSaysWhy)
{
    addPhoto(jpeg(400, 300));
    const QString folder = env.path("copies");
    const QString target = folder + QStringLiteral("/사본.jpg");
    const QByteArray earlier = "the copy saved before";
    ASSERT_TRUE(writeAll(target, earlier));
    prompts->enqueue(Prompter::Answer::Yes); // replace it
    int runs = 0;
    TEditPanel::SetImageEditHook([&](TfrmImageEdit &editor) {
        ++runs;
        SaveCopyOntoFullDisk(editor.btnSave, target, earlier.size() + 16);
    });
    w->Action(QStringLiteral("ImageEditCmd"))->trigger();
    ASSERT_EQ(runs, 1);
    EXPECT_EQ(readAll(target), earlier);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("사본.jpg")});
    ASSERT_FALSE(prompts->calls().isEmpty());
    EXPECT_EQ(prompts->calls().last().text,
              FileMessage(QStringLiteral("Error: ") + imaging::failureText(imaging::Failure::FileWrite),
                          target, FileFailureReason(EFBIG)));
}

// A turn on a disk that holds the turned picture but not its camera
// information: the photo comes back turned and whole, as the editor wrote
// it, without the information.  The photo is stored at a low quality, so
// the turned picture the editor writes is the larger file.
TEST_F(PhotoEditorRun, ATurnOnANearlyFullDiskKeepsTheTurnedPhotoWhole)
{
    QImage noise(200, 100, QImage::Format_RGB32);
    QRandomGenerator random(11);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random.generate() | 0xFF000000u);
    QByteArray plain;
    QBuffer buffer(&plain);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && noise.save(&buffer, "JPEG", 10));
    TVLImage *first = addPhoto(plain, QStringLiteral("plain.jpg"));
    w->Action(QStringLiteral("Image90CWCmd"))->trigger();
    ASSERT_EQ(first->GetPicture().size(), QSize(100, 200));
    const QByteArray turned = first->GetPicture().bytes();
    // Camera information larger than what the editor writes of its own.
    using E = TiffBuilder::Entry;
    TiffBuilder tiff(true);
    tiff.addDirectory(
        {E{0x010E, 2, 2001, QByteArray(2000, 'd') + '\0'}, E{0x010F, 2, 6, QByteArray("Canon\0", 6)}});
    const QByteArray camera = withExif(plain, tiff.bytes());
    ASSERT_GT(turned.size(), camera.size());

    TVLImage *second = addPhoto(camera, QStringLiteral("camera.jpg"));
    {
        const FullDisk disk(turned.size());
        w->Action(QStringLiteral("Image90CWCmd"))->trigger();
    }
    EXPECT_EQ(second->GetPicture().bytes(), turned);
    EXPECT_TRUE(prompts->calls().isEmpty());
}

TEST_F(PhotoEditorRun, TheCameraPageKeepsThePhotosNameThroughTurnsFlipsAndTheirUndo)
{
    const QByteArray bytes = withCamera(jpeg(40, 20), 3);
    TVLImage *photo = addPhoto(bytes);
    const auto sized = [](qsizetype size) { return QStringLiteral("파일크기=%1 byte").arg(size); };
    QStringList rows = cameraPage();
    ASSERT_GE(rows.size(), 2);
    EXPECT_EQ(rows[0], "파일명=photo.jpg");
    EXPECT_EQ(rows[1], sized(bytes.size()));
    EXPECT_TRUE(rows.join('\n').contains("=Rotated 180"));

    for (const char *command : {"Image90CWCmd", "ImageHFlipCmd"}) {
        SCOPED_TRACE(command);
        w->Action(QLatin1String(command))->trigger();
        rows = cameraPage();
        ASSERT_GE(rows.size(), 2);
        EXPECT_EQ(rows[0], "파일명=photo.jpg");
        // The size and the camera's words are those of the turned picture.
        EXPECT_EQ(rows[1], sized(photo->GetPicture().bytes().size()));
        const QString all = rows.join('\n');
        for (const char *expected : {"=Canon", "=EOS 40D", "=Horizontal(Normal)"})
            EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected << "\n" << all.toStdString();
    }
    // Undone, the photo is its file's again, read from the file.
    for (int i = 0; i < 2; ++i)
        w->Action(QStringLiteral("EditCancelCmd"))->trigger();
    EXPECT_EQ(photo->GetPicture().bytes(), bytes);
    rows = cameraPage();
    ASSERT_GE(rows.size(), 2);
    EXPECT_EQ(rows[0], "파일명=photo.jpg");
    EXPECT_EQ(rows[1], sized(bytes.size()));
    EXPECT_TRUE(rows.join('\n').contains("=Rotated 180"));
}

TEST_F(PhotoEditorRun, QuickCommandsSayWhyThePictureStayedAsItWas)
{
    const struct
    {
        const char *blocked; // a folder where the editor writes a file
        const char *message;
    } cases[] = {
        {"$.JPG", "수정된 이미지를 적용하지 못했습니다."},
        {"$.$$$", "사진을 편집기로 넘기지 못했습니다."},
    };
    for (const auto &c : cases) {
        for (const char *action : {"Image90CWCmd", "ImageHFlipCmd"}) {
            SCOPED_TRACE(std::string(c.blocked) + " " + action);
            TVLImage *photo = addPhoto(jpeg(40, 20));
            const Picture before = photo->GetPicture();
            const QString folder = w->Folders().PhotoTempDir + QString::fromUtf8(c.blocked);
            QFile::remove(folder);
            ASSERT_TRUE(QDir().mkpath(folder));
            prompts->clear();
            w->Action(QLatin1String(action))->trigger();
            EXPECT_EQ(photo->GetPicture(), before);
            ASSERT_EQ(prompts->calls().size(), 1);
            EXPECT_TRUE(prompts->calls()[0].text.startsWith(QString::fromUtf8(c.message)))
                << prompts->calls()[0].text.toStdString();
            ASSERT_TRUE(QDir(folder).removeRecursively());
            m().DeleteSelection();
        }
    }
}

// 사진 편집 with the editor's folder full: the box names the folder and
// why, as the program's other boxes about a file do, and the photo and the
// design stay as they were.
TEST_F(PhotoEditorRun, AFullPhotoFolderIsNamedWithWhyTheEditorDidNotOpen)
{
    TVLImage *photo = addPhoto(jpeg(40, 20));
    m().SetModified(false);
    const Picture before = photo->GetPicture();
    const QString folder = w->Folders().PhotoTempDir;
    const MountedFolder full(folder, MountedFolder::As::Full);
    if (!full.mounted())
        GTEST_SKIP() << "a full folder needs a mount, which needs root";
    auto *button = w->findChild<QAbstractButton *>(QStringLiteral("btnImageEdit"));
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible() && button->isEnabled());
    prompts->clear();
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls()[0].caption, QStringLiteral("오류"));
    EXPECT_EQ(prompts->calls()[0].text,
              QStringLiteral("사진을 편집기로 넘기지 못했습니다.\n%1\n디스크 공간이 부족합니다.")
                  .arg(QDir::toNativeSeparators(folder)));
    EXPECT_EQ(photo->GetPicture(), before);
    EXPECT_FALSE(m().Modified());
}

TEST_F(PhotoEditorRun, ChangingThePictureInItsDialogChangesItsSource)
{
    const QString second = env.path("second.jpg");
    writeFile(second, withCamera(jpeg(30, 30)));
    TVLImage *photo = addPhoto(jpeg(40, 20), QStringLiteral("first.jpg"));
    ScriptedPictureFileDialog files;
    files.enqueue(second);
    DialogKit::setModalRunner([](QDialog &d) {
        auto *info = dynamic_cast<TfrmImageInfo *>(&d);
        if (!info)
            return int(QDialog::Rejected);
        info->findChild<QPushButton *>(QStringLiteral("btChangeImage"))->click();
        return int(QDialog::Accepted);
    });
    w->Action(QStringLiteral("EditPropertyCmd"))->trigger();
    EXPECT_EQ(photo->SourceFileName(), second);
    DialogKit::setModalRunner([](QDialog &) { return int(QDialog::Rejected); });
    const QStringList rows = cameraPage();
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows[0], "파일명=second.jpg");
    EXPECT_TRUE(rows.join('\n').contains("=Canon"));
}

TEST_F(PhotoEditorRun, KeysGoToTheDesignerOnceTheEditorHasClosed)
{
    addPhoto(jpeg(40, 20));
    QApplication::setActiveWindow(w.get());
    // The command's button had the keys; the editor takes them while open.
    auto *button = w->findChild<QToolButton *>();
    ASSERT_NE(button, nullptr);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setFocus();
    DialogKit::setModalRunner([](QDialog &editor) {
        editor.show();
        QApplication::setActiveWindow(&editor);
        editor.setFocus();
        QApplication::processEvents();
        editor.hide();
        return int(QDialog::Rejected);
    });
    w->Action(QStringLiteral("ImageEditCmd"))->trigger();
    QApplication::setActiveWindow(w.get());
    QApplication::processEvents();
    EXPECT_EQ(w->focusWidget(), static_cast<QWidget *>(&w->Designer()));
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(&w->Designer()));
}

} // namespace
