#pragma once

#include "designlib/designer/surface/printsettings.h"
#include "platform/core/numbers.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>

class PrintDevice;
class QWidget;
class TVLDesignerModel;
class PageBuildProgress;
class TVLGraphic;
class TVLPDocument;

// A build refused or broken off: no open data, nothing to print, a count
// field that is not a whole number, a free-layout list that is not a
// number.  The text is meant for the user.
class PageBuildError : public std::runtime_error
{
public:
    explicit PageBuildError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// The n-th value (from 1) of a free-layout list; past the last value the
// last one repeats, a list without values gives 0.  A value that is not a
// number raises PageBuildError.
Extended MixListValue(const QString &list, int n);

// The page position of a label's top-left corner, millimetres.
struct LabelCell
{
    Extended left = 0;
    Extended top = 0;
};

// Lays the design of a designer over the labels of a sheet into the pages
// of a page model (a preview control's document, or one with no window):
// one design repeated on every label, rows or columns first, for a number
// of labels, of sheets or of data records.  The same build serves the
// on-screen preview (no printer offsets) and the printer (offsets).  It
// reports to a progress sink: by default a progress window with an abort
// button, while which the rest of the program takes no input.
class PageBuilder
{
public:
    // progressOwner: the widget the progress window is centred on and
    // owned by (may be null in tests).
    explicit PageBuilder(TVLDesignerModel &model, QWidget *progressOwner = nullptr);
    // Reports to progress instead of a window (builds without widgets).
    PageBuilder(TVLDesignerModel &model, PageBuildProgress &progress);
    virtual ~PageBuilder();

    // By layout mode and print direction; false when nothing was built
    // (a layout mode or direction without a builder).  A PageBuildError
    // raised before the document is touched leaves its pages as they were.
    bool PrintToPreview(TVLPDocument &document, bool drawOutlines, bool firstPageOnly, bool useOffsets);
    // The same build sent to a print device.  Where the number of sheets is
    // known before the build (no per-record counts, one copy) pages are
    // printed as they are finished and freed, so memory stays flat; else the
    // pages are built in the document and printed from there.  False when
    // nothing was built, the job failed or was broken off (aborted, or the
    // document cleared while it ran).
    bool PrintToDevice(TVLPDocument &document, PrintDevice &device, bool drawOutlines, bool useOffsets);
    void PrintRowsFirst(TVLPDocument &document, bool drawOutlines, bool firstPageOnly, bool useOffsets);
    void PrintColumnsFirst(TVLPDocument &document, bool drawOutlines, bool firstPageOnly, bool useOffsets);
    // Every position of the grid on the current page, whatever the start.
    void DrawLabelOutlines(TVLPDocument &document, Extended offsetX, Extended offsetY);

    // One page with every used label of a per-label design: the common
    // objects on every used label (on every label with PrintAllLabels, then
    // also those numbered 1), each label's own objects in its cell by the
    // print direction; the printer repeats it SheetCount times.
    // firstPageOnly changes nothing (there is one page).  A label that
    // cannot be saved or read, or a free-layout value that is not a
    // number, raises PageBuildError; the document keeps what was built.
    void PrintLabelsToPreview(TVLPDocument &document, bool drawOutlines, bool firstPageOnly, bool useOffsets);
    // Outlines of a free-layout sheet from its lists (upright), or the
    // regular grid when the sheet is turned.
    void DrawMixLabelOutlines(TVLPDocument &document, Extended offsetX, Extended offsetY);

    // The cell of label n (from 1) of a sheet in the given numbering
    // (1 rows first, 2 columns first).  A free-layout sheet places its
    // labels from its own lists whatever the numbering.
    LabelCell CellOfLabel(int n, int direction, Extended offX, Extended offY, Extended paperHeight) const;

protected:
    // Pages of a layout with one design per label (PrintLabelsToPreview).
    virtual bool printLabelDesigns(TVLPDocument &document, bool drawOutlines, bool firstPageOnly,
                                   bool useOffsets);

    // The objects printed on every label of the repeating builders, in
    // child order.  One design for all labels: the designer's objects.
    virtual QList<TVLGraphic *> labelObjects() const;

private:
    struct Walker;
    struct RecordRun;
    struct Pass;      // one repeating build, shared between its steps
    struct LabelPass; // one page of per-label designs, shared between its steps

    // Where labels go on the page, millimetres: printer offsets when asked
    // for, clip adjustments by orientation.
    struct PageFrame
    {
        bool landscape = false;
        Extended offX = 0;
        Extended offY = 0;
        Extended clipX = 0;
        Extended clipY = 0;
        Extended paperHeight = 0;
    };

    enum class StreamStart { Off, Open, Refused };

    PageFrame pageFrame(const TVLPDocument &document, bool useOffsets) const;

    // The repeating builders (pagebuilder.cpp), in the order a build runs.
    void build(TVLPDocument &document, bool drawOutlines, bool firstPageOnly, bool useOffsets, int direction);
    RecordRun countLabels(int direction);
    void countRecords(RecordRun &run);
    // Grid positions before the start label of the first sheet.
    std::int64_t skippedLabels(int direction) const;
    bool mixedSheet() const;
    // Sheets a build of total labels fills, or 0 when only the build can tell.
    int sheetsFor(const RecordRun &run, int total, int direction) const;
    StreamStart openStream(TVLPDocument &document, const RecordRun &run, int direction);
    void startWalk(Pass &pass) const;
    void placeLabels(Pass &pass);
    void placeByParcelCounts(Pass &pass);
    bool placeRecordCopies(Pass &pass, int record, int copies, int &placed);
    void placeCountedLabels(Pass &pass);
    bool takeCountFieldCopy(Pass &pass);
    void stepRecords(Pass &pass, int labelNo, int groupSize);
    LabelCell cellHere(const Pass &pass) const;
    void placeLabel(Pass &pass, const LabelCell &cell) const;
    bool nextSheet(Pass &pass, int labelNo);
    bool abortedNow(Pass &pass);
    void closeStream(Pass &pass);

    // The page of per-label designs (labelpagebuilder.cpp).
    void printCommonDesign(LabelPass &pass);
    void printOwnDesigns(LabelPass &pass);
    void printLabelDesign(LabelPass &pass, int n, const LabelCell &cell);
    void printOnLabel(const LabelPass &pass, TVLGraphic &object, const LabelCell &cell) const;
    void drawSheetOutlines(const LabelPass &pass);
    bool labelAborted();

    TVLDesignerModel &m_model;
    std::unique_ptr<PageBuildProgress> m_ownProgress;
    PageBuildProgress *m_progress;
    PrintDevice *m_streamDevice = nullptr; // during PrintToDevice
    std::optional<bool> m_streamResult;    // set when the build streamed
};
