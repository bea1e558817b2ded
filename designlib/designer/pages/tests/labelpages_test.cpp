#include "designlib/designer/pages/pagebuilder.h"
#include "designlib/designer/pages/pagebuildprogress.h"
#include "designlib/designer/pages/printprog.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/tests/streamtestdesign.h"
#include "designlib/designer/surface/tests/testsheets.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/printengine/page.h"
#include "designlib/printengine/preview.h"
#include "designlib/printengine/printobject.h"
#include "platform/core/eventpump.h"
#include "platform/core/regularfile.h"
#include "platform/core/savefile.h"
#include "platform/printing/printdevice.h"

#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Spot = std::pair<int, int>; // X1, Y1 of a printed object, 1/100 mm

// Records the progress a build reports; aborts once `abortAfter` labels
// were begun (0: never).
struct Recorder : PageBuildProgress
{
    void SetProgress(int position, int max) override { calls.emplace_back(position, max); }
    bool Aborted() const override { return abortAfter > 0 && static_cast<int>(calls.size()) >= abortAfter; }
    std::vector<std::pair<int, int>> calls;
    int abortAfter = 0;
};

// A sheet of labels in the per-label layout; objects are placed in
// millimetres from the label's corner.
struct LabelPages : ::testing::Test
{
    void useGrid(int across, int down, Extended width, Extended height, Extended margin)
    {
        TVLSheetInfo info;
        info.SheetWidth = width;
        info.SheetHeight = height;
        info.LabelRows = across;
        info.LabelCols = down;
        info.LeftMargin = info.TopMargin = info.RightMargin = info.BottomMargin = margin;
        info.HoleStyle = TVLHoleStyle::hsNone;
        ASSERT_EQ(d.model.SetSheetInfo(info), SheetInfoFault::None);
        d.model.LayoutMode = 5;
        d.model.Print.PrintLabelDesigns = true;
    }
    // Where the object lands on a label whose corner is at (0, 0).
    Spot offsetOf(TVLGraphic &object)
    {
        TVLPPreview scratch;
        scratch.Clear();
        object.PrintTo(scratch.Document(), 0, 0, 0, 0);
        const auto &last = scratch.Pages().front()->Objects().back();
        return {last->X1, last->Y1};
    }
    Spot on(int label, Spot offset, int direction = 1)
    {
        const LabelCell cell =
            PageBuilder(d.model, progress)
                .CellOfLabel(label, direction, 0, 0, preview.PaperHeight().GetMillimeters());
        return {static_cast<int>(Round(cell.left * 100)) + offset.first,
                static_cast<int>(Round(cell.top * 100)) + offset.second};
    }
    std::vector<Spot> printed(bool outlines = false) const
    {
        std::vector<Spot> spots;
        for (const auto &object : preview.Pages().front()->Objects())
            if (object->OutlineOnly == outlines)
                spots.emplace_back(object->X1, object->Y1);
        std::sort(spots.begin(), spots.end());
        return spots;
    }
    void build(bool drawOutlines = false)
    {
        ASSERT_TRUE(
            PageBuilder(d.model, progress).PrintToPreview(preview.Document(), drawOutlines, false, false));
    }

    StreamDesign d;
    TVLPPreview preview;
    Recorder progress;
};

std::vector<Spot> sorted(std::vector<Spot> spots)
{
    std::sort(spots.begin(), spots.end());
    return spots;
}

} // namespace

TEST_F(LabelPages, CommonObjectsGoOnEveryLabelOrOnlyOnUsedOnes)
{
    for (const bool all : {true, false}) {
        SCOPED_TRACE(all);
        d.model.ClearDesign();
        d.model.Sheet().SetVisible(true);
        useGrid(2, 2, 100, 60, 0);
        d.model.CurrentLabel = 2;
        TVLGraphic *onlyAll = d.add(1, 1);
        onlyAll->SetLabelNo(1);
        TVLGraphic *common = d.add(2, 2, 4, 4);
        common->SetLabelNo(2);
        const Spot onlyAllAt = offsetOf(*onlyAll);
        const Spot commonAt = offsetOf(*common);
        const Spot ownAt = offsetOf(*d.add(5, 5, 6, 6));
        ASSERT_TRUE(d.model.SwitchToLabel(4));
        // Read back onto the surface, common objects all carry number 1.
        ASSERT_EQ(d.model.Objects().at(1)->LabelNo(), 1);
        d.model.Objects().at(1)->SetLabelNo(2);
        const Spot liveAt = offsetOf(*d.add(6, 7, 3, 3));
        d.model.PrintAllLabels = all;
        d.model.Print.SheetCount = 3;
        progress.calls.clear();

        build();
        std::vector<Spot> expected{on(2, ownAt), on(4, liveAt), on(2, commonAt), on(4, commonAt)};
        if (all)
            for (int n : {1, 2, 3, 4}) {
                expected.push_back(on(n, onlyAllAt));
                if (n == 1 || n == 3)
                    expected.push_back(on(n, commonAt));
            }
        EXPECT_EQ(printed(), sorted(expected));
        EXPECT_EQ(preview.Pages().size(), 1u);
        EXPECT_EQ(preview.PrintCopies(), 3);
        EXPECT_EQ(progress.calls, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
        // The designer still shows label 4, its common objects included.
        EXPECT_EQ(d.model.CurrentLabel, 4);
        EXPECT_EQ(d.model.ObjectCount(), 3);
    }
}

TEST_F(LabelPages, WithoutCommonObjectsTheLabelOnTheDesignerPrintsItsLiveObjects)
{
    useGrid(2, 2, 100, 60, 0);
    d.model.CurrentLabel = 1;
    const Spot first = offsetOf(*d.add(5, 5));
    ASSERT_TRUE(d.model.SwitchToLabel(3));
    const Spot third = offsetOf(*d.add(1, 2));
    d.model.Print.PrintDirection = 2;
    build();
    EXPECT_FALSE(d.model.LabelContent(0));
    EXPECT_EQ(printed(), sorted({on(1, first, 2), on(3, third, 2)}));
    EXPECT_EQ(progress.calls, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));

    // Aborted after the first label: the second is left out.
    progress.calls.clear();
    progress.abortAfter = 1;
    build();
    EXPECT_TRUE(d.model.Print.PrintAborted);
    EXPECT_EQ(printed(), (std::vector<Spot>{on(1, first, 2)}));
}

TEST_F(LabelPages, AnEmptyDesignGivesOnePageWithOutlinesOnly)
{
    useGrid(2, 2, 100, 60, 0);
    build(true);
    EXPECT_EQ(preview.Pages().size(), 1u);
    EXPECT_TRUE(printed().empty());
    EXPECT_EQ(printed(true).size(), 4u);
    EXPECT_TRUE(progress.calls.empty());
}

TEST_F(LabelPages, AShortFreeLayoutListRepeatsItsLastValueInEitherDirection)
{
    TVLSheetInfo info;
    info.SheetWidth = 100;
    info.SheetHeight = 100;
    info.MixedLabelCnt = 3;
    TVLMixLBLInfo &l = info.MixedLabelInfo;
    l.MAGN_LEFT = QStringLiteral("10/60/");
    l.MAGN_TOPX = QStringLiteral("5/5/40/");
    l.LABL_HIGT = QStringLiteral("20/");
    l.LABL_WIDT = QStringLiteral("30/");
    l.ROND_HIGT = l.ROND_WIDT = QStringLiteral("1/");
    l.LABL_TYPE = QStringLiteral("1/3/"); // label 3 has no shape of its own
    l.HOLE_TYPE = QStringLiteral("0/3/"); // an elliptic hole in label 2 only
    l.HOLE_LEFT = l.HOLE_TOPX = l.HOLE_HIGT = l.HOLE_WIDT = QStringLiteral("2/");
    ASSERT_EQ(d.model.SetSheetInfo(info), SheetInfoFault::None);
    d.model.LayoutMode = 5;
    d.model.Print.PrintLabelDesigns = true;
    d.model.CurrentLabel = 1;
    d.add(2, 2);
    for (int n : {2, 3}) {
        ASSERT_TRUE(d.model.SwitchToLabel(n));
        d.add(2, 2);
    }
    const Spot at = offsetOf(*d.model.Objects().front());
    for (int direction : {1, 2}) {
        SCOPED_TRACE(direction);
        d.model.Print.PrintDirection = direction;
        build();
        const std::vector<Spot> spots = printed();
        ASSERT_EQ(spots.size(), 3u);
        EXPECT_EQ(spots, sorted({{1000 + at.first, 500 + at.second},
                                 {6000 + at.first, 500 + at.second},
                                 {6000 + at.first, 4000 + at.second}}));
        EXPECT_EQ(printed(true).size(), 3u); // a rounded rectangle, an ellipse, its hole
        EXPECT_EQ(d.model.PrintLabelIndex, 0);
    }

    // Printer offsets move the labels and their outlines together.
    const std::vector<Spot> outlines = printed(true);
    d.model.Print.PrinterOffsetX = 3;
    d.model.Print.PrinterOffsetY = 1;
    ASSERT_TRUE(PageBuilder(d.model, progress).PrintToPreview(preview.Document(), false, false, true));
    auto moved = [](std::vector<Spot> spots) {
        for (Spot &s : spots)
            s = {s.first + 300, s.second + 100};
        return spots;
    };
    EXPECT_EQ(printed(true), moved(outlines));
    EXPECT_EQ(printed(), moved(sorted({{1000 + at.first, 500 + at.second},
                                       {6000 + at.first, 500 + at.second},
                                       {6000 + at.first, 4000 + at.second}})));

    // A value that is not a number stops the build with a message.
    info.MixedLabelInfo.MAGN_LEFT = QStringLiteral("10/x/");
    ASSERT_EQ(d.model.SetSheetInfo(info), SheetInfoFault::None);
    EXPECT_THROW(build(), PageBuildError);
    EXPECT_EQ(d.model.PrintLabelIndex, 0);
}

TEST_F(LabelPages, SixtyFiveLabelsPrintEachTheirOwnTextInTheirCell)
{
    // 5 across, 13 down on A4: each label 40 × 22.08 mm.
    useGrid(5, 13, 210, 297, 5);
    constexpr int kLabels = 65;
    for (int n = 1; n <= kLabels; ++n) {
        if (n > 1)
            ASSERT_TRUE(d.model.SwitchToLabel(n));
        else
            d.model.CurrentLabel = 1;
        TVLLabel *text = d.add<TVLLabel>(3, 3, 30, 10);
        text->SetCaption(QStringLiteral("Lbl%1").arg(n));
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("labels.pdf"));
    {
        auto device = QPrinterDevice::pdf(file, QSizeF(210, 297), 300);
        ASSERT_TRUE(PageBuilder(d.model, progress).PrintToDevice(preview.Document(), *device, false, false));
    }
    const QString html = dir.filePath(QStringLiteral("labels.html"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, html}), 0);
    QFile words(html);
    ASSERT_TRUE(words.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(words.readAll());
    const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">Lbl(\d+)</word>)re"));
    constexpr double kMmPerPoint = 25.4 / 72;
    std::vector<int> found(kLabels + 1, 0);
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int n = m.captured(5).toInt();
        ASSERT_GE(n, 1);
        ASSERT_LE(n, kLabels);
        const double x = (m.captured(1).toDouble() + m.captured(3).toDouble()) / 2 * kMmPerPoint;
        const double y = (m.captured(2).toDouble() + m.captured(4).toDouble()) / 2 * kMmPerPoint;
        const LabelCell cell = PageBuilder(d.model, progress).CellOfLabel(n, 1, 0, 0, 297);
        EXPECT_GT(x, double(cell.left)) << n;
        EXPECT_LT(x, double(cell.left) + 40) << n;
        EXPECT_GT(y, double(cell.top)) << n;
        EXPECT_LT(y, double(cell.top + d.model.GetLabelHeight())) << n;
        ++found[static_cast<std::size_t>(n)];
    }
    for (int n = 1; n <= kLabels; ++n)
        EXPECT_EQ(found[static_cast<std::size_t>(n)], 1) << n;
}

TEST(DesignerLabelPages, TheProgressWindowCountsUsedLabelsAndItsAbortStopsTheBuild)
{
    TVLDesigner designer;
    TVLDesignerModel &m = designer.Model();
    ASSERT_EQ(m.SetSheetInfo(twoByTwo()), SheetInfoFault::None);
    m.LayoutMode = 5;
    m.Print.PrintLabelDesigns = true;
    m.CurrentLabel = 1;
    for (int n : {1, 2, 4}) {
        ASSERT_TRUE(m.SwitchToLabel(n));
        auto own = std::make_unique<TVLRect>(&m);
        own->SetObjectBounds(m.Sheet().LeftMM() + 2, m.Sheet().TopMM() + 2, 5, 5);
        m.AddObject(std::move(own));
    }
    int barMax = 0;
    // Events run at the build's first chance, however recently the test
    // before let them through.
    SetEventPumpClock(nullptr);
    // Runs when the build first lets events through: after label 1 began.
    QTimer::singleShot(0, [&] {
        if (TfrmPrintProg *window = TfrmPrintProg::Current()) {
            barMax = window->pbProgress()->maximum();
            window->btAbort()->click();
        }
    });
    TVLPPreview preview;
    ASSERT_TRUE(designer.PrintToPreview(preview.Document(), false, false, false));
    EXPECT_EQ(barMax, 3);
    EXPECT_TRUE(m.Print.PrintAborted);
    EXPECT_EQ(preview.Pages().front()->Objects().size(), 1u);
    EXPECT_EQ(TfrmPrintProg::Current(), nullptr);
}

namespace {

// Calls `atLabel` as the build begins its position-th used label.
struct AtLabel : PageBuildProgress
{
    void SetProgress(int position, int /*max*/) override
    {
        if (position == when && atLabel)
            atLabel();
    }
    int when = 0;
    std::function<void()> atLabel;
};

} // namespace

// Each label is read once, as it is printed: one whose file goes, and whose
// design file no longer holds it, while the build runs (after the labels
// before it were printed) is nowhere, and the build stops naming it, with
// no page left to show or print with its cell empty.
TEST_F(LabelPages, ALabelThatIsNowhereWhenItIsReadStopsTheBuildAndLeavesNoPage)
{
    useGrid(2, 2, 100, 60, 0);
    for (int n : {1, 2, 3, 4}) {
        ASSERT_TRUE(d.model.SwitchToLabel(n));
        d.add(2 + n, 2, 5, 5);
    }
    ASSERT_TRUE(d.model.SwitchToLabel(1));
    // Every label's block in a file the designer reads its labels from
    // again, as a saved design file: none is held in memory any more.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("design.part"));
    QByteArray part;
    d.model.BeginLabelBlocks();
    for (int n : {1, 2, 3, 4}) {
        const std::optional<LabelStreamBytes> label = d.model.LabelBytes(n);
        ASSERT_TRUE(label);
        d.model.NoteLabelBlock(n, part.size(), label->Fingerprint());
        part += label->bytes.view();
    }
    ASSERT_TRUE(SaveFileWhole(file, part));
    d.model.LabelBlocksLieIn(file, part.size(), 0);
    ASSERT_FALSE(d.model.HoldsLabel(3));

    AtLabel atThree;
    atThree.when = 3;
    atThree.atLabel = [&] {
        // The file gone and the design file changed in label 3's block.
        const QByteArray three = RegularFile(d.model.LabelFileName(3)).readAll().value_or(QByteArray());
        const qsizetype at = part.indexOf(three);
        ASSERT_GT(at, 0);
        QByteArray changed = part;
        changed[at + three.size() / 2] = static_cast<char>(changed[at + three.size() / 2] ^ 0x55);
        ASSERT_TRUE(SaveFileWhole(file, changed));
        ASSERT_TRUE(QFile::remove(d.model.LabelFileName(3)));
    };
    try {
        PageBuilder(d.model, atThree).PrintToPreview(preview.Document(), false, false, false);
        ADD_FAILURE() << "built with label 3 nowhere";
    } catch (const PageBuildError &e) {
        EXPECT_TRUE(e.message().startsWith(d.model.LostLabelsText({3}, QString()))) << e.what();
    }
    // The page begun is gone: a blank one stands in its place.
    ASSERT_EQ(preview.Pages().size(), 1u);
    EXPECT_TRUE(preview.Pages().front()->Objects().empty());
}
