#include "appkit/common/messageboxes.h"

#include "platform/ui/scriptedprompter.h"

#include <QWidget>
#include <gtest/gtest.h>

using Answer = Prompter::Answer;
using Buttons = Prompter::Buttons;
using Icon = Prompter::Icon;

namespace {

enum class Routine {
    ShowInfoBox,
    ShowInfo,
    ShowErrorBox,
    ShowError,
    AskYesNoBox,
    AskYesNo,
    AskYesNoCancelBox
};

// The routine's result as an int: 0 for none, 0/1 for a Boolean.
int call(Routine r, QWidget *owner, const QString &text)
{
    switch (r) {
    case Routine::ShowInfoBox:
        ShowInfoBox(owner, text);
        return 0;
    case Routine::ShowInfo:
        ShowInfo(text);
        return 0;
    case Routine::ShowErrorBox:
        ShowErrorBox(owner, text);
        return 0;
    case Routine::ShowError:
        ShowError(text);
        return 0;
    case Routine::AskYesNoBox:
        return AskYesNoBox(owner, text) ? 1 : 0;
    case Routine::AskYesNo:
        return AskYesNo(text) ? 1 : 0;
    case Routine::AskYesNoCancelBox:
        return AskYesNoCancelBox(owner, text);
    }
    return -1;
}

} // namespace

TEST(MessageBoxes, ShowTheRightBoxAndMapTheAnswer)
{
    QWidget owner;
    struct Case
    {
        Routine routine;
        Answer answer;
        bool owned; // the owner reaches the box; the short forms have none
        const char *caption;
        Icon icon;
        Buttons buttons;
        int expected;
    };
    using R = Routine;
    const Case cases[] = {
        {R::ShowInfoBox, Answer::Ok, true, "안내", Icon::Information, Buttons::Ok, 0},
        {R::ShowInfo, Answer::Ok, false, "안내", Icon::Information, Buttons::Ok, 0},
        {R::ShowErrorBox, Answer::Ok, true, "오류", Icon::Error, Buttons::Ok, 0},
        {R::ShowError, Answer::Closed, false, "오류", Icon::Error, Buttons::Ok, 0},
        {R::AskYesNoBox, Answer::Yes, true, "질의", Icon::Question, Buttons::YesNo, 1},
        {R::AskYesNoBox, Answer::No, true, "질의", Icon::Question, Buttons::YesNo, 0},
        {R::AskYesNo, Answer::Closed, false, "질의", Icon::Question, Buttons::YesNo, 0},
        {R::AskYesNoCancelBox, Answer::Yes, true, "질의", Icon::Question, Buttons::YesNoCancel, 1},
        {R::AskYesNoCancelBox, Answer::No, true, "질의", Icon::Question, Buttons::YesNoCancel, 2},
        {R::AskYesNoCancelBox, Answer::Cancel, true, "질의", Icon::Question, Buttons::YesNoCancel, 3},
        {R::AskYesNoCancelBox, Answer::Closed, true, "질의", Icon::Question, Buttons::YesNoCancel, 3},
    };
    const QString text = QStringLiteral("디자인을 저장할까요?\n<새 디자인>");
    for (const Case &c : cases) {
        const int row = static_cast<int>(&c - cases);
        ScriptedPrompterGuard prompter;
        prompter->enqueue(c.answer);
        EXPECT_EQ(call(c.routine, &owner, text), c.expected) << "row " << row;
        ASSERT_EQ(prompter->calls().size(), 1) << "row " << row;
        const auto &box = prompter->calls().front();
        EXPECT_EQ(box.owner, c.owned ? &owner : nullptr) << "row " << row;
        EXPECT_EQ(box.caption, QString::fromUtf8(c.caption)) << "row " << row;
        EXPECT_EQ(box.text, text) << "row " << row;
        EXPECT_EQ(box.icon, c.icon) << "row " << row;
        EXPECT_EQ(box.buttons, c.buttons) << "row " << row;
    }
}
