#include "designlib/designer/pages/pagebuilder.h"

#include "designlib/designer/pages/printprog.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/datasource.h"
#include "designlib/objects/graphic.h"
#include "designlib/objects/serialnumbered.h"
#include "designlib/objects/texttable.h"
#include "designlib/printengine/document.h"
#include "designlib/printengine/recordingcanvas.h"

#include <QPointer>
#include <algorithm>
#include <limits>
#include <memory>

namespace {

constexpr std::uint32_t kTextNoData = 6;      // nothing to print
constexpr std::uint32_t kTextNotOpen = 7;     // data file not open
constexpr std::uint32_t kTextParcelField = 8; // the parcel-count field's name

int wholeNumberField(const DataSource &data, const QString &name)
{
    const std::optional<QString> text = data.FieldByName(name);
    if (!text)
        throw PageBuildError(QStringLiteral("필드 '%1'을(를) 찾을 수 없습니다").arg(name));
    bool ok = false;
    const int value = text->trimmed().toInt(&ok);
    if (!ok)
        throw PageBuildError(QStringLiteral("'%1'은(는) 올바른 정수 값이 아닙니다").arg(*text));
    return value;
}

// Running numbers: every kind that prints serials (function labels,
// barcodes) offers the serial interface.
void setAutoIncrement(TVLGraphic *object, bool on)
{
    if (auto *serial = dynamic_cast<SerialNumbered *>(object))
        serial->SetAutoIncrement(on);
}

bool isNumbered(TVLGraphic *object)
{
    return dynamic_cast<SerialNumbered *>(object) != nullptr;
}

void nextSerial(TVLGraphic *object)
{
    if (auto *serial = dynamic_cast<SerialNumbered *>(object))
        serial->NextSerial();
}

// A label count from counts that come from files and the user: their
// product may pass the int range, where it would wrap to a negative count.
int labelCount(std::int64_t n)
{
    return static_cast<int>(std::clamp<std::int64_t>(n, 0, std::numeric_limits<int>::max()));
}

// Numbered objects start from their first number again; they count on by
// themselves unless records repeat ungrouped (the build steps them then).
void resetSerials(const QList<TVLGraphic *> &objects, const TVLPrintSettings &s)
{
    const bool autoIncrement = !s.RepeatRecords || s.GroupRepeats;
    for (TVLGraphic *object : objects) {
        object->ResetSerial();
        setAutoIncrement(object, autoIncrement);
    }
}

// Whatever ends the build, the data set goes back to where it was.
struct ReturnPoint
{
    QPointer<DataSource> data;
    DataSource::Bookmark bookmark;
    ~ReturnPoint()
    {
        if (data)
            data->GotoBookmark(bookmark);
    }
};

// Whatever ends the build early, a stream still open is aborted.
struct StreamGuard
{
    TVLPDocument &document;
    bool active;
    ~StreamGuard()
    {
        if (active && document.Streaming())
            document.AbortStream();
    }
};

// Whatever ends the build, the progress report closes and numbered objects
// show their first number again, not the last one printed.
struct Finish
{
    PageBuildProgress &progress;
    const QList<TVLGraphic *> &objects;
    ~Finish()
    {
        progress.End();
        for (TVLGraphic *object : objects)
            if (auto *serial = dynamic_cast<SerialNumbered *>(object))
                serial->ShowFirstSerial();
    }
};

// One grid position of a sheet outline, millimetres.
struct OutlineBox
{
    Extended left = 0;
    Extended top = 0;
    Extended width = 0;
    Extended height = 0;
};

// The outline of one label by the sheet's label style; false when no hole
// is drawn over it (a picture, or no outline).
bool drawLabelShape(TVLPCanvas &canvas, const TVLSheetInfo &info, const TVLSheet &shape, bool landscape,
                    const OutlineBox &box)
{
    const VLPUnitCode mm = VLPUnitCode::Millimeters;
    const Extended right = box.left + box.width;
    const Extended bottom = box.top + box.height;
    switch (info.LabelStyle) {
    case TVLSheetStyle::stRectangle:
        if (landscape)
            canvas.RoundRect(mm, true, box.left, box.top, right, bottom, 2 * info.RoundHeight,
                             2 * info.RoundWidth);
        else
            canvas.RoundRect(mm, true, box.left, box.top, right, bottom, 2 * info.RoundWidth,
                             2 * info.RoundHeight);
        return true;
    case TVLSheetStyle::stEllipse:
        canvas.Ellipse(mm, true, box.left, box.top, right, bottom);
        return true;
    case TVLSheetStyle::stImage:
        canvas.Draw(shape.Picture(), mm, box.left, box.top, right, bottom, true);
        return false;
    default:
        return false;
    }
}

// The hole of one label; a turned sheet swaps the hole's sides.
void drawLabelHole(TVLPCanvas &canvas, const TVLSheetInfo &info, const TVLSheet &shape, bool landscape,
                   const OutlineBox &box)
{
    Extended x1 = 0, y1 = 0, x2 = 0, y2 = 0, rw = 0, rh = 0;
    if (landscape) {
        x1 = box.left + info.HoleTop;
        y1 = box.top + shape.HoleTop;
        x2 = x1 + info.HoleHeight;
        y2 = y1 + info.HoleWidth;
        rw = 2 * info.HoleRoundHeight;
        rh = 2 * info.HoleRoundWidth;
    } else {
        x1 = box.left + info.HoleLeft;
        y1 = box.top + info.HoleTop;
        x2 = x1 + info.HoleWidth;
        y2 = y1 + info.HoleHeight;
        rw = 2 * info.HoleRoundWidth;
        rh = 2 * info.HoleRoundHeight;
    }
    const VLPUnitCode mm = VLPUnitCode::Millimeters;
    if (info.HoleStyle == TVLHoleStyle::hsEllipse)
        canvas.Ellipse(mm, true, x1, y1, x2, y2);
    else
        canvas.RoundRect(mm, true, x1, y1, x2, y2, rw, rh);
}

} // namespace

Extended MixListValue(const QString &list, int n)
{
    const QStringList parts = list.split(QLatin1Char('/'));
    const int values = static_cast<int>(parts.size()) - 1; // each value ends in "/"
    if (values < 1)
        return 0;
    const QString &text = parts.at(std::clamp(n, 1, values) - 1);
    Extended value = 0;
    if (!MixValueToExtended(text, value))
        throw PageBuildError(QStringLiteral("'%1'은(는) 올바른 실수 값이 아닙니다").arg(text));
    return value;
}

// The grid position of the label in hand and the step to the next one, for
// one fill order.  Landscape walkers keep the turned column k.
struct PageBuilder::Walker
{
    int across = 0; // LabelRows
    int down = 0;   // LabelCols
    int mixed = 0;  // labels of a free-layout sheet, else 0
    bool landscape = false;
    bool columnsFirst = false;
    int r = 0;
    int c = 0;     // portrait column or landscape k
    int index = 0; // free layout

    void start(int startRow, int startCol)
    {
        index = 0;
        // A start outside the grid would never meet the sheet's end: the
        // sheet starts at its first label instead.
        if (startRow < 0 || startRow >= down || startCol < 0 || startCol >= across)
            startRow = startCol = 0;
        r = startRow;
        c = landscape ? across - 1 - startCol : startCol;
    }

    void advance()
    {
        if (mixed > 0) {
            index = (index + 1) % mixed;
            return;
        }
        if (!columnsFirst) {
            if (landscape) {
                if (--c < 0) {
                    c = across - 1;
                    r = (r + 1) % down;
                }
            } else if (++c == across) {
                c = 0;
                r = (r + 1) % down;
            }
            return;
        }
        if (++r == down) {
            r = 0;
            if (landscape) {
                if (--c < 0)
                    c = across - 1;
            } else {
                c = (c + 1) % across;
            }
        }
    }

    bool atSheetStart() const
    {
        if (mixed > 0)
            return index == 0;
        return r == 0 && c == (landscape ? across - 1 : 0);
    }

    // A sheet without label positions has nowhere to put labels.
    bool usable() const { return mixed > 0 || (across > 0 && down > 0); }
};

// What the count step settled on for data records.
struct PageBuilder::RecordRun
{
    int labels = 0;       // N
    int rangeRecords = 0; // records in the chosen range
    DataSource *data = nullptr;
    DataSource::Bookmark returnPoint = 0;
    DataSource::Bookmark groupStart = 0;
};

// What the steps of one repeating build share: the page being filled, where
// labels go on it and how far the walk has got.
struct PageBuilder::Pass
{
    Pass(TVLPDocument &document, const TVLSheetInfo &info, const RecordRun &run,
         const QPointer<DataSource> &data, const QList<TVLGraphic *> &objects)
        : document(document), info(info), run(run), data(data), objects(objects)
    {
    }

    TVLPDocument &document;
    const TVLSheetInfo &info;
    const RecordRun &run;
    // Null once the application freed its data during the build.
    const QPointer<DataSource> &data;
    const QList<TVLGraphic *> &objects;
    int direction = 1;
    bool firstPageOnly = false;
    bool streaming = false;
    PageFrame frame;
    Extended w = 0; // label width
    Extended h = 0; // label height
    bool imageOutlines = false;
    bool lineOutlines = false;
    Walker walker;
    // Numbered objects step on before the label is placed.
    bool advanceSerials = false;
    // A data build: whether the record steps on after this label, or else
    // which copy of it this is.
    bool nextRecord = false;
    int copy = 1;

    bool dataMode() const { return run.data != nullptr; }

    // Clearing the document ends a stream: the build stops with it.
    bool streamBroken() const { return streaming && !document.Streaming(); }

    DataSource &records() const
    {
        if (!data)
            throw PageBuildError(GetLanguageText(kTextNotOpen));
        return *data;
    }

    // On to the next record, or to the next copy of this one.
    void step()
    {
        if (nextRecord)
            records().Next();
        else
            ++copy;
    }
};

PageBuilder::PageBuilder(TVLDesignerModel &model, QWidget *progressOwner)
    : m_model(model), m_ownProgress(std::make_unique<PrintProgressWindow>(progressOwner)),
      m_progress(m_ownProgress.get())
{
}

PageBuilder::PageBuilder(TVLDesignerModel &model, PageBuildProgress &progress)
    : m_model(model), m_progress(&progress)
{
}

PageBuilder::~PageBuilder() = default;

QList<TVLGraphic *> PageBuilder::labelObjects() const
{
    return m_model.Objects();
}

bool PageBuilder::mixedSheet() const
{
    return m_model.SheetInfo().MixedLabelCnt > 0;
}

bool PageBuilder::PrintToPreview(TVLPDocument &document, bool drawOutlines, bool firstPageOnly,
                                 bool useOffsets)
{
    TVLPrintSettings &s = m_model.Print;
    const int layout = m_model.LayoutMode;
    if (layout >= 2 && layout <= 5) {
        if (s.PrintLabelDesigns && s.SingleLabelDocument)
            s.PrintLabelDesigns = false;
        if (s.PrintLabelDesigns)
            return printLabelDesigns(document, drawOutlines, firstPageOnly, useOffsets);
    } else if (layout != 1) {
        return false;
    }
    if (s.PrintDirection == 1)
        PrintRowsFirst(document, drawOutlines, firstPageOnly, useOffsets);
    else if (s.PrintDirection == 2)
        PrintColumnsFirst(document, drawOutlines, firstPageOnly, useOffsets);
    else
        return false;
    return true;
}

bool PageBuilder::printLabelDesigns(TVLPDocument &document, bool drawOutlines, bool firstPageOnly,
                                    bool useOffsets)
{
    PrintLabelsToPreview(document, drawOutlines, firstPageOnly, useOffsets);
    return true;
}

bool PageBuilder::PrintToDevice(TVLPDocument &document, PrintDevice &device, bool drawOutlines,
                                bool useOffsets)
{
    m_streamDevice = &device;
    m_streamResult.reset();
    struct Reset
    {
        PageBuilder *builder;
        ~Reset() { builder->m_streamDevice = nullptr; }
    } reset{this};
    if (!PrintToPreview(document, drawOutlines, false, useOffsets))
        return false;
    if (m_streamResult)
        return *m_streamResult;
    if (m_model.Print.PrintAborted)
        return false;
    m_streamDevice = nullptr;
    document.SetPrintDevice(&device);
    return document.Print();
}

int PageBuilder::sheetsFor(const RecordRun &run, int total, int direction) const
{
    const TVLPrintSettings &s = m_model.Print;
    const TVLSheetInfo &info = m_model.SheetInfo();
    const bool parcelCounts = run.data && m_model.Orientation == 1 && direction == 1 && s.FieldCountMode == 1;
    if (parcelCounts || (run.data && s.CountFromField))
        return 0;
    if (total <= 0)
        return 1;
    std::int64_t perSheet = 0;
    std::int64_t skipped = 0;
    if (mixedSheet()) {
        perSheet = info.MixedLabelCnt;
    } else {
        perSheet = std::int64_t{info.LabelRows} * info.LabelCols;
        skipped = skippedLabels(direction);
    }
    if (perSheet <= 0)
        return 1;
    return labelCount((skipped + total - 1) / perSheet + 1);
}

void PageBuilder::PrintRowsFirst(TVLPDocument &document, bool drawOutlines, bool firstPageOnly,
                                 bool useOffsets)
{
    build(document, drawOutlines, firstPageOnly, useOffsets, 1);
}

void PageBuilder::PrintColumnsFirst(TVLPDocument &document, bool drawOutlines, bool firstPageOnly,
                                    bool useOffsets)
{
    build(document, drawOutlines, firstPageOnly, useOffsets, 2);
}

PageBuilder::RecordRun PageBuilder::countLabels(int direction)
{
    TVLPrintSettings &s = m_model.Print;
    const TVLSheetInfo &info = m_model.SheetInfo();
    RecordRun run;
    switch (s.QuantityMode) {
    case 1:
        run.labels = s.LabelCount;
        break;
    case 2: {
        if (mixedSheet()) {
            run.labels = labelCount(std::int64_t{s.SheetCount} * info.MixedLabelCnt);
            break;
        }
        const int across = info.LabelRows;
        const int down = info.LabelCols;
        run.labels = labelCount(std::int64_t{s.SheetCount} * across * down - skippedLabels(direction));
        break;
    }
    case 3:
        countRecords(run);
        break;
    default:
        run.labels = 0;
        break;
    }
    return run;
}

std::int64_t PageBuilder::skippedLabels(int direction) const
{
    const TVLPrintSettings &s = m_model.Print;
    const TVLSheetInfo &info = m_model.SheetInfo();
    const int across = info.LabelRows;
    const int down = info.LabelCols;
    // A start outside the grid starts the sheet at its first label.
    if (s.StartRow >= 0 && s.StartRow < down && s.StartCol >= 0 && s.StartCol < across)
        return direction == 1 ? std::int64_t{s.StartRow} * across + s.StartCol
                              : std::int64_t{s.StartCol} * down + s.StartRow;
    return 0;
}

// Data records: the run starts at the chosen first record (or the first of
// all) and the record limit is settled against the records there are.
void PageBuilder::countRecords(RecordRun &run)
{
    TVLPrintSettings &s = m_model.Print;
    DataSource *data = m_model.GetDataSource();
    if (!data || !data->Active())
        throw PageBuildError(GetLanguageText(kTextNotOpen));
    if (data->FirstFieldIsNull())
        throw PageBuildError(GetLanguageText(kTextNoData));
    run.data = data;
    run.returnPoint = data->GetBookmark();
    data->First();
    const int records = data->RecordCount();
    int n = s.CountFromField ? s.FieldCountTotal : records;
    int range = records;
    if (s.AllRecords) {
        run.groupStart = data->GetBookmark();
    } else if (n < s.FirstRecord) {
        run.groupStart = data->GetBookmark();
        s.FirstRecord = 1;
        if (s.RecordLimit < n)
            n = s.RecordLimit;
        else
            s.RecordLimit = n;
        range = std::min(records, n);
    } else {
        {
            DisabledControls quiet(*data);
            for (int i = 1; i < s.FirstRecord; ++i)
                data->Next();
        }
        run.groupStart = data->GetBookmark();
        const int v = n - s.FirstRecord + 1;
        if (s.RecordLimit < v)
            n = s.RecordLimit;
        else
            n = s.RecordLimit = v;
        range = std::min(records - s.FirstRecord + 1, n);
    }
    run.labels = s.RepeatRecords ? labelCount(std::int64_t{n} * s.RepeatCount) : n;
    run.rangeRecords = std::max(range, 0);
}

LabelCell PageBuilder::CellOfLabel(int n, int direction, Extended offX, Extended offY,
                                   Extended paperHeight) const
{
    const TVLSheetInfo &info = m_model.SheetInfo();
    if (mixedSheet()) {
        // Free-layout labels sit where their own lists put them; the grid
        // counts of such a sheet mean nothing (and may be 0).
        return {offX + MixListValue(info.MixedLabelInfo.MAGN_LEFT, n),
                offY + MixListValue(info.MixedLabelInfo.MAGN_TOPX, n)};
    }
    const int across = std::max(info.LabelRows, 1);
    const int down = std::max(info.LabelCols, 1);
    int r = 0;
    int c = 0;
    if (direction == 2) {
        c = (n - 1) / down;
        r = (n - 1) % down;
    } else {
        r = (n - 1) / across;
        c = (n - 1) % across;
    }
    const Extended w = m_model.GetLabelWidth();
    const Extended h = m_model.GetLabelHeight();
    if (m_model.Orientation == 1) {
        const int k = info.LabelRows - 1 - c;
        return {offY + info.TopMargin + r * (h + info.DistCols),
                paperHeight - info.SheetWidth + info.RightMargin - offX + k * (w + info.DistRows)};
    }
    return {offX + info.LeftMargin + c * (w + info.DistRows),
            offY + info.TopMargin + r * (h + info.DistCols)};
}

void PageBuilder::DrawLabelOutlines(TVLPDocument &document, Extended offsetX, Extended offsetY)
{
    TVLPCanvas *canvas = document.Canvas();
    if (!canvas)
        return;
    const TVLSheetInfo &info = m_model.SheetInfo();
    const TVLPrintSettings &s = m_model.Print;
    const TVLSheet &shape = m_model.Sheet();
    canvas->Brush = {clBlack, BrushStyle::Clear};
    canvas->Pen = {s.OutlineColor, PenStyle::Solid, canvas->Pen.width};
    canvas->PenWidth = s.OutlineWidth;

    const bool landscape = m_model.Orientation == 1;
    const Extended sw = shape.WidthMM();
    const Extended sh = shape.HeightMM();
    const Extended paperHeight = document.PaperHeight().GetMillimeters();
    for (int r = 0; r < info.LabelCols; ++r) {
        for (int c = 0; c < info.LabelRows; ++c) {
            OutlineBox box{0, 0, sw, sh};
            if (landscape) {
                const int k = info.LabelRows - 1 - c;
                box.left = offsetY + info.TopMargin + r * (sw + info.DistCols);
                box.top =
                    paperHeight - info.SheetWidth + info.RightMargin - offsetX + k * (sh + info.DistRows);
            } else {
                box.left = offsetX + info.LeftMargin + c * (sw + info.DistRows);
                box.top = offsetY + info.TopMargin + r * (sh + info.DistCols);
            }
            const bool withHole = drawLabelShape(*canvas, info, shape, landscape, box);
            if (!withHole || info.HoleStyle == TVLHoleStyle::hsNone)
                continue;
            drawLabelHole(*canvas, info, shape, landscape, box);
        }
    }
}

PageBuilder::PageFrame PageBuilder::pageFrame(const TVLPDocument &document, bool useOffsets) const
{
    const TVLPrintSettings &s = m_model.Print;
    const TVLSheetInfo &info = m_model.SheetInfo();
    PageFrame frame;
    frame.landscape = m_model.Orientation == 1;
    frame.offX = useOffsets ? s.PrinterOffsetX : 0;
    frame.offY = useOffsets ? s.PrinterOffsetY : 0;
    frame.clipX = frame.landscape ? info.ClipAdjustY : info.ClipAdjustX;
    frame.clipY = frame.landscape ? info.ClipAdjustX : info.ClipAdjustY;
    frame.paperHeight = document.PaperHeight().GetMillimeters();
    return frame;
}

void PageBuilder::build(TVLPDocument &document, bool drawOutlines, bool firstPageOnly, bool useOffsets,
                        int direction)
{
    TVLPrintSettings &s = m_model.Print;
    const TVLSheetInfo &info = m_model.SheetInfo();
    // Raised here, the errors of the count leave the document untouched.
    const RecordRun run = countLabels(direction);
    // The application may free its data while the build lets events run:
    // the walk then stops with the not-open error and reads nothing freed.
    const QPointer<DataSource> data = run.data;
    const ReturnPoint returnPoint{data, run.returnPoint};

    document.Clear();
    s.PrintAborted = false;

    const StreamStart stream = openStream(document, run, direction);
    if (stream == StreamStart::Refused) {
        m_streamResult = false;
        return;
    }
    StreamGuard streamGuard{document, stream == StreamStart::Open};

    const QList<TVLGraphic *> objects = labelObjects();
    const Finish finish{*m_progress, objects};
    m_progress->Begin();

    Pass pass(document, info, run, data, objects);
    pass.direction = direction;
    pass.firstPageOnly = firstPageOnly;
    pass.streaming = stream == StreamStart::Open;
    pass.frame = pageFrame(document, useOffsets);
    pass.w = m_model.GetLabelWidth();
    pass.h = m_model.GetLabelHeight();
    resetSerials(objects, s);
    pass.imageOutlines = drawOutlines && info.LabelStyle == TVLSheetStyle::stImage;
    pass.lineOutlines = drawOutlines && info.LabelStyle != TVLSheetStyle::stImage;
    if (pass.imageOutlines)
        DrawLabelOutlines(document, pass.frame.offX, pass.frame.offY);
    startWalk(pass);
    placeLabels(pass);

    if (pass.lineOutlines)
        DrawLabelOutlines(document, pass.frame.offX, pass.frame.offY);
    if (pass.streaming) {
        streamGuard.active = false;
        closeStream(pass);
    }
    m_progress->End();
    document.FirstPage();
}

// Straight to a device, pages go to paper as they are finished.
PageBuilder::StreamStart PageBuilder::openStream(TVLPDocument &document, const RecordRun &run, int direction)
{
    if (!m_streamDevice || document.PrintCopies() != 1)
        return StreamStart::Off;
    const int sheets = sheetsFor(run, run.labels, direction);
    if (sheets <= 0)
        return StreamStart::Off;
    if (!document.BeginStream(*m_streamDevice, sheets))
        return StreamStart::Refused;
    return StreamStart::Open;
}

void PageBuilder::startWalk(Pass &pass) const
{
    const TVLPrintSettings &s = m_model.Print;
    Walker &walker = pass.walker;
    walker.across = pass.info.LabelRows;
    walker.down = pass.info.LabelCols;
    walker.mixed = std::max(pass.info.MixedLabelCnt, 0);
    walker.landscape = pass.frame.landscape;
    walker.columnsFirst = pass.direction == 2;
    walker.start(s.StartRow, s.StartCol);
}

void PageBuilder::placeLabels(Pass &pass)
{
    const TVLPrintSettings &s = m_model.Print;
    const bool parcelCounts =
        pass.dataMode() && pass.frame.landscape && pass.direction == 1 && s.FieldCountMode == 1;
    if (!pass.walker.usable()) {
        // A sheet without label positions has nowhere to put labels.
    } else if (parcelCounts) {
        placeByParcelCounts(pass);
    } else {
        placeCountedLabels(pass);
    }
}

// Each record prints as many labels as its parcel count says.  The walk
// stops at the end of the data or of the chosen range, so the last record
// is never repeated; a new sheet starts only when a label is about to be
// placed on a full one.
void PageBuilder::placeByParcelCounts(Pass &pass)
{
    const QString field = GetLanguageText(kTextParcelField);
    int placed = 0;
    for (int record = 1; record <= pass.run.rangeRecords; ++record) {
        const int copies = wholeNumberField(pass.records(), field);
        if (!placeRecordCopies(pass, record, copies, placed))
            break;
        if (record < pass.run.rangeRecords && !pass.records().Next())
            break;
    }
}

// The copies of one record; false when placing stops.
bool PageBuilder::placeRecordCopies(Pass &pass, int record, int copies, int &placed)
{
    for (int copy = 0; copy < copies; ++copy) {
        if (placed > 0 && pass.walker.atSheetStart() && !nextSheet(pass, record))
            return false;
        placeLabel(pass, cellHere(pass));
        ++placed;
        pass.walker.advance();
        if (abortedNow(pass))
            return false;
    }
    return true;
}

// A number of labels: of the design alone, or one a record (repeated,
// grouped or counted by a field as the settings say).
void PageBuilder::placeCountedLabels(Pass &pass)
{
    const TVLPrintSettings &s = m_model.Print;
    const int total = pass.run.labels;
    const int groupSize = s.RepeatCount > 0 ? total / s.RepeatCount : 0;
    for (int i = 1; i <= total; ++i) {
        const LabelCell cell = cellHere(pass);
        if (pass.dataMode() && s.CountFromField) {
            if (!takeCountFieldCopy(pass))
                break;
        } else {
            pass.nextRecord = true;
        }
        placeLabel(pass, cell);

        if (pass.dataMode())
            stepRecords(pass, i, groupSize);
        if (abortedNow(pass))
            break;
        pass.walker.advance();
        if (pass.walker.atSheetStart() && i < total && !nextSheet(pass, i))
            break;
    }
}

// Reads the count field of the record in hand and settles whether the label
// about to be placed is its last copy; false when no record is left.
bool PageBuilder::takeCountFieldCopy(Pass &pass)
{
    const TVLPrintSettings &s = m_model.Print;
    int copies = wholeNumberField(pass.records(), s.CountFieldName);
    // A record that asks for no copies prints none: the next record takes
    // its place.
    bool recordsLeft = true;
    while (copies < 1 && (recordsLeft = pass.records().Next()))
        copies = wholeNumberField(pass.records(), s.CountFieldName);
    if (!recordsLeft)
        return false;
    if (copies == 1) {
        pass.nextRecord = true;
    } else if (copies > 1) {
        if (pass.copy < copies) {
            pass.nextRecord = false;
        } else {
            pass.nextRecord = true;
            pass.copy = 1;
        }
    }
    return true;
}

// After label labelNo of a data build: on to the next record (or copy), back
// to the group's first record at the end of a group, or on every RepeatCount
// labels when records repeat ungrouped.
void PageBuilder::stepRecords(Pass &pass, int labelNo, int groupSize)
{
    const TVLPrintSettings &s = m_model.Print;
    if (!s.RepeatRecords) {
        pass.step();
    } else if (s.GroupRepeats) {
        if (groupSize <= 0 || labelNo % groupSize != 0) {
            pass.step();
        } else {
            pass.records().GotoBookmark(pass.run.groupStart);
            for (TVLGraphic *object : pass.objects)
                object->ResetSerial();
        }
    } else {
        pass.advanceSerials = s.RepeatCount > 0 && labelNo % s.RepeatCount == 0;
        if (pass.advanceSerials)
            pass.step();
    }
}

LabelCell PageBuilder::cellHere(const Pass &pass) const
{
    const Walker &walker = pass.walker;
    const PageFrame &frame = pass.frame;
    const TVLSheetInfo &info = pass.info;
    if (walker.mixed > 0)
        return CellOfLabel(walker.index + 1, pass.direction, frame.offX, frame.offY, frame.paperHeight);
    if (frame.landscape)
        return {frame.offY + info.TopMargin + walker.r * (pass.h + info.DistCols),
                frame.paperHeight - info.SheetWidth + info.RightMargin - frame.offX +
                    walker.c * (pass.w + info.DistRows)};
    return {frame.offX + info.LeftMargin + walker.c * (pass.w + info.DistRows),
            frame.offY + info.TopMargin + walker.r * (pass.h + info.DistCols)};
}

void PageBuilder::placeLabel(Pass &pass, const LabelCell &cell) const
{
    for (TVLGraphic *object : pass.objects) {
        if (pass.advanceSerials && isNumbered(object))
            nextSerial(object);
        object->PrintTo(pass.document, cell.left, cell.top, pass.frame.clipX, pass.frame.clipY);
        if (!pass.frame.landscape)
            if (auto *serial = dynamic_cast<SerialNumbered *>(object))
                serial->ShowFirstSerial();
    }
}

// The steps at a full sheet when more labels follow; false when placing
// stops (first page only, or aborted).
bool PageBuilder::nextSheet(Pass &pass, int labelNo)
{
    TVLPrintSettings &s = m_model.Print;
    if (pass.firstPageOnly)
        return false;
    m_progress->ShowStatus(pass.document.CurrentPageNumber(), labelNo, pass.run.labels);
    if (m_progress->Aborted() || pass.streamBroken()) {
        s.PrintAborted = true;
        return false;
    }
    if (pass.lineOutlines)
        DrawLabelOutlines(pass.document, pass.frame.offX, pass.frame.offY);
    pass.document.NewPage();
    if (pass.streamBroken()) {
        s.PrintAborted = true;
        return false;
    }
    if (pass.imageOutlines)
        DrawLabelOutlines(pass.document, pass.frame.offX, pass.frame.offY);
    return true;
}

// The recording canvas lets events run while it records, so the abort
// button may have been pressed during the label just placed.
bool PageBuilder::abortedNow(Pass &pass)
{
    if (!m_progress->Aborted() && !pass.streamBroken())
        return false;
    m_model.Print.PrintAborted = true;
    return true;
}

// A build that streamed ends its stream: aborted with the build, else
// closed with the device's answer.
void PageBuilder::closeStream(Pass &pass)
{
    TVLPrintSettings &s = m_model.Print;
    if (s.PrintAborted || pass.streamBroken()) {
        s.PrintAborted = true;
        pass.document.AbortStream();
        m_streamResult = false;
    } else {
        m_streamResult = pass.document.EndStream();
    }
}
