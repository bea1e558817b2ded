// The window's commands, its menu bar and its tool bars.
#include "photosheet/mainwindow/windowmenus.h"

#include "appkit/common/toolpictures.h"
#include "platform/ui/named.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace {

// Plain rows give a non-checkable action. Checked and Tool rows are both made checkable in
// BuildActions, and Tool rows also join the exclusive group, so only one drawing tool is checked
// at a time.
enum Kind : std::uint8_t { Plain, Checked, Tool };

// One row of kActions, read once by BuildActions. Tag and kind have defaults, so most rows give
// only a name and a caption.
struct ActionRow
{
    const char *name;
    const char *caption;
    // Zero sets no Tag property at all, so property("Tag") stays invalid. Any other value is
    // stored as the action's Tag; for example, VLRectCmd carries 88.
    int tag = 0;
    Kind kind = Plain;
};

// Every command of the window by name; a drawing tool's Tag picks its kind.
// clang-format off
const ActionRow kActions[] = {
    {"FileNewCmd", "선택"}, {"FileOpenCmd", "열기"}, {"FileSaveCmd", "저장"},
    {"FileSaveAsCmd", "다른 이름으로 저장"}, {"FileCloseCmd", "닫기"}, {"FileExitCmd", "종료"},
    {"FileSheetScapeCmd", "가로용지", 0, Checked}, {"FilePrintCmd", "인쇄"},
    {"FilePrnPreviewCmd", "인쇄 미리보기"}, {"FilePrnMFB", "앨범"}, {"FileEnvironmentCmd", "환경설정"},
    {"ChangeSheetCmd", "용지변경"}, {"HelpContentsCmd", "도움말 항목"},
    {"EditCancelCmd", "실행 취소"}, {"EditCutCmd", "잘라내기"}, {"EditCopyCmd", "복사"},
    {"EditPasteCmd", "붙여넣기"}, {"EditDeleteCmd", "삭제"}, {"EditSelectAllCmd", "모두 선택"},
    {"EditPropertyCmd", "속성"}, {"EditInsertSymbolCmd", "기호삽입"},
    {"VLNoSelectCmd", "개체선택", 80, Tool}, {"VLLabelCmd", "문자열", 82, Tool}, {"VLLineCmd", "선", 86, Tool},
    {"VLArrowCmd", "화살표", 87, Tool}, {"VLRectCmd", "사각형", 88, Tool},
    {"VLRoundRectCmd", "둥근 사각형", 89, Tool}, {"VLCircleCmd", "원", 90, Tool},
    {"VLGradRectCmd", "그라데이션", 92, Tool}, {"VLWordartCmd", "워드아트", 93, Tool},
    {"VLClipartCmd", "클립아트", 94, Tool}, {"VLImageCmd", "이미지", 137, Tool},
    {"ImageEditCmd", "사진 편집"}, {"Image90CWCmd", "오른쪽으로 90도 회전", 63},
    {"Image90CRWCmd", "왼쪽으로 90도 회전", 64}, {"ImageVFlipCmd", "상하 뒤집기", 51},
    {"ImageHFlipCmd", "수평 뒤집기", 50}, {"ImageSaveFileCmd", "이미지 파일로 저장"},
    {"ImageRotateCmd", "회전"}, {"ImageShearCmd", "기울이기"}, {"ImageSizeCmd", "크기"},
    {"ImageLightCmd", "밝기"}, {"ImageInsertFrameCmd", "액자"},
    {"FontCmd", "글꼴"}, {"FontAttribCmd", "글꼴 속성"}, {"AutoSizeCmd", "자동 크기", 0, Checked},
    {"FontNameCmd", "글꼴", 65}, {"FontColorCmd", "글자색"}, {"FontLineGapReduceCmd", "줄간격 줄이기"},
    {"FontLineGapIncreseCmd", "줄간격 늘리기"},
    {"FontHArLeftCmd", "왼쪽 정렬", 0, Checked}, {"FontHArCenterCmd", "가운데 정렬", 0, Checked},
    {"FontHArRightCmd", "오른쪽 정렬", 0, Checked}, {"FontVArTopCmd", "위쪽 정렬", 0, Checked},
    {"FontVArCenterCmd", "세로 가운데 정렬", 0, Checked}, {"FontVArBottomCmd", "아래쪽 정렬", 0, Checked},
    {"AlignmentLeftCmd", "왼쪽", 0, Checked}, {"AlignmentCenterCmd", "가운데", 0, Checked},
    {"AlignmentRightCmd", "오른쪽", 0, Checked}, {"AlignTopCmd", "위쪽", 0, Checked},
    {"AlignCenterCmd", "세로 가운데", 0, Checked}, {"AlignBottomCmd", "아래쪽", 0, Checked},
    {"BringToFrontCmd", "맨 앞으로 가져오기"}, {"SendToBackCmd", "맨 뒤로 보내기"},
    {"ObjBindCmd", "개체 묶기"}, {"ObjReleaseCmd", "개체 풀기"},
    {"ObjLockCmd", "개체잠금[크기/위치 고정]", 0, Checked},
    {"AlignObjHorzLeft", "수평 왼쪽", 95}, {"AlignObjHorzCenter", "수평 가운데", 96},
    {"AlignObjHorzRight", "수평 오른쪽", 97}, {"AlignObjHorzEqual", "수평균등", 98},
    {"AlignObjVertTop", "수직위쪽", 99}, {"AlignObjVertCenter", "수직 가운데", 100},
    {"AlignObjVertBottom", "수직 아래쪽", 101}, {"AlignObjVertEqual", "수직 균등", 102},
};

// One entry of kBasicButtons. BuildToolBars turns it into either a separator or a text button
// bound to the action looked up by name.
struct ButtonRow
{
    const char *name;   // null: a separator
    const char *action; // the command the button runs and shows
};

// The basic tool bar, in groups.
const ButtonRow kBasicButtons[] = {
    {"btnNew", "FileNewCmd"}, {"btnOpen", "FileOpenCmd"}, {"btnSave", "FileSaveCmd"},
    {"btnPrint", "FilePrintCmd"}, {nullptr, nullptr},
    {"btnUndo", "EditCancelCmd"}, {"btnCopy", "EditCopyCmd"}, {"btnPaste", "EditPasteCmd"},
    {"btnDelete", "EditDeleteCmd"}, {nullptr, nullptr},
    {"tbEdit", "VLNoSelectCmd"}, {"tbLineArrow", "VLLineCmd"}, {"tbShape", "VLRectCmd"},
    {"tbLabel", "VLLabelCmd"}, {"tbGradRect", "VLGradRectCmd"}, {"tbWordart", "VLWordartCmd"},
    {"tbClipart", "VLClipartCmd"}, {"tbImage", "VLImageCmd"},
};
// clang-format on

// A text button that runs and mirrors its command.
QToolButton *actionButton(QWidget *parent, const char *name, QAction *action)
{
    // setDefaultAction makes the button take its text, enabled state, check and click from the
    // action. The button therefore follows every change of the command without connections of its
    // own.
    auto *b = named(new QToolButton(parent), name);
    b->setDefaultAction(action);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

// A null entry becomes a separator, so {a, nullptr, b} gives a, a line, then b. The menu is
// returned so a caller can append items the list cannot hold, as the File menu does with its
// landscape entry.
QMenu *addMenu(QMenuBar *bar, const QString &title, std::initializer_list<QAction *> items)
{
    QMenu *menu = bar->addMenu(title);
    for (QAction *a : items) {
        if (a)
            menu->addAction(a);
        else
            menu->addSeparator();
    }
    return menu;
}

} // namespace

// Parented to the window, so it is deleted with it. Nothing is made until the Build methods run.
TPhotoEditMenus::TPhotoEditMenus(QMainWindow &window) : QObject(&window), m_window(window) {}

// The action is a child of this object and is filed under its name. A second action with the same
// name would replace the first in m_actions.
QAction *TPhotoEditMenus::addAction(const char *name, const QString &caption)
{
    auto *a = named(new QAction(caption, this), name);
    m_actions.insert(QLatin1String(name), a);
    return a;
}

// This must run before BuildMenus, BuildToolBars and the pop-up builders. They all look commands
// up through Action, which returns null for a name not yet inserted.
void TPhotoEditMenus::BuildActions()
{
    setObjectName(QStringLiteral("alMenu"));
    // The drawing tools show the current one pressed.
    auto *tools = new QActionGroup(this);
    // Checking one tool unchecks the one checked before, and the checked tool cannot be unchecked
    // by clicking it again.
    tools->setExclusive(true);
    for (const ActionRow &row : kActions) {
        QAction *a = addAction(row.name, QString::fromUtf8(row.caption));
        if (row.tag)
            a->setProperty("Tag", row.tag);
        // Both Checked and Tool rows become checkable here.
        a->setCheckable(row.kind != Plain);
        if (row.kind == Tool)
            tools->addAction(a);
    }
    // The platform's own key sequences for save and open.
    Action(QStringLiteral("FileSaveCmd"))->setShortcut(QKeySequence::Save);
    Action(QStringLiteral("FileOpenCmd"))->setShortcut(QKeySequence::Open);
    Action(QStringLiteral("Image90CWCmd"))->setToolTip(QStringLiteral("시계방향으로 90도 회전"));
}

// Needs BuildActions first. The call order fixes the bar's order: File, Edit, then the Image menu
// from buildImageMenu, then Print and Help. Edit is therefore the bar's second action.
void TPhotoEditMenus::BuildMenus()
{
    const auto a = [this](const char *name) { return Action(QLatin1String(name)); };
    QMenuBar *bar = m_window.menuBar();
    QMenu *file = addMenu(bar, QStringLiteral("파일"),
                          {a("FileNewCmd"), a("FileOpenCmd"), a("FileSaveCmd"), a("FileSaveAsCmd"),
                           a("FileCloseCmd"), nullptr});
    // A separate action that copies only the command's caption. It is not connected to
    // FileSheetScapeCmd here, and it is checkable on its own.
    QAction *landscape = named(file->addAction(a("FileSheetScapeCmd")->text()), "mmLandsScape");
    landscape->setCheckable(true);
    // Found by name as every command is: the file commands' states follow
    // every change of the design, and a search of the window's children
    // each time is most of their cost.
    m_actions.insert(landscape->objectName(), landscape);
    file->addActions({a("ChangeSheetCmd"), a("FileEnvironmentCmd")});
    file->addSeparator();
    file->addAction(a("FileExitCmd"));
    addMenu(bar, QStringLiteral("편집"),
            {a("EditCancelCmd"), a("EditCutCmd"), a("EditCopyCmd"), a("EditPasteCmd"), a("EditDeleteCmd"),
             a("EditSelectAllCmd"), nullptr, a("EditInsertSymbolCmd")});
    buildImageMenu();
    addMenu(bar, QStringLiteral("인쇄"), {a("FilePrintCmd"), a("FilePrnPreviewCmd"), a("FilePrnMFB")});
    QMenu *help = addMenu(bar, QStringLiteral("도움말"), {a("HelpContentsCmd")});
    // This entry is not put in m_actions, so Action does not return it.
    named(help->addAction(QStringLiteral("Pelorin 정보")), "Pelorin1");
}

void TPhotoEditMenus::buildImageMenu()
{
    auto *image = named(m_window.menuBar()->addMenu(QStringLiteral("이미지")), "mmImage");
    // A new action showing ImageEditCmd's caption. It gets its state and click from that command
    // through mirror below.
    QAction *edit = named(image->addAction(Action(QStringLiteral("ImageEditCmd"))->text()), "mmImage1");
    image->addSeparator();
    // The menu's own captions; each item runs its command, is enabled with
    // it and carries its Tag.
    const struct
    {
        const char *name, *action, *text;
    } items[] = {
        {"N17", "ImageHFlipCmd", "수평 뒤집기"},
        {"N9", "ImageVFlipCmd", "수직 뒤집기"},
        {"N901", "Image90CWCmd", "오른쪽으로 90도 회전"},
        {"N902", "Image90CRWCmd", "왼쪽으로 90도 회전"},
    };
    // The Tag is copied once, so a later change to the command's Tag is not followed. The enabled
    // state is matched now and on every change, and triggering the entry triggers the command. The
    // entry keeps its own caption.
    const auto mirror = [](QAction *entry, QAction *command) {
        entry->setProperty("Tag", command->property("Tag"));
        entry->setEnabled(command->isEnabled());
        connect(command, &QAction::enabledChanged, entry, &QAction::setEnabled);
        connect(entry, &QAction::triggered, command, &QAction::trigger);
    };
    mirror(edit, Action(QStringLiteral("ImageEditCmd")));
    for (const auto &item : items)
        mirror(named(image->addAction(QString::fromUtf8(item.text)), item.name),
               Action(QLatin1String(item.action)));
}

// findChild searches all of the window's descendants on every call. It returns null for a name no
// button has, for example before BuildToolBars has run.
QToolButton *TPhotoEditMenus::tool(const char *name) const
{
    return m_window.findChild<QToolButton *>(QLatin1String(name));
}

void TPhotoEditMenus::BuildToolBars()
{
    // The title and the object name are the same string.
    auto *tools = named(new QToolBar(QStringLiteral("pnBasic"), &m_window), "pnBasic");
    for (const ButtonRow &row : kBasicButtons) {
        if (!row.name)
            tools->addSeparator();
        else
            tools->addWidget(actionButton(tools, row.name, Action(QLatin1String(row.action))));
    }
    // Found among the bar's own children, since actionButton made it with the bar as parent.
    // Setting it checkable lets it show the pointer tool pressed.
    tbEdit = tools->findChild<QToolButton *>(QStringLiteral("tbEdit"));
    tbEdit->setCheckable(true);
    m_window.addToolBar(tools);
    // The zoom buttons serve the preview page too, where pnBasic is
    // disabled: they live on a bar of their own.
    auto *zoom = named(new QToolBar(QStringLiteral("pnZoom"), &m_window), "pnZoom");
    // These buttons get no action here, only a name and a caption. What they do is bound outside
    // this method.
    for (const auto &[name, text] : {std::pair{"btnZoomOut", "축소"}, std::pair{"btnZoomIn", "확대"},
                                     std::pair{"btnZoomReal", "실제"}}) {
        auto *b = named(new QToolButton(zoom), name);
        b->setText(QString::fromUtf8(text));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        zoom->addWidget(b);
    }
    m_window.addToolBar(zoom);
    // Runs last, because the pictures are given by button name and both bars must exist by then.
    addToolPictures();
}

void TPhotoEditMenus::addToolPictures()
{
    // Each pair names a button and its picture names. Some entries give two picture names
    // separated by a space.
    ShowToolPictures(m_window, {{"btnNew", "document-new"},
                                {"btnOpen", "document-open"},
                                {"btnSave", "document-save"},
                                {"btnPrint", "document-print"},
                                {"btnUndo", "edit-undo"},
                                {"btnCopy", "edit-copy"},
                                {"btnPaste", "edit-paste"},
                                {"btnDelete", "edit-delete"},
                                {"tbEdit", "tool-pointer edit-select"},
                                {"tbLineArrow", "draw-line"},
                                {"tbShape", "draw-rectangle"},
                                {"tbLabel", "draw-text insert-text"},
                                {"tbGradRect", "color-gradient format-fill-color"},
                                {"tbWordart", "format-text-symbol draw-text"},
                                {"tbClipart", "draw-freehand insert-object"},
                                {"tbImage", "insert-image"},
                                {"btnZoomOut", "zoom-out"},
                                {"btnZoomIn", "zoom-in"},
                                {"btnZoomReal", "zoom-original"}});
}
