/*
 * Builds and runs a table-properties dialog with three tabs: one for the row and column counts and
 * the table's fill and line, and one each for per-row and per-column settings. fillFrom copies the
 * table's item list, brush, pen, pen width and colour flag into the dialog, and writeBack copies
 * them all back into a table. The two axis tabs are built by one routine from an Axis record,
 * whose rows flag chooses the widget names, the texts and whether the row or the column list is
 * read. Each axis tab shows one entry at a time through a 1-based cursor. Load moves an entry's
 * values into the controls, and Store moves control edits back into the copied list. The
 * m_updating flag is cleared while Load fills the controls, so the change handlers do not store
 * values that are only half loaded.
 */
#include "designlib/designer/dialogs/tableinfo.h"

#include "designlib/designer/dialogs/labelinfo.h"
#include "designlib/designer/dialogs/shapeinfo.h"
#include "designlib/objects/texttable.h"
#include "platform/core/numbers.h"
#include "platform/ui/colorbutton.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/named.h"
#include "platform/ui/numberbox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Creates a button captioned with the language text for the given id and gives it an object name,
// so it can be found by that name.
QPushButton *namedButton(const QString &name, std::uint32_t text, QWidget *parent)
{
    return named(new QPushButton(GetLanguageText(text), parent), name);
}

// A table keeps at least one row and one column.
QSpinBox *countSpin(const char *name, QWidget *parent)
{
    // The upper bound comes from the table list's MaxLines. Setting a value outside 1..MaxLines is
    // clamped by QSpinBox.
    auto *spin = named(new NumberSpinBox(parent), name);
    spin->setRange(1, TVLTableList::MaxLines);
    return spin;
}

} // namespace

TfrmTableInfo::TfrmTableInfo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTableInfo"));
    // Must come before axisPage(Col), because axisPage reads rows to pick names and texts; Row
    // keeps its default of true.
    Col.rows = false;
    auto *column = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    TabSheetTable = new QWidget(PageControl1);
    TabSheetTable->setObjectName(QStringLiteral("TabSheetTable"));
    auto *grid = new QGridLayout(TabSheetTable);
    grid->addWidget(namedTextLabel(QStringLiteral("Label1"), 136, TabSheetTable), 0, 0, 1, 2);
    grid->addWidget(namedTextLabel(QStringLiteral("Label2"), 137, TabSheetTable), 1, 0);
    seRows = countSpin("seRows", TabSheetTable);
    grid->addWidget(seRows, 1, 1);
    grid->addWidget(namedTextLabel(QStringLiteral("Label3"), 138, TabSheetTable), 2, 0);
    seCols = countSpin("seCols", TabSheetTable);
    grid->addWidget(seCols, 2, 1);
    btBrushPen = namedButton(QStringLiteral("btBrushPen"), 139, TabSheetTable);
    grid->addWidget(btBrushPen, 3, 0, 1, 2);
    grid->setRowStretch(4, 1);
    // Tabs are added in the order table, row, column; PageControl1Change tells them apart by
    // widget, not by index.
    PageControl1->addTab(TabSheetTable, GetLanguageText(27));
    TabSheetRow = axisPage(Row);
    PageControl1->addTab(TabSheetRow, GetLanguageText(140));
    TabSheetCol = axisPage(Col);
    PageControl1->addTab(TabSheetCol, GetLanguageText(149));
    column->addWidget(PageControl1);
    column->addLayout(okCancelRow(this, btOk, btCancel));

    // Switching tabs is what pushes the count boxes into the copied list and loads the current
    // entry.
    connect(PageControl1, &QTabWidget::currentChanged, this, &TfrmTableInfo::PageControl1Change);
    connect(btBrushPen, &QPushButton::clicked, this, &TfrmTableInfo::btBrushPenClick);
}

QWidget *TfrmTableInfo::axisPage(Axis &axis)
{
    // Every name, caption id and label number below branches on this flag. For example, the row
    // tab gets btPrevRow and cbRowHeight, and the column tab gets btPrevCol and cbColWidth.
    const bool rows = axis.rows;
    const QString kind = rows ? QStringLiteral("Row") : QStringLiteral("Col");
    auto *page = new QWidget(PageControl1);
    page->setObjectName(QStringLiteral("TabSheet") + kind);
    auto *grid = new QGridLayout(page);
    axis.btPrev = namedButton(QStringLiteral("btPrev") + kind, rows ? 142 : 150, page);
    axis.btNext = namedButton(QStringLiteral("btNext") + kind, rows ? 144 : 152, page);
    grid->addWidget(namedTextLabel(QStringLiteral("Label%1").arg(rows ? 6 : 8), rows ? 143 : 151, page), 0,
                    0);
    axis.lb = new QLabel(page);
    axis.lb->setObjectName(QStringLiteral("lb") + kind);
    grid->addWidget(axis.lb, 0, 1);
    grid->addWidget(axis.btPrev, 0, 2);
    grid->addWidget(axis.btNext, 0, 3);
    grid->addWidget(namedTextLabel(QStringLiteral("Label%1").arg(rows ? 4 : 5), 141, page), 1, 0);
    axis.cbFixed = new QCheckBox(GetLanguageText(rows ? 145 : 154), page);
    axis.cbFixed->setObjectName(rows ? QStringLiteral("cbRowHeight") : QStringLiteral("cbColWidth"));
    axis.seSize = new NumberSpinBox(page);
    axis.seSize->setObjectName(rows ? QStringLiteral("seRowHeight") : QStringLiteral("seColWidth"));
    // The size box only takes whole numbers from 0 to 100000, so a fractional size shows rounded.
    axis.seSize->setRange(0, 100000);
    grid->addWidget(axis.cbFixed, 2, 0);
    grid->addWidget(axis.seSize, 2, 1);
    grid->addWidget(namedTextLabel(QStringLiteral("Label%1").arg(rows ? 7 : 9), 146, page), 2, 2);
    grid->addWidget(namedTextLabel(QStringLiteral("Label%1").arg(rows ? 12 : 14), 147, page), 3, 0);
    axis.cbTran = new QCheckBox(GetLanguageText(87), page);
    axis.cbTran->setObjectName(QStringLiteral("cb%1Tran").arg(kind));
    grid->addWidget(axis.cbTran, 4, 0);
    grid->addWidget(namedTextLabel(QStringLiteral("Label%1").arg(rows ? 13 : 15), 62, page), 4, 1);
    axis.cmbColor = new TColorButton(page);
    axis.cmbColor->setObjectName(QStringLiteral("cmb%1Color").arg(kind));
    grid->addWidget(axis.cmbColor, 4, 2);
    axis.btAllApply = namedButton(QStringLiteral("btAll%1Apply").arg(kind), rows ? 148 : 153, page);
    grid->addWidget(axis.btAllApply, 5, 0, 1, 4);
    grid->setRowStretch(6, 1);

    // The lambdas capture a pointer to Row or Col. Both are members of this dialog, so the pointer
    // stays valid as long as the connections do.
    Axis *a = &axis;
    connect(axis.btPrev, &QPushButton::clicked, this, [this, a] { Prev(*a); });
    connect(axis.btNext, &QPushButton::clicked, this, [this, a] { Next(*a); });
    connect(axis.btAllApply, &QPushButton::clicked, this, [this, a] { AllApply(*a); });
    connect(axis.cbFixed, &QCheckBox::clicked, this, [this, a] {
        // cbFixed's clicked signal is handled only when m_updating is set. It turns the size box
        // on or off and stores the entry.
        if (!m_updating)
            return;
        a->seSize->setEnabled(a->cbFixed->isChecked());
        Store(*a);
    });
    // valueChanged also fires when Load calls setValue. The m_updating check keeps that
    // programmatic change from being stored.
    connect(axis.seSize, &QSpinBox::valueChanged, this, [this, a] {
        if (m_updating)
            Store(*a);
    });
    connect(axis.cbTran, &QCheckBox::clicked, this, [this, a] {
        if (m_updating)
            Store(*a);
    });
    // Picking a colour means the background is no longer transparent.
    connect(axis.cmbColor, &TColorButton::colorChosen, this, [this, a] {
        // This handler has no m_updating check. A chosen colour clears transparency and is stored
        // straight away.
        a->cbTran->setChecked(false);
        Store(*a);
    });
    return page;
}

int TfrmTableInfo::count(const Axis &axis) const
{
    // The count is read from the copied list, so it reflects the spin boxes only after
    // PageControl1Change or a later SetRowCount/SetColCount.
    return axis.rows ? m_tables.RowCount() : m_tables.ColCount();
}

TVLPTableItem *TfrmTableInfo::item(const Axis &axis) const
{
    // Turns the 1-based cursor into a 0-based index; cursor 1 reads entry 0.
    return axis.rows ? m_tables.Row(axis.current - 1) : m_tables.Column(axis.current - 1);
}

void TfrmTableInfo::fillFrom(const TVLTable &table)
{
    // The title is the table's kind name followed by language text 15.
    setWindowTitle(table.KindName() + GetLanguageText(15));
    m_tables.Assign(table.Items());
    Brush = table.Brush();
    Pen = table.Pen();
    PenWidth = table.GetPenWidth();
    Unit = table.RulerUnit();
    MatchBrushColor = table.MatchBrushColor();
    FormShow();
}

void TfrmTableInfo::FormShow()
{
    seRows->setValue(m_tables.RowCount());
    seCols->setValue(m_tables.ColCount());
}

void TfrmTableInfo::PageControl1Change()
{
    QWidget *page = PageControl1->currentWidget();
    // The table tab needs no loading. Only the row and column tabs go on.
    if (page != TabSheetRow && page != TabSheetCol)
        return;
    Axis &axis = page == TabSheetRow ? Row : Col;
    // Only the count for the tab being opened is applied, so the other axis's list stays at its
    // old length until its own tab is shown.
    if (axis.rows)
        m_tables.SetRowCount(seRows->value());
    else
        m_tables.SetColCount(seCols->value());
    // Keeps the cursor inside the possibly shortened list. For example, at row 5 with the count
    // cut to 3, the cursor becomes 3; with a count of 0 it becomes 1, and Load then finds no item
    // if the list returns none.
    axis.current = std::clamp(axis.current, 1, std::max(1, count(axis)));
    Load(axis);
}

void TfrmTableInfo::Load(Axis &axis)
{
    const TVLPTableItem *it = item(axis);
    if (!it)
        return;
    // Cleared before any control is set. Otherwise seSize's valueChanged would store the previous
    // entry's transparency and colour into this one.
    m_updating = false;
    axis.cbFixed->setChecked(it->Fixed);
    axis.seSize->setValue(static_cast<int>(Round(it->Size)));
    axis.cbTran->setChecked(it->Transparent);
    axis.cmbColor->setColor(it->Color);
    axis.seSize->setEnabled(it->Fixed);
    // The position label reads, for example, "행 3:" on the row tab or "열 2:" on the column tab.
    axis.lb->setText((axis.rows ? QStringLiteral("행 ") : QStringLiteral("열 ")) +
                     QString::number(axis.current) + QStringLiteral(":"));
    m_updating = true;
}

void TfrmTableInfo::Store(Axis &axis)
{
    // With no entry at the cursor, the edit is dropped rather than written.
    TVLPTableItem *it = item(axis);
    if (!it)
        return;
    it->Fixed = axis.cbFixed->isChecked();
    // The box shows whole millimetres; an untouched size keeps its fraction.
    if (axis.seSize->value() != static_cast<int>(Round(it->Size)))
        it->Size = axis.seSize->value();
    it->Transparent = axis.cbTran->isChecked();
    it->Color = axis.cmbColor->color();
}

void TfrmTableInfo::Prev(Axis &axis)
{
    // Wraps around the list. With 4 rows, Prev from row 1 goes to row 4.
    axis.current = axis.current <= 1 ? count(axis) : axis.current - 1;
    Load(axis);
}

void TfrmTableInfo::Next(Axis &axis)
{
    // With 4 rows, Next from row 4 goes back to row 1.
    axis.current = axis.current >= count(axis) ? 1 : axis.current + 1;
    Load(axis);
}

void TfrmTableInfo::AllApply(Axis &axis)
{
    // Copies the tab's current control values to every entry of that axis, using 0-based indices.
    // Unlike Store, it always writes the whole-number size, so fractions such as 12.4 become 12.
    const int n = count(axis);
    for (int i = 0; i < n; ++i) {
        TVLPTableItem *it = axis.rows ? m_tables.Row(i) : m_tables.Column(i);
        it->Fixed = axis.cbFixed->isChecked();
        it->Size = axis.seSize->value();
        it->Transparent = axis.cbTran->isChecked();
        it->Color = axis.cmbColor->color();
    }
}

void TfrmTableInfo::btBrushPenClick()
{
    // The shape dialog is seeded with the table's fill, line, pen width in Unit and
    // colour-matching flag. Nothing is read back unless it is accepted.
    TfrmShapeInfo dialog(this);
    dialog.setWindowTitle(windowTitle());
    dialog.SetPenWidth(PenWidth, Unit);
    dialog.SetBrushPen(Brush, Pen);
    dialog.cbMatchBrushColor->setChecked(MatchBrushColor);
    dialog.FormShow();
    dialog.FormActivate();
    if (DialogKit::runModal(dialog) != QDialog::Accepted)
        return;
    dialog.GetBrushPen(Brush, Pen);
    // The width is read back through PenWidthMM.
    PenWidth = dialog.PenWidthMM();
    MatchBrushColor = dialog.cbMatchBrushColor->isChecked();
}

void TfrmTableInfo::writeBack(TVLTable &table) const
{
    // The item list is copied first. The counts are then taken from the spin boxes, so counts
    // changed without opening a row or column tab still reach the table.
    table.Items().Assign(m_tables);
    table.SetRowCount(seRows->value());
    table.SetColCount(seCols->value());
    table.SetBrush(Brush);
    table.SetPen(Pen);
    // The pen width is written only when it differs from the table's current width.
    if (PenWidth != table.GetPenWidth())
        table.SetPenWidth(PenWidth);
    table.SetMatchBrushColor(MatchBrushColor);
}
