#pragma once

#include "appkit/about/about.h"
#include "appkit/common/files.h"
#include "appkit/common/winversion.h"
#include "appkit/designfile/designfile.h"
#include "designlib/designer/files/designerpart.h"
#include "photosheet/catalogue/catalogue.h"
#include "photosheet/settings/photosettings.h"

#include <QHash>
#include <QMainWindow>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

class PrintDevice;
class QAction;
class QCheckBox;
class QComboBox;
class QFontComboBox;
class QGridLayout;
class QMenu;
class QRadioButton;
class ColorSelectPanel;
class TVLCustomLabel;
class TVLGraphic;
class TVLImage;
class TfrmImageEdit;
class DesignItem;
enum class TObjectType : std::uint8_t;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QStackedWidget;
class QTabBar;
class QToolBox;
class QToolButton;
class TfrmConfig;
class TVLDesigner;
class SettingsStore;
class TVLPPreview;
class TVLPvLabel;
class TVLPvSheet;
class THtmHelp;

// The photo-sheet program's main window: the design surface, the paper
// zones, the sheet views and the print preview, with the program's folders,
// the design's file name, the chosen paper and the update flags.
class TfrmPhotoEdit : public QMainWindow
{
    Q_OBJECT

public:
    // arguments: the program's command-line arguments after its name.
    explicit TfrmPhotoEdit(const QStringList &arguments = {}, QWidget *parent = nullptr);
    ~TfrmPhotoEdit() override;

    // --- lifecycle (mainwindowlifecycle.cpp)
    void FormCreate(const QStringList &arguments);
    void FormShow();
    bool FormCloseQuery();
    void UpdateCaption();
    void UpdateFileActions();
    // A named design with its paper: what drawing, saving and dropping need.
    bool HasDesignOnPaper() const;
    void EnableEditActions(bool on);
    void EnableImageActions(bool on);
    void EnableFontActions(bool on);
    // Enables a control only when its state differs.
    static void SetControlEnabled(QWidget *control, bool on);
    // The kind name the properties menu item shows for the one selected
    // object: "화살표 " for a line with heads, "둥근사각형 " for a rounded
    // rectangle, else the object's own; "" unless exactly one object is
    // selected.
    QString SelectedObjectKindName() const;
    // Problems met while the window was made (papers skipped, folders that
    // could not be made); shown once in an error box.
    const QStringList &CreationProblems() const { return m_problems; }

    // --- paper catalogue (mainwindowsheets.cpp)
    void LoadPaperZones();
    // Loads a paper into the print start-position preview and the status
    // bar; false (said so, nothing changed) for a paper that does not read
    // or cannot be laid out.
    bool LoadSheetDefinition(const QString &code);
    void PrepareSheetPreview();
    bool ApplySheetToDesigner();
    // The designer draws its label images for the navigator's box.
    void SyncNavigatorImageBox();
    // The navigator and the status bar show the paper as the design lies.
    void ShowPaperOrientation();
    void ZoneItemClicked(const QString &code);
    void ZoneItemDoubleClicked(const QString &code);

    // --- design files and file commands (mainwindowfiles.cpp)
    bool SaveDesignFile(const QString &fileName);
    DesignFile::LoadOutcome LoadDesignFile(const QString &fileName);
    void FileNewCmdExecute();
    void FileOpenCmdExecute();
    void FileSaveCmdExecute();
    // True when the design was saved under the chosen name.
    bool FileSaveAsCmdExecute();
    void FileCloseCmdExecute();
    // "용지변경": the paper page, keeping the open design (mainwindowmenus.cpp).
    void ChangeSheetCmdExecute();
    void ShowSettingsDialog(int page);
    // --- the album program (mainwindowalbum.cpp)
    // Hands an album file to the album program.
    void OpenAlbumFile(const QString &fileName);
    // True when the album program is installed beside this one.
    bool AlbumInstalled() const;
    // The album commands are off while it is not.
    void EnableAlbumCommands();

    // The settings dialog is made with it; tests use it to drive the dialog.
    static void SetConfigHook(std::function<void(TfrmConfig &)> hook);

    // --- editing, object, text, colour and picture commands (mainwindowedit.cpp,
    // mainwindowtext.cpp, mainwindowpicture.cpp)
    // sender: the drawing-tool action; its "Tag" property picks the kind.
    void DrawToolSelected(QObject *sender);
    void InsertDrawObject(int left, int top, int right, int bottom);
    void EnableAlignButtons(int count);
    void EditCancelCmdExecute();
    void EditCutCmdExecute();
    void EditCopyCmdExecute();
    void EditPasteCmdExecute();
    void EditDeleteCmdExecute();
    void EditSelectAllCmdExecute();
    void EditPropertyCmdExecute();
    void U1Click();
    void EditInsertSymbolCmdExecute();
    void tbBringToFrontClick();
    void tbSendToBackClick();
    void tbObjBindClick();
    void tbObjReleaseClick();
    void ObjLockCmdExecute();
    void tbObjAdjustCenterClick();
    void tbObjSameLabelClick();
    // The alignment buttons (Tags 95..102) and menu items (the codes).
    void tbObjHorzLeftClick(QObject *sender);
    // sender Tag 1 the font name, 2 the size, anything else the style buttons.
    void FontNameCmdExecute(QObject *sender);
    // Horizontal: 0 left, 1 centre, 2 right; vertical: 0 top, 1 centre, 2 bottom.
    void FontHArCmdExecute(int which);
    void FontVArCmdExecute(int which);
    void radTranClick();
    void radLineClick();
    void pnColorSelectColorChange();
    // The colour panel is on while the target it colours is.
    void UpdateColourPanel();
    void ImageEditCmdExecute();
    void ImageSaveFileCmdExecute();
    // sender Tag 50 horizontal, 51 vertical.
    void ImageVFlipCmdExecute(QObject *sender);
    // sender Tag 63 clockwise, 64 counter-clockwise.
    void Image90CWCmdExecute(QObject *sender);
    void mnCutClick();
    void mnCopyClick();
    void mnPasteClick();
    void mnDeleteClick();
    void btnPasteAllClick();
    // The save-picture dialog; tests replace it.  Empty: cancelled.
    using SaveDialogRunner =
        std::function<QString(QWidget *parent, const QString &filter, const QString &defaultSuffix)>;
    static void SetSaveDialogRunner(SaveDialogRunner runner);
    // The photo editor before it runs (modal or quick); tests use it.
    static void SetImageEditHook(std::function<void(TfrmImageEdit &)> hook);
    QToolButton *tool(const char *name) const;

    // --- designer events and selection-dependent state (mainwindowevents.cpp)
    void VLDesignerResize();
    void VLDesignerDropFiles(const QString &fileName);
    void VLDesignerChangeModified();
    void VLDesignerChangeClipboard();
    void VLDesignerAfterLoadFromFile();
    void VLDesignerAfterSelectedChange(const QList<DesignItem> &objects, int count);
    void VLDesignerAfterUndoInfoChange(int count);
    void VLDesignerAfterDrawObjectTypeChange(TObjectType objectType);
    void PMObjectPopup();
    void PMDesignerPopup();
    void tbLineArrowClick();
    void tbShapeClick();
    void pmInsertPopup(const QPoint &screenPos);
    void btnZoomOutClick();
    void btnZoomInClick();
    void btnZoomRealClick();
    void pmRulerClick();
    void FormActivate();
    void VLPreviewNewPage();
    void VLPreviewPageChange(int pageNum);
    // The drop point in designer client pixels; tests set it.
    static void SetDropPointSource(std::function<QPoint()> source);
    bool Zooming = false;
    bool OrientationChanging = false;
    bool WindowActivated = false;
    QFontComboBox *CBFontName = nullptr;
    QComboBox *CBFontSize = nullptr;
    QRadioButton *radFont = nullptr, *radLine = nullptr, *radFill = nullptr;
    QToolButton *radTran = nullptr;
    ColorSelectPanel *pnColorSelect = nullptr;
    QMenu *pmObject = nullptr, *pmDesigner = nullptr, *pmInsert = nullptr, *pmEdit = nullptr;

    // --- print preview and print settings (printpreview.cpp)
    // Lays the design into VLPreview as the preview page shows it.
    void BuildPrintPreview();
    // Stores and applies the settings of npgPrnSet, then lays out every used
    // label; without a settings store they hold for this session only.
    void ApplyPrintSettings();
    // The colour the LineColorPanel shows.
    TColor LineColor() const;
    void SetLineColor(TColor color);
    // The system's version flags the clipping exceptions test; tests set
    // those of older systems.
    std::uint32_t WindowsVersionFlags = GetWindowsVersionFlags();

    // --- help and about (helpabout.cpp)
    // Makes the help pages available and binds the help component.
    void SetUpHelp();
    void ShowHelpContents();
    void ShowAbout();
    // What this program's about window shows.
    static AboutProgram AboutWindowProgram();
    // Copies our help pages into helpDir when its help file is missing;
    // false when they could not be put there.
    static bool InstallHelpPages(const QString &helpDir);
    THtmHelp *helpVelmora = nullptr;

    // --- file, print and preview commands (mainwindowcommands.cpp)
    void FileSheetScapeCmdExecute();
    void chkSheetClick();
    void tbEditImageClick();
    void pnToolChange();
    // Shows the preview page; false (said so) without a prepared paper.
    bool ShowPrintPreviewPage();
    void ReturnToDesign(QWidget *page);
    // On the design page shows the preview; on the preview page prints it
    // (true when the pages were printed).
    bool FilePrintCmdExecute();
    void LineColorPanelClick();
    void cbPrnLineClick();
    void btnApplyClick();
    void btnPrintSetClick();
    void btnSetMarginClick();
    // True when the page was printed.
    bool btnTestPrintClick();
    void FilePrnMFBExecute();
    void FileEnvironmentCmdExecute();
    void N18Click();
    void Pelorin1Click();
    // The printer set-up dialog; tests replace it.  printerName in: the
    // current printer, out: the chosen one; false when cancelled.
    // outputFile in: the file printed to, out: the chosen one ("" for a
    // printer queue).
    using PrinterSetupRunner =
        std::function<bool(QWidget *parent, QString &printerName, QString &outputFile)>;
    static void SetPrinterSetupRunner(PrinterSetupRunner runner);
    // Where the preview and the test page print (not owned); none means the
    // current printer.
    void SetPrintDevice(PrintDevice *device);
    QLabel *pnToolTitle = nullptr;
    // The PDF file the print dialog chose; empty: the printer queue.
    QString PrintFileName;

    TVLDesigner *Designer() const { return VLDesigner; }
    QAction *Action(const QString &name) const { return m_actions.value(name); }

    // State.
    QString DocumentsDir;
    QString BaseDirectory;
    QString PhotoDir, PhotoHelpDir, PhotoTempDir, PhotoImageDir, PhotoTemplateDir, PhotoImgTempDir;
    QString DefaultDesignPath;
    QString ImageSearchDir;
    QString ClipArtPath;
    QString ClipArtFolder;
    int ClipArtDirGubun = 0;
    QString CurrentSheetCode;
    QString DesignFileName;
    bool OpenFromCommandLine = false;
    bool UpdatePending = false;
    bool RestartAfterUpdate = false;
    bool AutoUpdate = true;
    bool ClippingEnabled = true, ClippingInner = true, ClippingOuter = true;
    bool PrintOutline = false;
    int ImagePrintMode = 1;
    Extended OutlineWidth = 0.1;
    TColor OutlineColor = 12632256;
    int MaxImageUndoLevel = 50;
    PrinterProfiles Printers;
    QString PrintPaperText;
    bool PrintSettingsChanged = false;
    bool BuildingPreview = false;
    bool SheetPrepared = false;
    bool ShownModified = false;
    int CloseAnswer = 0;
    bool PreVista = false;
    QStringList PhotoZoneCodes, QrzZoneCodes;
    bool ToolSyncEnabled = true;
    bool OpeningFile = false;

    // Components the code addresses.
    TVLDesigner *VLDesigner = nullptr;
    TVLPvLabel *vlPrvLabel = nullptr;
    TVLPvSheet *shtPre = nullptr;
    TVLPPreview *VLPreview = nullptr;
    QListWidget *pnPPZ = nullptr;
    QListWidget *pnQRZ = nullptr;
    QCheckBox *chkChangeSheet = nullptr;
    QCheckBox *chkSheet = nullptr;
    QToolBox *pnTool = nullptr;
    QWidget *npgSelectSheet = nullptr, *npgCntrlSheet = nullptr, *npgEditPhoto = nullptr,
            *npgPrnSet = nullptr;
    QStackedWidget *pgDsp = nullptr;
    QWidget *tbDsp1 = nullptr, *tbDsp2 = nullptr;
    QTabBar *tbEditImage = nullptr;
    QLabel *sbInform0 = nullptr;
    QLabel *sbInform1 = nullptr;
    QLabel *lblCurrPrint = nullptr;
    QObject *alMenu = nullptr;
    QToolButton *tbEdit = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // --- form (mainwindowform.cpp)
    void buildForm();
    void buildActions();
    void buildMenus();
    void buildBasicToolBar();
    QWidget *buildSelectSheetPage();
    QWidget *buildControlSheetPage();
    QWidget *buildEditPhotoPage();
    QWidget *buildPrintSettingsPage();
    QListWidget *buildZoneBar(const char *name);
    QAction *addAction(const char *name, const QString &caption);
    void setActionEnabled(const char *name, bool on);
    void setButtonEnabled(const char *name, bool on);

    // --- opening a design (mainwindowfiles.cpp)
    // Asks for a design and reads it, saving or closing the current one
    // first; false when the open ends there (cancelled, or an album file
    // handed to the album program).  result stays unset when nothing was read.
    bool openChosenDesign(std::optional<DesignFile::LoadResult> &result);
    // The paper, tools and pages of a design just read.
    void showOpenedDesign();
    // The design closed without a question: the caller asked, or the user
    // gave it up.
    void closeDesign();

    // --- lifecycle helpers
    void makeFolders();
    void resolveDesignFolder();
    void applySettings(const PhotoSettings &s);
    // --- updates at close (mainwindowupdates.cpp)
    // Empties the temporary folder but for what the pending update list names.
    void emptyTempFolder();
    // The window's last place from the settings, fitted to the screen.
    void placeWindow(const SettingsStore *store);
    void saveWindowPlace() const;
    // False (said so; the update stays pending) when the updater did not start.
    bool startUpdater(bool restart);
    void fillZone(QListWidget *bar, const QList<PaperZoneItem> &items, QStringList &codes);
    PaperCatalogue catalogue() const;
    // Reads and checks a paper, saying why one cannot be used.
    bool readPaper(const QString &code, TVLSheetInfo &info);
    void showPaper(const TVLSheetInfo &info);
    void showDesignPage();
    // --- command wiring (mainwindowcommands.cpp)
    void wireCommands();
    void setToolPanelsEnabled(bool on);
    // Starts the album program; false (said so) when it is missing or
    // does not start.
    bool startAlbum(const QStringList &arguments);
    // Runs a command; an error it leaves unhandled ends it in the error box.
    void guarded(const std::function<void()> &command);
    PrintDevice *m_printDevice = nullptr;
    // --- print targets and failures (mainwindowprinting.cpp)
    // With a PDF file chosen (and no device set by a test): a PDF device of
    // the preview's paper, installed on the preview for this job.
    std::unique_ptr<PrintDevice> preparePrintTarget();
    // The error box of a failed print, naming where it was to go.
    void sayPrintFailed(const QString &what);

    // --- editing helpers (mainwindowedit.cpp)
    // A command of the window, run guarded when its action or item fires.
    using CommandHandler = void (TfrmPhotoEdit::*)();
    void buildEditTools(QWidget *page);
    QWidget *buildObjectGroup(QWidget *page);
    void addAlignButtons(QWidget *box, QGridLayout *grid);
    QWidget *buildFontGroup(QWidget *page);
    void addFontBoxes(QWidget *box, QGridLayout *grid);
    void addFontStyleButtons(QWidget *box, QGridLayout *grid);
    void addTextAlignButtons(QWidget *box, QGridLayout *grid);
    QWidget *buildColourGroup(QWidget *page);
    void bindEditCommands();
    void addSelectionActions();
    void addDrawingToolActions();
    void bindCommand(const char *actionName, CommandHandler handler);
    void bindEditMenuCommands();
    void bindArrangementCommands();
    void bindPictureCommands();
    void bindLockCommand();
    void addInsertSymbolToEditMenu();
    void addDrawingToolBar();
    void addInsertImageButton();
    void addPasteAllButton();
    // --- designer events and pop-up menus (mainwindowevents.cpp)
    void bindDesignerEvents();
    void bindDesignerSignals();
    QAction *addMenuCommand(QMenu *menu, const char *name, const QString &text, CommandHandler handler);
    void buildObjectPopup();
    void addObjectAlignMenu();
    void buildDesignerPopup();
    void buildInsertPopup();
    void bindInsertToolButtons();
    // The insert pop-up lists these tools.
    void showInsertItems(std::initializer_list<const char *> names);
    QPoint insertPopupPoint() const;
    void buildLabelPopup();
    // --- what the tools show for the selection (mainwindowevents.cpp)
    void enableActions(std::initializer_list<const char *> names, bool on);
    void enableToolButtons(std::initializer_list<const char *> names, bool on);
    void showObjectSelection(const QList<DesignItem> &objects, int count, TVLGraphic *first,
                             bool fontToolsOn);
    void enableObjectCommands(const QList<DesignItem> &objects, int count, TVLGraphic *first);
    void enableColourTargets(TObjectType kind);
    void showLabelFont(TVLCustomLabel *label, TObjectType kind, bool fontToolsOn);
    void showLabelAlignment(const TVLCustomLabel &label);
    void showEmptySelection(const QList<DesignItem> &objects, int count, bool fontToolsOn);
    void switchFontToolsOff();
    // A pop-up item that runs a window command is on exactly with it.
    void followAction(QAction *item, const char *command);
    // --- more editing helpers (mainwindowedit.cpp)
    QAction *editAction(const char *name, const QString &caption, int tag = 0);
    // The first selected design object; null when nothing or a group comes first.
    TVLGraphic *firstObject() const;
    QList<TVLGraphic *> otherObjects() const;
    void assignToOthers(TVLGraphic *first, int flags, bool (*takes)(const TVLGraphic *));
    bool quickPictureCommand(TVLImage &image, int code);
    // quarterTurn: the box turns with the picture instead of fitting it.
    bool loadEditedPicture(TVLImage &image, const QString &resultFile, bool quarterTurn = false);
    void navigatorLabelCommand(int op);
    void showSelectionTool();
    void zoomDesigner(const std::function<int(int)> &next);
    // The design's paper again after a resize or zoom.
    void reapplySheet();
    // Only digits and backspace reach the font-size box.
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool m_showingFont = false;

    std::unique_ptr<DesignerPart> m_part;
    QHash<QString, QAction *> m_actions;
    QStringList m_problems;
    bool m_shown = false;
    bool m_closing = false;

    // --- menu commands beyond the form's own (mainwindowmenus.cpp)
    void completeMenus();
    void buildImageMenu();

    // --- start-up (mainwindowlifecycle.cpp)
    static bool isDesignOrAlbum(const QString &fileName);
    // The file named on the command line until the first show has used it.
    QString m_startFile;
};

// A printer name as the window shows it: at most 32 characters.
QString ShortPrinterName(const QString &name);
