/*
 * Builds the photo page's object, font and colour tools and the drawing tool bar, and routes their
 * commands to the designer model. Actions are found by object name through Action, or made by
 * editAction when missing. They carry a "Tag" property that handlers read through tagOf to pick a
 * drawing kind, an alignment or an image command. bindEditCommands runs the steps in order:
 * actions first, then their bindings, then the widgets that reuse those actions, and last the
 * selection-dependent enabling. Most bindings run their handler inside guarded, and editing
 * commands act on the model's selection, whose first object firstObject returns.
 */
#include "appkit/common/colorselectpanel.h"
#include "appkit/common/messageboxes.h"
#include "appkit/common/toolpictures.h"
#include "designlib/designer/dialogs/symbolpicker.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/fontsizebox.h"
#include "designlib/objects/textlabel.h"
#include "photosheet/mainwindow/mainwindow.h"
#include "platform/ui/named.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QDir>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

int tagOf(const QObject *sender)
{
    // A null sender, or one without a Tag property, gives 0, which matches no drawing tool or
    // alignment button.
    return sender ? sender->property("Tag").toInt() : 0;
}

// One drawing tool: the Tag its action carries and the object kind DrawToolSelected sets for it.
struct ToolRow
{
    int tag;
    TObjectType kind;
};

// The drawing tools by their Tag.
const ToolRow kTools[] = {
    {80, TObjectType::otNone},    {82, TObjectType::otLabel},    {86, TObjectType::otLine},
    {87, TObjectType::otArrow},   {88, TObjectType::otRect},     {89, TObjectType::otRoundRect},
    {90, TObjectType::otEllipse}, {92, TObjectType::otGradRect}, {93, TObjectType::otWordArt},
    {94, TObjectType::otClipArt}, {137, TObjectType::otImage},
};

// An object name paired with the Tag the object is given.
struct NamedTag
{
    const char *name;
    int tag;
};

// The drawing actions carry the same Tags as kTools, so DrawToolSelected can map the triggering
// action to its kind.
const NamedTag kToolActions[] = {{"VLNoSelectCmd", 80}, {"VLLabelCmd", 82},    {"VLLineCmd", 86},
                                 {"VLArrowCmd", 87},    {"VLRectCmd", 88},     {"VLRoundRectCmd", 89},
                                 {"VLCircleCmd", 90},   {"VLGradRectCmd", 92}, {"VLWordartCmd", 93},
                                 {"VLClipartCmd", 94},  {"VLImageCmd", 137}};

// Alignment buttons (Tags 95..102) with the actions that carry them.
const NamedTag kAlignButtons[] = {{"tbObjHorzLeft", 95},    {"tbObjHorzCenter", 96}, {"tbObjHorzRight", 97},
                                  {"tbObjHorzEqual", 98},   {"tBObjVertTop", 99},    {"tBObjVertCenter", 100},
                                  {"tBObjVertBottom", 101}, {"tBObjVertEqual", 102}};
// Same order as kAlignButtons. The i-th button and the i-th action share a Tag and a text.
const char *const kAlignActions[] = {"AlignObjHorzLeft",   "AlignObjHorzCenter", "AlignObjHorzRight",
                                     "AlignObjHorzEqual",  "AlignObjVertTop",    "AlignObjVertCenter",
                                     "AlignObjVertBottom", "AlignObjVertEqual"};
// Indexed by Tag minus 95 and passed to AlignSelection. For example, Tag 99 gives index 4, so code
// 21.
const int kAlignCodes[] = {11, 12, 13, 14, 21, 22, 23, 24};

// A tool button in a grid: with an action, or with its own text.
QToolButton *gridButton(QWidget *parent, QGridLayout *grid, const char *name, const QString &text, int row,
                        int col, QAction *action = nullptr)
{
    auto *b = named(new QToolButton(parent), name);
    // With an action, the button takes its text, check and enabled state from that action. The
    // tool tip is set to text in both cases.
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

QAction *TfrmPhotoEdit::editAction(const char *name, const QString &caption, int tag)
{
    // An action that already exists under this name is reused, so calling twice for one name gives
    // one action. A tag of 0 leaves its Tag property as it was.
    QAction *a = Action(QLatin1String(name));
    if (!a)
        a = addAction(name, caption);
    if (tag)
        a->setProperty("Tag", tag);
    return a;
}

QToolButton *TfrmPhotoEdit::tool(const char *name) const
{
    // Null when no child button has that object name.
    return findChild<QToolButton *>(QLatin1String(name));
}

TVLGraphic *TfrmPhotoEdit::firstObject() const
{
    const QList<DesignItem> &selection = VLDesigner->Model().Selection();
    // Null when nothing is selected. The selection's first item may also hold a null object.
    return selection.isEmpty() ? nullptr : selection.first().Object();
}

QList<TVLGraphic *> TfrmPhotoEdit::otherObjects() const
{
    QList<TVLGraphic *> others;
    const QList<DesignItem> &selection = VLDesigner->Model().Selection();
    // Starts at index 1 to skip the first selected item, and leaves out items whose object is
    // null.
    for (int i = 1; i < selection.size(); ++i)
        if (TVLGraphic *object = selection[i].Object())
            others.append(object);
    return others;
}

void TfrmPhotoEdit::assignToOthers(TVLGraphic *first, int flags, bool (*takes)(const TVLGraphic *))
{
    // Copies the first object's style, limited by flags, onto every other selected object that
    // takes accepts. A null takes accepts all of them.
    for (TVLGraphic *other : otherObjects())
        if (!takes || takes(other))
            other->AssignStyle(first, flags);
}

void TfrmPhotoEdit::buildEditTools(QWidget *page)
{
    auto *lay = qobject_cast<QVBoxLayout *>(page->layout());
    // Each group is inserted just before the layout's last item, so the three groups end up in
    // order above it.
    const auto addRow = [&](QWidget *w) { lay->insertWidget(lay->count() - 1, w); };
    addRow(buildObjectGroup(page));
    addRow(buildFontGroup(page));
    addRow(buildColourGroup(page));
}

QWidget *TfrmPhotoEdit::buildObjectGroup(QWidget *page)
{
    // Objects: order, groups, lock, sheet fit and alignment.
    auto *objects = named(new QGroupBox(QStringLiteral("개체"), page), "gbObject");
    auto *og = new QGridLayout(objects);
    gridButton(objects, og, "tbBringToFront", QStringLiteral("맨 앞으로 가져오기"), 0, 0,
               Action(QStringLiteral("BringToFrontCmd")));
    gridButton(objects, og, "tbSendToBack", QStringLiteral("맨 뒤로 보내기"), 0, 1,
               Action(QStringLiteral("SendToBackCmd")));
    gridButton(objects, og, "tbObjBind", QStringLiteral("개체 묶기"), 1, 0,
               Action(QStringLiteral("ObjBindCmd")));
    gridButton(objects, og, "tbObjRelease", QStringLiteral("개체 풀기"), 1, 1,
               Action(QStringLiteral("ObjReleaseCmd")));
    gridButton(objects, og, "tbObjLock", QStringLiteral("개체잠금[크기/위치 고정]"), 2, 0,
               Action(QStringLiteral("ObjLockCmd")));
    // This button and the next have no action, so their clicks go straight to the window's
    // handlers.
    connect(gridButton(objects, og, "tbObjAdjustCenter", QStringLiteral("중심에 맞춤"), 3, 0),
            &QToolButton::clicked, this, &TfrmPhotoEdit::tbObjAdjustCenterClick);
    connect(gridButton(objects, og, "tbObjSameLabel", QStringLiteral("크기에 맞춤"), 3, 1),
            &QToolButton::clicked, this, &TfrmPhotoEdit::tbObjSameLabelClick);
    // These replace the tool tips gridButton copied from the button texts.
    tool("tbObjAdjustCenter")->setToolTip(QStringLiteral("개체를 사진용지 중심에 맞춤"));
    tool("tbObjSameLabel")->setToolTip(QStringLiteral("개체를 사진용지 크기에 맞춤"));
    addAlignButtons(objects, og);
    return objects;
}

void TfrmPhotoEdit::addAlignButtons(QWidget *box, QGridLayout *grid)
{
    static const char *const alignTexts[] = {"수평 왼쪽", "수평 가운데", "수평 오른쪽", "수평균등",
                                             "수직위쪽",  "수직 가운데", "수직 아래쪽", "수직 균등"};
    for (int i = 0; i < 8; ++i) {
        // The first four, horizontal, buttons fill rows 4 to 7 of column 0 and the vertical ones
        // column 1. For example, i = 5 lands at row 5, column 1.
        QToolButton *b =
            gridButton(box, grid, kAlignButtons[i].name, QString::fromUtf8(alignTexts[i]), 4 + i % 4, i / 4);
        // The button and its action both carry the tag. Each passes itself to tbObjHorzLeftClick,
        // which maps the tag to an alignment code.
        b->setProperty("Tag", kAlignButtons[i].tag);
        QAction *a = editAction(kAlignActions[i], QString::fromUtf8(alignTexts[i]), kAlignButtons[i].tag);
        connect(b, &QToolButton::clicked, this, [this, b] { tbObjHorzLeftClick(b); });
        connect(a, &QAction::triggered, this, [this, a] { tbObjHorzLeftClick(a); });
    }
}

QWidget *TfrmPhotoEdit::buildFontGroup(QWidget *page)
{
    // Text: face, size, style and alignment.
    auto *text = named(new QGroupBox(QStringLiteral("글꼴"), page), "gbFont");
    auto *tg = new QGridLayout(text);
    addFontBoxes(text, tg);
    addFontStyleButtons(text, tg);
    addTextAlignButtons(text, tg);
    return text;
}

void TfrmPhotoEdit::addFontBoxes(QWidget *box, QGridLayout *grid)
{
    CBFontName = named(new QFontComboBox(box), "CBFontName");
    CBFontName->setProperty("Tag", 1);
    CBFontName->setEditable(false);
    // The list shows each face in itself; the box itself stays narrow.
    CBFontName->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The box keeps room for about eight characters, whatever face names the list holds.
    CBFontName->setMinimumContentsLength(8);
    grid->addWidget(CBFontName, 0, 0, 1, 2);
    CBFontSize = named(new QComboBox(box), "CBFontSize");
    CBFontSize->setProperty("Tag", 2);
    // Editable, so sizes outside the list can be typed.
    CBFontSize->setEditable(true);
    CBFontSize->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CBFontSize->setMinimumContentsLength(3);
    for (int size : {4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        CBFontSize->addItem(QString::number(size));
    // The window filters events of both the box and its line edit.
    CBFontSize->installEventFilter(this);
    CBFontSize->lineEdit()->installEventFilter(this);
    grid->addWidget(CBFontSize, 0, 2);
    connect(CBFontName, &QFontComboBox::currentFontChanged, this, [this] {
        // m_showingFont stops the font command while the window itself is showing a selected
        // object's face in the box.
        if (!m_showingFont)
            guarded([this] { FontNameCmdExecute(CBFontName); });
    });
    // The first callback applies the size through the font command. The second reports the first
    // selected object's size when it is a text label, and empty text otherwise.
    FontSizeBox::Setup(
        *CBFontSize, [this] { guarded([this] { FontNameCmdExecute(CBFontSize); }); },
        [this] {
            const auto *text = dynamic_cast<const TVLCustomLabel *>(firstObject());
            return text ? QString::number(text->GetFontSize()) : QString();
        });
}

void TfrmPhotoEdit::addFontStyleButtons(QWidget *box, QGridLayout *grid)
{
    // The four style buttons share this one action with Tag 65. A click on any of them triggers
    // it, and the handler receives the action as sender.
    QAction *fontStyle = editAction("FontNameCmd", QStringLiteral("글꼴"), 65);
    static const char *const styleButtons[][2] = {
        {"tbBold", "굵게"}, {"tbItalic", "기울임"}, {"tbUnderLine", "밑줄"}, {"tbOutLine", "외곽선"}};
    for (int i = 0; i < 4; ++i) {
        // Buttons 0 to 2 go to row 1, columns 0 to 2, and button 3 to row 2, column 0.
        QToolButton *b = gridButton(box, grid, styleButtons[i][0], QString::fromUtf8(styleButtons[i][1]),
                                    1 + i / 3, i % 3);
        b->setCheckable(true);
        b->setProperty("Tag", 65);
        connect(b, &QToolButton::clicked, fontStyle, &QAction::trigger);
    }
    connect(fontStyle, &QAction::triggered, this,
            [this, fontStyle] { guarded([&] { FontNameCmdExecute(fontStyle); }); });
}

void TfrmPhotoEdit::addTextAlignButtons(QWidget *box, QGridLayout *grid)
{
    static const char *const alignRows[][3] = {{"tbArLeft", "FontHArLeftCmd", "왼쪽 정렬"},
                                               {"tbArCenter", "FontHArCenterCmd", "가운데 정렬"},
                                               {"tbArRight", "FontHArRightCmd", "오른쪽 정렬"},
                                               {"tbArTop", "FontVArTopCmd", "위쪽 정렬"},
                                               {"tbVArCenter", "FontVArCenterCmd", "세로 가운데 정렬"},
                                               {"tbArBottom", "FontVArBottomCmd", "아래쪽 정렬"}};
    // The first three rows are horizontal alignments, passed as 0 to 2, and the last three
    // vertical, passed as i minus 3, so also 0 to 2. They sit in grid rows 3 and 4.
    for (int i = 0; i < 6; ++i) {
        QAction *a = editAction(alignRows[i][1], QString::fromUtf8(alignRows[i][2]));
        a->setCheckable(true);
        gridButton(box, grid, alignRows[i][0], QString::fromUtf8(alignRows[i][2]), 3 + i / 3, i % 3, a);
        if (i < 3)
            connect(a, &QAction::triggered, this, [this, i] { FontHArCmdExecute(i); });
        else
            connect(a, &QAction::triggered, this, [this, i] { FontVArCmdExecute(i - 3); });
    }
}

QWidget *TfrmPhotoEdit::buildColourGroup(QWidget *page)
{
    auto *box = named(new QGroupBox(QStringLiteral("색상"), page), "gbColor");
    auto *g = new QGridLayout(box);
    radFont = named(new QRadioButton(QStringLiteral("글꼴"), box), "radFont");
    radLine = named(new QRadioButton(QStringLiteral("선"), box), "radLine");
    radFill = named(new QRadioButton(QStringLiteral("채우기"), box), "radFill");
    // The font is the colour target at the start.
    radFont->setChecked(true);
    radTran = named(new QToolButton(box), "radTran");
    radTran->setText(QStringLiteral("투명배경"));
    g->addWidget(radFont, 0, 0);
    g->addWidget(radLine, 0, 1);
    g->addWidget(radFill, 1, 0);
    g->addWidget(radTran, 1, 1);
    pnColorSelect = named(new ColorSelectPanel(box), "pnColorSelect");
    g->addWidget(pnColorSelect, 2, 0, 1, 2);
    // toggled fires for the button switched off as well as the one switched on, so one change of
    // target refreshes the panel twice.
    for (QRadioButton *target : {radFont, radLine, radFill})
        connect(target, &QRadioButton::toggled, this, &TfrmPhotoEdit::UpdateColourPanel);
    // A click on the line target runs radLineClick besides the refresh.
    connect(radLine, &QRadioButton::clicked, this, &TfrmPhotoEdit::radLineClick);
    connect(radTran, &QToolButton::clicked, this, &TfrmPhotoEdit::radTranClick);
    connect(pnColorSelect, &ColorSelectPanel::ColorChange, this, &TfrmPhotoEdit::pnColorSelectColorChange);
    return box;
}

void TfrmPhotoEdit::bindEditCommands()
{
    // Actions come first, because the bindings and the buttons built after them look those actions
    // up by name.
    addSelectionActions();
    addDrawingToolActions();
    bindEditMenuCommands();
    bindArrangementCommands();
    bindPictureCommands();
    bindLockCommand();

    buildEditTools(npgEditPhoto);
    addInsertSymbolToEditMenu();
    addDrawingToolBar();
    addInsertImageButton();
    addPasteAllButton();

    // With a count of 0, all eight alignment buttons and actions start off.
    EnableAlignButtons(0);
    bindDesignerEvents();
    // Nothing is selected at the start: the tools that need a selection are off.
    VLDesignerAfterSelectedChange({}, 0);
}

void TfrmPhotoEdit::addSelectionActions()
{
    // Actions the editing commands and the selection state need.
    static const char *const more[][2] = {{"BringToFrontCmd", "맨 앞으로 가져오기"},
                                          {"SendToBackCmd", "맨 뒤로 보내기"},
                                          {"ObjBindCmd", "개체 묶기"},
                                          {"ObjReleaseCmd", "개체 풀기"},
                                          {"ObjLockCmd", "개체잠금[크기/위치 고정]"},
                                          {"FontCmd", "글꼴"},
                                          {"FontAttribCmd", "글꼴 속성"},
                                          {"AutoSizeCmd", "자동 크기"},
                                          {"AlignmentLeftCmd", "왼쪽"},
                                          {"AlignmentCenterCmd", "가운데"},
                                          {"AlignmentRightCmd", "오른쪽"},
                                          {"AlignTopCmd", "위쪽"},
                                          {"AlignCenterCmd", "세로 가운데"},
                                          {"AlignBottomCmd", "아래쪽"},
                                          {"ImageSaveFileCmd", "이미지 파일로 저장"},
                                          {"ImageRotateCmd", "회전"},
                                          {"ImageShearCmd", "기울이기"},
                                          {"ImageSizeCmd", "크기"},
                                          {"ImageLightCmd", "밝기"},
                                          {"ImageInsertFrameCmd", "액자"}};
    // Only makes the actions that do not exist yet. The checkable ones are set right after, so
    // Action finds each of them.
    for (const auto &row : more)
        editAction(row[0], QString::fromUtf8(row[1]));
    for (const char *name : {"ObjLockCmd", "AutoSizeCmd", "AlignmentLeftCmd", "AlignmentCenterCmd",
                             "AlignmentRightCmd", "AlignTopCmd", "AlignCenterCmd", "AlignBottomCmd"})
        Action(QLatin1String(name))->setCheckable(true);
}

void TfrmPhotoEdit::addDrawingToolActions()
{
    // The drawing tools show the current one pressed.
    auto *tools = new QActionGroup(this);
    tools->setExclusive(true);
    for (const NamedTag &t : kToolActions) {
        QAction *a = editAction(t.name, {}, t.tag);
        a->setCheckable(true);
        tools->addAction(a);
        // The triggering action is passed as sender, so its Tag picks the tool.
        connect(a, &QAction::triggered, this, [this, a] { guarded([this, a] { DrawToolSelected(a); }); });
    }
    // These were made with an empty caption, so their texts are set here.
    Action(QStringLiteral("VLLabelCmd"))->setText(QStringLiteral("문자열"));
    Action(QStringLiteral("VLNoSelectCmd"))->setText(QStringLiteral("개체선택"));
    Action(QStringLiteral("VLImageCmd"))->setText(QStringLiteral("이미지"));
    // Tags 63, 64, 51 and 50 are what the rotate and flip handlers read from the action they
    // receive.
    editAction("Image90CWCmd", {}, 63)->setToolTip(QStringLiteral("시계방향으로 90도 회전"));
    editAction("Image90CRWCmd", {}, 64);
    editAction("ImageVFlipCmd", {}, 51);
    editAction("ImageHFlipCmd", {}, 50);
}

void TfrmPhotoEdit::bindCommand(const char *actionName, CommandHandler handler)
{
    // The member function is called on this window inside guarded.
    connect(Action(QLatin1String(actionName)), &QAction::triggered, this,
            [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
}

void TfrmPhotoEdit::bindEditMenuCommands()
{
    bindCommand("EditCancelCmd", &TfrmPhotoEdit::EditCancelCmdExecute);
    bindCommand("EditCutCmd", &TfrmPhotoEdit::EditCutCmdExecute);
    bindCommand("EditCopyCmd", &TfrmPhotoEdit::EditCopyCmdExecute);
    bindCommand("EditPasteCmd", &TfrmPhotoEdit::EditPasteCmdExecute);
    bindCommand("EditDeleteCmd", &TfrmPhotoEdit::EditDeleteCmdExecute);
    bindCommand("EditSelectAllCmd", &TfrmPhotoEdit::EditSelectAllCmdExecute);
    bindCommand("EditPropertyCmd", &TfrmPhotoEdit::EditPropertyCmdExecute);
    bindCommand("EditInsertSymbolCmd", &TfrmPhotoEdit::EditInsertSymbolCmdExecute);
}

void TfrmPhotoEdit::bindArrangementCommands()
{
    bindCommand("BringToFrontCmd", &TfrmPhotoEdit::tbBringToFrontClick);
    bindCommand("SendToBackCmd", &TfrmPhotoEdit::tbSendToBackClick);
    bindCommand("ObjBindCmd", &TfrmPhotoEdit::tbObjBindClick);
    bindCommand("ObjReleaseCmd", &TfrmPhotoEdit::tbObjReleaseClick);
}

void TfrmPhotoEdit::bindPictureCommands()
{
    bindCommand("ImageEditCmd", &TfrmPhotoEdit::ImageEditCmdExecute);
    bindCommand("ImageSaveFileCmd", &TfrmPhotoEdit::ImageSaveFileCmdExecute);
    // Both flips share one handler and both rotations another; each handler tells them apart by
    // the action it receives.
    for (const char *name : {"ImageVFlipCmd", "ImageHFlipCmd"}) {
        QAction *a = Action(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, a] { guarded([&] { ImageVFlipCmdExecute(a); }); });
    }
    for (const char *name : {"Image90CWCmd", "Image90CRWCmd"}) {
        QAction *a = Action(QLatin1String(name));
        connect(a, &QAction::triggered, this, [this, a] { guarded([&] { Image90CWCmdExecute(a); }); });
    }
}

void TfrmPhotoEdit::bindLockCommand()
{
    // The lock toggles its own check before the handler reads it.
    QAction *lock = Action(QStringLiteral("ObjLockCmd"));
    connect(lock, &QAction::triggered, this, [this, lock] {
        lock->setChecked(!lock->isChecked());
        ObjLockCmdExecute();
    });
}

void TfrmPhotoEdit::addInsertSymbolToEditMenu()
{
    Action(QStringLiteral("EditInsertSymbolCmd"))->setText(QStringLiteral("기호삽입"));
    // The edit menu is found by its top-level text. Every menu with that text gets the separator
    // and the command.
    for (QAction *top : menuBar()->actions())
        if (top->menu() && top->text() == QStringLiteral("편집")) {
            top->menu()->addSeparator();
            top->menu()->addAction(Action(QStringLiteral("EditInsertSymbolCmd")));
        }
}

void TfrmPhotoEdit::addDrawingToolBar()
{
    // Drawing tools and zoom on the tool bar.
    auto *bar = findChild<QToolBar *>(QStringLiteral("pnBasic"));
    // Without the pnBasic bar, neither the drawing buttons nor the zoom bar are made.
    if (!bar)
        return;
    // add uses bar by reference, so after bar is reassigned below, the zoom buttons land on the
    // new bar.
    const auto add = [&](const char *name, const char *action, const QString &text = {}) {
        auto *b = named(new QToolButton(bar), name);
        if (action)
            b->setDefaultAction(Action(QLatin1String(action)));
        else
            b->setText(text);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->addWidget(b);
        return b;
    };
    add("tbLabel", "VLLabelCmd");
    add("tbGradRect", "VLGradRectCmd");
    add("tbWordart", "VLWordartCmd");
    add("tbClipart", "VLClipartCmd");
    add("tbImage", "VLImageCmd");
    // The zoom buttons serve the preview page too, where pnBasic is
    // disabled: they live on a bar of their own.
    auto *zoomBar = named(new QToolBar(QStringLiteral("pnZoom"), this), "pnZoom");
    addToolBar(zoomBar);
    bar = zoomBar;
    connect(add("btnZoomOut", nullptr, QStringLiteral("축소")), &QToolButton::clicked, this,
            &TfrmPhotoEdit::btnZoomOutClick);
    connect(add("btnZoomIn", nullptr, QStringLiteral("확대")), &QToolButton::clicked, this,
            &TfrmPhotoEdit::btnZoomInClick);
    connect(add("btnZoomReal", nullptr, QStringLiteral("실제")), &QToolButton::clicked, this,
            &TfrmPhotoEdit::btnZoomRealClick);
    // Icons by object name, each with one or more theme names.
    ShowToolPictures(*this, {{"btnNew", "document-new"},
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

void TfrmPhotoEdit::addInsertImageButton()
{
    auto *insertImage = named(new QPushButton(QStringLiteral("사진추가"), npgEditPhoto), "btnInsertImage");
    // The button triggers VLImageCmd, so it runs DrawToolSelected with that action's Tag 137, the
    // image tool.
    connect(insertImage, &QPushButton::clicked, Action(QStringLiteral("VLImageCmd")), &QAction::trigger);
    if (auto *lay = qobject_cast<QVBoxLayout *>(npgEditPhoto->layout()))
        lay->insertWidget(0, insertImage);
}

void TfrmPhotoEdit::addPasteAllButton()
{
    // The navigator's fill button.
    auto *pasteAll =
        named(new QPushButton(QStringLiteral("동일한 사진으로 전체 인쇄"), npgCntrlSheet), "btnPasteAll");
    // Off at the start; nothing in this setup turns it on.
    pasteAll->setEnabled(false);
    connect(pasteAll, &QPushButton::clicked, this, &TfrmPhotoEdit::btnPasteAllClick);
    if (auto *lay = qobject_cast<QVBoxLayout *>(npgCntrlSheet->layout()))
        lay->addWidget(pasteAll);
}

void TfrmPhotoEdit::DrawToolSelected(QObject *sender)
{
    TVLDesignerModel &m = VLDesigner->Model();
    // Focus moves to the designer only when it is editable and visible.
    if (!m.ReadOnly && VLDesigner->isVisible())
        VLDesigner->setFocus();
    // While tool sync is off, the model's kind is left as it is, but an object of the current kind
    // is still inserted below.
    if (ToolSyncEnabled) {
        const int tag = tagOf(sender);
        if (tag == 94) {
            // In mode 0 the user is told and the settings open on the clip-art page (2). Clip art
            // becomes the tool only if the mode is no longer 0 afterwards; otherwise the selection
            // tool is shown again.
            if (ClipArtDirGubun == 0) {
                ShowInfo(
                    QStringLiteral("클립아트경로가 지정되지 않았습니다.\r\n클립아트를 사용하기 위해서는 먼저 "
                                   "클립아트 경로를 설정하여야 합니다."));
                ShowSettingsDialog(2);
                if (ClipArtDirGubun != 0)
                    m.SetDrawObjectTypeQuietly(TObjectType::otClipArt);
                else
                    showSelectionTool();
            } else if (!ClipArtPath.isEmpty() && QDir(ClipArtPath).exists()) {
                m.SetDrawObjectTypeQuietly(TObjectType::otClipArt);
            } else {
                // Modes 1 and 3 get an explanation. In either case, and in any other mode, the
                // selection tool is shown again.
                if (ClipArtDirGubun == 1)
                    ShowInfoBox(
                        this, QStringLiteral(
                                  "클립아트경로가 CD-ROM으로 설정되어 있습니다.\r\n유효한 CD-ROM 경로가 "
                                  "아니거나 해당드라이브에 벨모라 CD가 들어있지 않습니다.\r\n클립아트경로를 "
                                  "변경하시려면 '파일'->'클립아트경로 설정'을 사용하여 변경 하십시요."));
                else if (ClipArtDirGubun == 3)
                    ShowInfoBox(this,
                                QStringLiteral(
                                    "클립아트경로가 임의위치지정으로 설정되어 있습니다.\r\n임의지정된 "
                                    "클립아트경로가 삭제되거나 변경되어 찾을 수 없습니다.\r\n클립아트경로를 "
                                    "변경하시려면 '파일'->'클립아트경로 설정'을 사용하여 변경 하십시요."));
                showSelectionTool();
            }
        } else {
            // Any other tag takes its kind from kTools. A tag not in the table leaves the kind as
            // it was.
            for (const ToolRow &row : kTools)
                if (row.tag == tag)
                    m.SetDrawObjectTypeQuietly(row.kind);
        }
    }
    const TObjectType kind = m.DrawObjectType();
    // The selection tool inserts nothing.
    if (kind == TObjectType::otNone)
        return;
    // 5 pixels below the shape's top edge as the view shows it.
    const QRect place = m.ToolInsertRect(kind, m.Sheet().PaintBoxBounds().top() - m.ScrollPosition().y() + 5);
    InsertDrawObject(place.left(), place.top(), place.right(), place.bottom());
}

void TfrmPhotoEdit::showSelectionTool()
{
    // setChecked does not emit triggered, so checking the selection tool does not run
    // DrawToolSelected again. The exclusive group unchecks the drawing tool.
    Action(QStringLiteral("VLNoSelectCmd"))->setChecked(true);
}

void TfrmPhotoEdit::InsertDrawObject(int left, int top, int right, int bottom)
{
    TVLDesignerModel &m = VLDesigner->Model();
    const TObjectType kind = m.DrawObjectType();
    // AddNewObject may return null, and the label steps below need an object.
    TVLGraphic *object = m.AddNewObject(kind, DeviceRect{left, top, right, bottom});
    if (kind == TObjectType::otLabel && object) {
        if (auto *label = dynamic_cast<TVLCustomLabel *>(object)) {
            // A new label keeps the size it was drawn with and wraps its text. Its handles are
            // refreshed before in-place editing starts.
            label->SetAutoSize(false);
            label->SetWordWrap(true);
        }
        m.UpdateHandlesOf(object);
        object->Edit(EditAction::InPlace);
    }
    // In single draw mode one insert ends the tool: the kind goes back to none, the cursor is
    // reset and the selection tool is checked.
    if (m.SingleDrawMode && kind != TObjectType::otNone) {
        m.SetDrawObjectTypeQuietly(TObjectType::otNone);
        VLDesigner->unsetCursor();
        showSelectionTool();
    }
}

void TfrmPhotoEdit::EnableAlignButtons(int count)
{
    for (int i = 0; i < 8; ++i) {
        // The two equal-spacing buttons, indexes 3 and 7, need three selected objects and the rest
        // need two. With a count of 2, six are on and two are off.
        const bool on = (i == 3 || i == 7) ? count >= 3 : count >= 2;
        QToolButton *b = tool(kAlignButtons[i].name);
        if (b && b->isEnabled() != on)
            b->setEnabled(on);
        // The matching action gets the same state, and is changed only when it differs.
        if (QAction *a = Action(QLatin1String(kAlignActions[i])); a && a->isEnabled() != on)
            a->setEnabled(on);
    }
}

void TfrmPhotoEdit::EditCancelCmdExecute()
{
    // Undo, paste, delete and select all do nothing while the model is read-only.
    if (!VLDesigner->Model().ReadOnly)
        VLDesigner->Model().Undo();
}

void TfrmPhotoEdit::EditCutCmdExecute()
{
    VLDesigner->Model().CutSelection();
}

void TfrmPhotoEdit::EditCopyCmdExecute()
{
    VLDesigner->Model().CopySelection();
}

void TfrmPhotoEdit::EditPasteCmdExecute()
{
    if (!VLDesigner->Model().ReadOnly)
        VLDesigner->Model().Paste(true);
}

void TfrmPhotoEdit::EditDeleteCmdExecute()
{
    if (!VLDesigner->Model().ReadOnly)
        VLDesigner->Model().DeleteSelection();
}

void TfrmPhotoEdit::EditSelectAllCmdExecute()
{
    if (!VLDesigner->Model().ReadOnly)
        VLDesigner->Model().SelectAll();
}

void TfrmPhotoEdit::EditPropertyCmdExecute()
{
    if (!firstObject())
        return;
    // SelectedChanged is raised after the properties were edited.
    VLDesigner->Model().EditSelectionProperties();
    VLDesigner->Model().SelectedChanged();
}

void TfrmPhotoEdit::U1Click()
{
    // In-place editing starts only when the first selected object is a label.
    if (TVLGraphic *first = firstObject(); first && first->ObjectType() == TObjectType::otLabel)
        first->Edit(EditAction::InPlace);
}

void TfrmPhotoEdit::EditInsertSymbolCmdExecute()
{
    TVLDesignerModel &m = VLDesigner->Model();
    TfrmJSpecialCharacter picker(this);
    const QList<DesignItem> &selection = m.Selection();
    // The picker gets a target only when exactly one object is selected; with none or several it
    // gets null.
    TVLGraphic *target = selection.size() == 1 ? selection.first().Object() : nullptr;
    if (TVLGraphic *first = firstObject()) {
        // Any in-place edit of the first object is ended before the selection is rebuilt.
        first->Edit(EditAction::EndInPlace);
        m.UpdateHandlesOf(first);
    }
    VLDesigner->setFocus();
    // Only the single target, if any, is selected again before the picker opens.
    m.ClearSelection();
    if (target)
        m.SelectObject(target);
    picker.Execute(&m, target);
}

void TfrmPhotoEdit::tbBringToFrontClick()
{
    VLDesigner->Model().BringSelectionToFront();
}

void TfrmPhotoEdit::tbSendToBackClick()
{
    VLDesigner->Model().SendSelectionToBack();
}

void TfrmPhotoEdit::tbObjBindClick()
{
    VLDesigner->Model().GroupSelection();
}

void TfrmPhotoEdit::tbObjReleaseClick()
{
    VLDesigner->Model().UngroupSelection();
}

void TfrmPhotoEdit::ObjLockCmdExecute()
{
    QAction *lock = Action(QStringLiteral("ObjLockCmd"));
    lock->setChecked(!lock->isChecked());
    VLDesigner->Model().SetSelectionLocked(lock->isChecked());
}

void TfrmPhotoEdit::tbObjAdjustCenterClick()
{
    VLDesigner->Model().CenterSelectionOnSheet();
}

void TfrmPhotoEdit::tbObjSameLabelClick()
{
    VLDesigner->Model().FitSelectionToSheet();
}

void TfrmPhotoEdit::tbObjHorzLeftClick(QObject *sender)
{
    const int tag = tagOf(sender);
    // Tags 95 to 102 are mapped through kAlignCodes, and any other tag is passed as it is. For
    // example, Tag 101 gives index 6, so code 23.
    VLDesigner->Model().AlignSelection(tag >= 95 && tag <= 102 ? kAlignCodes[tag - 95] : tag);
}
