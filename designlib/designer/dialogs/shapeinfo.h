#pragma once

#include "designlib/designer/dialogs/stylepickers.h"
#include "designlib/objects/graphic.h"
#include "designlib/objects/units.h"

#include <QDialog>
#include <QWidget>

class QCheckBox;
class QDoubleSpinBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TColorButton;

// The preview of the fill-and-line dialog: a rectangle, rounded on request,
// drawn with the brush and pen being edited.  It is the dialog's working copy.
class TShapePreview : public QWidget
{
    Q_OBJECT

public:
    explicit TShapePreview(QWidget *parent = nullptr);

    CanvasBrush Brush;
    GraphicPen Pen;
    bool Rounded = false;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// "채우기 및 선": fill, line and the kind's extras of rectangles, ellipses,
// lines and tables.  The caption's first word decides which tabs show.
// The pen width travels in the caller's ruler unit; only the preview's
// pixels are computed from millimetres.
class TfrmShapeInfo : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmShapeInfo(QWidget *parent = nullptr);

    void SetBrushPen(const CanvasBrush &brush, const GraphicPen &pen);
    void GetBrushPen(CanvasBrush &brush, GraphicPen &pen) const;
    // The width in unit; the preview converts it to millimetres first.
    void SetPenWidth(Extended width, TRulerUnit unit);
    Extended PenWidthMM() const { return m_penWidth; }

    // Handlers, public so tests drive them without a window.
    void FormShow();
    void FormActivate();
    void cbBrushColorColorChange();
    void cbBrushStyleChange();
    void cbBrushStyle2Click();
    void cbLineColorColorChange();
    void cbLineStyleChange();
    void cbLineWidthChange();
    void seLineWidthChange();
    void cbMatchBrushColorClick();
    void seRoundHeightChange();

    TShapePreview *Shape1 = nullptr;
    QTabWidget *cxPageControl1 = nullptr;
    QWidget *TabSheetColor = nullptr;
    QWidget *TabSheetRect = nullptr;
    QWidget *TabSheetArrow = nullptr;
    TColorButton *cbBrushColor = nullptr;
    QCheckBox *cbBrushStyle2 = nullptr;
    TFillStyleComboBox *cbBrushStyle = nullptr;
    TColorButton *cbLineColor = nullptr;
    QCheckBox *cbMatchBrushColor = nullptr;
    TLineStyleComboBox *cbLineStyle = nullptr;
    TLineWidthComboBox *cbLineWidth = nullptr;
    QDoubleSpinBox *seLineWidth = nullptr;
    QSpinBox *seRoundWidth = nullptr;
    QSpinBox *seRoundHeight = nullptr;
    TArrowStyleComboBox *cbStartArrowStyle = nullptr;
    TArrowStyleComboBox *cbEndArrowStyle = nullptr;
    QSpinBox *seStartArrowSize = nullptr;
    QSpinBox *seEndArrowSize = nullptr;
    QPushButton *btOk = nullptr;
    QPushButton *btCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildColourTab();
    QList<QWidget *> addFillRows(QGridLayout *grid);
    void addLineRows(QGridLayout *grid);
    void buildRoundTab();
    void buildArrowTab();
    QHBoxLayout *buildPreviewRow();
    void connectHandlers();
    void applyWidthRule();
    int previewPixels(Extended width) const;

    Extended m_penWidth = 0; // in m_unit
    TRulerUnit m_unit = TRulerUnit::ruMM;
    bool m_loading = false;
    QList<QWidget *> m_fillControls;
};

class TVLGraphic;

// Fill and write-back for the shape kinds.
void fillShapeDialog(TfrmShapeInfo &dialog, const TVLGraphic &object);
void writeShapeDialog(const TfrmShapeInfo &dialog, TVLGraphic &object);
