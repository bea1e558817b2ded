// The photo and object section's page, the objects' pop-up menu and the
// window's commands tied to the panel's handlers.
#include "appkit/common/colorselectpanel.h"
#include "appkit/common/messageboxes.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/fontsizebox.h"
#include "designlib/objects/textlabel.h"
#include "photosheet/editpanel/editpanel.h"
#include "platform/ui/named.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The alignment buttons with their Tags, and the commands that carry them.
const struct
{
    const char *name;
    int tag;
    const char *text;
} kAlignButtons[] = {{"tbObjHorzLeft", 95, "수평 왼쪽"},      {"tbObjHorzCenter", 96, "수평 가운데"},
                     {"tbObjHorzRight", 97, "수평 오른쪽"},   {"tbObjHorzEqual", 98, "수평균등"},
                     {"tBObjVertTop", 99, "수직위쪽"},        {"tBObjVertCenter", 100, "수직 가운데"},
                     {"tBObjVertBottom", 101, "수직 아래쪽"}, {"tBObjVertEqual", 102, "수직 균등"}};
const char *const kAlignActions[] = {"AlignObjHorzLeft",   "AlignObjHorzCenter", "AlignObjHorzRight",
                                     "AlignObjHorzEqual",  "AlignObjVertTop",    "AlignObjVertCenter",
                                     "AlignObjVertBottom", "AlignObjVertEqual"};

// The text-alignment buttons and their commands, vertical ones last.
const char *const kTextAlignRows[][3] = {{"tbArLeft", "FontHArLeftCmd", "왼쪽 정렬"},
                                         {"tbArCenter", "FontHArCenterCmd", "가운데 정렬"},
                                         {"tbArRight", "FontHArRightCmd", "오른쪽 정렬"},
                                         {"tbArTop", "FontVArTopCmd", "위쪽 정렬"},
                                         {"tbVArCenter", "FontVArCenterCmd", "세로 가운데 정렬"},
                                         {"tbArBottom", "FontVArBottomCmd", "아래쪽 정렬"}};

// The photo commands' buttons at the top of the page.
const char *const kPhotoButtons[][2] = {{"btnImageEdit", "ImageEditCmd"},
                                        {"btn90", "Image90CWCmd"},
                                        {"btnR90", "Image90CRWCmd"},
                                        {"btnVFlip", "ImageVFlipCmd"},
                                        {"btnHFlip", "ImageHFlipCmd"}};

// A tool button in a grid: with a command, or with its own text.
QToolButton *gridButton(QWidget *parent, QGridLayout *grid, const char *name, const QString &text, int row,
                        int col, QAction *action = nullptr)
{
    // The button's objectName is set from name, so code elsewhere can find it by that name. With
    // an action the button follows that command's text and enabled state; without one it carries
    // only its own text.
    auto *b = named(new QToolButton(parent), name);
    if (action)
        b->setDefaultAction(action);
    else
        b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setToolTip(text);
    grid->addWidget(b, row, col);
    return b;
}

} // namespace

// The window is the panel's QObject parent, so Qt deletes the panel together with the window.
TEditPanel::TEditPanel(EditPanelHost &host, QWidget &window)
    : QObject(&window), m_host(host), m_window(window)
{
}

void TEditPanel::guarded(const std::function<void()> &command)
{
    RunGuarded(&m_window, command);
}

QWidget *TEditPanel::BuildPage()
{
    // The page is made with no parent; the caller places it in the tool pane.
    npgEditPhoto = named(new QWidget, "npgEditPhoto");
    auto *lay = new QVBoxLayout(npgEditPhoto);
    // Two panels the preview page switches off with the tool bar: the photo
    // commands (pnImg) and the editing of the selection (pnEdit).
    const auto panel = [&](const char *name) {
        auto *p = named(new QWidget(npgEditPhoto), name);
        auto *inner = new QVBoxLayout(p);
        inner->setContentsMargins(0, 0, 0, 0);
        lay->addWidget(p);
        return std::pair{p, inner};
    };
    const auto [pnImg, imgLay] = panel("pnImg");
    auto *insertImage = named(new QPushButton(QStringLiteral("사진추가"), pnImg), "btnInsertImage");
    // The button runs the window's VLImageCmd, so it adds a picture exactly as that command does.
    connect(insertImage, &QPushButton::clicked, m_host.Action(QStringLiteral("VLImageCmd")),
            &QAction::trigger);
    imgLay->addWidget(insertImage);
    for (const auto &row : kPhotoButtons) {
        auto *b = named(new QToolButton(pnImg), row[0]);
        // Each photo button takes the window's command as its default action, so it is on or off
        // with that command.
        b->setDefaultAction(m_host.Action(QLatin1String(row[1])));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        imgLay->addWidget(b);
    }
    const auto [pnEdit, editLay] = panel("pnEdit");
    editLay->addWidget(buildObjectGroup(pnEdit));
    editLay->addWidget(buildFontGroup(pnEdit));
    editLay->addWidget(buildColourGroup(pnEdit));
    lay->addStretch();
    // These calls come last because they switch the controls made above; the page starts as if
    // nothing were selected.
    EnableAlignButtons(0);
    EnableImageActions(false);
    EnableFontActions(false);
    return npgEditPhoto;
}

QWidget *TEditPanel::buildObjectGroup(QWidget *page)
{
    // Objects: order, groups, lock, sheet fit and alignment.
    auto *objects = named(new QGroupBox(QStringLiteral("개체"), page), "gbObject");
    auto *og = new QGridLayout(objects);
    const struct
    {
        const char *name, *text, *command;
        int row, col;
    } buttons[] = {{"tbBringToFront", "맨 앞으로 가져오기", "BringToFrontCmd", 0, 0},
                   {"tbSendToBack", "맨 뒤로 보내기", "SendToBackCmd", 0, 1},
                   {"tbObjBind", "개체 묶기", "ObjBindCmd", 1, 0},
                   {"tbObjRelease", "개체 풀기", "ObjReleaseCmd", 1, 1},
                   {"tbObjLock", "개체잠금[크기/위치 고정]", "ObjLockCmd", 2, 0}};
    // These five buttons run the window's commands, so their states follow those commands.
    for (const auto &b : buttons)
        gridButton(objects, og, b.name, QString::fromUtf8(b.text), b.row, b.col,
                   m_host.Action(QLatin1String(b.command)));
    // Centre and fit have no window command; a click calls the handler directly, not through
    // guarded.
    QToolButton *centre = gridButton(objects, og, "tbObjAdjustCenter", QStringLiteral("중심에 맞춤"), 3, 0);
    connect(centre, &QToolButton::clicked, this, &TEditPanel::tbObjAdjustCenterClick);
    centre->setToolTip(QStringLiteral("개체를 사진용지 중심에 맞춤"));
    QToolButton *fit = gridButton(objects, og, "tbObjSameLabel", QStringLiteral("크기에 맞춤"), 3, 1);
    connect(fit, &QToolButton::clicked, this, &TEditPanel::tbObjSameLabelClick);
    fit->setToolTip(QStringLiteral("개체를 사진용지 크기에 맞춤"));
    addAlignButtons(objects, og);
    return objects;
}

void TEditPanel::addAlignButtons(QWidget *box, QGridLayout *grid)
{
    // Horizontal alignments (i 0..3) fill column 0 and vertical ones column 1, in rows 4..7; for
    // example i = 5 gives row 5, column 1, tBObjVertCenter with Tag 100, which tbObjHorzLeftClick
    // turns into code 22.
    for (int i = 0; i < 8; ++i) {
        QToolButton *b = gridButton(box, grid, kAlignButtons[i].name,
                                    QString::fromUtf8(kAlignButtons[i].text), 4 + i % 4, i / 4);
        b->setProperty("Tag", kAlignButtons[i].tag);
        // The button itself is the sender, so its Tag picks the alignment.
        connect(b, &QToolButton::clicked, this, [this, b] { tbObjHorzLeftClick(b); });
    }
}

QWidget *TEditPanel::buildFontGroup(QWidget *page)
{
    // Text: face, size, style and alignment.
    auto *text = named(new QGroupBox(QStringLiteral("글꼴"), page), "gbFont");
    auto *tg = new QGridLayout(text);
    addFontBoxes(text, tg);
    addFontStyleButtons(text, tg);
    addTextAlignButtons(text, tg);
    return text;
}

void TEditPanel::addFontBoxes(QWidget *box, QGridLayout *grid)
{
    CBFontName = named(new QFontComboBox(box), "CBFontName");
    // Tag 1 tells FontNameCmdExecute that the face changed; the size box below carries Tag 2.
    CBFontName->setProperty("Tag", 1);
    CBFontName->setEditable(false);
    // The list shows each face in itself; the box itself stays narrow.
    CBFontName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CBFontName->setMinimumContentsLength(8);
    grid->addWidget(CBFontName, 0, 0, 1, 2);
    CBFontSize = named(new QComboBox(box), "CBFontSize");
    CBFontSize->setProperty("Tag", 2);
    // The list offers 20 preset sizes; since the box is editable, any other size can be typed.
    CBFontSize->setEditable(true);
    CBFontSize->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CBFontSize->setMinimumContentsLength(3);
    for (int size : {4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        CBFontSize->addItem(QString::number(size));
    grid->addWidget(CBFontSize, 0, 2);
    connect(CBFontName, &QFontComboBox::currentFontChanged, this, [this] {
        // While m_showingFont is set, the box is only displaying the selected text's face, so the
        // change is not applied back to the selection.
        if (!m_showingFont)
            guarded([this] { FontNameCmdExecute(CBFontName); });
    });
    FontSizeBox::Setup(
        *CBFontSize, [this] { guarded([this] { FontNameCmdExecute(CBFontSize); }); },
        [this] {
            // Gives the first selected object's font size as text, or an empty string when that
            // object is not a text label.
            const auto *text = dynamic_cast<const TVLCustomLabel *>(firstObject());
            return text ? QString::number(text->GetFontSize()) : QString();
        });
}

void TEditPanel::addFontStyleButtons(QWidget *box, QGridLayout *grid)
{
    QAction *fontStyle = m_host.Action(QStringLiteral("FontNameCmd"));
    static const char *const styleButtons[][2] = {
        {"tbBold", "굵게"}, {"tbItalic", "기울임"}, {"tbUnderLine", "밑줄"}, {"tbOutLine", "외곽선"}};
    for (int i = 0; i < 4; ++i) {
        // The four style buttons fill row 1 (i 0..2, columns 0..2) and then row 2, column 0 (i =
        // 3).
        QToolButton *b = gridButton(box, grid, styleButtons[i][0], QString::fromUtf8(styleButtons[i][1]),
                                    1 + i / 3, i % 3);
        b->setCheckable(true);
        b->setProperty("Tag", 65);
        // A click triggers the window's FontNameCmd, so the buttons and that command share one
        // handler.
        connect(b, &QToolButton::clicked, fontStyle, &QAction::trigger);
    }
}

void TEditPanel::addTextAlignButtons(QWidget *box, QGridLayout *grid)
{
    // Horizontal alignments (i 0..2) fill row 3 and vertical ones (i 3..5) fill row 4; each button
    // follows its window command.
    for (int i = 0; i < 6; ++i)
        gridButton(box, grid, kTextAlignRows[i][0], QString::fromUtf8(kTextAlignRows[i][2]), 3 + i / 3, i % 3,
                   m_host.Action(QLatin1String(kTextAlignRows[i][1])));
}

QWidget *TEditPanel::buildColourGroup(QWidget *page)
{
    auto *box = named(new QGroupBox(QStringLiteral("색상"), page), "gbColor");
    auto *g = new QGridLayout(box);
    radFont = named(new QRadioButton(QStringLiteral("글꼴"), box), "radFont");
    radLine = named(new QRadioButton(QStringLiteral("선"), box), "radLine");
    radFill = named(new QRadioButton(QStringLiteral("채우기"), box), "radFill");
    // The font starts as the colour target; radTran is a tool button, not part of the radio group.
    radFont->setChecked(true);
    radTran = named(new QToolButton(box), "radTran");
    radTran->setText(QStringLiteral("투명배경"));
    g->addWidget(radFont, 0, 0);
    g->addWidget(radLine, 0, 1);
    g->addWidget(radFill, 1, 0);
    g->addWidget(radTran, 1, 1);
    pnColorSelect = named(new ColorSelectPanel(box), "pnColorSelect");
    g->addWidget(pnColorSelect, 2, 0, 1, 2);
    for (QRadioButton *target : {radFont, radLine, radFill})
        connect(target, &QRadioButton::toggled, this, &TEditPanel::UpdateColourPanel);
    connect(radLine, &QRadioButton::clicked, this, &TEditPanel::radLineClick);
    connect(radTran, &QToolButton::clicked, this, &TEditPanel::radTranClick);
    connect(pnColorSelect, &ColorSelectPanel::ColorChange, this, &TEditPanel::pnColorSelectColorChange);
    return box;
}

QAction *TEditPanel::addMenuCommand(QMenu *menu, const char *name, const QString &text, Command command)
{
    QAction *a = named(menu->addAction(text), name);
    // The menu item runs its handler through guarded, so an error the handler leaves ends in the
    // error box.
    connect(a, &QAction::triggered, this,
            [this, command] { guarded([this, command] { (this->*command)(); }); });
    return a;
}

void TEditPanel::followAction(QAction *item, const char *command)
{
    QAction *a = action(command);
    // Copying the command's current state first makes the item start right; the connection alone
    // would only catch later changes.
    item->setEnabled(a->isEnabled());
    connect(a, &QAction::enabledChanged, item, &QAction::setEnabled);
}

QMenu *TEditPanel::BuildObjectPopup()
{
    // The window owns the menu, so Qt deletes it with the window.
    pmObject = named(new QMenu(&m_window), "pmObject");
    const struct
    {
        const char *name, *text;
        Command command;
    } items[] = {
        {"T1", "잘라내기", &TEditPanel::EditCutCmdExecute},
        {"C1", "복사", &TEditPanel::EditCopyCmdExecute},
        {"P2", "붙여넣기", &TEditPanel::EditPasteCmdExecute},
        {"D3", "지우기", &TEditPanel::EditDeleteCmdExecute},
        {nullptr, nullptr, nullptr},
        {"U1", "문자열 편집", &TEditPanel::U1Click},
        {"mnImageEdit", "이미지 편집", &TEditPanel::ImageEditCmdExecute},
        {"ImageSaveFileCmd", nullptr, nullptr},
        {nullptr, nullptr, nullptr},
        {"N28", "맨 앞으로 가져오기", &TEditPanel::tbBringToFrontClick},
        {"N29", "맨 뒤로 보내기", &TEditPanel::tbSendToBackClick},
        {"MenuItem21", "개체 묶기", &TEditPanel::tbObjBindClick},
        {"MenuItem22", "개체 풀기", &TEditPanel::tbObjReleaseClick},
        {"ObjLockCmd", nullptr, nullptr},
        {"mnAdjustCenter", "사진용지 중심에 맞춤", &TEditPanel::tbObjAdjustCenterClick},
        {"mnSameLabel", "사진용지 크기에 맞춤", &TEditPanel::tbObjSameLabelClick},
    };
    // A null name adds a separator; a name without text adds the window's command of that name
    // itself, with its own text and state; any other entry becomes a new item tied to the given
    // handler.
    for (const auto &item : items) {
        if (!item.name)
            pmObject->addSeparator();
        else if (!item.text)
            pmObject->addAction(action(item.name)); // the window's own command
        else
            addMenuCommand(pmObject, item.name, QString::fromUtf8(item.text), item.command);
    }
    addObjectAlignMenu();
    pmObject->addSeparator();
    addMenuCommand(pmObject, "pmProperty", QStringLiteral("등록정보(&G)..."),
                   &TEditPanel::EditPropertyCmdExecute);
    // The items that run a window command are on with it.
    const std::pair<const char *, const char *> followers[] = {
        {"T1", "EditCutCmd"},    {"C1", "EditCopyCmd"},           {"P2", "EditPasteCmd"},
        {"D3", "EditDeleteCmd"}, {"MenuItem22", "ObjReleaseCmd"}, {"pmProperty", "EditPropertyCmd"}};
    // findChild finds these items by the objectNames addMenuCommand gave them, since the menu owns
    // the actions it adds.
    for (const auto &[item, command] : followers)
        followAction(pmObject->findChild<QAction *>(QLatin1String(item)), command);
    // PMObjectPopup runs each time just before the menu is shown.
    connect(pmObject, &QMenu::aboutToShow, this, &TEditPanel::PMObjectPopup);
    // The designer is handed the menu as the pop-up for its objects.
    m_host.Designer().SetPopupObject(pmObject);
    return pmObject;
}

void TEditPanel::addObjectAlignMenu()
{
    QMenu *align = named(pmObject->addMenu(QStringLiteral("개체 정렬")), "mnAlign");
    // Each item is on with the alignment command of its code.
    static const int codes[] = {11, 12, 13, 14, 21, 22, 23, 24};
    for (int i = 0; i < 8; ++i) {
        QAction *a = align->addAction(QString::fromUtf8(kAlignButtons[i].text));
        a->setProperty("Tag", codes[i]);
        // The item itself is the sender; unlike the other pop-up items, it is not run through
        // guarded.
        connect(a, &QAction::triggered, this, [this, a] { tbObjHorzLeftClick(a); });
        // Item i is on exactly when the window's alignment command kAlignActions[i] is.
        followAction(a, kAlignActions[i]);
    }
}

void TEditPanel::bindCommand(const char *actionName, Command command)
{
    // The member pointer is captured by value, so one helper binds any parameterless handler, and
    // it runs through guarded.
    connect(action(actionName), &QAction::triggered, this,
            [this, command] { guarded([this, command] { (this->*command)(); }); });
}

void TEditPanel::BindActions()
{
    const std::pair<const char *, Command> commands[] = {
        {"EditCancelCmd", &TEditPanel::EditCancelCmdExecute},
        {"EditCutCmd", &TEditPanel::EditCutCmdExecute},
        {"EditCopyCmd", &TEditPanel::EditCopyCmdExecute},
        {"EditPasteCmd", &TEditPanel::EditPasteCmdExecute},
        {"EditDeleteCmd", &TEditPanel::EditDeleteCmdExecute},
        {"EditSelectAllCmd", &TEditPanel::EditSelectAllCmdExecute},
        {"EditPropertyCmd", &TEditPanel::EditPropertyCmdExecute},
        {"EditInsertSymbolCmd", &TEditPanel::EditInsertSymbolCmdExecute},
        {"BringToFrontCmd", &TEditPanel::tbBringToFrontClick},
        {"SendToBackCmd", &TEditPanel::tbSendToBackClick},
        {"ObjBindCmd", &TEditPanel::tbObjBindClick},
        {"ObjReleaseCmd", &TEditPanel::tbObjReleaseClick},
        {"ImageEditCmd", &TEditPanel::ImageEditCmdExecute},
        {"ImageSaveFileCmd", &TEditPanel::ImageSaveFileCmdExecute},
    };
    // ObjLockCmd is not in this list; it is bound separately below.
    for (const auto &[name, command] : commands)
        bindCommand(name, command);
    bindSenderCommands();
    // The lock toggles its own check before the handler reads it.
    QAction *lock = action("ObjLockCmd");
    connect(lock, &QAction::triggered, this, [this, lock] {
        lock->setChecked(!lock->isChecked());
        ObjLockCmdExecute();
    });
}

void TEditPanel::bindSenderCommands()
{
    // Commands whose sender's Tag picks what they do.
    for (const char *name : {"ImageVFlipCmd", "ImageHFlipCmd"}) {
        QAction *a = action(name);
        connect(a, &QAction::triggered, this, [this, a] { guarded([&] { ImageVFlipCmdExecute(a); }); });
    }
    // Both turn commands go to one handler; a Tag of 64 turns anticlockwise, and any other Tag
    // clockwise.
    for (const char *name : {"Image90CWCmd", "Image90CRWCmd"}) {
        QAction *a = action(name);
        connect(a, &QAction::triggered, this, [this, a] { guarded([&] { Image90CWCmdExecute(a); }); });
    }
    QAction *fontStyle = action("FontNameCmd");
    connect(fontStyle, &QAction::triggered, this,
            [this, fontStyle] { guarded([&] { FontNameCmdExecute(fontStyle); }); });
    // Each alignment command passes itself as sender, so its own Tag picks the alignment; these
    // are not run through guarded.
    for (const char *name : kAlignActions) {
        QAction *a = action(name);
        connect(a, &QAction::triggered, this, [this, a] { tbObjHorzLeftClick(a); });
    }
    for (int i = 0; i < 6; ++i) {
        QAction *a = action(kTextAlignRows[i][1]);
        // Rows 0..2 give the horizontal index as is, and rows 3..5 give the vertical index i - 3:
        // tbArBottom's command (i = 5) calls FontVArCmdExecute(2), the bottom.
        if (i < 3)
            connect(a, &QAction::triggered, this, [this, i] { FontHArCmdExecute(i); });
        else
            connect(a, &QAction::triggered, this, [this, i] { FontVArCmdExecute(i - 3); });
    }
}
