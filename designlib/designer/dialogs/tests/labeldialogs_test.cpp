/*
 * Tests the label and function-label property dialogs. LabelOnDesigner puts a fresh label on a
 * designer, and ScriptedDialogs and DialogKit's font picker stand in for the user, so each Edit
 * runs the real dialog with OK or Cancel taken from dialogs.result. The label tests check three
 * things: OK with no change keeps every property, choosing a colour unticks transparency, and a
 * font change is dropped on Cancel. The function-label tests first drive TfrmFxLabelInfo directly,
 * with a fixed clock for its example texts, then through Edit with Create.
 */
#include "designlib/designer/dialogs/fxlabelinfo.h"
#include "designlib/designer/dialogs/labelinfo.h"
#include "designlib/designer/dialogs/tests/scripteddialogs.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/fxlabel.h"
#include "designlib/objects/labelkinds.h"
#include "platform/ui/colorbutton.h"
#include "platform/ui/dialogkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

// label points into the designer's model, so it stays valid only while this fixture lives.
struct LabelOnDesigner
{
    TVLDesigner designer;
    TVLLabel *label;
    LabelOnDesigner()
    {
        label = static_cast<TVLLabel *>(
            designer.Model().AddObject(std::make_unique<TVLLabel>(&designer.Model())));
    }
};

TEST(LabelDialog, OkWithoutChangesKeepsTheLabel)
{
    ScriptedDialogs dialogs;
    LabelOnDesigner f;
    TVLLabel &l = *f.label;
    l.SetAlignment(TAlignment::taRightJustify);
    l.SetLayout(TTextLayout::tlBottom);
    l.SetTransparent(true);
    l.SetWordWrapGubun(true);
    l.SetWordWrapBase(2);
    l.SetRowDist(2.6);
    l.SetColor(clYellow);
    const CanvasFont font = l.Font();
    bool thirdChecked = false;
    // The button is found by object name; for right justification the third alignment button must
    // be the checked one.
    dialogs.act = [&](QDialog &d) {
        thirdChecked = d.findChild<QAbstractButton *>(QStringLiteral("rgAlignment2"))->isChecked();
    };
    // Cleared first, so the true at the end shows that OK marked the model modified even though
    // nothing was changed.
    f.designer.Model().SetModified(false);
    l.Edit(EditAction::Properties);
    EXPECT_TRUE(thirdChecked);
    EXPECT_EQ(l.Alignment(), TAlignment::taRightJustify);
    EXPECT_EQ(l.Layout(), TTextLayout::tlBottom);
    EXPECT_TRUE(l.GetTransparent());
    EXPECT_TRUE(l.WordWrapGubun());
    EXPECT_EQ(l.WordWrapBase(), 2);
    EXPECT_EQ(l.RowDist(), 3); // whole millimetres
    // After OK, word wrap must be the opposite of auto size.
    EXPECT_EQ(l.WordWrap(), !l.AutoSize());
    EXPECT_EQ(l.Color(), clYellow);
    EXPECT_EQ(l.Font(), font);
    EXPECT_TRUE(f.designer.Model().Modified());
}

TEST(LabelDialog, ChosenColourUnticksTransparencyUntilTickedAgain)
{
    ScriptedDialogs dialogs;
    // One run leaves transparency unticked after the colour pick, the other ticks it again; the
    // label's transparency follows the final tick, and the colour is kept both times.
    for (const bool tickAgain : {false, true}) {
        LabelOnDesigner f;
        f.label->SetTransparent(true);
        dialogs.act = [&](QDialog &d) {
            auto &dialog = static_cast<TfrmLabelInfo &>(d);
            dialog.cmbBGColor->choose(clRed);
            EXPECT_FALSE(dialog.cbTransparency->isChecked());
            if (tickAgain)
                dialog.cbTransparency->setChecked(true);
        };
        f.label->Edit(EditAction::Properties);
        EXPECT_EQ(f.label->GetTransparent(), tickAgain);
        EXPECT_EQ(f.label->Color(), clRed);
    }
}

TEST(LabelDialog, CancelAfterAFontChangeChangesNothing)
{
    ScriptedDialogs dialogs;
    LabelOnDesigner f;
    const CanvasFont before = f.label->Font();
    // Each btnFont click changes name and size, so any change that reaches the label is plain to
    // see.
    DialogKit::setFontPicker([](CanvasFont &font, QWidget *) {
        font.name = QStringLiteral("Courier");
        font.size = 30;
        return true;
    });
    dialogs.act = [](QDialog &d) { d.findChild<QPushButton *>(QStringLiteral("btnFont"))->click(); };
    // Rejected: the picked font must not reach the label.
    dialogs.result = QDialog::Rejected;
    f.label->Edit(EditAction::Properties);
    EXPECT_EQ(f.label->Font(), before);

    // The same act with Accepted: now the picked name and size stick.
    dialogs.result = QDialog::Accepted;
    f.label->Edit(EditAction::Properties);
    EXPECT_EQ(f.label->Font().name, QStringLiteral("Courier"));
    EXPECT_EQ(f.label->Font().size, 30);
}

TEST(FunctionLabelDialog, BuildsTheTemplateAndShowsExamples)
{
    TfrmFxLabelInfo dialog;
    // A fixed clock makes the example texts predictable; the date example reads year, month and
    // day of this moment as 07-03-02.
    dialog.SetClock([] { return QDateTime(QDate(2007, 3, 2), QTime(14, 5, 9)); });
    TVLFxLabel label;
    dialog.fillFrom(label);
    // Qt reports a widget inside a hidden window as not visible, so the dialog must be shown
    // before isVisible means anything.
    dialog.show(); // visibility of the digits field
    dialog.formShow();
    EXPECT_TRUE(dialog.txtW->isVisible());
    // Each click appends the current function's code; at the start that is the serial number code.
    for (int i = 0; i < 3; ++i)
        dialog.btAdd->click();
    EXPECT_EQ(dialog.edTokenStr->text(), QStringLiteral("{SERIALNO}{SERIALNO}{SERIALNO}"));

    // Index 4 hides the width field and its caption, index 2 shows the date example, and index 1
    // shows the width field again.
    dialog.cbFunctions->setCurrentIndex(4);
    dialog.cbFunctionsChange();
    EXPECT_FALSE(dialog.txtW->isVisible());
    EXPECT_FALSE(dialog.lblCap->isVisible());
    dialog.cbFunctions->setCurrentIndex(2);
    dialog.cbFunctionsChange();
    EXPECT_EQ(dialog.lbFuncDesc->text(), QStringLiteral("날짜, 예) 07-03-02"));
    dialog.cbFunctions->setCurrentIndex(1);
    dialog.cbFunctionsChange();
    EXPECT_TRUE(dialog.txtW->isVisible());

    // Width 3 makes the serial example zero-padded to three digits.
    dialog.txtW->setValue(3);
    EXPECT_EQ(dialog.lbFuncDesc->text(), QStringLiteral("일련번호, 예) 001, 002, 003, ..."));
    // A huge width is refused by the field itself.
    dialog.txtW->setValue(1000000);
    // The spin box clamps the value to kMaxNumberWidth instead of taking it.
    EXPECT_EQ(dialog.txtW->value(), TfrmFxLabelInfo::kMaxNumberWidth);
}

TEST(FunctionLabelDialog, OkWritesTheLabelAndCancelDiscardsANewOne)
{
    ScriptedDialogs dialogs;
    TVLDesigner designer;
    auto *fx = static_cast<TVLFxLabel *>(
        designer.Model().AddObject(std::make_unique<TVLFxLabel>(&designer.Model())));
    fx->SetColor(clAqua);
    // The template mixes a known code and an unknown one. The unknown one must pass through into
    // the caption as it stands, and serial 7 at width 3 renders as 007. A step of 0 is stored as
    // given.
    dialogs.act = [](QDialog &d) {
        auto &dialog = static_cast<TfrmFxLabelInfo &>(d);
        dialog.edTokenStr->setText(QStringLiteral("No.{SERIALNO} {NOT-A-CODE}"));
        dialog.txtW->setValue(3);
        dialog.seStartNo->setValue(7);
        dialog.seStepNo->setValue(0);
    };
    EXPECT_TRUE(fx->Edit(EditAction::Create));
    EXPECT_EQ(fx->TokenStr(), QStringLiteral("No.{SERIALNO} {NOT-A-CODE}"));
    EXPECT_EQ(fx->StartNo(), 7);
    EXPECT_EQ(fx->StepNo(), 0);
    EXPECT_EQ(fx->NumberWidth(), 3);
    EXPECT_EQ(fx->Caption(), QStringLiteral("No.007 {NOT-A-CODE}"));
    EXPECT_EQ(fx->Color(), clAqua); // the colour dialog was never opened

    // Create cancelled: Edit answers false, and the template stays as the OK run left it.
    dialogs.act = [](QDialog &d) {
        static_cast<TfrmFxLabelInfo &>(d).edTokenStr->setText(QStringLiteral("x"));
    };
    dialogs.result = QDialog::Rejected;
    EXPECT_FALSE(fx->Edit(EditAction::Create));
    EXPECT_EQ(fx->TokenStr(), QStringLiteral("No.{SERIALNO} {NOT-A-CODE}"));
}

} // namespace
