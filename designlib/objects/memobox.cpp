#include "designlib/objects/memobox.h"

#include "platform/core/tcolor.h"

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

void TVLMemoBox::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    emit exited();
}
