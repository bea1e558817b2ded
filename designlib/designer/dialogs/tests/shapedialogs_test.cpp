/*
 * Tests the shape, gradient and table property dialogs in two ways. Some tests build a dialog
 * directly, set its controls, and then call its handlers by hand, as a user event would. The
 * others open the dialog through an object's Edit or the designer's double click, with
 * ScriptedDialogs running the act script and returning result instead of showing anything. act and
 * result must be set before the dialog opens. An accepted dialog must write its values back to the
 * object and mark the model modified. A rejected one must leave the object, its pen and brush, and
 * the modified flag as they were.
 */
#include "designlib/designer/dialogs/gradrectinfo.h"
#include "designlib/designer/dialogs/shapeinfo.h"
#include "designlib/designer/dialogs/tableinfo.h"
#include "designlib/designer/dialogs/tests/scripteddialogs.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/gradrect.h"
#include "designlib/objects/line.h"
#include "designlib/objects/shapes.h"
#include "designlib/objects/table.h"
#include "designlib/printengine/measures.h"
#include "platform/ui/colorbutton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

// Adds a new T to the designer's model and returns it as T. The unique_ptr moves into AddObject,
// so the model owns the object and the returned pointer is valid only while the designer lives.
template <typename T> T *place(TVLDesigner &designer)
{
    return static_cast<T *>(designer.Model().AddObject(std::make_unique<T>(&designer.Model())));
}

// A tab counts as shown when the page control has it and marks it visible. A tab that is not in
// the control gives indexOf -1, which reads as not shown.
bool tabShown(const TfrmShapeInfo &d, QWidget *tab)
{
    return d.cxPageControl1->isTabVisible(d.cxPageControl1->indexOf(tab));
}

} // namespace

TEST(ShapeDialog, CaptionChoosesTheTabs)
{
    // rect and arrow say which of the two optional tabs the caption must show. fillEnabled says
    // whether the fill colour and its label are enabled.
    struct Case
    {
        QString caption;
        bool rect, arrow, fillEnabled;
    };
    const Case cases[] = {
        {QStringLiteral("사각형 등록정보"), true, false, true},
        {QStringLiteral("둥근사각형 등록정보"), true, false, true},
        {QStringLiteral("원 등록정보"), false, false, true},
        {QStringLiteral("표 등록정보"), false, false, true},
        {QStringLiteral("선 등록정보"), false, true, false},
        {QStringLiteral("화살표 등록정보"), false, true, false},
    };
    // Each case gets a new dialog, so no tab state carries over from the caption before.
    for (const Case &c : cases) {
        TfrmShapeInfo d;
        d.setWindowTitle(c.caption);
        // The caption is set before FormShow because FormShow chooses the tabs from the window
        // title.
        d.FormShow();
        EXPECT_TRUE(tabShown(d, d.TabSheetColor)) << c.caption.toStdString();
        EXPECT_EQ(tabShown(d, d.TabSheetRect), c.rect) << c.caption.toStdString();
        EXPECT_EQ(tabShown(d, d.TabSheetArrow), c.arrow) << c.caption.toStdString();
        EXPECT_EQ(d.cbBrushColor->isEnabled(), c.fillEnabled) << c.caption.toStdString();
        // Label1 is looked up by object name and must follow the same enable state as the fill
        // colour box.
        EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("Label1"))->isEnabled(), c.fillEnabled);
    }
}

TEST(ShapeDialog, FillAndPatternRules)
{
    TfrmShapeInfo d;
    d.SetBrushPen(CanvasBrush{clRed, BrushStyle::Solid}, GraphicPen{});
    // FormActivate loads the controls from the brush and pen passed to SetBrushPen, so the
    // transparent box starts unticked for a solid red fill.
    d.FormActivate();
    EXPECT_FALSE(d.cbBrushStyle2->isChecked());
    // Transparent turns a solid pattern clear...
    d.cbBrushStyle2->setChecked(true);
    // Ticking the box alone is not checked here; the handler is what writes Clear into the preview
    // shape and the pattern picker.
    d.cbBrushStyle2Click();
    EXPECT_EQ(d.Shape1->Brush.style, BrushStyle::Clear);
    EXPECT_EQ(d.cbBrushStyle->FillStyle(), BrushStyle::Clear);
    // ...and a new fill colour makes it solid again, also for the line when
    // it follows the fill.
    d.cbMatchBrushColor->setChecked(true);
    d.cbBrushColor->setColor(clBlue);
    // Because the line follows the fill, the handler copies blue to the preview pen and the line
    // colour button as well as to the brush.
    d.cbBrushColorColorChange();
    EXPECT_EQ(d.Shape1->Brush.style, BrushStyle::Solid);
    EXPECT_FALSE(d.cbBrushStyle2->isChecked());
    EXPECT_EQ(d.Shape1->Brush.color, clBlue);
    EXPECT_EQ(d.Shape1->Pen.color, clBlue);
    EXPECT_EQ(d.cbLineColor->color(), clBlue);
    // Reactivation reloads the controls from the preview.
    d.cbBrushColor->setColor(clGreen);
    // The green in the button was never applied through its handler. FormActivate therefore
    // overwrites it with the preview's blue.
    d.FormActivate();
    EXPECT_EQ(d.cbBrushColor->color(), clBlue);
}

TEST(ShapeDialog, WideLinesAreSolid)
{
    TfrmShapeInfo d;
    GraphicPen pen;
    pen.style = PenStyle::Dot;
    d.SetBrushPen(CanvasBrush{}, pen);
    // This is a 0.1 mm dotted line before activation, so the width picker starts narrow and the
    // style picker can still be changed.
    d.SetPenWidth(0.1L, TRulerUnit::ruMM);
    d.FormActivate();
    // Picking 3 pixels in the width list makes the line wide. The width handler then forces a
    // solid style and disables the style picker.
    d.cbLineWidth->SetLineWidth(3);
    d.cbLineWidthChange();
    // The spin box shows the pixel width in millimetres, rounded to one decimal. At 96 dpi this is
    // 3 × 25.4 / 96 = 0.79375 mm, which ×10 gives 7.9375, rounded to 8, so 0.8 mm.
    const double expected = std::nearbyint(3 * 25.4 / VLPScreenPixelsPerInch() * 10) / 10;
    EXPECT_DOUBLE_EQ(d.seLineWidth->value(), expected);
    EXPECT_EQ(d.Shape1->Pen.width, 3);
    EXPECT_EQ(d.Shape1->Pen.style, PenStyle::Solid);
    EXPECT_FALSE(d.cbLineStyle->isEnabled());
}

// The preview's pixels come from millimetres also when the ruler counts
// inches: a pen of 0.02 inch is half a millimetre, not half an inch.
TEST(ShapeDialog, InchWidthsConvertAtTheBoundary)
{
    TVLDesigner designer;
    auto *rect = place<TVLRect>(designer);
    rect->SetRulerUnit(TRulerUnit::ruInch);
    rect->SetPenWidth(0.02L);
    const Extended mm = rect->PenWidthMM();
    // The dialogs object must outlive the Edit call below. Its destructor resets the modal runner
    // and the pickers.
    ScriptedDialogs dialogs;
    int previewWidth = -1;
    // The script only records the preview pen's pixel width that the dialog set up on opening. It
    // changes nothing, so OK must keep the width.
    dialogs.act = [&](QDialog &dialog) {
        auto &d = static_cast<TfrmShapeInfo &>(dialog);
        previewWidth = d.Shape1->Pen.width;
    };
    EXPECT_TRUE(rect->Edit(EditAction::Properties));
    // 0.02 inch is 0.508 mm, and the preview width is that millimetre value in screen pixels. At
    // 96 dpi, 0.508 × 96 / 25.4 = 1.92, which Round makes 2.
    EXPECT_EQ(previewWidth, static_cast<int>(Round(0.508L * VLPScreenPixelsPerInch() / 25.4L)));
    // Exact equality holds because an unchanged dialog must not round-trip the width through
    // pixels.
    EXPECT_EQ(rect->PenWidthMM(), mm); // OK without changes keeps the width
}

TEST(ShapeDialog, RectangleRoundTripOnTheDesigner)
{
    TVLDesigner designer;
    auto *rect = place<TVLRect>(designer);
    rect->SetBrush(CanvasBrush{clYellow, BrushStyle::Solid});
    ScriptedDialogs dialogs;
    dialogs.act = [](QDialog &dialog) {
        auto &d = static_cast<TfrmShapeInfo &>(dialog);
        d.cbBrushStyle->SetFillStyle(BrushStyle::Cross);
        d.cbBrushStyleChange();
        d.seRoundWidth->setValue(3);
        d.seRoundHeight->setValue(2);
        d.seLineWidth->setValue(1.5);
    };
    // The bounds are set before the double click so that the point 50,40 falls inside the 10,10 to
    // 110,80 rectangle. The modified flag is cleared so that only the dialog can set it.
    rect->SetBoundsRect({10, 10, 110, 80});
    designer.Model().SetModified(false);
    // The double click finds the object under the point and opens its properties through the same
    // scripted runner as Edit.
    EXPECT_TRUE(designer.Model().HandleDblClick(QPoint(50, 40))); // the designer's double click
    EXPECT_EQ(rect->Brush().style, BrushStyle::Cross);
    EXPECT_EQ(rect->RoundWidth(), 3);
    EXPECT_EQ(rect->RoundHeight(), 2);
    EXPECT_NEAR(static_cast<double>(rect->PenWidthMM()), 1.5, 1e-9);
    EXPECT_TRUE(designer.Model().Modified());

    // Cancel leaves everything as it was.
    const CanvasBrush brush = rect->Brush();
    const GraphicPen pen = rect->Pen();
    // From here on, the runner reports the dialog as cancelled. The script still changes the fill,
    // the corner and the width, to prove none of it sticks.
    dialogs.result = QDialog::Rejected;
    dialogs.act = [](QDialog &dialog) {
        auto &d = static_cast<TfrmShapeInfo &>(dialog);
        d.cbBrushStyle2->setChecked(true);
        d.cbBrushStyle2Click();
        d.seRoundWidth->setValue(0);
        d.seLineWidth->setValue(4);
    };
    designer.Model().SetModified(false);
    // Edit returns true even though the dialog was rejected. The checks below show that nothing
    // was applied.
    EXPECT_TRUE(rect->Edit(EditAction::Properties));
    EXPECT_EQ(rect->Brush(), brush);
    EXPECT_EQ(rect->Pen(), pen);
    EXPECT_EQ(rect->RoundWidth(), 3);
    EXPECT_NEAR(static_cast<double>(rect->PenWidthMM()), 1.5, 1e-9);
    EXPECT_FALSE(designer.Model().Modified());
}

TEST(ShapeDialog, LineOffersFourHeadsAndDropsUnlistedOnes)
{
    TVLDesigner designer;
    auto *line = place<TVLLine>(designer);
    // The start head is a diamond and the end head a solid arrow. The sizes are 2 at the start and
    // 3 at the end.
    line->SetArrows(TArrowStyle::asDiamond, TArrowStyle::asSolidArrow, 2, 3);
    ScriptedDialogs dialogs;
    dialogs.act = [](QDialog &dialog) {
        auto &d = static_cast<TfrmShapeInfo &>(dialog);
        EXPECT_TRUE(d.cbStartArrowStyle->isEnabled());
        EXPECT_EQ(d.cbStartArrowStyle->count(), 4);
        // The diamond is not among the four heads offered, so the start picker shows asNone. OK
        // then stores asNone, dropping the unlisted head. The solid arrow is listed and survives.
        EXPECT_EQ(d.cbStartArrowStyle->ArrowStyle(), TArrowStyle::asNone);
        EXPECT_EQ(d.cbEndArrowStyle->ArrowStyle(), TArrowStyle::asSolidArrow);
        EXPECT_FALSE(d.cbBrushColor->isEnabled());
        d.seEndArrowSize->setValue(5);
    };
    EXPECT_TRUE(line->Edit(EditAction::Properties));
    EXPECT_EQ(line->StartArrowStyle(), TArrowStyle::asNone);
    EXPECT_EQ(line->EndArrowStyle(), TArrowStyle::asSolidArrow);
    EXPECT_EQ(line->EndArrowSize(), 5);
}

TEST(GradientDialog, FrameControlsFollowTheCheckAndValuesRoundTrip)
{
    TVLDesigner designer;
    auto *grad = place<TVLGradRect>(designer);
    grad->SetDirection(TGradDirection::gdBottomToTop);
    grad->SetShowFrame(false);
    ScriptedDialogs dialogs;
    dialogs.act = [](QDialog &dialog) {
        auto &d = static_cast<TfrmGradRectInfo &>(dialog);
        // The direction combo lists directions in a fixed order where gdBottomToTop sits at index
        // 3. Index 1, set below, reads back as gdRightToLeft after OK.
        EXPECT_EQ(d.cbDirection->currentIndex(), 3);
        EXPECT_FALSE(d.cmbFrameColor->isEnabled());
        EXPECT_FALSE(d.seFrameWidth->isEnabled());
        EXPECT_FALSE(d.Label5->isEnabled());
        d.cbShowFrame->setChecked(true);
        // The frame colour, width and label start disabled because ShowFrame is false. The click
        // handler enables them once the box is ticked.
        d.cbShowFrameClick();
        EXPECT_TRUE(d.seFrameWidth->isEnabled());
        d.cmbStartColor->setColor(clRed);
        d.sePrecision->setValue(7);
        d.cbDirection->setCurrentIndex(1);
    };
    EXPECT_TRUE(grad->Edit(EditAction::Properties));
    EXPECT_TRUE(grad->ShowFrame());
    EXPECT_EQ(grad->StartColor(), clRed);
    EXPECT_EQ(grad->Precision(), 7);
    EXPECT_EQ(grad->Direction(), TGradDirection::gdRightToLeft);

    dialogs.result = QDialog::Rejected;
    dialogs.act = [](QDialog &dialog) { static_cast<TfrmGradRectInfo &>(dialog).sePrecision->setValue(50); };
    // As with shapes, a cancelled gradient dialog still makes Edit return true, and the precision
    // of 50 is discarded, leaving 7.
    EXPECT_TRUE(grad->Edit(EditAction::Properties));
    EXPECT_EQ(grad->Precision(), 7);
}

TEST(TableDialog, RowsWrapAroundAndFollowTheCount)
{
    TVLTable table;
    TfrmTableInfo d;
    // This table is not on a designer. fillFrom copies it into the dialog's own working tables,
    // which Tables() exposes.
    d.fillFrom(table);
    d.seRows->setValue(5);
    // Switching to the row tab loads the current row, 1, into the row controls. This is why the
    // label reads the first row.
    d.PageControl1->setCurrentWidget(d.TabSheetRow);
    EXPECT_EQ(d.Tables().RowCount(), 5);
    EXPECT_EQ(d.Row.lb->text(), QStringLiteral("행 1:"));
    // Prev from row 1 wraps to the last row, 5. Next from 5 wraps back to 1.
    d.Prev(d.Row);
    EXPECT_EQ(d.Row.current, 5);
    d.Next(d.Row);
    EXPECT_EQ(d.Row.current, 1);
    // Below the current row the count puts the last row in view.
    d.Prev(d.Row);
    // The count is cut to 2 while the current row is 5. When the row tab is shown again, the
    // current row is pulled down to the new last row.
    d.PageControl1->setCurrentWidget(d.TabSheetTable);
    d.seRows->setValue(2);
    d.PageControl1->setCurrentWidget(d.TabSheetRow);
    EXPECT_EQ(d.Row.current, 2);
    // Counts below one are refused.
    d.seCols->setValue(0);
    // Setting 0 columns reads back as 1, so the spin box's minimum is one.
    EXPECT_EQ(d.seCols->value(), 1);
}

TEST(TableDialog, RowEditsAndCancelKeepsTheTable)
{
    TVLDesigner designer;
    auto *table = place<TVLTable>(designer);
    // Row 0 starts fixed at 4.5 so the test can see whether the cancelled dialog below changes it.
    table->Items().Row(0)->Fixed = true;
    table->Items().Row(0)->Size = 4.5L;
    ScriptedDialogs dialogs;
    dialogs.result = QDialog::Rejected;
    dialogs.act = [](QDialog &dialog) {
        auto &d = static_cast<TfrmTableInfo &>(dialog);
        d.seRows->setValue(6);
        d.PageControl1->setCurrentWidget(d.TabSheetRow);
        // Clicking the fixed box unticks it. The handler then disables the size box and writes
        // Fixed = false to the working copy of row 0.
        d.Row.cbFixed->click(); // unticked: the height greys
        EXPECT_FALSE(d.Row.seSize->isEnabled());
        d.Row.cbTran->setChecked(true);
        d.Row.cmbColor->choose(clRed); // a colour clears transparency
        EXPECT_FALSE(d.Row.cbTran->isChecked());
        EXPECT_EQ(d.Tables().Row(0)->Color, clRed);
        EXPECT_FALSE(d.Tables().Row(0)->Fixed);
    };
    // Unlike the shape and gradient dialogs, the table's Edit returns false when the dialog is
    // rejected. The table keeps its 3 rows and row 0 keeps its fixed 4.5 height and white colour.
    EXPECT_FALSE(table->Edit(EditAction::Properties));
    EXPECT_EQ(table->GetRowCount(), 3);
    EXPECT_TRUE(table->Items().Row(0)->Fixed);
    EXPECT_EQ(table->Items().Row(0)->Size, 4.5L);
    EXPECT_EQ(table->Items().Row(0)->Color, clWhite);

    dialogs.result = QDialog::Accepted;
    dialogs.act = [](QDialog &dialog) {
        auto &d = static_cast<TfrmTableInfo &>(dialog);
        d.seRows->setValue(4);
        d.PageControl1->setCurrentWidget(d.TabSheetRow);
        d.Row.cmbColor->choose(clBlue);
        // AllApply copies the row tab's current settings (blue, fixed, and the size the tab shows)
        // to every row, including rows 3 and 4, which the count just added.
        d.AllApply(d.Row);
    };
    EXPECT_TRUE(table->Edit(EditAction::Properties));
    EXPECT_EQ(table->GetRowCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(table->Items().Row(i)->Color, clBlue);
        EXPECT_TRUE(table->Items().Row(i)->Fixed);
        // The row tab shows 4 for row 0's stored 4.5. AllApply writes that shown value to all
        // rows, so row 0 also ends at 4.
        EXPECT_EQ(table->Items().Row(i)->Size, 4); // what the row tab shows
    }
}
