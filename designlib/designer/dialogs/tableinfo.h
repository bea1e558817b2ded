#pragma once

#include "designlib/objects/graphic.h"
#include "designlib/objects/table.h"
#include "designlib/objects/units.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TColorButton;

// "표 등록정보": the counts of rows and columns, each row's and column's
// size rule and background, and the table's fill and line.  The dialog
// edits a copy of the table's list; the table takes it only on OK.
class TfrmTableInfo : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmTableInfo(QWidget *parent = nullptr);

    void fillFrom(const TVLTable &table);
    void writeBack(TVLTable &table) const;

    // The controls of the row tab or the column tab.
    struct Axis
    {
        bool rows = true;
        int current = 1; // 1-based
        QPushButton *btPrev = nullptr;
        QPushButton *btNext = nullptr;
        QLabel *lb = nullptr;
        QCheckBox *cbFixed = nullptr; // cbRowHeight, cbColWidth
        QSpinBox *seSize = nullptr;   // seRowHeight, seColWidth
        QCheckBox *cbTran = nullptr;
        TColorButton *cmbColor = nullptr;
        QPushButton *btAllApply = nullptr;
    };

    void FormShow();
    void PageControl1Change();
    void Load(Axis &axis);
    void Store(Axis &axis);
    void Prev(Axis &axis);
    void Next(Axis &axis);
    void AllApply(Axis &axis);
    void btBrushPenClick();

    const TVLTableList &Tables() const { return m_tables; }

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheetTable = nullptr;
    QWidget *TabSheetRow = nullptr;
    QWidget *TabSheetCol = nullptr;
    QSpinBox *seRows = nullptr;
    QSpinBox *seCols = nullptr;
    QPushButton *btBrushPen = nullptr;
    Axis Row;
    Axis Col;
    QPushButton *btOk = nullptr;
    QPushButton *btCancel = nullptr;

    CanvasBrush Brush;
    GraphicPen Pen;
    Extended PenWidth = 0; // in Unit
    TRulerUnit Unit = TRulerUnit::ruMM;
    bool MatchBrushColor = false;

private:
    QWidget *axisPage(Axis &axis);
    TVLPTableItem *item(const Axis &axis) const;
    int count(const Axis &axis) const;

    TVLTableList m_tables;
    bool m_updating = true;
};
