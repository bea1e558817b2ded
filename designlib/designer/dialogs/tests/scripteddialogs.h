#pragma once

#include "platform/ui/dialogkit.h"

#include <QDialog>
#include <functional>

// Runs every dialog through act instead of showing it, then closes it with
// the given result.  With VL_GRAB_DIALOGS set each dialog is also saved as
// /tmp/<objectName>.png for a look.
struct ScriptedDialogs
{
    std::function<void(QDialog &)> act;
    int result = QDialog::Accepted;
    ScriptedDialogs()
    {
        DialogKit::setModalRunner([this](QDialog &d) {
            if (act)
                act(d);
            if (qEnvironmentVariableIsSet("VL_GRAB_DIALOGS")) {
                d.adjustSize();
                d.grab().save(QStringLiteral("/tmp/") + d.objectName() + QStringLiteral(".png"));
            }
            return result;
        });
    }
    ~ScriptedDialogs()
    {
        DialogKit::setModalRunner(nullptr);
        DialogKit::setFontPicker(nullptr);
        DialogKit::setColorPicker(nullptr);
    }
};
