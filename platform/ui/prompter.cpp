/*
 * Routes every message box through one replaceable Prompter. The Qt prompter builds a modal
 * QMessageBox, maps the icon and button enums onto its own, and maps the clicked button back to an
 * Answer. The scripted prompter records each call and answers from its queue. The guard installs a
 * scripted prompter for its scope and restores the one before it.
 */
#include "platform/ui/prompter.h"

#include "platform/ui/qtprompter.h"
#include "platform/ui/scriptedprompter.h"

#include <QMessageBox>

namespace {

// Not owned; whoever installs a prompter must reset this before that prompter is destroyed.
Prompter *g_current = nullptr;

QtPrompter &qtPrompter()
{
    static QtPrompter p;
    return p;
}

} // namespace

Prompter &Prompter::current()
{
    return g_current ? *g_current : qtPrompter();
}

void Prompter::setCurrent(Prompter *p)
{
    g_current = p;
}

Prompter::Answer QtPrompter::ask(QWidget *owner, const QString &caption, const QString &text, Icon icon,
                                 Buttons buttons)
{
    QMessageBox box(owner);
    box.setWindowTitle(caption);
    // Texts break their lines with CR LF or a lone CR; the box only knows LF.
    QString shown = text;
    // CR LF is replaced first so it becomes a single LF: "a\r\nb" gives "a\nb", whereas replacing
    // lone CRs first would leave two line breaks there.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setText(shown);
    box.setTextFormat(Qt::PlainText); // texts may hold "<" and file names; never rich text
    switch (icon) {
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case Icon::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Icon::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    switch (buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    box.exec();
    // clickedButton() is null when the box was closed without a button.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        return Answer::Closed;
    }
}

void ScriptedPrompter::clear()
{
    m_answers.clear();
    m_calls.clear();
}

Prompter::Answer ScriptedPrompter::ask(QWidget *owner, const QString &caption, const QString &text, Icon icon,
                                       Buttons buttons)
{
    m_calls.append({owner, caption, text, icon, buttons});
    if (!m_answers.isEmpty())
        return m_answers.dequeue();
    // With nothing queued, an Ok box answers Ok and a YesNo or YesNoCancel box answers Yes; the
    // call above is recorded either way.
    return buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
}

// Prompter::current() never yields null, so with nothing installed this saves the Qt prompter
// object itself, which the destructor turns back into an unset slot.
ScriptedPrompterGuard::ScriptedPrompterGuard() : m_previous(&Prompter::current())
{
    Prompter::setCurrent(&m_prompter);
}

ScriptedPrompterGuard::~ScriptedPrompterGuard()
{
    // The Qt prompter is what an unset current means; restore "unset" then.
    Prompter::setCurrent(dynamic_cast<QtPrompter *>(m_previous) ? nullptr : m_previous);
}
