#pragma once

#include "appkit/common/launcher.h"
#include "designlib/designer/surface/designer.h"
#include "photoenv.h"
#include "photosheet/mainwindow/mainwindow.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/scriptedprompter.h"

#include <QListWidget>
#include <QTest>
#include <QToolBox>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

// The real main window shown offscreen in a private desktop, driven the way
// a user drives it: clicks and keys through QTest.  Modal dialogs are
// cancelled unless a test says otherwise.
class ShownWindowTest : public ::testing::Test
{
protected:
    ShownWindowTest()
    {
        DialogKit::setModalRunner([](QDialog &) { return int(QDialog::Rejected); });
        w = std::make_unique<TfrmPhotoEdit>(QStringList{});
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    }
    ~ShownWindowTest() override
    {
        w.reset();
        DialogKit::setModalRunner(nullptr);
    }

    TVLDesignerModel &m() { return w->Designer()->Model(); }

    // A double click on a paper of the photo zone: a new design on it.
    void preparePaper(const QString &code)
    {
        w->pnTool->setCurrentWidget(w->npgSelectSheet);
        const QList<QListWidgetItem *> items = w->pnPPZ->findItems(code, Qt::MatchEndsWith);
        ASSERT_FALSE(items.isEmpty()) << code.toStdString();
        w->pnPPZ->scrollToItem(items.first());
        const QPoint at = w->pnPPZ->visualItemRect(items.first()).center();
        // A double click is a click and a second press that doubles it.
        QTest::mouseClick(w->pnPPZ->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w->pnPPZ->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        ASSERT_TRUE(w->SheetPrepared) << code.toStdString();
    }

    // A click on a tool button of the window, by name.
    void click(const char *name)
    {
        QToolButton *b = w->tool(name);
        ASSERT_TRUE(b) << name;
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // The design as the window saves it.
    QByteArray savedBytes(const QString &name)
    {
        const QString file = env.path(name);
        EXPECT_TRUE(w->SaveDesignFile(file));
        return readAll(file);
    }

    PhotoTestEnv env;
    ScriptedPrompterGuard prompts;
    ScriptedLauncherGuard launcher;
    std::unique_ptr<TfrmPhotoEdit> w;
};
