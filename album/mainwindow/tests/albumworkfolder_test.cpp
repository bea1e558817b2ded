// Opening or saving an album whose working folders (the temporary folder,
// which is the page designer's label folder, and the cover designer's own
// folder) were removed while the program runs, or lie on a full disk,
// through the real window: a folder that is gone is made again and the
// album opens or is saved; one that cannot take the album refuses the open,
// naming the folder and why, and the album that was open stays as it was.
#include "album/albumfile/albumfile.h"
#include "album/albumfile/albumfolders.h"
#include "album/albumfile/tests/albumenv.h"
#include "album/albumfile/tests/albumfixtures.h"
#include "album/albumfile/workingini.h"
#include "albumwindowfixture.h"
#include "appkit/common/messageboxes.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/shapes.h"
#include "platform/core/inifile.h"
#include "platform/core/savefile.h"
#include "platform/testmain/fulldisk.h"
#include "platform/ui/scriptedprompter.h"

#include <QMenu>
#include <QToolButton>
#include <cerrno>
#include <map>
#include <optional>

namespace {

// The two ways an album is opened from the design step.
enum class Way { OpenCommand, RecentList };

class AlbumWorkFolderTest : public ::testing::Test, protected AlbumWindowFixture
{
protected:
    AlbumWorkFolderTest() { albumOnDesignStep(); }
    // A new window with an album saved on the design step: a photo on page
    // 1, a frame on it.
    void albumOnDesignStep()
    {
        closeWindow();
        DialogKit::setModalRunner([](QDialog &) { return int(QDialog::Rejected); });
        openWindow();
        toPhotoStep();
        onePhotoToDesignStep();
        QStringList frames(12, QString());
        frames[0] = QStringLiteral("rose_.wmf");
        EXPECT_TRUE(WriteFrameEntries(w->AlbumDir, frames));
        album = w->FileName;
        EXPECT_TRUE(w->FileSaveCmdExecute());
        saved = readAll(album);
        EXPECT_TRUE(saved.contains("rose_.wmf"));
        EXPECT_FALSE(page().Modified());
        prompts->clear();
    }
    ~AlbumWorkFolderTest() override
    {
        SetFileDialogRunner(nullptr);
        closeWindow();
    }

    TVLDesignerModel &page() const { return w->DesignStep().vlPgDesigner->Model(); }
    QToolButton *toolButton(const char *name) const
    {
        return w->findChild<QToolButton *>(QLatin1String(name));
    }
    void open(Way way)
    {
        if (way == Way::OpenCommand) {
            SetFileDialogRunner(
                [this](QWidget *, const QString &, const QString &, const QString &, bool) { return album; });
            click(toolButton("tbOpen"));
            SetFileDialogRunner(nullptr);
        } else {
            QMenu *menu = w->pmRecentMfb;
            ASSERT_FALSE(menu->actions().isEmpty());
            menu->popup(w->mapToGlobal(QPoint(10, 10)));
            QApplication::processEvents();
            QTest::mouseClick(menu, Qt::LeftButton, {},
                              menu->actionGeometry(menu->actions().first()).center());
        }
        QApplication::processEvents();
    }
    QStringList texts() const
    {
        QStringList out;
        for (const auto &call : prompts.prompter().calls())
            out.append(call.text);
        return out;
    }
    // The temporary folder's files and their bytes.
    std::map<QString, QByteArray> workingFiles() const
    {
        std::map<QString, QByteArray> files;
        const QDir folder(w->TempDir);
        for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden))
            files[name] = readAll(folder.filePath(name));
        return files;
    }
    QString pageEntry() const
    {
        return IniFile(w->AlbumDir + kWorkingIniName).readString(QStringLiteral("Page"), QStringLiteral("1"));
    }
    QString frameEntry() const
    {
        return IniFile(w->AlbumDir + kWorkingIniName)
            .readString(QStringLiteral("Frame"), QStringLiteral("1"));
    }
    // The album saved again writes what it was saved as (Save runs
    // whether or not the design changed since).
    void expectSavedAsBefore()
    {
        ASSERT_TRUE(QFile::remove(album));
        EXPECT_TRUE(w->FileSaveCmdExecute());
        EXPECT_EQ(readAll(album), saved);
    }

    mutable ScriptedPrompterGuard prompts;
    QString album;
    QByteArray saved;
};

// Made for its owner alone, as the first start makes it.
void expectOwnersFolder(const QString &folder)
{
    SCOPED_TRACE(folder.toStdString());
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QFile::permissions(folder) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                            QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions{});
}

// A working folder removed (the temporary folder; the cover designer's own
// folder, alone or with the program's folder it lies in): Open and a recent
// album make it again, for its owner alone, and the album opens whole.
TEST_F(AlbumWorkFolderTest, AFolderThatIsGoneIsMadeAgainAndTheAlbumOpens)
{
    enum class Gone { Temp, CoverFolder, CoverFolderAndItsParent };
    for (const Gone gone : {Gone::Temp, Gone::CoverFolder, Gone::CoverFolderAndItsParent})
        for (const Way way : {Way::OpenCommand, Way::RecentList}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(gone)) +
                         (way == Way::OpenCommand ? " open" : " recent"));
            const QString cover = w->DesignStep().vlCvDesigner->Model().TempDir;
            // The cover designer's folder lies in the program's own folder.
            ASSERT_TRUE(QFileInfo(QFileInfo(QDir::cleanPath(cover)).path())
                            .fileName()
                            .startsWith(QStringLiteral("velmora-designer-")))
                << cover.toStdString();
            const QString removed = gone == Gone::Temp          ? w->TempDir
                                    : gone == Gone::CoverFolder ? cover
                                                                : QFileInfo(QDir::cleanPath(cover)).path();
            ASSERT_TRUE(removeFolder(removed));
            open(way);
            EXPECT_EQ(texts(), QStringList{});
            EXPECT_EQ(w->FileName, album);
            EXPECT_EQ(w->pgMain->currentWidget(), w->tbStep3);
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Mireva Folibook Pro [여름.mfb]"));
            expectOwnersFolder(w->TempDir);
            expectOwnersFolder(cover);
            expectOwnersFolder(QFileInfo(QDir::cleanPath(cover)).path());
            EXPECT_TRUE(QFileInfo::exists(page().LabelFileName(1)));
            EXPECT_EQ(frameEntry(), QStringLiteral("rose_.wmf"));
            expectSavedAsBefore();
        }
}

// The temporary folder removed while the album is open: Save As to another
// folder makes it again and writes the album as it was saved, with no box;
// so does Save.  The cover designer's folder removed: 새 앨범 makes it again.
TEST_F(AlbumWorkFolderTest, ASaveOrANewAlbumMakesAFolderThatIsGoneAgain)
{
    const QString elsewhere = env.path(QStringLiteral("elsewhere/여름.mfb"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(elsewhere).path()));
    ASSERT_TRUE(removeFolder(w->TempDir));
    SetFileDialogRunner(
        [&](QWidget *, const QString &, const QString &, const QString &, bool) { return elsewhere; });
    w->Action(QStringLiteral("FileSaveAsCmd"))->trigger();
    SetFileDialogRunner(nullptr);
    EXPECT_EQ(texts(), QStringList{});
    EXPECT_EQ(w->FileName, elsewhere);
    EXPECT_TRUE(readAll(elsewhere) == saved);
    expectOwnersFolder(w->TempDir);

    ASSERT_TRUE(removeFolder(w->TempDir));
    ASSERT_TRUE(QFile::remove(elsewhere));
    EXPECT_TRUE(w->FileSaveCmdExecute());
    EXPECT_EQ(texts(), QStringList{});
    EXPECT_TRUE(readAll(elsewhere) == saved);

    const QString cover = w->DesignStep().vlCvDesigner->Model().TempDir;
    ASSERT_TRUE(removeFolder(cover));
    w->Action(QStringLiteral("FileNewCmd"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(texts(), QStringList{});
    EXPECT_EQ(w->pgMain->currentWidget(), w->tbStep2);
    expectOwnersFolder(cover);
}

// The temporary folder removed while a page is edited: a click on another
// page writes the page left into the folder made again for its owner, with
// no box, and the edit is there when the page is opened again.
TEST_F(AlbumWorkFolderTest, AFolderThatIsGoneIsMadeAgainBeforeAPageIsLeft)
{
    ASSERT_EQ(page().CurrentLabel, 1);
    const int objects = page().ObjectCount();
    ASSERT_GT(objects, 0);
    page()
        .AddObject(std::make_unique<TVLRect>(&page()))
        ->SetObjectBounds(page().Sheet().LeftMM() + 4, 40, 8, 5);
    page().SetModified(true);
    ASSERT_TRUE(removeFolder(w->TempDir));
    click(w->DesignStep().shpLbl[4]); // page 5: label 11
    EXPECT_EQ(texts(), QStringList{});
    EXPECT_EQ(page().CurrentLabel, 11);
    expectOwnersFolder(w->TempDir);
    click(w->DesignStep().shpLbl[0]);
    ASSERT_EQ(page().CurrentLabel, 1);
    EXPECT_EQ(page().ObjectCount(), objects + 1);
    EXPECT_EQ(texts(), QStringList{});
}

// A folder that cannot take the album (a full disk, with the folder there
// or made again; a file standing where it or the cover designer's own
// folder was): the open is refused, naming the folder and why, before the
// open album is given up.  Its name, step, photos, frames, working files and
// design stay; saved, it writes what it did.  Opened again once the folder
// takes it, the album opens.
TEST_F(AlbumWorkFolderTest, AFolderThatCannotTakeTheAlbumRefusesTheOpenAndKeepsTheOpenOne)
{
    const qint64 labelSize = QFileInfo(page().LabelFileName(1)).size();
    ASSERT_GT(labelSize, 4000);
    enum class Spoil { FullDisk, RemovedFullDisk, FileInItsPlace, FileInTheCoverFolderPlace };
    const struct
    {
        const char *name;
        Spoil spoil;
    } cases[] = {
        {"full disk", Spoil::FullDisk},
        {"removed, full disk", Spoil::RemovedFullDisk},
        {"a file in its place", Spoil::FileInItsPlace},
        {"a file in the cover designer's folder's place", Spoil::FileInTheCoverFolderPlace},
    };
    for (const auto &c : cases)
        for (const Way way : {Way::OpenCommand, Way::RecentList}) {
            SCOPED_TRACE(std::string(c.name) + (way == Way::OpenCommand ? ", open" : ", recent"));
            albumOnDesignStep();
            const QString temp = w->TempDir;
            const QString cover = w->DesignStep().vlCvDesigner->Model().TempDir;
            const auto cannot = [](const char *what, const QString &folder, int why) {
                return QString::fromUtf8(what) + QDir::toNativeSeparators(folder) + u'\n' +
                       FileFailureReason(why);
            };
            QString why = cannot("작업 폴더에 쓸 수 없습니다: ", temp, EFBIG);
            if (c.spoil != Spoil::FullDisk && c.spoil != Spoil::FileInTheCoverFolderPlace)
                ASSERT_TRUE(removeFolder(temp));
            if (c.spoil == Spoil::FileInItsPlace) {
                ASSERT_TRUE(writeAll(QDir::cleanPath(temp), "not a folder"));
                why = cannot("작업 폴더를 만들 수 없습니다: ", temp, EEXIST);
            } else if (c.spoil == Spoil::FileInTheCoverFolderPlace) {
                ASSERT_TRUE(removeFolder(cover));
                ASSERT_TRUE(writeAll(QDir::cleanPath(cover), "not a folder"));
                why = cannot("작업 폴더를 만들 수 없습니다: ", cover, EEXIST);
            }
            const std::map<QString, QByteArray> files = workingFiles();
            const QImage slot = w->PhotoStep().imgPgAdd[0]->Picture();
            const int objects = page().ObjectCount();
            const QString photo = pageEntry();
            ASSERT_FALSE(photo.isEmpty());
            ASSERT_FALSE(slot.isNull());
            prompts->clear();
            {
                std::optional<FullDisk> disk;
                if (c.spoil != Spoil::FileInTheCoverFolderPlace)
                    disk.emplace(static_cast<rlim_t>(labelSize / 2));
                open(way);
            }
            EXPECT_EQ(texts(),
                      QStringList{FileMessage(QStringLiteral("디자인 파일을 열지 않았습니다."), album, why)});
            EXPECT_EQ(w->FileName, album);
            EXPECT_EQ(w->windowTitle(), QStringLiteral("Mireva Folibook Pro [여름.mfb]"));
            EXPECT_EQ(w->pgMain->currentWidget(), w->tbStep3);
            EXPECT_EQ(page().ObjectCount(), objects);
            EXPECT_FALSE(page().Modified());
            EXPECT_EQ(pageEntry(), photo);
            EXPECT_EQ(w->PhotoStep().imgPgAdd[0]->Picture(), slot);
            EXPECT_EQ(frameEntry(), QStringLiteral("rose_.wmf"));
            EXPECT_TRUE(workingFiles() == files);
            // The folder back, as the user or a new start puts it.
            if (c.spoil == Spoil::FileInItsPlace)
                ASSERT_TRUE(QFile::remove(QDir::cleanPath(temp)) && QDir().mkpath(temp));
            if (c.spoil == Spoil::FileInTheCoverFolderPlace)
                ASSERT_TRUE(QFile::remove(QDir::cleanPath(cover)) && QDir().mkpath(cover));
            expectSavedAsBefore();

            prompts->clear();
            open(way);
            EXPECT_EQ(texts(), QStringList{});
            EXPECT_EQ(w->FileName, album);
            EXPECT_EQ(frameEntry(), QStringLiteral("rose_.wmf"));
            expectSavedAsBefore();
        }
}

// A working INI that cannot be written where the folders take the album
// (it is larger than the disk lets a file grow, the parts are not): the
// open is refused, naming the INI.  Given the other album, the window could
// neither empty the open album's entries nor write the other's frames, so
// the other album showed the open one's frames and saved them as its own.
TEST_F(AlbumWorkFolderTest, AWorkingIniThatCannotBeWrittenRefusesTheOpen)
{
    const QString other = w->DesignDir + QStringLiteral("가을.mfb");
    {
        TVLDesignerModel otherPage{nullptr, DesignerRevision::Album},
            otherCover{nullptr, DesignerRevision::Album};
        for (TVLDesignerModel *d : {&otherPage, &otherCover})
            d->LayoutMode = d->ForcedLayoutMode = 5;
        fillAlbum(otherPage, otherCover);
        otherPage.SetFrameList(QStringLiteral("shell_.wmf|*|*|*|*|*|*|*|*|*|*|*"));
        ASSERT_TRUE(AlbumFile::Write(otherPage, otherCover, other, true));
    }
    const QString ini = w->AlbumDir + kWorkingIniName;
    ASSERT_TRUE(IniFile(ini).writeString(QStringLiteral("IMAGE"), QStringLiteral("Note"),
                                         QString(3 * readAll(other).size(), u'x')));
    const QByteArray iniBytes = readAll(ini);
    SetFileDialogRunner(
        [&](QWidget *, const QString &, const QString &, const QString &, bool) { return other; });
    {
        const FullDisk disk(static_cast<rlim_t>(readAll(other).size()));
        click(toolButton("tbOpen"));
        QApplication::processEvents();
    }
    EXPECT_EQ(texts(),
              QStringList{FileMessage(QStringLiteral("디자인 파일을 열지 않았습니다."), other,
                                      QStringLiteral("작업 파일에 쓸 수 없습니다: ") +
                                          QDir::toNativeSeparators(ini) + u'\n' + FileFailureReason(EFBIG))});
    EXPECT_EQ(w->FileName, album);
    EXPECT_EQ(readAll(ini), iniBytes);
    expectSavedAsBefore();

    prompts->clear();
    click(toolButton("tbOpen"));
    EXPECT_EQ(texts(), QStringList{});
    EXPECT_EQ(w->FileName, other);
    EXPECT_EQ(frameEntry(), QStringLiteral("shell_.wmf"));
}

// A damaged album is called damaged also where the folder is gone, which
// is then not made for it.
TEST_F(AlbumWorkFolderTest, ADamagedAlbumIsStillCalledDamaged)
{
    const QString damaged = w->DesignDir + QStringLiteral("cut.mfb");
    ASSERT_TRUE(writeAll(damaged, saved.left(saved.size() / 2)));
    ASSERT_TRUE(removeFolder(w->TempDir));
    SetFileDialogRunner(
        [&](QWidget *, const QString &, const QString &, const QString &, bool) { return damaged; });
    click(toolButton("tbOpen"));
    QApplication::processEvents();
    EXPECT_EQ(texts(),
              QStringList{FileMessage(QStringLiteral("디자인 파일이 손상되어 열 수 없습니다."), damaged)});
    EXPECT_EQ(w->FileName, album);
    EXPECT_FALSE(QFileInfo::exists(w->TempDir));
}

// A page's label file still there but holding other bytes than the designer
// wrote there (cut short, damaged) is no more the page than a file gone:
// the page is read again from the album file, so the save button writes
// the album as it would have, and the page shows what it held.
TEST_F(AlbumWorkFolderTest, APageFileHoldingOtherBytesIsReadAgainFromTheAlbum)
{
    const int objects = page().ObjectCount();
    ASSERT_GT(objects, 0);
    click(w->DesignStep().shpLbl[1]); // page 2: label 4 on the surface
    ASSERT_EQ(page().CurrentLabel, 4);
    click(toolButton("tbSave"));
    const QByteArray whole = readAll(album);
    const QString first = page().LabelFileName(1);
    const QByteArray held = readAll(first);
    ASSERT_GT(held.size(), 4000);
    QByteArray flipped = held;
    for (qsizetype i = held.size() / 2; i < held.size() / 2 + 48; ++i)
        flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {{"cut short", held.left(held.size() / 2)}, {"bytes flipped", flipped}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(SaveFileWhole(first, c.bytes));
        prompts->clear();
        click(toolButton("tbSave"));
        EXPECT_EQ(texts(), QStringList{});
        EXPECT_EQ(readAll(album), whole);
        click(w->DesignStep().shpLbl[0]);
        ASSERT_EQ(page().CurrentLabel, 1);
        EXPECT_EQ(page().ObjectCount(), objects);
        click(w->DesignStep().shpLbl[1]);
    }
}

} // namespace
