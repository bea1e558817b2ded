// The album photo editor's left menu: the groups "재미기능" and "고급기능" with
// their labels, the pictures behind them from the resource module, folding
// and the picture under the mouse.
#include "album/photoedit/editimage.h"

#include "album/resmodule/resourcepicture.h"
#include "appkit/photoedit/editorcommands.h"
#include "appkit/photoedit/picturebox.h"
#include "platform/imaging/imageview.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Width shared by the menu content, both group panels, every row picture and the revert row.
constexpr int kMenuWidth = 256;
// Height of one menu row and of a sub-group heading; a sub-group whose height equals this counts
// as folded in toggleSubGroup.
constexpr int kRow = 29;
// Height of a top group heading; a group folded to exactly this height counts as folded in
// toggleFunGroup.
constexpr int kGroupHeader = 32;
// Open height of the fun group: the 32-pixel heading plus five 29-pixel rows, 32 + 5 × 29 = 177.
constexpr int kFunOpen = 177;

// Sub-group captions keep their leading blanks, as the history line drops them.
QString item(const char *caption)
{
    // Fifteen blanks go before a top-level row caption.
    return QString(15, ' ') + QString::fromUtf8(caption);
}
// Twenty blanks, five more than item(), so a sub-row reads one step deeper than its parent row.
QString subItem(const char *caption)
{
    return QString(20, ' ') + QString::fromUtf8(caption);
}
// A command's label as the editors' command table gives it.
const char *commandLabel(int tag)
{
    // A menu tag maps to command code tag + 5000, so tag 67 reads the label of command 5067; the
    // result is used without a null check, so every tag passed here needs an entry in the command
    // table.
    return FindEditorCommand(tag + 5000)->albumLabel;
}
// Tag overloads take the caption from the command table and then indent it like the text
// overloads.
QString item(int tag)
{
    return item(commandLabel(tag));
}
QString subItem(int tag)
{
    return subItem(commandLabel(tag));
}

// One clickable row of a sub-group; its tag is the key under which the label and its picture are
// registered.
struct MenuRow
{
    int tag; // 0: a heading without a command
    QString caption;
    // Tooltip text for the row; null leaves the label without a tooltip.
    const char *hint = nullptr;
};

// One of the four foldable sub-groups of the advanced group; its position in subGroups() is the
// index used by createSubGroup, toggleSubGroup and the pnL2_n/btnL2_n members.
struct SubGroup
{
    // Object names are this with a prefix ("pn", "img", "lbl", "btn"), and rows add "_<n>"
    // counting from 1.
    const char *name; // "L2_1" ...
    // Zero keeps the heading out of the tag maps, so MenuLabel and MenuPictureForTag return null
    // for it.
    int headerTag;
    const char *caption;
    // Fixed height when open: the heading plus one row height per row, e.g. "L2_1" has 6 rows, 29
    // + 6 × 29 = 203, and "L2_3" has 27 rows, 28 × 29 = 812.
    int openHeight;
    // Order decides position: row i is drawn at y = 29 × (i + 1), directly under the heading.
    std::vector<MenuRow> rows;
};

// Built once on first use as a function-local static and shared by creation and toggling;
// createSubGroup and toggleSubGroup index it with 0 to 3.
const std::vector<SubGroup> &subGroups()
{
    static const std::vector<SubGroup> groups = {
        {"L2_1",
         21,
         "영역선택",
         203,
         {{15, item("없음")},
          {16, item("사각형")},
          {17, item("타원")},
          {18, item("둥근 사각형")},
          {19, item("자유곡선")},
          {20, item("선택영역 해제")}}},
        {"L2_2",
         25,
         "프레임",
         116,
         {{22, item("움직이는 프레임")}, {23, item("정적인 프레임")}, {24, item("프레임 없음")}}},
        {"L2_3",
         0,
         "이미지",
         812,
         {{26, item(26)},
          {27, item(27)},
          {28, item("회전(Rotate)")},
          {29, subItem(29), "90"},
          {30, subItem(30), "270"},
          {31, subItem(31), "180"},
          {32, subItem(32)},
          {33, item(33)},
          {34, item(34)},
          {35, item(35)},
          {36, item("Image Processing")},
          {37, subItem(37)},
          {38, subItem(38)},
          {39, subItem(39)},
          {40, subItem(40)},
          {41, subItem(41)},
          {42, subItem(42)},
          {43, subItem(43)},
          {44, subItem(44)},
          {45, item("Spatil Filter")},
          {46, subItem(46)},
          {47, subItem(47)},
          {48, subItem(48)},
          {49, subItem(49)},
          {50, subItem(50)},
          {51, subItem(51)},
          {52, subItem(52)}}},
        {"L2_4",
         53,
         "색상",
         493,
         {{54, item(54)},
          {55, item(55)},
          {56, item(56)},
          {57, item(57)},
          {58, item(58)},
          {59, item(59)},
          {60, item(60)},
          {61, item("막대그래프(Histogram)")},
          {62, subItem(62)},
          {63, subItem(63)},
          {64, item("명암(Intensity)")},
          {65, subItem(65)},
          {66, subItem(66)},
          {67, item(67)},
          {68, item(68)},
          {69, item(69)}}},
    };
    return groups;
}

// Fun rows use tags 8 to 12; tag 9 gets fixed text, and the others read commands 5008, 5010, 5011
// and 5012 from the table.
QString funCaption(int tag)
{
    // The frame list is the editor's own; the others are table commands.
    return tag == 9 ? QStringLiteral("액자 삽입하기") : QString::fromUtf8(commandLabel(tag));
}

// Places the picture by absolute geometry in its parent; a caller that adds it to a layout must
// also fix its size, as the revert row does.
PictureBox *makePicture(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *picture = new PictureBox(parent);
    picture->setObjectName(name);
    picture->setStretch(true);
    picture->setGeometry(geometry);
    return picture;
}

// The label covers its whole picture so the picture shows as its background; geometry is read from
// the picture when called, so the picture must already be placed.
QLabel *makeLabel(PictureBox *picture, const QString &name, const QString &caption, bool header)
{
    auto *label = new QLabel(caption, picture);
    label->setObjectName(name);
    label->setGeometry(0, 0, picture->width(), picture->height());
    // Headings indent 34 so their words clear the fold button, which spans x 6 to 28.
    label->setIndent(header ? 34 : 18);
    label->setStyleSheet(header ? "QLabel { color: white; font-weight: bold; }"
                                : "QLabel { color: #1f2d44; } QLabel:disabled { color: #9aa3b3; }");
    return label;
}

// Fold buttons sit at the left of a heading; createSubGroup overrides the white text for its
// lighter headings.
QToolButton *makeFoldButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setAutoRaise(true);
    button->setGeometry(6, 5, 22, 20);
    button->setStyleSheet("QToolButton { color: white; font-weight: bold; }");
    return button;
}

} // namespace

// The two groups are stacked with no spacing; only the advanced group gets stretch 1, so spare
// height goes below it.
QWidget *TfrmEditImage::createMenu()
{
    auto *content = new QWidget;
    content->setObjectName("pnMenuLeft");
    content->setFixedWidth(kMenuWidth);
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The fixed widths would otherwise keep the open groups' heights from
    // reaching the scroll area.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    layout->addWidget(createMenuGroup(content, 1));
    layout->addWidget(createMenuGroup(content, 2), 1);
    return content;
}

// Group 1 builds the fun group with absolutely placed rows and a fixed height; any other value
// builds the advanced group from layouts whose height follows its open sub-groups.
QWidget *TfrmEditImage::createMenuGroup(QWidget *parent, int group)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(group == 1 ? "pnL1" : "pnL2");
    panel->setFixedWidth(kMenuWidth);
    PictureBox *header = makePicture(panel, group == 1 ? "imgL1" : "imgL2", {0, 0, kMenuWidth, kGroupHeader});
    // The white heading stays readable where the module's picture is
    // missing or still loading: the heading's own colour lies beneath.
    header->setAutoFillBackground(true);
    // The heading's colour comes from its palette Window role, which autoFillBackground paints
    // under the picture.
    QPalette back = header->palette();
    back.setColor(QPalette::Window, group == 1 ? QColor(72, 106, 170) : QColor(67, 133, 95));
    header->setPalette(back);
    makeLabel(header, group == 1 ? "lblL1" : "lblL2", group == 1 ? "재미기능" : "고급기능", true);
    QToolButton *fold = makeFoldButton(header, group == 1 ? "btnL1" : "btnL2", QString());
    // A down arrow marks an open group; the toggle methods switch it to a right arrow when
    // folding.
    fold->setArrowType(Qt::DownArrow);

    // Five rows are placed under the heading at y = 32 + 29 × i; the last (i = 4) starts at 148
    // and ends at 177, which is kFunOpen.
    if (group == 1) {
        pnL1 = panel;
        imgL1 = header;
        btnL1 = fold;
        for (int i = 0; i < 5; ++i) {
            const QString name = QStringLiteral("L1_%1").arg(i + 1);
            PictureBox *picture =
                makePicture(panel, "img" + name, {0, kGroupHeader + kRow * i, kMenuWidth, kRow});
            QLabel *label = makeLabel(picture, "lbl" + name, funCaption(8 + i), false);
            // Both maps are keyed by tag so MenuLabel, MenuPictureForTag and the hover handling in
            // ShowMenuPicture reach the same row.
            m_menuLabels.insert(8 + i, label);
            m_menuPictures.insert(8 + i, picture);
            // Each row starts with the "700_LM_Enter" picture, which ShowMenuPicture also restores
            // when the mouse leaves.
            showMenuModulePicture(picture, "700_LM_Enter");
        }
        // The fun group starts open.
        panel->setFixedHeight(kFunOpen);
        // "_2" is the heading picture while open; toggleFunGroup switches to "_1" when folded.
        showMenuModulePicture(imgL1, "5000_L1_2");
        return panel;
    }

    pnL2 = panel;
    imgL2 = header;
    btnL2 = fold;
    auto *layout = new QVBoxLayout(panel);
    // The top margin keeps the layout's items below the heading picture, which is placed by
    // absolute geometry at 0,0.
    layout->setContentsMargins(0, kGroupHeader, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    // Holds the four sub-groups and the revert row so toggleAdvancedGroup can hide them all with
    // one call.
    pnL2Items = new QWidget(panel);
    pnL2Items->setObjectName("pnL2Items");
    auto *items = new QVBoxLayout(pnL2Items);
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(0);
    for (int i = 0; i < 4; ++i)
        items->addWidget(createSubGroup(pnL2Items, i));
    // The revert row is registered under tag 70 like any command row; its fixed size keeps the
    // layout from stretching it.
    PictureBox *revert = makePicture(pnL2Items, "imgL3", {0, 0, kMenuWidth, kRow});
    revert->setFixedSize(kMenuWidth, kRow);
    QLabel *revertLabel = makeLabel(revert, "lblL3", QStringLiteral("  원본 이미지로 되돌리기"), false);
    m_menuLabels.insert(70, revertLabel);
    m_menuPictures.insert(70, revert);
    showMenuModulePicture(revert, "700_LM_Enter");
    items->addWidget(revert);
    // The stretch takes spare height below the last row so rows stay packed at the top.
    items->addStretch(1);
    layout->addWidget(pnL2Items, 1);
    showMenuModulePicture(imgL2, "5000_L2_2");
    return panel;
}

// index must be 0 to 3: it indexes subGroups() and the four-member arrays at the end.
QWidget *TfrmEditImage::createSubGroup(QWidget *parent, int index)
{
    const SubGroup &group = subGroups()[size_t(index)];
    auto *panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("pn") + group.name);
    // The panel starts at its open height.
    panel->setFixedSize(kMenuWidth, group.openHeight);
    PictureBox *header =
        makePicture(panel, QStringLiteral("img") + group.name, {0, 0, kMenuWidth - 24, kRow});
    QLabel *headerLabel =
        makeLabel(header, QStringLiteral("lbl") + group.name, QString::fromUtf8(group.caption), true);
    // Replaces makeLabel's white heading style with dark bold text.
    headerLabel->setStyleSheet("QLabel { color: #1f2d44; font-weight: bold; }");
    // "-" marks an open sub-group; toggleSubGroup switches it to "+" when folding.
    QToolButton *fold = makeFoldButton(header, QStringLiteral("btn") + group.name, QStringLiteral("-"));
    fold->setStyleSheet("QToolButton { color: #1f2d44; font-weight: bold; }");
    // The heading's words fold and open the group as its "+" does.
    headerLabel->setProperty("SubGroup", index);
    // The "SubGroup" property set above is what eventFilter checks to send a left release on these
    // words to toggleSubGroup.
    headerLabel->installEventFilter(this);
    // Of the four, only "L2_3" has tag 0, so its heading stays out of the maps.
    if (group.headerTag != 0) {
        m_menuLabels.insert(group.headerTag, headerLabel);
        m_menuPictures.insert(group.headerTag, header);
    }
    for (size_t i = 0; i < group.rows.size(); ++i) {
        const MenuRow &row = group.rows[i];
        // Row names count from 1, so tag 56, the third row of "L2_4", becomes "imgL2_4_3" and
        // "lblL2_4_3".
        const QString name = QStringLiteral("%1_%2").arg(QLatin1String(group.name)).arg(i + 1);
        // The last row of "L2_1" (i = 5) starts at 174 and ends at 203, its openHeight.
        PictureBox *picture = makePicture(panel, "img" + name, {0, kRow * int(i + 1), kMenuWidth, kRow});
        QLabel *label = makeLabel(picture, "lbl" + name, row.caption, false);
        if (row.hint)
            label->setToolTip(QLatin1String(row.hint));
        m_menuLabels.insert(row.tag, label);
        m_menuPictures.insert(row.tag, picture);
        showMenuModulePicture(picture, "700_LM_Enter");
    }
    // The arrays hold addresses of members so the index picks which pnL2_n and btnL2_n are
    // written.
    QToolButton **buttons[] = {&btnL2_1, &btnL2_2, &btnL2_3, &btnL2_4};
    QWidget **panels[] = {&pnL2_1, &pnL2_2, &pnL2_3, &pnL2_4};
    *buttons[index] = fold;
    *panels[index] = panel;
    showMenuModulePicture(header, "700_LM_Enter");
    return panel;
}

// Open or folded is read from the panel's height: exactly kGroupHeader means folded, and anything
// else folds.
void TfrmEditImage::toggleFunGroup()
{
    const bool open = pnL1->height() == kGroupHeader;
    pnL1->setFixedHeight(open ? kFunOpen : kGroupHeader);
    btnL1->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    showMenuModulePicture(imgL1, open ? "5000_L1_2" : "5000_L1_1");
}

// Unlike the other groups, this one keeps its state in m_advancedFills, since its open height
// follows the layout and cannot be compared.
void TfrmEditImage::toggleAdvancedGroup()
{
    m_advancedFills = !m_advancedFills;
    pnL2Items->setVisible(m_advancedFills);
    // setFixedHeight sets both the minimum and maximum to 32, so opening must lift the maximum and
    // then reset the minimum, or the panel would stay 32 pixels high.
    if (m_advancedFills)
        pnL2->setMaximumHeight(QWIDGETSIZE_MAX);
    else
        pnL2->setFixedHeight(kGroupHeader);
    if (m_advancedFills)
        pnL2->setMinimumHeight(0);
    btnL2->setArrowType(m_advancedFills ? Qt::DownArrow : Qt::RightArrow);
    showMenuModulePicture(imgL2, m_advancedFills ? "5000_L2_2" : "5000_L2_1");
}

// A sub-group at exactly kRow counts as folded and opens to openHeight; any other height folds it
// to the heading alone.
void TfrmEditImage::toggleSubGroup(int index)
{
    const SubGroup &group = subGroups()[size_t(index)];
    QWidget *const panels[] = {pnL2_1, pnL2_2, pnL2_3, pnL2_4};
    QToolButton *const buttons[] = {btnL2_1, btnL2_2, btnL2_3, btnL2_4};
    const bool folded = panels[index]->height() == kRow;
    panels[index]->setFixedHeight(folded ? group.openHeight : kRow);
    buttons[index]->setText(folded ? QStringLiteral("-") : QStringLiteral("+"));
    // The heading is found by the object name createSubGroup gave it.
    PictureBox *header = panels[index]->findChild<PictureBox *>(QStringLiteral("img") + group.name);
    if (index == 3)
        header->resize(kMenuWidth, kRow);
    showMenuModulePicture(header, "700_LM_Enter");
}

// Module pictures are cached by name: the first request loads into the box and stores the box's
// picture, and later requests reuse it; a failed load stores nothing, so the next request loads
// again.
void TfrmEditImage::showMenuModulePicture(PictureBox *box, const QString &name)
{
    const auto known = m_menuModulePictures.constFind(name);
    if (known != m_menuModulePictures.constEnd()) {
        box->setPicture(*known);
        box->update();
    } else if (LoadResourcePicture(PictureModule, box, name, QStringLiteral("JPEG"))) {
        m_menuModulePictures.insert(name, box->picture());
    }
}

// Unregistered tags, such as 0 or the "L2_3" heading, give null.
PictureBox *TfrmEditImage::MenuPictureForTag(int tag) const
{
    return m_menuPictures.value(tag, nullptr);
}

QLabel *TfrmEditImage::MenuLabel(int tag) const
{
    return m_menuLabels.value(tag, nullptr);
}

// Unknown tags are ignored; a known one shows "700_LM_Leaver" while the mouse is over it and
// "700_LM_Enter" otherwise.
void TfrmEditImage::ShowMenuPicture(int tag, bool hover)
{
    if (PictureBox *picture = MenuPictureForTag(tag)) {
        showMenuModulePicture(picture, hover ? "700_LM_Leaver" : "700_LM_Enter");
        // repaint rather than waiting for update, so the swap is drawn before the next event.
        picture->repaint();
    }
}

// Events are sorted by watched object: the picture view's viewport first, then sub-group heading
// words carrying "SubGroup", then labels carrying "Tag"; anything else goes to the base class.
bool TfrmEditImage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == imgBase->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // Returning true from these handlers consumes the event so the view's own marking does
            // not see it.
            return mousePressed(static_cast<QMouseEvent *>(event));
        case QEvent::MouseMove:
            return mouseMoved(static_cast<QMouseEvent *>(event));
        case QEvent::MouseButtonRelease:
            return mouseReleased(static_cast<QMouseEvent *>(event));
        // A resize places the floating copy anew; false lets the viewport handle the resize too.
        case QEvent::Resize:
            SyncFloatingCopy(true);
            return false;
        default:
            return false;
        }
    }
    // Only a left release inside the words toggles, so a press dragged off the heading does
    // nothing; false leaves the event to the label.
    if (const QVariant group = watched->property("SubGroup");
        group.isValid() && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton &&
            static_cast<QWidget *>(watched)->rect().contains(mouse->position().toPoint()))
            toggleSubGroup(group.toInt());
        return false;
    }
    // Without "Tag" the watched object is not a menu row.
    const QVariant tag = watched->property("Tag");
    if (!tag.isValid())
        return PhotoEditorBase::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        ShowMenuPicture(tag.toInt(), true);
        break;
    case QEvent::Leave:
        ShowMenuPicture(tag.toInt(), false);
        break;
    case QEvent::MouseButtonRelease: {
        auto *label = static_cast<QLabel *>(watched);
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Disabled rows run nothing; for example, tag 35 stays disabled while no region is marked.
        if (mouse->button() == Qt::LeftButton && label->isEnabled() &&
            label->rect().contains(mouse->position().toPoint()))
            MenuLabelClick(tag.toInt());
        break;
    }
    default:
        break;
    }
    // Menu rows still receive every event they were shown.
    return false;
}
