#include "designlib/designer/surface/designkeys.h"

#include "designlib/designer/surface/designer.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>

namespace {

bool isArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

// Lists, combo boxes and sliders step with the arrows; at their ends they
// let them by, which must not move the design instead.
bool stepsWithArrows(const QWidget &control)
{
    return qobject_cast<const QAbstractItemView *>(&control) || qobject_cast<const QComboBox *>(&control) ||
           qobject_cast<const QAbstractSlider *>(&control);
}

} // namespace

DesignKeys::DesignKeys(QMainWindow &window, const QList<TVLDesigner *> &designers)
    : QObject(&window), m_window(window)
{
    // A button that took the keyboard from a click would keep the arrows
    // (it moves the focus on with them) and Space; the design keeps them.
    for (QAbstractButton *button : window.findChildren<QAbstractButton *>())
        if (button->window() == &window && (button->focusPolicy() & Qt::ClickFocus))
            button->setFocusPolicy((button->focusPolicy() & Qt::TabFocus) ? Qt::TabFocus : Qt::NoFocus);
    window.installEventFilter(this);
    QMenuBar *bar = window.menuBar();
    bar->installEventFilter(this);
    for (QAction *action : bar->actions())
        watchMenu(action->menu());
    for (TVLDesigner *designer : designers) {
        designer->installEventFilter(this);
        m_designers.append(designer);
    }
    // The editing letters reach the design even from a control that uses
    // them for something of its own (a list copies its item, a combo box
    // searches with them); a control that takes text claims them first.
    for (const Qt::Key letter : {Qt::Key_A, Qt::Key_C, Qt::Key_V, Qt::Key_X, Qt::Key_Z}) {
        auto *shortcut = new QShortcut(QKeySequence(Qt::ControlModifier | letter), &window);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, letter] {
            if (TVLDesigner *designer = shownDesigner())
                designer->Model().KeyDown(letter, Qt::ControlModifier);
        });
        m_letters.append(shortcut);
    }
    followShownDesigner();
}

void DesignKeys::followShownDesigner()
{
    // Without a design in view the letters are the focused control's.
    const bool shown = shownDesigner() != nullptr;
    for (QShortcut *shortcut : std::as_const(m_letters))
        if (shortcut)
            shortcut->setEnabled(shown);
}

bool DesignKeys::IsDesignKey(const QKeyEvent &key)
{
    if (isArrow(key.key()))
        return true;
    switch (key.key()) {
    case Qt::Key_Delete:
    case Qt::Key_Escape:
        return true;
    case Qt::Key_A:
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_X:
    case Qt::Key_Z:
        return key.modifiers().testFlag(Qt::ControlModifier);
    default:
        return false;
    }
}

bool DesignKeys::TakesText(const QWidget &control)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(&control))
        return combo->isEditable();
    if (const auto *line = qobject_cast<const QLineEdit *>(&control))
        return !line->isReadOnly();
    if (const auto *text = qobject_cast<const QTextEdit *>(&control))
        return !text->isReadOnly();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(&control))
        return !text->isReadOnly();
    return qobject_cast<const QAbstractSpinBox *>(&control) ||
           control.testAttribute(Qt::WA_InputMethodEnabled);
}

void DesignKeys::watchMenu(QMenu *menu)
{
    if (menu)
        menu->installEventFilter(this);
}

void DesignKeys::leaveMenuBar()
{
    // The menu has closed and put the bar in its keyboard mode, holding the
    // keys; Esc there leaves it, and the keys go back to the control that
    // had them when the menu opened (the bar does not always know it).
    QMenuBar *bar = m_window.menuBar();
    if (!bar->hasFocus() || QApplication::activePopupWidget())
        return;
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(bar, &escape);
    QWidget *before = m_beforeMenu;
    if (!QApplication::focusWidget() && before && before->window() == &m_window && before->isVisible())
        before->setFocus(Qt::MenuBarFocusReason);
}

TVLDesigner *DesignKeys::shownDesigner() const
{
    for (TVLDesigner *designer : m_designers)
        if (designer && designer->isVisible() && designer->isEnabled())
            return designer;
    return nullptr;
}

bool DesignKeys::routeToDesigner(const QKeyEvent &key)
{
    TVLDesigner *designer = shownDesigner();
    if (!designer || !IsDesignKey(key))
        return false;
    // A control that takes text keeps even the keys it lets by (a line's
    // up and down arrows).
    const QWidget *focus = QApplication::focusWidget();
    if (focus && (focus == designer || designer->isAncestorOf(focus) || TakesText(*focus) ||
                  (isArrow(key.key()) && stepsWithArrows(*focus))))
        return false;
    // The designer's own handling, as if it had the keyboard (a key event
    // sent on would pass the window's shortcuts again).
    designer->Model().KeyDown(key.key(), key.modifiers());
    return true;
}

void DesignKeys::designerShown(TVLDesigner &designer)
{
    // Whatever had the keys went out of sight with the page the design
    // replaced, or is a button or the step's own first control.
    if (!designer.Model().ReadOnly)
        designer.setFocus(Qt::OtherFocusReason);
}

bool DesignKeys::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
        // Not when the desktop shows the window again: the keys are where
        // the user left them.
        if (!event->spontaneous())
            for (TVLDesigner *designer : std::as_const(m_designers))
                if (designer && watched == designer)
                    designerShown(*designer);
        followShownDesigner();
        break;
    case QEvent::Hide:
    case QEvent::EnabledChange:
        followShownDesigner();
        break;
    case QEvent::KeyPress:
        // A key reaches the window itself when no control used it.
        if (watched == &m_window)
            return routeToDesigner(*static_cast<QKeyEvent *>(event));
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape && qobject_cast<QMenu *>(watched)) {
            m_beforeMenu = QApplication::focusWidget();
            QMetaObject::invokeMethod(this, &DesignKeys::leaveMenuBar, Qt::QueuedConnection);
        }
        break;
    case QEvent::ActionAdded:
        if (watched == m_window.menuBar())
            watchMenu(static_cast<QActionEvent *>(event)->action()->menu());
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
