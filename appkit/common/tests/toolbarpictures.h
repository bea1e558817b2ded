#pragma once

#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

// Every button on every tool bar of window shows a picture alone, and says
// in its tool tip what it does.
inline void ExpectEveryToolBarButtonShowsAPicture(const QWidget &window)
{
    int buttons = 0;
    for (const QToolBar *bar : window.findChildren<QToolBar *>())
        for (const QToolButton *button : bar->findChildren<QToolButton *>()) {
            // The bar's own extension arrow is no command.
            if (button->objectName() == QLatin1String("qt_toolbar_ext_button"))
                continue;
            ++buttons;
            SCOPED_TRACE(button->objectName().toStdString());
            EXPECT_FALSE(button->icon().isNull());
            EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
            EXPECT_FALSE(button->toolTip().isEmpty());
        }
    EXPECT_GT(buttons, 0);
}
