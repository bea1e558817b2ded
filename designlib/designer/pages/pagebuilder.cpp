#include "designlib/designer/pages/pagebuilder.h"

#include "designlib/designer/pages/printprog.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/datasource.h"
#include "designlib/objects/graphic.h"
#include "designlib/objects/serialnumbered.h"
#include "designlib/objects/texttable.h"
#include "designlib/printengine/preview.h"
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
        throw PageBuildError(QStringLiteral("Field '%1' not found").arg(name));
    bool ok = false;
    const int value = text->trimmed().toInt(&ok);
    if (!ok)
        throw PageBuildError(QStringLiteral("'%1' is not a valid integer value").arg(*text));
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
        throw PageBuildError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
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

bool PageBuilder::PrintToPreview(TVLPPreview &preview, bool drawOutlines, bool firstPageOnly, bool useOffsets)
{
    TVLPrintSettings &s = m_model.Print;
    const int layout = m_model.LayoutMode;
    if (layout >= 2 && layout <= 5) {
        if (s.PrintLabelDesigns && s.SingleLabelDocument)
            s.PrintLabelDesigns = false;
        if (s.PrintLabelDesigns)
            return printLabelDesigns(preview, drawOutlines, firstPageOnly, useOffsets);
    } else if (layout != 1) {
        return false;
    }
    if (s.PrintDirection == 1)
        PrintRowsFirst(preview, drawOutlines, firstPageOnly, useOffsets);
    else if (s.PrintDirection == 2)
        PrintColumnsFirst(preview, drawOutlines, firstPageOnly, useOffsets);
    else
        return false;
    return true;
}

bool PageBuilder::printLabelDesigns(TVLPPreview &preview, bool drawOutlines, bool firstPageOnly,
                                    bool useOffsets)
{
    PrintLabelsToPreview(preview, drawOutlines, firstPageOnly, useOffsets);
    return true;
}

bool PageBuilder::PrintToDevice(TVLPPreview &preview, PrintDevice &device, bool drawOutlines, bool useOffsets)
{
    m_streamDevice = &device;
    m_streamResult.reset();
    struct Reset
    {
        PageBuilder *builder;
        ~Reset() { builder->m_streamDevice = nullptr; }
    } reset{this};
    if (!PrintToPreview(preview, drawOutlines, false, useOffsets))
        return false;
    if (m_streamResult)
        return *m_streamResult;
    if (m_model.Print.PrintAborted)
        return false;
    m_streamDevice = nullptr;
    preview.SetPrintDevice(&device);
    return preview.Print();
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
        const int across = info.LabelRows;
        const int down = info.LabelCols;
        perSheet = std::int64_t{across} * down;
        if (s.StartRow >= 0 && s.StartRow < down && s.StartCol >= 0 && s.StartCol < across)
            skipped = direction == 1 ? std::int64_t{s.StartRow} * across + s.StartCol
                                     : std::int64_t{s.StartCol} * down + s.StartRow;
    }
    if (perSheet <= 0)
        return 1;
    return labelCount((skipped + total - 1) / perSheet + 1);
}

void PageBuilder::PrintRowsFirst(TVLPPreview &preview, bool drawOutlines, bool firstPageOnly, bool useOffsets)
{
    build(preview, drawOutlines, firstPageOnly, useOffsets, 1);
}

void PageBuilder::PrintColumnsFirst(TVLPPreview &preview, bool drawOutlines, bool firstPageOnly,
                                    bool useOffsets)
{
    build(preview, drawOutlines, firstPageOnly, useOffsets, 2);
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
        std::int64_t skipped = 0;
        if (s.StartRow >= 0 && s.StartRow < down && s.StartCol >= 0 && s.StartCol < across)
            skipped = direction == 1 ? std::int64_t{s.StartRow} * across + s.StartCol
                                     : std::int64_t{s.StartCol} * down + s.StartRow;
        run.labels = labelCount(std::int64_t{s.SheetCount} * across * down - skipped);
        break;
    }
    case 3: {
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
        break;
    }
    default:
        run.labels = 0;
        break;
    }
    return run;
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

void PageBuilder::DrawLabelOutlines(TVLPPreview &preview, Extended offsetX, Extended offsetY)
{
    TVLPCanvas *canvas = preview.Canvas();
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
    const Extended paperHeight = preview.PaperHeight().GetMillimeters();
    const VLPUnitCode mm = VLPUnitCode::Millimeters;
    for (int r = 0; r < info.LabelCols; ++r) {
        for (int c = 0; c < info.LabelRows; ++c) {
            Extended left = 0;
            Extended top = 0;
            if (landscape) {
                const int k = info.LabelRows - 1 - c;
                left = offsetY + info.TopMargin + r * (sw + info.DistCols);
                top = paperHeight - info.SheetWidth + info.RightMargin - offsetX + k * (sh + info.DistRows);
            } else {
                left = offsetX + info.LeftMargin + c * (sw + info.DistRows);
                top = offsetY + info.TopMargin + r * (sh + info.DistCols);
            }
            bool withHole = true;
            switch (info.LabelStyle) {
            case TVLSheetStyle::stRectangle:
                if (landscape)
                    canvas->RoundRect(mm, true, left, top, left + sw, top + sh, 2 * info.RoundHeight,
                                      2 * info.RoundWidth);
                else
                    canvas->RoundRect(mm, true, left, top, left + sw, top + sh, 2 * info.RoundWidth,
                                      2 * info.RoundHeight);
                break;
            case TVLSheetStyle::stEllipse:
                canvas->Ellipse(mm, true, left, top, left + sw, top + sh);
                break;
            case TVLSheetStyle::stImage:
                canvas->Draw(shape.Picture(), mm, left, top, left + sw, top + sh, true);
                withHole = false;
                break;
            default:
                withHole = false;
                break;
            }
            if (!withHole || info.HoleStyle == TVLHoleStyle::hsNone)
                continue;
            Extended x1 = 0, y1 = 0, x2 = 0, y2 = 0, rw = 0, rh = 0;
            if (landscape) {
                x1 = left + info.HoleTop;
                y1 = top + shape.HoleTop;
                x2 = x1 + info.HoleHeight;
                y2 = y1 + info.HoleWidth;
                rw = 2 * info.HoleRoundHeight;
                rh = 2 * info.HoleRoundWidth;
            } else {
                x1 = left + info.HoleLeft;
                y1 = top + info.HoleTop;
                x2 = x1 + info.HoleWidth;
                y2 = y1 + info.HoleHeight;
                rw = 2 * info.HoleRoundWidth;
                rh = 2 * info.HoleRoundHeight;
            }
            if (info.HoleStyle == TVLHoleStyle::hsEllipse)
                canvas->Ellipse(mm, true, x1, y1, x2, y2);
            else
                canvas->RoundRect(mm, true, x1, y1, x2, y2, rw, rh);
        }
    }
}

void PageBuilder::build(TVLPPreview &preview, bool drawOutlines, bool firstPageOnly, bool useOffsets,
                        int direction)
{
    TVLPrintSettings &s = m_model.Print;
    const TVLSheetInfo &info = m_model.SheetInfo();
    // Raised here, the errors of the count leave the preview untouched.
    RecordRun run = countLabels(direction);
    const int total = run.labels;
    // The application may free its data while the build lets events run:
    // the walk then stops with the not-open error and reads nothing freed.
    const bool dataMode = run.data != nullptr;
    const QPointer<DataSource> data = run.data;
    auto records = [&data]() -> DataSource & {
        if (!data)
            throw PageBuildError(GetLanguageText(kTextNotOpen));
        return *data;
    };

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
    } returnPoint{data, run.returnPoint};

    preview.Clear();
    s.PrintAborted = false;

    // Straight to a device, pages go to paper as they are finished.
    bool streaming = false;
    if (m_streamDevice && preview.PrintCopies() == 1) {
        if (const int sheets = sheetsFor(run, total, direction); sheets > 0) {
            if (!preview.BeginStream(*m_streamDevice, sheets)) {
                m_streamResult = false;
                return;
            }
            streaming = true;
        }
    }
    // Whatever ends the build early, a stream still open is aborted.
    struct StreamGuard
    {
        TVLPPreview &preview;
        bool active;
        ~StreamGuard()
        {
            if (active && preview.Streaming())
                preview.AbortStream();
        }
    } streamGuard{preview, streaming};
    // Clearing the preview ends a stream: the build stops with it.
    auto streamBroken = [&] { return streaming && !preview.Streaming(); };

    const QList<TVLGraphic *> objects = labelObjects();
    // Whatever ends the build, the progress report closes and numbered
    // objects show their first number again, not the last one printed.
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
    } finish{*m_progress, objects};
    PageBuildProgress &progress = *m_progress;
    progress.Begin();

    const bool landscape = m_model.Orientation == 1;
    const Extended offX = useOffsets ? s.PrinterOffsetX : 0;
    const Extended offY = useOffsets ? s.PrinterOffsetY : 0;
    const Extended clipX = landscape ? info.ClipAdjustY : info.ClipAdjustX;
    const Extended clipY = landscape ? info.ClipAdjustX : info.ClipAdjustY;
    const Extended paperHeight = preview.PaperHeight().GetMillimeters();
    const Extended w = m_model.GetLabelWidth();
    const Extended h = m_model.GetLabelHeight();

    const bool autoIncrement = !s.RepeatRecords || s.GroupRepeats;
    for (TVLGraphic *object : objects) {
        object->ResetSerial();
        setAutoIncrement(object, autoIncrement);
    }

    const bool imageOutlines = drawOutlines && info.LabelStyle == TVLSheetStyle::stImage;
    const bool lineOutlines = drawOutlines && info.LabelStyle != TVLSheetStyle::stImage;
    if (imageOutlines)
        DrawLabelOutlines(preview, offX, offY);

    Walker walker;
    walker.across = info.LabelRows;
    walker.down = info.LabelCols;
    walker.mixed = std::max(info.MixedLabelCnt, 0);
    walker.landscape = landscape;
    walker.columnsFirst = direction == 2;
    walker.start(s.StartRow, s.StartCol);
    const bool gridUsable = walker.mixed > 0 || (walker.across > 0 && walker.down > 0);

    auto cellHere = [&]() -> LabelCell {
        if (walker.mixed > 0)
            return CellOfLabel(walker.index + 1, direction, offX, offY, paperHeight);
        if (landscape)
            return {offY + info.TopMargin + walker.r * (h + info.DistCols),
                    paperHeight - info.SheetWidth + info.RightMargin - offX + walker.c * (w + info.DistRows)};
        return {offX + info.LeftMargin + walker.c * (w + info.DistRows),
                offY + info.TopMargin + walker.r * (h + info.DistCols)};
    };

    bool advanceSerials = false;
    auto placeLabel = [&](const LabelCell &cell) {
        for (TVLGraphic *object : objects) {
            if (advanceSerials && isNumbered(object))
                nextSerial(object);
            object->PrintTo(preview, cell.left, cell.top, clipX, clipY);
            if (!landscape)
                if (auto *serial = dynamic_cast<SerialNumbered *>(object))
                    serial->ShowFirstSerial();
        }
    };

    // The steps at a full sheet when more labels follow; false when placing
    // stops (first page only, or aborted).
    auto sheetEnd = [&](int labelNo) {
        if (firstPageOnly)
            return false;
        progress.ShowStatus(preview.CurrentPageNumber(), labelNo, total);
        if (progress.Aborted() || streamBroken()) {
            s.PrintAborted = true;
            return false;
        }
        if (lineOutlines)
            DrawLabelOutlines(preview, offX, offY);
        preview.NewPage();
        if (streamBroken()) {
            s.PrintAborted = true;
            return false;
        }
        if (imageOutlines)
            DrawLabelOutlines(preview, offX, offY);
        return true;
    };

    // The recording canvas lets events run while it records, so the abort
    // button may have been pressed during the label just placed.
    auto abortedNow = [&]() {
        if (!progress.Aborted() && !streamBroken())
            return false;
        s.PrintAborted = true;
        return true;
    };

    const bool parcelCounts = dataMode && landscape && direction == 1 && s.FieldCountMode == 1;
    if (!gridUsable) {
        // A sheet without label positions has nowhere to put labels.
    } else if (parcelCounts) {
        // Each record prints as many labels as its parcel count says.  The
        // walk stops at the end of the data or of the chosen range, so the
        // last record is never repeated; a new sheet starts only when a
        // label is about to be placed on a full one.
        const QString field = GetLanguageText(kTextParcelField);
        int placed = 0;
        bool stop = false;
        for (int record = 1; record <= run.rangeRecords && !stop; ++record) {
            const int copies = wholeNumberField(records(), field);
            for (int copy = 0; copy < copies; ++copy) {
                if (placed > 0 && walker.atSheetStart() && !sheetEnd(record)) {
                    stop = true;
                    break;
                }
                placeLabel(cellHere());
                ++placed;
                walker.advance();
                if (abortedNow()) {
                    stop = true;
                    break;
                }
            }
            if (!stop && record < run.rangeRecords && !records().Next())
                break;
        }
    } else {
        bool advance = false;
        int copy = 1;
        const int groupSize = s.RepeatCount > 0 ? total / s.RepeatCount : 0;
        auto step = [&]() {
            if (advance)
                records().Next();
            else
                ++copy;
        };
        for (int i = 1; i <= total; ++i) {
            const LabelCell cell = cellHere();
            if (dataMode && s.CountFromField) {
                int copies = wholeNumberField(records(), s.CountFieldName);
                // A record that asks for no copies prints none: the next
                // record takes its place.
                bool recordsLeft = true;
                while (copies < 1 && (recordsLeft = records().Next()))
                    copies = wholeNumberField(records(), s.CountFieldName);
                if (!recordsLeft)
                    break;
                if (copies == 1) {
                    advance = true;
                } else if (copies > 1) {
                    if (copy < copies) {
                        advance = false;
                    } else {
                        advance = true;
                        copy = 1;
                    }
                }
            } else {
                advance = true;
            }
            placeLabel(cell);

            if (dataMode) {
                if (!s.RepeatRecords) {
                    step();
                } else if (s.GroupRepeats) {
                    if (groupSize <= 0 || i % groupSize != 0) {
                        step();
                    } else {
                        records().GotoBookmark(run.groupStart);
                        for (TVLGraphic *object : objects)
                            object->ResetSerial();
                    }
                } else {
                    advanceSerials = s.RepeatCount > 0 && i % s.RepeatCount == 0;
                    if (advanceSerials)
                        step();
                }
            }
            if (abortedNow())
                break;
            walker.advance();
            if (walker.atSheetStart() && i < total && !sheetEnd(i))
                break;
        }
    }

    if (lineOutlines)
        DrawLabelOutlines(preview, offX, offY);
    if (streaming) {
        streamGuard.active = false;
        if (s.PrintAborted || streamBroken()) {
            s.PrintAborted = true;
            preview.AbortStream();
            m_streamResult = false;
        } else {
            m_streamResult = preview.EndStream();
        }
    }
    progress.End();
    preview.FirstPage();
}
