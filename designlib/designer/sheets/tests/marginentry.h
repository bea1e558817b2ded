#pragma once

// Typing into a field of the margin window as a user does, for the window
// tests of both programs: the window shown and active, the field's text
// typed over, and the field left one of the ways a user leaves it.
#include "designlib/designer/sheets/setmargin.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QTest>
#include <QToolButton>

namespace MarginEntry {

enum class Leave { Return, Tab, ClickOtherField, ClickOk };
inline constexpr Leave kLeaves[] = {Leave::Return, Leave::Tab, Leave::ClickOtherField, Leave::ClickOk};

inline const char *name(Leave how)
{
    switch (how) {
    case Leave::Return:
        return "Return";
    case Leave::Tab:
        return "Tab";
    case Leave::ClickOtherField:
        return "a click on the other field";
    case Leave::ClickOk:
        return "a click on OK";
    }
    return "";
}

// Types text over field, leaves it and presses OK; the field's text as it
// stood before OK closed the window.
inline QString TypeAndOk(TfrmSetMargin &dialog, const char *field, const char *other, const QString &text,
                         Leave how)
{
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    auto *edit = dialog.findChild<QAbstractSpinBox *>(QLatin1String(field));
    auto *next = dialog.findChild<QAbstractSpinBox *>(QLatin1String(other));
    auto *ok = dialog.findChild<QToolButton *>(QStringLiteral("btOK"));
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    switch (how) {
    case Leave::Return:
        QTest::keyClick(edit, Qt::Key_Return);
        break;
    case Leave::Tab:
        QTest::keyClick(edit, Qt::Key_Tab);
        break;
    case Leave::ClickOtherField:
        QTest::mouseClick(next, Qt::LeftButton);
        break;
    case Leave::ClickOk:
        break; // a tool button: the focus stays in the field
    }
    const QString shownBeforeOk = how == Leave::ClickOk ? QString() : edit->text();
    QTest::mouseClick(ok, Qt::LeftButton);
    return how == Leave::ClickOk ? edit->text() : shownBeforeOk;
}

} // namespace MarginEntry
