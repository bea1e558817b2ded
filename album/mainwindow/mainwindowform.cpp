// The main window's form: the wizard pages and their controls, actions,
// menus and tool bars.  Handlers are bound here; their bodies live in the
// file of the behaviour they belong to.
#include "album/mainwindow/mainwindow.h"
#include "album/mainwindow/recentfiles.h"
#include "album/smallwindows/formwidgets.h"
#include "appkit/common/toolpictures.h"
#include "platform/ui/named.h"

#include <QAction>
#include <QDropEvent>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

struct ActionRow
{
    const char *name;
    const char *caption;
    int tag;
};

// The window's commands by name, with the Tags their handlers read.
const ActionRow kActions[] = {
    {"FileNewCmd", "새로 만들기", 0},
    {"FileOpenCmd", "열기...", 0},
    {"FileCloseCmd", "닫기", 0},
    {"FileSaveCmd", "저장", 0},
    {"FileSaveAsCmd", "다른 이름으로 저장...", 0},
    {"FileEnvironmentCmd", "환경 설정", 0},
    {"FileFileToClip", "클립파일 열기...", 0},
    {"FileClipToFile", "클립파일 저장...", 0},
    {"HelpContentsCmd", "도움말 항목", 0},
    {"EditCancelCmd", "취소", 0},
    {"EditCutCmd", "잘라내기", 0},
    {"EditCopyCmd", "복사", 0},
    {"EditPasteCmd", "붙여넣기", 0},
    {"EditDeleteCmd", "삭제", 0},
    {"EditPropertyCmd", "등록정보(&G)...", 0},
    {"BringToFrontCmd", "맨 앞으로", 0},
    {"SendToBackCmd", "맨 뒤로", 0},
    {"ObjBindCmd", "그룹", 0},
    {"ObjReleaseCmd", "그룹 해제", 0},
    {"ObjLockCmd", "잠금", 0},
    {"AlignObjHorzLeft", "왼쪽 맞춤", 11},
    {"AlignObjHorzCenter", "가운데 맞춤", 12},
    {"AlignObjHorzRight", "오른쪽 맞춤", 13},
    {"AlignObjHorzEqual", "가로 간격 같게", 14},
    {"AlignObjVertTop", "위쪽 맞춤", 21},
    {"AlignObjVertCenter", "중간 맞춤", 22},
    {"AlignObjVertBottom", "아래쪽 맞춤", 23},
    {"AlignObjVertEqual", "세로 간격 같게", 24},
    {"ViewRulerCmd", "눈금자", 0},
    {"ViewZoutCmd", "축소", 0},
    {"ViewZinCmd", "확대", 0},
    {"ViewZrealCmd", "실제 크기", 0},
    {"VLWordartCmd", "워드아트", 21},
    {"VLImageCmd", "사진", 22},
    {"VLClipartCmd", "클립아트", 23},
    {"VLFrameCmd", "액자틀", 0},
    {"ImageEditCmd", "사진 편집", 0},
    {"ImageSaveFileCmd", "사진 파일로 저장...", 0},
    {"ImageHFlipCmd", "좌우 뒤집기", 50},
    {"ImageVFlipCmd", "상하 뒤집기", 51},
    {"Image90CWCmd", "오른쪽으로 90도 회전", 63},
    {"Image90CRWCmd", "왼쪽으로 90도 회전", 64},
    {"ImageRotateCmd", "회전..", 0},
    {"ImageShearCmd", "기울이기...", 0},
    {"ImageSizeCmd", "크기..", 0},
    {"ImageInsertFrameCmd", "액자삽입", 0},
    {"ImageLightCmd", "뽀샤시", 0},
    {"FontNameCmd", "글꼴", 65},
};

QLabel *pictureLabel(QWidget *parent, const char *name)
{
    auto *l = named(new QLabel(parent), name);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

} // namespace

QAction *TfrmMain::addAction(const char *name, const QString &caption, int tag)
{
    auto *a = named(new QAction(caption, this), name);
    if (tag)
        a->setProperty("Tag", tag);
    m_actions.insert(QLatin1String(name), a);
    return a;
}

void TfrmMain::buildActions()
{
    for (const ActionRow &row : kActions)
        addAction(row.name, QString::fromUtf8(row.caption), row.tag);
    Action(QStringLiteral("ObjLockCmd"))->setCheckable(true);
    Action(QStringLiteral("FileSaveCmd"))->setShortcut(QKeySequence::Save);
    Action(QStringLiteral("FileOpenCmd"))->setShortcut(QKeySequence::Open);
    Action(QStringLiteral("FileNewCmd"))->setShortcut(QKeySequence::New);

    const auto bind = [this](const char *name, void (TfrmMain::*handler)()) {
        connect(Action(QLatin1String(name)), &QAction::triggered, this, handler);
    };
    bind("FileNewCmd", &TfrmMain::FileNewCmdExecute);
    bind("FileOpenCmd", &TfrmMain::FileOpenCmdExecute);
    connect(Action(QStringLiteral("FileCloseCmd")), &QAction::triggered, this,
            [this] { FileCloseCmdExecute(); });
    connect(Action(QStringLiteral("FileSaveCmd")), &QAction::triggered, this,
            [this] { FileSaveCmdExecute(); });
    connect(Action(QStringLiteral("FileSaveAsCmd")), &QAction::triggered, this,
            [this] { FileSaveAsCmdExecute(); });
    bind("FileEnvironmentCmd", &TfrmMain::FileEnvironmentCmdExecute);
    bind("HelpContentsCmd", &TfrmMain::HelpContentsCmdExecute);
    connect(Action(QStringLiteral("VLFrameCmd")), &QAction::triggered, this,
            [this] { DesignStep().VLFrameCmdExecute(); });
    DesignCommands().BindActions();
}

void TfrmMain::buildMenus()
{
    QMenuBar *bar = menuBar();
    const auto item = [this](QMenu *menu, const char *name, const char *action) {
        QAction *a = Action(QLatin1String(action));
        auto *entry = named(new QAction(a->text(), menu), name);
        entry->setProperty("Tag", a->property("Tag"));
        connect(entry, &QAction::triggered, a, &QAction::trigger);
        connect(a, &QAction::enabledChanged, entry, &QAction::setEnabled);
        menu->addAction(entry);
        return entry;
    };

    QMenu *file = named(bar->addMenu(QStringLiteral("파일(&F)")), "mmFile");
    for (const char *name : {"FileNewCmd", "FileOpenCmd", "FileCloseCmd"})
        file->addAction(Action(QLatin1String(name)));
    file->addSeparator();
    file->addAction(Action(QStringLiteral("FileSaveCmd")));
    file->addAction(Action(QStringLiteral("FileSaveAsCmd")));
    item(file, "N19", "ImageSaveFileCmd");
    file->addSeparator();
    mm3 = named(file->addMenu(QStringLiteral("최근 작업 파일")), "mm3");
    file->addSeparator();
    item(file, "mm7", "FileEnvironmentCmd");
    file->addSeparator();
    QAction *quit = named(file->addAction(QStringLiteral("끝내기")), "mm8");
    connect(quit, &QAction::triggered, this, &TfrmMain::mm8Click);

    QMenu *edit = named(bar->addMenu(QStringLiteral("편집(&E)")), "mmEdit");
    item(edit, "mmEdit1", "EditCancelCmd");
    edit->addSeparator();
    for (const char *name : {"EditCutCmd", "EditCopyCmd", "EditPasteCmd", "EditDeleteCmd"})
        edit->addAction(Action(QLatin1String(name)));
    edit->addSeparator();
    item(edit, "N16", "EditPropertyCmd");
    edit->addSeparator();
    item(edit, "N105", "FileFileToClip");
    item(edit, "N45", "FileClipToFile");

    QMenu *view = named(bar->addMenu(QStringLiteral("보기(&V)")), "mmView");
    item(view, "mm14", "ViewZoutCmd");
    item(view, "mm15", "ViewZinCmd");
    item(view, "mm16", "ViewZrealCmd");

    QMenu *insert = named(bar->addMenu(QStringLiteral("삽입(&I)")), "mmInsert");
    item(insert, "mm24", "VLWordartCmd");
    item(insert, "mm25", "VLImageCmd");
    item(insert, "VLClipartCmd1", "VLClipartCmd");
    item(insert, "VLFrameCmd1", "VLFrameCmd");

    QMenu *image = named(bar->addMenu(QStringLiteral("이미지(&P)")), "mmImage");
    item(image, "mmImage1", "ImageEditCmd");
    image->addSeparator();
    item(image, "N901", "Image90CWCmd");
    item(image, "N902", "Image90CRWCmd");
    item(image, "N9", "ImageVFlipCmd");
    item(image, "N17", "ImageHFlipCmd");
    image->addSeparator();
    for (const auto &[name, caption] :
         {std::pair{"N27", "회전.."}, std::pair{"N138", "기울이기..."}, std::pair{"N33", "크기.."},
          std::pair{"N34", "액자삽입"}, std::pair{"N36", "뽀샤시"}}) {
        // These open the whole photo editor.
        QAction *a = named(image->addAction(QString::fromUtf8(caption)), name);
        connect(a, &QAction::triggered, &DesignCommands(), &TAlbumDesignCommands::ImageEditCmdExecute);
    }

    QMenu *help = named(bar->addMenu(QStringLiteral("도움말(&H)")), "mmHelp");
    mmHelp1 = item(help, "mmHelp1", "HelpContentsCmd");
    // Shown once a help file is found (FormCreate).
    mmHelp1->setVisible(false);
    mmHelp1->setEnabled(false);
    Action(QStringLiteral("HelpContentsCmd"))->setEnabled(false);
    help->addSeparator();
    QAction *about = named(help->addAction(QStringLiteral("Mireva Folibook 정보")), "MirevaFolibook1");
    connect(about, &QAction::triggered, this, &TfrmMain::MirevaFolibook1Click);

    pmRecentMfb = named(new QMenu(QStringLiteral("최근작업파일"), this), "pmRecentMfb");
    MRUDesign = new TRecentFiles(mm3, TRecentFiles::kCapacity, this);
    MRUDesign->setObjectName(QStringLiteral("MRUDesign"));
    // The popup shows the menu's list: one list of recent albums.
    MRUDesign2 = new TRecentFiles(pmRecentMfb, *MRUDesign, this);
    MRUDesign2->setObjectName(QStringLiteral("MRUDesign2"));
    for (TRecentFiles *mru : {MRUDesign, MRUDesign2}) {
        mru->SetItemData(&TfrmMain::MRUDesignGetItemData);
        connect(mru, &TRecentFiles::Click, this, &TfrmMain::MRUDesignClick);
    }
}

void TfrmMain::buildToolBars()
{
    tbrMain = named(new QToolBar(QStringLiteral("기본"), this), "tbrMain");
    const auto button = [](QToolBar *bar, const char *name, QAction *action) {
        auto *b = named(new QToolButton(bar), name);
        b->setDefaultAction(action);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->addWidget(b);
        return b;
    };
    const auto tool = [&](const char *name, const char *action) {
        return button(tbrMain, name, Action(QLatin1String(action)));
    };
    tool("tbNew", "FileNewCmd");
    QToolButton *open = tool("tbOpen", "FileOpenCmd");
    open->setMenu(pmRecentMfb);
    open->setPopupMode(QToolButton::MenuButtonPopup);
    tool("tbSave", "FileSaveCmd");
    tbrMain->addSeparator();
    tool("tbCancel", "EditCancelCmd");
    tool("tbCut", "EditCutCmd");
    tool("tbCopy", "EditCopyCmd");
    tool("tbPaste", "EditPasteCmd");
    tool("tbDelete", "EditDeleteCmd");
    tool("tbProperty", "EditPropertyCmd");
    addToolBar(tbrMain);

    tbrZoom = named(new QToolBar(QStringLiteral("보기"), this), "tbrZoom");
    button(tbrZoom, "tbZout", Action(QStringLiteral("ViewZoutCmd")));
    button(tbrZoom, "tbZin", Action(QStringLiteral("ViewZinCmd")));
    button(tbrZoom, "tbZreal", Action(QStringLiteral("ViewZrealCmd")));
    addToolBar(tbrZoom);
}

ClickPanel *TfrmMain::buildStepButton(const char *button, const char *picture, const char *caption,
                                      const QString &text, QLabel *&pictureLabel, QLabel *&captionLabel)
{
    auto *panel = named(new ClickPanel, button);
    panel->setFrameShape(QFrame::StyledPanel);
    auto *lay = new QHBoxLayout(panel);
    lay->setContentsMargins(8, 4, 12, 4);
    pictureLabel = named(new QLabel(panel), picture);
    pictureLabel->setFixedSize(32, 32);
    pictureLabel->setAlignment(Qt::AlignCenter);
    captionLabel = named(new QLabel(text, panel), caption);
    QFont f = captionLabel->font();
    f.setBold(true);
    captionLabel->setFont(f);
    lay->addWidget(pictureLabel);
    lay->addWidget(captionLabel);
    return panel;
}

QWidget *TfrmMain::buildStepBar()
{
    auto *bar = named(new QFrame, "pnStep");
    auto *lay = new QHBoxLayout(bar);
    lay->setContentsMargins(6, 4, 6, 4);
    imgStp = named(new QLabel(bar), "imgStp");
    imgStp->setFixedSize(40, 40);
    lblInfo = named(new QLabel(bar), "lblInfo");
    lblInfo->setWordWrap(true);
    lay->addWidget(imgStp);
    lay->addWidget(lblInfo, 1);
    btnPrev = buildStepButton("btnPrev", "imgPrev", "lblPrev", QStringLiteral("이전"), imgPrev, lblPrev);
    btnNext = buildStepButton("btnNext", "imgNext", "lblNext", QStringLiteral("다음"), imgNext, lblNext);
    // The picture sits after the caption on the way forward.
    static_cast<QHBoxLayout *>(btnNext->layout())->insertWidget(0, lblNext);
    lay->addWidget(btnPrev);
    lay->addWidget(btnNext);
    connect(btnPrev, &ClickPanel::clicked, this, &TfrmMain::btnPrevClick);
    connect(btnNext, &ClickPanel::clicked, this, &TfrmMain::btnNextClick);
    return bar;
}

QWidget *TfrmMain::buildStep1()
{
    auto *page = named(new QWidget, "tbStep1");
    auto *lay = new QVBoxLayout(page);
    auto *picture = named(new ImageBox(page), "imgStep1");
    picture->SetPicture(QImage(QStringLiteral(":/album/step1.svg")));
    picture->setStyleSheet(QStringLiteral("background: #eef3fa"));
    lay->addWidget(picture);
    return page;
}

QWidget *TfrmMain::buildPageSlots(QWidget *parent)
{
    auto *area = named(new QWidget(parent), "pnPageSlots");
    auto *lay = new QVBoxLayout(area);
    auto *grid = new QGridLayout;
    grid->setSpacing(8);
    for (int k = 1; k <= 12; ++k) {
        auto *frame = named(new QFrame(area), QStringLiteral("pnAddImage%1").arg(k));
        frame->setFrameShape(QFrame::Box);
        frame->setLineWidth(2);
        auto *cell = new QVBoxLayout(frame);
        cell->setContentsMargins(3, 3, 3, 3);
        auto *image = named(new ImageBox(frame), QStringLiteral("imgPgAdd%1").arg(k));
        image->setProperty("Tag", k);
        image->setMinimumSize(72, 72);
        image->setStyleSheet(QStringLiteral("background: white"));
        auto *number = named(new QLabel(QString::number(k), frame), QStringLiteral("lblPgNum%1").arg(k));
        number->setAlignment(Qt::AlignCenter);
        cell->addWidget(image, 1);
        cell->addWidget(number);
        grid->addWidget(frame, (k - 1) / 4, (k - 1) % 4);
        pnAddImage[k - 1] = frame;
        imgPgAdd[k - 1] = image;
        lblPgNum[k - 1] = number;
        connect(image, &ImageBox::clicked, this, [this, k] { imgPgAdd1Click(k); });
        // Thumbnails dragged from the list drop onto the slots.
        image->setAcceptDrops(true);
        image->installEventFilter(this);
    }
    lay->addLayout(grid, 1);

    auto *buttons = new QHBoxLayout;
    const auto pictureButton = [&](const char *name, const char *picture, const QString &hint,
                                   QLabel *&label) {
        auto *b = named(new ClickPanel(area), name);
        b->setToolTip(hint);
        b->setCursor(Qt::PointingHandCursor);
        auto *bl = new QHBoxLayout(b);
        bl->setContentsMargins(2, 2, 2, 2);
        label = pictureLabel(b, picture);
        label->setFixedSize(32, 32);
        bl->addWidget(label);
        buttons->addWidget(b);
        return b;
    };
    btnSelectImageAdd2 = pictureButton("btnSelectImageAdd2", "imgSelectImageAdd2",
                                       QStringLiteral("이미지 추가"), imgSelectImageAdd2);
    btnSelectImageDelete2 = pictureButton("btnSelectImageDelete2", "imgSelectImageDelete2",
                                          QStringLiteral("추가된 이미지 삭제"), imgSelectImageDelete2);
    connect(btnSelectImageAdd2, &ClickPanel::clicked, this, &TfrmMain::btnSelectImageAdd2Click);
    connect(btnSelectImageDelete2, &ClickPanel::clicked, this, &TfrmMain::btnSelectImageDelete2Click);
    auto *notice = named(new QLabel(QStringLiteral("* 이미지 추가 시 가로 800px로 자동 조절 됩니다.\r\n"
                                                   "(이미지의 크기에 따라 다소 시간이 걸릴 수 있습니다.)"),
                                    area),
                         "lblNotice");
    notice->setStyleSheet(QStringLiteral("color: #5a5a5a"));
    buttons->addWidget(notice, 1);
    lay->addLayout(buttons);
    return area;
}

QWidget *TfrmMain::buildCoverSlot(QWidget *parent)
{
    auto *area = named(new QWidget(parent), "pnCoverSlot");
    auto *lay = new QVBoxLayout(area);
    auto *title = new QLabel(QStringLiteral("앨범 커버"), area);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    lay->addWidget(title);
    imgCvAdd1 = named(new ImageBox(area), "imgCvAdd1");
    imgCvAdd1->setProperty("Tag", 13);
    imgCvAdd1->setAcceptDrops(true);
    imgCvAdd1->installEventFilter(this);
    imgCvAdd1->setStyleSheet(QStringLiteral("background: white; border: 2px solid black"));
    lay->addWidget(imgCvAdd1, 1);
    auto *buttons = new QHBoxLayout;
    const auto pictureButton = [&](const char *name, const char *picture, QLabel *&label) {
        auto *b = named(new ClickPanel(area), name);
        b->setCursor(Qt::PointingHandCursor);
        auto *bl = new QHBoxLayout(b);
        bl->setContentsMargins(2, 2, 2, 2);
        label = pictureLabel(b, picture);
        label->setFixedSize(32, 32);
        bl->addWidget(label);
        buttons->addWidget(b);
        return b;
    };
    btnSelectImageAdd1 = pictureButton("btnSelectImageAdd1", "imgSelectImageAdd1", imgSelectImageAdd1);
    btnSelectImageDelete1 =
        pictureButton("btnSelectImageDelete1", "imgSelectImageDelete1", imgSelectImageDelete1);
    buttons->addStretch();
    lay->addLayout(buttons);
    connect(btnSelectImageAdd1, &ClickPanel::clicked, this, &TfrmMain::btnSelectImageAdd1Click);
    connect(btnSelectImageDelete1, &ClickPanel::clicked, this, &TfrmMain::btnSelectImageDelete1Click);
    return area;
}

QWidget *TfrmMain::buildStep2()
{
    auto *page = named(new QWidget, "tbStep2");
    auto *split = new QSplitter(page);
    auto *browser = new QWidget(split);
    auto *left = new QVBoxLayout(browser);
    left->setContentsMargins(0, 0, 0, 0);
    auto *caption = named(new ClickPanel(browser), "pnExplorer");
    auto *captionLay = new QHBoxLayout(caption);
    captionLay->setContentsMargins(6, 2, 6, 2);
    captionLay->addWidget(new QLabel(QStringLiteral("윈도우 탐색기"), caption));
    connect(caption, &ClickPanel::clicked, this, &TfrmMain::pnDrawBtn2Click);
    left->addWidget(caption);
    auto *lists = new QSplitter(Qt::Vertical, browser);
    tvShell = named(new QTreeView(lists), "tvShell");
    lvThumbnails = named(new QListView(lists), "lvThumbnails");
    lvThumbnails->setViewMode(QListView::IconMode);
    lvThumbnails->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lists->setStretchFactor(1, 1);
    left->addWidget(lists, 1);

    // The page slots slide aside (to the right) over the cover slot.
    pnDrawBack1 = named(new QWidget(split), "pnDrawBack1");
    auto *back = new QHBoxLayout(pnDrawBack1);
    // Slid aside, the pages leave their handle at the right edge: the
    // cover slot keeps clear of it.
    back->setContentsMargins(0, 0, 32, 0);
    back->addWidget(buildCoverSlot(pnDrawBack1));
    pnDraw1 = named(new QFrame(pnDrawBack1), "pnDraw1");
    pnDraw1->setAutoFillBackground(true);
    auto *slide = new QHBoxLayout(pnDraw1);
    slide->setContentsMargins(0, 0, 0, 0);
    slide->setSpacing(0);
    pnDrawBtn1 = SlideHandle(pnDraw1, "pnDrawBtn1", QStringLiteral("ALBUM COVER DESIGN"),
                             {&imgArrow1, "imgArrow1"}, {&lblDraw1, "lblDraw1"}, {&imgArrow2, "imgArrow2"});
    connect(pnDrawBtn1, &ClickPanel::clicked, this, &TfrmMain::pnDrawBtn1Click);
    slide->addWidget(pnDrawBtn1);
    slide->addWidget(buildPageSlots(pnDraw1), 1);
    pnDrawBack1->installEventFilter(this);

    split->setStretchFactor(1, 1);
    split->setSizes({300, 700});
    auto *lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(split);
    return page;
}

void TfrmMain::buildForm()
{
    m_designCommands = std::make_unique<TAlbumDesignCommands>(*this);
    buildActions();
    buildMenus();
    buildToolBars();

    auto *central = new QWidget;
    auto *lay = new QVBoxLayout(central);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    pgMain = named(new QStackedWidget(central), "pgMain");
    tbStep1 = buildStep1();
    tbStep2 = buildStep2();
    m_designStep = std::make_unique<TAlbumDesignStep>(*this);
    tbStep3 = DesignStep().BuildPage();
    DesignStep().tbPageDesigner->installEventFilter(this);
    m_printStep = std::make_unique<TAlbumPrintStep>(*this, *this, ShowPrintSetupInfo, Printers);
    tbStep4 = m_printStep->BuildPage();
    for (QWidget *step : {tbStep1, tbStep2, tbStep3, tbStep4})
        pgMain->addWidget(step);
    lay->addWidget(pgMain, 1);
    lay->addWidget(buildStepBar());
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("sbInform"));
    bindEditCommands();
    DesignCommands().BuildPopups();
    ShowToolPictures(*this, {{"tbNew", "document-new"},
                             {"tbOpen", "document-open"},
                             {"tbSave", "document-save"},
                             {"tbCancel", "edit-undo"},
                             {"tbCut", "edit-cut"},
                             {"tbCopy", "edit-copy"},
                             {"tbPaste", "edit-paste"},
                             {"tbDelete", "edit-delete"},
                             {"tbProperty", "document-properties"},
                             {"tbZout", "zoom-out"},
                             {"tbZin", "zoom-in"},
                             {"tbZreal", "zoom-original"},
                             {"tbWordArt", "format-text-symbol draw-text"},
                             {"tbImage", "insert-image"},
                             {"tbClipart", "draw-freehand insert-object"},
                             {"tbPictureFrame", "insert-text-frame draw-rectangle"},
                             {"btnImageEdit", "edit-image document-edit"},
                             {"tb90CW", "object-rotate-right"},
                             {"tb90CRW", "object-rotate-left"},
                             {"tbVFlip", "object-flip-vertical"},
                             {"tbHFlip", "object-flip-horizontal"}});
}

void TfrmMain::bindEditCommands()
{
    const auto bind = [this](const char *name, void (TAlbumDesignStep::*handler)()) {
        connect(Action(QLatin1String(name)), &QAction::triggered, &DesignStep(), handler);
    };
    bind("EditCancelCmd", &TAlbumDesignStep::EditCancelCmdExecute);
    bind("EditCutCmd", &TAlbumDesignStep::EditCutCmdExecute);
    bind("EditCopyCmd", &TAlbumDesignStep::EditCopyCmdExecute);
    bind("EditPasteCmd", &TAlbumDesignStep::EditPasteCmdExecute);
    bind("EditDeleteCmd", &TAlbumDesignStep::EditDeleteCmdExecute);
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (auto *slot = qobject_cast<ImageBox *>(watched); slot && slot->property("Tag").isValid()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
            // Every drag is welcome; what lands is decided on the drop.
            static_cast<QDropEvent *>(event)->acceptProposedAction();
            return true;
        case QEvent::Drop:
            static_cast<QDropEvent *>(event)->acceptProposedAction();
            imgPgAdd1DragDrop(slot->property("Tag").toInt());
            return true;
        default:
            break;
        }
    }
    if (event->type() == QEvent::Resize) {
        // A slide panel is as large as its back; where it stands is the
        // slide handles' business.
        if (watched == pnDrawBack1) {
            pnDraw1->resize(pnDrawBack1->size());
            pnDrawBack1Resize();
        } else if (watched == DesignStep().tbPageDesigner) {
            tbPageDesignerResize();
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
