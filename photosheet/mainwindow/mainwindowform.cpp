#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/sheets/pvsheet.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/printengine/preview.h"
#include "photosheet/mainwindow/mainwindow.h"
#include "platform/ui/named.h"

#include <QAction>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QSvgRenderer>
#include <QTabBar>
#include <QToolBar>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The zone bars' pictures by label count: 1, 2, 4, 6, 12, 16 labels.
QIcon zoneIcon(int index)
{
    static const char *files[] = {"labels1", "labels2", "labels4", "labels6", "labels12", "labels16"};
    if (index < 0 || index > 5)
        return {};
    QSvgRenderer svg(QStringLiteral(":/pelorin/zone/%1.svg").arg(QLatin1String(files[index])));
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    svg.render(&p);
    return QIcon(pm);
}

struct ActionRow
{
    const char *name;
    const char *caption;
};

// The window's commands, by name; their handlers are bound where they are
// built.
const ActionRow kActions[] = {
    {"FileNewCmd", "선택"},
    {"FileOpenCmd", "열기"},
    {"FileSaveCmd", "저장"},
    {"FileSaveAsCmd", "다른 이름으로 저장"},
    {"FileCloseCmd", "닫기"},
    {"FileExitCmd", "종료"},
    {"FileSheetScapeCmd", "가로용지"},
    {"FilePrintCmd", "인쇄"},
    {"FilePrnPreviewCmd", "인쇄 미리보기"},
    {"FilePrnMFB", "앨범"},
    {"FileEnvironmentCmd", "환경설정"},
    {"ChangeSheetCmd", "용지변경"},
    {"HelpContentsCmd", "도움말 항목"},
    {"EditCancelCmd", "실행 취소"},
    {"EditCutCmd", "잘라내기"},
    {"EditCopyCmd", "복사"},
    {"EditPasteCmd", "붙여넣기"},
    {"EditDeleteCmd", "삭제"},
    {"EditSelectAllCmd", "모두 선택"},
    {"EditPropertyCmd", "속성"},
    {"EditInsertSymbolCmd", "특수문자"},
    {"VLNoSelectCmd", "선택"},
    {"VLLabelCmd", "글상자"},
    {"VLLineCmd", "선"},
    {"VLArrowCmd", "화살표"},
    {"VLRectCmd", "사각형"},
    {"VLRoundRectCmd", "둥근사각형"},
    {"VLCircleCmd", "원"},
    {"VLWordartCmd", "워드아트"},
    {"VLClipartCmd", "클립아트"},
    {"VLImageCmd", "그림"},
    {"VLGradRectCmd", "그라데이션"},
    {"ImageEditCmd", "사진 편집"},
    {"Image90CWCmd", "오른쪽으로 90도 회전"},
    {"Image90CRWCmd", "왼쪽으로 90도 회전"},
    {"ImageVFlipCmd", "상하 뒤집기"},
    {"ImageHFlipCmd", "수평 뒤집기"},
    {"FontNameCmd", "글꼴"},
    {"FontColorCmd", "글자색"},
    {"FontLineGapReduceCmd", "줄간격 줄이기"},
    {"FontLineGapIncreseCmd", "줄간격 늘리기"},
    {"FontHArLeftCmd", "왼쪽 정렬"},
    {"FontHArCenterCmd", "가운데 정렬"},
    {"FontHArRightCmd", "오른쪽 정렬"},
    {"FontVArTopCmd", "위쪽 정렬"},
    {"FontVArCenterCmd", "세로 가운데 정렬"},
    {"FontVArBottomCmd", "아래쪽 정렬"},
};

struct ButtonRow
{
    const char *name;   // null: a separator
    const char *action; // the command the button runs and shows
};

// The basic tool bar, in three groups.
// clang-format off
const ButtonRow kBasicButtons[] = {
    {"btnNew", "FileNewCmd"},
    {"btnOpen", "FileOpenCmd"},
    {"btnSave", "FileSaveCmd"},
    {"btnPrint", "FilePrintCmd"},
    {nullptr, nullptr},
    {"btnUndo", "EditCancelCmd"},
    {"btnCopy", "EditCopyCmd"},
    {"btnPaste", "EditPasteCmd"},
    {"btnDelete", "EditDeleteCmd"},
    {nullptr, nullptr},
    {"tbEdit", "VLNoSelectCmd"},
    {"tbLineArrow", "VLLineCmd"},
    {"tbShape", "VLRectCmd"},
};
// clang-format on

// The photo editing page.
const ButtonRow kPhotoButtons[] = {
    {"btnImageEdit", "ImageEditCmd"}, {"btn90", "Image90CWCmd"},     {"btnR90", "Image90CRWCmd"},
    {"btnVFlip", "ImageVFlipCmd"},    {"btnHFlip", "ImageHFlipCmd"},
};

// A text button that runs and mirrors its action.
QToolButton *actionButton(QWidget *parent, const char *name, QAction *action)
{
    auto *b = named(new QToolButton(parent), name);
    b->setDefaultAction(action);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

} // namespace

QAction *TfrmPhotoEdit::addAction(const char *name, const QString &caption)
{
    auto *a = new QAction(caption, alMenu);
    a->setObjectName(QLatin1String(name));
    m_actions.insert(QLatin1String(name), a);
    return a;
}

void TfrmPhotoEdit::buildActions()
{
    alMenu = new QObject(this);
    alMenu->setObjectName(QStringLiteral("alMenu"));
    for (const ActionRow &row : kActions)
        addAction(row.name, QString::fromUtf8(row.caption));
    m_actions.value(QStringLiteral("FileSheetScapeCmd"))->setCheckable(true);
    m_actions.value(QStringLiteral("FileSaveCmd"))->setShortcut(QKeySequence::Save);
    m_actions.value(QStringLiteral("FileOpenCmd"))->setShortcut(QKeySequence::Open);

    // Saving under a new name answers whether it saved; the menu has no
    // use for the answer.
    connect(Action(QStringLiteral("FileSaveAsCmd")), &QAction::triggered, this,
            [this] { guarded([this] { FileSaveAsCmdExecute(); }); });
    connect(Action(QStringLiteral("FileExitCmd")), &QAction::triggered, this, &QWidget::close);
    const std::pair<const char *, CommandHandler> commands[] = {
        {"FileNewCmd", &TfrmPhotoEdit::FileNewCmdExecute},
        {"FileOpenCmd", &TfrmPhotoEdit::FileOpenCmdExecute},
        {"FileSaveCmd", &TfrmPhotoEdit::FileSaveCmdExecute},
        {"FileCloseCmd", &TfrmPhotoEdit::FileCloseCmdExecute},
        {"FileEnvironmentCmd", &TfrmPhotoEdit::FileEnvironmentCmdExecute},
    };
    for (const auto &[name, handler] : commands)
        bindCommand(name, handler);
}

void TfrmPhotoEdit::buildMenus()
{
    // Commands by name, "-" a separator.
    const auto add = [this](QMenu *menu, std::initializer_list<const char *> names) {
        for (const char *name : names) {
            if (qstrcmp(name, "-") == 0)
                menu->addSeparator();
            else
                menu->addAction(Action(QLatin1String(name)));
        }
    };
    QMenu *file = menuBar()->addMenu(QStringLiteral("파일"));
    add(file, {"FileNewCmd", "FileOpenCmd", "FileSaveCmd", "FileSaveAsCmd", "FileCloseCmd", "-"});
    QAction *landscape = file->addAction(Action(QStringLiteral("FileSheetScapeCmd"))->text());
    landscape->setObjectName(QStringLiteral("mmLandsScape"));
    landscape->setCheckable(true);
    add(file, {"FileEnvironmentCmd", "-", "FileExitCmd"});
    add(menuBar()->addMenu(QStringLiteral("편집")),
        {"EditCancelCmd", "EditCutCmd", "EditCopyCmd", "EditPasteCmd", "EditDeleteCmd", "EditSelectAllCmd"});
    add(menuBar()->addMenu(QStringLiteral("인쇄")), {"FilePrintCmd", "FilePrnPreviewCmd"});
    add(menuBar()->addMenu(QStringLiteral("도움말")), {"HelpContentsCmd"});
}

void TfrmPhotoEdit::buildBasicToolBar()
{
    auto *tools = named(new QToolBar(QStringLiteral("pnBasic"), this), "pnBasic");
    for (const ButtonRow &row : kBasicButtons) {
        if (!row.name)
            tools->addSeparator();
        else
            tools->addWidget(actionButton(tools, row.name, Action(QLatin1String(row.action))));
    }
    tbEdit = tools->findChild<QToolButton *>(QStringLiteral("tbEdit"));
    tbEdit->setCheckable(true);
    addToolBar(tools);
}

QListWidget *TfrmPhotoEdit::buildZoneBar(const char *name)
{
    auto *bar = named(new QListWidget, name);
    bar->setIconSize(QSize(32, 32));
    bar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    connect(bar, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { ZoneItemClicked(item->text().trimmed()); });
    connect(bar, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { ZoneItemDoubleClicked(item->text().trimmed()); });
    return bar;
}

QWidget *TfrmPhotoEdit::buildSelectSheetPage()
{
    auto *page = named(new QWidget, "npgSelectSheet");
    auto *lay = new QVBoxLayout(page);
    lay->addWidget(new QLabel(QStringLiteral("Photo Paper Zone"), page));
    pnPPZ = buildZoneBar("pnPPZ");
    lay->addWidget(pnPPZ, 2);
    lay->addWidget(new QLabel(QStringLiteral("Mireva Print Photo Zone"), page));
    pnQRZ = buildZoneBar("pnQRZ");
    lay->addWidget(pnQRZ, 1);
    shtPre = named(new TVLPvSheet(page), "shtPre");
    shtPre->setMinimumHeight(160);
    shtPre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lay->addWidget(shtPre, 1);
    chkChangeSheet = named(new QCheckBox(QStringLiteral("용지변경"), page), "chkChangeSheet");
    chkChangeSheet->setEnabled(false);
    chkSheet = named(new QCheckBox(QStringLiteral("가로용지"), page), "chkSheet");
    lay->addWidget(chkChangeSheet);
    lay->addWidget(chkSheet);
    return page;
}

QWidget *TfrmPhotoEdit::buildControlSheetPage()
{
    auto *page = named(new QWidget, "npgCntrlSheet");
    auto *lay = new QVBoxLayout(page);
    vlPrvLabel = named(new TVLPvLabel(page), "vlPrvLabel");
    vlPrvLabel->setMinimumHeight(240);
    vlPrvLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    lay->addWidget(vlPrvLabel, 1);
    return page;
}

QWidget *TfrmPhotoEdit::buildEditPhotoPage()
{
    auto *page = named(new QWidget, "npgEditPhoto");
    auto *lay = new QVBoxLayout(page);
    for (const ButtonRow &row : kPhotoButtons)
        lay->addWidget(actionButton(page, row.name, Action(QLatin1String(row.action))));
    lay->addStretch();
    return page;
}

QWidget *TfrmPhotoEdit::buildPrintSettingsPage()
{
    auto *page = named(new QWidget, "npgPrnSet");
    auto *grid = new QGridLayout(page);
    lblCurrPrint = named(new QLabel(page), "lblCurrPrint");
    grid->addWidget(lblCurrPrint, 0, 0, 1, 2);
    auto *line = named(new QCheckBox(QStringLiteral("외곽선 인쇄"), page), "cbPrnLine");
    grid->addWidget(line, 1, 0, 1, 2);
    auto *width = named(new QDoubleSpinBox(page), "seLineWidth");
    width->setRange(0, 10);
    width->setSingleStep(0.1);
    grid->addWidget(width, 2, 1);
    grid->addWidget(named(new QPushButton(page), "LineColorPanel"), 3, 1);
    grid->addWidget(named(new QRadioButton(QStringLiteral("직접출력모드"), page), "rbImageMode1"), 4, 0, 1,
                    2);
    grid->addWidget(named(new QRadioButton(QStringLiteral("호환성모드"), page), "rbImageMode2"), 5, 0, 1, 2);
    auto *sheets = named(new QSpinBox(page), "seSheets");
    sheets->setRange(1, 99999);
    grid->addWidget(sheets, 6, 1);
    grid->setRowStretch(7, 1);
    return page;
}

void TfrmPhotoEdit::buildForm()
{
    buildActions();
    buildMenus();
    buildBasicToolBar();

    pnTool = named(new QToolBox, "pnTool");
    npgSelectSheet = buildSelectSheetPage();
    npgCntrlSheet = buildControlSheetPage();
    npgEditPhoto = buildEditPhotoPage();
    npgPrnSet = buildPrintSettingsPage();
    pnTool->addItem(npgSelectSheet, QStringLiteral("사진용지 선택"));
    pnTool->addItem(npgCntrlSheet, QStringLiteral("사진용지 설정"));
    pnTool->addItem(npgEditPhoto, QStringLiteral("사진인쇄관련 편집"));
    pnTool->addItem(npgPrnSet, QStringLiteral("인쇄관련 설정"));
    pnTool->setMinimumWidth(300);
    // The pages follow the pane's width; only long pages scroll, downwards.
    for (QScrollArea *area : pnTool->findChildren<QScrollArea *>())
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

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
    VLPreview = named(new TVLPPreview(tbDsp2), "VLPreview");
    VLPreview->SetMinZoom(20);
    VLPreview->SetMaxZoom(400);
    previewLay->addWidget(VLPreview);
    pgDsp->addWidget(tbDsp1);
    pgDsp->addWidget(tbDsp2);
    rightLay->addWidget(pgDsp, 1);
    connect(tbEditImage, &QTabBar::currentChanged, this, [this] { guarded([this] { tbEditImageClick(); }); });

    auto *split = new QSplitter;
    split->addWidget(pnTool);
    split->addWidget(right);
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
}

void TfrmPhotoEdit::showDesignPage()
{
    pgDsp->setCurrentWidget(tbDsp1);
    if (tbEditImage->currentIndex() != 0)
        tbEditImage->setCurrentIndex(0);
}

void TfrmPhotoEdit::fillZone(QListWidget *bar, const QList<PaperZoneItem> &items, QStringList &codes)
{
    bar->clear();
    codes.clear();
    for (const PaperZoneItem &item : items) {
        auto *row = new QListWidgetItem(zoneIcon(item.pictureIndex), QString(10, u' ') + item.code, bar);
        row->setData(Qt::UserRole, static_cast<int>(codes.size()) + 1);
        codes.append(item.code);
    }
}
