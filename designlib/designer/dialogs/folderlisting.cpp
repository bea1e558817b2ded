/*
 * Implements the folder-listing dialog: a lazily loaded tree of drives, folders and files in which
 * the user ticks entries, and a text listing built from the ticked lines. addRoots adds one unread
 * item per root path. Expanding an item reads its directory, and collapsing it deletes its
 * children, so the next expansion reads the directory again. Ticking an expanded folder passes the
 * tick down to its loaded descendants. btnNextClick turns the ticked lines into padded, indented
 * text shown in the tree's place, btnPreClick returns to the tree, and writeBack hands over the
 * text lines and the font.
 */
#include "designlib/designer/dialogs/folderlisting.h"

#include "designlib/designer/dialogs/textcolumns.h"
#include "designlib/objects/graphic.h"
#include "designlib/objects/listinglabel.h"
#include "designlib/objects/texttable.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/formkit.h"
#include "platform/ui/prompter.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QDragMoveEvent>
#include <QFileIconProvider>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTreeWidgetItemIterator>

namespace {

constexpr std::uint32_t kTextProperties = 15;
constexpr std::uint32_t kTextNotice = 5;
// How many levels below a ticked folder propagate passes the tick down.
constexpr int kDeepestPropagation = 8;
// The deepest tree level Indentation still indents; deeper levels get no indentation.
constexpr int kDeepestIndentation = 9;

// Roles kept on the Name column: whether the entry is a folder, 1 for a root or 4 for an entry
// (roots are listed without size, date and time), and the last tick state recorded, which lets
// treeItemChanged tell a tick from other changes.
enum Role { IsFolderRole = Qt::UserRole, ColumnCountRole, CheckedRole };

// Folders sort before files; two of a kind by their full paths, without
// regard to case, in the user's locale.
class FolderItem : public QTreeWidgetItem
{
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    // The comparison ignores the sorted column, so every header sorts by kind and then by full
    // path. A descending sort applies it in reverse, which puts folders last.
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const bool folder = data(TfrmDF::colName, IsFolderRole).toBool();
        const bool otherFolder = other.data(TfrmDF::colName, IsFolderRole).toBool();
        if (folder != otherFolder)
            return folder;
        return QString::localeAwareCompare(text(TfrmDF::colFullPath).toCaseFolded(),
                                           other.text(TfrmDF::colFullPath).toCaseFolded()) < 0;
    }
};

// "/home" becomes "/home/"; a path already ending in '/' is returned as it is.
QString withSeparator(QString path)
{
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

// The locale's long time format without the time zone, which a file's
// time stamp does not need.
QString longTimeFormat()
{
    // Removes each run of 't' (time-zone) letters together with the white space before it; for
    // example, "h:mm:ss t" becomes "h:mm:ss".
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    format.remove(QRegularExpression(QStringLiteral("\\s*t+")));
    return format.trimmed();
}

// A root item is at level 0, its children at level 1, and so on.
int levelOf(const QTreeWidgetItem *item)
{
    int level = 0;
    for (const QTreeWidgetItem *p = item->parent(); p; p = p->parent())
        ++level;
    return level;
}

void setChecked(QTreeWidgetItem *item, Qt::CheckState state)
{
    // CheckedRole is kept equal to the check state. Every caller runs this with the tree's signals
    // blocked, so treeItemChanged does not see the change.
    item->setData(TfrmDF::colName, CheckedRole, state == Qt::Checked);
    item->setCheckState(TfrmDF::colName, state);
}

void propagate(QTreeWidgetItem *item, Qt::CheckState state, int depthLeft)
{
    // Only loaded children exist. Folders read later take their ticks from loadChildren, which
    // looks at the parent's tick.
    if (depthLeft <= 0)
        return;
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem *child = item->child(i);
        setChecked(child, state);
        propagate(child, state, depthLeft - 1);
    }
}

} // namespace

// --- the tree ---

TFolderTree::TFolderTree(QWidget *parent) : QTreeWidget(parent)
{
    // Internal drag and drop is turned on only so that drops can be refused with a notice.
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
}

// The tree only chooses what the listing shows: it moves and deletes
// nothing on the disc, and says so in the dialog's language.
void TFolderTree::refuseMove()
{
    Prompter::current().ask(this, GetLanguageText(kTextNotice),
                            QStringLiteral("이 목록에서는 파일이나 폴더를 옮길 수 없습니다."),
                            Prompter::Icon::Information, Prompter::Buttons::Ok);
}

void TFolderTree::refuseDelete()
{
    Prompter::current().ask(this, GetLanguageText(kTextNotice),
                            QStringLiteral("이 목록에서는 파일이나 폴더를 지울 수 없습니다."),
                            Prompter::Icon::Information, Prompter::Buttons::Ok);
}

void TFolderTree::dragMoveEvent(QDragMoveEvent *event)
{
    // Only onto a line of this tree that is not inside what is dragged.
    QTreeWidgetItem *target = itemAt(event->position().toPoint());
    QTreeWidgetItem *dragged = currentItem();
    bool inside = false;
    // inside becomes true when the target is the dragged item or lies under it.
    for (QTreeWidgetItem *p = target; p && dragged; p = p->parent())
        inside = inside || p == dragged;
    if (event->source() == this && target && !inside)
        event->acceptProposedAction();
    else
        event->ignore();
}

void TFolderTree::dropEvent(QDropEvent *event)
{
    // The drop is accepted with IgnoreAction, so the view moves nothing, and then the notice is
    // shown.
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    refuseMove();
}

void TFolderTree::keyReleaseEvent(QKeyEvent *event)
{
    // The base handler still runs after the notice.
    if (event->key() == Qt::Key_Delete)
        refuseDelete();
    QTreeWidget::keyReleaseEvent(event);
}

// --- the dialog ---

TfrmDF::TfrmDF(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDF"));
    setWindowTitle(QStringLiteral("frmDF"));
    // The starting font is that of a default-constructed result.
    m_font = FolderListingResult().Font;
    buildForm();
    resize(418, 502);

    connect(Tree, &QTreeWidget::itemExpanded, this, &TfrmDF::treeItemExpanded);
    connect(Tree, &QTreeWidget::itemCollapsed, this, &TfrmDF::treeItemCollapsed);
    connect(Tree, &QTreeWidget::itemChanged, this, &TfrmDF::treeItemChanged);
    connect(Tree->header(), &QHeaderView::sectionClicked, this, &TfrmDF::headerClicked);
    connect(btnNext, &QPushButton::clicked, this, &TfrmDF::btnNextClick);
    connect(btnPre, &QPushButton::clicked, this, &TfrmDF::btnPreClick);
    connect(btnFont, &QPushButton::clicked, this, &TfrmDF::btnFontClick);
    connect(ExitBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmDF::buildForm()
{
    using enum FormKit::Kind;
    using FormKit::in;
    using FormKit::Option;
    // No button becomes the default button when it takes focus.
    const FormKit::Options button = Option::NoAutoDefault;
    FormKit::Form form(this);
    // The tree is adopted before the build so the layout can place it by name.
    Tree = form.adopt(named(new TFolderTree(this), "Tree"));
    form.build({
        {VBox, "layout"},
        {Placed, "Tree", {}, in("layout", 1)},
        {PlainTextEdit, "memTree", {}, in("layout", 1), Option::Hidden},
        {HBox, "columnRow", {}, in("layout")},
        {Label, "Label1", QStringLiteral("표시"), in("columnRow")},
        {CheckBox, "CheckBox1", QStringLiteral("Name"), in("columnRow"), Option::Checked | Option::Disabled},
        {CheckBox, "chkSize", QStringLiteral("Size"), in("columnRow")},
        {CheckBox, "chkDate", QStringLiteral("Date"), in("columnRow")},
        {CheckBox, "chkTime", QStringLiteral("Time"), in("columnRow")},
        {Stretch, nullptr, {}, in("columnRow")},
        {Label, "imgDF", {}, in("columnRow")},
        {HBox, "buttonRow", {}, in("layout")},
        {PushButton, "btnFont", QStringLiteral("글꼴..."), in("buttonRow"), button},
        {Stretch, nullptr, {}, in("buttonRow")},
        {PushButton, "btnPre", QStringLiteral("이전"), in("buttonRow"), button | Option::Disabled},
        {PushButton, "btnNext", QStringLiteral("다음"), in("buttonRow"), button},
        {PushButton, "ExitBtn", QStringLiteral("확 인"), in("buttonRow"), button | Option::Disabled},
        {PushButton, "btnCancel", QStringLiteral("취 소"), in("buttonRow"), button},
    });
    memTree = form.get<QPlainTextEdit>("memTree");
    imgDF = form.get<QLabel>("imgDF");
    CheckBox1 = form.get<QCheckBox>("CheckBox1");
    chkSize = form.get<QCheckBox>("chkSize");
    chkDate = form.get<QCheckBox>("chkDate");
    chkTime = form.get<QCheckBox>("chkTime");
    btnFont = form.get<QPushButton>("btnFont");
    btnPre = form.get<QPushButton>("btnPre");
    btnNext = form.get<QPushButton>("btnNext");
    ExitBtn = form.get<QPushButton>("ExitBtn");
    btnCancel = form.get<QPushButton>("btnCancel");

    memTree->setLineWrapMode(QPlainTextEdit::NoWrap);
    memTree->setFont(DialogKit::toQFont(m_font));
    setUpTree();
}

void TfrmDF::setUpTree()
{
    Tree->setColumnCount(colCount);
    Tree->setHeaderLabels({QStringLiteral("Full path"), QStringLiteral("Name"), QStringLiteral("Size"),
                           QStringLiteral("Date"), QStringLiteral("Time")});
    Tree->setTreePosition(colName);
    // Full path is logical column 0, but Name is moved to the front and carries the expansion
    // arrows.
    Tree->header()->moveSection(colName, 0);
    Tree->header()->setSectionsClickable(true);
    // The Name column starts about thirty 'x' characters wide in the tree's font.
    Tree->header()->resizeSection(colName, Tree->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 30);
    // Ascending until the user clicks a header: folders first.
    Tree->header()->setSortIndicator(colName, Qt::AscendingOrder);
    Tree->setSelectionMode(QAbstractItemView::SingleSelection);
    Tree->setRootIsDecorated(true);
    Tree->setUniformRowHeights(true);
}

void TfrmDF::fillFrom(const TVLGraphic &object, const FolderListingResult &start)
{
    setWindowTitle(object.KindName() + GetLanguageText(kTextProperties));
    m_font = start.Font;
    memTree->setFont(DialogKit::toQFont(m_font));
}

void TfrmDF::writeBack(FolderListingResult &result) const
{
    const QString text = memTree->toPlainText();
    // Empty text gives no lines rather than one empty line.
    result.Lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    result.Font = m_font;
}

void TfrmDF::addRoots(const QStringList &rootPaths)
{
    // Signals are blocked so the ticks set here do not reach treeItemChanged. m_lastExpanded is
    // cleared because clear() deletes its item.
    const QSignalBlocker quiet(Tree);
    Tree->setUpdatesEnabled(false);
    Tree->clear();
    m_lastExpanded = nullptr;
    QFileIconProvider icons;
    for (const QString &root : rootPaths) {
        auto *item = new FolderItem(Tree);
        const QString path = withSeparator(root);
        const QStorageInfo volume(path);
        // A volume's display name is used only when the path is exactly that volume's root;
        // otherwise the path itself is shown.
        QString name = volume.isValid() && volume.rootPath() == QDir(path).absolutePath()
                           ? volume.displayName()
                           : QString();
        item->setText(colName, name.isEmpty() ? path : name);
        item->setText(colFullPath, path);
        item->setData(colName, ColumnCountRole, 1);
        item->setData(colName, IsFolderRole, true);
        item->setIcon(colName, icons.icon(QFileIconProvider::Drive));
        item->setToolTip(colName, path);
        // The expansion arrow shows before the children are read, so the user can expand the item.
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        setChecked(item, Qt::Unchecked);
    }
    Tree->setUpdatesEnabled(true);
}

void TfrmDF::loadChildren(QTreeWidgetItem *item)
{
    const QString parentPath = withSeparator(item->text(colFullPath));
    const bool parentTicked = item->checkState(colName) == Qt::Checked;
    const QString dateFormat = QLocale::system().dateFormat(QLocale::ShortFormat);
    const QString timeFormat = longTimeFormat();
    const QFileInfoList entries =
        QDir(parentPath).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QFileIconProvider icons;
    const QSignalBlocker quiet(Tree);
    for (const QFileInfo &entry : entries) {
        auto *child = new FolderItem(item);
        const bool folder = entry.isDir();
        const QDateTime stamp = entry.lastModified();
        child->setText(colName, entry.fileName());
        child->setText(colFullPath, parentPath + entry.fileName());
        // Folders list size 0.
        child->setText(colSize, QString::number(folder ? 0 : entry.size()));
        child->setText(colDate, QLocale::system().toString(stamp.date(), dateFormat));
        child->setText(colTime, QLocale::system().toString(stamp.time(), timeFormat));
        child->setData(colName, ColumnCountRole, 4);
        child->setData(colName, IsFolderRole, folder);
        child->setIcon(colName, icons.icon(entry));
        child->setToolTip(colName, child->text(colFullPath));
        // Hidden entries are drawn in grey in every column.
        if (entry.isHidden())
            for (int c = 0; c < colCount; ++c)
                child->setForeground(c, QColor(0x80, 0x80, 0x80));
        if (folder)
            child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        // Under a ticked parent, folders and hidden entries start ticked and plain files do not.
        // For example, a ticked parent holding "docs", "a.txt" and ".cfg" ticks docs and .cfg
        // only.
        setChecked(child, parentTicked && (folder || entry.isHidden()) ? Qt::Checked : Qt::Unchecked);
    }
    // New children follow the header's current sort column and order.
    item->sortChildren(Tree->header()->sortIndicatorSection(), Tree->header()->sortIndicatorOrder());
    // An empty folder loses its arrow once read.
    if (item->childCount() == 0)
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

void TfrmDF::treeItemExpanded(QTreeWidgetItem *item)
{
    Tree->setUpdatesEnabled(false);
    // The collapse handler deletes the children, so each expansion reads the folder again.
    if (item->childCount() == 0)
        loadChildren(item);
    m_lastExpanded = item;
    Tree->setUpdatesEnabled(true);
}

void TfrmDF::treeItemCollapsed(QTreeWidgetItem *item)
{
    // The next expansion reads the folder anew.
    Tree->setUpdatesEnabled(false);
    const QSignalBlocker quiet(Tree);
    qDeleteAll(item->takeChildren());
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    // Header sorting then applies to the collapsed item's parent's children; for a root the parent
    // is null, so the whole tree is sorted.
    m_lastExpanded = item->parent();
    Tree->setUpdatesEnabled(true);
}

void TfrmDF::treeItemChanged(QTreeWidgetItem *item, int column)
{
    // Ignores the changes made while propagating and changes to any column but Name.
    if (m_propagating || column != colName)
        return;
    const bool ticked = item->checkState(colName) == Qt::Checked;
    if (item->data(colName, CheckedRole).toBool() == ticked)
        return; // a change of something other than the tick
    item->setData(colName, CheckedRole, ticked);
    // For a collapsed or unread folder only the tick is recorded; loadChildren passes it on when
    // the folder is read.
    if (!item->isExpanded() || item->childCount() == 0)
        return;
    m_propagating = true;
    const QSignalBlocker quiet(Tree);
    propagate(item, ticked ? Qt::Checked : Qt::Unchecked, kDeepestPropagation);
    m_propagating = false;
    Tree->viewport()->update();
    // A new tick re-enables Next; unticking leaves it as it was.
    if (ticked)
        btnNext->setEnabled(true);
}

void TfrmDF::headerClicked(int section)
{
    QHeaderView *header = Tree->header();
    // Clicking the ascending sort column again sorts it descending; any other click sorts
    // ascending. For example, Size clicked twice sorts ascending and then descending.
    const Qt::SortOrder order =
        header->sortIndicatorSection() == section && header->sortIndicatorOrder() == Qt::AscendingOrder
            ? Qt::DescendingOrder
            : Qt::AscendingOrder;
    header->setSortIndicatorShown(true);
    header->setSortIndicator(section, order);
    // Only the last expanded folder's children are re-sorted, or the whole tree when there is
    // none.
    if (m_lastExpanded)
        m_lastExpanded->sortChildren(section, order);
    else
        Tree->sortItems(section, order);
}

QString TfrmDF::Indentation(int level)
{
    // Level 1 gives "  ┣ ", level 3 gives two "  ┃" then "  ┣ ", and level 0 or above 9 gives
    // nothing.
    if (level < 1 || level > kDeepestIndentation)
        return QString();
    return QStringLiteral("  ┃").repeated(level - 1) + QStringLiteral("  ┣ ");
}

QStringList TfrmDF::BuildListing() const
{
    QStringList lines;
    // Walks the tree in its displayed order. Collapsed folders have no children, so only loaded
    // entries can appear.
    for (QTreeWidgetItemIterator it(Tree); *it; ++it) {
        const QTreeWidgetItem *item = *it;
        if (item->checkState(colName) != Qt::Checked)
            continue;
        QString name, size, date, time;
        // Roots are listed by full path; other entries by the text after the last '/', plus any
        // columns the boxes select.
        if (item->data(colName, ColumnCountRole).toInt() == 1) {
            name = item->text(colFullPath);
        } else {
            const QString path = item->text(colFullPath);
            name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
            if (chkSize->isChecked())
                size = item->text(colSize);
            if (chkDate->isChecked())
                date = item->text(colDate);
            if (chkTime->isChecked())
                time = item->text(colTime);
        }
        using namespace TextColumns;
        // Empty fields are still padded, so the columns line up: 25 for the name, 10 for size, 10
        // for date and 16 for time.
        const QString row = padRight(name, 25) + QLatin1Char(' ') + padLeft(size, 10) + QLatin1Char(' ') +
                            padLeft(date, 10) + QLatin1Char(' ') + padRight(time, 16);
        const QString indented = Indentation(levelOf(item)) + row;
        // The listing starts with an empty line; its first entry is prefixed " ┣ " and every later
        // one " ┃ ".
        if (lines.isEmpty()) {
            lines << QString() << QStringLiteral(" ┣ ") + indented;
        } else {
            lines << QStringLiteral(" ┃ ") + indented;
        }
    }
    return lines;
}

void TfrmDF::setListingShown(bool shown)
{
    memTree->setVisible(shown);
    Tree->setVisible(!shown);
}

void TfrmDF::btnNextClick()
{
    memTree->setPlainText(BuildListing().join(QLatin1Char('\n')));
    setListingShown(true);
    btnNext->setEnabled(false);
    ExitBtn->setEnabled(true);
    btnPre->setEnabled(true);
    // The column boxes stay disabled while the listing is shown, so it matches their state;
    // btnPreClick enables them again.
    for (QCheckBox *box : {chkSize, chkDate, chkTime})
        box->setEnabled(false);
}

void TfrmDF::btnPreClick()
{
    imgDF->hide();
    setListingShown(false);
    btnPre->setEnabled(false);
    ExitBtn->setEnabled(false);
    for (QCheckBox *box : {chkSize, chkDate, chkTime})
        box->setEnabled(true);
    btnNext->setEnabled(true);
}

void TfrmDF::btnFontClick()
{
    // The font is picked on a copy, so a cancelled font dialog leaves m_font and memTree
    // unchanged.
    CanvasFont font = m_font;
    if (!DialogKit::pickFont(font, this))
        return;
    m_font = font;
    memTree->setFont(DialogKit::toQFont(m_font));
}

QStringList FolderListingRoots()
{
    // "/" comes first, then each valid and ready volume's root, ending in '/', added once.
    QStringList roots{QStringLiteral("/")};
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid() || !volume.isReady())
            continue;
        const QString root = withSeparator(volume.rootPath());
        if (!roots.contains(root))
            roots << root;
    }
    return roots;
}
