// The photo step's folder tree and thumbnail list through the album window:
// a folder chosen in the tree fills the list, the status counts, the
// overlay adds a photo on a second click, the arrow keys cross row ends, and
// photos dragged onto a folder move there, whole or not at all.
#include "album/albumfile/albumfolders.h"
#include "album/albumfile/tests/albumenv.h"
#include "album/mainwindow/albumforms.h"
#include "album/mainwindow/mainwindow.h"
#include "album/photostep/thumbbrowser.h"
#include "album/smallwindows/formwidgets.h"
#include "albumwindowfixture.h"
#include "photostepfixture.h"
#include "platform/core/inifile.h"
#include "platform/testmain/fulldisk.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/scriptedprompter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

using PhotoStepTest = PhotoStepFixture;

TEST_F(PhotoStepTest, AFolderChosenInTheTreeFillsTheListWhileTheWindowAnswers)
{
    const QString shots = folder(QStringLiteral("shots"));
    photos(shots, 30);
    ASSERT_TRUE(writeAll(shots + QStringLiteral("/readme.txt"), "no picture"));
    // The tree holds folders only.
    EXPECT_FALSE(w->PhotoStep().shellFolders->filter().testFlag(QDir::Files));

    choose(shots);
    EXPECT_EQ(w->PhotoStep().lvThumbnails->model(), &w->PhotoStep().ThumbBrowser->Model());
    // No item chosen yet: the page Add button is off with its grey picture.
    EXPECT_FALSE(w->PhotoStep().btnSelectImageAdd2->isEnabled());
    // While the thread draws, the window's own events still run: a timer
    // on the GUI thread fires between the batches.
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(5);
    QElapsedTimer clock;
    clock.start();
    while (w->PhotoStep().lvThumbnails->model()->rowCount() < 20 && clock.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    saveGrab(w->grab().toImage(), "photostep-filling.png");
    waitForList();
    EXPECT_GT(ticks, 0);
    EXPECT_EQ(w->PhotoStep().ThumbBrowser->FileNames().size(), 30);
    EXPECT_EQ(status(), QStringLiteral("이미지 30개        "));

    clickItem(1);
    EXPECT_EQ(status(), QStringLiteral("이미지 30개 중 2번째        "));
    EXPECT_EQ(w->PhotoStep().LastThumbIndex(), 1);
    EXPECT_TRUE(w->PhotoStep().btnSelectImageAdd2->isEnabled());
    // The overlay stands over the item with its thumbnail, 4 pixels taller.
    ASSERT_TRUE(w->PhotoStep().pnThumbDsp->isVisible());
    const QRect item =
        w->PhotoStep().lvThumbnails->visualRect(w->PhotoStep().lvThumbnails->model()->index(1, 0));
    EXPECT_EQ(w->PhotoStep().pnThumbDsp->geometry(),
              QRect(item.left(), item.top(), item.width(), kThumbSide + 4));
    EXPECT_EQ(w->PhotoStep().Image->pixmap().toImage(),
              w->PhotoStep().ThumbBrowser->Model().Picture(1).toImage());
    saveGrab(w->grab().toImage(), "photostep-selected.png");

    // Another folder empties the list and hides the overlay.
    const QString empty = folder(QStringLiteral("empty"));
    choose(empty);
    waitForList();
    EXPECT_EQ(w->PhotoStep().lvThumbnails->model()->rowCount(), 0);
    EXPECT_FALSE(w->PhotoStep().pnThumbDsp->isVisible());
    EXPECT_EQ(status(), QStringLiteral("이미지 0개        "));
    EXPECT_FALSE(w->PhotoStep().btnSelectImageAdd2->isEnabled());

    // The count is the photo step's: on the next step the line is empty,
    // also when the thread reports there, and it comes back with the step.
    choose(shots);
    w->btnNextClick();
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
    EXPECT_EQ(status(), QString());
    waitForList();
    w->PhotoStep().ThumbnailsProgress();
    EXPECT_EQ(status(), QString());
    w->pgMain->setCurrentWidget(w->tbStep2);
    w->ShowStepHelp();
    EXPECT_EQ(status(), QStringLiteral("이미지 30개        "));
}

TEST_F(PhotoStepTest, TheGreyAddPictureComesFromTheAlbumFoldersSettings)
{
    // An album folder the settings name elsewhere than the documents
    // folder, with its own working INI and pictures.
    const QString album = folder(QStringLiteral("elsewhere/album")) + u'/';
    ASSERT_TRUE(writeAll(album + kWorkingIniName, "[IMAGE]\r\nAdd_D=grey add.png\r\nAdd_E=add.png\r\n"));
    QImage grey(12, 10, QImage::Format_RGB32);
    grey.fill(Qt::darkGreen);
    ASSERT_TRUE(grey.save(album + QStringLiteral("grey add.png")));
    ASSERT_NE(album, w->DocumentsDir + QStringLiteral("Velmora/MirevaFolibook/"));
    w->AlbumDir = album;

    const QString shots = folder(QStringLiteral("shots"));
    photos(shots, 1);
    choose(shots);
    waitForList();
    EXPECT_FALSE(w->PhotoStep().btnSelectImageAdd2->isEnabled());
    EXPECT_EQ(w->PhotoStep().imgSelectImageAdd2->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              grey);
}

TEST_F(PhotoStepTest, ClosingTheWindowMidScanStopsTheThread)
{
    const QString shots = folder(QStringLiteral("shots"));
    photos(shots, 60);
    choose(shots);
    // The first batch is in; the thread draws the next ones as the window
    // goes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w->PhotoStep().lvThumbnails->model()->rowCount() > 0; }, 30000));
    const QPointer<TThumbBrowser> browser = w->PhotoStep().ThumbBrowser.get();
    ASSERT_TRUE(browser->Scanning());
    ASSERT_LT(w->PhotoStep().lvThumbnails->model()->rowCount(), 60);
    forms.reset();
    w = nullptr;
    // The browser went with the window, its thread stopped and joined
    // before it: what the scan still had on its way reaches nothing.
    EXPECT_TRUE(browser.isNull());
    QTest::qWait(200);
}

TEST_F(PhotoStepTest, ASecondClickOnTheOverlayAddsThePhotoOnce)
{
    const QString shots = folder(QStringLiteral("shots"));
    photos(shots, 3);
    choose(shots);
    waitForList();
    struct Case
    {
        const char *what;
        std::function<void()> act;
        int added;
    };
    const Case cases[] = {
        {"a click", [&] { QTest::mouseClick(w->PhotoStep().Image, Qt::LeftButton); }, 1},
        {"a double click", [&] { QTest::mouseDClick(w->PhotoStep().Image, Qt::LeftButton); }, 1},
        {"a click after the 500 ms",
         [&] {
             ASSERT_TRUE(QTest::qWaitFor([&] { return w->PhotoStep().PreviewClickState() == 0; }, 5000));
             QTest::mouseClick(w->PhotoStep().Image, Qt::LeftButton);
         },
         0},
    };
    for (const Case &c : cases) {
        const int before = filledPages();
        clickItem(0);
        ASSERT_TRUE(w->PhotoStep().pnThumbDsp->isVisible()) << c.what;
        EXPECT_EQ(w->PhotoStep().PreviewClickState(), 1) << c.what;
        c.act();
        EXPECT_EQ(filledPages() - before, c.added) << c.what;
        // The half-second timer ends the click state (later on a loaded
        // machine, never sooner than the case above needs).
        EXPECT_TRUE(QTest::qWaitFor([&] { return w->PhotoStep().PreviewClickState() == 0; }, 5000)) << c.what;
    }
    EXPECT_EQ(pageEntry(1), shots + QStringLiteral("/photo00.jpg"));
}

TEST_F(PhotoStepTest, ArrowKeysGoOnFromARowsEnds)
{
    const QString shots = folder(QStringLiteral("shots"));
    photos(shots, 12);
    choose(shots);
    waitForList();
    QListView *list = w->PhotoStep().lvThumbnails;
    // The first item of the second row.
    int rowStart = 1;
    while (rowStart < 12 && list->visualRect(list->model()->index(rowStart, 0)).top() ==
                                list->visualRect(list->model()->index(0, 0)).top())
        ++rowStart;
    ASSERT_LT(rowStart, 12) << "the list shows one row only";
    ASSERT_GE(rowStart, 2);

    clickItem(rowStart);
    QTest::keyClick(list, Qt::Key_Left);
    EXPECT_EQ(list->currentIndex().row(), rowStart - 1);
    EXPECT_EQ(selectedRows(), QList<int>{rowStart - 1});
    QTest::keyClick(list, Qt::Key_Right);
    EXPECT_EQ(list->currentIndex().row(), rowStart);
    EXPECT_EQ(selectedRows(), QList<int>{rowStart});
    // Shift keeps what was selected.
    QTest::keyClick(list, Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(selectedRows(), (QList<int>{rowStart - 1, rowStart}));
    // The very first item has nothing before it.
    clickItem(0);
    QTest::keyClick(list, Qt::Key_Left);
    EXPECT_EQ(list->currentIndex().row(), 0);
    EXPECT_EQ(selectedRows(), QList<int>{0});
}

TEST_F(PhotoStepTest, PhotosDraggedOntoAFolderMoveThereAndLeaveTheList)
{
    const QString shots = folder(QStringLiteral("shots"));
    const QString target = folder(QStringLiteral("shots/keep"));
    photos(shots, 5);
    choose(shots);
    waitForList();
    ASSERT_EQ(w->PhotoStep().lvThumbnails->model()->rowCount(), 5);
    clickItem(1);
    clickItem(3, Qt::ControlModifier);
    ASSERT_EQ(selectedRows(), (QList<int>{1, 3}));

    const QModelIndex node = w->PhotoStep().shellFolders->index(target);
    w->PhotoStep().tvShell->scrollTo(node);
    ASSERT_TRUE(w->PhotoStep().tvShellDragOver(node, w->PhotoStep().lvThumbnails));
    EXPECT_FALSE(w->PhotoStep().tvShellDragOver(node, w->PhotoStep().Image));
    w->PhotoStep().tvShellDragDrop(node, w->PhotoStep().lvThumbnails);

    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/photo01.jpg")));
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/photo03.jpg")));
    EXPECT_FALSE(QFileInfo::exists(shots + QStringLiteral("/photo01.jpg")));
    EXPECT_EQ(w->PhotoStep().ThumbBrowser->FileNames(),
              (QStringList{QStringLiteral("photo00.jpg"), QStringLiteral("photo02.jpg"),
                           QStringLiteral("photo04.jpg")}));
    // The item now at the first moved one's place is selected, and the
    // pictures stayed with their names.
    EXPECT_EQ(selectedRows(), QList<int>{1});
    EXPECT_EQ(w->PhotoStep().lvThumbnails->currentIndex().row(), 1);
    EXPECT_EQ(status(), QStringLiteral("이미지 3개 중 2번째        "));
    EXPECT_EQ(w->PhotoStep().ThumbBrowser->Model().Picture(1).toImage(),
              w->PhotoStep().Image->pixmap().toImage());
}

TEST_F(PhotoStepTest, AMoveReplacesNothingFollowsNoLinkAndSkipsTheShownFolder)
{
    const QString shots = folder(QStringLiteral("shots"));
    const QString target = folder(QStringLiteral("target"));
    photos(shots, 4);
    // photo01 is already in the target, photo02 is a link.
    ASSERT_TRUE(writeAll(target + QStringLiteral("/photo01.jpg"), "theirs"));
    QFile::remove(shots + QStringLiteral("/photo02.jpg"));
    ASSERT_TRUE(QFile::link(shots + QStringLiteral("/photo00.jpg"), shots + QStringLiteral("/photo02.jpg")));
    const QString linked = env.path(QStringLiteral("linked"));
    ASSERT_TRUE(QFile::link(target, linked));
    choose(shots);
    waitForList();
    ASSERT_EQ(w->PhotoStep().lvThumbnails->model()->rowCount(), 4);
    const auto selectAll = [&] {
        w->PhotoStep().lvThumbnails->setFocus();
        clickItem(0);
        clickItem(3, Qt::ShiftModifier);
        ASSERT_EQ(selectedRows(), (QList<int>{0, 1, 2, 3}));
    };

    // A drop that comes from no list of this window (another program's
    // files) moves nothing, even onto a good folder.
    selectAll();
    {
        const QModelIndex node = w->PhotoStep().shellFolders->index(target);
        w->PhotoStep().tvShell->scrollTo(node);
        const QPoint at = w->PhotoStep().tvShell->visualRect(node).center();
        QMimeData mime;
        mime.setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), QByteArray());
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(w->PhotoStep().tvShell->viewport(), &enter);
        EXPECT_FALSE(enter.isAccepted());
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(w->PhotoStep().tvShell->viewport(), &drop);
        EXPECT_EQ(w->PhotoStep().ThumbBrowser->FileNames().size(), 4);
        EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/photo00.jpg")));
    }

    // Onto the shown folder, and onto a link to a folder: nothing moves.
    for (const QString &onto : {shots, linked}) {
        selectAll();
        w->PhotoStep().tvShellDragDrop(w->PhotoStep().shellFolders->index(onto), w->PhotoStep().lvThumbnails);
        EXPECT_EQ(w->PhotoStep().ThumbBrowser->FileNames().size(), 4) << onto.toStdString();
        EXPECT_TRUE(QFileInfo::exists(shots + QStringLiteral("/photo00.jpg")));
    }
    EXPECT_TRUE(prompts.prompter().calls().isEmpty());

    // Into the target: the two plain files go, the one whose name is taken
    // and the link stay listed, and the user is told.
    selectAll();
    w->PhotoStep().tvShellDragDrop(w->PhotoStep().shellFolders->index(target), w->PhotoStep().lvThumbnails);
    EXPECT_EQ(readAll(target + QStringLiteral("/photo01.jpg")), QByteArray("theirs"));
    EXPECT_TRUE(QFileInfo(shots + QStringLiteral("/photo02.jpg")).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/photo02.jpg")));
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/photo00.jpg")));
    EXPECT_TRUE(QFileInfo::exists(target + QStringLiteral("/photo03.jpg")));
    EXPECT_EQ(w->PhotoStep().ThumbBrowser->FileNames(),
              (QStringList{QStringLiteral("photo01.jpg"), QStringLiteral("photo02.jpg")}));
    ASSERT_EQ(prompts.prompter().calls().size(), 1);
    EXPECT_TRUE(prompts.prompter().calls().first().text.contains(QStringLiteral("photo01.jpg")));
    EXPECT_EQ(selectedRows(), QList<int>{0});
}

// A folder on another disk, which the system cannot rename into: a photo
// goes there whole or stays where it was. Qt's rename copied it there and
// removed it even when the disk filled before its last bytes.
TEST_F(PhotoStepTest, APhotoMovedToAnotherDiskGoesWholeOrStaysWhereItWas)
{
    const QString shots = folder(QStringLiteral("shots"));
    photos(shots, 3);
    QTemporaryDir otherDisk(QStringLiteral("/dev/shm/velmora-move-XXXXXX"));
    ASSERT_TRUE(otherDisk.isValid());
    struct stat here = {}, there = {};
    ASSERT_EQ(::stat(QFile::encodeName(shots).constData(), &here), 0);
    ASSERT_EQ(::stat(QFile::encodeName(otherDisk.path()).constData(), &there), 0);
    ASSERT_NE(here.st_dev, there.st_dev) << "/dev/shm must be a file system of its own";
    const QString first = shots + QStringLiteral("/photo00.jpg");
    const QByteArray photo = readAll(first);
    choose(shots);
    waitForList();
    const QModelIndex node = w->PhotoStep().shellFolders->index(otherDisk.path());
    ASSERT_TRUE(node.isValid());

    // The disk fills one byte before the photo's end.
    clickItem(0);
    {
        const FullDisk disk(rlim_t(photo.size() - 1));
        w->PhotoStep().tvShellDragDrop(node, w->PhotoStep().lvThumbnails);
    }
    EXPECT_EQ(readAll(first), photo);
    EXPECT_TRUE(
        QDir(otherDisk.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(w->PhotoStep().ThumbBrowser->FileNames().size(), 3);
    ASSERT_EQ(prompts.prompter().calls().size(), 1);
    EXPECT_TRUE(prompts.prompter().calls().first().text.contains(QStringLiteral("photo00.jpg")));

    // With room, it goes whole and leaves the list.
    clickItem(0);
    w->PhotoStep().tvShellDragDrop(node, w->PhotoStep().lvThumbnails);
    EXPECT_EQ(readAll(otherDisk.filePath(QStringLiteral("photo00.jpg"))), photo);
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_EQ(w->PhotoStep().ThumbBrowser->FileNames(),
              (QStringList{QStringLiteral("photo01.jpg"), QStringLiteral("photo02.jpg")}));
    EXPECT_EQ(prompts.prompter().calls().size(), 1);
}

} // namespace
