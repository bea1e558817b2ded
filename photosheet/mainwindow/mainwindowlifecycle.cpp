// The window's creation, first showing and closing, its caption and the
// file commands' states.
#include "appkit/common/files.h"
#include "appkit/common/launcher.h"
#include "appkit/common/messageboxes.h"
#include "appkit/common/starttokens.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/sheets/pvsheet.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/designkeys.h"
#include "designlib/printengine/preview.h"
#include "photosheet/catalogue/catalogue.h"
#include "photosheet/mainwindow/helpabout.h"
#include "photosheet/mainwindow/mainwindow.h"
#include "photosheet/mainwindow/windowmenus.h"
#include "photosheet/mainwindow/windowplace.h"
#include "photosheet/paperpanel/paperchoice.h"
#include "photosheet/paperpanel/papersettings.h"
#include "photosheet/update/updateclient.h"
#include "platform/core/settingsstore.h"
#include "platform/ui/idle.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QToolBox>
#include <QToolButton>
#include <functional>

namespace {

// Runs work once the window has been painted for the first time: the paint
// queues it behind everything else waiting (low priority), so the start
// shows the window before doing what the first window does not show.
class AfterFirstPaint : public QObject
{
public:
    AfterFirstPaint(QWidget &window, std::function<void()> work) : QObject(&window), m_work(std::move(work))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
        }
        return false;
    }
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        std::function<void()> work = std::move(m_work);
        deleteLater();
        if (work)
            work();
        return true;
    }

private:
    std::function<void()> m_work;
};

bool isDesignOrAlbum(const QString &fileName)
{
    const QString ext = FileExtNoDot(fileName).toUpper();
    return ext == QLatin1String("DGI") || ext == QLatin1String("MFB");
}

} // namespace

TfrmPhotoEdit::TfrmPhotoEdit(const QStringList &arguments, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmPhotoEdit"));
    buildForm();
    wireCommands();
    bindDesignerSignals();
    // The design's keys work whatever the user clicked last in the window.
    new DesignKeys(*this, {VLDesigner});
    FormCreate(arguments);
}

TfrmPhotoEdit::~TfrmPhotoEdit() = default;

void TfrmPhotoEdit::applySettings(const PhotoSettings &s, const QString &programParent)
{
    const QString documents = m_folders.DocumentsDir, base = m_folders.BaseDirectory;
    m_folders = FoldersOf(s, documents, base);
    m_autoUpdate = s.AutoUpdate;
    m_clipArt = ClipArtPlaceOf(s.ClipArtDirGubun, s.ClipArtDir, programParent);
    EditPanel().SetMaxImageUndoLevel(s.MaxImageUndoLevel);
    PrintPanel().UseSettings(s);
    TVLDesignerModel &m = VLDesigner->Model();
    m.SetMaxUndoLevel(s.MaxUndoLevel);
    m.SetClippingScreen(s.ClippingScreenEnabled);
    m.Print.OutlineWidth = s.OutlineWidth;
    m.Print.OutlineColor = s.OutlineColor;
    m.Print.PrinterOffsetX = s.PrintOffsetX();
    m.Print.PrinterOffsetY = s.PrintOffsetY();
}

void TfrmPhotoEdit::makeFolders()
{
    const PhotoFolders &f = m_folders;
    QDir dir;
    for (const QString &folder :
         {f.PhotoDir, f.PhotoTempDir, f.PhotoImageDir, f.PhotoTemplateDir, f.PhotoHelpDir, f.PhotoImgTempDir})
        if (!folder.isEmpty() && !dir.mkpath(folder))
            m_problems.append(QStringLiteral("폴더를 만들 수 없습니다: %1").arg(folder));
    // The clip-art folder beside an installation the user may not write to:
    // the clip-art tool says so when it finds no folder.
    if (!m_clipArt.Folder.isEmpty())
        dir.mkpath(m_clipArt.Folder);
}

void TfrmPhotoEdit::FormCreate(const QStringList &arguments)
{
    m_updatePending = m_restartAfterUpdate = false;
    m_toolSyncEnabled = true;
    m_folders.BaseDirectory = GetBaseDirectory();
    const QString docs = GetShellFolder(QStringLiteral("Personal"));
    m_folders.DocumentsDir = WithSlash(docs.isEmpty() ? QDir::homePath() : docs);

    auto store = SettingsStore::open(kPhotoSettingsKey, true);
    if (!store)
        m_problems.append(QStringLiteral("설정을 읽을 수 없어 기본 설정으로 시작합니다."));
    applySettings(LoadPhotoSettings(store.get(), m_folders.DocumentsDir), ClipArtParentOf(programFolder()));
    PlaceWindow(*this, store.get());
    store.reset();

    makeFolders();
    // An update the updater could not apply last time waits for this close.
    m_updatePending = !UpdateClient::PendingFileNames(m_folders.PhotoDir).isEmpty();
    InstallSampleCatalogue(m_folders.PhotoDir, m_folders.PhotoImageDir);
    PaperChoice().LoadPaperZones(&m_problems);
    m_folders.DefaultDesignPath = ResolveDesignFolder(m_folders.DefaultDesignPath, m_folders.DocumentsDir);
    if (MayEmptyFolder(m_folders.PhotoImgTempDir, m_folders.DocumentsDir))
        DeleteFiles(m_folders.PhotoImgTempDir + QStringLiteral("*.*"), false);

    TVLDesignerModel &m = VLDesigner->Model();
    VLDesigner->SetAcceptFiles(true);
    m.ClipArtFolder = m_clipArt.Path;
    m.LayoutMode = 5;
    m.ForcedLayoutMode = 5;
    m.LabelImages = true;
    // An open shows the design without waiting for its labels' files, and
    // the navigator shows it without waiting for the photos on its labels.
    m.KeepsReadLabels = true;
    m.DrawsLabelImagesAside = true;
    m.Tag = 1;
    m.SetPaperPictureFolder(m_folders.PhotoImageDir);
    PaperSettings().Attach(m_folders.PhotoImageDir);
    PaperChoice().shtPre->SetPaperPictureFolder(m_folders.PhotoImageDir);
    Help().SetUp(m_folders.PhotoHelpDir, Action(QStringLiteral("HelpContentsCmd")));

    // The argument only becomes the design's name once it has loaded as a
    // design: Save must never write over a file that was not one.
    m_startFile = !arguments.isEmpty() && arguments.first() != kRestartMarker ? arguments.first() : QString();
    // The selection's commands are off already: the empty selection
    // switched them off when the designer was bound.
    UpdateFileActions();
    Action(QStringLiteral("EditCancelCmd"))->setEnabled(false);
    FileCommands().EnableAlbumCommands();
    UpdateCaption();
}

void TfrmPhotoEdit::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
    // Boxes nobody asked for wait until the program is idle: raised inside
    // a page build they could not be answered.
    if (!m_problems.isEmpty()) {
        const QString text = m_problems.join(u'\n');
        WhenIdle(this, [this, text] { ShowErrorBox(this, text); });
    }
    // What the first window does not show waits until it is painted: the
    // default printer's name (on the print settings page) and registering
    // the file types, which may rebuild the desktop's databases.
    new AfterFirstPaint(*this, [this] {
        PrintPanel().ShowCurrentPrinter();
        const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        QString problem;
        if (!dataHome.isEmpty() &&
            !RegisterFileTypes(QCoreApplication::applicationFilePath(), dataHome, &problem))
            WhenIdle(this, [this, problem] { ShowErrorBox(this, problem); });
    });
}

void TfrmPhotoEdit::FormShow()
{
    TPaperChoicePanel &paper = PaperChoice();
    paper.shtPre->SetColor(clWhite);
    PaperSettings().vlPrvLabel->SetColor(clWhite);
    if (!paper.CurrentSheetCode().isEmpty()) {
        paper.LoadSheetDefinition(paper.CurrentSheetCode());
        paper.PrepareSheetPreview();
    } else if (isDesignOrAlbum(m_startFile)) {
        if (FileExtNoDot(m_startFile).toUpper() == QLatin1String("MFB"))
            FileCommands().OpenAlbumFile(m_startFile);
        else
            FileCommands().OpenFromCommandLine(m_startFile);
    } else if (!paper.PhotoZoneCodes().isEmpty()) {
        // No argument, or one that is neither a design nor an album: a new
        // design on the start paper.
        paper.LoadSheetDefinition(QStringLiteral("QX-4071"));
        paper.PrepareSheetPreview();
        FileCommands().NameNewDesign();
        UpdateCaption();
    }
    PrintPanel().VLPreview->ZoomToFit();
    pnTool->setCurrentWidget(paper.npgSelectSheet);
    m_startFile.clear();
}

void TfrmPhotoEdit::closeEvent(QCloseEvent *event)
{
    if (FormCloseQuery()) {
        SaveWindowPlace(*this);
        event->accept();
    } else
        event->ignore();
}

bool TfrmPhotoEdit::FormCloseQuery()
{
    if (VLDesigner->Model().Modified() && !FileCommands().DesignFileName().isEmpty()) {
        const int answer = AskYesNoCancelBox(this, QStringLiteral("작업한 디자인을 저장 할까요?"));
        if (answer == 3)
            return false;
        // Closing goes on only once the design is saved.
        if (answer == 1 && !FileCommands().FileSaveAsCmdExecute())
            return false;
    }
    if (m_updatePending) {
        // Whether or not the updater starts, the downloads stay for it.
        startUpdater(m_restartAfterUpdate);
        return true;
    }
    // A program file in the temporary folder that no pending list names is
    // not handed to the updater: it is removed with the rest.
    EmptyTempFolder(m_folders);
    return true;
}

bool TfrmPhotoEdit::startUpdater(bool restart)
{
    const QString updater = UpdaterProgram(m_folders.PhotoDir);
    if (Launcher::current().start(updater, {restart ? kUpdaterRestartToken : kUpdaterPlainToken}))
        return true;
    ShowErrorBox(this,
                 QStringLiteral("업데이트 프로그램(%1)을 실행할 수 없어 업데이트를 적용하지 못했습니다.\n"
                                "받은 업데이트는 다음 실행을 마칠 때 다시 적용합니다.")
                     .arg(updater));
    return false;
}

void TfrmPhotoEdit::UpdateCaption()
{
    const QString &name = FileCommands().DesignFileName();
    setWindowTitle(name.isEmpty() ? QStringLiteral("Pelorin")
                                  : QStringLiteral("Pelorin [%1]").arg(QFileInfo(name).fileName()));
}

void TfrmPhotoEdit::UpdateFileActions()
{
    // Drawing and saving need a paper: a design without one cannot be laid
    // out, printed or opened again as the user made it.
    const bool named = FileCommands().HasDesignOnPaper();
    const auto enable = [this](const char *name, bool on) {
        if (QAction *a = Action(QLatin1String(name)); a && a->isEnabled() != on)
            a->setEnabled(on);
    };
    enable("FileSaveCmd", named && VLDesigner->Model().Modified());
    for (const char *name : {"ChangeSheetCmd", "FileSaveAsCmd", "FilePrintCmd", "FilePrnPreviewCmd",
                             "VLLabelCmd", "VLLineCmd", "VLArrowCmd", "VLRectCmd", "VLRoundRectCmd",
                             "VLCircleCmd", "VLWordartCmd", "VLClipartCmd", "VLImageCmd", "VLGradRectCmd"})
        enable(name, named);
    if (QAction *landscape = Action(QStringLiteral("mmLandsScape")))
        landscape->setEnabled(named);
    // Pasting and selecting act on a design's label, what was copied
    // waiting for the next design.
    enable("EditPasteCmd", named && !VLDesigner->Model().ClipboardStream().isEmpty());
    enable("EditSelectAllCmd", named);
    if (QToolButton *select = Menus().tbEdit; named && select && !select->isChecked())
        select->setChecked(true);
}
