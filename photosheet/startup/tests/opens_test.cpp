// What the program does with a name that is no design file it can read, at
// its start and through 열기: refused at once (nothing waits for a writer),
// said once with the name and what stands there, and the window shown.
#include "appkit/common/launcher.h"
#include "appkit/common/messageboxes.h"
#include "appkit/settings/programsettings.h"
#include "photosheet/catalogue/tests/photoenv.h"
#include "photosheet/filecommands/filecommands.h"
#include "photosheet/mainwindow/mainwindow.h"
#include "photosheet/paperpanel/paperchoice.h"
#include "photosheet/startup/startup.h"
#include "platform/core/settingsstore.h"
#include "platform/core/tests/nonregularfiles.h"
#include "platform/ui/filedialogrunner.h"
#include "platform/ui/scriptedprompter.h"

#include <QAction>
#include <QApplication>
#include <gtest/gtest.h>
#include <vector>

namespace {

const QString kCannotOpen = QStringLiteral("디자인 파일을 열 수 없습니다.");

struct Case
{
    QString name;
    const char *what;
};

// The program started as a user starts it, on a private desktop with no
// update check; a FIFO, a folder and a socket named like designs beside a
// name that is nowhere.
class OpensTest : public ::testing::Test
{
protected:
    OpensTest()
    {
        QDir().mkpath(env.path("run"));
        QFile::setPermissions(env.path("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_runtime = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(env.path("run")));
        SettingsStore::open(kPhotoSettingsKey, true)->writeBool(QStringLiteral("PelorinAutoUpdate"), false);
        seams.launcher = &launcher.launcher();
        seams.programFolder = QCoreApplication::applicationDirPath();
        seams.lockFile = env.path("run/pelorin.lock");
        seams.instanceSocket = env.path("run/pelorin.socket");
        QDir().mkpath(folder);
    }
    ~OpensTest() override
    {
        SetFileDialogRunner(nullptr);
        qputenv("XDG_RUNTIME_DIR", m_runtime);
    }
    QStringList texts()
    {
        QStringList out;
        for (const auto &call : prompts.prompter().calls())
            out.append(call.text);
        return out;
    }

    PhotoTestEnv env;
    ScriptedPrompterGuard prompts;
    ScriptedLauncherGuard launcher;
    StartupSeams seams;
    const QString fifoName = env.docs() + QStringLiteral("pipe.dgi");
    Fifo fifo{fifoName};
    const QString folder = env.docs() + QStringLiteral("folder.dgi");
    const QString socketName = env.docs() + QStringLiteral("socket.dgi");
    const BoundSocket socket{socketName};
    const QString missing = env.docs() + QStringLiteral("gone.dgi");
    const std::vector<Case> cases = {
        {fifoName, "파일이 아니라 명명된 파이프(FIFO)입니다."},
        {folder, "파일이 아니라 폴더입니다."},
        {socketName, "파일이 아니라 소켓입니다."},
        {missing, "폴더나 파일이 없습니다."},
    };

private:
    QByteArray m_runtime;
};

TEST_F(OpensTest, ANameOnTheCommandLineThatIsNoFileIsSaidOnceAndTheWindowShows)
{
    ASSERT_TRUE(fifo.made());
    ASSERT_TRUE(socket.bound());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        prompts->clear();
        bool shown = false;
        QString design = QStringLiteral("<not run>");
        seams.runWindow = [&](TfrmPhotoEdit &w) {
            shown = w.isVisible();
            QApplication::processEvents();
            design = w.FileCommands().DesignFileName();
            return 0;
        };
        EXPECT_EQ(RunPelorin({c.name}, seams), 0);
        EXPECT_TRUE(shown);
        EXPECT_EQ(texts(), QStringList{FileMessage(kCannotOpen, c.name, QString::fromUtf8(c.what))});
        EXPECT_TRUE(design.isEmpty()) << design.toStdString();
    }
    EXPECT_FALSE(fifo.waited());
}

TEST_F(OpensTest, OpenOnAFifoFolderOrSocketSaysWhatItIsAndKeepsTheDesign)
{
    ASSERT_TRUE(fifo.made());
    ASSERT_TRUE(socket.bound());
    QString chosen;
    SetFileDialogRunner(
        [&](QWidget *, const QString &, const QString &, const QString &, bool) { return chosen; });
    seams.runWindow = [&](TfrmPhotoEdit &w) {
        // A design on its paper, as the user chose it.
        w.PaperChoice().ZoneItemDoubleClicked(QStringLiteral("QX-4071"));
        const QString design = w.FileCommands().DesignFileName();
        EXPECT_TRUE(w.FileCommands().HasDesignOnPaper());
        for (const Case &c : cases) {
            if (c.name == missing)
                continue; // a name that is nowhere reads nothing, silently
            SCOPED_TRACE(c.what);
            prompts->clear();
            chosen = c.name;
            w.Action(QStringLiteral("FileOpenCmd"))->trigger();
            QApplication::processEvents();
            EXPECT_EQ(texts(), QStringList{FileMessage(kCannotOpen, c.name, QString::fromUtf8(c.what))});
            EXPECT_EQ(w.FileCommands().DesignFileName(), design);
            EXPECT_TRUE(w.FileCommands().HasDesignOnPaper());
        }
        return 0;
    };
    EXPECT_EQ(RunPelorin({}, seams), 0);
    EXPECT_FALSE(fifo.waited());
}

} // namespace
