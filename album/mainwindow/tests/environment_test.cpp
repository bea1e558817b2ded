/*
 * Tests of the settings window, reached only through the main window's ShowEnvironment. The
 * fixture installs a modal runner that acts only on a TfrmEnvironment: it shows the window, runs
 * the test's drive function on it and answers the window's result. Any other dialog, or an unset
 * drive, is rejected without being shown. Each test sets drive before calling ShowEnvironment,
 * then checks the window's fields, both designers' models and the album settings store, with
 * opened counting how often the settings window really ran.
 */
#include "album/mainwindow/albumforms.h"
#include "album/settings/environment.h"
#include "album/smallwindows/formwidgets.h"
#include "album/mainwindow/mainwindow.h"
#include "album/albumfile/tests/albumenv.h"
#include "albumwindowfixture.h"
#include "appkit/settings/programsettings.h"
#include "designlib/designer/surface/designer.h"
#include "platform/core/settingsstore.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/scriptedprompter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The main window with its settings window run by a test: drive(window)
// does what the user would and answers the modal result.
class EnvironmentTest : public ::testing::Test, protected AlbumWindowFixture
{
protected:
    EnvironmentTest()
    {
        DialogKit::setModalRunner([this](QDialog &d) {
            auto *env = qobject_cast<TfrmEnvironment *>(&d);
            // Without a drive the window is never shown and counts as cancelled, so opened stays
            // unchanged.
            if (!env || !drive)
                return int(QDialog::Rejected);
            ++opened;
            env->show(); // as the modal loop would
            drive(*env);
            return env->result();
        });
        // The runner is installed before makeForms, so it is already in place for anything the
        // forms run while they are made.
        makeForms();
    }
    ~EnvironmentTest() override { closeWindow(); }
    TfrmMain &main() { return *forms->main; }
    // A press and release on the button's own box (its caption may be
    // shorter than the row it sits in).
    static void click(QAbstractButton *b)
    {
        // Push buttons are clicked at their centre; any other button is clicked six pixels in from
        // its left edge, half way down.
        const QPoint at = qobject_cast<QPushButton *>(b) ? b->rect().center() : QPoint(6, b->height() / 2);
        QTest::mouseClick(b, Qt::LeftButton, {}, at);
    }

    ScriptedPrompterGuard prompts;
    std::function<void(TfrmEnvironment &)> drive;
    // Counts runs of the settings window, so a test can tell the window was opened at all and not
    // silently rejected.
    int opened = 0;
};

TEST_F(EnvironmentTest, OkWithoutChangesWritesNothingUnlessTheNoticeIsSwitchedOff)
{
    // A byte-for-byte snapshot of the settings file; equality afterwards shows that OK without
    // changes wrote nothing at all.
    const QByteArray before = readAll(env.settingsFile());
    drive = [](TfrmEnvironment &w) {
        EXPECT_FALSE(w.FChanged);
        click(w.btnOK);
    };
    main().ShowEnvironment(1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(readAll(env.settingsFile()), before);

    // The box ticked from the window's own state counts as a change.
    main().ShowPrintSetupInfo = true;
    // FChanged is already true on opening, because the ticked box differs from what the window
    // started from.
    drive = [](TfrmEnvironment &w) {
        EXPECT_TRUE(w.FChanged);
        EXPECT_TRUE(w.chkShowPrintSetupInfo->isChecked());
        click(w.btnOK);
    };
    main().ShowEnvironment(1);
    // Opened without creating it, so the key must already exist after the OK; the two other values
    // being present shows the whole page is written, not only the changed box.
    auto store = SettingsStore::open(kAlbumSettingsKey, false);
    EXPECT_TRUE(store->readBool(QStringLiteral("ShowPrintSetupInfo")));
    EXPECT_TRUE(store->valueExists(QStringLiteral("ClippingScreenEnabled")));
    EXPECT_TRUE(store->valueExists(QStringLiteral("MFBPGAutoUpdate")));

    // Cancel writes nothing, changes or not.
    const QByteArray stored = readAll(env.settingsFile());
    drive = [](TfrmEnvironment &w) {
        // A changed value followed by Cancel: neither the file nor the page designer's undo level,
        // still the default 100, may change.
        w.seMaxUndoLevel->setValue(7);
        click(w.btnCancel);
    };
    main().ShowEnvironment(1);
    EXPECT_EQ(readAll(env.settingsFile()), stored);
    EXPECT_EQ(main().DesignStep().vlPgDesigner->Model().MaxUndoLevel(), 100);
}

TEST_F(EnvironmentTest, ChangesAreStoredAndGoToTheWindowAndBothDesigners)
{
    drive = [](TfrmEnvironment &w) {
        // Opened with page 1: the first tab is current and its button is shown bold.
        EXPECT_EQ(w.pgEnv->currentWidget(), w.tbEnv1);
        EXPECT_TRUE(w.btnEnv1->font().bold());
        w.seMaxUndoLevel->setValue(12);
        w.seMaxImageUndoLevel->setValue(9);
        w.seBorderLength->setValue(6);
        w.cbClippingScreen->setChecked(false);
        // Resetting the design path gives the default checked below: a documents-relative path
        // with backslashes, resolved to DesignDir under the documents folder.
        click(w.btInitDefaultPath);
        // btnEnv2 shows tbEnv3, the clip-art page.
        click(w.btnEnv2);
        EXPECT_EQ(w.pgEnv->currentWidget(), w.tbEnv3);
        // Choosing the program drive disables the drive box and the folder edit, and is stored as
        // ClipArtDirGubun 2.
        click(w.rbProgramDrive);
        EXPECT_FALSE(w.cbDrive->isEnabled());
        EXPECT_FALSE(w.deDirectPath->isEnabled());
        click(w.btnOK);
    };
    main().ShowEnvironment(1);
    TfrmMain &m = main();
    // The page and cover designers both receive the same undo level, border length, clipping and
    // clip-art folder.
    for (TVLDesigner *d : {m.DesignStep().vlPgDesigner, m.DesignStep().vlCvDesigner}) {
        EXPECT_EQ(d->Model().MaxUndoLevel(), 12);
        EXPECT_EQ(d->Model().TextBorderLength(), 6);
        EXPECT_FALSE(d->Model().ClippingScreen());
        EXPECT_EQ(d->Model().ClipArtFolder, m.ProgramParentDir + QStringLiteral("ClipArt/"));
    }
    EXPECT_EQ(m.MaxImageUndoLevel, 9);
    EXPECT_EQ(m.DefaultDesignPath, QStringLiteral("내 문서\\Velmora\\AppData\\Design"));
    EXPECT_EQ(m.DesignDir, env.docs() + QStringLiteral("Velmora/AppData/Design/"));
    EXPECT_EQ(m.ClipArtDirGubun, 2);
    const QString folder = m.ClipArtFolder;
    EXPECT_EQ(folder, m.ProgramParentDir + QStringLiteral("ClipArt/"));
    auto store = SettingsStore::open(kAlbumSettingsKey, false);
    EXPECT_EQ(store->readInteger(QStringLiteral("MaxUndoLevel")), 12);
    EXPECT_EQ(store->readInteger(QStringLiteral("TextBorderLength")), 6);
    EXPECT_EQ(store->readString(QStringLiteral("DefaultDesignPath")),
              QStringLiteral("내 문서\\Velmora\\AppData\\Design"));
    EXPECT_EQ(store->readInteger(QStringLiteral("ClipArtDirGubun")), 2);

    // The program drive again: the same folder, not one more "ClipArt/".
    drive = [](TfrmEnvironment &w) {
        EXPECT_TRUE(w.rbProgramDrive->isChecked());
        // Clicking the already checked button again must not append another ClipArt/ to the
        // folder.
        click(w.rbProgramDrive);
        click(w.btnOK);
    };
    main().ShowEnvironment(1);
    EXPECT_EQ(m.ClipArtFolder, folder);

    // And the values come back at the next start.
    AlbumForms again({QStringLiteral("/domj")});
    // A second set of forms built from the same store reads every value back.
    EXPECT_EQ(again.main->DesignStep().vlCvDesigner->Model().MaxUndoLevel(), 12);
    EXPECT_EQ(again.main->MaxImageUndoLevel, 9);
    EXPECT_EQ(again.main->ClipArtFolder, folder);
}

TEST_F(EnvironmentTest, TheClipArtPageAndAChosenFolder)
{
    const QString clips = env.path(QStringLiteral("clips"));
    drive = [&](TfrmEnvironment &w) {
        EXPECT_EQ(w.pgEnv->currentWidget(), w.tbEnv3);
        EXPECT_TRUE(w.btnEnv2->font().bold());
        // Opening with page 2 hides btnEnv3.
        EXPECT_FALSE(w.btnEnv3->isVisible());
        click(w.rbDirectPath);
        EXPECT_TRUE(w.deDirectPath->isEnabled());
        // Set without a trailing slash: the stored folder gets one appended, and the next opening
        // shows the folder with it.
        w.deDirectPath->setText(clips);
        click(w.btnOK);
    };
    main().ShowEnvironment(2);
    // A directly chosen folder is stored as 3, against 2 for the program drive.
    EXPECT_EQ(main().ClipArtDirGubun, 3);
    EXPECT_EQ(main().ClipArtFolder, clips + u'/');
    drive = [&](TfrmEnvironment &w) {
        EXPECT_TRUE(w.rbDirectPath->isChecked());
        EXPECT_EQ(w.deDirectPath->text(), clips + u'/');
        click(w.btnCancel);
    };
    main().ShowEnvironment(1);
}

TEST_F(EnvironmentTest, ResetGivesTheLightGreyFourPixelMarksAndDisablesItself)
{
    QColor panel;
    drive = [&](TfrmEnvironment &w) {
        EXPECT_TRUE(w.btReset->isEnabled()); // the stored colour is $E0E0E0
        // Unticking the border disables its length and colour; the length set while they are
        // disabled is overwritten by Reset.
        w.cbTextBorder->setChecked(false);
        EXPECT_FALSE(w.seBorderLength->isEnabled());
        EXPECT_FALSE(w.BorderColorPanel->isEnabled());
        w.seBorderLength->setValue(9);
        click(w.btReset);
        EXPECT_TRUE(w.cbTextBorder->isChecked());
        EXPECT_TRUE(w.seBorderLength->isEnabled());
        EXPECT_EQ(w.BorderColor(), TColor(0xE8E8E8));
        EXPECT_EQ(w.seBorderLength->value(), 4);
        // Reset disables itself while the values equal its defaults and is enabled again by any
        // change, as the length 5 shows.
        EXPECT_FALSE(w.btReset->isEnabled());
        w.seBorderLength->setValue(5);
        EXPECT_TRUE(w.btReset->isEnabled());
        // A second Reset before OK, so the values stored are the reset ones.
        click(w.btReset);
        click(w.btnOK);
    };
    main().ShowEnvironment(1);
    EXPECT_EQ(main().DesignStep().vlPgDesigner->Model().TextBorderColor(), TColor(0xE8E8E8));
    EXPECT_EQ(SettingsStore::open(kAlbumSettingsKey, false)->readInteger(QStringLiteral("TextBorderColor")),
              0xE8E8E8);
}

TEST_F(EnvironmentTest, ThePreviewDrawsCornerMarksAndAFullRectangleAt999)
{
    QImage marks, full, none;
    drive = [&](TfrmEnvironment &w) {
        w.SetBorderColor(255); // red
        w.seBorderLength->setValue(4);
        marks = w.pbPreviewBorder->grab().toImage();
        // 999 is long enough that the corner marks join into a full rectangle, checked edge by
        // edge below.
        w.seBorderLength->setValue(999);
        full = w.pbPreviewBorder->grab().toImage();
        EXPECT_TRUE(keepGrab(w.grab().toImage(), QStringLiteral("album-environment")));
        click(w.btnEnv2);
        EXPECT_TRUE(keepGrab(w.grab().toImage(), QStringLiteral("album-environment-clipart")));
        click(w.btnEnv1);
        w.cbTextBorder->setChecked(false);
        // With the border off nothing red is drawn, not even at the corner.
        none = w.pbPreviewBorder->grab().toImage();
        click(w.btnCancel);
    };
    main().ShowEnvironment(1);
    // All three images are taken inside drive, so a null image means the window never ran.
    ASSERT_FALSE(full.isNull());
    const QRgb red = qRgb(255, 0, 0);
    const int wd = full.width(), ht = full.height();
    for (int x = 0; x < wd; ++x) {
        EXPECT_EQ(full.pixel(x, 0), red) << x;
        EXPECT_EQ(full.pixel(x, ht - 1), red) << x;
    }
    for (int y = 0; y < ht; ++y) {
        EXPECT_EQ(full.pixel(0, y), red) << y;
        EXPECT_EQ(full.pixel(wd - 1, y), red) << y;
    }
    // Length 4: marks at the corners only.
    EXPECT_EQ(marks.pixel(4, 0), red);
    // Length 4 paints x from 0 to 4 along the top edge, so x=5 is the first unmarked pixel; the
    // bottom-right mark likewise ends at wd-5.
    EXPECT_NE(marks.pixel(5, 0), red);
    EXPECT_EQ(marks.pixel(wd - 5, ht - 1), red);
    EXPECT_NE(marks.pixel(wd / 2, 0), red);
    EXPECT_NE(marks.pixel(0, ht / 2), red);
    EXPECT_NE(none.pixel(0, 0), red);
}

TEST_F(EnvironmentTest, SettingsThatCannotBeWrittenAreSaidAndNotApplied)
{
    // The settings folder becomes a file: the key cannot be opened.
    const QString folder = SettingsStore::rootFolder();
    ASSERT_TRUE(QDir(folder).removeRecursively());
    writeAll(folder, "in the way");
    drive = [](TfrmEnvironment &w) {
        w.seMaxUndoLevel->setValue(33);
        click(w.btnOK);
        // The window still closes as Accepted; the failure is reported only through the prompter.
        EXPECT_EQ(w.result(), int(QDialog::Accepted));
    };
    main().ShowEnvironment(1);
    // Exactly one error box is shown, and the new undo level 33 is not applied, so the designer
    // keeps 100.
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls()[0].icon, Prompter::Icon::Error);
    EXPECT_EQ(main().DesignStep().vlPgDesigner->Model().MaxUndoLevel(), 100);
    // The file is removed so the settings folder can be made again afterwards.
    QFile::remove(folder);
}

} // namespace
