// One page of a sheet whose labels each carry a design of their own: the
// common objects on every used label (or on all of them), then each label's
// own objects, read from its file one label at a time.  The printer
// repeats the page for the number of sheets.
#include "designlib/designer/pages/pagebuilder.h"

#include "designlib/designer/pages/pagebuildprogress.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/designer/surface/designerstate.h"
#include "designlib/objects/graphic.h"
#include "designlib/objects/serialnumbered.h"
#include "designlib/printengine/document.h"
#include "designlib/printengine/recordingcanvas.h"
#include "platform/core/bytestream.h"

#include <algorithm>
#include <optional>

namespace {

using ObjectList = std::vector<std::unique_ptr<TVLGraphic>>;

// The n-th text of a free-layout list, trimmed; none once the list has no
// value left for label n.
std::optional<QString> mixListText(const QString &list, int n)
{
    const QStringList parts = list.split(QLatin1Char('/'));
    if (n < 1 || n > parts.size() - 1)
        return std::nullopt;
    return parts.at(n - 1).trimmed();
}

// Labels with a design of their own, the common design (label 0) counted.
int labelsWithContent(const TVLDesignerModel &m, int labels)
{
    int used = 0;
    for (int n = 0; n <= labels; ++n)
        used += m.LabelContent(n) ? 1 : 0;
    return used;
}

void prepareObject(TVLGraphic &object, bool autoIncrement)
{
    object.ResetSerial();
    if (auto *serial = dynamic_cast<SerialNumbered *>(&object))
        serial->SetAutoIncrement(autoIncrement);
}

// A label whose design is nowhere any more (its file gone or changed, and
// the design file no longer holding it): it would print as an empty cell.
class LabelNowhere : public PageBuildError
{
public:
    LabelNowhere(const TVLDesignerModel &m, const QList<int> &labels)
        : PageBuildError(m.LostLabelsText(labels, QStringLiteral("인쇄 자료를 만들지 않았습니다.")))
    {
    }
};

// Each label is read once, as it is printed.
ObjectList readLabelObjects(TVLDesignerModel &m, int n)
{
    QList<int> lost;
    ObjectList objects;
    try {
        objects = m.LoadLabelObjectList(n, false, &lost);
    } catch (const StreamError &e) {
        throw PageBuildError(m.UnreadLabelText(n, e));
    }
    if (!lost.isEmpty())
        throw LabelNowhere(m, lost);
    return objects;
}

// Label n's own objects from its file.  Older per-label product files map
// their type codes by the label being read.
ObjectList readOwnObjects(TVLDesignerModel &m, int n)
{
    const int current = m.CurrentLabel;
    if (m.KeepTypeCodes.size() > 1 && m.SourceKind == 3 && designLibState().ReadVersion <= 222)
        m.CurrentLabel = n;
    ObjectList own;
    try {
        own = readLabelObjects(m, n);
    } catch (...) {
        m.CurrentLabel = current;
        throw;
    }
    m.CurrentLabel = current;
    return own;
}

// Whatever ends the build, the progress window goes, the free-layout entry
// in force is the designer's own again and the live objects show their
// first number.
struct LabelPageFinish
{
    PageBuildProgress &progress;
    TVLDesignerModel &model;
    bool mixed;
    ~LabelPageFinish()
    {
        progress.End();
        if (mixed)
            model.PrintLabelIndex = 0;
        for (TVLGraphic *object : model.Objects())
            if (auto *serial = dynamic_cast<SerialNumbered *>(object))
                serial->ShowFirstSerial();
    }
};

} // namespace

// What the steps of a page of per-label designs share.
struct PageBuilder::LabelPass
{
    explicit LabelPass(TVLPDocument &document) : document(document) {}

    TVLPDocument &document;
    bool mixed = false;
    int labels = 0; // the part's labels, from 1
    int used = 0;   // labels with content, the common design counted
    int done = 0;   // of those, the ones read so far
    PageFrame frame;
    bool autoIncrement = false;
};

void PageBuilder::PrintLabelsToPreview(TVLPDocument &document, bool drawOutlines, bool /*firstPageOnly*/,
                                       bool useOffsets)
{
    TVLDesignerModel &m = m_model;
    TVLPrintSettings &s = m.Print;
    const TVLSheetInfo &info = m.SheetInfo();
    // The files must hold the label being edited, or its latest edits would
    // be missing from the page.
    if (!m.SaveCurrentLabel())
        throw PageBuildError(m.UnstoredLabelText(QStringLiteral("인쇄 자료를 만들지 않았습니다.")));

    LabelPass pass(document);
    pass.mixed = mixedSheet();
    pass.labels = m.PartLabelCount();
    pass.used = labelsWithContent(m, pass.labels);

    s.PrintAborted = false;
    document.Clear();
    document.SetPrintCopies(s.SheetCount);
    m_progress->Begin();
    const LabelPageFinish finish{*m_progress, m, pass.mixed};

    pass.frame = pageFrame(document, useOffsets);
    const bool imageStyle = info.LabelStyle == TVLSheetStyle::stImage;
    if (pass.mixed || (drawOutlines && imageStyle))
        drawSheetOutlines(pass);
    pass.autoIncrement = !s.RepeatRecords || s.GroupRepeats;

    try {
        if (m.LabelContent(0))
            printCommonDesign(pass);
        if (!s.PrintAborted)
            printOwnDesigns(pass);
    } catch (const LabelNowhere &) {
        // No page with an empty cell where a label had a design: the
        // pages built so far go.
        document.Clear();
        throw;
    }

    if (drawOutlines && !imageStyle)
        drawSheetOutlines(pass);
    if (pass.mixed)
        m.PrintLabelIndex = 0;
    m_progress->End();
    document.FirstPage();
}

// The common objects, read once, on every used label (on every label with
// PrintAllLabels), their cells counted rows first.
void PageBuilder::printCommonDesign(LabelPass &pass)
{
    TVLDesignerModel &m = m_model;
    const PageFrame &frame = pass.frame;
    m_progress->SetProgress(++pass.done, pass.used);
    const ObjectList common = readLabelObjects(m, 0);
    for (const auto &object : common)
        prepareObject(*object, pass.autoIncrement);
    for (int n = 1; n <= pass.labels; ++n) {
        if (!m.PrintAllLabels && !m.LabelContent(n))
            continue;
        const LabelCell cell = CellOfLabel(n, 1, frame.offX, frame.offY, frame.paperHeight);
        for (const auto &object : common)
            printOnLabel(pass, *object, cell);
    }
    labelAborted();
}

// Each used label's own objects in its cell, by the print direction.
void PageBuilder::printOwnDesigns(LabelPass &pass)
{
    TVLDesignerModel &m = m_model;
    const PageFrame &frame = pass.frame;
    // A free-layout sheet places its labels from its lists in either
    // direction: its labels have no grid position to count by columns.
    const int direction = pass.mixed ? 1 : m.Print.PrintDirection;
    if (pass.mixed)
        m.PrintLabelIndex = 0;
    for (int n = 1; n <= pass.labels; ++n) {
        if (!m.LabelContent(n))
            continue;
        if (pass.mixed)
            m.PrintLabelIndex = n;
        m_progress->SetProgress(++pass.done, pass.used);
        const LabelCell cell = CellOfLabel(n, direction, frame.offX, frame.offY, frame.paperHeight);
        printLabelDesign(pass, n, cell);
        if (labelAborted())
            break;
    }
}

// Label n's objects: read from its file, or the designer's live objects when
// n is the label in hand and no common design is kept with it.
void PageBuilder::printLabelDesign(LabelPass &pass, int n, const LabelCell &cell)
{
    TVLDesignerModel &m = m_model;
    if (n != m.CurrentLabel || (m.LabelContent(0) && m.CommonObjects)) {
        const ObjectList own = readOwnObjects(m, n);
        for (const auto &object : own) {
            prepareObject(*object, pass.autoIncrement);
            printOnLabel(pass, *object, cell);
        }
    } else {
        const QList<TVLGraphic *> live = m.Objects();
        for (TVLGraphic *object : live)
            prepareObject(*object, pass.autoIncrement);
        for (TVLGraphic *object : live)
            printOnLabel(pass, *object, cell);
    }
}

void PageBuilder::printOnLabel(const LabelPass &pass, TVLGraphic &object, const LabelCell &cell) const
{
    if (m_model.PrintAllLabels || object.LabelNo() != 1)
        object.PrintTo(pass.document, cell.left, cell.top, pass.frame.clipX, pass.frame.clipY);
}

void PageBuilder::drawSheetOutlines(const LabelPass &pass)
{
    if (pass.mixed)
        DrawMixLabelOutlines(pass.document, pass.frame.offX, pass.frame.offY);
    else
        DrawLabelOutlines(pass.document, pass.frame.offX, pass.frame.offY);
}

// After each label read: the build stops when the user broke it off.
bool PageBuilder::labelAborted()
{
    TVLPrintSettings &s = m_model.Print;
    s.PrintAborted = m_progress->Aborted();
    return s.PrintAborted;
}

void PageBuilder::DrawMixLabelOutlines(TVLPDocument &document, Extended offsetX, Extended offsetY)
{
    TVLPCanvas *canvas = document.Canvas();
    if (!canvas)
        return;
    if (m_model.Orientation == 1) {
        // Free-layout lists describe the sheet upright only: turned, the
        // regular grid of the paper record stands in for them.
        DrawLabelOutlines(document, offsetX, offsetY);
        return;
    }
    const TVLMixLBLInfo &lists = m_model.SheetInfo().MixedLabelInfo;
    const TVLPrintSettings &s = m_model.Print;
    canvas->Brush = {clBlack, BrushStyle::Clear};
    canvas->Pen = {s.OutlineColor, PenStyle::Solid, canvas->Pen.width};
    canvas->PenWidth = s.OutlineWidth;
    const VLPUnitCode mm = VLPUnitCode::Millimeters;
    const int count = std::min<int>(m_model.SheetInfo().MixedLabelCnt, TVLDesignerModel::kMaxLabel);
    for (int n = 1; n <= count; ++n) {
        const Extended x = offsetX + MixListValue(lists.MAGN_LEFT, n);
        const Extended y = offsetY + MixListValue(lists.MAGN_TOPX, n);
        const Extended h = MixListValue(lists.LABL_HIGT, n);
        const Extended w = MixListValue(lists.LABL_WIDT, n);
        const Extended rh = MixListValue(lists.ROND_HIGT, n);
        const Extended rw = MixListValue(lists.ROND_WIDT, n);
        if (const std::optional<QString> type = mixListText(lists.LABL_TYPE, n)) {
            if (*type == QLatin1String("1") || *type == QLatin1String("2"))
                canvas->RoundRect(mm, true, x, y, x + w, y + h, 2 * rw, 2 * rh);
            else if (*type == QLatin1String("3"))
                canvas->Ellipse(mm, true, x, y, x + w, y + h);
        }
        const Extended hx = x + MixListValue(lists.HOLE_LEFT, n);
        const Extended hy = y + MixListValue(lists.HOLE_TOPX, n);
        const Extended hh = MixListValue(lists.HOLE_HIGT, n);
        const Extended hw = MixListValue(lists.HOLE_WIDT, n);
        const Extended hrh = MixListValue(lists.HOLO_HIGT, n);
        const Extended hrw = MixListValue(lists.HOLO_WIDT, n);
        if (const std::optional<QString> type = mixListText(lists.HOLE_TYPE, n)) {
            if (*type == QLatin1String("3"))
                canvas->Ellipse(mm, true, hx, hy, hx + hw, hy + hh);
            else if (*type == QLatin1String("1") || *type == QLatin1String("2"))
                canvas->RoundRect(mm, true, hx, hy, hx + hw, hy + hh, 2 * hrw, 2 * hrh);
        }
    }
}
