#include "platform/core/savefile.h"
#include "platform/core/tests/mountedfolder.h"
#include "platform/testmain/fulldisk.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <utility>

namespace {

QByteArray readAll(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct SaveFileTest : ::testing::Test
{
    QTemporaryDir dir;
    QString target = dir.filePath(QStringLiteral("디자인.vlb"));
    const QByteArray earlier = QByteArray("the design saved before");

    void SetUp() override
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    QStringList filesInFolder() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
};

// Both whole writers: a user's file, and a working file of the session that
// is never synced.
using WholeWriter = bool (*)(const QString &, const QByteArray &, QString *);
const std::pair<const char *, WholeWriter> kWholeWriters[] = {{"SaveFileWhole", SaveFileWhole},
                                                              {"SaveWorkingFileWhole", SaveWorkingFileWhole}};

TEST_F(SaveFileTest, AFullDiskKeepsTheEarlierFileAndSaysWhy)
{
    for (const auto &[name, save] : kWholeWriters) {
        QString reason;
        {
            FullDisk disk(1000);
            EXPECT_FALSE(save(target, QByteArray(5000, 'x'), &reason)) << name;
        }
        EXPECT_EQ(readAll(target), earlier) << name;
        EXPECT_EQ(reason, FileFailureReason(EFBIG)) << name;
        EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("디자인.vlb")}) << name;
    }
}

TEST_F(SaveFileTest, AStreamThatIgnoresItsWritesStillFailsToCommit)
{
    // A writer that never looks at what write() returned (Qt's PDF engine
    // is one) must not get a cut file renamed into place.
    CheckedSaveFile file(target);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    {
        FullDisk disk(4096);
        QDataStream out(&file);
        for (int i = 0; i < 2000; ++i)
            out.writeRawData("0123456789", 10);
    }
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(file.failureReason(), FileFailureReason(EFBIG));
    EXPECT_EQ(readAll(target), earlier);
    EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("디자인.vlb")});
}

TEST_F(SaveFileTest, AFolderThatIsNotThereIsNamedAsTheReason)
{
    for (const auto &[name, save] : kWholeWriters) {
        QString reason;
        EXPECT_FALSE(save(dir.filePath(QStringLiteral("없는 폴더/a.vlb")), "x", &reason)) << name;
        EXPECT_EQ(reason, FileFailureReason(ENOENT)) << name;
    }
}

// A folder that refuses the file is said for what it is, in the user's
// words: a read-only one (a read-only disk, a folder bound read-only),
// whether the file is new or there before, and one the user may not write
// to; neither is a folder that is not there.  The folder a user may not
// write to needs only its permissions, so that case runs as any user; the
// read-only disk needs a mount, which needs root.
struct RefusingFolderTest : SaveFileTest
{
    const QString readOnly = dir.filePath(QStringLiteral("읽기 전용"));
    const QString others = dir.filePath(QStringLiteral("남의 폴더"));

    void SetUp() override
    {
        SaveFileTest::SetUp();
        for (const QString &folder : {readOnly, others})
            ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(SaveFileWhole(readOnly + QStringLiteral("/있던 디자인.vlb"), earlier));
        const auto openToAll = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                               QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup;
        ASSERT_TRUE(QFile::setPermissions(dir.path(), openToAll));
        ASSERT_TRUE(QFile::setPermissions(others, openToAll & ~QFile::WriteOwner));
    }
    // Every whole writer refuses target, as a user who owns none of the
    // folders, with the words given.
    static void expectRefused(const QString &target, const char *words)
    {
        for (const auto &[name, save] : kWholeWriters) {
            SCOPED_TRACE(target.toStdString() + " " + name);
            QString reason;
            {
                const AsAnotherUser user;
                EXPECT_FALSE(save(target, "x", &reason));
            }
            EXPECT_EQ(reason.toStdString(), words);
        }
    }
};

TEST_F(RefusingFolderTest, AFolderTheUserMayNotWriteToIsSaidForWhatItIs)
{
    expectRefused(others + QStringLiteral("/새 디자인.vlb"), "쓰기 권한이 없습니다.");
    EXPECT_EQ(QDir(others).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

TEST_F(RefusingFolderTest, AReadOnlyFolderIsSaidForWhatItIs)
{
    const MountedFolder mount(readOnly, MountedFolder::As::ReadOnly);
    if (!mount.mounted())
        GTEST_SKIP() << "a read-only folder needs a mount, which needs root";
    expectRefused(readOnly + QStringLiteral("/새 디자인.vlb"), "읽기 전용 디스크입니다.");
    expectRefused(readOnly + QStringLiteral("/있던 디자인.vlb"), "읽기 전용 디스크입니다.");
    EXPECT_EQ(readAll(readOnly + QStringLiteral("/있던 디자인.vlb")), earlier);
}

TEST_F(SaveFileTest, AWholeWriteReplacesTheFile)
{
    for (const auto &[name, save] : kWholeWriters) {
        const QByteArray bytes(300000, name[4]);
        QString reason;
        EXPECT_TRUE(save(target, bytes, &reason)) << name;
        EXPECT_TRUE(reason.isEmpty()) << name;
        EXPECT_EQ(readAll(target), bytes) << name;
        EXPECT_EQ(filesInFolder(), QStringList{QStringLiteral("디자인.vlb")}) << name;
    }
}

// A copy goes only where no file nor link is, whole or not at all.
TEST_F(SaveFileTest, ACopyGoesWholeWhereNothingIsOrNotAtAll)
{
    const QString source = dir.filePath(QStringLiteral("원본.ini"));
    const QByteArray bytes(15000, 'c');
    ASSERT_TRUE(SaveFileWhole(source, bytes));
    const QString link = dir.filePath(QStringLiteral("link.ini"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("elsewhere.ini")), link));
    struct Case
    {
        const char *what;
        QString from, to;
        int why;
        rlim_t fullDisk = 0;
    };
    const Case cases[] = {
        {"onto a file", source, target, EEXIST},
        {"onto a link", source, link, EEXIST},
        {"from nothing", dir.filePath(QStringLiteral("없음.ini")), dir.filePath(QStringLiteral("new.ini")),
         ENOENT},
        {"onto a full disk", source, dir.filePath(QStringLiteral("new.ini")), EFBIG, 4096},
    };
    const QStringList before = filesInFolder();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString reason;
        {
            std::optional<FullDisk> disk;
            if (c.fullDisk)
                disk.emplace(c.fullDisk);
            EXPECT_FALSE(CopyFileWhole(c.from, c.to, &reason));
        }
        EXPECT_EQ(reason, FileFailureReason(c.why));
        EXPECT_EQ(filesInFolder(), before);
        EXPECT_EQ(readAll(target), earlier);
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("elsewhere.ini"))));
    }
    EXPECT_TRUE(CopyFileWhole(source, dir.filePath(QStringLiteral("new.ini"))));
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("new.ini"))), bytes);
}

// A move goes only where no file nor link is; onto another disk, where the
// system cannot rename, as a whole copy before the source goes, or not at
// all.
TEST_F(SaveFileTest, AMoveGoesWhereNothingIsAndToAnotherDiskWholeOrNotAtAll)
{
    QTemporaryDir otherDisk(QStringLiteral("/dev/shm/velmora-move-XXXXXX"));
    ASSERT_TRUE(otherDisk.isValid());
    struct stat here = {}, there = {};
    ASSERT_EQ(::stat(QFile::encodeName(dir.path()).constData(), &here), 0);
    ASSERT_EQ(::stat(QFile::encodeName(otherDisk.path()).constData(), &there), 0);
    ASSERT_NE(here.st_dev, there.st_dev) << "/dev/shm must be a file system of its own";
    const QString source = dir.filePath(QStringLiteral("사진.jpg"));
    const QByteArray bytes(15000, 'p');
    ASSERT_TRUE(SaveFileWhole(source, bytes));
    const QString link = dir.filePath(QStringLiteral("link.jpg"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("elsewhere.jpg")), link));
    struct Case
    {
        const char *what;
        QString from, to;
        int why;
        rlim_t fullDisk = 0;
    };
    const QString away = otherDisk.filePath(QStringLiteral("사진.jpg"));
    const Case cases[] = {
        {"onto a file", source, target, EEXIST},
        {"onto a link", source, link, EEXIST},
        {"from nothing", dir.filePath(QStringLiteral("없음.jpg")), dir.filePath(QStringLiteral("new.jpg")),
         ENOENT},
        {"to another disk that fills before the end", source, away, EFBIG, rlim_t(bytes.size() - 1)},
    };
    const QStringList before = filesInFolder();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QString reason;
        {
            std::optional<FullDisk> disk;
            if (c.fullDisk)
                disk.emplace(c.fullDisk);
            EXPECT_FALSE(MoveFileWhole(c.from, c.to, &reason));
        }
        EXPECT_EQ(reason, FileFailureReason(c.why));
        EXPECT_EQ(filesInFolder(), before);
        EXPECT_EQ(readAll(source), bytes);
        EXPECT_EQ(readAll(target), earlier);
        EXPECT_TRUE(QDir(otherDisk.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("elsewhere.jpg"))));
    }
    // On its disk, and to the other one.
    const QString moved = dir.filePath(QStringLiteral("옮김.jpg"));
    EXPECT_TRUE(MoveFileWhole(source, moved));
    EXPECT_TRUE(MoveFileWhole(moved, away));
    EXPECT_EQ(readAll(away), bytes);
    EXPECT_FALSE(QFileInfo::exists(source));
    EXPECT_FALSE(QFileInfo::exists(moved));
}

TEST(FileFailureReason, SaysEveryCommonReasonInKorean)
{
    for (int errnum : {ENOSPC, EFBIG, EACCES, EROFS, ENOENT, EEXIST, EIO, 12345}) {
        const QString reason = FileFailureReason(errnum);
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_TRUE(std::any_of(reason.begin(), reason.end(), [](QChar c) { return c.unicode() >= 0xAC00; }))
            << errnum;
    }
}

} // namespace
