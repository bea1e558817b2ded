#pragma once

#include "photosheet/editpanel/editpanel.h"
#include "photosheet/filecommands/filecommands.h"
#include "photosheet/paperpanel/paperhost.h"
#include "photosheet/printing/printpanel.h"
#include "photosheet/settings/folders.h"

#include <QMainWindow>
#include <QStringList>
#include <memory>

class DesignItem;
class QLabel;
class QStackedWidget;
class QTabBar;
class QToolBox;
class SettingsStore;
class TPaperChoicePanel;
class TPaperSettingsPanel;
class TPhotoEditMenus;
class TProgramHelp;
class TVLDesigner;
enum class TObjectType : std::uint8_t;

// The photo-sheet program's main window: the shell over the tool pane's
// sections (paper choice, paper settings, photo and object commands, print
// settings) and the file commands.  It owns the design surface, the menus,
// the tool bars and the pages, keeps the program's folders, the clip-art
// place and the update flags, answers the designer's events and implements
// each section's host interface.
class TfrmPhotoEdit : public QMainWindow,
                      public PaperPanelHost,
                      public EditPanelHost,
                      public PrintPanelHost,
                      public FileCommandsHost
{
    Q_OBJECT

public:
    // arguments: the program's command-line arguments after its name.
    explicit TfrmPhotoEdit(const QStringList &arguments = {}, QWidget *parent = nullptr);
    ~TfrmPhotoEdit() override;

    // --- life cycle (mainwindowlifecycle.cpp)
    void FormCreate(const QStringList &arguments);
    void FormShow();
    // True when the window may close.
    bool FormCloseQuery();
    void UpdateCaption();
    // The file and drawing commands on while a named design has its paper.
    void UpdateFileActions();
    // Problems met while the window was made (papers skipped, folders that
    // could not be made); shown once in an error box.
    const QStringList &CreationProblems() const { return m_problems; }
    // An update waits for the updater; the program restarts after it.
    bool UpdatePending() const { return m_updatePending; }
    bool AutoUpdate() const { return m_autoUpdate; }
    const ClipArtPlace &ClipArt() const { return m_clipArt; }

    // --- the window's parts
    TPhotoEditMenus &Menus() const { return *m_menus; }
    TPaperChoicePanel &PaperChoice() const { return *m_paperChoice; }
    TPaperSettingsPanel &PaperSettings() const { return *m_paperSettings; }
    TEditPanel &EditPanel() const { return *m_editPanel; }
    TPrintPanel &PrintPanel() const { return *m_printPanel; }
    TFileCommands &FileCommands() const { return *m_fileCommands; }
    TProgramHelp &Help() const { return *m_help; }

    // --- what the sections ask of the window (mainwindowhosts.cpp)
    TVLDesigner &Designer() const override { return *VLDesigner; }
    QAction *Action(const QString &name) const override;
    const PhotoFolders &Folders() const override { return m_folders; }
    void ShowStatus(const QString &text) override;
    bool CloseForNewPaper() override;
    void NameNewDesign() override;
    void PaperPrepared() override;
    QString DesignFileName() const override;
    void RefreshNavigator() override;
    void DesignStateChanged() override;
    void ReturnToDesign(QWidget *page) override;

    // --- commands of the window (mainwindowcommands.cpp)
    // The settings window on the general page (1) or the clip-art page (2).
    void ShowSettingsDialog(int page);
    void FileNewCmdExecute();
    // "용지변경": the paper page, keeping the open design.
    void ChangeSheetCmdExecute();
    // The landscape menu item.
    void FileSheetScapeCmdExecute();
    void tbEditImageClick();
    void pnToolChange();
    // Shows the preview page; false (said so) without a prepared paper.
    bool ShowPrintPreviewPage();
    // On the design page shows the preview; on the preview page prints it
    // (true when the pages were printed).
    bool FilePrintCmdExecute();

    // --- designer events, drawing tools and zoom (mainwindowevents.cpp)
    void VLDesignerResize();
    void VLDesignerDropFiles(const QString &fileName);
    void VLDesignerChangeClipboard();
    void VLDesignerAfterLoadFromFile();
    void VLDesignerAfterSelectedChange(const QList<DesignItem> &objects, int count);
    void VLDesignerAfterUndoInfoChange(int count);
    void VLDesignerAfterDrawObjectTypeChange(TObjectType objectType);
    // sender: the drawing-tool action; its "Tag" property picks the kind.
    void DrawToolSelected(QObject *sender);
    void InsertDrawObject(int left, int top, int right, int bottom);
    void btnZoomOutClick();
    void btnZoomInClick();
    void btnZoomRealClick();
    void FormActivate();

    // Components the code addresses (objectNames as the fields).
    QToolBox *pnTool = nullptr;
    QLabel *pnToolTitle = nullptr;
    QStackedWidget *pgDsp = nullptr;
    QWidget *tbDsp1 = nullptr, *tbDsp2 = nullptr;
    QTabBar *tbEditImage = nullptr;
    QLabel *sbInform0 = nullptr;
    QLabel *sbInform1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // The designer's resize and the window's activation.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // --- form (mainwindowform.cpp)
    void buildForm();
    QWidget *buildPages();
    void wireCommands();
    void bindDesignerSignals();
    // --- life cycle helpers (mainwindowlifecycle.cpp)
    void applySettings(const PhotoSettings &s, const QString &programParent);
    void makeFolders();
    // False (said so; the update stays pending) when the updater did not start.
    bool startUpdater(bool restart);
    // --- commands' helpers
    void setToolPanelsEnabled(bool on);
    void zoomDesigner(int (*next)(int));
    // The design's paper again after a resize or zoom.
    void reapplySheet();
    // Runs a command; an error it leaves unhandled ends it in the error box.
    void guarded(const std::function<void()> &command);

    TVLDesigner *VLDesigner = nullptr;
    TPhotoEditMenus *m_menus = nullptr;
    TPaperSettingsPanel *m_paperSettings = nullptr;
    TPaperChoicePanel *m_paperChoice = nullptr;
    TEditPanel *m_editPanel = nullptr;
    TPrintPanel *m_printPanel = nullptr;
    TFileCommands *m_fileCommands = nullptr;
    TProgramHelp *m_help = nullptr;
    PhotoFolders m_folders;
    ClipArtPlace m_clipArt;
    bool m_autoUpdate = true;
    bool m_updatePending = false;
    bool m_restartAfterUpdate = false;
    // Set by the zoom buttons for the resize that follows.
    bool Zooming = false;
    // False while the window selects a drawing tool the designer chose.
    bool m_toolSyncEnabled = true;
    QStringList m_problems;
    bool m_shown = false;
    // The file named on the command line until the first show has used it.
    QString m_startFile;
};
