#pragma once

#include "platform/ui/dialogkit.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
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

// Changes whatever a user could: every box ticked the other way, every
// number stepped, every list moved, every text replaced, every tab visited.
inline void fiddle(QDialog &dialog)
{
    for (QCheckBox *c : dialog.findChildren<QCheckBox *>())
        c->click();
    for (QAbstractSpinBox *s : dialog.findChildren<QAbstractSpinBox *>())
        s->stepUp();
    for (QComboBox *c : dialog.findChildren<QComboBox *>())
        if (c->count() > 1)
            c->setCurrentIndex((c->currentIndex() + 1) % c->count());
    for (QLineEdit *e : dialog.findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(e->parentWidget()))
            e->setText(QStringLiteral("1234"));
    for (QTabWidget *t : dialog.findChildren<QTabWidget *>())
        for (int i = 0; i < t->count(); ++i)
            t->setCurrentIndex(i);
}
