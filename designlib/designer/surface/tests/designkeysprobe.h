#pragma once

// The design's keys pressed as a user presses them, for the tests of the
// windows that show a design: each key goes where the desktop sends it, to
// the control that has the keyboard (the window when none has).
#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/graphic.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

// The control that has the keyboard, for a failure's message.
inline std::string focusName()
{
    const QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return "nothing";
    return std::string(focus->metaObject()->className()) + " " + focus->objectName().toStdString();
}

// The window active again once a pop-up (a menu, a combo box's list) has
// closed, as the desktop makes it; the offscreen platform leaves the closed
// pop-up the active window.
inline void activateAgain(QWidget &window)
{
    QApplication::processEvents();
    window.activateWindow();
    // The closed pop-up's window still counts the window active: wait for
    // the application's own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
}

inline void pressKey(QWidget &window, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &window, key, modifiers);
    QApplication::processEvents();
}

// What Right, Delete and Ctrl+Z, pressed one after another, did to a design
// with one object selected: moved it a pixel, deleted it, took a step back.
struct DesignKeysOutcome
{
    bool moved = false, deleted = false, undone = false;
    bool operator==(const DesignKeysOutcome &) const = default;
};

inline std::ostream &operator<<(std::ostream &out, const DesignKeysOutcome &o)
{
    return out << "moved " << o.moved << ", deleted " << o.deleted << ", undone " << o.undone;
}

inline DesignKeysOutcome pressDesignKeys(QWidget &window, TVLDesignerModel &m)
{
    DesignKeysOutcome outcome;
    const QList<TVLGraphic *> selected = m.GetSelectedObjects();
    if (selected.size() != 1) {
        ADD_FAILURE() << selected.size() << " objects selected";
        return outcome;
    }
    const int left = selected.first()->Left(), count = m.ObjectCount();
    pressKey(window, Qt::Key_Right);
    outcome.moved = selected.first()->Left() == left + 1;
    pressKey(window, Qt::Key_Delete);
    outcome.deleted = m.ObjectCount() == count - 1;
    const int steps = m.UndoCount();
    pressKey(window, Qt::Key_Z, Qt::ControlModifier);
    outcome.undone = m.UndoCount() == steps - 1 && m.ObjectCount() == count;
    return outcome;
}
