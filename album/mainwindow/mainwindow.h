#pragma once

#include "album/designstep/designcommands.h"
#include "album/designstep/designstep.h"
#include "album/photostep/photostep.h"
#include "album/printstep/printstep.h"
#include "album/settings/albumsettings.h"
#include "album/smallwindows/selecttask.h"
#include "appkit/about/about.h"
#include "designlib/objects/objecttype.h"
#include "platform/core/numbers.h"
#include "platform/core/tcolor.h"
#include "platform/graphics/canvasrecords.h"

#include <QHash>
#include <QImage>
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <map>
#include <memory>

namespace DesignFile {
struct ReadDesign;
}

class ClickPanel;
class ColorSelectPanel;
class QAction;
class QComboBox;
class QFontComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QMenu;
class QPushButton;
class QStackedWidget;
class QToolBar;
class QToolButton;
class ShapeFrame;
class TRecentFiles;
class TVLDesigner;
class TVLDesignerModel;
class TVLPvLabel;
class TVLPvSheet;
class TVLRuler;
class THtmHelp;
class BusyNotice;
class TfrmPreviewSet;
class TfrmPrintSetupInfo;
class TfrmSelectTask;
class DesignItem;
class TVLImage;

// The album program's main window: a four-step wizard (start picture,
// photos, page and cover design, print) over the page designer, the cover
// designer and the twelve invisible designers of the page cells, with the
// album's folders and settings.  Each behaviour of the window has its own
// source file, named at its section below.
class TfrmMain : public QMainWindow,
                 public SelectTaskHost,
                 public PhotoStepHost,
                 public DesignCommandsHost,
                 public DesignStepHost,
                 public PrintStepHost
{
    Q_OBJECT

public:
    // arguments: the program's command-line arguments after its name.
    explicit TfrmMain(const QStringList &arguments = {}, QWidget *parent = nullptr);
    ~TfrmMain() override;

    // The start window, the busy window and the print notice the program
    // makes with this window (not owned).
    void SetForms(TfrmSelectTask *selectTask, TfrmPreviewSet *previewSet, TfrmPrintSetupInfo *printSetupInfo);
    TfrmSelectTask *frmSelectTask = nullptr;
    TfrmPreviewSet *frmPreviewSet = nullptr;
    TfrmPrintSetupInfo *frmPrintSetupInfo = nullptr;

    // --- life cycle (mainwindowlifecycle.cpp)
    void FormCreate(const QStringList &arguments);
    void FormShow();
    // True when the window may close.
    bool FormCloseQuery();
    void FormClose();
    void FormDestroy();
    // "끝내기".
    void mm8Click();
    // "Mireva Folibook 정보": the about window, modal.
    void MirevaFolibook1Click();
    void UpdateCaption();
    void ResolveDesignFolder();
    void RecreateDesigners();
    // Message 1025 to the start window: a queued call, run once the
    // current event is done.
    void PostStartWindowMessage();
    // Empties TempDir of the album's own files, then puts BaseDir's "$.$$$"
    // back into it (window close, Close).
    void EmptyTempFolder();
    // A picture the working INI's [IMAGE] names; an empty one when missing.
    QImage InterfacePicture(const QString &key) const override;
    // Problems met while the window was made (folders that could not be
    // made, settings that could not be read); shown once in an error box.
    const QStringList &CreationProblems() const { return m_problems; }
    // What the about window shows.
    static AboutProgram AboutWindowProgram();

    // --- what the start window asks of this window (mainwindowrecent.cpp)
    QWidget &HostWindow() override { return *this; }
    QStringList RecentAlbums() const override;
    void StartNewAlbum() override;
    void OpenAlbum(const QString &recent) override;

    // --- settings (mainwindowsettings.cpp)
    void LoadSettings();
    // The settings window on page 1, or on the clip-art page (2).
    void ShowEnvironment(int page);
    void FileEnvironmentCmdExecute();

    // --- step wizard and album sheets (mainwindowsteps.cpp); the photos on
    // the pages (mainwindowturns.cpp)
    void btnNextClick();
    void btnPrevClick();
    void UpdateStepButtons();
    // Prev and Next on or off: enabled, black or grey captions, hand or
    // default cursors, the "PrvE"/"PrvD" and "NxtE"/"NxtD" pictures.
    void SetStepButtons(bool prevOn, bool nextOn);
    void SetupAlbumSheets();
    void SetupThumbnailSheet();
    void ApplySheetsToDesigners();
    // Puts the working photos and the cover photo into the designers;
    // answers a line for each chosen photo that could not be placed.
    QStringList PlacePhotosOnPages();
    // Tells the user which photos are not in the album.
    void ReportMissingPhotos(const QStringList &missing);
    void tbPageDesignerResize();
    // The busy window of the step changes, shown until the value goes;
    // every box asked meanwhile opens with the busy window out of its way.
    using BusyWindow = std::unique_ptr<BusyNotice>;
    BusyWindow ShowBusyWindow(const QString &caption, const QString &firstWord);

    // --- the photo step (album/photostep), and what it asks of this window
    TAlbumPhotoStep &PhotoStep() { return *m_photoStep; }
    QString PhotoAlbumFolder() const override { return AlbumDir; }
    QString PhotoTempFolder() const override { return TempDir; }
    bool PhotoStepShown() const override;

    // --- album design file (mainwindowalbumfile.cpp)
    // True when the album was written; otherwise *reason says why.
    bool SaveAlbumFile(const QString &fileName, QString *reason = nullptr);
    // True when both parts were read.
    bool LoadAlbumFile(const QString &fileName);
    // Reads an album without touching the open one; false (said so,
    // naming the file) when it cannot be opened, also where the working
    // folders or the working INI cannot take it (a folder removed is made
    // again first).
    bool ReadAlbumFile(const QString &fileName, DesignFile::ReadDesign &file);
    // What ReadAlbumFile read given to both designers; true when both
    // parts were read.
    bool ApplyAlbumFile(const DesignFile::ReadDesign &file);

    // --- print step (album/printstep)
    TAlbumPrintStep &PrintStep() { return *m_printStep; }
    bool CoverDesignShown() const override;
    // The print step's and the design step's question alike: the cells
    // wait while it holds the page designer.
    bool PrintStepShown() const override;
    TVLPvLabel &PageNavigator() override { return *DesignStep().vlPgPvLbl; }
    QString WorkingIniFile() const override;
    AlbumEditRun TurnEditRun() override;

    // --- file commands (mainwindowfiles.cpp)
    void FileNewCmdExecute();
    void FileOpenCmdExecute();
    // True unless the user cancelled its save question.
    bool FileCloseCmdExecute();
    // True when the album was written (a failure was said in a box).
    bool FileSaveCmdExecute();
    // True when the album was written under the chosen name.
    bool FileSaveAsCmdExecute();
    // The album written to a new temp design in TempDir (on entering the
    // print step) and held in memory, which the print step's saves store
    // whatever becomes of the file; on failure TempDesignFile and
    // TempDesignBytes stay empty and the answer says what that copy is and
    // why it was not made ("" once written).
    QString SaveTempDesign();
    // The temporary folder and the cover designer's own folder made again
    // where they were removed while the program runs; the folder that
    // could not be made and why ("" when both are there).
    QString MakeWorkingFolders();
    // Save As for the print step: the temp design under a chosen name.
    bool SaveTempDesignAs();
    // Writes the temp design to name; the temp design stays.  On failure
    // the earlier file stays and *reason says why.
    bool CopyTempDesignTo(const QString &name, QString *reason = nullptr);
    // The twelve [Frame] values by page, "*" for none, joined with "|",
    // into the page designer's frame list.
    void JoinFrameList();
    // The frame list read with an album back into [Frame].
    void SplitFrameList(const QString &frames);
    // Adds a saved or opened album to both recent lists.
    void AddRecentFile(const QString &fileName);

    // --- action states and the cells' pictures (mainwindowedit.cpp)
    void UpdateActions();
    void RefreshPageThumbnails() override;
    // Every cell frame black.
    void ClearCellMarks() override;

    // --- the window's resize and activation (mainwindowedit.cpp)
    void FormResize();
    void FormActivate();

    // --- the design step's editing commands, and what they ask of this
    // window (mainwindowedit.cpp)
    TAlbumDesignCommands &DesignCommands() const { return *m_designCommands; }
    QWidget &CommandWindow() override { return *this; }
    TVLDesigner *ShownDesigner() const override { return DesignStep().ActiveDesigner(); }
    TVLDesigner &PageDesigner() const override { return *DesignStep().vlPgDesigner; }
    TVLDesigner &CoverDesigner() const override { return *DesignStep().vlCvDesigner; }
    QAction *CommandAction(const QString &name) const override { return Action(name); }
    QFontComboBox &FontNameBox() const override { return *DesignStep().CBFontName; }
    QComboBox &FontSizeBox() const override { return *DesignStep().CBFontSize; }
    bool AlbumOpen() const override { return !FileName.isEmpty(); }
    bool DesignStepShown() const override;
    DesignCommandSettings CommandSettings() const override;
    void AskClipArtFolder() override { ShowEnvironment(2); }
    void InsertObjectIn(int left, int top, int right, int bottom) override;
    void PagesChanged() override { RefreshPageThumbnails(); }
    // Sheets and designers laid out again after a zoom change.
    void DesignerZoomed() override;

    // --- the step help line (mainwindowstephelp.cpp)
    void ShowStepHelp();

    // --- recent albums and the help command (mainwindowrecent.cpp)
    // Reopens a recent album; the open one goes only after its work was
    // written or given up.
    void MRUDesignClick(const QString &recentName);
    // A recent entry's menu text: its file name without folder.
    static QString MRUDesignGetItemData(const QString &recentName);
    void HelpContentsCmdExecute();
    QAction *Action(const QString &name) const override { return m_actions.value(name); }
    // Step 3: the designers, the page cells and the frame picker.
    TAlbumDesignStep &DesignStep() const { return *m_designStep; }
    // --- what the design step asks of this window
    QString AlbumFolder() const override { return AlbumDir; }
    QString TemplateFolder() const override { return TemplateDir; }
    void DesignModified(bool modified) override;
    void LayOutSheets() override;
    void EnableFontActions(bool on) override { DesignCommands().EnableFontActions(on); }

    // State the window's behaviours share.
    QString FileName;
    QString DocumentsDir;
    QString BaseDir;
    QString AlbumDir, TempDir, HelpDir, TemplateDir, ImageDir;
    QString DefaultDesignPath, DesignDir;
    QString ProgramParentDir;
    QString ClipArtFolder;
    int ClipArtDirGubun = 2;
    bool OpenDirect = false;
    bool NeedsRecreate = false;
    bool ClosingForReplace = false;
    bool SaveEnabledState = false;
    bool ShowPrintSetupInfo = false;
    int MaxImageUndoLevel = 50;
    // The two printers' names and offsets the margin window keeps.
    PrinterProfiles Printers;
    QString DefaultSheetComp, DefaultSheetType, DefaultSheetCode;
    QString TempDesignFile, TempDesignSaveName;
    QByteArray TempDesignBytes;
    // Where the temp design's two parts start, for when it becomes the
    // album's file.
    QList<qint64> TempDesignParts;
    // The internal clipboard both visible designers copy into and paste from.
    std::shared_ptr<QByteArray> ClipboardStream;
    // The folder of the label-making product's picture module.
    QString ResourceModule;

    // Components the code addresses (objectNames as the fields).
    QStackedWidget *pgMain = nullptr;
    QWidget *tbStep1 = nullptr, *tbStep2 = nullptr, *tbStep3 = nullptr, *tbStep4 = nullptr;
    ClickPanel *btnPrev = nullptr, *btnNext = nullptr;
    QLabel *lblPrev = nullptr, *lblNext = nullptr, *imgPrev = nullptr, *imgNext = nullptr;
    QLabel *imgStp = nullptr, *lblInfo = nullptr;
    // Files, menus and help.
    QToolBar *tbrMain = nullptr, *tbrZoom = nullptr;
    QMenu *mm3 = nullptr, *pmRecentMfb = nullptr;
    TRecentFiles *MRUDesign = nullptr, *MRUDesign2 = nullptr;
    THtmHelp *helpVelmora = nullptr;
    QAction *mmHelp1 = nullptr;
    // The open and save dialogs' filters.
    QString odDesignFilter, sdDesignFilter;
    QString odDesignInitialDir;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // --- opening an album (mainwindowfiles.cpp)
    // The design step showing the album just read: its sheets set up again,
    // every page cell and preview refreshed, pages upright and the cover
    // turned.
    void showOpenedAlbum();

    // --- form (mainwindowform.cpp)
    void buildForm();
    void buildActions();
    void buildMenus();
    void buildToolBars();
    QWidget *buildStep1();
    QWidget *buildStepBar();
    ClickPanel *buildStepButton(const char *button, const char *picture, const char *caption,
                                const QString &text, QLabel *&pictureLabel, QLabel *&captionLabel);
    QAction *addAction(const char *name, const QString &caption, int tag = 0);
    // Keeps the slide panels as large as their backs.
    bool eventFilter(QObject *watched, QEvent *event) override;

    // --- album file and file command helpers (mainwindowalbumfile.cpp,
    // mainwindowfiles.cpp)
    // marksSaved: the album's own file (the designers count as saved), not
    // a copy such as the temp design.
    bool writeAlbum(const QString &fileName, bool marksSaved, QString *reason = nullptr,
                    QList<qint64> *partStarts = nullptr);
    // The save error box, naming the file and why.
    void showSaveError(const QString &fileName, const QString &reason);
    // The save dialog until a name is confirmed (an existing file only
    // after Yes to the overwrite question); "" when cancelled.
    QString askSaveName();
    // The album now lives in fileName: its name, caption, recent lists,
    // and both designers saved.
    void nameAlbum(const QString &fileName);
    // The print step's save: the temp design made on entering the step
    // (the pages before their turn) copied to name, or the error box.
    bool storeTempDesign(const QString &name);
    // Before the user's save: true when the album file keeps every text,
    // or the user agrees that those it cannot hold become "?".
    bool mayLoseTexts();

    // --- life cycle helpers (mainwindowlifecycle.cpp): FormCreate's steps
    // in their order.
    void openFirstPages();
    void setUpFolders();
    void resetWindowState();
    void showFormPictures();
    void markFirstCell();
    void finishCreate();
    // The design step's designers set up, the commands bound to them.
    void setUpDesigners();
    void setUpHelp();
    void readCommandLine(const QStringList &arguments);

    // --- step helpers (mainwindowsteps.cpp)
    // Answers the photos that could not be placed.
    QStringList enterDesignFromPhotos();
    // The print step entered, or the design step kept as it was where the
    // pages could not be turned for printing.  Both answer what went wrong
    // on the way (with what could not be put back as it was before the
    // print step), for one box once the step stands; "" when nothing did.
    QString enterPrintStep();
    void leaveDesignForPhotos();
    QString leavePrintStep();
    // The temp design deleted, when there is one.
    void removeTempDesign();
    // After each Next and Prev: cells, buttons, help, the frame of the cell
    // of the page shown red.
    void afterStepChange(bool prev);
    // The editing commands bound to the design step and the window
    // (mainwindowform.cpp).
    void bindEditCommands();
    // An action's enabled state, set only when it differs; none for a
    // command this window does not have (mainwindowlifecycle.cpp).
    void setActionEnabled(const char *name, bool on);
    std::unique_ptr<TAlbumPhotoStep> m_photoStep;
    std::unique_ptr<TAlbumDesignCommands> m_designCommands;
    std::unique_ptr<TAlbumDesignStep> m_designStep;
    std::unique_ptr<TAlbumPrintStep> m_printStep;
    QHash<QString, QAction *> m_actions;
    QStringList m_problems;
    bool m_shown = false;
    bool m_destroyed = false;
};
