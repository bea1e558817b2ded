// One page of a sheet whose labels each carry a design of their own: the
// common objects on every used label (or on all of them), then each label's
// own objects, read from its file one label at a time.  The printer
// repeats the page for the number of sheets.
#include "designlib/designer/pages/pagebuilder.h"

#include "designlib/designer/files/designpart.h"
#include "designlib/designer/pages/pagebuildprogress.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/designer/surface/designerstate.h"
#include "designlib/objects/graphic.h"
#include "designlib/objects/serialnumbered.h"
#include "designlib/printengine/preview.h"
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

} // namespace

void PageBuilder::PrintLabelsToPreview(TVLPPreview &preview, bool drawOutlines, bool /*firstPageOnly*/,
                                       bool useOffsets)
{
    TVLDesignerModel &m = m_model;
    TVLPrintSettings &s = m.Print;
    const TVLSheetInfo &info = m.SheetInfo();
    // The files must hold the label being edited, or its latest edits would
    // be missing from the page.
    if (!m.SaveCurrentLabel())
        throw PageBuildError(
            QStringLiteral("레이블 디자인을 임시 파일에 저장하지 못해 인쇄 자료를 만들지 않았습니다."));

    const bool mixed = mixedSheet();
    const int labels = PartLabelCount(m);
    int used = 0;
    for (int n = 0; n <= labels; ++n)
        used += m.LabelContent(n) ? 1 : 0;
    int done = 0;

    s.PrintAborted = false;
    preview.Clear();
    preview.SetPrintCopies(s.SheetCount);
    PageBuildProgress &progress = *m_progress;
    progress.Begin();
    // Whatever ends the build, the progress window goes, the free-layout
    // entry in force is the designer's own again and the live objects show
    // their first number.
    struct Finish
    {
        PageBuildProgress &progress;
        TVLDesignerModel &model;
        bool mixed;
        ~Finish()
        {
            progress.End();
            if (mixed)
                model.PrintLabelIndex = 0;
            for (TVLGraphic *object : model.Objects())
                if (auto *serial = dynamic_cast<SerialNumbered *>(object))
                    serial->ShowFirstSerial();
        }
    } finish{progress, m, mixed};

    const bool landscape = m.Orientation == 1;
    const Extended offX = useOffsets ? s.PrinterOffsetX : 0;
    const Extended offY = useOffsets ? s.PrinterOffsetY : 0;
    const Extended clipX = landscape ? info.ClipAdjustY : info.ClipAdjustX;
    const Extended clipY = landscape ? info.ClipAdjustX : info.ClipAdjustY;
    const Extended paperHeight = preview.PaperHeight().GetMillimeters();

    auto outlines = [&] {
        if (mixed)
            DrawMixLabelOutlines(preview, offX, offY);
        else
            DrawLabelOutlines(preview, offX, offY);
    };
    const bool imageStyle = info.LabelStyle == TVLSheetStyle::stImage;
    if (mixed || (drawOutlines && imageStyle))
        outlines();

    const bool autoIncrement = !s.RepeatRecords || s.GroupRepeats;
    auto prepare = [&](TVLGraphic &object) {
        object.ResetSerial();
        if (auto *serial = dynamic_cast<SerialNumbered *>(&object))
            serial->SetAutoIncrement(autoIncrement);
    };
    auto print = [&](TVLGraphic &object, const LabelCell &cell) {
        if (m.PrintAllLabels || object.LabelNo() != 1)
            object.PrintTo(preview, cell.left, cell.top, clipX, clipY);
    };
    auto readList = [&](int n) {
        try {
            return m.LoadLabelObjectList(n, false);
        } catch (const StreamError &e) {
            throw PageBuildError(QStringLiteral("레이블 %1의 디자인을 읽지 못했습니다.\n%2")
                                     .arg(n)
                                     .arg(QString::fromStdString(e.what())));
        }
    };
    auto labelDone = [&] {
        s.PrintAborted = progress.Aborted();
        return s.PrintAborted;
    };

    if (m.LabelContent(0)) {
        progress.SetProgress(++done, used);
        const ObjectList common = readList(0);
        for (const auto &object : common)
            prepare(*object);
        for (int n = 1; n <= labels; ++n) {
            if (!m.PrintAllLabels && !m.LabelContent(n))
                continue;
            const LabelCell cell = CellOfLabel(n, 1, offX, offY, paperHeight);
            for (const auto &object : common)
                print(*object, cell);
        }
        labelDone();
    }

    // A free-layout sheet places its labels from its lists in either
    // direction: its labels have no grid position to count by columns.
    const int direction = mixed ? 1 : s.PrintDirection;
    if (!s.PrintAborted) {
        if (mixed)
            m.PrintLabelIndex = 0;
        for (int n = 1; n <= labels; ++n) {
            if (!m.LabelContent(n))
                continue;
            if (mixed)
                m.PrintLabelIndex = n;
            progress.SetProgress(++done, used);
            const LabelCell cell = CellOfLabel(n, direction, offX, offY, paperHeight);
            if (n != m.CurrentLabel || (m.LabelContent(0) && m.CommonObjects)) {
                // Older per-label product files map their type codes by
                // the label being read.
                const int current = m.CurrentLabel;
                if (m.KeepTypeCodes.size() > 1 && m.SourceKind == 3 && designLibState().ReadVersion <= 222)
                    m.CurrentLabel = n;
                ObjectList own;
                try {
                    own = readList(n);
                } catch (...) {
                    m.CurrentLabel = current;
                    throw;
                }
                m.CurrentLabel = current;
                for (const auto &object : own) {
                    prepare(*object);
                    print(*object, cell);
                }
            } else {
                const QList<TVLGraphic *> live = m.Objects();
                for (TVLGraphic *object : live)
                    prepare(*object);
                for (TVLGraphic *object : live)
                    print(*object, cell);
            }
            if (labelDone())
                break;
        }
    }

    if (drawOutlines && !imageStyle)
        outlines();
    if (mixed)
        m.PrintLabelIndex = 0;
    progress.End();
    preview.FirstPage();
}

void PageBuilder::DrawMixLabelOutlines(TVLPPreview &preview, Extended offsetX, Extended offsetY)
{
    TVLPCanvas *canvas = preview.Canvas();
    if (!canvas)
        return;
    if (m_model.Orientation == 1) {
        // Free-layout lists describe the sheet upright only: turned, the
        // regular grid of the paper record stands in for them.
        DrawLabelOutlines(preview, offsetX, offsetY);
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
