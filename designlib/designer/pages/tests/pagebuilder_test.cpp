/*
 * Tests how a page builder fills pages with labels: how many go on each page, where each cell lies
 * in either direction and orientation, outlines, repeated and ranged records, copies taken from a
 * field, numbered objects, abort and input handling, and streaming pages to a print device.
 * `Probe` is the object under test on every label. It logs the page, cell corner, serial number
 * and current record of each label, and it draws one line, so objects per page count the labels.
 * The `Builder` fixture puts a probe on a two-by-sixteen sheet and binds it to `data`. `Streaming`
 * adds a frame and a text object so that device output can be compared.
 */
#include "designlib/designer/pages/pagebuilder.h"
#include "designlib/designer/pages/pagebuildprogress.h"
#include "designlib/designer/pages/printprog.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/designer/surface/ruler.h"
#include "designlib/designer/surface/tests/testsheets.h"
#include "designlib/objects/datasource.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/serialnumbered.h"
#include "designlib/objects/shapes.h"
#include "designlib/objects/texttable.h"
#include "designlib/printengine/lineobjects.h"
#include "designlib/printengine/page.h"
#include "designlib/printengine/preview.h"
#include "designlib/printengine/recordingcanvas.h"
#include "platform/printing/printdevice.h"

#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

// One printed label as a probe object saw it.
struct Printed
{
    // The page the document was on when the label was printed.
    int page = 0;
    Extended left = 0;
    Extended top = 0;
    // The probe's number at print time, before its own auto-increment.
    int serial = 0;
    // The "name" field of the current record; empty when the probe has no data.
    QString record;
};

// A numbered object that logs every label it prints and records one line
// on the page, so pages can be counted by their objects.
class Probe : public TVLGraphic, public SerialNumbered
{
public:
    Probe(DesignHost *host, std::vector<Printed> &log, const DataSource *data)
        : TVLGraphic(host), m_log(log), m_data(data)
    {
    }

    // The builder drives these serial hooks. `ShowFirstSerial` only counts its calls, so a test
    // can see how often the first number is put back.
    void ResetSerial() override { m_serial = 1; }
    void SetAutoIncrement(bool on) override { m_auto = on; }
    void NextSerial() override { ++m_serial; }
    void ShowFirstSerial() override { ++firstShown; }
    int firstShown = 0;

    // The cell's corner arrives in millimetres, and the last two arguments are ignored.
    void PrintTo(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended, Extended) override
    {
        Printed p{document.CurrentPageNumber(), cellLeft, cellTop, m_serial, {}};
        if (m_data)
            p.record = m_data->FieldByName(QStringLiteral("name")).value_or(QString());
        m_log.push_back(p);
        // One line per label, so each label adds exactly one object to its page.
        document.Canvas()->Line(VLPUnitCode::Millimeters, cellLeft, cellTop, cellLeft + 1, cellTop + 1);
        // With auto-increment on, each print moves the number on by itself. The repeat test shows
        // the builder still controls which number each label gets.
        if (m_auto)
            ++m_serial;
        // Gets the number of labels logged so far, this one included, so a callback can act at the
        // nth label.
        if (onPrint)
            onPrint(static_cast<int>(m_log.size()));
    }

    std::function<void(int)> onPrint;

private:
    std::vector<Printed> &m_log;
    const DataSource *m_data;
    int m_serial = 1;
    bool m_auto = true;
};

struct Builder : ::testing::Test
{
    Builder()
    {
        // Two columns of eight cells, 40 mm by 22.5 mm each, with 10 mm margins. This follows from
        // the cell positions traced in the portrait test.
        EXPECT_EQ(model.SetSheetInfo(twoBySixteen()), SheetInfoFault::None);
        model.LayoutMode = 1;
        probe = static_cast<Probe *>(model.AddObject(std::make_unique<Probe>(&model, log, &data)));
    }

    std::vector<int> objectsPerPage() const
    {
        std::vector<int> counts;
        for (const auto &page : preview.Pages())
            counts.push_back(static_cast<int>(page->Objects().size()));
        return counts;
    }

    std::vector<QString> records() const
    {
        std::vector<QString> out;
        for (const Printed &p : log)
            out.push_back(p.record);
        return out;
    }

    std::vector<int> serials() const
    {
        std::vector<int> out;
        for (const Printed &p : log)
            out.push_back(p.serial);
        return out;
    }

    // Rows "1" to `count` in the field "name", with the quantity mode that prints per record.
    // `useRecords(0)` attaches an empty source that a later `SetData` fills.
    void useRecords(int count)
    {
        QVector<QStringList> rows;
        for (int i = 1; i <= count; ++i)
            rows.push_back({QString::number(i)});
        data.SetData({QStringLiteral("name")}, rows);
        model.Print.QuantityMode = 3;
        model.SetDataSource(&data);
    }

    TVLDesignerModel model;
    TVLPPreview preview;
    MemoryDataSource data;
    std::vector<Printed> log;
    Probe *probe = nullptr;
};

struct CountCase
{
    const char *name;
    int direction;
    int quantityMode;
    // Written to both `LabelCount` and `SheetCount`, so whichever count the quantity mode reads
    // gets it.
    int amount; // labels or sheets
    int startRow;
    int startCol;
    bool firstPageOnly;
    std::vector<int> perPage;
};

// Rows first from row 1, col 1 skips (0,0), (0,1) and (1,0), so 13 of the 16 cells are used.
// Columns first skips all 8 of column 0 plus (0,1), leaving 7. A start outside the grid starts at
// the sheet's first cell: 18 labels give 16 and 2. `int` max sheets with the first page only still
// gives 13.
TEST_F(Builder, LabelsPerPageFollowQuantityStartAndDirection)
{
    const CountCase cases[] = {
        {"sheet from row 1 col 1, rows first", 1, 2, 1, 1, 1, false, {13}},
        {"sheet from row 1 col 1, columns first", 2, 2, 1, 1, 1, false, {7}},
        {"two sheets from row 1 col 1", 1, 2, 2, 1, 1, false, {13, 16}},
        {"whole sheet adds no empty page", 1, 1, 16, 0, 0, false, {16}},
        {"one label over a sheet", 2, 1, 17, 0, 0, false, {16, 1}},
        {"three whole sheets", 2, 2, 3, 0, 0, false, {16, 16, 16}},
        {"quantity 0", 1, 1, 0, 0, 0, false, {0}},
        {"unknown quantity mode", 1, 7, 5, 0, 0, false, {0}},
        {"first page only", 1, 1, 40, 0, 0, true, {16}},
        {"sheet count past the int range", 1, 2, std::numeric_limits<int>::max(), 1, 1, true, {13}},
        {"start outside the grid starts the sheet", 1, 1, 18, 8, 5, false, {16, 2}},
    };
    for (const CountCase &c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        model.Print.PrintDirection = c.direction;
        model.Print.QuantityMode = c.quantityMode;
        model.Print.LabelCount = c.amount;
        model.Print.SheetCount = c.amount;
        model.Print.StartRow = c.startRow;
        model.Print.StartCol = c.startCol;
        // Each build leaves the preview on page 1 and does not mark the print aborted.
        EXPECT_TRUE(PageBuilder(model).PrintToPreview(preview.Document(), false, c.firstPageOnly, false));
        EXPECT_EQ(objectsPerPage(), c.perPage);
        EXPECT_EQ(preview.CurrentPageNumber(), 1);
        EXPECT_FALSE(model.Print.PrintAborted);
    }
}

// Rows first with offsets: cell (1,1) is 10 + 40 + 2 = 52 left and 10 + 22.5 + 3 = 35.5 top. The
// third argument set to true applies the printer offsets; the columns-first run passes false.
TEST_F(Builder, PortraitCellsWalkTheGridInTheChosenOrderWithOffsets)
{
    model.Print.QuantityMode = 1;
    model.Print.LabelCount = 3;
    model.Print.StartRow = 1;
    model.Print.StartCol = 1;
    model.Print.PrinterOffsetX = 2;
    model.Print.PrinterOffsetY = 3;

    PageBuilder(model).PrintRowsFirst(preview.Document(), false, false, true);
    ASSERT_EQ(log.size(), 3u);
    // (r, c) = (1, 1), (2, 0), (2, 1); cells 40 + 0 wide, 22.5 high.
    const Extended rowsFirst[3][2] = {{52, 35.5L}, {12, 58}, {52, 58}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Round(log[i].left * 100), Round(rowsFirst[i][0] * 100)) << i;
        EXPECT_EQ(Round(log[i].top * 100), Round(rowsFirst[i][1] * 100)) << i;
    }

    log.clear();
    PageBuilder(model).PrintColumnsFirst(preview.Document(), false, false, false);
    // (1, 1), (2, 1), (3, 1), without offsets.
    const Extended columnsFirst[3][2] = {{50, 32.5L}, {50, 55}, {50, 77.5L}};
    ASSERT_EQ(log.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Round(log[i].left * 100), Round(columnsFirst[i][0] * 100)) << i;
        EXPECT_EQ(Round(log[i].top * 100), Round(columnsFirst[i][1] * 100)) << i;
    }
}

TEST_F(Builder, LandscapeStartColumnZeroLiesAtTheBottom)
{
    model.Orientation = 1;
    model.Print.QuantityMode = 1;
    model.Print.LabelCount = 3;
    model.Print.PrinterOffsetX = 2;
    model.Print.PrinterOffsetY = 3;
    PageBuilder(model).PrintRowsFirst(preview.Document(), false, false, true);
    // P is the paper height in millimetres. Landscape tops are measured from the bottom of the
    // paper.
    const Extended p = preview.PaperHeight().GetMillimeters();
    // Portrait column 0 is the landscape column k = 1 (bottom), then k = 0,
    // then the next landscape column.  left = offY + TopMargin + r * 22.5;
    // top = P - SheetWidth + RightMargin - offX + k * 40.
    const Extended want[3][2] = {
        {13, p - 100 + 10 - 2 + 40}, {13, p - 100 + 10 - 2}, {35.5L, p - 100 + 10 - 2 + 40}};
    ASSERT_EQ(log.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Round(log[i].left * 100), Round(want[i][0] * 100)) << i;
        EXPECT_EQ(Round(log[i].top * 100), Round(want[i][1] * 100)) << i;
    }
}

// The elliptic hole gives each of the 16 positions two outline objects, 32 per page, added to
// every page whatever its label count.
TEST_F(Builder, OutlinesCoverEveryPageUnderOrOverTheLabels)
{
    TVLSheetInfo info = twoBySixteen();
    info.HoleStyle = TVLHoleStyle::hsEllipse;
    ASSERT_EQ(model.SetSheetInfo(info), SheetInfoFault::None);
    model.Print.QuantityMode = 1;
    model.Print.LabelCount = 17;
    PageBuilder(model).PrintRowsFirst(preview.Document(), true, false, false);
    // 16 positions, each a rounded rectangle and its hole, after the labels.
    EXPECT_EQ(objectsPerPage(), (std::vector<int>{16 + 32, 1 + 32}));
    const auto &first = preview.Pages().front()->Objects();
    // The last object is not the probe's line, so the outlines come after the labels.
    EXPECT_EQ(dynamic_cast<const TVLPLineObject *>(first.back().get()), nullptr);

    // Quantity 0 still gives a page with its outlines.
    model.Print.LabelCount = 0;
    PageBuilder(model).PrintRowsFirst(preview.Document(), true, false, false);
    EXPECT_EQ(objectsPerPage(), (std::vector<int>{32}));

    // First page only: the first sheet with its outlines.
    model.Print.LabelCount = 40;
    PageBuilder(model).PrintRowsFirst(preview.Document(), true, true, false);
    EXPECT_EQ(objectsPerPage(), (std::vector<int>{48}));
}

// Two copies of each of three records. Ungrouped prints each record twice in a row; grouped prints
// the whole run twice. The serial numbers follow the same order.
TEST_F(Builder, RepeatedRecordsAndSerialsFollowTheGrouping)
{
    useRecords(3);
    model.Print.RepeatRecords = true;
    model.Print.RepeatCount = 2;

    model.Print.GroupRepeats = false;
    PageBuilder(model).PrintRowsFirst(preview.Document(), false, false, false);
    EXPECT_EQ(records(), (std::vector<QString>{"1", "1", "2", "2", "3", "3"}));
    EXPECT_EQ(serials(), (std::vector<int>{1, 1, 2, 2, 3, 3}));

    log.clear();
    model.Print.GroupRepeats = true;
    PageBuilder(model).PrintRowsFirst(preview.Document(), false, false, false);
    EXPECT_EQ(records(), (std::vector<QString>{"1", "2", "3", "1", "2", "3"}));
    EXPECT_EQ(serials(), (std::vector<int>{1, 2, 3, 1, 2, 3}));
}

// `FirstRecord` counts from 1: first 2 with limit 2 gives records "2" and "3". The source then
// returns to position 3, where `GotoBookmark` put it.
TEST_F(Builder, RecordRangeAndCopiesFromAField)
{
    useRecords(5);
    data.GotoBookmark(3);
    model.Print.AllRecords = false;
    model.Print.FirstRecord = 2;
    model.Print.RecordLimit = 2;
    PageBuilder(model).PrintRowsFirst(preview.Document(), false, false, false);
    EXPECT_EQ(records(), (std::vector<QString>{"2", "3"}));
    EXPECT_EQ(data.Position(), 3); // back where it was
    EXPECT_FALSE(data.ControlsDisabled());

    // A first record past the data starts at the first one.
    log.clear();
    // Nine is past the five records, so the build starts at record 1. It also writes the range it
    // used back into the model: first 1, limit 5.
    model.Print.FirstRecord = 9;
    model.Print.RecordLimit = 99;
    PageBuilder(model).PrintRowsFirst(preview.Document(), false, false, false);
    EXPECT_EQ(records(), (std::vector<QString>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(model.Print.FirstRecord, 1);
    EXPECT_EQ(model.Print.RecordLimit, 5);

    log.clear();
    // Copies of 2, 1 and 3 add up to the total of 6, so each record prints its own count.
    data.SetData({QStringLiteral("name"), QStringLiteral("copies")}, {{"a", "2"}, {"b", "1"}, {"c", "3"}});
    model.Print.AllRecords = true;
    model.Print.CountFromField = true;
    model.Print.CountFieldName = QStringLiteral("copies");
    model.Print.FieldCountTotal = 6;
    PageBuilder(model).PrintRowsFirst(preview.Document(), false, false, false);
    EXPECT_EQ(records(), (std::vector<QString>{"a", "a", "b", "c", "c", "c"}));
}

// A record whose count is 0 or negative prints nothing. The last case asks for 3 labels but only 1
// copy exists, so it prints "a" alone.
TEST_F(Builder, RecordsWithoutCopiesPrintNothing)
{
    useRecords(0);
    const struct
    {
        QVector<QStringList> rows;
        int total;
        std::vector<QString> printed;
    } cases[] = {
        {{{"a", "0"}, {"b", "2"}}, 2, {"b", "b"}},
        {{{"a", "1"}, {"b", "-1"}, {"c", "0"}, {"d", "1"}}, 2, {"a", "d"}},
        {{{"a", "1"}, {"b", "0"}}, 3, {"a"}}, // nothing left to print
    };
    for (const auto &c : cases) {
        log.clear();
        data.SetData({QStringLiteral("name"), QStringLiteral("copies")}, c.rows);
        model.Print.CountFromField = true;
        model.Print.CountFieldName = QStringLiteral("copies");
        model.Print.FieldCountTotal = c.total;
        PageBuilder(model).PrintRowsFirst(preview.Document(), false, false, false);
        EXPECT_EQ(records(), c.printed);
    }
}

// In portrait, 5 labels call `ShowFirstSerial` 6 times: once after each label and once more at the
// end. Landscape calls it once.
TEST_F(Builder, NumberedObjectsShowTheirFirstNumberAfterABuild)
{
    model.Print.QuantityMode = 1;
    model.Print.LabelCount = 5;
    for (int orientation : {0, 1}) {
        model.Orientation = orientation;
        probe->firstShown = 0;
        PageBuilder(model).PrintRowsFirst(preview.Document(), false, false, false);
        // Portrait puts the first number back after every label as well.
        EXPECT_EQ(probe->firstShown, orientation == 0 ? 6 : 1) << orientation;
    }
}

// `Aborted` turns true once "begin" and one status are logged. The first status comes after the
// first sheet's 16 labels, so the build stops there. `End` still runs, and no progress window is
// made when a sink is given.
TEST_F(Builder, BuildsWithoutWidgetsThroughAProgressSink)
{
    struct Recorder : PageBuildProgress
    {
        QStringList calls;
        void Begin() override { calls << "begin"; }
        void End() override { calls << "end"; }
        void ShowStatus(int page, int labelNo, int total) override
        {
            calls << QStringLiteral("%1:%2/%3").arg(page).arg(labelNo).arg(total);
        }
        bool Aborted() const override { return calls.size() >= 2; }
    } progress;
    model.Print.QuantityMode = 1;
    model.Print.LabelCount = 40;
    PageBuilder(model, progress).PrintRowsFirst(preview.Document(), false, false, false);
    // The sink was asked after the first sheet and stopped the build there.
    EXPECT_EQ(progress.calls.mid(0, 2), (QStringList{"begin", "1:16/40"}));
    EXPECT_EQ(progress.calls.last(), "end");
    EXPECT_EQ(log.size(), 16u);
    EXPECT_TRUE(model.Print.PrintAborted);
    EXPECT_EQ(TfrmPrintProg::Current(), nullptr);
}

TEST_F(Builder, DataErrorsLeaveThePreviewAndTheRecordAlone)
{
    model.Print.QuantityMode = 1;
    model.Print.LabelCount = 20;
    // Twenty labels need two pages. The failing builds below must leave those two pages in place.
    PageBuilder(model).PrintRowsFirst(preview.Document(), false, false, false);
    ASSERT_EQ(preview.GetPageCount(), 2);

    useRecords(2);
    data.SetActive(false);
    try {
        PageBuilder(model).PrintRowsFirst(preview.Document(), false, false, false);
        ADD_FAILURE() << "closed data accepted";
    } catch (const PageBuildError &e) {
        // Closed data and data with only an empty row are refused with two different messages, and
        // neither build touches the preview.
        EXPECT_EQ(e.message(), GetLanguageText(7));
    }
    data.SetActive(true);
    data.SetData({QStringLiteral("name")}, {{""}});
    try {
        PageBuilder(model).PrintRowsFirst(preview.Document(), false, false, false);
        ADD_FAILURE() << "empty data accepted";
    } catch (const PageBuildError &e) {
        EXPECT_EQ(e.message(), GetLanguageText(6));
    }
    EXPECT_EQ(preview.GetPageCount(), 2);

    // A count that is not a number breaks off; the record is restored and
    // no progress window is left behind.
    data.SetData({QStringLiteral("name"), QStringLiteral("copies")}, {{"a", "1"}, {"b", "x"}});
    // The bad count is on the second record. The build starts from the first record, yet the
    // source is put back on position 1 when it throws.
    data.GotoBookmark(1);
    model.Print.CountFromField = true;
    model.Print.CountFieldName = QStringLiteral("copies");
    model.Print.FieldCountTotal = 2;
    EXPECT_THROW(PageBuilder(model).PrintRowsFirst(preview.Document(), false, false, false), PageBuildError);
    EXPECT_EQ(data.Position(), 1);
    EXPECT_EQ(TfrmPrintProg::Current(), nullptr);
}

// Landscape, with the count taken from the field whose name is language text 8 and
// `FieldCountMode` 1. The counts 2, 1 and 3 give six labels.
TEST_F(Builder, ParcelCountsStopAtTheEndOfTheRange)
{
    model.Orientation = 1;
    const QString parcels = GetLanguageText(8);
    data.SetData({QStringLiteral("name"), parcels}, {{"a", "2"}, {"b", "1"}, {"c", "3"}});
    model.Print.QuantityMode = 3;
    model.SetDataSource(&data);
    model.Print.FieldCountMode = 1;
    model.Print.CountFromField = true;
    model.Print.FieldCountTotal = 6;

    PageBuilder(model).PrintRowsFirst(preview.Document(), false, false, false);
    EXPECT_EQ(records(), (std::vector<QString>{"a", "a", "b", "c", "c", "c"}));

    // A range from the second record: its end is the data's end, and the
    // last record is not printed again for the records before the range.
    log.clear();
    model.Print.AllRecords = false;
    model.Print.FirstRecord = 2;
    model.Print.RecordLimit = 99;
    // From record 2 with limit 99 the range runs to the end: "b" once, then "c" three times.
    PageBuilder(model).PrintRowsFirst(preview.Document(), false, false, false);
    EXPECT_EQ(records(), (std::vector<QString>{"b", "c", "c", "c"}));

    // Twenty parcels of one record fill a sheet and go on on the next page.
    log.clear();
    data.SetData({QStringLiteral("name"), parcels}, {{"a", "20"}});
    model.Print.AllRecords = true;
    model.Print.FieldCountTotal = 20;
    // Twenty labels from one record fill one 16-cell sheet, and the other 4 go on a second page.
    PageBuilder(model).PrintRowsFirst(preview.Document(), false, false, false);
    EXPECT_EQ(objectsPerPage(), (std::vector<int>{16, 4}));
}

// With no label rows the cells come from the sheet's slash-separated lists. For label 3, left
// takes the list's last value, 50, and top takes its third, 90. Adding the 1 and 2 passed to
// `CellOfLabel` gives 5100 and 9200 hundredths.
TEST_F(Builder, FreeLayoutCellsComeFromTheSheetsListsInEitherDirection)
{
    TVLSheetInfo info;
    info.SheetWidth = 100;
    info.SheetHeight = 200;
    info.MixedLabelCnt = 3;
    info.MixedLabelInfo.MAGN_LEFT = QStringLiteral("5/50/");
    info.MixedLabelInfo.MAGN_TOPX = QStringLiteral("7/8/90/");
    ASSERT_EQ(model.SetSheetInfo(info), SheetInfoFault::None);
    ASSERT_EQ(model.SheetInfo().LabelRows, 0);

    PageBuilder builder(model);
    for (int direction : {1, 2}) {
        const LabelCell third = builder.CellOfLabel(3, direction, 1, 2, 297);
        EXPECT_EQ(Round(third.left * 100), 5100); // the last value repeats
        EXPECT_EQ(Round(third.top * 100), 9200);
    }

    model.Print.QuantityMode = 2;
    model.Print.SheetCount = 2;
    model.Print.PrintDirection = 2;
    builder.PrintToPreview(preview.Document(), false, false, false);
    // Three labels per sheet times two sheets. The second label sits at the second left and top
    // values, with no offsets added.
    EXPECT_EQ(objectsPerPage(), (std::vector<int>{3, 3}));
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(Round(log[1].left), 50);
    EXPECT_EQ(Round(log[1].top), 8);
}

// A widget that counts the input it gets.
class InputCounter : public QWidget
{
public:
    int keys = 0;
    int clicks = 0;

protected:
    void keyPressEvent(QKeyEvent *) override { ++keys; }
    void mousePressEvent(QMouseEvent *) override { ++clicks; }
};

// At every label, a key and a click are sent to another widget and Esc to the progress window.
// None of them reaches the widget or closes the window. At the third label the abort button is
// clicked, and the build stops before a fourth label.
TEST_F(Builder, AbortStopsAtTheNextLabelWhileOtherInputIsDropped)
{
    InputCounter elsewhere;
    elsewhere.resize(50, 50);
    elsewhere.show();
    model.Print.QuantityMode = 1;
    model.Print.LabelCount = 40;
    probe->onPrint = [&](int printed) {
        TfrmPrintProg *progress = TfrmPrintProg::Current();
        ASSERT_NE(progress, nullptr);
        QTest::keyClick(&elsewhere, Qt::Key_A);
        QTest::mouseClick(&elsewhere, Qt::LeftButton);
        QTest::keyClick(progress, Qt::Key_Escape);
        EXPECT_TRUE(progress->isVisible());
        if (printed == 3)
            QTest::mouseClick(progress->btAbort(), Qt::LeftButton);
    };
    PageBuilder(model).PrintRowsFirst(preview.Document(), true, false, false);

    EXPECT_EQ(log.size(), 3u);
    EXPECT_TRUE(model.Print.PrintAborted);
    // The page keeps its labels and still gets its outlines.
    EXPECT_EQ(objectsPerPage(), (std::vector<int>{3 + 16}));
    EXPECT_EQ(elsewhere.keys, 0);
    EXPECT_EQ(elsewhere.clicks, 0);
    EXPECT_EQ(TfrmPrintProg::Current(), nullptr);

    // Once the build is over, input flows again.
    QTest::keyClick(&elsewhere, Qt::Key_A);
    EXPECT_EQ(elsewhere.keys, 1);
}

TEST(DesignerPrint, DesignerBuildsThroughItsModel)
{
    TVLDesigner designer;
    ASSERT_EQ(designer.Model().SetSheetInfo(twoBySixteen()), SheetInfoFault::None);
    designer.Model().LayoutMode = 1;
    designer.Model().AddObject(std::make_unique<TVLGraphic>(&designer.Model()));
    designer.Model().Print.QuantityMode = 2;
    designer.Model().Print.SheetCount = 2;
    TVLPPreview preview;
    EXPECT_TRUE(designer.PrintToPreview(preview.Document(), true, false, false));
    EXPECT_EQ(preview.GetPageCount(), 2);

    // Direction 3, and then layout mode 0 with direction 1, each make the build return false.
    designer.Model().Print.PrintDirection = 3;
    EXPECT_FALSE(designer.PrintToPreview(preview.Document(), true, false, false));
    designer.Model().LayoutMode = 0;
    designer.Model().Print.PrintDirection = 1;
    EXPECT_FALSE(designer.PrintToPreview(preview.Document(), true, false, false));
}

} // namespace

namespace {

// A sheet of real objects (frame, text, the probe's line) over 70 labels:
// five pages of the two-by-eight sheet.
struct Streaming : Builder
{
    // Seventy labels, rows first, on 16-cell sheets fill 16, 16, 16, 16 and 6: five pages. The
    // caption mixes Hangul and Latin text.
    Streaming()
    {
        auto rect = std::make_unique<TVLRect>(&model);
        rect->SetObjectBounds(1, 1, 30, 15);
        model.AddObject(std::move(rect));
        auto text = std::make_unique<TVLLabel>(&model);
        text->SetObjectBounds(2, 2, 28, 6);
        text->SetCaption(QStringLiteral("라벨 Label"));
        model.AddObject(std::move(text));
        model.Print.QuantityMode = 1;
        model.Print.LabelCount = 70;
        model.Print.PrintDirection = 1;
    }

    QSizeF paper() const
    {
        return {static_cast<qreal>(preview.PaperWidth().GetMillimeters()),
                static_cast<qreal>(preview.PaperHeight().GetMillimeters())};
    }
};

} // namespace

// Printing the built preview and streaming straight to a device must give equal page images. The
// streamed document keeps its five pages, each emptied once sent, in a single finished job, with
// no print still running.
TEST_F(Streaming, StreamedPagesMatchThePreviewsAndAreFreedOnceOnPaper)
{
    ImagePrintDevice fromPreview(150, paper());
    PageBuildProgress silent;
    ASSERT_TRUE(PageBuilder(model, silent).PrintToPreview(preview.Document(), true, false, false));
    preview.SetPrintDevice(&fromPreview);
    ASSERT_TRUE(preview.Print());

    TVLPPreview streamed;
    ImagePrintDevice direct(150, paper());
    ASSERT_TRUE(PageBuilder(model, silent).PrintToDevice(streamed.Document(), direct, true, false));

    ASSERT_EQ(fromPreview.pages().size(), 5u);
    ASSERT_EQ(direct.pages().size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_TRUE(direct.pages()[i] == fromPreview.pages()[i]) << "page " << i + 1;
    EXPECT_EQ(direct.jobsEnded(), 1);
    EXPECT_EQ(streamed.GetPageCount(), 5);
    for (const auto &page : streamed.Pages())
        EXPECT_TRUE(page->Objects().empty());
    EXPECT_EQ(streamed.Printing(), 0);
}

// Two records of 20 copies make 40 labels: three pages of 16, 16 and 8. This build stays in the
// preview rather than dropping each page.
TEST_F(Streaming, PerRecordCountsBuildInThePreviewThenPrint)
{
    useRecords(3);
    data.SetData({QStringLiteral("name"), QStringLiteral("n")},
                 {{QStringLiteral("a"), QStringLiteral("20")}, {QStringLiteral("b"), QStringLiteral("20")}});
    model.Print.CountFromField = true;
    model.Print.CountFieldName = QStringLiteral("n");
    model.Print.FieldCountTotal = 40;
    model.Print.AllRecords = true;
    ImagePrintDevice device(150, paper());
    PageBuildProgress silent;
    ASSERT_TRUE(PageBuilder(model, silent).PrintToDevice(preview.Document(), device, false, false));
    EXPECT_EQ(device.pages().size(), 3u);
    EXPECT_EQ(log.size(), 40u);
    EXPECT_FALSE(preview.Pages()[0]->Objects().empty()) << "the build stays in the preview";
}

// The preview is cleared at the 40th label. The build returns false and marks the print aborted.
// The device's job is aborted, not ended, and the preview stops streaming, left with a single
// page.
TEST_F(Streaming, ClearingThePreviewEndsAStreamedJobCleanly)
{
    ImagePrintDevice device(150, paper());
    probe->onPrint = [&](int printed) {
        if (printed == 40)
            preview.Clear();
    };
    PageBuildProgress silent;
    EXPECT_FALSE(PageBuilder(model, silent).PrintToDevice(preview.Document(), device, true, false));
    EXPECT_EQ(log.size(), 40u) << "no label is placed after the clear";
    EXPECT_TRUE(model.Print.PrintAborted);
    EXPECT_FALSE(device.isPrinting());
    EXPECT_EQ(device.jobsAborted(), 1);
    EXPECT_EQ(device.jobsEnded(), 0);
    EXPECT_FALSE(preview.Streaming());
    EXPECT_EQ(preview.Printing(), 0);
    EXPECT_EQ(preview.GetPageCount(), 1);
}
