// Step 3: the designers' pop-up menus (one on an object, one on the empty
// surface, shared by the page and the cover designer).
#include "album/designstep/designcommands.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/image.h"
#include "platform/ui/named.h"

#include <QAction>
#include <QMenu>

namespace {

// PMObjectPopup resets the property item to this caption on every opening before prefixing the
// kind's name, so the prefix never piles up.
const QString kPropertyCaption = QStringLiteral("등록정보(&G)...");

// QObject::findChild searches recursively by default, so this also finds the alignment items
// inside the "N147" submenu; an unknown name gives null.
QAction *menuItem(QMenu *menu, const char *name)
{
    return menu->findChild<QAction *>(QLatin1String(name));
}

// A picture carries its clip-art kind in a flag.
TObjectType kindOf(const TVLGraphic *object)
{
    const auto *image = dynamic_cast<const TVLImage *>(object);
    // The object must be non-null: it is dereferenced when it is not a clip-art picture.
    return image && image->ClipArt() ? TObjectType::otClipArt : object->ObjectType();
}

// The eight alignments of the object menu: the Tags stand for 11..14 and
// 21..24; a separator (N152) between the two rows.
struct AlignItem
{
    const char *name;
    const char *caption;
    // AlignCodeOfTag turns these into alignment codes: 95 gives 11, 99 gives 21, 102 gives 24.
    int tag;
};
// The separator goes in before the item tagged 99, splitting 95..98 from 99..102.
const AlignItem kAlignItems[] = {
    {"N148", "왼쪽 맞춤", 95},      {"N149", "가운데 맞춤", 96},     {"N150", "오른쪽 맞춤", 97},
    {"N151", "가로 간격 같게", 98}, {"N153", "위쪽 맞춤", 99},       {"N154", "중간 맞춤", 100},
    {"N155", "아래쪽 맞춤", 101},   {"N156", "세로 간격 같게", 102},
};

using Commands = TAlbumDesignCommands;

} // namespace

// One pop-up item: a command of these, an item that stands for a window's
// action (its caption, state and command: the clipboard commands carry the
// page's frame entries along), or a separator (no name).
struct TAlbumDesignCommands::PopupRow
{
    // A null name makes the row a separator and nothing else in it is read; a named row uses
    // action if set, otherwise caption and handler.
    const char *name = nullptr;
    const char *caption = nullptr;
    void (TAlbumDesignCommands::*handler)() = nullptr;
    const char *action = nullptr;
};

namespace {

using Row = TAlbumDesignCommands::PopupRow;
// Rows are added in this order; buildObjectPopup then appends the alignment submenu and the
// property item.
const Row kObjectRows[] = {
    {.name = "T1", .action = "EditCutCmd"},
    {.name = "C1", .action = "EditCopyCmd"},
    {.name = "P2", .action = "EditPasteCmd"},
    {.name = "D3", .action = "EditDeleteCmd"},
    {},
    {.name = "U1", .caption = "문자열 편집", .handler = &Commands::U1Click},
    {.name = "mnImageEdit", .caption = "이미지 편집", .handler = &Commands::ImageEditCmdExecute},
    {.name = "MenuItem14", .action = "ImageSaveFileCmd"},
    {},
    {.name = "N28", .caption = "맨 앞으로", .handler = &Commands::BringToFrontCmdExecute},
    {.name = "N29", .caption = "맨 뒤로", .handler = &Commands::SendToBackCmdExecute},
    {.name = "MenuItem21", .caption = "그룹", .handler = &Commands::ObjBindCmdExecute},
    {.name = "MenuItem22", .caption = "그룹 해제", .handler = &Commands::ObjReleaseCmdExecute},
    {.name = "MenuItem26", .action = "ObjLockCmd"},
    {},
    {.name = "MenuItem16", .caption = "앨범 페이지 크기에 맞춤", .handler = &Commands::ObjSameLabelExecute},
    {.name = "MenuItem17",
     .caption = "앨범 페이지 중심에 맞춤",
     .handler = &Commands::objAdjustCenterExecute},
};
// The closing separator sits above the ruler item that buildDesignerPopup adds after these rows.
const Row kDesignerRows[] = {
    {.name = "MenuItem6", .action = "EditCancelCmd"},
    {.name = "N32", .action = "EditPasteCmd"},
    {},
    {.name = "MenuItem24", .caption = "클립파일 열기...", .handler = &Commands::FileFileToClipExecute},
    {.name = "MenuItem11", .caption = "클립파일 저장...", .handler = &Commands::FileClipToFileExecute},
    {},
};

} // namespace

void TAlbumDesignCommands::addPopupRow(QMenu *menu, const PopupRow &row)
{
    if (!row.name) {
        menu->addSeparator();
        return;
    }
    // The mirror copies the action's text once, at build time; its enabled state then follows the
    // action through enabledChanged.
    if (row.action) {
        QAction *source = Action(QLatin1String(row.action));
        QAction *a = named(menu->addAction(source->text()), row.name);
        a->setEnabled(source->isEnabled());
        connect(source, &QAction::enabledChanged, a, &QAction::setEnabled);
        // Choosing the item fires the window's action, so both the menu and the action run the
        // same command.
        connect(a, &QAction::triggered, source, &QAction::trigger);
        return;
    }
    // A row with a caption but no action calls its member handler on this object.
    QAction *a = named(menu->addAction(QString::fromUtf8(row.caption)), row.name);
    connect(a, &QAction::triggered, this, row.handler);
}

void TAlbumDesignCommands::buildObjectPopup()
{
    // The menu is a child of the window, so Qt deletes it along with the window.
    PMObject = named(new QMenu(window()), "PMObject");
    for (const PopupRow &row : kObjectRows)
        addPopupRow(PMObject, row);
    // The lock's item shows its action's check mark.
    QAction *lock = menuItem(PMObject, "MenuItem26");
    lock->setCheckable(true);
    // The item copies its check state from the action's toggled signal, so it changes whenever the
    // action's check changes.
    connect(Action(QStringLiteral("ObjLockCmd")), &QAction::toggled, lock, &QAction::setChecked);
    QMenu *align = named(PMObject->addMenu(QStringLiteral("개체 정렬")), "N147");
    for (const AlignItem &row : kAlignItems) {
        if (row.tag == 99)
            named(align->addSeparator(), "N152");
        QAction *a = named(align->addAction(QString::fromUtf8(row.caption)), row.name);
        a->setProperty("Tag", row.tag);
        // The tag is read from the item when it fires, then mapped by AlignCodeOfTag.
        connect(a, &QAction::triggered, this,
                [this, a] { AlignObjHorzLeftExecute(a->property("Tag").toInt()); });
    }
    PMObject->addSeparator();
    QAction *property = named(PMObject->addAction(kPropertyCaption), "pmProperty");
    connect(property, &QAction::triggered, this, &TAlbumDesignCommands::EditPropertyCmdExecute);
    QAction *propertyCmd = Action(QStringLiteral("EditPropertyCmd"));
    // The property item's enabled state follows EditPropertyCmd, set now and kept up to date
    // through enabledChanged.
    property->setEnabled(propertyCmd->isEnabled());
    connect(propertyCmd, &QAction::enabledChanged, property, &QAction::setEnabled);
    // Each opening refreshes captions, visibility and enabled states from the current selection.
    connect(PMObject, &QMenu::aboutToShow, this, &TAlbumDesignCommands::PMObjectPopup);
}

void TAlbumDesignCommands::buildDesignerPopup()
{
    PMDesigner = named(new QMenu(window()), "PMDesigner");
    for (const PopupRow &row : kDesignerRows)
        addPopupRow(PMDesigner, row);
    QAction *ruler = named(PMDesigner->addAction(QStringLiteral("눈금자")), "R1");
    ruler->setCheckable(true);
    // The item starts checked; PMDesignerPopup then sets it from the shown designer each time the
    // menu opens.
    ruler->setChecked(true);
    connect(ruler, &QAction::triggered, this, [this, ruler] { ViewRulerCmdExecute(ruler); });
    connect(PMDesigner, &QMenu::aboutToShow, this, &TAlbumDesignCommands::PMDesignerPopup);
}

// Both menus must exist before being handed over; the page and cover designers share the same two
// menu objects.
void TAlbumDesignCommands::BuildPopups()
{
    buildObjectPopup();
    buildDesignerPopup();
    for (TVLDesigner *designer : {&m_host.PageDesigner(), &m_host.CoverDesigner()}) {
        designer->SetPopupObject(PMObject);
        designer->SetPopupDesigner(PMDesigner);
    }
}

void TAlbumDesignCommands::PMDesignerPopup()
{
    // The clip file is written from the shown designer's selection.
    const TVLDesigner *shown = ActiveDesigner();
    const QList<DesignItem> none;
    const QList<DesignItem> &selection = shown ? shown->Model().Selection() : none;
    // Saving needs exactly one selected item that is an object, not a group.
    menuItem(PMDesigner, "MenuItem11")->setEnabled(selection.size() == 1 && selection.first().IsObject());
    // One check mark serves both designers: it shows the rulers of the
    // designer it is about to switch.
    if (TVLDesigner *designer = ActiveDesigner())
        menuItem(PMDesigner, "R1")->setChecked(designer->Model().ShowRuler());
}

void TAlbumDesignCommands::PMObjectPopup()
{
    TVLDesigner *designer = ActiveDesigner();
    if (!designer)
        return;
    const QList<DesignItem> &selection = designer->Model().Selection();
    QAction *property = menuItem(PMObject, "pmProperty");
    QAction *editText = menuItem(PMObject, "U1");
    // Reset first, so a selection of zero or several items gets the plain caption.
    property->setText(kPropertyCaption);
    if (selection.size() == 1 && selection.first().IsObject()) {
        const TVLGraphic *object = selection.first().Object();
        const TObjectType kind = kindOf(object);
        // Example: one selected label gives its kind name, a space, then the caption; the
        // text-edit item shows only for a label.
        property->setText(GetSelectedKindName() + QStringLiteral(" ") + kPropertyCaption);
        editText->setVisible(kind == TObjectType::otLabel);
    } else {
        editText->setVisible(false);
    }
    ShowImageEditItem(menuItem(PMObject, "mnImageEdit"));
    // Grouping needs at least two selected items.
    menuItem(PMObject, "MenuItem21")->setEnabled(selection.size() >= 2);
    // Ungrouping takes one group; aligning needs two objects to line up,
    // spacing three.
    menuItem(PMObject, "MenuItem22")->setEnabled(selection.size() == 1 && selection.first().IsGroup());
    // Equal spacing (tags 98 and 102) needs three items; the other six alignments need two.
    for (const AlignItem &row : kAlignItems)
        menuItem(PMObject, row.name)
            ->setEnabled(selection.size() >= (row.tag == 98 || row.tag == 102 ? 3 : 2));
}
