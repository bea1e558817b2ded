#pragma once

#include "appkit/settings/settingspages.h"
#include "platform/core/tcolor.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class SettingsStore;

// The settings dialog: undo depths, the text-box border, screen clipping,
// the clip-art folder, automatic update checks and the manual update.  It
// is made afresh for each use.  Filling it in before it is shown runs the
// change handlers; showing it clears SettingsChanged, so only the user's own
// changes are stored by "확인".  The editing and clip-art controls and the
// two buttons are the settings page kit's, shared with the album program.
class TfrmConfig : public QDialog, public EditPageControls, public ClipArtPageControls, public DialogButtons
{
    Q_OBJECT

public:
    // What "확인" stored, for the main window to take over.
    struct Stored : EditingSettings
    {
        int clipArtMode = 0;
        QString clipArtPath; // "" when the mode names none
        bool autoUpdate = true;
    };

    explicit TfrmConfig(QWidget *owner = nullptr);
    ~TfrmConfig() override;

    // Creation: folders of the settings key (read, or computed and written),
    // the data folders made, the optical drives listed.
    void FormCreate();
    void FormShow();
    // Stores the user's changes when there are any; says so when the
    // settings cannot be stored.  The dialog then closes with OK.
    void btnOKClick();
    // The radio buttons' effect on the drive list and the folder field.
    void ApplyClipArtChoice();
    void ResetTextBorder();
    void ChooseBorderColor();

    // The manual update: runs OnUpdateNow, which is RunUpdateClient unless
    // a test scripts it.
    void UpdateNow();
    std::function<void(TfrmConfig &)> OnUpdateNow;
    // Runs the update client with the dialog's folders and restart choice
    // and takes over what it left for the updater.
    static void RunUpdateClient(TfrmConfig &dialog);

    TColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(TColor color);
    // Set when "확인" wrote the settings.
    bool HasStored() const { return m_hasStored; }
    const Stored &StoredValues() const { return m_stored; }

    QString PhotoDir;
    QString DocumentsDir;
    QString UpdateWorkDir;
    bool SettingsChanged = false;
    // Set by the clip-art page's controls.
    bool ClipArtChanged = false;
    bool UpdatePending = false;
    bool RestartAfterUpdate = false;
    int UpdateEntryCount = 0;

    QTabWidget *pgEnv = nullptr;
    QWidget *tbEnv1 = nullptr;
    QWidget *tbEnv3 = nullptr;
    QPushButton *btnUpdate = nullptr;
    QCheckBox *chkAutoUpdate = nullptr;
    QCheckBox *chkD7Exe = nullptr;
    QLabel *lblPGUpdate = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildGeneralPage();
    QGroupBox *buildUpdateGroup();
    void buildClipArtPage();
    void buildHiddenUpdatePage();
    void markChanged() { SettingsChanged = true; }
    void markClipArtChanged() { SettingsChanged = ClipArtChanged = true; }
    // The page shows the CD-ROM choice for "none" too, so only a choice the
    // user made there is stored.
    void storeClipArt(SettingsStore &store, Stored &s) const;

    TColor m_borderColor = 15263976;
    bool m_hasStored = false;
    Stored m_stored;
};
