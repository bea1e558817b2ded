// Saving a design whose texts code page 949 cannot hold, through the main
// window's Save and Save As: the user is asked once per save, before the
// file is written, and may keep the design unsaved.

#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/labelkinds.h"
#include "photosheet/catalogue/tests/photoenv.h"
#include "photosheet/mainwindow/tests/windowparts.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/filedialogrunner.h"
#include "platform/ui/scriptedprompter.h"

#include <QAction>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class TextSaveTest : public ::testing::Test
{
protected:
    TextSaveTest()
    {
        DialogKit::setModalRunner([](QDialog &) { return int(QDialog::Rejected); });
        SetFileDialogRunner([this](QWidget *, const QString &, const QString &, const QString &, bool save) {
            return save ? saveName : openName;
        });
    }
    ~TextSaveTest() override
    {
        SetFileDialogRunner(nullptr);
        DialogKit::setModalRunner(nullptr);
    }
    // A window with a paper and one label of the caption on label 1.
    std::unique_ptr<TfrmPhotoEdit> designWith(const QString &caption)
    {
        auto w = std::make_unique<TfrmPhotoEdit>(QStringList{});
        w->show();
        w->PaperChoice().ZoneItemDoubleClicked(QStringLiteral("QX-4071"));
        TVLDesignerModel &m = w->Designer().Model();
        auto *label = static_cast<TVLLabel *>(m.AddObject(std::make_unique<TVLLabel>(&m)));
        label->SetObjectBounds(m.Sheet().LeftMM() + 2, m.Sheet().TopMM() + 2, 40, 8);
        label->SetCaption(caption);
        label->SetLabelNo(m.PageTag);
        m.SetModified(true);
        return w;
    }
    void saveAs(TfrmPhotoEdit &w) { w.Action(QStringLiteral("FileSaveAsCmd"))->trigger(); }

    PhotoTestEnv env;
    ScriptedPrompterGuard prompts;
    QString saveName, openName;
};

} // namespace

TEST_F(TextSaveTest, TheUserIsAskedOncePerSaveAndMayKeepTheDesignUnsaved)
{
    auto w = designWith(QStringLiteral("Café ★ 😀"));
    // A second label on label 2, switched away from: its file holds it.
    w->PaperSettings().vlPrvLabel->SelectLabel(2);
    TVLDesignerModel &m = w->Designer().Model();
    auto *other = static_cast<TVLLabel *>(m.AddObject(std::make_unique<TVLLabel>(&m)));
    other->SetObjectBounds(m.Sheet().LeftMM() + 2, m.Sheet().TopMM() + 2, 40, 8);
    other->SetCaption(QStringLiteral("Crème"));
    other->SetLabelNo(m.PageTag);
    w->PaperSettings().vlPrvLabel->SelectLabel(1);

    saveName = env.path("texts.dgi");
    prompts->enqueue(Prompter::Answer::No);
    saveAs(*w);
    ASSERT_EQ(prompts->calls().size(), 1);
    const QString question = prompts->calls()[0].text;
    EXPECT_TRUE(question.contains(QStringLiteral("1번 레이블")) &&
                question.contains(QStringLiteral("Café ★ 😀")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("2번 레이블")) && question.contains(QStringLiteral("Crème")))
        << question.toStdString();
    EXPECT_TRUE(question.contains(QStringLiteral("'?'")));
    EXPECT_EQ(prompts->calls()[0].buttons, Prompter::Buttons::YesNo);
    // Declined: nothing written, the design still unsaved under its name.
    EXPECT_FALSE(QFile::exists(saveName));
    EXPECT_TRUE(m.Modified());
    EXPECT_NE(w->FileCommands().DesignFileName(), saveName);

    prompts->clear();
    saveAs(*w); // the queue is empty: Yes
    EXPECT_EQ(prompts->calls().size(), 1);
    ASSERT_TRUE(QFile::exists(saveName));
    EXPECT_EQ(w->FileCommands().DesignFileName(), saveName);
    EXPECT_FALSE(m.Modified());
    // The session keeps the texts whole: the next save, after another
    // edit, asks again.
    prompts->clear();
    m.MoveSelectionBy(1, 0);
    m.SetModified(true);
    ASSERT_TRUE(w->Action(QStringLiteral("FileSaveCmd"))->isEnabled());
    w->Action(QStringLiteral("FileSaveCmd"))->trigger();
    EXPECT_EQ(prompts->calls().size(), 1);

    // The file holds what the code page can: each lost character a "?".
    auto reopened = std::make_unique<TfrmPhotoEdit>(QStringList{});
    reopened->show();
    openName = saveName;
    reopened->FileCommands().FileOpenCmdExecute();
    const TVLDesignerModel &r = reopened->Designer().Model();
    ASSERT_EQ(r.ObjectCount(), 1);
    EXPECT_EQ(static_cast<const TVLLabel *>(r.Objects()[0])->Caption(), QStringLiteral("Caf? ★ ?"));
}

TEST_F(TextSaveTest, TextsTheCodePageHoldsAreSavedWithoutAQuestion)
{
    auto w = designWith(QStringLiteral("가나다 ★ abc"));
    saveName = env.path("plain.dgi");
    saveAs(*w);
    EXPECT_TRUE(prompts->calls().isEmpty());
    EXPECT_TRUE(QFile::exists(saveName));
}
