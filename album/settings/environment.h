#pragma once

#include "appkit/settings/settingspages.h"
#include "platform/core/tcolor.h"

#include <QDialog>

class PaintBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QStackedWidget;
class QToolButton;

// "환경설정" of the album program: undo limits, the text-box marks, screen
// clipping, the print notice, the design folder and the clip-art folder.
// The main window fills it (ShowEnvironment), FormShow starts it unchanged,
// and OK stores the user's changes in the album's settings key; the main
// window takes over what was stored.  Tests drive it without exec().  The
// editing and clip-art controls and the two buttons are the settings page
// kit's, shared with the photo-sheet program.
class TfrmEnvironment : public QDialog,
                        public EditPageControls,
                        public ClipArtPageControls,
                        public DialogButtons
{
    Q_OBJECT

public:
    // What OK stored, for the main window to apply.
    struct Stored : EditingSettings
    {
        QString defaultSheetComp, defaultSheetType, defaultSheetCode;
        bool showPrintSetupInfo = false;
        QString defaultDesignPath;
        int clipArtDirGubun = 2;
        QString clipArtFolder;
        bool autoUpdate = true;
    };

    // The colour Reset puts back ($E8E8E8, not the stored default $E0E0E0).
    static constexpr TColor kResetBorderColor = 15263976;
    static constexpr int kResetBorderLength = 4;

    explicit TfrmEnvironment(QWidget *owner = nullptr);
    ~TfrmEnvironment() override;

    // Handlers.
    void FormCreate();
    void FormShow();
    // sender: btnEnv1, btnEnv2 or btnEnv3 (their Tag is the page).
    void btnEnv1Click(QToolButton *sender);
    void seMaxUndoLevelChange();
    void cbTextBorderClick();
    void seBorderLengthChange();
    void BorderColorPanelClick();
    void btResetClick();
    void pbPreviewBorderPaint(QPainter &painter);
    void btInitDefaultPathClick();
    void rbCdromClick();
    void deDesignPathChange();
    void chkAutoUpdateClick();
    void chkShowPrintSetupInfoClick();
    // Stores the changes when there are any, then closes with OK.  Settings
    // that cannot be written are said in the error box and not applied.
    void btnOKClick();

    // Page 1 (settings) or 2 (clip art), as the window opens on it.
    void ShowPage(int page);
    TColor BorderColor() const { return m_borderColor; }
    void SetBorderColor(TColor color);
    bool HasStored() const { return m_hasStored; }
    const Stored &StoredValues() const { return m_stored; }

    // The window's own state, filled by the main window.
    bool FChanged = false;
    QString DefaultSheetComp, DefaultSheetType, DefaultSheetCode;
    // The main window's: FormShow shows it, OK stores the box.
    bool ShowPrintSetupInfo = false;
    // Where "the drive of the program" keeps its clip art.
    QString ProgramParentDir;
    QString DocumentsDir;

    QStackedWidget *pgEnv = nullptr;
    QToolButton *btnEnv1 = nullptr, *btnEnv2 = nullptr, *btnEnv3 = nullptr;
    QWidget *tbEnv1 = nullptr, *tbEnv3 = nullptr, *tbEnv4 = nullptr;
    QCheckBox *chkShowPrintSetupInfo = nullptr;
    QPushButton *btInitDefaultPath = nullptr;
    PaintBox *pbPreviewBorder = nullptr;
    QLineEdit *deDesignPath = nullptr;
    QPushButton *btnDesignPath = nullptr;
    QCheckBox *chkAutoUpdate = nullptr;
    QLabel *lblUInfo = nullptr;

private:
    QWidget *buildPageButtons();
    void buildEditPage();
    QWidget *buildBorderPreview(QWidget *group);
    QGroupBox *buildFolderGroup();
    void connectEditPage();
    void buildClipArtPage();
    void buildUpdatePage();
    void updateResetButton();
    void markChanged() { FChanged = true; }

    TColor m_borderColor = kResetBorderColor;
    bool m_hasStored = false;
    Stored m_stored;
};
