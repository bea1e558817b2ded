// Label files that go away while a design is open, or that hold other bytes
// than the designer wrote there: a label still as the design file holds it
// is read from there, so every save carries every label; one changed since
// is nowhere any more, and neither a save nor a switch takes it for an
// empty label: nothing is written, the design's own file stays as it was,
// and the user is told which labels and why.
#include "appkit/designfile/designfile.h"
#include "designlib/designer/files/designerpart.h"
#include "photosheet/mainwindow/tests/tempfolderfixture.h"
#include "platform/printing/printdevice.h"

#include <QFile>
#include <QPushButton>
#include <QToolButton>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// A FIFO made in a file's place, and whether anything waited to read from
// it.  A reader blocked in its open is let go after a while (a writer opens
// and closes it), so a test of a reader that waits fails rather than hangs.
class Fifo
{
public:
    explicit Fifo(const QString &name) : m_name(QFile::encodeName(name))
    {
        QFile::remove(name);
        m_made = mkfifo(m_name.constData(), 0600) == 0;
        m_watch = std::thread([this] {
            std::unique_lock lock(m_mutex);
            while (!m_stop) {
                if (m_stopped.wait_for(lock, std::chrono::seconds(5), [this] { return m_stop; }))
                    break;
                // Opens only where a reader waits in its open.
                if (const int fd = ::open(m_name.constData(), O_WRONLY | O_NONBLOCK); fd >= 0) {
                    m_waited = true;
                    ::close(fd);
                }
            }
        });
    }
    ~Fifo()
    {
        waited();
        ::unlink(m_name.constData());
    }
    bool made() const { return m_made; }
    // Stops watching: whether a reader waited meanwhile.
    bool waited()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_stopped.notify_all();
        if (m_watch.joinable())
            m_watch.join();
        return m_waited;
    }

private:
    QByteArray m_name;
    bool m_made = false;
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stop = false;
    bool m_waited = false;
    std::thread m_watch;
};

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

// A label changed since the design was saved, whose file then went or came
// to hold another label's bytes; or a design file changed since it was
// read, at the same size.  The switch to such a label says so and keeps the
// label shown; Save, Save As and the close's save write nothing, say which
// label and why, and the design stays modified, so closing asks; no page is
// built without the label.
TEST_F(LostLabelsTest, ALabelThatIsNowhereStopsTheSaveAndTheSwitchAndIsSaid)
{
    enum class Cause { LabelChanged, FileChanged };
    const struct
    {
        const char *name;
        Cause cause;
        bool swapped; // label 2's file holds label 4's bytes; else the files went
    } cases[] = {
        {"label changed", Cause::LabelChanged, false},
        {"design file changed", Cause::FileChanged, false},
        {"label changed, its file another's", Cause::LabelChanged, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Cause cause = c.cause;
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
        if (c.swapped)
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
    EXPECT_TRUE(text.contains(m().LostLabelsText({2}, QString()))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("저장할 수 있습니다"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(FileFailureReason(ENOENT)));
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
