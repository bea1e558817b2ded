#pragma once

#include <QPlainTextEdit>

// The in-place text editor: a multi-line editor laid over a text object
// for one edit.  It tells when the user presses Esc or the focus moves to
// another control of the program, either of which ends the edit.
class TVLMemoBox : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TVLMemoBox(QWidget *parent = nullptr);

signals:
    void exited();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
