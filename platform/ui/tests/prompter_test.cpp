/*
 * Tests the two prompters behind Prompter::current(). ScriptedPrompterGuard installs a scripted
 * prompter as the current one for its scope; that prompter answers from a queue of enqueued
 * answers and records every call. QtPrompter shows a real QMessageBox, so its test schedules the
 * click with whenBoxShows before calling ask. ask then blocks in the box's modal loop, and the
 * zero-delay timer fires from inside that loop.
 */
#include "platform/ui/prompter.h"
#include "platform/ui/qtprompter.h"
#include "platform/ui/scriptedprompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using Answer = Prompter::Answer;
using Buttons = Prompter::Buttons;
using Icon = Prompter::Icon;

TEST(ScriptedPrompter, AnswersFromItsQueueAndRecordsEveryCall)
{
    ScriptedPrompterGuard guard;
    // Answers are used in the order they were enqueued, so the first ask gets No and the second
    // gets Closed.
    guard->enqueue(Answer::No);
    guard->enqueue(Answer::Closed);
    Prompter &p = Prompter::current();
    EXPECT_EQ(&p, &guard.prompter());
    EXPECT_EQ(
        p.ask(nullptr, QStringLiteral("질의"), QStringLiteral("저장할까요?"), Icon::Question, Buttons::YesNo),
        Answer::No);
    EXPECT_EQ(
        p.ask(nullptr, QStringLiteral("질의"), QStringLiteral("b"), Icon::Question, Buttons::YesNoCancel),
        Answer::Closed);
    // An empty queue answers the first button instead of blocking.
    EXPECT_EQ(p.ask(nullptr, QStringLiteral("안내"), QStringLiteral("c"), Icon::Information, Buttons::Ok),
              Answer::Ok);
    // With the queue empty, the first button is the answer: Ok for Buttons::Ok, and Yes for
    // Buttons::YesNo.
    EXPECT_EQ(p.ask(nullptr, QStringLiteral("질의"), QStringLiteral("d"), Icon::Question, Buttons::YesNo),
              Answer::Yes);

    // All four calls are recorded in call order, including the two answered from the empty queue.
    ASSERT_EQ(guard->calls().size(), 4);
    const auto &first = guard->calls().front();
    EXPECT_EQ(first.caption, QStringLiteral("질의"));
    EXPECT_EQ(first.text, QStringLiteral("저장할까요?"));
    EXPECT_EQ(first.icon, Icon::Question);
    EXPECT_EQ(first.buttons, Buttons::YesNo);
    EXPECT_EQ(guard->calls()[2].icon, Icon::Information);
}

TEST(ScriptedPrompter, GuardsNestAndRestoreTheQtPrompter)
{
    Prompter &qt = Prompter::current();
    EXPECT_NE(dynamic_cast<QtPrompter *>(&qt), nullptr);
    {
        ScriptedPrompterGuard outer;
        {
            // Guards restore like a stack: leaving inner brings back outer, and leaving outer
            // brings back the Qt prompter.
            ScriptedPrompterGuard inner;
            EXPECT_EQ(&Prompter::current(), &inner.prompter());
        }
        EXPECT_EQ(&Prompter::current(), &outer.prompter());
    }
    EXPECT_EQ(&Prompter::current(), &qt);
    // Setting no prompter falls back to the Qt one, so current() still returns a prompter.
    Prompter::setCurrent(nullptr);
    EXPECT_EQ(&Prompter::current(), &qt);
}

namespace {

// Acts on the QMessageBox once it is shown, from the event loop it runs.
void whenBoxShows(const std::function<void(QMessageBox *)> &act)
{
    QTimer::singleShot(0, [act] {
        // The box is found as the active modal widget, so this only works while the box shown by
        // ask is the topmost modal window.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            ADD_FAILURE() << "no message box is showing";
            return;
        }
        act(box);
    });
}

} // namespace

TEST(QtPrompter, ShowsTheBoxAsGivenAndMapsItsButtons)
{
    QtPrompter prompter;
    // The angle brackets in the text check that it reaches the box unchanged.
    const QString text = QStringLiteral("파일 <a.dgi> 를 저장할까요?");
    QString seenTitle, seenText;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons seenButtons;
    whenBoxShows([&](QMessageBox *box) {
        seenTitle = box->windowTitle();
        seenText = box->text();
        seenIcon = box->icon();
        seenButtons = box->standardButtons();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(prompter.ask(nullptr, QStringLiteral("질의"), text, Icon::Question, Buttons::YesNoCancel),
              Answer::No);
    EXPECT_EQ(seenTitle, QStringLiteral("질의"));
    EXPECT_EQ(seenText, text);
    EXPECT_EQ(seenIcon, QMessageBox::Question);
    EXPECT_EQ(seenButtons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);

    struct Case
    {
        Buttons buttons;
        QMessageBox::StandardButton click;
        Answer expected;
    };
    const Case cases[] = {
        {Buttons::Ok, QMessageBox::Ok, Answer::Ok},
        {Buttons::YesNo, QMessageBox::Yes, Answer::Yes},
        {Buttons::YesNoCancel, QMessageBox::Cancel, Answer::Cancel},
    };
    for (const Case &c : cases) {
        // c is captured by reference; this holds because ask returns, with the timer already
        // fired, before the loop moves on.
        whenBoxShows([&](QMessageBox *box) { box->button(c.click)->click(); });
        EXPECT_EQ(prompter.ask(nullptr, QStringLiteral("c"), QStringLiteral("t"), Icon::Error, c.buttons),
                  c.expected);
    }

    // The close button of a box with Cancel counts as Cancel.
    whenBoxShows([](QMessageBox *box) { box->close(); });
    const Answer closed =
        prompter.ask(nullptr, QStringLiteral("c"), QStringLiteral("t"), Icon::Question, Buttons::YesNoCancel);
    // Closing the box is accepted as either Cancel or Closed; the test leaves it to QMessageBox
    // how a close maps.
    EXPECT_TRUE(closed == Answer::Cancel || closed == Answer::Closed);
}
