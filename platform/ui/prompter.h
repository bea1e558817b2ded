#pragma once

#include <QString>

class QWidget;

// Every message box and question of the programs goes through the current
// Prompter, so tests can script the answers and never block on a box.
class Prompter
{
public:
    enum class Icon { Information, Question, Warning, Error };
    enum class Buttons { Ok, YesNo, YesNoCancel };
    // Closed: the box was dismissed without a button (its close button, Esc
    // on a box without Cancel).
    enum class Answer { Ok, Yes, No, Cancel, Closed };

    virtual ~Prompter() = default;
    virtual Answer ask(QWidget *owner, const QString &caption, const QString &text, Icon icon,
                       Buttons buttons) = 0;

    static Prompter &current();          // the Qt implementation unless replaced
    static void setCurrent(Prompter *p); // nullptr restores the Qt implementation
};
