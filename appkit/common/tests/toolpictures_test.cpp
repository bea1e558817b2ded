#include "appkit/common/toolpictures.h"

#include <QAction>
#include <QToolButton>
#include <gtest/gtest.h>

TEST(ToolPictures, TheFirstNameAThemeKnowsGivesThePicture)
{
    // The installed theme stands in where the desktop has none.
    EXPECT_FALSE(ToolPicture("document-new").isNull());
    EXPECT_FALSE(ToolPicture("no-such-picture-anywhere zoom-in").isNull());
    EXPECT_TRUE(ToolPicture("no-such-picture-anywhere").isNull());
    EXPECT_TRUE(ToolPicture("").isNull());
}

TEST(ToolPictures, AButtonShowsItsPictureWithItsCaptionAsToolTip)
{
    QAction save(QStringLiteral("저장"));
    QToolButton withAction;
    withAction.setDefaultAction(&save);
    withAction.setToolButtonStyle(Qt::ToolButtonTextOnly);
    ShowToolPicture(withAction, "document-save");
    EXPECT_FALSE(save.icon().isNull());
    EXPECT_EQ(withAction.toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(withAction.toolTip(), QStringLiteral("저장"));

    QToolButton plain;
    plain.setText(QStringLiteral("확대"));
    ShowToolPicture(plain, "zoom-in");
    EXPECT_FALSE(plain.icon().isNull());
    EXPECT_EQ(plain.toolTip(), QStringLiteral("확대"));

    // No theme has it: the caption stays in sight.
    QToolButton unknown;
    unknown.setText(QStringLiteral("실제"));
    unknown.setToolButtonStyle(Qt::ToolButtonTextOnly);
    ShowToolPicture(unknown, "no-such-picture-anywhere");
    EXPECT_TRUE(unknown.icon().isNull());
    EXPECT_EQ(unknown.toolButtonStyle(), Qt::ToolButtonTextOnly);
}
