#include "appkit/common/files.h"
#include "appkit/common/launcher.h"
#include "appkit/common/starttokens.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(StartTokens, PlainFormIsTheRestartFormWithoutItsSecondAndThirdCharacters)
{
    ASSERT_EQ(kUpdaterRestartToken.size(), 10);
    EXPECT_TRUE(kUpdaterRestartToken[1].isUpper());
    EXPECT_EQ(kUpdaterPlainToken, kUpdaterRestartToken.left(1) + kUpdaterRestartToken.mid(3));
    EXPECT_TRUE(kUpdaterRestartToken.endsWith(kUpdaterTokenTail));
    EXPECT_TRUE(kUpdaterPlainToken.endsWith(kUpdaterTokenTail));
}

TEST(UpdaterProgram, DataFolderCopyOnlyWhenItIsAProgram)
{
    QTemporaryDir dir;
    const QString photo = dir.path() + u'/';
    EXPECT_EQ(UpdaterProgram(photo), programFolder() + QStringLiteral("PelorinUpdate"));
    QFile copy(photo + QStringLiteral("PelorinUpdate"));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.close();
    EXPECT_EQ(UpdaterProgram(photo), programFolder() + QStringLiteral("PelorinUpdate")); // not executable
    copy.setPermissions(copy.permissions() | QFile::ExeOwner);
    EXPECT_EQ(UpdaterProgram(photo), photo + QStringLiteral("PelorinUpdate"));
    EXPECT_EQ(UpdaterProgram(QString()), programFolder() + QStringLiteral("PelorinUpdate"));
}

TEST(Launcher, ScriptedLauncherRecordsAndPutsTheRealOneBack)
{
    Launcher *before = &Launcher::current();
    {
        ScriptedLauncherGuard guard;
        EXPECT_TRUE(Launcher::current().start(QStringLiteral("/x/PelorinUpdate"), {kUpdaterPlainToken}));
        ASSERT_EQ(guard->calls().size(), 1);
        EXPECT_EQ(guard->calls()[0].arguments, QStringList{kUpdaterPlainToken});
    }
    EXPECT_EQ(&Launcher::current(), before);
    // The real launcher starts programs by argument list, never a shell line.
    EXPECT_FALSE(Launcher::current().start(QStringLiteral("/nonexistent/program; touch /tmp/x"), {}));
}

} // namespace
