// Saves that cannot be written and designs that cannot be read, through the
// main window: the earlier file stays whole and nothing is left beside it,
// the open design stays, and the user is told which file and why.

#include "appkit/common/messageboxes.h"
#include "appkit/designfile/designfile.h"
#include "designlib/designer/files/designerpart.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/shapes.h"
#include "photosheet/catalogue/tests/photoenv.h"
#include "photosheet/mainwindow/tests/windowparts.h"
#include "platform/core/savefile.h"
#include "platform/core/tests/mountedfolder.h"
#include "platform/testmain/fulldisk.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/filedialogrunner.h"
#include "platform/ui/scriptedprompter.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <vector>

namespace {

const QString kSaveError = QStringLiteral("디자인 파일을 저장 하는중 에러가 발생했습니다.");
const QString kDamaged = QStringLiteral("디자인 파일이 손상되어 열 수 없습니다.");

class FileSafetyTest : public ::testing::Test
{
protected:
    FileSafetyTest()
    {
        DialogKit::setModalRunner([](QDialog &) { return int(QDialog::Rejected); });
        SetFileDialogRunner([this](QWidget *, const QString &, const QString &, const QString &, bool save) {
            return save ? saveName : openName;
        });
        w = std::make_unique<TfrmPhotoEdit>(QStringList{});
        w->show();
        w->PaperChoice().ZoneItemDoubleClicked(QStringLiteral("QX-4071"));
        addRects(40);
    }
    ~FileSafetyTest() override
    {
        w->Designer().Model().SetModified(false);
        w.reset();
        SetFileDialogRunner(nullptr);
        DialogKit::setModalRunner(nullptr);
    }
    TVLDesignerModel &model() { return w->Designer().Model(); }
    void addRects(int count)
    {
        TVLDesignerModel &m = model();
        for (int i = 0; i < count; ++i)
            m.AddObject(std::make_unique<TVLRect>(&m))
                ->SetObjectBounds(m.Sheet().LeftMM() + 1 + i % 10, m.Sheet().TopMM() + 1 + i / 10, 5, 3);
        m.SetModified(true);
    }
    // The design saved under name through Save As.
    QByteArray saveAs(const QString &name)
    {
        saveName = name;
        w->Action(QStringLiteral("FileSaveAsCmd"))->trigger();
        EXPECT_EQ(w->FileCommands().DesignFileName(), name);
        return readAll(name);
    }
    // What Save would write now, without saving.
    QByteArray designBytes()
    {
        TVLDesignerModel &m = model();
        const bool modified = m.Modified();
        DesignerPart part(m);
        const QByteArray bytes =
            DesignFile::BuildContainer(DesignFile::kPhotoFormat, {&part},
                                       GetFileVersionText(QCoreApplication::applicationFilePath()), nullptr);
        m.SetModified(modified);
        return bytes;
    }
    QStringList texts()
    {
        QStringList out;
        for (const auto &call : prompts.prompter().calls())
            out.append(call.text);
        return out;
    }
    QStringList docs() const { return QDir(env.docs()).entryList(QDir::Files | QDir::Hidden); }

    PhotoTestEnv env;
    ScriptedPrompterGuard prompts;
    std::unique_ptr<TfrmPhotoEdit> w;
    QString saveName, openName;
};

} // namespace

// A full disk: Save and Save As onto an existing file keep it whole, leave
// no part file beside it and say which file and why; the design stays
// unsaved under its own name.
TEST_F(FileSafetyTest, AFullDiskKeepsTheEarlierFileAndNamesItWithTheReason)
{
    const QString mine = env.docs() + QStringLiteral("내 디자인.dgi");
    const QString other = env.docs() + QStringLiteral("다른 디자인.dgi");
    const QByteArray earlier = saveAs(mine);
    ASSERT_FALSE(earlier.isEmpty());
    ASSERT_TRUE(writeAll(other, earlier));
    const QStringList before = docs();
    // On another label: each label's own file stays smaller than the
    // earlier design, the design grows past it.
    w->PaperSettings().vlPrvLabel->SelectLabel(2);
    addRects(10);

    const struct
    {
        const char *command;
        const QString &target;
    } cases[] = {{"FileSaveCmd", mine}, {"FileSaveAsCmd", other}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        prompts->clear();
        prompts->enqueue(Prompter::Answer::Yes); // Save As: overwrite
        saveName = c.target;
        {
            FullDisk disk(earlier.size() + 16);
            w->Action(QLatin1String(c.command))->trigger();
        }
        EXPECT_EQ(readAll(c.target), earlier);
        EXPECT_EQ(docs(), before);
        EXPECT_EQ(texts().last(), FileMessage(kSaveError, c.target, FileFailureReason(EFBIG)));
        EXPECT_TRUE(model().Modified());
        EXPECT_EQ(w->FileCommands().DesignFileName(), mine);
    }
    // With room again the same save goes through.
    w->Action(QStringLiteral("FileSaveCmd"))->trigger();
    EXPECT_GT(readAll(mine).size(), earlier.size());
    EXPECT_FALSE(model().Modified());
}

// A folder that cannot take the file (a missing folder, a folder of the
// file's name, a read-only folder): the Korean reason, in its words, under
// the file's name.  The first two need nothing of the system, so they run
// as any user; a read-only folder needs a mount, which needs root.
namespace {

struct FolderInTheWayTest : FileSafetyTest
{
    const QString mine = env.docs() + QStringLiteral("내 디자인.dgi");

    void SetUp() override
    {
        saveAs(mine);
        addRects(1);
    }
    // Save As onto target, refused with words; the design keeps its name
    // and its unsaved work.
    void expectRefused(const QString &target, const char *words)
    {
        SCOPED_TRACE(target.toStdString());
        prompts->clear();
        prompts->enqueue(Prompter::Answer::Yes); // the folder exists: overwrite
        saveName = target;
        w->Action(QStringLiteral("FileSaveAsCmd"))->trigger();
        ASSERT_FALSE(texts().isEmpty());
        EXPECT_EQ(texts().last(), FileMessage(kSaveError, target, QString::fromUtf8(words)));
        EXPECT_EQ(w->FileCommands().DesignFileName(), mine);
        EXPECT_TRUE(model().Modified());
    }
};

} // namespace

TEST_F(FolderInTheWayTest, AMissingFolderOrAFolderOfTheFilesNameIsNamedWithTheReason)
{
    const QString folder = env.docs() + QStringLiteral("폴더.dgi");
    ASSERT_TRUE(QDir().mkpath(folder));
    expectRefused(env.docs() + QStringLiteral("없는 폴더/새 디자인.dgi"), "폴더나 파일이 없습니다.");
    expectRefused(folder, "같은 이름의 폴더가 있습니다.");
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(FolderInTheWayTest, AReadOnlyFolderIsNamedWithTheReason)
{
    const QString readOnly = env.docs() + QStringLiteral("읽기 전용");
    ASSERT_TRUE(QDir().mkpath(readOnly));
    const MountedFolder mount(readOnly, MountedFolder::As::ReadOnly);
    if (!mount.mounted())
        GTEST_SKIP() << "a read-only folder needs a mount, which needs root";
    expectRefused(readOnly + QStringLiteral("/새 디자인.dgi"), "읽기 전용 디스크입니다.");
    EXPECT_TRUE(QDir(readOnly).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// A design that cannot be read: said with its name, and the design open
// before stays (unsaved work and all) under its own name and title; saved
// afterwards it writes what it would have written before.
TEST_F(FileSafetyTest, ADesignThatCannotBeReadLeavesTheOpenOneAsItWas)
{
    const QString mine = env.docs() + QStringLiteral("내 디자인.dgi");
    const QByteArray good = saveAs(mine);
    // A whole header and index around a part cut in half: only reading the
    // part finds the damage.
    const QByteArray index = good.right(256).trimmed();
    const qint64 start = index.left(index.indexOf(',')).toLongLong();
    const qint64 half = index.mid(index.indexOf(',') + 1).chopped(1).toLongLong() / 2;
    const QByteArray cutPart =
        good.left(start + half) + QByteArray::fromHex("00010000") +
        (QByteArray::number(start) + ',' + QByteArray::number(half) + '/').leftJustified(256, ' ');
    const struct
    {
        const char *name;
        QByteArray bytes;
        QString text;
    } files[] = {
        {"part cut.dgi", cutPart, kDamaged},
        {"head cut.dgi", good.left(80), kDamaged},
        {"not a design.dgi", "a photo, not a design", QStringLiteral("Velmora 디자인 파일이 아닙니다.")},
    };
    for (const bool modified : {false, true}) {
        if (modified)
            addRects(1);
        const QByteArray expected = designBytes();
        const QString title = w->windowTitle();
        const int objects = model().ObjectCount();
        for (const auto &f : files) {
            SCOPED_TRACE(f.name);
            openName = env.docs() + QString::fromUtf8(f.name);
            ASSERT_TRUE(writeAll(openName, f.bytes));
            prompts->clear();
            if (modified)
                prompts->enqueue(Prompter::Answer::No); // keep it unsaved, open the other
            w->Action(QStringLiteral("FileOpenCmd"))->trigger();
            EXPECT_EQ(texts().last(), FileMessage(f.text, openName));
            EXPECT_EQ(w->FileCommands().DesignFileName(), mine);
            EXPECT_EQ(w->windowTitle(), title);
            EXPECT_EQ(model().ObjectCount(), objects);
            EXPECT_EQ(model().Modified(), modified);
            EXPECT_EQ(designBytes(), expected);
            EXPECT_EQ(readAll(openName), f.bytes);
        }
    }
    const QByteArray expected = designBytes();
    w->Action(QStringLiteral("FileSaveCmd"))->trigger();
    EXPECT_EQ(readAll(mine), expected);
}
