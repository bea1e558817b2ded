/*
 * Implements the fill-and-line dialog and the functions that copy a shape object into it and back.
 * TShapePreview holds the brush and pen being edited. Every handler changes that working copy and
 * repaints it, and GetBrushPen reads it back out. fillShapeDialog sets the pen width, brush, pen
 * and caption, then the kind extras: round sizes for rectangles, arrows for lines. It then runs
 * FormShow, which picks tabs from the caption, and FormActivate, which loads the controls from the
 * preview. Showing or re-activating the window runs both again. m_loading mutes the handlers while
 * controls are set from code.
 */
#include "designlib/designer/dialogs/shapeinfo.h"

#include "designlib/designer/dialogs/labelinfo.h"
#include "designlib/objects/line.h"
#include "designlib/objects/shapes.h"
#include "designlib/objects/texttable.h"
#include "designlib/printengine/measures.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/screenpainting.h"
#include "platform/ui/colorbutton.h"
#include "platform/ui/named.h"
#include "platform/ui/numberbox.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

QSpinBox *wholeSpin(const char *name, QWidget *parent)
{
    // The range of ±100000 lets these boxes take any round size or arrow size without clamping it.
    auto *spin = named(new NumberSpinBox(parent), name);
    spin->setRange(-100000, 100000);
    return spin;
}

// An arrow-head picker of the four heads offered, off until a line shows it.
TArrowStyleComboBox *arrowPicker(const char *name, TArrowPosition position, QWidget *parent)
{
    // Only these four heads are listed. The pickers start disabled, and fillShapeDialog enables
    // them just for lines.
    const TArrowStyles offered{TArrowStyle::asNone, TArrowStyle::asArrow, TArrowStyle::asSolidArrow,
                               TArrowStyle::asEllipse};
    auto *p = named(new TArrowStyleComboBox(parent), name);
    p->SetArrowStyles(offered);
    p->SetArrowPosition(position);
    p->setEnabled(false);
    return p;
}

} // namespace

TShapePreview::TShapePreview(QWidget *parent) : QWidget(parent)
{
    // The Cross brush and InsideFrame pen are placeholders until SetBrushPen replaces them.
    setFixedSize(110, 80);
    Brush.style = BrushStyle::Cross;
    Pen.style = PenStyle::InsideFrame;
}

void TShapePreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const ScreenPainting screen(painter);
    Canvas canvas(&painter);
    canvas.setPen(Pen.toCanvasPen());
    canvas.setBrush(Brush);
    // The box is inset by the pen width so the stroke stays within the widget.
    const DeviceRect box = shapes::InsetPaintBox(Pen.width, width(), height());
    // Corner radii are a quarter of the widget size, 27 by 20 for the fixed 110×80, whatever round
    // values were entered.
    if (Rounded)
        canvas.roundRect(box, width() / 4, height() / 4);
    else
        canvas.rectangle(box);
}

TfrmShapeInfo::TfrmShapeInfo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmShapeInfo"));
    auto *column = new QVBoxLayout(this);
    cxPageControl1 = new QTabWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    column->addWidget(cxPageControl1);

    buildColourTab();
    buildRoundTab();
    buildArrowTab();
    column->addLayout(buildPreviewRow());
    connectHandlers();
}

// Colour and line.
void TfrmShapeInfo::buildColourTab()
{
    TabSheetColor = new QWidget(cxPageControl1);
    TabSheetColor->setObjectName(QStringLiteral("TabSheetColor"));
    auto *grid = new QGridLayout(TabSheetColor);
    const QList<QWidget *> fillLabels = addFillRows(grid);
    addLineRows(grid);
    // Row 7 is the first row below the line-width row, so the stretch pushes all rows to the top.
    grid->setRowStretch(7, 1);
    cxPageControl1->addTab(TabSheetColor, GetLanguageText(120));
    // The fill controls, their labels and the match-colour box are collected so FormShow can
    // disable them together for line kinds.
    m_fillControls = {cbBrushColor, cbBrushStyle, cbBrushStyle2, cbMatchBrushColor};
    m_fillControls += fillLabels;
}

// The fill rows of the colour tab; answers their labels.
QList<QWidget *> TfrmShapeInfo::addFillRows(QGridLayout *grid)
{
    auto *label1 = namedTextLabel(QStringLiteral("Label1"), 121, TabSheetColor);
    auto *label3 = namedTextLabel(QStringLiteral("Label3"), 122, TabSheetColor);
    cbBrushColor = new TColorButton(TabSheetColor);
    cbBrushColor->setObjectName(QStringLiteral("cbBrushColor"));
    cbBrushStyle2 = new QCheckBox(GetLanguageText(87), TabSheetColor);
    cbBrushStyle2->setObjectName(QStringLiteral("cbBrushStyle2"));
    auto *label5 = namedTextLabel(QStringLiteral("Label5"), 123, TabSheetColor);
    cbBrushStyle = new TFillStyleComboBox(TabSheetColor);
    cbBrushStyle->setObjectName(QStringLiteral("cbBrushStyle"));
    grid->addWidget(label1, 0, 0, 1, 4);
    grid->addWidget(label3, 1, 0);
    grid->addWidget(cbBrushColor, 1, 1);
    grid->addWidget(cbBrushStyle2, 1, 2, 1, 2);
    grid->addWidget(label5, 2, 0);
    grid->addWidget(cbBrushStyle, 2, 1);
    return {label1, label3, label5};
}

void TfrmShapeInfo::addLineRows(QGridLayout *grid)
{
    grid->addWidget(namedTextLabel(QStringLiteral("Label2"), 124, TabSheetColor), 3, 0, 1, 4);
    grid->addWidget(namedTextLabel(QStringLiteral("Label4"), 122, TabSheetColor), 4, 0);
    cbLineColor = new TColorButton(TabSheetColor);
    cbLineColor->setObjectName(QStringLiteral("cbLineColor"));
    grid->addWidget(cbLineColor, 4, 1);
    cbMatchBrushColor = new QCheckBox(GetLanguageText(127), TabSheetColor);
    cbMatchBrushColor->setObjectName(QStringLiteral("cbMatchBrushColor"));
    grid->addWidget(cbMatchBrushColor, 4, 2, 1, 2);
    grid->addWidget(namedTextLabel(QStringLiteral("Label6"), 125, TabSheetColor), 5, 0);
    cbLineStyle = new TLineStyleComboBox(TabSheetColor);
    cbLineStyle->setObjectName(QStringLiteral("cbLineStyle"));
    grid->addWidget(cbLineStyle, 5, 1);
    grid->addWidget(namedTextLabel(QStringLiteral("Label7"), 130, TabSheetColor), 6, 0);
    cbLineWidth = new TLineWidthComboBox(TabSheetColor);
    cbLineWidth->setObjectName(QStringLiteral("cbLineWidth"));
    grid->addWidget(cbLineWidth, 6, 1);
    seLineWidth = new DecimalSpinBox(TabSheetColor);
    seLineWidth->setObjectName(QStringLiteral("seLineWidth"));
    seLineWidth->setDecimals(1);
    seLineWidth->setSingleStep(0.1);
    seLineWidth->setRange(0, 10);
    grid->addWidget(seLineWidth, 6, 2);
    grid->addWidget(namedTextLabel(QStringLiteral("Label8"), 110, TabSheetColor), 6, 3);
}

// Rounded corners.
void TfrmShapeInfo::buildRoundTab()
{
    TabSheetRect = new QWidget(cxPageControl1);
    TabSheetRect->setObjectName(QStringLiteral("TabSheetRect"));
    auto *rect = new QGridLayout(TabSheetRect);
    rect->addWidget(namedTextLabel(QStringLiteral("Label11"), 128, TabSheetRect), 0, 0, 1, 2);
    rect->addWidget(namedTextLabel(QStringLiteral("Label12"), 129, TabSheetRect), 1, 0);
    seRoundHeight = wholeSpin("seRoundHeight", TabSheetRect);
    rect->addWidget(seRoundHeight, 1, 1);
    rect->addWidget(namedTextLabel(QStringLiteral("Label10"), 130, TabSheetRect), 2, 0);
    seRoundWidth = wholeSpin("seRoundWidth", TabSheetRect);
    rect->addWidget(seRoundWidth, 2, 1);
    rect->setRowStretch(3, 1);
    cxPageControl1->addTab(TabSheetRect, GetLanguageText(20));
}

// Arrow heads.
void TfrmShapeInfo::buildArrowTab()
{
    TabSheetArrow = new QWidget(cxPageControl1);
    TabSheetArrow->setObjectName(QStringLiteral("TabSheetArrow"));
    auto *arrow = new QGridLayout(TabSheetArrow);
    arrow->addWidget(namedTextLabel(QStringLiteral("Label13"), 131, TabSheetArrow), 0, 0, 1, 2);
    cbStartArrowStyle = arrowPicker("cbStartArrowStyle", TArrowPosition::apStart, TabSheetArrow);
    cbEndArrowStyle = arrowPicker("cbEndArrowStyle", TArrowPosition::apEnd, TabSheetArrow);
    seStartArrowSize = wholeSpin("seStartArrowSize", TabSheetArrow);
    seEndArrowSize = wholeSpin("seEndArrowSize", TabSheetArrow);
    arrow->addWidget(namedTextLabel(QStringLiteral("Label14"), 132, TabSheetArrow), 1, 0);
    arrow->addWidget(cbStartArrowStyle, 1, 1);
    arrow->addWidget(namedTextLabel(QStringLiteral("Label15"), 134, TabSheetArrow), 1, 2);
    arrow->addWidget(seStartArrowSize, 1, 3);
    arrow->addWidget(namedTextLabel(QStringLiteral("Label16"), 133, TabSheetArrow), 2, 0);
    arrow->addWidget(cbEndArrowStyle, 2, 1);
    arrow->addWidget(namedTextLabel(QStringLiteral("Label17"), 135, TabSheetArrow), 2, 2);
    arrow->addWidget(seEndArrowSize, 2, 3);
    arrow->setRowStretch(3, 1);
    cxPageControl1->addTab(TabSheetArrow, GetLanguageText(131));
}

// The preview with its label, and OK and Cancel.
QHBoxLayout *TfrmShapeInfo::buildPreviewRow()
{
    auto *bottom = new QHBoxLayout;
    Shape1 = new TShapePreview(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    bottom->addWidget(namedTextLabel(QStringLiteral("Label9"), 71, this));
    bottom->addWidget(Shape1);
    // okCancelRow creates and assigns btOk and btCancel.
    bottom->addLayout(okCancelRow(this, btOk, btCancel));
    return bottom;
}

void TfrmShapeInfo::connectHandlers()
{
    connect(cbBrushColor, &TColorButton::colorChosen, this, &TfrmShapeInfo::cbBrushColorColorChange);
    connect(cbBrushStyle, &QComboBox::activated, this, &TfrmShapeInfo::cbBrushStyleChange);
    connect(cbBrushStyle2, &QCheckBox::clicked, this, &TfrmShapeInfo::cbBrushStyle2Click);
    connect(cbLineColor, &TColorButton::colorChosen, this, &TfrmShapeInfo::cbLineColorColorChange);
    connect(cbLineStyle, &QComboBox::activated, this, &TfrmShapeInfo::cbLineStyleChange);
    connect(cbLineWidth, &QComboBox::activated, this, &TfrmShapeInfo::cbLineWidthChange);
    connect(seLineWidth, &QDoubleSpinBox::valueChanged, this, &TfrmShapeInfo::seLineWidthChange);
    connect(cbMatchBrushColor, &QCheckBox::clicked, this, &TfrmShapeInfo::cbMatchBrushColorClick);
    // Both round boxes share one handler, because rounding depends on the pair.
    connect(seRoundWidth, &QSpinBox::valueChanged, this, &TfrmShapeInfo::seRoundHeightChange);
    connect(seRoundHeight, &QSpinBox::valueChanged, this, &TfrmShapeInfo::seRoundHeightChange);
}

void TfrmShapeInfo::SetBrushPen(const CanvasBrush &brush, const GraphicPen &pen)
{
    Shape1->Brush = brush;
    Shape1->Pen = pen;
    Shape1->update();
}

void TfrmShapeInfo::GetBrushPen(CanvasBrush &brush, GraphicPen &pen) const
{
    brush = Shape1->Brush;
    pen = Shape1->Pen;
}

void TfrmShapeInfo::SetPenWidth(Extended width, TRulerUnit unit)
{
    m_penWidth = width;
    m_unit = unit;
    // A tenth of an inch is too coarse a step for a pen.
    seLineWidth->setDecimals(unit == TRulerUnit::ruInch ? 3 : 1);
    seLineWidth->setSingleStep(unit == TRulerUnit::ruInch ? 0.005 : 0.1);
}

int TfrmShapeInfo::previewPixels(Extended width) const
{
    // Converts to millimetres, then to screen pixels. For example, 0.5 mm at 96 pixels per inch
    // gives 0.5 × 96 / 25.4 ≈ 1.89, which rounds to 2.
    return static_cast<int>(Round(UnitsToMM(width, m_unit) * VLPScreenPixelsPerInch() / 25.4L));
}

void TfrmShapeInfo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow comes first so the tabs are settled before the controls are loaded.
    FormShow();
    FormActivate();
}

void TfrmShapeInfo::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Each return to the window reloads the controls from the working copy.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TfrmShapeInfo::FormShow()
{
    const QString caption = windowTitle();
    const bool lineLike =
        caption.startsWith(QStringLiteral("선")) || caption.startsWith(QStringLiteral("화살표"));
    const int rectTab = cxPageControl1->indexOf(TabSheetRect);
    const int arrowTab = cxPageControl1->indexOf(TabSheetArrow);
    // Line and arrow captions hide the rounding tab and disable the fill controls. The arrow tab
    // stays, and its pickers were enabled by fillShapeDialog.
    if (lineLike) {
        cxPageControl1->setTabVisible(rectTab, false);
        for (QWidget *w : m_fillControls)
            w->setEnabled(false);
        return;
    }
    cxPageControl1->setTabVisible(arrowTab, false);
    // Two other caption words hide the rounding tab as well. Every non-line kind loses the arrow
    // tab.
    if (caption.startsWith(QStringLiteral("원")) || caption.startsWith(QStringLiteral("표")))
        cxPageControl1->setTabVisible(rectTab, false);
}

void TfrmShapeInfo::FormActivate()
{
    // Setting the spin box value emits valueChanged, and m_loading keeps seLineWidthChange from
    // acting on it.
    m_loading = true;
    const CanvasBrush &brush = Shape1->Brush;
    const GraphicPen &pen = Shape1->Pen;
    cbBrushColor->setColor(brush.color);
    cbBrushStyle2->setChecked(brush.style != BrushStyle::Solid);
    cbBrushStyle->SetFillStyle(brush.style);
    cbBrushStyle->SetDrawColor(brush.color);
    cbLineColor->setColor(pen.color);
    cbLineStyle->SetLineStyle(pen.style);
    cbLineStyle->SetDrawColor(pen.color);
    cbLineWidth->SetDrawColor(pen.color);
    seLineWidth->setValue(static_cast<double>(m_penWidth));
    // The preview pen's pixel width is recomputed from m_penWidth each time, so a unit set by
    // SetPenWidth takes effect here. The solid-style rule is not applied on load.
    Shape1->Pen.width = previewPixels(m_penWidth);
    cbLineWidth->SetLineWidth(Shape1->Pen.width);
    // Called directly because it has no m_loading guard and sets Rounded from the round boxes.
    seRoundHeightChange();
    m_loading = false;
}

void TfrmShapeInfo::cbBrushColorColorChange()
{
    if (m_loading)
        return;
    // A clear brush would hide the chosen colour, so picking a colour switches the fill to solid
    // and unticks the pattern box.
    if (cbBrushStyle->FillStyle() == BrushStyle::Clear) {
        cbBrushStyle->SetFillStyle(BrushStyle::Solid);
        Shape1->Brush.style = BrushStyle::Solid;
        cbBrushStyle2->setChecked(false);
    }
    Shape1->Brush.color = cbBrushColor->color();
    cbBrushStyle->SetDrawColor(cbBrushColor->color());
    // Carries the new fill colour to the line when matching is ticked; otherwise it returns at
    // once.
    cbMatchBrushColorClick();
    Shape1->update();
}

void TfrmShapeInfo::cbBrushStyleChange()
{
    if (m_loading)
        return;
    Shape1->Brush.color = cbBrushColor->color();
    Shape1->Brush.style = cbBrushStyle->FillStyle();
    cbBrushStyle2->setChecked(cbBrushStyle->FillStyle() != BrushStyle::Solid);
    Shape1->update();
}

void TfrmShapeInfo::cbBrushStyle2Click()
{
    if (m_loading)
        return;
    // Unticking forces solid. Ticking over solid switches to clear. Ticking over clear keeps
    // clear, and ticking over any other pattern leaves the style as it is.
    if (!cbBrushStyle2->isChecked()) {
        cbBrushStyle->SetFillStyle(BrushStyle::Solid);
        Shape1->Brush.style = BrushStyle::Solid;
        Shape1->Brush.color = cbBrushColor->color();
    } else if (cbBrushStyle->FillStyle() == BrushStyle::Solid) {
        cbBrushStyle->SetFillStyle(BrushStyle::Clear);
        Shape1->Brush.color = cbBrushColor->color();
        Shape1->Brush.style = BrushStyle::Clear;
    } else if (cbBrushStyle->FillStyle() == BrushStyle::Clear) {
        Shape1->Brush.style = BrushStyle::Clear;
    }
    Shape1->update();
}

void TfrmShapeInfo::cbLineColorColorChange()
{
    if (m_loading)
        return;
    Shape1->Pen.color = cbLineColor->color();
    cbLineStyle->SetDrawColor(cbLineColor->color());
    cbLineWidth->SetDrawColor(cbLineColor->color());
    Shape1->update();
}

void TfrmShapeInfo::cbLineStyleChange()
{
    if (m_loading)
        return;
    Shape1->Pen.style = cbLineStyle->LineStyle();
    Shape1->update();
}

void TfrmShapeInfo::cbLineWidthChange()
{
    if (m_loading)
        return;
    // The picker counts screen pixels; the spin box shows the ruler unit.
    const Extended mm = std::nearbyint(cbLineWidth->LineWidthMM() * 10) / 10;
    const int pixels = cbLineWidth->LineWidth();
    // m_loading stops seLineWidthChange from redoing the pixels from the spin box, so the picker's
    // own pixel count is used.
    m_loading = true;
    seLineWidth->setValue(static_cast<double>(MMToUnits(mm, m_unit)));
    m_loading = false;
    // The width is read back from the spin box, so it reflects the box's rounding to its decimals
    // and its 0–10 clamp.
    m_penWidth = seLineWidth->value();
    Shape1->Pen.width = pixels;
    applyWidthRule();
}

void TfrmShapeInfo::seLineWidthChange()
{
    if (m_loading)
        return;
    m_penWidth = seLineWidth->value();
    // For example, 0.3 mm at 96 pixels per inch is about 1.13 and becomes 1 pixel, so the line
    // style stays selectable.
    Shape1->Pen.width = previewPixels(m_penWidth);
    applyWidthRule();
}

void TfrmShapeInfo::applyWidthRule()
{
    // Wide pens draw only solid.
    const bool wide = Shape1->Pen.width >= 2;
    // From 2 pixels up the style is forced to solid and the style picker is disabled. Narrowing
    // the pen re-enables the picker but does not restore the old style.
    if (wide) {
        Shape1->Pen.style = PenStyle::Solid;
        cbLineStyle->SetLineStyle(PenStyle::Solid);
    }
    cbLineStyle->setEnabled(!wide);
    Shape1->update();
}

void TfrmShapeInfo::cbMatchBrushColorClick()
{
    // Only a ticked box copies the colour. Unticking keeps the line colour as it is.
    if (m_loading || !cbMatchBrushColor->isChecked())
        return;
    cbLineColor->setColor(cbBrushColor->color());
    Shape1->Pen.color = cbBrushColor->color();
    Shape1->update();
}

void TfrmShapeInfo::seRoundHeightChange()
{
    // Both sizes must be positive. A single zero draws square corners.
    Shape1->Rounded = seRoundWidth->value() > 0 && seRoundHeight->value() > 0;
    Shape1->update();
}

// --- the shape kinds ---

void fillShapeDialog(TfrmShapeInfo &dialog, const TVLGraphic &object)
{
    dialog.SetPenWidth(object.GetPenWidth(), object.RulerUnit());
    dialog.SetBrushPen(object.Brush(), object.Pen());
    dialog.cbMatchBrushColor->setChecked(object.MatchBrushColor());
    // The casts are tried in the order rectangle, ellipse, line. Any other kind keeps the caption
    // it already had and gets no extras.
    if (auto *rect = dynamic_cast<const TVLRect *>(&object)) {
        dialog.setWindowTitle(rect->PropertiesCaption());
        // The object's round sizes are rounded to whole numbers for the integer boxes.
        dialog.seRoundWidth->setValue(static_cast<int>(Round(rect->RoundWidth())));
        dialog.seRoundHeight->setValue(static_cast<int>(Round(rect->RoundHeight())));
    } else if (auto *ellipse = dynamic_cast<const TVLEllipse *>(&object)) {
        dialog.setWindowTitle(ellipse->PropertiesCaption());
    } else if (auto *line = dynamic_cast<const TVLLine *>(&object)) {
        dialog.setWindowTitle(line->PropertiesCaption());
        for (TArrowStyleComboBox *p : {dialog.cbStartArrowStyle, dialog.cbEndArrowStyle})
            p->setEnabled(true);
        dialog.cbStartArrowStyle->SetArrowStyle(line->StartArrowStyle());
        dialog.cbEndArrowStyle->SetArrowStyle(line->EndArrowStyle());
        dialog.seStartArrowSize->setValue(static_cast<int>(Round(line->StartArrowSize())));
        dialog.seEndArrowSize->setValue(static_cast<int>(Round(line->EndArrowSize())));
    }
    // FormShow runs after the caption is set, because it chooses tabs from the caption.
    dialog.FormShow();
    dialog.FormActivate();
}

void writeShapeDialog(const TfrmShapeInfo &dialog, TVLGraphic &object)
{
    CanvasBrush brush;
    GraphicPen pen;
    dialog.GetBrushPen(brush, pen);
    object.SetBrush(brush);
    object.SetPen(pen);
    // The value passed is m_penWidth, which is held in the ruler unit given to SetPenWidth.
    object.SetPenWidth(dialog.PenWidthMM());
    object.SetMatchBrushColor(dialog.cbMatchBrushColor->isChecked());
    // Ellipses and other kinds get only the common brush, pen and width. Rectangles also get round
    // sizes, and lines get their arrows.
    if (auto *rect = dynamic_cast<TVLRect *>(&object)) {
        rect->SetRoundWidth(dialog.seRoundWidth->value());
        rect->SetRoundHeight(dialog.seRoundHeight->value());
    } else if (auto *line = dynamic_cast<TVLLine *>(&object)) {
        line->SetArrows(dialog.cbStartArrowStyle->ArrowStyle(), dialog.cbEndArrowStyle->ArrowStyle(),
                        dialog.seStartArrowSize->value(), dialog.seEndArrowSize->value());
    }
    // Called last, after every setter has run.
    object.StyleChanged();
}
