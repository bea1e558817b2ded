// The photo step's slots through the album window: photos whose folder or
// file names the working INI's code page cannot hold go into the album and
// come back with it, an add or a delete that fails leaves the slot as it
// was and says why, and the cover's Add with a cover in place says how to
// change it.
#include "album/albumfile/albumfolders.h"
#include "album/albumfile/workingini.h"
#include "album/albumfile/workingphoto.h"
#include "albumwindowfixture.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/image.h"
#include "platform/core/cp949.h"
#include "platform/core/inifile.h"
#include "platform/core/savefile.h"
#include "platform/graphics/picture.h"
#include "platform/imaging/tests/jpegverdictcases.h"
#include "platform/testmain/fulldisk.h"
#include "platform/ui/scriptedprompter.h"

#include <QAction>
#include <QBuffer>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QUrl>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <optional>

namespace {

class AlbumSlotsTest : public ::testing::Test, protected AlbumWindowFixture
{
protected:
    AlbumSlotsTest()
    {
        openWindow(QSize(1000, 700));
        toPhotoStep();
    }
    ~AlbumSlotsTest() override { closeWindow(); }

    // A JPEG of one colour at path.
    static QString photo(const QString &path, QColor colour, QSize size = QSize(400, 300))
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        EXPECT_TRUE(image.save(path, "JPEG", 95)) << path.toStdString();
        return path;
    }
    // The middle of a picture is of the colour, as a JPEG keeps it.
    static bool showsColour(const QImage &image, QColor colour)
    {
        if (image.isNull())
            return false;
        const QColor middle = image.pixelColor(image.width() / 2, image.height() / 2);
        return std::abs(middle.red() - colour.red()) < 40 && std::abs(middle.green() - colour.green()) < 40 &&
               std::abs(middle.blue() - colour.blue()) < 40;
    }
    QString entry(const char *section, int key) const
    {
        return IniFile(w->AlbumDir + kWorkingIniName)
            .readString(QLatin1String(section), QString::number(key));
    }
    int markedSlot() const
    {
        for (int k = 1; k <= 12; ++k)
            if (w->PhotoStep().pnAddImage[static_cast<std::size_t>(k - 1)]->property("Marked").toBool())
                return k;
        return 0;
    }
    QStringList texts()
    {
        QStringList out;
        for (const auto &call : prompts->calls())
            out.append(call.text);
        return out;
    }
    // The thumbnail list's row named name clicked, as a user picks it.
    void clickPhoto(const QString &name)
    {
        QAbstractItemModel *items = w->PhotoStep().lvThumbnails->model();
        const QModelIndexList found =
            items->match(items->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        w->PhotoStep().lvThumbnails->scrollTo(found.first());
        clickItem(found.first().row());
        ASSERT_EQ(w->PhotoStep().lvThumbnails->currentIndex(), found.first());
    }
    // The list's chosen photo dragged onto a slot as the window system
    // delivers it: enter, move, drop.
    static void drop(QWidget *target)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QStringLiteral("/elsewhere.jpg"))});
        const QPointF at = QRectF(target->rect()).center();
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(target, &dropped);
    }
    // The only picture object of label n of a designer (the current label
    // as on the surface), or nothing.
    static QImage pictureOn(TVLDesigner &designer, int n)
    {
        TVLDesignerModel &m = designer.Model();
        m.SaveCurrentLabel();
        const auto objects = m.LoadLabelObjectList(n, false);
        if (objects.size() != 1)
            return {};
        const auto *image = dynamic_cast<const TVLImage *>(objects.front().get());
        return image ? image->GetPicture().image() : QImage();
    }
    // The album's two pages and its cover as they stand in the designers.
    void expectAlbum(const char *when)
    {
        TVLDesigner &pages = *w->DesignStep().vlPgDesigner;
        const QImage first = pictureOn(pages, kPageLabels[0]);
        EXPECT_EQ(first.size(), QSize(800, 600)) << when;
        EXPECT_TRUE(showsColour(first, Qt::red)) << when;
        EXPECT_TRUE(showsColour(pictureOn(pages, kPageLabels[1]), Qt::blue)) << when;
        const QImage cover = pictureOn(*w->DesignStep().vlCvDesigner, 1);
        EXPECT_EQ(cover.size(), QSize(300, 400)) << when;
        EXPECT_TRUE(showsColour(cover, Qt::green)) << when;
    }

    ScriptedPrompterGuard prompts;
};

TEST_F(AlbumSlotsTest, PhotosWithEmojiInTheirNamesGoIntoTheAlbumAndComeBackWithIt)
{
    const QString summer = photoDir() + QStringLiteral("/여름 사진 😀");
    const QString turned = photo(summer + QStringLiteral("/회전 6.jpg"), Qt::red);
    photo(summer + QStringLiteral("/표지 🎉.jpg"), Qt::green, QSize(300, 400));
    photo(photoDir() + QStringLiteral("/회전 🌀.jpg"), Qt::blue);

    // In the emoji folder: page 1 by Add, the cover by its Add.
    choose(summer);
    waitForList();
    ASSERT_EQ(w->PhotoStep().lvThumbnails->model()->rowCount(), 2);
    clickPhoto(QStringLiteral("회전 6.jpg"));
    click(w->PhotoStep().btnSelectImageAdd2);
    clickPhoto(QStringLiteral("표지 🎉.jpg"));
    click(w->PhotoStep().btnSelectImageAdd1);
    // In the folder above: the emoji file onto page 2 by a second click on
    // the overlay.
    choose(photoDir());
    waitForList();
    clickPhoto(QStringLiteral("회전 🌀.jpg"));
    QTest::mouseClick(w->PhotoStep().Image, Qt::LeftButton);
    ASSERT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();

    for (int k : {1, 2}) {
        EXPECT_EQ(QImageReader(w->TempDir + QString::number(k) + QStringLiteral(".jpg")).size(),
                  QSize(800, 600));
        EXPECT_FALSE(entry("Page", k).isEmpty());
    }
    EXPECT_TRUE(showsColour(w->PhotoStep().imgPgAdd[0]->Picture(), Qt::red));
    EXPECT_TRUE(showsColour(w->PhotoStep().imgPgAdd[1]->Picture(), Qt::blue));
    EXPECT_TRUE(showsColour(w->PhotoStep().imgCvAdd1->Picture(), Qt::green));
    EXPECT_EQ(markedSlot(), 3);
    // The working INI stays code page 949 text: the names as that code page
    // writes them, the emoji its stand-in, and every byte reads back.
    const QByteArray ini = readAll(w->AlbumDir + kWorkingIniName);
    EXPECT_TRUE(ini.contains(encodeCp949(QStringLiteral("/회전 6.jpg"))));
    EXPECT_FALSE(ini.contains(QStringLiteral("회전").toUtf8()));
    int invalid = -1;
    decodeCp949(ini, &invalid);
    EXPECT_EQ(invalid, 0);
    EXPECT_EQ(entry("Page", 1), decodeCp949(encodeCp949(turned)));
    w->PhotoStep().SlidePages(true);
    EXPECT_TRUE(keepGrab(w->grab().toImage(), QStringLiteral("step2-emoji-names")));

    // On the pages and the cover, nothing reported missing.
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
    expectAlbum("in the design step");

    // Saved, closed (the temporary folder emptied) and opened again: the
    // album holds its photos itself.
    const QString album = w->DesignDir + QStringLiteral("여름.mfb");
    SetFileDialogRunner(
        [&](QWidget *, const QString &, const QString &, const QString &, bool) { return album; });
    w->Action(QStringLiteral("FileSaveAsCmd"))->trigger();
    ASSERT_EQ(w->FileName, album);
    ASSERT_TRUE(w->FileCloseCmdExecute());
    EXPECT_FALSE(QFile::exists(w->TempDir + QStringLiteral("1.jpg")));
    w->Action(QStringLiteral("FileOpenCmd"))->trigger();
    SetFileDialogRunner(nullptr);
    ASSERT_EQ(w->FileName, album);
    expectAlbum("saved and opened");
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
}

TEST_F(AlbumSlotsTest, AnAddThatFailsKeepsTheSlotsEarlierPhoto)
{
    const QString kept = photo(photoDir() + QStringLiteral("/a.jpg"), Qt::red);
    const QString gone = photo(photoDir() + QStringLiteral("/사라짐 😀.jpg"), Qt::blue);
    const QString cut = photoDir() + QStringLiteral("/잘림.jpg");
    {
        const QByteArray whole = readAll(photo(cut, Qt::blue));
        ASSERT_TRUE(writeAll(cut, whole.left(whole.size() / 2)));
    }
    // Whole, with its end marker, but without the Huffman tables its data
    // was coded with.
    const QString damaged = photoDir() + QStringLiteral("/손상.jpg");
    ASSERT_TRUE(writeAll(damaged, imaging::test::withoutHuffmanTables(imaging::test::jpegBytesOf(
                                      imaging::test::seededPhoto(400, 300),
                                      vips::VImage::option()->set("optimize_coding", true)))));
    // A name the working INI has no line for.
    const QString broken = photo(photoDir() + QStringLiteral("/줄\n바꿈.jpg"), Qt::blue);
    const QString good = photo(photoDir() + QStringLiteral("/파랑.jpg"), Qt::blue);
    showPhotos();
    clickPhoto(QStringLiteral("a.jpg"));
    click(w->PhotoStep().btnSelectImageAdd2);
    ASSERT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
    const QImage earlier = w->PhotoStep().imgPgAdd[0]->Picture();
    const QString workingFile = w->TempDir + QStringLiteral("1.jpg");
    const QByteArray working = readAll(workingFile);
    ASSERT_FALSE(earlier.isNull());
    // A disk full after the working INI takes the new entry: the new
    // working photo (smaller than a write buffer, which a plain QSaveFile
    // commits cut) no longer fits.
    const qint64 roomForTheEntry = QFileInfo(w->AlbumDir + kWorkingIniName).size() + 512;
    ASSERT_GT(WorkingPhotoBytes(good).size(), roomForTheEntry);
    ASSERT_LT(WorkingPhotoBytes(good).size(), 16384);

    struct Case
    {
        const char *what;
        QString file;
        QStringList said;
        qint64 fullDisk = 0;
    };
    const Case cases[] = {
        {"a file gone since it was listed", gone, {gone}},
        {"a file cut short", cut, {cut, QStringLiteral("중간에 끊겨")}},
        {"a file damaged inside", damaged, {damaged, QStringLiteral("손상되었습니다")}},
        {"a name with a line break", broken, {broken, QStringLiteral("기록할 수 없어")}},
        {"a full disk", good, {workingFile, FileFailureReason(EFBIG)}, roomForTheEntry},
    };
    ASSERT_TRUE(QFile::remove(gone));
    const std::pair<const char *, std::function<void()>> routes[] = {
        {"Add on the marked slot",
         [&] {
             w->PhotoStep().MarkSlot(1);
             click(w->PhotoStep().btnSelectImageAdd2);
         }},
        {"a drop on the slot", [&] {
             w->PhotoStep().MarkSlot(5);
             drop(w->PhotoStep().imgPgAdd[0]);
         }}};
    for (const Case &c : cases) {
        for (const auto &[how, act] : routes) {
            SCOPED_TRACE(std::string(c.what) + ", " + how);
            prompts->clear();
            clickPhoto(QFileInfo(c.file).fileName());
            {
                std::optional<FullDisk> disk;
                if (c.fullDisk)
                    disk.emplace(c.fullDisk);
                act();
            }
            ASSERT_EQ(prompts->calls().size(), 1);
            EXPECT_EQ(prompts->calls().first().caption, QStringLiteral("오류"));
            for (const QString &said : c.said)
                EXPECT_TRUE(texts().first().contains(said)) << texts().first().toStdString();
            EXPECT_EQ(entry("Page", 1), kept);
            EXPECT_EQ(w->PhotoStep().imgPgAdd[0]->Picture(), earlier);
            EXPECT_EQ(readAll(w->TempDir + QStringLiteral("1.jpg")), working);
            // The slot stays marked for another try.
            EXPECT_EQ(markedSlot(), 1);
            EXPECT_TRUE(w->PhotoStep().btnSelectImageDelete2->isEnabled());
        }
    }

    // Page 1 goes on with its photo.
    prompts->clear();
    click(w->btnNext);
    ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
    EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
    EXPECT_TRUE(showsColour(pictureOn(*w->DesignStep().vlPgDesigner, kPageLabels[0]), Qt::red));
}

// A full working INI: a delete leaves the photo in its slot and in the
// INI, and an add whose working photo does not fit, and whose entry then
// cannot be put back either, says both.
TEST_F(AlbumSlotsTest, AnEntryTheWorkingFileCannotTakeIsSaidAndTheSlotLeftAsItWas)
{
    // A long name: the INI grows again when it is put back.
    const QString longName = QString(80, u'a') + QStringLiteral(".jpg");
    const QString kept = photo(photoDir() + u'/' + longName, Qt::red);
    const QString newer = photo(photoDir() + QStringLiteral("/b.jpg"), Qt::blue);
    const QString cover = photo(photoDir() + QStringLiteral("/c.jpg"), Qt::green);
    showPhotos();
    clickPhoto(longName);
    click(w->PhotoStep().btnSelectImageAdd2);
    w->PhotoStep().SlidePages(true);
    clickPhoto(QStringLiteral("c.jpg"));
    click(w->PhotoStep().btnSelectImageAdd1);
    ASSERT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
    ASSERT_TRUE(w->PhotoStep().btnSelectImageDelete1->isEnabled());
    w->PhotoStep().SlidePages(false);
    const QString ini = w->AlbumDir + kWorkingIniName;
    const QString workingFile = w->TempDir + QStringLiteral("1.jpg");
    const QByteArray working = readAll(workingFile);
    const QImage page = w->PhotoStep().imgPgAdd[0]->Picture();
    const QImage coverShown = w->PhotoStep().imgCvAdd1->Picture();
    ASSERT_FALSE(page.isNull());
    ASSERT_FALSE(coverShown.isNull());

    struct Delete
    {
        const char *what;
        QWidget *button;
        ImageBox *slot;
        const char *section;
        QString entry;
    };
    const Delete deletes[] = {
        {"a page's photo", w->PhotoStep().btnSelectImageDelete2, w->PhotoStep().imgPgAdd[0], "Page", kept},
        {"the cover", w->PhotoStep().btnSelectImageDelete1, w->PhotoStep().imgCvAdd1, "Cover", cover},
    };
    for (const Delete &d : deletes) {
        SCOPED_TRACE(d.what);
        prompts->clear();
        const QImage before = d.slot->Picture();
        w->PhotoStep().MarkSlot(1);
        {
            const FullDisk disk(64);
            click(d.button);
        }
        ASSERT_EQ(texts().size(), 1);
        EXPECT_TRUE(texts().first().contains(ini)) << texts().first().toStdString();
        EXPECT_TRUE(texts().first().contains(FileFailureReason(EFBIG))) << texts().first().toStdString();
        EXPECT_EQ(d.slot->Picture(), before);
        EXPECT_EQ(entry(d.section, 1), d.entry);
    }

    // The shorter entry fits, the working photo and the earlier entry do not.
    prompts->clear();
    const qint64 iniSize = QFileInfo(ini).size();
    ASSERT_GT(WorkingPhotoBytes(newer).size(), iniSize);
    clickPhoto(QStringLiteral("b.jpg"));
    w->PhotoStep().MarkSlot(1);
    {
        const FullDisk disk(iniSize - 1);
        click(w->PhotoStep().btnSelectImageAdd2);
    }
    ASSERT_EQ(texts().size(), 1);
    for (const QString &said :
         {workingFile, ini, FileFailureReason(EFBIG), QStringLiteral("되돌려 기록하지 못했습니다")})
        EXPECT_TRUE(texts().first().contains(said)) << texts().first().toStdString();
    EXPECT_EQ(readAll(workingFile), working);
    EXPECT_EQ(w->PhotoStep().imgPgAdd[0]->Picture(), page);
}

TEST_F(AlbumSlotsTest, AddWithACoverInPlaceSaysHowToChangeItAndKeepsTheCover)
{
    const QString first = photo(photoDir() + QStringLiteral("/a.jpg"), Qt::red);
    const QString second = photo(photoDir() + QStringLiteral("/b.jpg"), Qt::blue);
    showPhotos();
    w->PhotoStep().SlidePages(true);
    clickPhoto(QStringLiteral("a.jpg"));
    click(w->PhotoStep().btnSelectImageAdd1);
    ASSERT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
    const QImage earlier = w->PhotoStep().imgCvAdd1->Picture();
    ASSERT_TRUE(showsColour(earlier, Qt::red));

    // Another photo and Add: the cover stays, the user is told what to do.
    clickPhoto(QStringLiteral("b.jpg"));
    click(w->PhotoStep().btnSelectImageAdd1);
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls().first().caption, QStringLiteral("안내"));
    EXPECT_EQ(texts().first(),
              QStringLiteral("이미 앨범 커버에 이미지가 있습니다.\r\n"
                             "다른 이미지로 바꾸려면 먼저 삭제 버튼으로 커버 이미지를 삭제한 후 "
                             "다시 추가해 주십시요."));
    EXPECT_EQ(w->PhotoStep().imgCvAdd1->Picture(), earlier);
    EXPECT_EQ(entry("Cover", 1), first);
    EXPECT_TRUE(w->PhotoStep().btnSelectImageDelete1->isEnabled());

    // Doing what it says changes the cover, with nothing more to say.
    click(w->PhotoStep().btnSelectImageDelete1);
    click(w->PhotoStep().btnSelectImageAdd1);
    EXPECT_EQ(prompts->calls().size(), 1);
    EXPECT_TRUE(showsColour(w->PhotoStep().imgCvAdd1->Picture(), Qt::blue));
    EXPECT_EQ(entry("Cover", 1), second);
    EXPECT_TRUE(keepGrab(w->grab().toImage(), QStringLiteral("step2-cover-changed")));
}

// The cover's Delete is offered exactly while the cover holds a photo,
// whatever came before: an Add into an empty cover, an Add refused for the
// cover in place, a Delete, a page's Add and Delete between them, the album
// closed; and clicked as a user clicks it, right after the Add, it empties
// the cover.
TEST_F(AlbumSlotsTest, TheCoversDeleteIsOfferedWheneverTheCoverHoldsAPhoto)
{
    const QString names[] = {QStringLiteral("a.jpg"), QStringLiteral("b.jpg"), QStringLiteral("c.jpg")};
    const QColor colours[] = {Qt::red, Qt::blue, Qt::green};
    for (int i = 0; i < 3; ++i)
        photo(photoDir() + u'/' + names[i], colours[i]);
    showPhotos();
    w->PhotoStep().SlidePages(true);
    ClickPanel *remove = w->PhotoStep().btnSelectImageDelete1;
    const auto expectDeleteFollowsTheCover = [&](const std::string &when) {
        const bool holds = !w->PhotoStep().imgCvAdd1->Picture().isNull();
        EXPECT_EQ(holds, !entry("Cover", 1).isEmpty()) << when;
        EXPECT_EQ(remove->isEnabled(), holds) << when;
    };
    expectDeleteFollowsTheCover("at the start");
    int addsLeavingDeleteOff = 0;
    for (int add = 0; add < 28; ++add) {
        const std::string when = "add " + std::to_string(add);
        const bool taken = !entry("Cover", 1).isEmpty();
        const QString before = entry("Cover", 1);
        const QImage shownBefore = w->PhotoStep().imgCvAdd1->Picture();
        prompts->clear();
        clickPhoto(names[add % 3]);
        click(w->PhotoStep().btnSelectImageAdd1);
        // A cover in place stays, and the user is told how to change it.
        EXPECT_EQ(texts().size(), taken ? 1 : 0) << when;
        EXPECT_EQ(entry("Cover", 1), taken ? before : photoDir() + u'/' + names[add % 3]) << when;
        if (taken)
            EXPECT_EQ(w->PhotoStep().imgCvAdd1->Picture(), shownBefore) << when;
        else
            EXPECT_TRUE(showsColour(w->PhotoStep().imgCvAdd1->Picture(), colours[add % 3])) << when;
        expectDeleteFollowsTheCover(when);
        addsLeavingDeleteOff += remove->isEnabled() ? 0 : 1;
        switch (add % 4) {
        case 0:
            click(remove);
            break;
        case 1:
            // A page's photo comes and goes before the cover's Delete.
            w->PhotoStep().MarkSlot(1);
            click(w->PhotoStep().btnSelectImageAdd2);
            expectDeleteFollowsTheCover(when + ", a page added");
            click(w->PhotoStep().btnSelectImageDelete2);
            expectDeleteFollowsTheCover(when + ", the page deleted");
            click(remove);
            break;
        case 2:
            // Kept: the next Add is refused.
            continue;
        default:
            click(remove);
            expectDeleteFollowsTheCover(when + ", deleted");
            // A second click finds nothing to delete.
            click(remove);
            break;
        }
        EXPECT_TRUE(w->PhotoStep().imgCvAdd1->Picture().isNull()) << when;
        expectDeleteFollowsTheCover(when + ", deleted");
    }
    EXPECT_EQ(addsLeavingDeleteOff, 0);

    // The album closed with a cover in place, and a new one begun: its
    // cover is empty and has nothing to delete.
    clickPhoto(names[0]);
    click(w->PhotoStep().btnSelectImageAdd1);
    ASSERT_TRUE(remove->isEnabled());
    ASSERT_TRUE(w->FileCloseCmdExecute());
    toPhotoStep();
    expectDeleteFollowsTheCover("in a new album");
    EXPECT_TRUE(w->PhotoStep().imgCvAdd1->Picture().isNull());
}

// A JPEG gets one verdict in the page slot and in the cover: one with a
// quirk in its header only goes in, a CMYK photo in the colours the
// picture holder shows it in on a label, and a damaged or cut one is
// refused naming the file in the sentence the picture holder says. The
// damaged fixture whose header claims 1 × 20000 is called damaged, not
// too narrow; a sound strip is refused for its proportions.
TEST_F(AlbumSlotsTest, AJpegGetsOneVerdictInThePageAndCoverSlots)
{
    using imaging::test::JpegVerdict;
    std::vector<imaging::test::JpegVerdictCase> cases = imaging::test::jpegVerdictCases(400, 300);
    cases.push_back({"CMYK with an Adobe marker", imaging::test::cmykJpeg(400, 300), JpegVerdict::Taken});
    cases.push_back({"damaged fixture claiming 1 x 20000",
                     readAll(QStringLiteral(VL_TEST_DATA "/damaged-huffman.jpg")), JpegVerdict::Damaged});
    QStringList files;
    for (size_t i = 0; i < cases.size(); ++i) {
        files.append(photoDir() + QStringLiteral("/%1.jpg").arg(i));
        ASSERT_TRUE(writeAll(files.last(), cases[i].bytes));
    }
    const QString strip = photoDir() + QStringLiteral("/strip.jpg");
    ASSERT_TRUE(writeAll(
        strip, imaging::test::jpegBytesOf(imaging::test::seededPhoto(1, 20000), vips::VImage::option())));
    showPhotos();
    w->PhotoStep().SlidePages(true);
    const std::pair<const char *, std::function<QImage()>> places[] = {
        {"page slot",
         [&] {
             w->PhotoStep().MarkSlot(1);
             click(w->PhotoStep().btnSelectImageAdd2);
             return w->PhotoStep().imgPgAdd[0]->Picture();
         }},
        {"cover", [&] {
             // A cover in place is deleted as the user is told to: Add,
             // which says so, then Delete.
             if (!entry("Cover", 1).isEmpty()) {
                 click(w->PhotoStep().btnSelectImageAdd1);
                 click(w->PhotoStep().btnSelectImageDelete1);
                 prompts->clear();
             }
             click(w->PhotoStep().btnSelectImageAdd1);
             return w->PhotoStep().imgCvAdd1->Picture();
         }}};
    for (const auto &[where, add] : places) {
        for (size_t i = 0; i < cases.size(); ++i) {
            const imaging::test::JpegVerdictCase &c = cases[i];
            SCOPED_TRACE(std::string(c.name) + ", " + where);
            prompts->clear();
            clickPhoto(QFileInfo(files[int(i)]).fileName());
            const QImage shown = add();
            if (c.verdict == JpegVerdict::Taken) {
                EXPECT_TRUE(texts().isEmpty()) << texts().join(u'|').toStdString();
                ASSERT_EQ(shown.width(), kWorkingPhotoWidth);
                if (c.bytes != cases.end()[-2].bytes)
                    continue;
                // Each CMYK patch's middle as the picture holder draws it
                // on a label.
                const QImage label = Picture::fromBytes(PictureKind::Jpeg, c.bytes).image();
                for (int quarter = 0; quarter < 4; ++quarter) {
                    const QColor slot =
                        shown.pixelColor((2 * quarter + 1) * shown.width() / 8, shown.height() / 2);
                    const QColor drawn =
                        label.pixelColor((2 * quarter + 1) * label.width() / 8, label.height() / 2);
                    EXPECT_LE(std::abs(slot.red() - drawn.red()) + std::abs(slot.green() - drawn.green()) +
                                  std::abs(slot.blue() - drawn.blue()),
                              12)
                        << quarter << ": " << slot.name().toStdString() << " in the slot, "
                        << drawn.name().toStdString() << " on a label";
                }
                continue;
            }
            ASSERT_EQ(prompts->calls().size(), 1);
            EXPECT_EQ(prompts->calls().first().caption, QStringLiteral("오류"));
            EXPECT_TRUE(texts().first().contains(files[int(i)])) << texts().first().toStdString();
            EXPECT_TRUE(texts().first().endsWith(imaging::test::refusalSentence(c.verdict)))
                << texts().first().toStdString();
        }
    }
    prompts->clear();
    clickPhoto(QStringLiteral("strip.jpg"));
    w->PhotoStep().MarkSlot(1);
    click(w->PhotoStep().btnSelectImageAdd2);
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_TRUE(texts().first().contains(QStringLiteral("비율이 너무 커서")))
        << texts().first().toStdString();
}

} // namespace
