#pragma once

#include <QPlainTextEdit>

// The in-place text editor: a multi-line editor laid over a text object
// for one edit.  It tells when it loses the focus or the user presses Esc,
// either of which ends the edit.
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
