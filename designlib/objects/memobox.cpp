#include "designlib/objects/memobox.h"

#include "platform/core/tcolor.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPalette>

namespace {

// The editor's pale green background, so the user sees the edit is open.
constexpr TColor kMoneyGreen = 0xC0DCC0;

} // namespace

TVLMemoBox::TVLMemoBox(QWidget *parent) : QPlainTextEdit(parent)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, toQColor(kMoneyGreen));
    setPalette(p);
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

void TVLMemoBox::keyPressEvent(QKeyEvent *event)
{
    // Esc ends the edit and keeps what was typed, which is already in the
    // object.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        emit exited();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TVLMemoBox::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    // Switching to another window, or the editor's own context menu
    // (whose paste must still reach the text), only lends the focus out:
    // the edit goes on.  It ends when another control of the program
    // takes the focus.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    QWidget *next = QApplication::focusWidget();
    if (!next || next == this || isAncestorOf(next))
        return;
    emit exited();
}
