// The photo-sheet program's update client leaves downloads and the pending
// list in the user's folders; the updater, a program of its own, puts them
// in place.  Both run here on the same folders, as they do on a desktop.
#include "appkit/common/launcher.h"
#include "appkit/common/starttokens.h"
#include "photosheet/update/tests/updatefixture.h"
#include "platform/core/settingsstore.h"
#include "updater/frmphotoupdate.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

const QString kNotFetched = "다음 파일을 업데이트 서버에서 받지 못했습니다.";
const QString kUpdated = "프로그램의 업데이트가 정상적으로 이루어졌습니다.";

// The update fixture's server and client, with the documents folder, the
// photo data folder and the programs' folder where the updater finds them.
class UpdateHandoffTest : public UpdateFixture
{
public:
    void SetUp() override
    {
        UpdateFixture::SetUp();
        if (IsSkipped())
            return;
        writeFile(dir.path() + "/config/user-dirs.dirs",
                  "XDG_DOCUMENTS_DIR=\"" + dir.path().toUtf8() + "/docs\"\n");
        photoDir = dir.path() + "/docs/Velmora/Pelorin/";
        workDir = photoDir + "Temp/";
        home = dir.path() + "/home/";
        QDir().mkpath(workDir);
        QDir().mkpath(home);
        client->PhotoDir = photoDir;
        client->UpdateWorkDir = workDir;
        const auto store = SettingsStore::open("Software\\Velmora\\Pelorin", true);
        ASSERT_TRUE(store);
        store->writeString("HomePath", home);
    }
    static QString programSection(const QString &version, const QString &date, const QString &archive)
    {
        return section("PROGRAM", {{"Pelorin", version, date, archive, "VLHomeDir", "사진 프로그램"}});
    }
    QString toldFailure(ScriptedPrompter &prompter) const
    {
        for (const auto &call : prompter.calls())
            if (call.text.startsWith(kNotFetched))
                return call.text;
        return {};
    }

    QString home;
};

TEST_F(UpdateHandoffTest, TheUpdaterAppliesTheFirstChecksFilesAfterASecondCheckCouldNotFetchItsOwn)
{
    writeFile(home + "Pelorin", "installed 1.2.9");
    writeLocal("20240101", programSection("1.2.9", "20240101", "PG/Pelorin13.zip"));
    publishList("20240301", {"PROGRAM"}, programSection("1.3", "20240301", "PG/Pelorin13.zip"));
    publishArchive("PG/Pelorin13.zip", {{"Pelorin", "program 1.3", 0100755}});
    ScriptedPrompterGuard prompts; // answers Ok and Yes
    ScriptedLauncherGuard launcher;

    // The settings dialog's update: staged, for the updater at the close.
    ASSERT_TRUE(client->UpdateNow());
    const QByteArray stagedList = readFile(workDir + "Pelorin_Ver.ini");
    ASSERT_TRUE(stagedList.contains("1_VERX=1.3"));

    // The next start's check: a newer program is listed, its archive is not
    // on the server.  The user is told, and the staged update still goes in.
    publishList("20240401", {"PROGRAM"}, programSection("1.4", "20240401", "PG/Pelorin14.zip"));
    EXPECT_TRUE(client->CheckForUpdates(true));
    EXPECT_GE(requestsFor("/PG/Pelorin14.zip"), 1);
    EXPECT_TRUE(toldFailure(prompts.prompter()).contains("Pelorin"));
    EXPECT_EQ(UpdateClient::PendingFileNames(photoDir), (QStringList{"Pelorin", "Pelorin_Ver.ini"}));
    EXPECT_EQ(readFile(workDir + "Pelorin_Ver.ini"), stagedList);

    // The real updater, started with the plain token once the program ended.
    prompts->clear();
    QPointer<TfrmPhotoUpdate> updater = new TfrmPhotoUpdate({kUpdaterPlainToken});
    updater->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompts->calls().size() == 2; }, 10000));
    EXPECT_EQ(prompts->calls().last().text, kUpdated);
    EXPECT_EQ(readFile(home + "Pelorin"), "program 1.3");
    // The local list records exactly what is in place now.
    EXPECT_EQ(readFile(photoDir + "Pelorin_Ver.ini"), stagedList);
    EXPECT_EQ(pending("PG_CNT"), "0");
    updater->btnClose->click();
    QTRY_VERIFY(updater.isNull());
    EXPECT_EQ(QDir(workDir).entryList(QDir::Files | QDir::Hidden), QStringList{});
    EXPECT_TRUE(launcher->calls().isEmpty());

    // Once the newer archive is on the server, the next check offers it.
    publishArchive("PG/Pelorin14.zip", {{"Pelorin", "program 1.4"}});
    prompts->clear();
    EXPECT_TRUE(client->CheckForUpdates(true));
    EXPECT_TRUE(toldFailure(prompts.prompter()).isEmpty());
    EXPECT_EQ(readFile(workDir + "Pelorin"), "program 1.4");
    EXPECT_EQ(staged("PROGRAM", "1_VERX"), "1.4");
}

} // namespace
