// The window's form: the commands and tool bars, the tool pane with the
// sections' pages, the design and preview pages, the status bar, and what
// each command and event is tied to.
#include "appkit/common/messageboxes.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/printengine/preview.h"
#include "photosheet/mainwindow/helpabout.h"
#include "photosheet/mainwindow/mainwindow.h"
#include "photosheet/mainwindow/windowmenus.h"
#include "photosheet/paperpanel/paperchoice.h"
#include "photosheet/paperpanel/papersettings.h"
#include "platform/ui/named.h"

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Context numbers of the help pages (contexts.txt of the pages).
constexpr int kPaperContext = 1100;
constexpr int kDesignContext = 1200;
constexpr int kPrintingContext = 1400;

} // namespace

void TfrmPhotoEdit::buildForm()
{
    m_menus = new TPhotoEditMenus(*this);
    m_menus->BuildActions();
    m_menus->BuildMenus();
    m_menus->BuildToolBars();
    m_paperSettings = new TPaperSettingsPanel(*this, *this);
    m_paperChoice = new TPaperChoicePanel(*this, *this, *m_paperSettings);
    m_editPanel = new TEditPanel(*this, *this);
    m_printPanel = new TPrintPanel(*this, *this);
    m_help = new TProgramHelp(*this);

    // The tool pane with its title above it, the design and preview pages
    // beside.
    auto *pane = new QWidget;
    auto *paneLay = new QVBoxLayout(pane);
    paneLay->setContentsMargins(0, 0, 0, 0);
    pnToolTitle = named(new QLabel, "pnToolTitle");
    paneLay->addWidget(pnToolTitle);
    pnTool = named(new QToolBox, "pnTool");
    pnTool->addItem(m_paperChoice->BuildPage(), QStringLiteral("사진용지 선택"));
    pnTool->addItem(m_paperSettings->BuildPage(), QStringLiteral("사진용지 설정"));
    pnTool->addItem(m_editPanel->BuildPage(), QStringLiteral("사진인쇄관련 편집"));
    pnTool->addItem(m_printPanel->BuildPage(), QStringLiteral("인쇄관련 설정"));
    pnTool->setMinimumWidth(300);
    // The pages follow the pane's width; only long pages scroll, downwards.
    // A click on a page's command button, which takes no focus, would give
    // the keyboard to the page's scroll area: the design keeps it, and with
    // it Ctrl+Z, Delete and the arrows.
    for (QScrollArea *area : pnTool->findChildren<QScrollArea *>()) {
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        area->setFocusPolicy(Qt::NoFocus);
    }
    pnToolTitle->setText(pnTool->itemText(pnTool->currentIndex()));
    paneLay->addWidget(pnTool, 1);

    auto *split = new QSplitter;
    split->addWidget(pane);
    split->addWidget(buildPages());
    split->setStretchFactor(1, 1);
    split->setSizes({300, 800});
    setCentralWidget(split);

    sbInform0 = named(new QLabel, "sbInform0");
    sbInform0->setMinimumWidth(300);
    sbInform1 = named(new QLabel, "sbInform1");
    sbInform1->setMinimumWidth(50);
    statusBar()->setObjectName(QStringLiteral("sbInform"));
    statusBar()->addWidget(sbInform0);
    statusBar()->addWidget(sbInform1, 1);

    m_menus->BuildDesignerPopup(*VLDesigner);
    m_menus->BuildInsertPopup();
    m_editPanel->BuildObjectPopup();
    m_fileCommands = new TFileCommands(*this, *this, *m_paperChoice, *m_paperSettings, *m_editPanel);
    m_paperChoice->npgSelectSheet->setProperty("helpContext", kPaperContext);
    VLDesigner->setProperty("helpContext", kDesignContext);
    m_printPanel->npgPrnSet->setProperty("helpContext", kPrintingContext);
    tbDsp2->setProperty("helpContext", kPrintingContext);
}

QWidget *TfrmPhotoEdit::buildPages()
{
    auto *right = new QWidget;
    auto *rightLay = new QVBoxLayout(right);
    rightLay->setContentsMargins(0, 0, 0, 0);
    tbEditImage = named(new QTabBar(right), "tbEditImage");
    tbEditImage->addTab(QStringLiteral("사진용지 편집"));
    tbEditImage->addTab(QStringLiteral("인쇄 미리보기"));
    rightLay->addWidget(tbEditImage);
    pgDsp = named(new QStackedWidget(right), "pgDsp");
    tbDsp1 = named(new QWidget, "tbDsp1");
    auto *designLay = new QGridLayout(tbDsp1);
    designLay->setContentsMargins(0, 0, 0, 0);
    VLDesigner = named(new TVLDesigner(tbDsp1), "VLDesigner");
    LayOutWithRulers(*designLay, *VLDesigner, *named(new TVLRuler(tbDsp1), "rulTop"),
                     *named(new TVLRuler(tbDsp1), "rulLeft"));
    tbDsp2 = named(new QWidget, "tbDsp2");
    auto *previewLay = new QVBoxLayout(tbDsp2);
    previewLay->setContentsMargins(0, 0, 0, 0);
    previewLay->addWidget(m_printPanel->BuildPreview(tbDsp2));
    pgDsp->addWidget(tbDsp1);
    pgDsp->addWidget(tbDsp2);
    rightLay->addWidget(pgDsp, 1);
    // The preview is built whenever it is shown: once it is left, its pages
    // and the photos they hold go (not in the middle of a build or a job,
    // whose pages the engine keeps until they are done).
    connect(pgDsp, &QStackedWidget::currentChanged, this, [this] {
        TVLPPreview *preview = PrintPanel().VLPreview;
        if (pgDsp->currentWidget() != tbDsp2 && !PrintPanel().BuildingPreview() &&
            !preview->Document().PrintRunning())
            preview->Clear();
    });
    return right;
}

void TfrmPhotoEdit::wireCommands()
{
    const auto bind = [this](auto *sender, auto signal, std::function<void()> command) {
        connect(sender, signal, this, [this, command] { guarded(command); });
    };
    const std::pair<const char *, std::function<void()>> commands[] = {
        {"FileNewCmd", [this] { FileNewCmdExecute(); }},
        {"FileEnvironmentCmd", [this] { ShowSettingsDialog(1); }},
        {"FilePrintCmd", [this] { FilePrintCmdExecute(); }},
        {"FilePrnPreviewCmd", [this] { ShowPrintPreviewPage(); }},
        {"ChangeSheetCmd", [this] { ChangeSheetCmdExecute(); }},
    };
    for (const auto &[name, command] : commands)
        bind(Action(QLatin1String(name)), &QAction::triggered, command);
    connect(Action(QStringLiteral("FileExitCmd")), &QAction::triggered, this, &QWidget::close);
    bind(findChild<QAction *>(QStringLiteral("mmLandsScape")), &QAction::triggered,
         [this] { FileSheetScapeCmdExecute(); });
    bind(findChild<QAction *>(QStringLiteral("Pelorin1")), &QAction::triggered,
         [this] { Help().ShowAbout(); });
    bind(PrintPanel().btnPrint1, &QPushButton::clicked, [this] { FilePrintCmdExecute(); });
    PrintPanel().AddPrintButton(Menus().tool("btnPrint"));
    bind(tbEditImage, &QTabBar::currentChanged, [this] { tbEditImageClick(); });
    bind(pnTool, &QToolBox::currentChanged, [this] { pnToolChange(); });
    for (const char *name :
         {"VLNoSelectCmd", "VLLabelCmd", "VLLineCmd", "VLArrowCmd", "VLRectCmd", "VLRoundRectCmd",
          "VLCircleCmd", "VLGradRectCmd", "VLWordartCmd", "VLClipartCmd", "VLImageCmd"}) {
        QAction *tool = Action(QLatin1String(name));
        bind(tool, &QAction::triggered, [this, tool] { DrawToolSelected(tool); });
    }
    connect(Menus().tool("btnZoomOut"), &QToolButton::clicked, this, &TfrmPhotoEdit::btnZoomOutClick);
    connect(Menus().tool("btnZoomIn"), &QToolButton::clicked, this, &TfrmPhotoEdit::btnZoomInClick);
    connect(Menus().tool("btnZoomReal"), &QToolButton::clicked, this, &TfrmPhotoEdit::btnZoomRealClick);
    EditPanel().BindActions();
    FileCommands().BindActions();
}

void TfrmPhotoEdit::bindDesignerSignals()
{
    TVLDesignerModel &m = VLDesigner->Model();
    connect(&m, &TVLDesignerModel::DropFiles, this, &TfrmPhotoEdit::VLDesignerDropFiles);
    connect(&m, &TVLDesignerModel::ChangeClipboard, this, &TfrmPhotoEdit::VLDesignerChangeClipboard);
    connect(&m, &TVLDesignerModel::AfterLoadFromFile, this, &TfrmPhotoEdit::VLDesignerAfterLoadFromFile);
    connect(&m, &TVLDesignerModel::AfterSelectedChange, this, &TfrmPhotoEdit::VLDesignerAfterSelectedChange);
    connect(&m, &TVLDesignerModel::AfterUndoInfoChange, this, &TfrmPhotoEdit::VLDesignerAfterUndoInfoChange);
    connect(&m, &TVLDesignerModel::AfterDrawObjectTypeChange, this,
            &TfrmPhotoEdit::VLDesignerAfterDrawObjectTypeChange);
    VLDesigner->installEventFilter(this);
    installEventFilter(this);
    // Nothing is selected at the start: the tools that need a selection are off.
    VLDesignerAfterSelectedChange({}, 0);
}
