#pragma once

#include "platform/ui/prompter.h"

// Modal QMessageBox boxes; captions and texts are shown as given.
class QtPrompter : public Prompter
{
public:
    Answer ask(QWidget *owner, const QString &caption, const QString &text, Icon icon,
               Buttons buttons) override;
};
