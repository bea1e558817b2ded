#pragma once

#include "album/designstep/designcommands.h"
#include "album/photostep/photostep.h"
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

class ClickPanel;
class ColorSelectPanel;
class QAction;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QMenu;
class QRadioButton;
class QPushButton;
class QStackedWidget;
class QToolBar;
class QToolButton;
class ShapeFrame;
class TRecentFiles;
class TVLDesigner;
class TVLDesignerModel;
class TVLPPreview;
class TVLPvLabel;
class TVLPvSheet;
class TVLRuler;
class THtmHelp;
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
class TfrmMain : public QMainWindow, public SelectTaskHost, public PhotoStepHost, public DesignCommandsHost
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
    QImage InterfacePicture(const QString &key) const;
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

    // --- step wizard, album sheets and print-step turns (mainwindowsteps.cpp)
    void btnNextClick();
    void btnPrevClick();
    void UpdateStepButtons();
    // Prev and Next on or off: enabled, black or grey captions, hand or
    // default cursors, the "PrvE"/"PrvD" and "NxtE"/"NxtD" pictures.
    void SetStepButtons(bool prevOn, bool nextOn);
    void SetupAlbumSheets();
    void SetupThumbnailSheet();
    void ApplySheetsToDesigners();
    void PlacePhotosOnPages();
    void PlaceFrameForLabel(int kind, int label);
    void TurnRowImages();
    void TurnRowWordArt();
    void pnDrawBtn2Click();
    void pnDrawBtn3Click();
    void pnDrawBack2Resize();
    void pnCvPreviewResize();
    void tbPageDesignerResize();
    // The busy window of the step changes, shown until the value goes.
    using BusyWindow = std::unique_ptr<TfrmPreviewSet>;
    BusyWindow ShowBusyWindow(const QString &caption, const QString &firstWord);
    // The print step's turns of labels 2, 5, 8 and 11 (mainwindowturns.cpp):
    // each label is kept as stored first, and going back restores it, so a
    // trip to the print step changes no page.
    void TurnMiddleColumn();
    void RestoreMiddleColumn();
    // The print button's caption ("앨범 페이지 인쇄", "앨범 커버 인쇄").
    QString PrintButtonCaption;

    // --- the photo step (album/photostep), and what it asks of this window
    TAlbumPhotoStep &PhotoStep() { return *m_photoStep; }
    QString PhotoAlbumFolder() const override { return AlbumDir; }
    QString PhotoTempFolder() const override { return TempDir; }
    bool PhotoStepShown() const override;

    // --- album design file (mainwindowalbumfile.cpp)
    // True when the album was written.
    bool SaveAlbumFile(const QString &fileName);
    // True when both parts were read.
    bool LoadAlbumFile(const QString &fileName);

    // --- print step (mainwindowprint.cpp)
    void PreparePrintPreview();
    // The preview pnDrawBtn3 shows, built when it has no pages yet.
    void BuildShownPreview();
    // Stores the option controls and rebuilds the shown preview; false (said
    // in an error box, the options still touched) when they were not stored.
    bool SavePrintOptions();
    void PMenuClick(QAction *item);
    void btnPrLstClick();
    void btnPrinterSetClick();
    void btnTestPrintClick();
    // Print options and printing (mainwindowprintoptions.cpp, mainwindowprintjob.cpp).
    void btnZoomPlusClick();
    void btnZoomMinusClick();
    void btnZoomToFitClick();
    void chkClippingClick();
    void chkInnerClick();
    void chkOuterClick();
    void radDirectClick();
    void radMultiClick();
    void btnDefaultClick();
    void btnApplyClick();
    void btnPrintClick();
    // Emptied when step 4 is left backwards and when the album closes.
    void ClearPrinterMenu();
    // One entry per printer of the last preparation, Tag = its index.
    QList<QAction *> PrinterMenuItems;
    // The file the printer set-up's "Print to File" chose, printed to
    // instead of a queue until a printer is chosen again.
    QString PrintFileName;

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
    // print step); a failure is said, and TempDesignFile then stays empty.
    void SaveTempDesign();
    // Save As for the print step: the temp design under a chosen name.
    bool SaveTempDesignAs();
    // Copies the temp design to name; the temp design stays.
    bool CopyTempDesignTo(const QString &name);
    // The twelve [Frame] values by page, "*" for none, joined with "|",
    // into the page designer's frame list.
    void JoinFrameList();
    // The frame list read with an album back into [Frame].
    void SplitFrameList(const QString &frames);
    // Adds a saved or opened album to both recent lists.
    void AddRecentFile(const QString &fileName);

    // --- page cells and designer events (mainwindowcells.cpp)
    void vlPgDesignerAfterUndoInfoChange(int count);
    void vlCvDesignerAfterUndoInfoChange(int count);
    void vlPgDesignerChangeModified();
    void vlCvDesignerChangeModified();
    void vlPgDesignerAfterSelectedChange(const QList<DesignItem> &objects, int count);
    void VLPvLbl1Click(int tag);
    void pnColorSelectColorChange();
    void InsertObjectAt(int left, int top, int right, int bottom);
    void ShowFontState(const CanvasFont &font);

    // --- action states and the cells' pictures (mainwindowedit.cpp)
    void UpdateActions();
    void RefreshPageThumbnails();
    // Every cell frame black.
    void ClearCellMarks();

    // --- undo, cut, copy, paste and delete with the page's frame entries
    // (mainwindowclipboard.cpp).  [Frame] of the working INI names, per
    // page label, the frame the label shows; FrameClip the frame the
    // clipboard holds.
    void EditCancelCmdExecute();
    void EditCutCmdExecute();
    void EditCopyCmdExecute();
    void EditPasteCmdExecute();
    void EditDeleteCmdExecute();
    // The page designer's key, before the designer acts on it.
    void vlPgDesignerKeyDown(int key, Qt::KeyboardModifiers modifiers);

    // --- the window's resize and activation (mainwindowedit.cpp)
    void FormResize();
    void FormActivate();

    // --- the design step's editing commands, and what they ask of this
    // window (mainwindowedit.cpp)
    TAlbumDesignCommands &DesignCommands() const { return *m_designCommands; }
    QWidget &CommandWindow() override { return *this; }
    TVLDesigner *ShownDesigner() const override { return ActiveDesigner(); }
    TVLDesigner &PageDesigner() const override { return *vlPgDesigner; }
    TVLDesigner &CoverDesigner() const override { return *vlCvDesigner; }
    QAction *CommandAction(const QString &name) const override { return Action(name); }
    QFontComboBox &FontNameBox() const override { return *CBFontName; }
    QComboBox &FontSizeBox() const override { return *CBFontSize; }
    bool AlbumOpen() const override { return !FileName.isEmpty(); }
    bool DesignStepShown() const override;
    DesignCommandSettings CommandSettings() const override;
    void AskClipArtFolder() override { ShowEnvironment(2); }
    void InsertObjectIn(int left, int top, int right, int bottom) override;
    void PagesChanged() override { RefreshPageThumbnails(); }
    // Sheets and designers laid out again after a zoom change.
    void DesignerZoomed() override;
    void RunClipboardCommand(ClipboardCommand command) override;

    // --- the step help line (mainwindowstephelp.cpp)
    void ShowStepHelp();

    // --- the page cells' pictures (mainwindowcellpictures.cpp)
    // The page designer's label-picture box for cells of this box: its
    // label pictures come out the size of the cells' label.
    QSize PagePictureBox(const QSize &cellBox) const;
    // A page's picture as its cell shows it: the size of the cell's label.
    QImage CellPicture(int page, const QImage &pagePicture) const;

    // --- recent albums and the help command (mainwindowrecent.cpp)
    // Reopens a recent album; the open one goes only after its work was
    // written or given up.
    void MRUDesignClick(const QString &recentName);
    // A recent entry's menu text: its file name without folder.
    static QString MRUDesignGetItemData(const QString &recentName);
    void HelpContentsCmdExecute();
    // --- the frame picker (mainwindowframes.cpp)
    void VLFrameCmdExecute();
    void btnCloseDspClick();
    void LoadFrameList();
    void lstSelectFrameItemSelected(int nIndex);
    // The bitmaps of the folder whose ".wmf" and "_.wmf" both lie beside
    // them, by name.
    static QStringList CompleteFrameBitmaps(const QString &folder);

    QAction *Action(const QString &name) const { return m_actions.value(name); }
    // The page or cover designer whose tab is shown; null with neither.
    TVLDesigner *ActiveDesigner() const;
    // The twelve cell designers (k = 1..12) and the sheet they show.
    TVLDesignerModel *PageThumbDesigner(int k) const;
    TVLPvSheet *ThumbSheet() const { return m_thumbSheet.get(); }

    // State the window's behaviours share.
    QString FileName;
    QString DocumentsDir;
    QString BaseDir;
    QString AlbumDir, TempDir, HelpDir, TemplateDir, ImageDir;
    QString DefaultDesignPath, DesignDir;
    QString ProgramParentDir;
    QString ClipArtFolder;
    int ClipArtDirGubun = 2;
    QString FrameClip;
    int CurrentLabel = 1;
    bool OpenDirect = false;
    bool NeedsRecreate = false;
    bool ClosingForReplace = false;
    bool SaveEnabledState = false;
    bool PrintOptionsTouched = false;
    bool ShowPrintSetupInfo = false;
    bool ClippingEnabled = true, ClippingInner = true, ClippingOuter = true;
    int ImagePrintMode = 0;
    int MaxImageUndoLevel = 50;
    QString ActivePrinter = QStringLiteral("Printer1");
    QString Printer1Name = QStringLiteral("Printer 1"), Printer2Name = QStringLiteral("Printer 2");
    Extended Printer1LeftMargin = 0, Printer1TopMargin = 0, Printer2LeftMargin = 0, Printer2TopMargin = 0;
    QString DefaultSheetComp, DefaultSheetType, DefaultSheetCode;
    QString TempDesignFile, TempDesignSaveName;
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
    // Step 3.
    QStackedWidget *pgDesigner = nullptr;
    QWidget *tbPageDesigner = nullptr, *tbCoverDesigner = nullptr;
    TVLDesigner *vlPgDesigner = nullptr, *vlCvDesigner = nullptr;
    TVLRuler *vlPgRulerTop = nullptr, *vlPgRulerLeft = nullptr, *vlCvRulerTop = nullptr,
             *vlCvRulerLeft = nullptr;
    TVLPvSheet *shtPreAb = nullptr, *shtPreCv = nullptr;
    TVLPvLabel *vlPgPvLbl = nullptr, *vlCvPvLbl = nullptr;
    std::array<TVLPvLabel *, 12> VLPvLbl{};
    std::array<ShapeFrame *, 12> shpLbl{};
    QWidget *pnDrawBack2 = nullptr, *pnDraw2 = nullptr;
    ClickPanel *pnDrawBtn2 = nullptr;
    QLabel *lblDrawBtn2 = nullptr, *imgArrow3 = nullptr, *imgArrow4 = nullptr;
    QWidget *pnAlbumFrame = nullptr;
    QListWidget *lstSelectFrame = nullptr;
    QPushButton *btnCloseDsp = nullptr;
    // The frame picker's bitmaps in the list's order (file names).
    QStringList flstTemp;
    QFontComboBox *CBFontName = nullptr;
    QComboBox *CBFontSize = nullptr;
    ColorSelectPanel *pnColorSelect = nullptr;
    // Step 4.
    TVLPPreview *vlPgPreview = nullptr, *vlCvPreview = nullptr;
    QWidget *pnCvPreview = nullptr, *pnPgPreview = nullptr;
    ClickPanel *pnDrawBtn3 = nullptr;
    QLabel *lblDraw2 = nullptr, *imgArrow5 = nullptr, *imgArrow6 = nullptr;
    QWidget *pnPrinterSet = nullptr;
    QPushButton *btnPrLst = nullptr, *btnPrinterSet = nullptr, *btnTestPrint = nullptr;
    QLabel *imgVArrow = nullptr;
    QMenu *ppPrinters = nullptr;
    QPushButton *btnPrint = nullptr, *btnDefault = nullptr, *btnApply = nullptr;
    QPushButton *btnZoomPlus = nullptr, *btnZoomMinus = nullptr, *btnZoomToFit = nullptr;
    QRadioButton *radDirect = nullptr, *radMulti = nullptr;
    QCheckBox *chkClipping = nullptr, *chkInner = nullptr, *chkOuter = nullptr;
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
    // Step 4's printer and option column (mainwindowprintpanel.cpp).
    QWidget *buildPrintPanel(QWidget *parent);
    void fillPrinterMenu(TVLPPreview &preview);
    // The option controls show the stored options.
    void showStoredPrintOptions();
    // The apply question when the options were touched; false when the
    // user's Yes could not store them.
    bool askApplyPrintOptions();
    QWidget *buildStep3();
    QWidget *buildDesignerTab(const char *name, TVLDesigner *&designer, TVLRuler *&top, TVLRuler *&left,
                              TVLPvSheet *&sheet, const char *sheetName);
    QWidget *buildPageCells(QWidget *parent);
    QWidget *buildStep4();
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
    bool writeAlbum(const QString &fileName, bool marksSaved);
    // The save dialog until a name is confirmed (an existing file only
    // after Yes to the overwrite question); "" when cancelled.
    QString askSaveName();
    // The album now lives in fileName: its name, caption, recent lists,
    // and both designers saved.
    void nameAlbum(const QString &fileName);
    // The print step's save: the temp design made on entering the step
    // (the pages before their turn) copied to name, or the error box.
    bool storeTempDesign(const QString &name);

    // The cells' pictures copied again after their designers drew them
    // (mainwindowcellpictures.cpp).
    void restoreCellPictures();

    // --- life cycle helpers (mainwindowlifecycle.cpp): FormCreate's steps
    // in their order.
    void openFirstPages();
    void setUpFolders();
    void resetWindowState();
    void showFormPictures();
    void markFirstCell();
    void finishCreate();
    void setUpDesigners();
    void makeThumbDesigners();
    void bindCells();
    void refreshNavigators();
    void setUpHelp();
    // The frame picker inside pnAlbumFrame (mainwindowframes.cpp).
    void buildFramePicker();
    // The designer area changed width with the frame picker.
    void frameAreaResized();
    void readCommandLine(const QStringList &arguments);

    // --- step helpers (mainwindowsteps.cpp)
    void enterDesignFromPhotos();
    void enterPrintStep();
    void leaveDesignForPhotos();
    void leavePrintStep();
    // After each Next and Prev: cells, buttons, help, cell frame 1 red.
    void afterStepChange(bool prev);
    void showDesigner(QWidget *tab);
    // The page preview over the cover preview, whole or slid aside as
    // pnDrawBtn3's Tag says.
    void placePagePreview();
    void setPrintCaption(const QString &caption);
    // --- frame entry helpers (mainwindowclipboard.cpp)
    void bindEditCommands();
    // Before a copy or cut on the designer: FrameClip takes the label's
    // frame when the first item is a frame, else nothing; a cut of a frame
    // empties the label's entry.
    void noteClipFrames(TVLDesigner &designer, bool cut);
    // Before the page designer's paste: a frame on the clipboard replaces
    // the label's frames.
    void replaceFrameForPaste();
    // Before the page designer's delete: the entry goes with its frame.
    void noteDeletedFrames();
    // The label's entry named after the frame it shows, or emptied.
    void syncFrameEntry();
    // The [Frame] name of a frame picture: the template folder's frame
    // whose metafiles hold these bytes; "" for none.
    QString frameNameOf(const QByteArray &picture) const;
    // --- cell helpers (mainwindowcells.cpp)
    // An action's enabled state, set only when it differs; none for a
    // command this window does not have.
    void setActionEnabled(const char *name, bool on);
    // The cell of the page designer's current label takes its picture.
    void updateCell();
    void designerModifiedChanged(TVLDesigner &designer, TVLPvLabel &navigator, bool cells);
    // A picture object turned by half a turn through the photo editor; false
    // (the picture as it was) when the editor wrote no turned picture.
    bool turnPicture(TVLImage &image);

    // The middle column's labels as stored before the print step's turns:
    // the label file's bytes, empty for a label without content.
    struct UprightLabel
    {
        bool content = false;
        QByteArray bytes;
    };
    std::map<int, UprightLabel> m_uprightLabels;

    std::unique_ptr<TAlbumPhotoStep> m_photoStep;
    std::unique_ptr<TAlbumDesignCommands> m_designCommands;
    std::array<std::unique_ptr<TVLDesignerModel>, 12> m_pageThumbDesigners;
    std::unique_ptr<TVLPvSheet> m_thumbSheet;
    QHash<QString, QAction *> m_actions;
    QStringList m_problems;
    bool m_shown = false;
    bool m_destroyed = false;
};
