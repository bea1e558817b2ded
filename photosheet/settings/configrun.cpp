/*
 * Runs the settings dialog for the main window. A fresh TfrmConfig is filled from a ConfigStart,
 * its change flags are cleared with FormShow, and an optional process-wide hook runs before the
 * dialog is shown modally. Afterwards the update flags are always returned. The values written by
 * OK are returned only if OK actually stored them, along with the clip-art place rebuilt from the
 * mode the user chose.
 */
#include "photosheet/settings/configrun.h"

#include "platform/ui/dialogkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

std::function<void(TfrmConfig &)> &settingsHook()
{
    // A function-local static, so there is one hook for the whole process, kept until it is
    // replaced.
    static std::function<void(TfrmConfig &)> hook;
    return hook;
}

void fillClipArt(TfrmConfig &dialog, const ClipArtPlace &clipArt)
{
    // Gubun 2 and 3 select their own buttons; 0, 1 and any other value select the CD-ROM choice.
    switch (clipArt.Gubun) {
    case 2:
        dialog.rbProgramDrive->setChecked(true);
        break;
    case 3:
        dialog.rbDirectPath->setChecked(true);
        dialog.deDirectPath->setText(clipArt.Path);
        break;
    default:
        dialog.rbCdrom->setChecked(true);
        // Picks the last drive whose text the path starts with. An empty path, or no match, leaves
        // the index as it was.
        for (int i = 0; i < dialog.cbDrive->count(); ++i)
            if (!clipArt.Path.isEmpty() && clipArt.Path.startsWith(dialog.cbDrive->itemText(i)))
                dialog.cbDrive->setCurrentIndex(i);
        break;
    }
}

void fill(TfrmConfig &dialog, const ConfigStart &start, int page)
{
    dialog.cbClippingScreen->setChecked(start.editing.clippingScreen);
    dialog.seMaxUndoLevel->setValue(start.editing.maxUndoLevel);
    dialog.seMaxImageUndoLevel->setValue(start.editing.maxImageUndoLevel);
    dialog.UpdateWorkDir = start.updateWorkDir;
    dialog.cbTextBorder->setChecked(start.editing.textBorder.shown);
    dialog.SetBorderColor(start.editing.textBorder.color);
    dialog.seBorderLength->setValue(start.editing.textBorder.length);
    fillClipArt(dialog, start.clipArt);
    // Page 2 opens on the clip-art tab and falls back to the first drive when none was matched;
    // any other page opens on the general tab.
    if (page == 2) {
        dialog.pgEnv->setCurrentWidget(dialog.tbEnv3);
        if (dialog.cbDrive->currentIndex() < 0 && dialog.cbDrive->count() > 0)
            dialog.cbDrive->setCurrentIndex(0);
    } else {
        dialog.pgEnv->setCurrentWidget(dialog.tbEnv1);
    }
    // Runs after the radio button and drive are set, so the enabled state follows them.
    dialog.ApplyClipArtChoice();
    dialog.chkAutoUpdate->setChecked(start.autoUpdate);
}

// The place after a choice stored on the clip-art page; none made keeps it.
ClipArtPlace chosenPlace(const TfrmConfig::Stored &s, const ClipArtPlace &before,
                         const QString &programParent)
{
    if (s.clipArtMode == 0)
        return before;
    ClipArtPlace place = before;
    place.Gubun = s.clipArtMode;
    // Mode 2 rebuilds the path from programParent, e.g. "/opt/" gives "/opt/ClipArt/"; modes 1 and
    // 3 take the stored path.
    const QString path = s.clipArtMode == 2 ? programParent + QStringLiteral("ClipArt/") : s.clipArtPath;
    place.Path = path;
    // An empty path keeps the earlier Folder.
    if (!path.isEmpty())
        place.Folder = path;
    return place;
}

} // namespace

void SetSettingsDialogHook(std::function<void(TfrmConfig &)> hook)
{
    settingsHook() = std::move(hook);
}

ConfigResult RunSettingsDialog(QWidget *owner, const ConfigStart &start, int page,
                               const QString &programParent)
{
    TfrmConfig dialog(owner);
    fill(dialog, start, page);
    // Only what the user changes from here on counts.
    dialog.FormShow();
    // The hook runs after the flags are cleared, so whatever a test changes counts as the user's
    // change.
    if (settingsHook())
        settingsHook()(dialog);
    DialogKit::runModal(dialog);
    ConfigResult result;
    // Copied whatever the answer was, since a manual update may already have downloaded files.
    result.updatePending = dialog.UpdatePending;
    result.restartAfterUpdate = dialog.RestartAfterUpdate;
    result.clipArt = start.clipArt;
    // Without stored values, the clip-art place stays as it started.
    if (!dialog.HasStored())
        return result;
    result.stored = true;
    result.values = dialog.StoredValues();
    result.clipArt = chosenPlace(result.values, start.clipArt, programParent);
    return result;
}
