/*
 * Sends every message and question of the programs through Prompter::current(), so tests can
 * replace the prompter and script its answers. Each helper fixes the caption and icon for its
 * kind, and the owner-less forms pass a null owner. RunGuarded turns a std::exception escaping a
 * command into an error box. FileMessage builds the text for a message about one file.
 */
#include "appkit/common/messageboxes.h"

#include "platform/ui/prompter.h"

#include <QDir>
#include <exception>

namespace {

const QString kInfoCaption = QStringLiteral("안내");
const QString kQuestionCaption = QStringLiteral("질의");
const QString kErrorCaption = QStringLiteral("오류");

} // namespace

void ShowInfoBox(QWidget *owner, const QString &text)
{
    Prompter::current().ask(owner, kInfoCaption, text, Prompter::Icon::Information, Prompter::Buttons::Ok);
}

void ShowInfo(const QString &text)
{
    ShowInfoBox(nullptr, text);
}

bool AskYesNoBox(QWidget *owner, const QString &text)
{
    return Prompter::current().ask(owner, kQuestionCaption, text, Prompter::Icon::Question,
                                   Prompter::Buttons::YesNo) == Prompter::Answer::Yes;
}

bool AskYesNo(const QString &text)
{
    return AskYesNoBox(nullptr, text);
}

int AskYesNoCancelBox(QWidget *owner, const QString &text)
{
    // Maps the prompter's answer to the numeric codes callers compare against.
    switch (Prompter::current().ask(owner, kQuestionCaption, text, Prompter::Icon::Question,
                                    Prompter::Buttons::YesNoCancel)) {
    case Prompter::Answer::Yes:
        return 1;
    case Prompter::Answer::No:
        return 2;
    default:
        return 3;
    }
}

void ShowErrorBox(QWidget *owner, const QString &text)
{
    Prompter::current().ask(owner, kErrorCaption, text, Prompter::Icon::Error, Prompter::Buttons::Ok);
}

void ShowError(const QString &text)
{
    ShowErrorBox(nullptr, text);
}

void RunGuarded(QWidget *owner, const std::function<void()> &command)
{
    try {
        command();
    } catch (const std::exception &error) {
        ShowErrorBox(owner, QString::fromUtf8(error.what()));
    }
}

QString FileMessage(const QString &text, const QString &fileName, const QString &reason)
{
    // For example, FileMessage("X", "/a/b", "R") gives "X\n/a/b\nR" with native separators; an
    // empty reason leaves two lines.
    QString message = text + u'\n' + QDir::toNativeSeparators(fileName);
    if (!reason.isEmpty())
        message += u'\n' + reason;
    return message;
}
