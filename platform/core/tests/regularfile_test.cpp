#include "platform/core/regularfile.h"
#include "platform/core/tests/mountedfolder.h"
#include "platform/core/tests/nonregularfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Kind = RegularFile::Kind;

// Whatever a user can name in a file's place, and a link to each: only the
// regular file (or a link to it) opens, nothing waits for a writer, and
// everything else is said for what it is.
TEST(RegularFileTest, OpensOnlyARegularFileAndSaysWhatElseStandsThere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Searchable by anyone: the unreadable file is refused for itself, not
    // for its folder.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                      QFile::ExeOther));
    const QByteArray bytes("label 7 of the design, as written");
    const QString file = dir.filePath(QStringLiteral("레이블.lbl"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }
    ASSERT_TRUE(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                QFile::ReadOther));
    const QString fifoName = dir.filePath(QStringLiteral("pipe.lbl"));
    Fifo fifo(fifoName);
    ASSERT_TRUE(fifo.made());
    const QString folder = dir.filePath(QStringLiteral("folder.lbl"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString socketName = dir.filePath(QStringLiteral("socket.lbl"));
    const BoundSocket socket(socketName);
    ASSERT_TRUE(socket.bound());
    const QString missing = dir.filePath(QStringLiteral("gone.lbl"));
    const QString locked = dir.filePath(QStringLiteral("locked.lbl"));
    {
        QFile out(locked);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    ASSERT_TRUE(QFile::setPermissions(locked, {}));

    const struct
    {
        QString target;
        Kind kind;
        const char *reason;
    } cases[] = {
        {file, Kind::Regular, ""},
        {fifoName, Kind::Fifo, "파일이 아니라 명명된 파이프(FIFO)입니다."},
        {folder, Kind::Folder, "파일이 아니라 폴더입니다."},
        {socketName, Kind::Socket, "파일이 아니라 소켓입니다."},
        {QStringLiteral("/dev/null"), Kind::Device, "파일이 아니라 장치입니다."},
        {missing, Kind::Missing, "폴더나 파일이 없습니다."},
        {locked, Kind::NoPermission, "읽기 권한이 없습니다."},
        {QString(), Kind::Missing, "폴더나 파일이 없습니다."},
    };
    for (const auto &c : cases) {
        for (const bool linked : {false, true}) {
            if (linked && c.target.isEmpty())
                continue;
            // Every link in the test's folder, the device's too.
            const QString name =
                linked ? dir.filePath(QFileInfo(c.target).fileName() + QStringLiteral(".link")) : c.target;
            SCOPED_TRACE(name.toStdString());
            if (linked) {
                QFile::remove(name);
                ASSERT_TRUE(QFile::link(c.target, name));
            }
            // Root reads any file; the unreadable one is asked as nobody.
            const AsAnotherUser user;
            RegularFile opened(name);
            const bool regular = c.kind == Kind::Regular;
            EXPECT_EQ(opened.isOpen(), regular);
            EXPECT_EQ(opened.kind(), c.kind);
            EXPECT_EQ(opened.failureReason().toStdString(), c.reason);
            EXPECT_EQ(opened.size(), regular ? bytes.size() : -1);
            EXPECT_EQ(opened.readAll(), regular ? std::optional(bytes) : std::nullopt);
            EXPECT_EQ(opened.read(6, 1), regular ? std::optional(QByteArray("7")) : std::nullopt);
            // Past the end, or a negative place: nothing, not a short read.
            EXPECT_EQ(opened.read(bytes.size() - 2, 3), std::nullopt);
            EXPECT_EQ(opened.read(-1, 2), std::nullopt);
            EXPECT_EQ(opened.read(bytes.size(), 0), regular ? std::optional(QByteArray()) : std::nullopt);

            // Handed to a reader of a device: the same bytes, and this one
            // gives up its hold.
            QFile reader(name);
            EXPECT_EQ(opened.handTo(reader), regular);
            EXPECT_EQ(reader.isOpen(), regular);
            EXPECT_FALSE(opened.isOpen());
            if (regular) {
                EXPECT_EQ(reader.size(), bytes.size());
                EXPECT_EQ(reader.readAll(), bytes);
            }
        }
    }
    EXPECT_FALSE(fifo.waited());
}

} // namespace
