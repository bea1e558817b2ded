#include "appkit/common/files.h"
#include "appkit/common/launcher.h"
#include "appkit/common/messageboxes.h"
#include "appkit/common/starttokens.h"
#include "appkit/common/winversion.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/sheets/pvsheet.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/line.h"
#include "designlib/objects/shapes.h"
#include "designlib/printengine/preview.h"
#include "photosheet/mainwindow/mainwindow.h"
#include "photosheet/update/updateclient.h"
#include "platform/core/inifile.h"
#include "platform/core/settingsstore.h"
#include "platform/printing/printersetup.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QStandardPaths>
#include <QTimer>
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

QString withSlash(const QString &folder)
{
    return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

QString ShortPrinterName(const QString &name)
{
    return name.size() > 32 ? name.left(29) + QStringLiteral("...") : name;
}

TfrmPhotoEdit::TfrmPhotoEdit(const QStringList &arguments, QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmPhotoEdit"));
    buildForm();
    wireCommands();
    m_part = std::make_unique<DesignerPart>(VLDesigner->Model());
    connect(&VLDesigner->Model(), &TVLDesignerModel::ChangeModified, this, [this] {
        ShownModified = VLDesigner->Model().Modified();
        UpdateFileActions();
    });
    bindEditCommands();
    completeMenus();
    FormCreate(arguments);
}

TfrmPhotoEdit::~TfrmPhotoEdit() = default;

void TfrmPhotoEdit::applySettings(const PhotoSettings &s)
{
    PhotoDir = s.PhotoDir;
    PhotoHelpDir = s.PhotoHelpDir;
    PhotoTempDir = s.PhotoTempDir;
    PhotoImageDir = s.PhotoImageDir;
    PhotoTemplateDir = s.PhotoTemplateDir;
    PhotoImgTempDir = s.PhotoImgTempDir;
    DefaultDesignPath = s.DefaultDesignPath;
    ImageSearchDir = s.ImageSearchDir;
    MaxImageUndoLevel = s.MaxImageUndoLevel;
    AutoUpdate = s.AutoUpdate;
    ClipArtDirGubun = s.ClipArtDirGubun;
    Printers = s.Printers;
    ClippingEnabled = s.ClippingEnabled;
    ClippingInner = s.ClippingInner;
    ClippingOuter = s.ClippingOuter;
    ImagePrintMode = s.ImagePrintMode;
    OutlineWidth = s.OutlineWidth;
    OutlineColor = s.OutlineColor;

    TVLDesignerModel &m = VLDesigner->Model();
    m.SetMaxUndoLevel(s.MaxUndoLevel);
    m.SetClippingScreen(s.ClippingScreenEnabled);
    m.Print.OutlineWidth = s.OutlineWidth;
    m.Print.OutlineColor = s.OutlineColor;
    m.Print.PrinterOffsetX = s.PrintOffsetX();
    m.Print.PrinterOffsetY = s.PrintOffsetY();

    // Clip art: 1 a mounted disc's folder, 2 beside the installation,
    // 3 a folder the user chose; only the installation's folder is made.
    switch (ClipArtDirGubun) {
    case 1:
        ClipArtPath =
            s.ClipArtDir.isEmpty() ? QString() : withSlash(s.ClipArtDir) + QStringLiteral("ClipArt/");
        ClipArtFolder.clear();
        break;
    case 2:
        ClipArtFolder = ClipArtPath + QStringLiteral("ClipArt/");
        ClipArtPath = ClipArtFolder;
        break;
    case 3:
        ClipArtPath = withSlash(s.ClipArtDir);
        ClipArtFolder.clear();
        break;
    default:
        ClipArtFolder.clear();
        break;
    }
}

void TfrmPhotoEdit::makeFolders()
{
    QDir dir;
    for (const QString &f :
         {PhotoDir, PhotoTempDir, PhotoImageDir, PhotoTemplateDir, PhotoHelpDir, PhotoImgTempDir})
        if (!f.isEmpty() && !dir.mkpath(f))
            m_problems.append(QStringLiteral("폴더를 만들 수 없습니다: %1").arg(f));
    // The clip-art folder beside an installation the user may not write to:
    // the clip-art tool says so when it finds no folder.
    if (!ClipArtFolder.isEmpty())
        dir.mkpath(ClipArtFolder);
}

void TfrmPhotoEdit::resolveDesignFolder()
{
    QString path = ResolveDesignPath(DefaultDesignPath, DocumentsDir);
    if (!QDir().mkpath(path)) {
        path = DocumentsDir + QStringLiteral("Velmora/AppData/Design/");
        QDir().mkpath(path);
    }
    DefaultDesignPath = withSlash(path);
}

void TfrmPhotoEdit::FormCreate(const QStringList &arguments)
{
    PrintSettingsChanged = UpdatePending = RestartAfterUpdate = SheetPrepared = false;
    ToolSyncEnabled = true;
    BaseDirectory = GetBaseDirectory();
    const QString docs = GetShellFolder(QStringLiteral("Personal"));
    DocumentsDir = withSlash(docs.isEmpty() ? QDir::homePath() : docs);
    ClipArtPath = ClipArtParentOf(programFolder());
    ClipArtFolder = ClipArtPath + QStringLiteral("ClipArt/");

    auto store = SettingsStore::open(kPhotoSettingsKey, true);
    if (!store)
        m_problems.append(QStringLiteral("설정을 읽을 수 없어 기본 설정으로 시작합니다."));
    applySettings(LoadPhotoSettings(store.get(), DocumentsDir));
    placeWindow(store.get());
    store.reset();

    makeFolders();
    // An update the updater could not apply last time waits for this close.
    UpdatePending = !UpdateClient::PendingFileNames(PhotoDir).isEmpty();
    InstallSampleCatalogue(PhotoDir, PhotoImageDir);
    LoadPaperZones();
    resolveDesignFolder();
    if (MayEmptyFolder(PhotoImgTempDir, DocumentsDir))
        DeleteFiles(PhotoImgTempDir + QStringLiteral("*.*"), false);

    TVLDesignerModel &m = VLDesigner->Model();
    VLDesigner->SetAcceptFiles(true);
    m.ClipArtFolder = ClipArtPath;
    m.LayoutMode = 5;
    m.ForcedLayoutMode = 5;
    m.LabelImages = true;
    m.Tag = 1;
    m.SetPaperPictureFolder(PhotoImageDir);
    vlPrvLabel->SetDesigner(VLDesigner);
    vlPrvLabel->SetPaperPictureFolder(PhotoImageDir);
    shtPre->SetPaperPictureFolder(PhotoImageDir);

    SetUpHelp();

    DesignFileName.clear();
    // The argument only becomes the design's name once it has loaded as a
    // design: Save must never write over a file that was not one.
    OpenFromCommandLine = !arguments.isEmpty() && arguments.first() != kRestartMarker;
    m_startFile = OpenFromCommandLine ? arguments.first() : QString();

    UpdateFileActions();
    EnableEditActions(false);
    EnableImageActions(false);
    EnableFontActions(false);
    EnableAlbumCommands();
    UpdateCaption();
}

void TfrmPhotoEdit::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
    if (!m_problems.isEmpty()) {
        const QString text = m_problems.join(u'\n');
        QTimer::singleShot(0, this, [this, text] { ShowErrorBox(this, text); });
    }
    // What the first window does not show waits until it is painted: the
    // default printer's name (on the print settings page; asking the print
    // system loads its plug-in and libraries; a printer chosen meanwhile
    // keeps its name), and registering the file types, which may rebuild
    // the desktop's databases.
    new AfterFirstPaint(*this, [this] {
        if (lblCurrPrint->text().isEmpty())
            lblCurrPrint->setText(ShortPrinterName(PrinterInUse(VLPreview->PrinterName())));
        const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        QString problem;
        if (!dataHome.isEmpty() &&
            !RegisterFileTypes(QCoreApplication::applicationFilePath(), dataHome, &problem))
            ShowErrorBox(this, problem);
    });
}

void TfrmPhotoEdit::FormShow()
{
    PreVista = IsPreVistaWindows();
    shtPre->SetColor(clWhite);
    vlPrvLabel->SetColor(clWhite);
    if (!CurrentSheetCode.isEmpty()) {
        LoadSheetDefinition(CurrentSheetCode);
        PrepareSheetPreview();
    } else if (OpenFromCommandLine && isDesignOrAlbum(m_startFile)) {
        if (FileExtNoDot(m_startFile).toUpper() == QLatin1String("MFB")) {
            OpenAlbumFile(m_startFile);
        } else {
            DesignFileName = m_startFile;
            FileOpenCmdExecute();
        }
    } else if (!PhotoZoneCodes.isEmpty()) {
        // No argument, or one that is neither a design nor an album: a new
        // design on the start paper.
        LoadSheetDefinition(QStringLiteral("QX-4071"));
        PrepareSheetPreview();
        DesignFileName = DefaultDesignPath + QStringLiteral("새 디자인.dgi");
        UpdateCaption();
    }
    VLPreview->ZoomToFit();
    pnTool->setCurrentWidget(npgSelectSheet);
    OpenFromCommandLine = false;
    m_startFile.clear();
}

bool TfrmPhotoEdit::HasDesignOnPaper() const
{
    return !DesignFileName.isEmpty() && VLDesigner->Model().Sheet().Visible();
}

bool TfrmPhotoEdit::isDesignOrAlbum(const QString &fileName)
{
    const QString ext = FileExtNoDot(fileName).toUpper();
    return ext == QLatin1String("DGI") || ext == QLatin1String("MFB");
}

void TfrmPhotoEdit::closeEvent(QCloseEvent *event)
{
    if (FormCloseQuery()) {
        saveWindowPlace();
        event->accept();
    } else
        event->ignore();
}

bool TfrmPhotoEdit::FormCloseQuery()
{
    if (VLDesigner->Model().Modified() && !DesignFileName.isEmpty()) {
        const int answer = AskYesNoCancelBox(this, QStringLiteral("작업한 디자인을 저장 할까요?"));
        if (answer == 3)
            return false;
        // Closing goes on only once the design is saved.
        if (answer == 1 && !FileSaveAsCmdExecute())
            return false;
    }
    if (UpdatePending) {
        // Whether or not the updater starts, the downloads stay for it.
        startUpdater(RestartAfterUpdate);
        return true;
    }
    // A program file in the temporary folder that no pending list names is
    // not handed to the updater: it is removed with the rest.
    emptyTempFolder();
    return true;
}

void TfrmPhotoEdit::UpdateCaption()
{
    setWindowTitle(DesignFileName.isEmpty()
                       ? QStringLiteral("Pelorin")
                       : QStringLiteral("Pelorin [%1]").arg(QFileInfo(DesignFileName).fileName()));
}

void TfrmPhotoEdit::setActionEnabled(const char *name, bool on)
{
    if (QAction *a = Action(QLatin1String(name)); a && a->isEnabled() != on)
        a->setEnabled(on);
}

void TfrmPhotoEdit::UpdateFileActions()
{
    // Drawing and saving need a paper: a design without one cannot be laid
    // out, printed or opened again as the user made it.
    const bool named = HasDesignOnPaper();
    setActionEnabled("FileSaveCmd", named && VLDesigner->Model().Modified());
    for (const char *name : {"ChangeSheetCmd", "FileSaveAsCmd", "FilePrintCmd", "FilePrnPreviewCmd",
                             "VLLabelCmd", "VLLineCmd", "VLArrowCmd", "VLRectCmd", "VLRoundRectCmd",
                             "VLCircleCmd", "VLWordartCmd", "VLClipartCmd", "VLImageCmd", "VLGradRectCmd"})
        setActionEnabled(name, named);
    if (QAction *landscape = findChild<QAction *>(QStringLiteral("mmLandsScape")))
        landscape->setEnabled(named);
    // Pasting and selecting act on a design's label, what was copied
    // waiting for the next design.
    setActionEnabled("EditPasteCmd", named && !VLDesigner->Model().ClipboardStream().isEmpty());
    setActionEnabled("EditSelectAllCmd", named);
    if (named && tbEdit && !tbEdit->isChecked())
        tbEdit->setChecked(true);
}

void TfrmPhotoEdit::EnableEditActions(bool on)
{
    for (const char *name : {"EditCancelCmd", "EditCopyCmd", "EditPasteCmd", "EditDeleteCmd"})
        setActionEnabled(name, on);
}

void TfrmPhotoEdit::EnableImageActions(bool on)
{
    for (const char *name :
         {"ImageEditCmd", "Image90CWCmd", "Image90CRWCmd", "ImageVFlipCmd", "ImageHFlipCmd"})
        setActionEnabled(name, on);
}

void TfrmPhotoEdit::EnableFontActions(bool on)
{
    for (const char *name : {"FontNameCmd", "FontColorCmd", "FontLineGapReduceCmd", "FontLineGapIncreseCmd"})
        setActionEnabled(name, on);
    // A text-alignment button that goes off is released too.
    for (const char *name : {"FontHArLeftCmd", "FontHArCenterCmd", "FontHArRightCmd", "FontVArTopCmd",
                             "FontVArCenterCmd", "FontVArBottomCmd"}) {
        QAction *a = Action(QLatin1String(name));
        if (!a || a->isEnabled() == on)
            continue;
        a->setEnabled(on);
        if (!on)
            a->setChecked(false);
    }
    for (QWidget *control : std::initializer_list<QWidget *>{CBFontName, CBFontSize, tool("tbBold"),
                                                             tool("tbItalic"), tool("tbUnderLine")})
        SetControlEnabled(control, on);
    if (CBFontName) {
        QPalette palette = CBFontName->palette();
        palette.setColor(QPalette::Text,
                         on ? QGuiApplication::palette().color(QPalette::Text) : QColor(192, 192, 192));
        CBFontName->setPalette(palette);
    }
    // Off, the tools show no text's attributes.
    if (!on && CBFontSize && !CBFontSize->currentText().isEmpty()) {
        m_showingFont = true;
        CBFontSize->setCurrentIndex(-1);
        CBFontSize->setCurrentText(QString());
        m_showingFont = false;
    }
    if (!on)
        for (const char *name : {"tbBold", "tbItalic", "tbUnderLine"})
            if (QToolButton *b = tool(name))
                b->setChecked(false);
}

void TfrmPhotoEdit::SetControlEnabled(QWidget *control, bool on)
{
    if (control && control->isEnabled() != on)
        control->setEnabled(on);
}

QString TfrmPhotoEdit::SelectedObjectKindName() const
{
    const QList<DesignItem> &selection = VLDesigner->Model().Selection();
    if (selection.size() != 1 || !selection.first().IsObject())
        return {};
    const TVLGraphic *object = selection.first().Object();
    if (const auto *line = dynamic_cast<const TVLLine *>(object); line && line->HasHeads())
        return QStringLiteral("화살표 ");
    if (const auto *rect = dynamic_cast<const TVLRect *>(object);
        rect && (rect->RoundWidth() > 0 || rect->RoundHeight() > 0))
        return QStringLiteral("둥근사각형 ");
    return object->KindName();
}
