// The file commands against a small host that carries the paper and
// editing sections as the window does, each on a private desktop.
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/shapes.h"
#include "photosheet/catalogue/catalogue.h"
#include "photosheet/catalogue/tests/photoenv.h"
#include "photosheet/editpanel/editpanel.h"
#include "photosheet/filecommands/filecommands.h"
#include "photosheet/paperpanel/paperchoice.h"
#include "photosheet/paperpanel/paperhost.h"
#include "photosheet/paperpanel/papersettings.h"
#include "photosheet/settings/folders.h"
#include "platform/ui/filedialogrunner.h"
#include "platform/ui/scriptedprompter.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHash>
#include <gtest/gtest.h>

namespace {

// One widget serves as host for the paper, edit and file panels, so calls between the sections go
// through the same object as in the window.
class SmallFileHost : public QWidget, public PaperPanelHost, public EditPanelHost, public FileCommandsHost
{
public:
    explicit SmallFileHost(const PhotoTestEnv &env)
    {
        // The folders are created before the sample catalogue is installed into them.
        for (const char *folder : {"photo/", "photo/Image/", "temp/", "base/", "designs/"})
            QDir().mkpath(env.path(QLatin1String(folder)));
        folders.DocumentsDir = env.docs();
        folders.PhotoDir = env.path(QStringLiteral("photo/"));
        folders.PhotoImageDir = env.path(QStringLiteral("photo/Image/"));
        folders.PhotoTempDir = env.path(QStringLiteral("temp/"));
        folders.BaseDirectory = env.path(QStringLiteral("base/"));
        folders.DefaultDesignPath = env.path(QStringLiteral("designs/"));
        InstallSampleCatalogue(folders.PhotoDir, folders.PhotoImageDir);
        designer = new TVLDesigner(this);
        designer->Model().LayoutMode = 5;
        designer->Model().SetMaxUndoLevel(100);
        // Made checkable so that showOpenedDesign's trigger() leaves the selection tool checked,
        // as test ADesignSavedUnderANameOpensAgainOnItsPaper expects.
        Action(QStringLiteral("VLNoSelectCmd"))->setCheckable(true);
    }
    TVLDesigner &Designer() const override { return *designer; }
    // Each action is created on first request and cached by name, so every panel asking for the
    // same name gets the same QAction. The cache is mutable because Action is const.
    QAction *Action(const QString &name) const override
    {
        QAction *&a = actions[name];
        if (!a)
            a = new QAction(name, const_cast<SmallFileHost *>(this));
        return a;
    }
    const PhotoFolders &Folders() const override { return folders; }
    void ShowStatus(const QString &) override {}
    // The paper panel's request to close before a new paper goes through the real close command,
    // save question included.
    bool CloseForNewPaper() override { return files->FileCloseCmdExecute(); }
    void NameNewDesign() override { files->NameNewDesign(); }
    void PaperPrepared() override {}
    // Both are counted only; the window's caption and page switching are not modelled.
    void DesignStateChanged() override { ++stateChanges; }
    void ReturnToDesign(QWidget *) override { ++returns; }

    TVLDesigner *designer = nullptr;
    PhotoFolders folders;
    mutable QHash<QString, QAction *> actions;
    TFileCommands *files = nullptr;
    int stateChanges = 0, returns = 0;
};

class FileCommandsTest : public ::testing::Test
{
protected:
    // Members are built in declaration order (env, prompts, host, navigator, paper, edit, files).
    // The host therefore exists before the panels that take it, and its files pointer is set only
    // after TFileCommands is built.
    FileCommandsTest()
        : host(env), navigator(host, host), paper(host, host, navigator), edit(host, host),
          files(host, host, paper, navigator, edit)
    {
        host.files = &files;
        auto *lay = new QHBoxLayout(&host);
        lay->addWidget(paper.BuildPage());
        lay->addWidget(navigator.BuildPage());
        lay->addWidget(edit.BuildPage());
        lay->addWidget(host.designer, 1);
        navigator.Attach(host.folders.PhotoImageDir);
        paper.LoadPaperZones(nullptr);
        // The dialog runner answers save dialogs with saveName and open dialogs with openName, so
        // each test scripts a file choice by setting one of them. An empty name acts as a
        // cancelled dialog.
        SetFileDialogRunner([this](QWidget *, const QString &, const QString &, const QString &, bool save) {
            return save ? saveName : openName;
        });
        host.resize(1100, 700);
        host.show();
    }
    // Cleared so that no later test calls a lambda that captures this destroyed fixture.
    ~FileCommandsTest() override { SetFileDialogRunner(nullptr); }
    TVLDesignerModel &m() { return host.designer->Model(); }
    // A rectangle on a new design of the first paper.
    void newDesign()
    {
        // Double-clicking the first paper starts a new design. Test
        // ADesignSavedUnderANameOpensAgainOnItsPaper expects it to be named "새 디자인.dgi" in the
        // design folder.
        paper.ZoneItemDoubleClicked(QStringLiteral("QX-4071"));
        auto rect = std::make_unique<TVLRect>(&m());
        rect->SetBoundsRect(DeviceRect{20, 20, 80, 60});
        m().AddObject(std::move(rect));
        m().SetModified(true);
    }

    PhotoTestEnv env;
    ScriptedPrompterGuard prompts;
    SmallFileHost host;
    TPaperSettingsPanel navigator;
    TPaperChoicePanel paper;
    TEditPanel edit;
    TFileCommands files;
    QString saveName, openName;
};

// Save on a design titled "새 디자인" goes through Save As. The scripted name "봄" has no suffix, so
// ".dgi" is appended. Close then asks nothing, because the saved design is no longer modified.
// Open reads the file, shows it on its paper and presses the selection tool. The test expects no
// box at all and the opening flag reset afterwards.
TEST_F(FileCommandsTest, ADesignSavedUnderANameOpensAgainOnItsPaper)
{
    newDesign();
    EXPECT_EQ(files.DesignFileName(), host.folders.DefaultDesignPath + QStringLiteral("새 디자인.dgi"));
    // A new design's Save asks for its name; one without suffix gets ".dgi".
    saveName = env.path(QStringLiteral("designs/봄"));
    files.FileSaveCmdExecute();
    EXPECT_EQ(files.DesignFileName(), env.path(QStringLiteral("designs/봄.dgi")));
    EXPECT_FALSE(m().Modified());

    files.FileCloseCmdExecute();
    EXPECT_TRUE(files.DesignFileName().isEmpty());
    EXPECT_EQ(m().ObjectCount(), 0);
    EXPECT_FALSE(paper.SheetPrepared());

    openName = env.path(QStringLiteral("designs/봄.dgi"));
    files.FileOpenCmdExecute();
    EXPECT_EQ(files.DesignFileName(), openName);
    EXPECT_EQ(m().ObjectCount(), 1);
    EXPECT_EQ(m().Sheet().LabelName, QStringLiteral("QX-4071"));
    EXPECT_TRUE(paper.SheetPrepared());
    EXPECT_FALSE(files.OpeningFile());
    EXPECT_TRUE(host.Action(QStringLiteral("VLNoSelectCmd"))->isChecked());
    EXPECT_TRUE(prompts->calls().isEmpty());
}

// A .dgi file that is not a design is refused by ReadDesignFile, which shows its box.
// openChosenDesign stops before any name is set, so the name stays empty, no paper is prepared and
// the file is left unchanged.
TEST_F(FileCommandsTest, AFileThatIsNoDesignLeavesNoNameBehind)
{
    writeAll(env.path(QStringLiteral("designs/text.dgi")), "no design, only words");
    openName = env.path(QStringLiteral("designs/text.dgi"));
    files.FileOpenCmdExecute();
    EXPECT_TRUE(files.DesignFileName().isEmpty());
    EXPECT_FALSE(paper.SheetPrepared());
    EXPECT_FALSE(prompts->calls().isEmpty());
    EXPECT_EQ(readAll(openName), QByteArray("no design, only words"));
}

// Cancel keeps both the objects and the paper. No closes without saving. Exactly two prompts are
// expected, the first being the save question.
TEST_F(FileCommandsTest, ClosingAsksForAChangedDesignAndKeepsItOnCancel)
{
    newDesign();
    prompts->enqueue(Prompter::Answer::Cancel);
    EXPECT_FALSE(files.FileCloseCmdExecute());
    EXPECT_EQ(m().ObjectCount(), 1);
    EXPECT_TRUE(paper.SheetPrepared());
    prompts->enqueue(Prompter::Answer::No);
    EXPECT_TRUE(files.FileCloseCmdExecute());
    EXPECT_EQ(m().ObjectCount(), 0);
    ASSERT_EQ(prompts->calls().size(), 2);
    EXPECT_EQ(prompts->calls()[0].text, QStringLiteral("작업한 디자인을 저장 할까요?"));
}

// The loose temporary file is removed. Pelorin.zip stays because the ini in the photo folder lists
// it as a pending update. Img/keep.jpg stays because only the folder's own files are listed, not
// those in sub-folders. "$.$$$" is copied back from the base folder.
TEST_F(FileCommandsTest, TheTemporaryFolderKeepsOnlyAWaitingUpdateAndTheBaseMarker)
{
    const QString temp = host.folders.PhotoTempDir;
    writeAll(temp + QStringLiteral("zovtemp_0.$$$"), "part");
    writeAll(temp + QStringLiteral("Pelorin.zip"), "an update that waits");
    writeAll(temp + QStringLiteral("Img/keep.jpg"), "sub-folders stay");
    writeAll(host.folders.PhotoDir + QStringLiteral("Pelorin_Env.ini"),
             "[UPDATE]\r\nPG_CNT=1\r\nPG_1_NAME=Pelorin.zip\r\n");
    writeAll(host.folders.BaseDirectory + QStringLiteral("$.$$$"), "marker");
    EmptyTempFolder(host.folders);
    EXPECT_FALSE(QFile::exists(temp + QStringLiteral("zovtemp_0.$$$")));
    EXPECT_TRUE(QFile::exists(temp + QStringLiteral("Pelorin.zip")));
    EXPECT_TRUE(QFile::exists(temp + QStringLiteral("Img/keep.jpg")));
    EXPECT_EQ(readAll(temp + QStringLiteral("$.$$$")), QByteArray("marker"));
}

} // namespace
