// The main window's life: creation, first showing, the close question,
// closing and destruction, the caption, the design folder and the page
// cells' designers.
#include "album/albumfile/albumfolders.h"
#include "album/albumfile/workingini.h"
#include "album/mainwindow/mainwindow.h"
#include "album/mainwindow/recentfiles.h"
#include "album/smallwindows/formwidgets.h"
#include "album/smallwindows/selecttask.h"
#include "appkit/common/colorselectpanel.h"
#include "appkit/common/files.h"
#include "appkit/common/helppages.h"
#include "appkit/common/htmhelp.h"
#include "appkit/common/messageboxes.h"
#include "appkit/settings/programsettings.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/sheets/pvsheet.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/designkeys.h"
#include "platform/core/settingsstore.h"
#include "platform/ui/dialogkit.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <array>

namespace {

const QString kCaption = QStringLiteral("Mireva Folibook Pro");
const QString kHelpFileName = QStringLiteral("MirevaFolibook_Help.chm");
// The first step's help context; each later step's is 100 more.
constexpr int kStepHelpContext = 2100;
const QString kDirectFileName = QStringLiteral("DirectFileName");

} // namespace

TfrmMain::TfrmMain(const QStringList &arguments, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kCaption);
    resize(1022, 766);
    buildForm();
    // The design's keys work whatever the user clicked last in the window.
    new DesignKeys(*this, {DesignStep().vlPgDesigner, DesignStep().vlCvDesigner});
    FormCreate(arguments);
}

TfrmMain::~TfrmMain()
{
    FormDestroy();
}

void TfrmMain::SetForms(TfrmSelectTask *selectTask, TfrmPreviewSet *previewSet,
                        TfrmPrintSetupInfo *printSetupInfo)
{
    frmSelectTask = selectTask;
    frmPreviewSet = previewSet;
    frmPrintSetupInfo = printSetupInfo;
}

AboutProgram TfrmMain::AboutWindowProgram()
{
    // No agreement: the album program ships none of its own.
    return {QStringLiteral("Mireva Folibook Pro.."), kCaption, QStringLiteral(":/album/about.svg"), QString(),
            QStringLiteral("확인")};
}

bool TfrmMain::PhotoStepShown() const
{
    return pgMain->currentWidget() == tbStep2;
}

QImage TfrmMain::InterfacePicture(const QString &key) const
{
    return ::InterfacePicture(AlbumDir, key);
}

void TfrmMain::setActionEnabled(const char *name, bool on)
{
    if (QAction *a = Action(QLatin1String(name)); a && a->isEnabled() != on)
        a->setEnabled(on);
}

void TfrmMain::setUpDesigners()
{
    DesignStep().SetUpDesigners(ClipboardStream);
    DesignCommands().BindDesigners();
}

void TfrmMain::setUpHelp()
{
    helpVelmora = new THtmHelp(this);
    helpVelmora->setObjectName(QStringLiteral("helpVelmora"));
    InstallHelpPages(HelpDir, QStringLiteral(":/album/help/") + kHelpFileName);
    // F1 on a step opens its page (contexts.txt of the pages).
    const std::array<QWidget *, 4> steps = {tbStep1, tbStep2, tbStep3, tbStep4};
    for (std::size_t i = 0; i < steps.size(); ++i)
        steps[i]->setProperty("helpContext", kStepHelpContext + 100 * static_cast<int>(i));
    const QString helpFile = HelpDir + kHelpFileName;
    // Without the file the help menu stays as the form has it.
    if (HelpDir.isEmpty() || !QFileInfo(helpFile).isFile())
        return;
    helpVelmora->SetHelpFile(helpFile);
    helpVelmora->InstallF1(this);
    mmHelp1->setVisible(true);
    mmHelp1->setEnabled(true);
    Action(QStringLiteral("HelpContentsCmd"))->setEnabled(true);
}

void TfrmMain::readCommandLine(const QStringList &arguments)
{
    const QString first = arguments.value(0);
    if (first == QLatin1String("/mj")) {
        OpenDirect = true;
        if (auto key = SettingsStore::open(kAlbumSettingsKey, true))
            FileName = key->readString(kDirectFileName);
    } else if (first == QLatin1String("/domj")) {
        OpenDirect = false;
    }
}

void TfrmMain::FormCreate(const QStringList &arguments)
{
    openFirstPages();
    PhotoStep().StartThumbBrowser();
    setUpFolders();
    resetWindowState();
    setUpDesigners();
    showFormPictures();

    // The working INI's album entries start empty.
    if (!AlbumDir.isEmpty() && QFileInfo(AlbumDir).isDir() && !ClearAlbumEntries(AlbumDir))
        m_problems.append(QStringLiteral("파일에 쓸 수 없습니다: %1").arg(AlbumDir + kWorkingIniName));

    markFirstCell();
    ResolveDesignFolder();
    readCommandLine(arguments);
    finishCreate();
}

void TfrmMain::openFirstPages()
{
    // The clipboard, the first step and page designer, the slides closed.
    ClipboardStream = std::make_shared<QByteArray>();
    pgMain->setCurrentWidget(tbStep1);
    ResourceModule = programFolder() + QStringLiteral("QuillMark_Kor/");
    DesignStep().ShowCoverDesigner(false);
    PhotoStep().ClosePagesSlide();
    PrintStep().pnDrawBtn3->setProperty("Tag", 1);
    PrintStep().pnPgPreview->move(0, 0);

    // The dialogs' filters.
    sdDesignFilter = QStringLiteral("Velmora Design File(*.mfb)|*.mfb|");
    odDesignFilter = QStringLiteral("Velmora Design File(*.mfb)|*.mfb|All Supported Files(*.mfb)|*.mfb");
}

void TfrmMain::setUpFolders()
{
    const QString docs = GetShellFolder(QStringLiteral("Personal"));
    DocumentsDir = WithSlash(docs.isEmpty() ? QDir::homePath() : docs);
    BaseDir = AlbumBaseDirectory(DocumentsDir);
    DesignStep().MakeThumbDesigners();
    LoadSettings();
    m_problems.append(InstallAlbumFiles({AlbumDir, HelpDir, TempDir, ImageDir, TemplateDir}));
    DesignStep().vlPgDesigner->Model().TempDir = TempDir;
    // A cleaner may take the working folders while the album is open: they
    // are made again before a page or the cover goes to its file, as a save
    // or an open makes them.
    for (TVLDesigner *d : {DesignStep().vlPgDesigner, DesignStep().vlCvDesigner})
        d->Model().MakeLabelFolder = [this] { MakeWorkingFolders(); };

    // The clip-art folder in force follows the stored choice from the
    // start (LoadSettings left the stored folder in ClipArtFolder), as the
    // settings window's OK makes it.
    ProgramParentDir = ClipArtParentOf(programFolder());
    ClipArtFolder = ClipArtFolderOf(ClipArtDirGubun, ClipArtFolder, ProgramParentDir);
    if (!ClipArtFolder.isEmpty())
        for (TVLDesigner *d : {DesignStep().vlPgDesigner, DesignStep().vlCvDesigner})
            d->Model().ClipArtFolder = ClipArtFolder;
}

void TfrmMain::resetWindowState()
{
    NeedsRecreate = ClosingForReplace = SaveEnabledState = false;
    FileName.clear();
    DesignStep().ForgetFrameClip();
    Action(QStringLiteral("ImageSaveFileCmd"))->setEnabled(false);
}

void TfrmMain::showFormPictures()
{
    PhotoStep().ShowSlotsEmpty(true);
    // The form's own pictures of the step buttons and slide handles.
    imgPrev->setPixmap(QPixmap::fromImage(InterfacePicture(QStringLiteral("PrvD"))));
    imgNext->setPixmap(QPixmap::fromImage(InterfacePicture(QStringLiteral("NxtD"))));
    for (QLabel *arrow : {PrintStep().imgArrow5, PrintStep().imgArrow6})
        arrow->setPixmap(QPixmap::fromImage(InterfacePicture(QStringLiteral("Arrow_L2"))));
}

void TfrmMain::markFirstCell()
{
    // Photo edit off; the design step as it starts.
    Action(QStringLiteral("ImageEditCmd"))->setEnabled(false);
    DesignStep().ShowAtStart();
}

void TfrmMain::finishCreate()
{
    // Actions, step help.
    UpdateActions();
    DesignCommands().EnableEditActions(false);
    DesignCommands().EnableImageActions(false);
    DesignCommands().EnableFontActions(false);
    ShowStepHelp();

    setUpHelp();
    // MRUDesign2 shows the same list.
    MRUDesign->LoadFromRegistry(kAlbumSettingsKey);
    UpdateCaption();
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    // Centred on the desktop.
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
    FormShow();
    m_problems.removeAll(QString());
    if (!m_problems.isEmpty()) {
        const QString text = m_problems.join(u'\n');
        QTimer::singleShot(0, this, [this, text] { ShowErrorBox(this, text); });
    }
}

void TfrmMain::FormShow()
{
    UpdateStepButtons();
    SetupAlbumSheets();
    SetupThumbnailSheet();
    ApplySheetsToDesigners();
    DesignStep().RefreshNavigators();
    if (OpenDirect) {
        FileOpenCmdExecute();
        return;
    }
    PostStartWindowMessage();
    const bool sheetShown = DesignStep().vlPgDesigner->Model().Sheet().Visible() ||
                            DesignStep().vlCvDesigner->Model().Sheet().Visible();
    if (!DefaultSheetComp.isEmpty() && sheetShown) {
        FileName = DesignDir + QStringLiteral("새 디자인.mfb");
        UpdateCaption();
        UpdateActions();
    }
}

void TfrmMain::PostStartWindowMessage()
{
    if (!frmSelectTask)
        return;
    QMetaObject::invokeMethod(frmSelectTask, &TfrmSelectTask::WMUser1025, Qt::QueuedConnection);
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TfrmMain::FormCloseQuery()
{
    const bool modified =
        DesignStep().vlPgDesigner->Model().Modified() || DesignStep().vlCvDesigner->Model().Modified();
    if (modified && !FileName.isEmpty()) {
        const int answer = AskYesNoCancelBox(this, QStringLiteral("작업한 디자인을 저장 할까요?"));
        if (answer == 3)
            return false;
        // The window goes only once the album is written: a failed or
        // cancelled save keeps it, and the album with it.
        if (answer == 1 && !FileSaveCmdExecute())
            return false;
    }
    EmptyTempFolder();
    return true;
}

void TfrmMain::EmptyTempFolder()
{
    EmptyAlbumTempFolder(TempDir, DocumentsDir, DesignStep().vlPgDesigner->Model().TempPrefix);
    if (!MayEmptyFolder(TempDir, DocumentsDir))
        return;
    const QString held = BaseDir + QStringLiteral("$.$$$");
    if (QFileInfo(held).isFile())
        CopyFiles(held, TempDir + QStringLiteral("$.$$$"), false);
}

void TfrmMain::FormClose()
{
    if (!AlbumDir.isEmpty() && QFileInfo(AlbumDir).isDir())
        ClearAlbumEntries(AlbumDir);
    if (auto key = SettingsStore::open(kAlbumSettingsKey, true))
        key->writeBool(QStringLiteral("ShowPrintSetupInfo"), ShowPrintSetupInfo);
}

void TfrmMain::FormDestroy()
{
    if (m_destroyed)
        return;
    m_destroyed = true;
    // The thumbnail thread stops (after the file it draws) before the list
    // it fills goes.
    PhotoStep().StopThumbBrowser();
    if (ClipboardStream)
        ClipboardStream->clear();
    MRUDesign->SaveToRegistry(kAlbumSettingsKey);
    // A later "/mj" start that finds no new name opens nothing.
    if (auto key = SettingsStore::open(kAlbumSettingsKey, false); key && key->valueExists(kDirectFileName))
        key->writeString(kDirectFileName, QString());
    DesignStep().FreeThumbDesigners();
}

void TfrmMain::mm8Click()
{
    close();
}

void TfrmMain::MirevaFolibook1Click()
{
    TfrmAbout about(AboutWindowProgram(), this);
    DialogKit::runModal(about);
}

void TfrmMain::UpdateCaption()
{
    setWindowTitle(FileName.isEmpty() ? kCaption
                                      : kCaption + QStringLiteral(" [") + QFileInfo(FileName).fileName() +
                                            QStringLiteral("]"));
}

void TfrmMain::ResolveDesignFolder()
{
    QString dir = ResolveDesignPath(DefaultDesignPath, DocumentsDir, DocumentsAliases::KoreanOrEnglish);
    // A relative folder would depend on where the program was started.
    if (!QDir::isAbsolutePath(dir) || !QDir().mkpath(dir)) {
        DefaultDesignPath = kDocumentsAlias + QStringLiteral("Velmora\\AppData\\Design");
        dir = DocumentsDir + QStringLiteral("Velmora/AppData/Design/");
        QDir().mkpath(dir);
    }
    DesignDir = WithSlash(dir);
    odDesignInitialDir = DesignDir;
}

void TfrmMain::RecreateDesigners()
{
    UpdateStepButtons();
    // The cells let go of the old designers before they are replaced.
    DesignStep().ReleaseCells();
    DesignStep().MakeThumbDesigners();
    LayOutSheets();
    DesignStep().SetPerLabelLayout();
    DesignStep().BindCells();
    DesignStep().RefreshNavigators();
    ClearCellMarks();
    DesignStep().shpLbl[0]->SetPenColor(clRed);
}
