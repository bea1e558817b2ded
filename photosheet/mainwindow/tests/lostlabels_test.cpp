// Label files that go away while a design is open, or that hold other bytes
// than the designer wrote there: a label still as the design file holds it
// is read from there, and one changed since is held by the program, so
// every save carries every label.  A label that is nowhere any more (the
// design file changed too) is never taken for an empty label: nothing is
// written, the design's own file stays as it was, and the user is told
// which labels and why.
#include "appkit/designfile/designfile.h"
#include "designlib/designer/files/designerpart.h"
#include "photosheet/mainwindow/tests/tempfolderfixture.h"
#include "platform/core/tests/nonregularfiles.h"
#include "platform/printing/printdevice.h"

#include <QFile>
#include <QPushButton>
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
    // The label files still there but holding other bytes, changed in
    // place as a disk fault, another program or a user leaves them: label
    // 2's cut to half, label 4's copied over label 3's, and 48 bytes of
    // label 4's flipped.
    void spoilLabelFiles()
    {
        const QString two = m().LabelFileName(2), three = m().LabelFileName(3), four = m().LabelFileName(4);
        QFile cut(two);
        ASSERT_TRUE(cut.resize(cut.size() / 2));
        const QByteArray fourth = readAll(four);
        ASSERT_GT(fourth.size(), 96);
        overwrite(three, 0, fourth);
        QByteArray flipped = fourth.mid(fourth.size() / 2, 48);
        for (char &byte : flipped)
            byte = static_cast<char>(byte ^ 0x5A);
        overwrite(four, fourth.size() / 2, flipped);
    }
    static void overwrite(const QString &name, qint64 at, const QByteArray &bytes)
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(at));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // The sheet printed as a user prints it: the tool bar's print button
    // shows the preview, the print section's button prints it; then the
    // window is back on the design.
    std::vector<QImage> printed()
    {
        ImagePrintDevice printer(20, QSizeF(210, 297));
        w->PrintPanel().SetPrintDevice(&printer);
        QTest::mouseClick(w->Menus().tool("btnPrint"), Qt::LeftButton);
        QTest::mouseClick(w->PrintPanel().btnPrint1, Qt::LeftButton);
        w->PrintPanel().SetPrintDevice(nullptr);
        w->ReturnToDesign(nullptr);
        EXPECT_EQ(printer.jobsEnded(), 1);
        return printer.pages();
    }
    // Ctrl+S on the window.
    void pressSave()
    {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QTest::keySequence(w.get(), QKeySequence::Save);
        QCoreApplication::processEvents();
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

// With the files gone, the whole folder, or the files holding other bytes:
// Save As writes the design byte for byte as it was saved, every label
// shows what it held and prints as it did, and an edit saved with Ctrl+S
// keeps the other three.  A folder gone holds the edited label in memory,
// and the notice of it may promise the save.
TEST_F(LostLabelsTest, LabelsWhoseFilesWentAreReadAgainFromTheDesignFile)
{
    enum class Loss { Files, Folder, Bytes };
    const struct
    {
        const char *name;
        Loss loss;
        const char *copy;
    } cases[] = {
        {"files gone", Loss::Files, "copy-a.dgi"},
        {"folder gone", Loss::Folder, "copy-b.dgi"},
        {"files holding other bytes", Loss::Bytes, "copy-c.dgi"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        open();
        const std::vector<QImage> whole = printed();
        ASSERT_EQ(whole.size(), 1u);
        if (c.loss == Loss::Folder)
            takeFolderAway();
        else if (c.loss == Loss::Files)
            removeLabelFiles();
        else
            spoilLabelFiles();
        const QString copy = env.path(c.copy);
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
        const std::vector<QImage> pages = printed();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages.front(), whole.front());

        addShape(4);
        clickLabel(1);
        pressSave();
        EXPECT_EQ(labelsIn(copy), (QList<int>{1, 2, 3, 5}));
        EXPECT_FALSE(m().Modified());
        EXPECT_EQ(texts(), c.loss == Loss::Folder ? QStringList{heldNotice(ENOENT)} : QStringList{});
        bringFolderBack();
        ASSERT_TRUE(w->FileCommands().FileCloseCmdExecute());
    }
}

// A label changed since the design was saved and then left: the program
// holds its latest design, and its file is only a copy.  With that file
// deleted, cut short, holding another label's bytes or flipped bytes, the
// switch shows the edit, the page prints as it does with the files in
// place, Save As writes the design byte for byte as it does then, and
// nothing is said.
TEST_F(LostLabelsTest, AnEditedLabelWhoseFileWentOrChangedIsSavedWithItsEdit)
{
    const auto editLabelTwo = [&] {
        clickLabel(2);
        addShape(2);
        clickLabel(1);
    };
    // The edit with every file in place.
    open();
    editLabelTwo();
    const std::vector<QImage> whole = printed();
    ASSERT_EQ(whole.size(), 1u);
    const QString reference = env.path("reference.dgi");
    ASSERT_TRUE(saveAs(reference));
    const QByteArray edited = readAll(reference);
    EXPECT_EQ(labelsIn(reference), (QList<int>{1, 3, 3, 4}));
    ASSERT_TRUE(w->FileCommands().FileCloseCmdExecute());

    const auto spoil = [&](const QString &how) {
        const QString two = m().LabelFileName(2);
        if (how == u"deleted") {
            ASSERT_TRUE(QFile::remove(two));
        } else if (how == u"cut") {
            QFile cut(two);
            ASSERT_TRUE(cut.resize(cut.size() / 2));
        } else if (how == u"swapped") {
            ASSERT_TRUE(QFile::remove(two));
            ASSERT_TRUE(QFile::copy(m().LabelFileName(4), two));
        } else {
            const QByteArray bytes = readAll(two);
            QByteArray flipped = bytes.mid(bytes.size() / 2, 48);
            for (char &byte : flipped)
                byte = static_cast<char>(byte ^ 0x5A);
            overwrite(two, bytes.size() / 2, flipped);
        }
    };
    for (const QString &how : QStringList{"deleted", "cut", "swapped", "flipped"}) {
        SCOPED_TRACE(how.toStdString());
        open();
        editLabelTwo();
        spoil(how);
        clickLabel(2);
        EXPECT_EQ(m().ObjectCount(), 3);
        clickLabel(1);
        spoil(how);
        const std::vector<QImage> pages = printed();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(pages.front(), whole.front());
        const QString copy = env.path(QStringLiteral("copy-%1.dgi").arg(how));
        ASSERT_TRUE(saveAs(copy));
        EXPECT_EQ(firstDifference(readAll(copy), edited), -1);
        EXPECT_EQ(texts(), QStringList{});
        ASSERT_TRUE(w->FileCommands().FileCloseCmdExecute());
    }
}

// A design file changed since it was read, at the same size, and the label
// files gone: a label unchanged since is held nowhere but there, so it is
// nowhere any more.  The switch to it says so and keeps the label shown;
// Save, Save As and the close's save write nothing, say which label and
// why, and the design stays modified, so closing asks; no page is built
// without the label.
TEST_F(LostLabelsTest, ALabelThatIsNowhereStopsTheSaveAndTheSwitchAndIsSaid)
{
    for (const bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "label 2's file another's" : "the label files gone");
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(SaveFileWhole(file, saved));
        open();
        // One byte of label 2's block changed, as another save of the
        // same size leaves it.
        QByteArray before = saved;
        const qsizetype at = saved.indexOf(readAll(m().LabelFileName(2)));
        ASSERT_GT(at, 0);
        before[at + 40] = static_cast<char>(before[at + 40] ^ 0x55);
        ASSERT_TRUE(SaveFileWhole(file, before));
        addShape(1);
        if (swapped)
            overwrite(m().LabelFileName(2), 0, readAll(m().LabelFileName(4)));
        else
            removeLabelFiles();
        prompts->clear();

        clickLabel(2);
        const QString lost = m().LostLabelsText({2}, QString());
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

// The private folder gone: the notice that labels are held in memory
// promises the save where every label is held somewhere (one changed since
// the save is held by the program), and names a label that is nowhere (the
// design file changed since it was read) and promises no save.
TEST_F(LostLabelsTest, TheNoticeOfAGoneFolderPromisesTheSaveOnlyWhereEveryLabelIsHeld)
{
    for (const bool designFileChanged : {false, true}) {
        SCOPED_TRACE(designFileChanged ? "design file changed" : "label 2 changed");
        ASSERT_TRUE(SaveFileWhole(file, saved));
        open();
        if (designFileChanged) {
            QByteArray changed = saved;
            const qsizetype at = saved.indexOf(readAll(m().LabelFileName(2)));
            ASSERT_GT(at, 0);
            changed[at + 40] = static_cast<char>(changed[at + 40] ^ 0x55);
            ASSERT_TRUE(SaveFileWhole(file, changed));
        } else {
            clickLabel(2);
            addShape(2);
            clickLabel(1);
        }
        takeFolderAway();
        addShape(1);
        clickLabel(3);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts->calls().empty(); }, 5000));
        const QString text = prompts->calls().front().text;
        if (designFileChanged) {
            EXPECT_TRUE(text.contains(m().LostLabelsText({2}, QString()))) << text.toStdString();
            EXPECT_FALSE(text.contains(QStringLiteral("저장할 수 있습니다"))) << text.toStdString();
            EXPECT_TRUE(text.endsWith(FileFailureReason(ENOENT)));
        } else {
            EXPECT_EQ(text, heldNotice(ENOENT));
            const QString copy = env.path("held.dgi");
            ASSERT_TRUE(saveAs(copy));
            EXPECT_EQ(labelsIn(copy), (QList<int>{2, 3, 3, 4}));
        }
        bringFolderBack();
        prompts->enqueue(Prompter::Answer::No);
        ASSERT_TRUE(w->FileCommands().FileCloseCmdExecute());
        prompts->clear();
    }
}

// A FIFO in place of a label's file or of the design file is no file, and
// a switch never waits to read from it: a label whose file is one is read
// from the design file; with the label files gone and the design file one,
// the label is nowhere, and the switch says so.
TEST_F(LostLabelsTest, AFifoInAFilesPlaceHoldsNoSwitchStill)
{
    for (const bool designFile : {false, true}) {
        SCOPED_TRACE(designFile ? "the design file a FIFO" : "label 3's file a FIFO");
        open();
        if (designFile)
            removeLabelFiles();
        {
            Fifo fifo(designFile ? file : m().LabelFileName(3));
            ASSERT_TRUE(fifo.made());
            clickLabel(3);
            EXPECT_FALSE(fifo.waited());
        }
        if (designFile) {
            EXPECT_EQ(m().CurrentLabel, 1);
            ASSERT_EQ(prompts->calls().size(), 1);
            EXPECT_TRUE(prompts->calls().front().text.startsWith(m().LostLabelsText({3}, QString())))
                << prompts->calls().front().text.toStdString();
            ASSERT_TRUE(SaveFileWhole(file, saved));
        } else {
            EXPECT_EQ(m().CurrentLabel, 3);
            EXPECT_EQ(m().ObjectCount(), 3);
            EXPECT_EQ(texts(), QStringList{});
        }
        ASSERT_TRUE(w->FileCommands().FileCloseCmdExecute());
    }
}

} // namespace
