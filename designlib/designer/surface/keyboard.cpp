// The designer's keys: arrows move and resize the selection by pixels,
// Tab steps through the objects, Delete, Esc and the Ctrl letters edit it.
#include "designlib/designer/surface/designermodel.h"

#include "designlib/objects/texttable.h"
#include "platform/core/bytestream.h"
#include "platform/ui/prompter.h"

namespace {

constexpr std::uint32_t kTextNotice = 5;

// The arrow's step of one pixel, or none for other keys.
std::optional<QPoint> arrowStep(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return QPoint(-1, 0);
    case Qt::Key_Up:
        return QPoint(0, -1);
    case Qt::Key_Right:
        return QPoint(1, 0);
    case Qt::Key_Down:
        return QPoint(0, 1);
    default:
        return std::nullopt;
    }
}

} // namespace

void TVLDesignerModel::KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    emit keyInput(key, modifiers);
    // Only Ctrl and Shift choose the command: Alt, and the keypad flag some
    // keyboards give the arrows, change nothing.
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    if (key == Qt::Key_Escape) {
        // Esc drops the drag in progress, the objects where they were and
        // the selection kept; with no drag it empties the selection.
        if (m_gestures->Moving())
            m_gestures->CancelMove();
        else if (m_gestures->Resizing())
            m_gestures->CancelResize();
        else
            ClearSelection();
        return;
    }
    if (const auto step = arrowStep(key)) {
        const QPoint d = *step * (ctrl ? 5 : 1);
        if (shift)
            ResizeSelectionBy(d.x(), d.y());
        else
            MoveSelectionBy(d.x(), d.y());
        return;
    }
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !ctrl) {
        // A drag in progress keeps the objects it holds selected.
        if (!m_gestures->Moving() && !m_gestures->Resizing())
            StepSelection(key == Qt::Key_Tab && !shift);
        return;
    }
    if (key == Qt::Key_Delete) {
        if (!ReadOnly)
            DeleteSelection();
        return;
    }
    if (!ctrl)
        return;
    // Key codes name the key, not the character: Shift and Caps Lock do not
    // matter.
    try {
        switch (key) {
        case Qt::Key_A:
            SelectAll();
            break;
        case Qt::Key_C:
            CopySelection();
            break;
        case Qt::Key_V:
            Paste(true);
            break;
        case Qt::Key_X:
            CutSelection();
            break;
        case Qt::Key_Z:
            Undo();
            break;
        default:
            break;
        }
    } catch (const StreamReadError &e) {
        // A key press has no caller to hand the fault to: the user hears of
        // it, and what was read so far stays on the label.
        Prompter::current().ask(
            nullptr, GetLanguageText(kTextNotice),
            QStringLiteral("개체를 읽지 못했습니다.\n%1").arg(QString::fromStdString(e.what())),
            Prompter::Icon::Information, Prompter::Buttons::Ok);
    }
}
