// Designs from files the program did not write itself, opened and saved
// through the main window: what opens saves into a file that opens again
// with the same design.

#include "appkit/designfile/designfile.h"
#include "designlib/designer/files/designerpart.h"
#include "designlib/designer/files/tests/oldfiles.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/designerstate.h"
#include "designlib/objects/shapes.h"
#include "photosheet/catalogue/tests/photoenv.h"
#include "photosheet/mainwindow/tests/windowparts.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/filedialogrunner.h"
#include "platform/ui/scriptedprompter.h"

#include <QDialog>
#include <QDir>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

class StoredDesignsTest : public ::testing::Test
{
protected:
    StoredDesignsTest()
    {
        designLibState().Reset();
        DialogKit::setModalRunner([](QDialog &) { return int(QDialog::Rejected); });
        SetFileDialogRunner(
            [this](QWidget *, const QString &, const QString &, const QString &, bool) { return openName; });
        w = std::make_unique<TfrmPhotoEdit>();
        w->show();
    }
    ~StoredDesignsTest() override
    {
        w.reset();
        SetFileDialogRunner(nullptr);
        DialogKit::setModalRunner(nullptr);
        designLibState().Reset();
    }
    TVLDesignerModel &model() { return w->Designer().Model(); }
    void open(const QString &fileName)
    {
        openName = fileName;
        w->FileCommands().FileOpenCmdExecute();
    }

    PhotoTestEnv env;
    ScriptedPrompterGuard prompts;
    std::unique_ptr<TfrmPhotoEdit> w;
    QString openName;
};

// A design file whose part is one design for every label (layout byte 1),
// as other writers make it: two rectangles grouped and an ellipse on a
// sheet of 2 by 2 labels.
QByteArray singleDesignFile(const QString &fileName)
{
    TVLDesignerModel source;
    source.LabelImages = false;
    source.LayoutMode = 1;
    TVLSheetInfo paper;
    paper.SheetWidth = 100;
    paper.SheetHeight = 80;
    paper.LabelRows = 2;
    paper.LabelCols = 2;
    source.SetSheetInfo(paper);
    const Extended left = source.Sheet().LeftMM();
    const Extended top = source.Sheet().TopMM();
    for (int i = 0; i < 2; ++i) {
        auto rect = std::make_unique<TVLRect>(&source);
        rect->SetObjectBounds(left + 2 + 10 * i, top + 3, 8, 5);
        source.SelectObject(source.AddObject(std::move(rect)));
    }
    source.GroupSelection();
    auto ellipse = std::make_unique<TVLEllipse>(&source);
    ellipse->SetObjectBounds(left + 5, top + 12, 6, 6);
    source.AddObject(std::move(ellipse));
    DesignerPart part(source);
    EXPECT_TRUE(DesignFile::Save(DesignFile::kPhotoFormat, {&part}, fileName));
    designLibState().Reset();
    return readAll(fileName);
}

// What a fresh designer without a forced layout reads of a design file.
struct ReadBack
{
    explicit ReadBack(const QString &fileName)
    {
        designer.LabelImages = false;
        DesignerPart part(designer);
        ScriptedPrompterGuard quiet;
        result = DesignFile::Load(DesignFile::kPhotoFormat, {&part}, fileName, nullptr).result;
        designLibState().Reset();
    }
    TVLDesignerModel designer;
    DesignFile::LoadResult result;
};

} // namespace

// A single design opened in the photo program keeps its own layout: saved
// again it is still one design, with its group, and opens as it was,
// also after the user looked at another label.
TEST_F(StoredDesignsTest, ASingleDesignKeepsItsLayoutAndItsGroups)
{
    const QString file = env.path("single.dgi");
    singleDesignFile(file);
    {
        const ReadBack original(file);
        ASSERT_EQ(original.result, DesignFile::LoadResult::Loaded);
        ASSERT_EQ(original.designer.LoadedLayoutMode, 1);
        ASSERT_EQ(original.designer.Groups().Count(), 1);
    }

    open(file);
    ASSERT_EQ(w->FileCommands().DesignFileName(), file);
    EXPECT_EQ(model().ObjectCount(), 3);
    EXPECT_EQ(model().Groups().Count(), 1);
    model().SetModified(true);
    w->FileCommands().FileSaveCmdExecute();
    EXPECT_FALSE(model().Modified());

    const ReadBack saved(file);
    ASSERT_EQ(saved.result, DesignFile::LoadResult::Loaded);
    EXPECT_EQ(saved.designer.LoadedLayoutMode, 1);
    EXPECT_EQ(saved.designer.ObjectCount(), 3);
    EXPECT_EQ(saved.designer.Groups().Count(), 1);

    // Another label chosen on the navigator shows the same one design; a
    // save keeps all of it.
    w->PaperSettings().vlPrvLabel->SelectLabel(3);
    EXPECT_EQ(model().ObjectCount(), 3);
    model().SetModified(true);
    w->FileCommands().FileSaveCmdExecute();
    const ReadBack again(file);
    EXPECT_EQ(again.designer.LoadedLayoutMode, 1);
    EXPECT_EQ(again.designer.ObjectCount(), 3);
    EXPECT_EQ(again.designer.Groups().Count(), 1);

    w->FileCommands().FileCloseCmdExecute();
    open(file);
    EXPECT_EQ(model().ObjectCount(), 3);
    EXPECT_EQ(model().Groups().Count(), 1);
}

// A fifth-format design whose labels need more paper than a design holds
// is refused as damaged when opened, rather than opened into a design the
// program's own save would write as a file it cannot open again.
TEST_F(StoredDesignsTest, AFifthFormatDesignBeyondTheLimitsIsRefusedAsDamaged)
{
    using namespace oldfiles;
    QByteArray file = version5File(bytesOf([](ByteWriter &out) { rect5(out); }));
    // The header's first label width (after the data-link flag, two texts
    // and the two counts) becomes 99,999.9 mm, two of them across.
    const qsizetype width = 37 + 4 + (4 + 5) + (4 + 8) + 8;
    ASSERT_EQ(qFromLittleEndian<std::int32_t>(file.constData() + width), 990);
    qToLittleEndian<std::int32_t>(999999, file.data() + width);
    const QString name = env.path("wide.v5");
    writeAll(name, file);

    // The window stays as it was before the open.
    const QString before = w->FileCommands().DesignFileName();
    open(name);
    EXPECT_EQ(w->FileCommands().DesignFileName(), before);
    bool damaged = false;
    for (const auto &call : prompts->calls())
        damaged = damaged || call.text.contains(QStringLiteral("손상"));
    EXPECT_TRUE(damaged);

    // Within the limits the same file opens and saves into one that opens.
    qToLittleEndian<std::int32_t>(990, file.data() + width);
    writeAll(name, file);
    prompts->clear();
    open(name);
    ASSERT_EQ(w->FileCommands().DesignFileName(), env.path("wide.dgi"));
    EXPECT_EQ(model().ObjectCount(), 1);
    w->FileCommands().FileSaveCmdExecute();
    const ReadBack saved(env.path("wide.dgi"));
    EXPECT_EQ(saved.result, DesignFile::LoadResult::Loaded);
}

// A sixth-format design of labels of their own, each holding a picture, a
// rectangle and a text, whose label files go away once it is open: the
// labels are read from the file it was opened from, and Ctrl+S writes every
// one of them into the design's new file, with no box.
TEST_F(StoredDesignsTest, ASixthFormatDesignsLabelsAreReadFromItsFileOnceTheirFilesGo)
{
    using namespace oldfiles;
    const QString name = env.path("labels.dg6");
    writeAll(name, designFile(kVersion6, 222, 2,
                              labelBlock(1, pictureLabelStream6(222, 1)) +
                                  labelBlock(2, pictureLabelStream6(222, 2)) +
                                  labelBlock(4, pictureLabelStream6(222, 4))));
    open(name);
    ASSERT_EQ(w->FileCommands().DesignFileName(), env.path("labels.dgi"));
    TVLDesignerModel &m = model();
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.KeptLabelCount() == 0; }, 5000));
    QDir folder(m.TempDir);
    const QStringList files = folder.entryList({QStringLiteral("*.$$$")}, QDir::Files);
    ASSERT_EQ(files.size(), 3);
    for (const QString &file : files)
        ASSERT_TRUE(folder.remove(file));
    prompts->clear();

    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    QTest::keySequence(w.get(), QKeySequence::Save);
    QStringList told;
    for (const auto &call : prompts->calls())
        told << call.text;
    EXPECT_EQ(told, QStringList{});
    EXPECT_FALSE(m.Modified());
    ReadBack saved(env.path("labels.dgi"));
    ASSERT_EQ(saved.result, DesignFile::LoadResult::Loaded);
    QList<int> counts;
    for (int n = 1; n <= 6; ++n) {
        const auto objects = saved.designer.LoadLabelObjectList(n, false);
        counts << static_cast<int>(objects.size());
        if (objects.size() == 3) {
            EXPECT_EQ(static_cast<const TVLImage &>(*objects[0]).GetPicture().bytes(),
                      sampleJpeg(labelColour(n)));
            EXPECT_EQ(static_cast<const TVLLabel &>(*objects[2]).Caption(), labelCaption(n));
        }
    }
    EXPECT_EQ(counts, (QList<int>{3, 3, 0, 3, 0, 0}));
}

namespace {

QStringList loggedWarnings;

void keepWarning(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type == QtWarningMsg)
        loggedWarnings.append(text);
}

} // namespace

// A damaged design is told in the program's own words alone; what the
// reader found goes to the log.
TEST_F(StoredDesignsTest, ADamagedDesignIsToldInKoreanAlone)
{
    using namespace oldfiles;
    const QByteArray sixth = SourceDesign().stream(222);
    const struct
    {
        const char *name;
        QByteArray bytes;
        bool logged; // the older formats' reader says where it stopped
    } cases[] = {
        {"a container cut short", QByteArray("VELMORA PHOTO DESIGN").leftJustified(64, ' '), false},
        {"a sixth-format header cut short", designFile(kVersion6, 222, 1, sixth).left(70), true},
        {"a sixth-format record cut short", designFile(kVersion6, 222, 1, sixth.chopped(5)), true},
        {"a fifth-format kind it does not know", version5File(bytesOf([](ByteWriter &out) {
             rect5(out);
             bounds5(out, 12);
         })),
         true},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = env.path(QStringLiteral("damaged%1.dgi").arg(++n));
        writeAll(name, c.bytes);
        prompts->clear();
        loggedWarnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
        open(name);
        qInstallMessageHandler(previous);
        QStringList told;
        for (const auto &call : prompts->calls())
            if (call.text.contains(QStringLiteral("손상")))
                told.append(call.text);
        ASSERT_EQ(told.size(), 1);
        QString text = told.front();
        text.remove(QDir::toNativeSeparators(name));
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << text.toStdString();
        EXPECT_EQ(loggedWarnings.filter(QDir::toNativeSeparators(name)).size(), c.logged ? 1 : 0)
            << loggedWarnings.join(u'\n').toStdString();
    }
}

// A label whose design does not read (its block in the design file damaged,
// which its file then holds as it is) is told in the same words wherever it
// is read: by the preview's build and by switching to it. The window stays.
TEST_F(StoredDesignsTest, ALabelThatNoLongerReadsIsToldInKoreanAlone)
{
    w->PaperChoice().ZoneItemDoubleClicked(QStringLiteral("QX-4071"));
    TVLDesignerModel &m = model();
    for (int label : {2, 1}) {
        w->PaperSettings().vlPrvLabel->SelectLabel(label);
        m.AddObject(std::make_unique<TVLRect>(&m))
            ->SetObjectBounds(m.Sheet().LeftMM() + 2, m.Sheet().TopMM() + 2, 10 * label, 10);
    }
    const QString name = env.path("unread.dgi");
    openName = name;
    ASSERT_TRUE(w->FileCommands().FileSaveAsCmdExecute());
    // Label 2's first object of a kind no object has.
    QByteArray bytes = readAll(name);
    const qsizetype at = bytes.indexOf(readAll(m.LabelFileName(2)));
    ASSERT_GT(at, 0);
    bytes[at + 2] = static_cast<char>(0xEE);
    ASSERT_TRUE(w->FileCommands().FileCloseCmdExecute());
    writeAll(name, bytes);
    open(name);
    ASSERT_EQ(m.CurrentLabel, 1);

    const auto told = [&](const std::function<void()> &step) {
        prompts->clear();
        loggedWarnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
        step();
        qInstallMessageHandler(previous);
        QStringList texts;
        for (const auto &call : prompts->calls())
            texts.append(call.text);
        EXPECT_EQ(loggedWarnings.filter(QStringLiteral("label 2")).size(), 1)
            << loggedWarnings.join(u'\n').toStdString();
        return texts;
    };
    const QStringList expected{QStringLiteral("레이블 2의 디자인을 읽지 못했습니다.")};
    EXPECT_EQ(told([&] { w->tbEditImage->setCurrentIndex(1); }), expected);
    w->tbEditImage->setCurrentIndex(0);
    EXPECT_EQ(told([&] { w->PaperSettings().vlPrvLabel->SelectLabel(2); }), expected);
    m.SetModified(false);
}
