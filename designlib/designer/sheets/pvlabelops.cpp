// The navigator's mouse gestures and its whole-label commands.  Every
// transfer goes through the designer's per-label storage; the label shown
// on the designer's surface is stored before anything moves and shown
// afresh whenever its design changed underneath it, so the next label
// switch can never store a stale surface over a transferred design.
#include "designlib/designer/sheets/pvlabel.h"

#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/texttable.h"
#include "platform/core/bytestream.h"
#include "platform/ui/prompter.h"

#include <QDir>
#include <QMouseEvent>
#include <algorithm>

namespace {

constexpr std::uint32_t kTextQuestion = 3;
constexpr std::uint32_t kTextNotice = 5;
constexpr std::uint32_t kTextOverwrite = 34;
constexpr std::uint32_t kTextFillOverwrite = 35;
constexpr std::uint32_t kTextDelete = 36;
constexpr int kDragMove = 1;
constexpr int kDragCopy = 2;
constexpr int kPhotoStreamVersion = 303;

void notice(const QString &text)
{
    Prompter::current().ask(nullptr, GetLanguageText(kTextNotice), text, Prompter::Icon::Information,
                            Prompter::Buttons::Ok);
}

} // namespace

// --- marks

int TVLPvLabel::markedCount(const QList<bool> &marks) const
{
    const int n = std::min<int>(static_cast<int>(marks.size()),
                                SheetInfo().MixedLabelCnt > 0 ? 0 : GridOf(SheetInfo()).count());
    return static_cast<int>(std::count(marks.begin(), marks.begin() + n, true));
}

bool TVLPvLabel::HasMultiSelection() const
{
    return markedCount(SelectionMarks) >= 2;
}

bool TVLPvLabel::HasMultiClipboard() const
{
    return markedCount(ClipboardMarks) >= 2;
}

void TVLPvLabel::ClearMarks(int kind)
{
    QList<bool> *marks = kind == 1 ? &SelectionMarks : kind == 2 ? &ClipboardMarks : nullptr;
    if (!marks || marks->size() < 2)
        return;
    marks->fill(false);
    update();
}

void TVLPvLabel::setMark(int label, bool value)
{
    if (label >= 1 && label <= SelectionMarks.size())
        SelectionMarks[label - 1] = value;
}

void TVLPvLabel::markRange(int from, int to)
{
    // Label 0, the common design, has no mark.
    for (int k = std::max(1, std::min(from, to)); k <= std::max(from, to); ++k)
        setMark(k, true);
}

QList<TVLPvLabel::Transfer> TVLPvLabel::markedTransfers(const QList<bool> &marks, int first) const
{
    QList<Transfer> plan;
    if (first < 1)
        return plan;
    const int n = std::min<int>(static_cast<int>(marks.size()), GridOf(SheetInfo()).count());
    int to = first;
    // Marked labels left over when the targets pass the last label stay.
    for (int k = 1; k <= n && to <= n; ++k)
        if (marks[k - 1])
            plan.append({k, to++});
    return plan;
}

// --- mouse

void TVLPvLabel::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = ToLayout(event->position().toPoint());
    MouseDownHandler(event->button(), event->modifiers(), p.x(), p.y());
}

void TVLPvLabel::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = ToLayout(event->position().toPoint());
    MouseMoveHandler(event->buttons(), event->modifiers(), p.x(), p.y());
}

void TVLPvLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    const QPoint p = ToLayout(at);
    const int pressed = PressedLabel;
    MouseUpHandler(event->button(), event->modifiers(), p.x(), p.y());
    // A right click on a label made it the context label; its commands pop
    // up there.
    if (event->button() == Qt::RightButton && m_popupMenu && pressed >= 1 && ContextLabel == pressed &&
        LabelAtPoint(p.x(), p.y()) == pressed)
        m_popupMenu->popup(mapToGlobal(at));
}

void TVLPvLabel::MouseDownHandler(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (button == Qt::LeftButton) {
        PressedLabel = DropTarget = LabelAtPoint(x, y);
        if (!(shift & (Qt::ControlModifier | Qt::ShiftModifier)))
            SelectionMarks.fill(false);
        if (PressedLabel >= 1)
            setMark(PressedLabel, true);
        update();
    } else if (button == Qt::RightButton) {
        PressedLabel = LabelAtPoint(x, y);
    }
}

void TVLPvLabel::MouseMoveHandler(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y)
{
    if (!m_designer || !(buttons & Qt::LeftButton) || PressedLabel < 1 ||
        !m_designer->LabelContent(PressedLabel))
        return;
    // The last move before the release decides between moving and copying.
    const int kind = shift & Qt::ControlModifier ? kDragCopy : kDragMove;
    const int target = LabelAtPoint(x, y);
    const bool repaint = kind != DragKind || (target >= 1 && target != DropTarget);
    DragKind = kind;
    if (target >= 1)
        DropTarget = target;
    if (repaint)
        update();
}

void TVLPvLabel::MouseUpHandler(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    // Every release ends the gesture, whatever it did.
    struct End
    {
        TVLPvLabel *view;
        ~End()
        {
            view->PressedLabel = -1;
            view->DragKind = -1;
        }
    } end{this};

    const bool marking = m_revision == DesignerRevision::PhotoSheet && SheetInfo().MixedLabelCnt <= 0;
    if (marking && m_designer && button == Qt::LeftButton && DragKind < 1) {
        const int m = LabelAtPoint(x, y);
        // Ctrl first: with both keys held Ctrl applies.
        if (m >= 1 && shift & Qt::ControlModifier) {
            setMark(m, true);
            SelectLabel(m);
        } else if (m >= 1 && shift & Qt::ShiftModifier) {
            markRange(m_designer->CurrentLabel, m);
            SelectLabel(m);
        }
    }
    if (!m_acceptLabelChange)
        return;
    const int n0 = LabelAtPoint(x, y);
    if (button == Qt::LeftButton && m_designer) {
        if (n0 < 1) {
            update();
            return;
        }
        if (n0 == PressedLabel)
            SelectLabel(n0);
        else if (PressedLabel >= 1 && DragKind >= 1)
            drop(PressedLabel, n0);
        emit AfterLabelChange(this, n0);
    } else if (button == Qt::RightButton && m_designer && n0 >= 1 && n0 == PressedLabel) {
        ContextLabel = n0;
        SelectLabel(n0);
        if (!m_designer)
            return;
        // A cut label whose design was pasted away has nothing left to give.
        if (CutSource != -1 && !m_designer->LabelContent(CutSource))
            CutSource = -1;
        if (CopySource != -1 && !m_designer->LabelContent(CopySource))
            CopySource = -1;
    }
}

// --- transfers

bool TVLPvLabel::askYes(std::uint32_t text)
{
    return Prompter::current().ask(window(), GetLanguageText(kTextQuestion), GetLanguageText(text),
                                   Prompter::Icon::Question,
                                   Prompter::Buttons::YesNo) == Prompter::Answer::Yes;
}

bool TVLPvLabel::storeCurrent(bool toCurrentVersion)
{
    TVLDesignerModel &d = *m_designer;
    bool stored = true;
    if (toCurrentVersion) {
        // Files of an older design are brought to the current layout before
        // the current version is put in force, or they would be misread.
        stored = d.ConvertLabelFiles();
        if (stored)
            d.SetStreamVersion(kPhotoStreamVersion);
    }
    stored = stored && d.SaveCurrentLabel();
    if (!stored)
        notice(d.UnstoredLabelText(QStringLiteral("아무것도 바꾸지 않았습니다.")));
    return stored;
}

bool TVLPvLabel::overwrites(const QList<Transfer> &plan, bool keepSource) const
{
    const TVLDesignerModel &d = *m_designer;
    return std::any_of(plan.begin(), plan.end(), [&](const Transfer &t) {
        if (t.from == t.to || !d.LabelContent(t.to))
            return false;
        // A moved label's design leaves before another one arrives.
        const bool vacated = !keepSource && std::any_of(plan.begin(), plan.end(),
                                                        [&](const Transfer &o) { return o.from == t.to; });
        return !vacated;
    });
}

bool TVLPvLabel::copyLabel(int from, int to, bool keepSource, QList<int> &missed)
{
    TVLDesignerModel &d = *m_designer;
    // A source without a design, or the label itself, has nothing to give.
    const bool due = from >= 0 && from != to && d.LabelContent(from);
    if (d.CopyLabel(from, to, keepSource))
        return true;
    if (due)
        missed.append(to);
    return false;
}

void TVLPvLabel::sayMissed(const QList<int> &missed)
{
    if (missed.isEmpty())
        return;
    // A file that could not be written names the folder and why; a label
    // that could not be read says so in the log.
    const TVLDesignerModel &d = *m_designer;
    const QString text = QStringLiteral("%1에 디자인을 복사하지 못했습니다.").arg(d.LabelNames(missed));
    notice(d.LabelSaveFailure().isEmpty() ? text : d.UnsavedLabelText(text));
}

QList<TVLPvLabel::Transfer> TVLPvLabel::transfer(QList<Transfer> plan, bool keepSource)
{
    m_designer->ForgetLabelSaveFailure();
    QList<Transfer> done;
    QList<int> missed;
    // A label is written only once every transfer reading it has run.  The
    // targets rise with their sources, so some transfer is always ready.
    while (!plan.isEmpty()) {
        const auto ready = std::find_if(plan.begin(), plan.end(), [&](const Transfer &t) {
            return std::none_of(plan.begin(), plan.end(),
                                [&](const Transfer &o) { return &o != &t && o.from == t.to; });
        });
        if (ready == plan.end())
            break;
        // -1 would name the current label to the designer: no source here.
        if (ready->from >= 0 && copyLabel(ready->from, ready->to, keepSource, missed))
            done.append(*ready);
        plan.erase(ready);
    }
    sayMissed(missed);
    return done;
}

void TVLPvLabel::settleCurrent(const QList<Transfer> &done, bool keepSource, int lead)
{
    TVLDesignerModel &d = *m_designer;
    const int current = d.CurrentLabel;
    const auto led =
        std::find_if(done.begin(), done.end(), [&](const Transfer &t) { return t.from == lead; });
    if (lead >= 0 && current == lead && led != done.end()) {
        // The surface shows the design that went to led->to: that label
        // becomes current as it stands.  A free-layout label takes its own
        // shape, so its design is read in that shape.
        d.CurrentLabel = led->to;
        if (SheetInfo().MixedLabelCnt > 0) {
            d.SelectMixLabel(led->to);
            applyMixEntryUpright(led->to);
            reloadCurrent();
        } else {
            RefreshFromDesigner();
        }
        return;
    }
    const bool changed = std::any_of(done.begin(), done.end(), [&](const Transfer &t) {
        return t.to == current || (!keepSource && t.from == current);
    });
    if (changed)
        reloadCurrent();
    else
        update();
}

void TVLPvLabel::reloadCurrent()
{
    TVLDesignerModel &d = *m_designer;
    try {
        d.LoadCurrentLabel(true, d.CommonObjects);
    } catch (const StreamReadError &e) {
        notice(d.UnreadLabelText(d.CurrentLabel, e));
    }
    RefreshFromDesigner();
}

void TVLPvLabel::drop(int pressed, int target)
{
    const bool keepSource = DragKind == kDragCopy;
    const bool photo = m_revision == DesignerRevision::PhotoSheet;
    const bool multi = photo && SheetInfo().MixedLabelCnt <= 0 && HasMultiSelection();
    QList<Transfer> plan{{pressed, target}};
    if (multi) {
        QList<bool> marks = SelectionMarks;
        if (target <= marks.size())
            marks[target - 1] = false;
        plan = markedTransfers(marks, target);
    }
    // The surface is stored first, so the question sees every design and
    // the current label's file is the one that moves.
    if (!storeCurrent(photo) || (overwrites(plan, keepSource) && !askYes(kTextOverwrite))) {
        update();
        return;
    }
    if (multi)
        SelectionMarks.fill(false);
    else
        setMark(pressed, false);
    settleCurrent(transfer(plan, keepSource), keepSource, pressed);
}

// --- commands

bool TVLPvLabel::photoCommands() const
{
    return m_designer && m_revision == DesignerRevision::PhotoSheet;
}

// Nothing moves yet: the label (and the marked labels) are only remembered
// for the next paste.
void TVLPvLabel::remember(int &source, int &other)
{
    if (m_revision != DesignerRevision::PhotoSheet)
        return;
    other = -1;
    source = ContextLabel;
    if (HasMultiSelection())
        ClipboardMarks = SelectionMarks;
    else
        ClipboardMarks.fill(false);
    SelectionMarks.fill(false);
    update();
}

void TVLPvLabel::CutLabel()
{
    remember(CutSource, CopySource);
}

void TVLPvLabel::CopyLabel()
{
    remember(CopySource, CutSource);
}

void TVLPvLabel::PasteLabel()
{
    if (!photoCommands())
        return;
    const bool cut = CutSource != -1;
    const int source = cut ? CutSource : CopySource;
    const bool multi = source != -1 && HasMultiClipboard();
    const QList<Transfer> plan =
        multi ? markedTransfers(ClipboardMarks, ContextLabel) : QList<Transfer>{{source, ContextLabel}};
    if (!storeCurrent(false) || (overwrites(plan, !cut) && !askYes(kTextOverwrite)) || source == -1)
        return;
    const QList<Transfer> done = transfer(plan, !cut);
    if (multi)
        SelectionMarks.fill(false);
    if (cut)
        CopySource = ContextLabel;
    // A cut current label goes with its design, as a dragged one does.
    settleCurrent(done, !cut, cut ? CutSource : -1);
}

void TVLPvLabel::FillAllLabels(bool ask)
{
    if (!photoCommands())
        return;
    TVLDesignerModel &d = *m_designer;
    ContextLabel = d.CurrentLabel;
    CopyLabel();
    const int n = GridOf(SheetInfo()).count();
    if (ask) {
        for (int k = 1; k <= n; ++k) {
            if (k == CopySource || !d.LabelContent(k))
                continue;
            if (!askYes(kTextFillOverwrite))
                return;
            break;
        }
    }
    if (CopySource == -1)
        return;
    if (CopySource == d.CurrentLabel && !storeCurrent(true))
        return;
    // The source itself is skipped and keeps its design.
    d.ForgetLabelSaveFailure();
    QList<int> missed;
    for (int t = 1; t <= n; ++t)
        copyLabel(CopySource, t, true, missed);
    sayMissed(missed);
}

void TVLPvLabel::DeleteLabel()
{
    if (!photoCommands() || !askYes(kTextDelete))
        return;
    TVLDesignerModel &d = *m_designer;
    // Stored first: the reload below must not lose common objects edited on
    // the surface.
    if (!storeCurrent(false))
        return;
    QList<int> labels;
    if (HasMultiSelection()) {
        for (int k = 1; k <= SelectionMarks.size(); ++k)
            if (SelectionMarks[k - 1])
                labels.append(k);
        SelectionMarks.fill(false);
    } else {
        labels.append(ContextLabel);
    }
    bool changed = false;
    for (int k : labels) {
        changed = changed || d.LabelContent(k);
        d.SetLabelContent(k, false);
    }
    if (labels.contains(d.CurrentLabel))
        reloadCurrent();
    else
        update();
    if (changed)
        d.SetModified(true);
}
