#pragma once

#include <QString>
#include <functional>

class QWidget;

// The programs' message boxes, all through the current Prompter.  Texts are
// shown unchanged.  The forms without an owner belong to no window.

void ShowInfoBox(QWidget *owner, const QString &text);
void ShowInfo(const QString &text);
// True for Yes.
bool AskYesNoBox(QWidget *owner, const QString &text);
bool AskYesNo(const QString &text);
// 1 Yes, 2 No, 3 anything else (Cancel, or the box closed without a button).
int AskYesNoCancelBox(QWidget *owner, const QString &text);
void ShowErrorBox(QWidget *owner, const QString &text);
void ShowError(const QString &text);

// A message about one file: what happened, on its own line the file, and
// why (a Korean reason such as FileFailureReason's) when one is known.
QString FileMessage(const QString &text, const QString &fileName, const QString &reason = {});

// Runs a command of a window; an error it leaves unhandled ends it in the
// error box owned by owner instead of ending the program.
void RunGuarded(QWidget *owner, const std::function<void()> &command);
