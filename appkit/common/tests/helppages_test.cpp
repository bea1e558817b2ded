#include "appkit/common/helppages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool writeAll(const QString &fileName, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(fileName).path());
    QFile f(fileName);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

class HelpPagesTest : public ::testing::Test
{
protected:
    HelpPagesTest()
    {
        writeAll(source(), "help");
        for (const char *page : {"index.html", "steps.html", "contexts.txt"})
            writeAll(path("src/Album_Help/") + QLatin1String(page), QByteArray("ours ") + page);
    }
    QString path(const char *rel) const { return dir.path() + u'/' + QLatin1String(rel); }
    QString source() const { return path("src/Album_Help.chm"); }

    QTemporaryDir dir;
};

TEST_F(HelpPagesTest, PagesThenTheHelpFileAndTheUsersOwnFilesKept)
{
    const QString help = path("Help/");
    ASSERT_TRUE(writeAll(help + QStringLiteral("Album_Help/steps.html"), "mine"));
    ASSERT_TRUE(writeAll(path("elsewhere.html"), "not ours"));
    ASSERT_TRUE(QFile::link(path("elsewhere.html"), help + QStringLiteral("Album_Help/index.html")));

    ASSERT_TRUE(InstallHelpPages(help, source()));
    EXPECT_EQ(readAll(help + QStringLiteral("Album_Help.chm")), "help");
    EXPECT_EQ(readAll(help + QStringLiteral("Album_Help/contexts.txt")), "ours contexts.txt");
    EXPECT_EQ(readAll(help + QStringLiteral("Album_Help/steps.html")), "mine");
    EXPECT_TRUE(QFileInfo(help + QStringLiteral("Album_Help/index.html")).isSymLink());
    EXPECT_EQ(readAll(path("elsewhere.html")), "not ours");
    EXPECT_TRUE(QFileInfo(help + QStringLiteral("Album_Help/contexts.txt")).isWritable());

    // Installed: a page the user deleted stays deleted.
    ASSERT_TRUE(QFile::remove(help + QStringLiteral("Album_Help/contexts.txt")));
    EXPECT_TRUE(InstallHelpPages(help, source()));
    EXPECT_FALSE(QFile::exists(help + QStringLiteral("Album_Help/contexts.txt")));
}

TEST_F(HelpPagesTest, NoHelpFileWithoutItsPages)
{
    // A folder that cannot be made.
    ASSERT_TRUE(writeAll(path("afile"), "x"));
    EXPECT_FALSE(InstallHelpPages(path("afile/Help/"), source()));
    EXPECT_FALSE(InstallHelpPages(QString(), source()));

    // The pages' folder taken by a file: no help file either.
    const QString help = path("Help/");
    ASSERT_TRUE(writeAll(help + QStringLiteral("Album_Help"), "a file"));
    EXPECT_FALSE(InstallHelpPages(help, source()));
    EXPECT_FALSE(QFile::exists(help + QStringLiteral("Album_Help.chm")));
}

} // namespace
