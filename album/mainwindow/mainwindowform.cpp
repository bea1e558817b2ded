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

// One row of kActions: the object name under which buildActions registers a command, its UTF-8
// caption, and a tag that becomes the action's "Tag" property.
struct ActionRow
{
    // The command's object name, and the key addAction files it under in m_actions; menu and tool
    // bar rows name commands by this same string.
    const char *name;
    const char *caption;
    // Zero sets no "Tag" property at all. Numbers repeat across rows (21, 22 and 23 tag both
    // vertical alignments and insertions), so a handler must know which command it reads the Tag
    // from.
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

// One row of the menu bar: a menu, a separator, a shared command, an item
// of its own name mirroring a command, an item with a handler of its own,
// an item opening the whole photo editor, or the recent albums' submenu.
enum class MenuRowKind { Menu, Separator, Shared, Mirror, Own, PhotoEditor, SubMenu };

// One entry of kMenuRows. Which fields addMenuRow reads depends on kind: name is an object name
// or, for Shared rows, the command itself; text is a caption or a command name; handler is read
// only for Own rows.
struct MenuRow
{
    MenuRowKind kind;
    const char *name;
    // The caption, or the mirrored command's name.
    const char *text;
    // Slot connected to an Own item's triggered signal; the helpers leave it null for every other
    // kind.
    void (TfrmMain::*handler)();
};

constexpr MenuRow menuRow(const char *name, const char *caption)
{
    return {MenuRowKind::Menu, name, caption, nullptr};
}
// The separator's empty strings are never read, since addMenuRow adds an unnamed separator.
constexpr MenuRow separatorRow()
{
    return {MenuRowKind::Separator, "", "", nullptr};
}
constexpr MenuRow sharedRow(const char *action)
{
    // The command's own QAction goes into the menu, so the item shares its caption, shortcut,
    // enabled state and handlers.
    return {MenuRowKind::Shared, action, "", nullptr};
}
constexpr MenuRow mirrorRow(const char *name, const char *action)
{
    return {MenuRowKind::Mirror, name, action, nullptr};
}
constexpr MenuRow ownRow(const char *name, const char *caption, void (TfrmMain::*handler)())
{
    return {MenuRowKind::Own, name, caption, handler};
}

// Read top to bottom by buildMenus. Each Menu row opens a top-level menu, and the rows after it
// fill that menu until the next Menu row. The table must therefore begin with a Menu row, because
// the current menu starts out null.
const MenuRow kMenuRows[] = {
    menuRow("mmFile", "파일(&F)"),
    sharedRow("FileNewCmd"),
    sharedRow("FileOpenCmd"),
    sharedRow("FileCloseCmd"),
    separatorRow(),
    sharedRow("FileSaveCmd"),
    sharedRow("FileSaveAsCmd"),
    mirrorRow("N19", "ImageSaveFileCmd"),
    separatorRow(),
    {MenuRowKind::SubMenu, "mm3", "최근 작업 파일", nullptr},
    separatorRow(),
    mirrorRow("mm7", "FileEnvironmentCmd"),
    separatorRow(),
    ownRow("mm8", "끝내기", &TfrmMain::mm8Click),
    menuRow("mmEdit", "편집(&E)"),
    mirrorRow("mmEdit1", "EditCancelCmd"),
    separatorRow(),
    sharedRow("EditCutCmd"),
    sharedRow("EditCopyCmd"),
    sharedRow("EditPasteCmd"),
    sharedRow("EditDeleteCmd"),
    separatorRow(),
    mirrorRow("N16", "EditPropertyCmd"),
    separatorRow(),
    mirrorRow("N105", "FileFileToClip"),
    mirrorRow("N45", "FileClipToFile"),
    menuRow("mmView", "보기(&V)"),
    mirrorRow("mm14", "ViewZoutCmd"),
    mirrorRow("mm15", "ViewZinCmd"),
    mirrorRow("mm16", "ViewZrealCmd"),
    menuRow("mmInsert", "삽입(&I)"),
    mirrorRow("mm24", "VLWordartCmd"),
    mirrorRow("mm25", "VLImageCmd"),
    mirrorRow("VLClipartCmd1", "VLClipartCmd"),
    mirrorRow("VLFrameCmd1", "VLFrameCmd"),
    menuRow("mmImage", "이미지(&P)"),
    mirrorRow("mmImage1", "ImageEditCmd"),
    separatorRow(),
    mirrorRow("N901", "Image90CWCmd"),
    mirrorRow("N902", "Image90CRWCmd"),
    mirrorRow("N9", "ImageVFlipCmd"),
    mirrorRow("N17", "ImageHFlipCmd"),
    separatorRow(),
    {MenuRowKind::PhotoEditor, "N27", "회전..", nullptr},
    {MenuRowKind::PhotoEditor, "N138", "기울이기...", nullptr},
    {MenuRowKind::PhotoEditor, "N33", "크기..", nullptr},
    {MenuRowKind::PhotoEditor, "N34", "액자삽입", nullptr},
    {MenuRowKind::PhotoEditor, "N36", "뽀샤시", nullptr},
    menuRow("mmHelp", "도움말(&H)"),
    mirrorRow("mmHelp1", "HelpContentsCmd"),
    separatorRow(),
    ownRow("MirevaFolibook1", "Mireva Folibook 정보", &TfrmMain::MirevaFolibook1Click),
};

// An item of its own name (and caption, when given) that fires the
// window's command and follows its enabled state.
void addMirror(TfrmMain &window, QMenu &menu, const char *name, const char *command,
               const char *caption = nullptr)
{
    // The command must already be registered by buildActions, so menus are built after actions.
    QAction *a = window.Action(QLatin1String(command));
    // Without a caption the entry copies the command's text once; later text changes are not
    // followed, unlike the enabled state.
    auto *entry = named(new QAction(caption ? QString::fromUtf8(caption) : a->text(), &menu), name);
    // The entry carries the command's Tag; for example, N901 gets 63 from Image90CWCmd. An
    // untagged command gives an invalid QVariant, so the entry has no Tag either.
    entry->setProperty("Tag", a->property("Tag"));
    // The entry starts from the command's current state and then follows enabledChanged one way:
    // disabling the entry never touches the command.
    entry->setEnabled(a->isEnabled());
    // Triggering the entry triggers the command, so the command's own handlers do the work.
    QObject::connect(entry, &QAction::triggered, a, &QAction::trigger);
    QObject::connect(a, &QAction::enabledChanged, entry, &QAction::setEnabled);
    menu.addAction(entry);
}

// The row added to the menu bar or to the current menu; the menu the next
// rows go into.
QMenu *addMenuRow(TfrmMain &window, QMenu *menu, const MenuRow &row)
{
    const QString text = QString::fromUtf8(row.text);
    // Only a Menu row changes the menu that is returned; every other kind adds into the current
    // menu and hands it back.
    switch (row.kind) {
    case MenuRowKind::Menu:
        return named(window.menuBar()->addMenu(text), row.name);
    case MenuRowKind::Separator:
        menu->addSeparator();
        break;
    case MenuRowKind::Shared:
        menu->addAction(window.Action(QLatin1String(row.name)));
        break;
    case MenuRowKind::Mirror:
        addMirror(window, *menu, row.name, row.text);
        break;
    case MenuRowKind::Own:
        // An Own item belongs to the menu and is not filed in m_actions, so Action() does not
        // reach it; mm8, for example, goes straight to mm8Click.
        QObject::connect(named(menu->addAction(text), row.name), &QAction::triggered, &window, row.handler);
        break;
    // For example, N27 keeps its own caption "회전.." but triggers ImageEditCmd and follows that
    // command's enabled state.
    case MenuRowKind::PhotoEditor:
        // Each opens the whole photo editor, and is on with it.
        addMirror(window, *menu, row.name, "ImageEditCmd", row.text);
        break;
    case MenuRowKind::SubMenu:
        // The submenu is left empty; buildMenus finds it by this name and hands it to the
        // recent-files list.
        named(menu->addMenu(text), row.name);
        break;
    }
    return menu;
}

} // namespace

// The command is owned by the window, named, and filed under its name. A tag of zero leaves no Tag
// property.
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
    // ObjLockCmd is the only checkable command. The three file shortcuts use the platform's
    // standard keys.
    Action(QStringLiteral("ObjLockCmd"))->setCheckable(true);
    Action(QStringLiteral("FileSaveCmd"))->setShortcut(QKeySequence::Save);
    Action(QStringLiteral("FileOpenCmd"))->setShortcut(QKeySequence::Open);
    Action(QStringLiteral("FileNewCmd"))->setShortcut(QKeySequence::New);

    // Connects a command to a TfrmMain slot that takes no arguments.
    const auto bind = [this](const char *name, void (TfrmMain::*handler)()) {
        connect(Action(QLatin1String(name)), &QAction::triggered, this, handler);
    };
    bind("FileNewCmd", &TfrmMain::FileNewCmdExecute);
    bind("FileOpenCmd", &TfrmMain::FileOpenCmdExecute);
    // Close, Save and Save As go through lambdas that drop any result. FormCloseQuery tests what
    // FileSaveCmdExecute returns, so that slot does not match bind's void member-pointer type.
    connect(Action(QStringLiteral("FileCloseCmd")), &QAction::triggered, this,
            [this] { FileCloseCmdExecute(); });
    connect(Action(QStringLiteral("FileSaveCmd")), &QAction::triggered, this,
            [this] { FileSaveCmdExecute(); });
    connect(Action(QStringLiteral("FileSaveAsCmd")), &QAction::triggered, this,
            [this] { FileSaveAsCmdExecute(); });
    bind("FileEnvironmentCmd", &TfrmMain::FileEnvironmentCmdExecute);
    bind("HelpContentsCmd", &TfrmMain::HelpContentsCmdExecute);
    // The lambda reaches the design step only when it fires. buildForm creates that step after
    // buildActions has run.
    connect(Action(QStringLiteral("VLFrameCmd")), &QAction::triggered, this,
            [this] { DesignStep().VLFrameCmdExecute(); });
    // This call needs m_designCommands, which is why buildForm creates it before calling
    // buildActions.
    DesignCommands().BindActions();
}

void TfrmMain::buildMenus()
{
    // Null until the first Menu row of kMenuRows sets it.
    QMenu *menu = nullptr;
    for (const MenuRow &row : kMenuRows)
        menu = addMenuRow(*this, menu, row);
    // Both objects are found by object name among the window's descendants, so these names must
    // stay unique in kMenuRows.
    mm3 = findChild<QMenu *>(QStringLiteral("mm3"));
    mmHelp1 = findChild<QAction *>(QStringLiteral("mmHelp1"));
    // Shown once a help file is found (FormCreate).
    mmHelp1->setVisible(false);
    mmHelp1->setEnabled(false);
    // Disabling the command also disables the mirrored mmHelp1 through enabledChanged; setUpHelp
    // turns both back on once the help file exists.
    Action(QStringLiteral("HelpContentsCmd"))->setEnabled(false);

    // The popup of the Open tool button.
    pmRecentMfb = named(new QMenu(QStringLiteral("최근작업파일"), this), "pmRecentMfb");
    MRUDesign = new TRecentFiles(mm3, TRecentFiles::kCapacity, this);
    MRUDesign->setObjectName(QStringLiteral("MRUDesign"));
    // The popup shows the menu's list: one list of recent albums.
    MRUDesign2 = new TRecentFiles(pmRecentMfb, *MRUDesign, this);
    MRUDesign2->setObjectName(QStringLiteral("MRUDesign2"));
    // Both lists take the same item-data callback and report clicks to the same slot, so a pick
    // from the File menu or from the Open button's popup acts alike.
    for (TRecentFiles *mru : {MRUDesign, MRUDesign2}) {
        mru->SetItemData(&TfrmMain::MRUDesignGetItemData);
        connect(mru, &TRecentFiles::Click, this, &TfrmMain::MRUDesignClick);
    }
}

void TfrmMain::buildToolBars()
{
    tbrMain = named(new QToolBar(QStringLiteral("기본"), this), "tbrMain");
    // Buttons start text-only. Their object names are the ones buildForm later passes to
    // ShowToolPictures.
    const auto button = [](QToolBar *bar, const char *name, QAction *action) {
        auto *b = named(new QToolButton(bar), name);
        // With a default action, the button shows the action's text and state and triggers it when
        // clicked.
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
    // With MenuButtonPopup, clicking the button's main part opens a file, and its arrow drops down
    // the recent albums.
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

// Builds a framed panel holding a 32×32 picture and a bold caption. Both labels are handed back
// through the reference parameters, so the caller stores them in its members.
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
    // The stretch factor of 1 lets the information text take the spare width and pushes the step
    // buttons to the right edge.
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

void TfrmMain::buildForm()
{
    // Created first, because buildActions ends by binding through DesignCommands().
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
    // The photo step receives the status bar; QMainWindow::statusBar() creates the bar if there is
    // none yet.
    m_photoStep = std::make_unique<TAlbumPhotoStep>(*this, *statusBar());
    tbStep2 = m_photoStep->BuildPage();
    m_designStep = std::make_unique<TAlbumDesignStep>(*this);
    tbStep3 = DesignStep().BuildPage();
    // The photo step's "윈도우 탐색기" caption slides the design step's cells.
    connect(m_photoStep.get(), &TAlbumPhotoStep::ExplorerClicked, m_designStep.get(),
            &TAlbumDesignStep::pnDrawBtn2Click);
    // Lets eventFilter see the page designer's resizes. This has to wait until the design step has
    // built its page.
    DesignStep().tbPageDesigner->installEventFilter(this);
    m_printStep = std::make_unique<TAlbumPrintStep>(*this, *this, ShowPrintSetupInfo, Printers);
    tbStep4 = m_printStep->BuildPage();
    // The order of addition sets the stack indices: index 0 is step 1, up to index 3 for step 4.
    for (QWidget *step : {tbStep1, tbStep2, tbStep3, tbStep4})
        pgMain->addWidget(step);
    lay->addWidget(pgMain, 1);
    lay->addWidget(buildStepBar());
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("sbInform"));
    // Unlike the VLFrameCmd lambda, these connections take the design step at once as their
    // receiver, so they can only be made after it exists.
    bindEditCommands();
    DesignCommands().BuildPopups();
    // Each pair names a widget and its icon names. Called last, so that the buttons built above
    // already exist.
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
                             {"tbPictureFrame", "org.kde.plasma.frame photo"},
                             {"btnImageEdit", "edit-image document-edit"},
                             {"tb90CW", "object-rotate-right"},
                             {"tb90CRW", "object-rotate-left"},
                             {"tbVFlip", "object-flip-vertical"},
                             {"tbHFlip", "object-flip-horizontal"}});
}

void TfrmMain::bindEditCommands()
{
    // The design step is the receiver, so each edit command runs that step's slot directly.
    const auto bind = [this](const char *name, void (TAlbumDesignStep::*handler)()) {
        connect(Action(QLatin1String(name)), &QAction::triggered, &DesignStep(), handler);
    };
    bind("EditCancelCmd", &TAlbumDesignStep::EditCancelCmdExecute);
    bind("EditCutCmd", &TAlbumDesignStep::EditCutCmdExecute);
    bind("EditCopyCmd", &TAlbumDesignStep::EditCopyCmdExecute);
    bind("EditPasteCmd", &TAlbumDesignStep::EditPasteCmdExecute);
    bind("EditDeleteCmd", &TAlbumDesignStep::EditDeleteCmdExecute);
}

// Only the page designer's resizes are acted on. Every event still goes to the base class, so
// nothing is consumed here and the designer gets its own resize.
bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        // The page designer's sheets follow its size.
        if (watched == DesignStep().tbPageDesigner)
            tbPageDesignerResize();
    }
    return QMainWindow::eventFilter(watched, event);
}
