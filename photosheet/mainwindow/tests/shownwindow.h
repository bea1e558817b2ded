#pragma once

#include "appkit/common/launcher.h"
#include "designlib/designer/surface/designer.h"
#include "photosheet/catalogue/tests/photoenv.h"
#include "photosheet/mainwindow/tests/windowparts.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/scriptedprompter.h"

#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolBox>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The offset of the first byte in which two files differ; -1 when equal.
inline qsizetype firstDifference(const QByteArray &a, const QByteArray &b)
{
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            return i;
    return a.size() == b.size() ? -1 : std::min(a.size(), b.size());
}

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

    TVLDesignerModel &m() { return w->Designer().Model(); }

    // A double click on a paper of the photo zone: a new design on it.
    void preparePaper(const QString &code)
    {
        w->pnTool->setCurrentWidget(w->PaperChoice().npgSelectSheet);
        const QList<QListWidgetItem *> items = w->PaperChoice().pnPPZ->findItems(code, Qt::MatchEndsWith);
        ASSERT_FALSE(items.isEmpty()) << code.toStdString();
        w->PaperChoice().pnPPZ->scrollToItem(items.first());
        const QPoint at = w->PaperChoice().pnPPZ->visualItemRect(items.first()).center();
        // A double click is a click and a second press that doubles it.
        QTest::mouseClick(w->PaperChoice().pnPPZ->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w->PaperChoice().pnPPZ->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        ASSERT_TRUE(w->PaperChoice().SheetPrepared()) << code.toStdString();
    }

    // Brings a control of the tool pane into view, as a user scrolls to it.
    void reveal(QWidget *control)
    {
        for (QWidget *page : {w->PaperChoice().npgSelectSheet, w->PaperSettings().npgCntrlSheet,
                              w->EditPanel().npgEditPhoto, w->PrintPanel().npgPrnSet})
            if (page->isAncestorOf(control))
                w->pnTool->setCurrentWidget(page);
        for (QWidget *p = control->parentWidget(); p; p = p->parentWidget())
            if (auto *area = qobject_cast<QScrollArea *>(p))
                area->ensureWidgetVisible(control);
        QCoreApplication::processEvents();
    }

    // A click on a tool button of the window, by name.
    void click(const char *name)
    {
        QToolButton *b = w->Menus().tool(name);
        ASSERT_TRUE(b) << name;
        reveal(b);
        ASSERT_TRUE(b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // What a pop-up menu opened by open() lists; the item called pick (if
    // any) is clicked, otherwise the menu is closed.  Works for menus that
    // block (a tool button's) and for those that only show.
    QStringList popupItems(const std::function<void()> &open, const QString &pick = {})
    {
        QStringList items;
        bool done = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            if (!menu || done)
                return;
            done = true;
            QAction *chosen = nullptr;
            for (QAction *a : menu->actions()) {
                if (!a->isVisible() || a->isSeparator())
                    continue;
                items.append(a->text());
                if (a->text() == pick)
                    chosen = a;
            }
            if (chosen && chosen->isEnabled())
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
            else
                menu->close();
        });
        poll.start(10);
        open();
        EXPECT_TRUE(QTest::qWaitFor([&] { return done && !QApplication::activePopupWidget(); }, 2000));
        QCoreApplication::processEvents();
        return items;
    }
    QStringList dropDown(const char *button, const QString &pick = {})
    {
        return popupItems([&] { click(button); }, pick);
    }

    // The design as the window saves it.
    QByteArray savedBytes(const QString &name)
    {
        const QString file = env.path(name);
        EXPECT_TRUE(w->FileCommands().SaveDesignFile(file));
        return readAll(file);
    }

    PhotoTestEnv env;
    ScriptedPrompterGuard prompts;
    ScriptedLauncherGuard launcher;
    std::unique_ptr<TfrmPhotoEdit> w;
};
