// The album photo editor's commands, each started from its menu label: the
// operation and values by pixels, the dialogs' start values, the failure
// classes, and the commands that work on the whole picture.
#include "album/photoedit/tests/editortest.h"
#include "appkit/photoedit/tests/editorcommandcases.h"
#include "platform/imaging/colour.h"
#include "platform/imaging/combine.h"
#include "platform/imaging/filters.h"
#include "platform/imaging/geometry.h"
#include "platform/imaging/imageview.h"
#include "platform/imaging/qtedge.h"
#include "platform/imaging/region.h"
#include "platform/ui/dialogkit.h"

#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

namespace {

using editortest::photo;
using editortest::pixels;
using imaging::Image;
using imaging::KitDialog;
using imaging::KitDialogKind;
using imaging::KitDialogValues;
using Op = std::function<Image(const Image &)>;

class EditImageCommands : public editortest::AlbumEditor
{
protected:
    // The base editor is set up first, and only then is the modal runner replaced, so every dialog
    // a command opens is answered here instead of blocking the test.
    void SetUp() override
    {
        AlbumEditor::SetUp();
        DialogKit::setModalRunner([this](QDialog &d) {
            auto &dialog = static_cast<KitDialog &>(d);
            // The kind, values and flags are recorded before `answer` runs, so `shown` holds each
            // dialog's start values even when `answer` edits its controls.
            shown.push_back({dialog.kind(), dialog.values, dialog.flags});
            // The runner relies on every dialog it receives being a KitDialog.
            return answer(dialog);
        });
    }
    // One entry for each dialog a command opened: its kind, the values it started with, and its
    // flags.
    struct Shown
    {
        KitDialogKind kind;
        KitDialogValues start;
        unsigned flags;
    };
    std::vector<Shown> shown;
    // By default every dialog is accepted. A test replaces this to cancel, or to change controls
    // before answering.
    std::function<int(KitDialog &)> answer = [](KitDialog &) { return int(QDialog::Accepted); };
};

// The album window as the editors' shared command tests drive it.
class AlbumWindow : public editorcases::Window
{
public:
    // Only a reference is held, so the form must outlive the window.
    explicit AlbumWindow(TfrmEditImage &frm) : m_frm(frm) {}
    PhotoEditorBase &editor() override { return m_frm; }
    // Returns false when the command has no menu label, so the shared cases can tell a label that
    // is absent from one that failed.
    bool click(int code) override
    {
        // The crop label has no click action: without a region only the
        // command's code starts it.
        if (code == 5035) {
            m_frm.ExecuteCommand(code);
            return true;
        }
        // A command's label index is its code minus 5000. For example, code 5029 looks up label
        // 29.
        if (!m_frm.MenuLabel(code - 5000))
            return false;
        // The click lands at (40, 10) inside the label, which is where a user would press it.
        QTest::mouseClick(m_frm.MenuLabel(code - 5000), Qt::LeftButton, {}, QPoint(40, 10));
        return true;
    }
    const char *label(const EditorCommand &command) const override { return command.albumLabel; }
    // Undo goes through the tool button, so it takes the same path a user's undo does.
    void undo() override { m_frm.tbUndo->click(); }
    QString status() const override { return m_frm.lblStatus->text(); }

private:
    TfrmEditImage &m_frm;
};

TEST_F(EditImageCommands, EveryLabelRunsItsRowOfTheCommandTable)
{
    AlbumWindow window(*frm);
    std::vector<editorcases::Shown> recorded;
    // This runner accepts every dialog and records into `recorded`, the shape the shared table
    // checks, instead of into the fixture's `shown`.
    DialogKit::setModalRunner([&](QDialog &d) {
        auto &dialog = static_cast<KitDialog &>(d);
        recorded.push_back({dialog.kind(), dialog.values, dialog.flags});
        return int(QDialog::Accepted);
    });
    editorcases::expectEveryCommandRuns(window, recorded);
    // Running the whole table must raise no message box.
    EXPECT_TRUE(prompts->calls().isEmpty());
}

TEST_F(EditImageCommands, UndoAfterAnyTwoCommandsGivesBackEachPictureExactly)
{
    // From an 8-bit grey picture, which the next command may colour again.
    AlbumWindow window(*frm);
    editorcases::expectUndoAfterAnyTwoCommands(window, imaging::greyScale(photo(), 8));
    EXPECT_TRUE(prompts->calls().isEmpty());
}

TEST_F(EditImageCommands, TurnsTakeASnapshotAndTheirAngleFromTheLabel)
{
    frm->imgBase->setPicture(photo(30, 20));
    const Image before = picture();
    // Each label is paired with the angle it must store and the caption it must add to the edit
    // history.
    for (const auto &[tag, degrees, caption] : std::initializer_list<std::tuple<int, int, const char *>>{
             {29, 90, "90도 시계 방향"}, {30, 270, "90도 반시계 방향"}, {31, 180, "180도 회전"}}) {
        click(tag);
        EXPECT_EQ(frm->RotateAngle, degrees);
        // The angle is passed scaled by 100, so 90 becomes 9000. The expected picture is built
        // from the untouched `before`.
        EXPECT_EQ(pixels(picture()), pixels(imaging::rotate(before, degrees * 100, true, 0xFFFFFF))) << tag;
        EXPECT_EQ(frm->lstImgEdit->item(frm->lstImgEdit->count() - 1)->text(), caption);
        // Undoing after each turn means every label starts from the same picture.
        frm->tbUndo->click();
        EXPECT_EQ(pixels(picture()), pixels(before)) << tag;
    }
    // A region turned comes back turned on its old centre.
    frm->imgBase->setPicture(photo(300, 200));
    mark({40, 60, 200, 100});
    click(29);
    EXPECT_EQ(picture().rect().size(), QSize(300, 200));
    // The 200 × 100 region at (40, 60) has its centre at (140, 110). Turned, it becomes 100 × 200,
    // so its bounds start at (140 − 50, 110 − 100) = (90, 10). The picture itself keeps its 300 ×
    // 200 size.
    EXPECT_EQ(imaging::regionBounds(picture()), QRect(90, 10, 100, 200));
}

TEST_F(EditImageCommands, ACancelledDialogOnARegionKeepsSnapshotHistoryAndPixels)
{
    mark({4, 4, 30, 20});
    const Image before = picture();
    // The answer sets the value to 700 and then rejects, so the edited value must not reach the
    // pixels.
    answer = [](KitDialog &d) {
        if (auto *value = d.findChild<QSpinBox *>("seValue"))
            value->setValue(700);
        return int(QDialog::Rejected);
    };
    click(56);
    // Both the history and the undo list still hold one entry after the cancel.
    EXPECT_EQ(frm->lstImgEdit->count(), 1);
    EXPECT_EQ(frm->UndoList.size(), 1u);
    EXPECT_EQ(pixels(picture()), pixels(before));
    EXPECT_TRUE(frm->imgBase->hasFloater()) << "the copy was made and put back unchanged";
    frm->tbUndo->click();
    EXPECT_EQ(pixels(picture()), pixels(before));

    // The colour resolution asks first and then touches nothing.
    mark({4, 4, 30, 20});
    click(55);
    EXPECT_EQ(pixels(picture()), pixels(before));
    EXPECT_FALSE(frm->imgBase->hasFloater());
    EXPECT_EQ(frm->lstImgEdit->count(), 1);
}

// The failure hook returns true only on its first call, so just the first checked step of each
// command fails.
TEST_F(EditImageCommands, EachFailureClassReportsAsItSays)
{
    const QString kitText = imaging::failureText(imaging::Failure::Processing);
    const struct
    {
        const char *what;
        int tag; // 0: the tool button "잘라내기"
        bool owned;
        QString caption, text; // empty caption: no box
    } cases[] = {
        {"A", 56, true, "오류", "Error: " + kitText},
        {"B", 67, true, "오류", "Error: " + kitText},
        {"C", 62, true, "오류", "Error: " + kitText},
        {"D", 42, false, "", ""},
        {"E", 11, false, "오류", "Error: " + kitText},
        {"crop", 0, false, "Error", "An error occured in your application, \n" + kitText},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        frm->imgBase->setPicture(photo());
        mark({2, 2, 20, 20});
        frm->PushUndo("earlier");
        const Image before = picture();
        prompts->clear();
        int calls = 0;
        imaging::setFailureHook([&] { return calls++ == 0; });
        if (c.tag)
            click(c.tag);
        else
            frm->tbCut->click();
        // The hook is cleared before checking, so nothing later fails.
        imaging::setFailureHook(nullptr);
        EXPECT_EQ(pixels(picture()), pixels(before));
        EXPECT_EQ(frm->UndoList.size(), 1u) << "the command's snapshot is taken back";
        EXPECT_EQ(frm->lstImgEdit->count(), 1);
        // When `owned` is set, the box must be parented to the form; otherwise it has no parent.
        editorcases::expectFailureBox(prompts->calls(), c.caption, c.text, c.owned ? frm.get() : nullptr);
        // The earlier snapshot is dropped, so the next case starts with an empty undo list.
        frm->PopUndo(false);
    }
}

TEST_F(EditImageCommands, SoftFocusAndBlackAndWhiteWorkOnTheWholePicture)
{
    frm->imgBase->setPicture(photo(400, 300));
    mark({5, 5, 10, 10});
    // The expected picture is built from the picture with its region freed, because the command
    // works on the whole picture even while a region is marked.
    const Image before = imaging::freeRegion(picture());
    click(8);
    Image expected = imaging::motionBlur(before, 2, 0, false);
    expected = imaging::changeIntensity(imaging::changeContrast(expected, 300), 85);
    // The blurred, contrasted and brightened copy is blended back over the whole rectangle of the
    // original.
    expected = imaging::alphaBlend(expected, before.rect(), before, {0, 0}, 2);
    EXPECT_EQ(pixels(picture()), pixels(expected));
    EXPECT_EQ(frm->windowTitle(), "Velmora Data - 뽀샤시 만들기");

    // Both commands must leave every pixel with equal red, green and blue. The title is checked
    // after the loop, so it reflects tag 54.
    for (int tag : {11, 54}) {
        frm->imgBase->setPicture(photo());
        mark({5, 5, 10, 10});
        click(tag);
        for (QRgb p : pixels(picture()))
            ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << tag;
    }
    EXPECT_EQ(frm->windowTitle(), "Velmora Data - 흑백사진 만들기");
}

TEST_F(EditImageCommands, CropTakesTheRegionCopyAndFillsTheClipboard)
{
    mark({4, 6, 30, 20});
    const Image before = picture();
    frm->tbCut->click();
    EXPECT_EQ(picture().rect().size(), QSize(30, 20));
    // The crop's point (15, 10) comes from (4 + 15, 6 + 10) = (19, 16) of the picture before the
    // crop.
    EXPECT_EQ(picture().pixel(15, 10), before.pixel(19, 16));
    EXPECT_FALSE(picture().hasRegion());
    EXPECT_EQ(frm->lstImgEdit->item(0)->text(), "잘라내기");
    EXPECT_TRUE(frm->Modified);
    EXPECT_TRUE(prompts->calls().isEmpty());
    ASSERT_TRUE(imaging::clipboardReady());
    EXPECT_EQ(pixels(imaging::pasteClipboard()), pixels(picture()));
    // The label "잘라내기" has no click action of its own.
    mark({4, 6, 10, 10});
    click(35);
    // The history keeps only the crop's entry.
    EXPECT_EQ(frm->lstImgEdit->count(), 1);
}

} // namespace
