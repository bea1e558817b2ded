/*
 * Sets up each editing-command test with the photo main window built and shown, every modal dialog
 * answered Rejected at once, and a design started by double-clicking a paper zone. The helpers
 * work on that window's designer model and actions. The destructor destroys the window first and
 * only then clears the global hooks, so the window's own teardown still runs under them.
 */
#pragma once

// The real main window shown offscreen with a new design on the first
// paper, for the editing commands' tests.
#include "appkit/common/colorselectpanel.h"
#include "appkit/common/launcher.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/image.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/shapes.h"
#include "designlib/objects/wordart.h"
#include "photosheet/catalogue/tests/photoenv.h"
#include "photosheet/mainwindow/tests/windowparts.h"
#include "photosheet/photoedit/pictureeditrun.h"
#include "photosheet/settings/config.h"
#include "platform/graphics/canvas.h"
#include "platform/imaging/fileio.h"
#include "platform/imaging/image.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/scriptedprompter.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFontComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolBox>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

// The photo editor's hook that records the undo depth it was given.
std::function<void(TfrmImageEdit &)> RecordEditorUndoDepth(int &depth);

class EditCommandsTest : public ::testing::Test
{
protected:
    EditCommandsTest()
    {
        // Installed before the window is built, so any dialog opened while it is built or shown
        // returns at once instead of blocking the test.
        DialogKit::setModalRunner([](QDialog &) { return int(QDialog::Rejected); });
        w = std::make_unique<TfrmPhotoEdit>(QStringList{});
        w->show();
        // Choosing the zone creates the design that the add helper and the edit commands work on.
        w->PaperChoice().ZoneItemDoubleClicked(QStringLiteral("QX-4071"));
    }
    ~EditCommandsTest() override
    {
        // The window goes first, while the rejecting runner is still installed, so any dialog it
        // opens on close is answered too.
        w.reset();
        DialogKit::setModalRunner(nullptr);
        // Clears hooks a test may have set, so the next test starts without them.
        SetSettingsDialogHook(nullptr);
        ::SetDropPointSource(nullptr);
        TEditPanel::SetImageEditHook(nullptr);
    }
    TVLDesignerModel &m() { return w->Designer().Model(); }
    // Creates a T owned by the model and gives it fixed bounds 60 wide and 40 tall; the default
    // left of 10 gives (10,20)-(70,60), and left 100 gives (100,20)-(160,60), so two objects can
    // be placed apart.
    template <typename T> T *add(int left = 10)
    {
        auto *o = static_cast<T *>(m().AddObject(std::make_unique<T>(&m())));
        o->SetBoundsRect(DeviceRect{left, 20, left + 60, 60});
        return o;
    }
    bool enabled(const char *action) { return w->Action(QLatin1String(action))->isEnabled(); }

    PhotoTestEnv env;
    ScriptedPrompterGuard prompts;
    ScriptedLauncherGuard launcher;
    // Declared after the environment and the guards, so those are built before the window and
    // outlive it.
    std::unique_ptr<TfrmPhotoEdit> w;
};
