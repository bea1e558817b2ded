#pragma once

#include "platform/ui/prompter.h"

#include <QList>
#include <QQueue>

// A Prompter for tests: answers from a queue, records every box, never blocks.
// With the queue empty it answers the box's first button (Ok or Yes).
class ScriptedPrompter : public Prompter
{
public:
    struct Call
    {
        QWidget *owner = nullptr;
        QString caption;
        QString text;
        Icon icon = Icon::Information;
        Buttons buttons = Buttons::Ok;
    };

    void enqueue(Answer a) { m_answers.enqueue(a); }
    const QList<Call> &calls() const { return m_calls; }
    int pendingAnswers() const { return static_cast<int>(m_answers.size()); }
    void clear();

    Answer ask(QWidget *owner, const QString &caption, const QString &text, Icon icon,
               Buttons buttons) override;

private:
    QQueue<Answer> m_answers;
    QList<Call> m_calls;
};

// Installs a ScriptedPrompter for its lifetime and puts the previous
// Prompter back when it ends.
class ScriptedPrompterGuard
{
public:
    ScriptedPrompterGuard();
    ~ScriptedPrompterGuard();
    ScriptedPrompterGuard(const ScriptedPrompterGuard &) = delete;
    ScriptedPrompterGuard &operator=(const ScriptedPrompterGuard &) = delete;

    ScriptedPrompter &prompter() { return m_prompter; }
    ScriptedPrompter *operator->() { return &m_prompter; }

private:
    ScriptedPrompter m_prompter;
    Prompter *m_previous;
};
