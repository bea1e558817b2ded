// Label files that go away while a design is open: a label still as the
// design file holds it is read from there, so every save carries every
// label; one changed since is nowhere any more, and neither a save nor a
// switch takes it for an empty label: nothing is written, the design's own
// file stays as it was, and the user is told which labels and why.
#include "appkit/designfile/designfile.h"
#include "designlib/designer/files/designerpart.h"
#include "photosheet/mainwindow/tests/tempfolderfixture.h"

#include <QFile>
#include <QToolButton>
#include <cerrno>

namespace {

class LostLabelsTest : public TempFolderFixture
{
protected:
    // Four labels, label n with n objects: a quarter and n - 1 ellipses.
    // Saved and closed.
    LostLabelsTest()
    {
        for (int n = 1; n <= 4; ++n) {
            clickLabel(n);
            paintQuarter();
            for (int i = 1; i < n; ++i)
                addShape(i);
        }
        clickLabel(1);
        file = env.path("design.dgi");
        saved = savedBytes("design.dgi");
        w->FileCommands().FileCloseCmdExecute();
        prompts->clear();
    }

    void addShape(int i)
    {
        m().AddObject(std::make_unique<TVLEllipse>(&m()))
            ->SetObjectBounds(m().Sheet().LeftMM() + 4 + 6 * i, 24, 4, 4);
        m().SetModified(true);
    }
    // The design opened, its labels in their files.
    void open()
    {
        w->FileCommands().OpenFromCommandLine(file);
        w->pnTool->setCurrentWidget(w->PaperSettings().npgCntrlSheet);
        ASSERT_TRUE(QTest::qWaitFor([&] { return m().KeptLabelCount() == 0; }, 5000));
        ASSERT_EQ(m().CurrentLabel, 1);
        prompts->clear();
    }
    void clickSave()
    {
        auto *button = w->findChild<QToolButton *>(QStringLiteral("btnSave"));
        ASSERT_TRUE(button && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // The object count of every label of a saved design, as a designer of
    // its own reads it.
    QList<int> labelsIn(const QString &name)
    {
        TVLDesignerModel reader;
        reader.LayoutMode = reader.ForcedLayoutMode = 5;
        DesignerPart part(reader);
        EXPECT_EQ(DesignFile::Load(DesignFile::kPhotoFormat, {&part}, name, nullptr).result,
                  DesignFile::LoadResult::Loaded);
        QList<int> counts;
        for (int n = 1; n <= 4; ++n)
            counts << static_cast<int>(reader.LabelContent(n) ? reader.LoadLabelObjectList(n, false).size()
                                                              : 0);
        return counts;
    }
    QStringList texts()
    {
        QStringList all;
        for (const ScriptedPrompter::Call &call : prompts->calls())
            all << call.text;
        return all;
    }

    QString file;
    QByteArray saved;
};

// With the files gone, or the whole folder: Save As writes the design byte
// for byte as it was saved, every label shows what it held, and an edit
// saved with the save button keeps the other three.  A folder gone holds
// the edited label in memory, and the notice of it may promise the save.
TEST_F(LostLabelsTest, LabelsWhoseFilesWentAreReadAgainFromTheDesignFile)
{
    for (const bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "folder gone" : "files gone");
        open();
        if (folder)
            takeFolderAway();
        else
            removeLabelFiles();
        const QString copy = env.path(folder ? "copy-b.dgi" : "copy-a.dgi");
        ASSERT_TRUE(saveAs(copy));
        EXPECT_EQ(firstDifference(readAll(copy), saved), -1);
        EXPECT_EQ(labelsIn(copy), (QList<int>{1, 2, 3, 4}));

        for (const int n : {3, 2, 4}) {
            clickLabel(n);
            ASSERT_EQ(m().CurrentLabel, n);
            EXPECT_EQ(m().ObjectCount(), n);
        }
        const QImage sheet = shown();
        for (int n = 1; n <= 4; ++n)
            EXPECT_TRUE(showsQuarter(sheet, n)) << n;

        addShape(4);
        clickLabel(1);
        clickSave();
        EXPECT_EQ(labelsIn(copy), (QList<int>{1, 2, 3, 5}));
        EXPECT_FALSE(m().Modified());
        EXPECT_EQ(texts(), folder ? QStringList{heldNotice(ENOENT)} : QStringList{});
        bringFolderBack();
        ASSERT_TRUE(w->FileCommands().FileCloseCmdExecute());
    }
}

// A label changed since the design was saved, whose file then went; or a
// design file changed since it was read, at the same size.  The switch to
// such a label says so and keeps the label shown; Save, Save As and the
// close's save write nothing, say which label and why, and the design stays
// modified, so closing asks; no page is built without the label.
TEST_F(LostLabelsTest, ALabelThatIsNowhereStopsTheSaveAndTheSwitchAndIsSaid)
{
    enum class Cause { LabelChanged, FileChanged };
    for (const Cause cause : {Cause::LabelChanged, Cause::FileChanged}) {
        SCOPED_TRACE(cause == Cause::LabelChanged ? "label changed" : "design file changed");
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(SaveFileWhole(file, saved));
        open();
        QByteArray before = saved;
        if (cause == Cause::LabelChanged) {
            clickLabel(2);
            addShape(2);
            clickLabel(1);
        } else {
            // One byte of label 2's block changed, as another save of the
            // same size leaves it.
            const qsizetype at = saved.indexOf(readAll(m().LabelFileName(2)));
            ASSERT_GT(at, 0);
            before[at + 40] = static_cast<char>(before[at + 40] ^ 0x55);
            ASSERT_TRUE(SaveFileWhole(file, before));
            addShape(1);
        }
        removeLabelFiles();
        prompts->clear();

        clickLabel(2);
        const QString lost = TVLDesignerModel::LostLabelsText({2}, QString());
        ASSERT_EQ(prompts->calls().size(), 1);
        EXPECT_TRUE(prompts->calls().front().text.startsWith(lost))
            << prompts->calls().front().text.toStdString();
        EXPECT_EQ(m().CurrentLabel, 1);
        clickLabel(3);
        EXPECT_EQ(m().ObjectCount(), 3);
        clickLabel(1);

        prompts->clear();
        clickSave();
        const QString other = env.path("other.dgi");
        EXPECT_FALSE(saveAs(other));
        EXPECT_FALSE(QFile::exists(other));
        EXPECT_EQ(readAll(file), before);
        EXPECT_TRUE(m().Modified());
        ASSERT_EQ(prompts->calls().size(), 2);
        for (const ScriptedPrompter::Call &call : prompts->calls())
            EXPECT_TRUE(call.text.contains(lost)) << call.text.toStdString();

        // Nor would it print as an empty label.
        prompts->clear();
        showPreview();
        ASSERT_FALSE(prompts->calls().isEmpty());
        EXPECT_TRUE(prompts->calls().front().text.contains(lost))
            << prompts->calls().front().text.toStdString();
        w->ReturnToDesign(nullptr);

        // Closing the window asks; Yes tries the save, which cannot be done,
        // and the window stays with the design.
        prompts->clear();
        prompts->enqueue(Prompter::Answer::Yes);
        SetFileDialogRunner(
            [&](QWidget *, const QString &, const QString &, const QString &, bool) { return other; });
        EXPECT_FALSE(w->close());
        SetFileDialogRunner(nullptr);
        ASSERT_EQ(prompts->calls().size(), 2);
        EXPECT_EQ(prompts->calls()[0].text, QStringLiteral("작업한 디자인을 저장 할까요?"));
        EXPECT_TRUE(prompts->calls()[1].text.contains(lost));
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(QFile::exists(other));
        EXPECT_EQ(readAll(file), before);

        // Given up by the user: closed without saving.
        prompts->enqueue(Prompter::Answer::No);
        ASSERT_TRUE(w->FileCommands().FileCloseCmdExecute());
    }
}

// A folder that goes after a label was changed: the notice that labels are
// held in memory names the label that is nowhere and promises no save.
TEST_F(LostLabelsTest, TheNoticeOfAGoneFolderPromisesNoSaveOfALabelThatIsNowhere)
{
    open();
    clickLabel(2);
    addShape(2);
    clickLabel(1);
    takeFolderAway();
    addShape(1);
    clickLabel(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts->calls().empty(); }, 5000));
    const QString text = prompts->calls().front().text;
    EXPECT_TRUE(text.contains(TVLDesignerModel::LostLabelsText({2}, QString()))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("저장할 수 있습니다"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(FileFailureReason(ENOENT)));
}

} // namespace
