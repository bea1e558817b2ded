/*
 * Checks FormKit's table-driven form building against one sample dialog and two small pages. Each
 * row must make a control of its kind under its name, with its caption, options and tag. Each
 * control must land in the layout, grid cell, tab, stack or group its place names, in table order.
 * Grid stretches must apply, focus must follow the table, and an unknown name or wrong kind must
 * abort with a message naming it. SampleForm builds the dialog afresh for each test, so the tests
 * share no state.
 */
#include "platform/ui/formkit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using enum FormKit::Kind;
using FormKit::cell;
using FormKit::in;
using FormKit::Option;

namespace {

// A dialog of every kind of place: a box with stretch and alignment, a
// nested box, a grid with spans and a stretched row, a tab page, a stacked
// page, a group box with its own layout, a loose hidden control, a button
// group, an adopted widget and an adopted layout.
struct SampleForm
{
    // Declared before form so it is constructed first and outlives it; form is given its address
    // when constructed.
    QDialog dialog;
    FormKit::Form form{&dialog};

    SampleForm()
    {
        dialog.setObjectName(QStringLiteral("frmSample"));
        // Adopted before build, so the Placed row for imgPreview below finds it by name.
        form.adopt(named(new QLabel(QStringLiteral("미리보기"), &dialog), "imgPreview"));
        // The stretch added now comes before anything build puts in this row, which is why btOk
        // ends up at index 1.
        auto *adoptedRow = form.adopt(named(new QHBoxLayout, "okCancel"));
        adoptedRow->addStretch();
        // Rows read kind, name, caption, place and options, then a number and a button group. The
        // number becomes the Tag property and, for a grouped button, its id in the group. The
        // first box, which has no place, becomes the dialog's layout. A row with an empty place,
        // like Panel1, is left as a loose child of the dialog.
        form.build({
            {VBox, "layout", {}, FormKit::Place{}.withMargins(4, 4, 4, 4).withSpacing(3)},
            {HBox, "top", {}, in("layout")},
            {Label, "Label1", QStringLiteral("내용"), in("top")},
            {LineEdit, "edText", QStringLiteral("가나다"), in("top", 1), Option::ReadOnly},
            {Stretch, nullptr, {}, in("top", 2)},
            {Placed, "imgPreview", {}, in("top").aligned(Qt::AlignTop).fixed(40, 30)},
            {Grid, "grid", {}, in("layout", 1)},
            {ButtonGroup, "angles"},
            {RadioButton, "radDg1", QStringLiteral("0°"), cell("grid", 0, 0), Option::Checked, 1, "angles"},
            {RadioButton, "radDg2", QStringLiteral("90°"), cell("grid", 0, 1), {}, 2, "angles"},
            {SpinBox, "seStart", {}, cell("grid", 1, 0, 1, 2)},
            {TabWidget, "pages", {}, in("layout")},
            {Panel, "tbGeneral", QStringLiteral("일반"), in("pages")},
            {VBox, "generalLayout", {}, in("tbGeneral")},
            {CheckBox, "cbGuide", QStringLiteral("안내선"), in("generalLayout"), Option::Disabled},
            {StackedWidget, "pgEnv", {}, in("layout")},
            {GroupBox, "GroupBox1", QStringLiteral("적용"), in("pgEnv")},
            {HBox, "groupLayout", {}, in("GroupBox1").withMargins(6, 2, 6, 2)},
            {PushButton, "btnFont", QStringLiteral("글꼴..."), in("groupLayout").fixed(56, -1),
             Option::NoAutoDefault | Option::Checkable | Option::Checked, 7},
            {Placed, "okCancel", {}, in("layout")},
            {PushButton, "btOk", QStringLiteral("확인"), in("okCancel"), Option::Default},
            {Label, "Panel1", QStringLiteral("선택문자"), {}, Option::Hidden | Option::WordWrap},
        });
    }

    // Looks through all descendants by object name and yields nullptr when there is none.
    template <typename T> T *child(const char *name) { return dialog.findChild<T *>(QLatin1String(name)); }
};

} // namespace

TEST(FormKit, MakesEveryRowUnderItsNameWithItsCaptionAndOptions)
{
    SampleForm s;
    auto *edit = s.child<QLineEdit>("edText");
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit, s.form.get<QLineEdit>("edText"));
    EXPECT_EQ(edit->text(), QStringLiteral("가나다"));
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_EQ(s.child<QLabel>("Label1")->text(), QStringLiteral("내용"));
    EXPECT_TRUE(s.child<QRadioButton>("radDg1")->isChecked());
    EXPECT_FALSE(s.child<QRadioButton>("radDg2")->isChecked());
    EXPECT_FALSE(s.child<QCheckBox>("cbGuide")->isEnabled());
    EXPECT_EQ(s.child<QGroupBox>("GroupBox1")->title(), QStringLiteral("적용"));

    auto *font = s.child<QPushButton>("btnFont");
    EXPECT_FALSE(font->autoDefault());
    EXPECT_TRUE(font->isCheckable());
    EXPECT_TRUE(font->isChecked());
    EXPECT_EQ(font->property("Tag").toInt(), 7);
    EXPECT_EQ(font->minimumWidth(), 56);
    EXPECT_EQ(font->maximumWidth(), 56);
    EXPECT_TRUE(s.child<QPushButton>("btOk")->isDefault());

    auto *loose = s.child<QLabel>("Panel1");
    EXPECT_EQ(loose->parentWidget(), &s.dialog);
    EXPECT_TRUE(loose->isHidden());
    EXPECT_TRUE(loose->wordWrap());

    // The number in each radio row is both its id in the group and its Tag.
    auto *group = s.form.get<QButtonGroup>("angles");
    EXPECT_EQ(group->id(s.child<QRadioButton>("radDg1")), 1);
    EXPECT_EQ(group->id(s.child<QRadioButton>("radDg2")), 2);
    EXPECT_EQ(s.child<QRadioButton>("radDg2")->property("Tag").toInt(), 2);
}

TEST(FormKit, PutsEveryRowWhereItsPlaceSays)
{
    SampleForm s;
    auto *layout = s.form.get<QVBoxLayout>("layout");
    EXPECT_EQ(s.dialog.layout(), layout);
    EXPECT_EQ(layout->contentsMargins(), QMargins(4, 4, 4, 4));
    EXPECT_EQ(layout->spacing(), 3);
    // The five items are top, grid, pages, pgEnv and okCancel, in table order, so okCancel sits at
    // index 4; the grid's in("layout", 1) gives it stretch 1.
    ASSERT_EQ(layout->count(), 5);
    EXPECT_EQ(layout->itemAt(0)->layout(), s.form.get<QHBoxLayout>("top"));
    EXPECT_EQ(layout->itemAt(1)->layout(), s.form.get<QGridLayout>("grid"));
    EXPECT_EQ(layout->stretch(1), 1);
    EXPECT_EQ(layout->itemAt(4)->layout(), s.form.get<QHBoxLayout>("okCancel"));

    auto *top = s.form.get<QHBoxLayout>("top");
    // The four items are Label1, edText, the stretch and imgPreview; edText stretches by 1 and the
    // spacer by 2, as their in() places say.
    ASSERT_EQ(top->count(), 4);
    EXPECT_EQ(top->itemAt(1)->widget(), s.child<QLineEdit>("edText"));
    EXPECT_EQ(top->stretch(1), 1);
    EXPECT_TRUE(top->itemAt(2)->spacerItem());
    EXPECT_EQ(top->stretch(2), 2);
    auto *preview = s.child<QLabel>("imgPreview");
    EXPECT_EQ(top->itemAt(3)->widget(), preview);
    EXPECT_EQ(top->itemAt(3)->alignment(), Qt::AlignTop);
    EXPECT_EQ(preview->minimumSize(), QSize(40, 30));
    EXPECT_EQ(preview->maximumSize(), QSize(40, 30));

    auto *grid = s.form.get<QGridLayout>("grid");
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    // cell("grid", 1, 0, 1, 2) reads row, column, row span and column span, so seStart covers both
    // columns of row 1.
    grid->getItemPosition(grid->indexOf(s.child<QSpinBox>("seStart")), &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(std::tuple(row, column, rowSpan, columnSpan), std::tuple(1, 0, 1, 2));
    grid->getItemPosition(grid->indexOf(s.child<QRadioButton>("radDg2")), &row, &column, &rowSpan,
                          &columnSpan);
    EXPECT_EQ(std::tuple(row, column), std::tuple(0, 1));

    auto *pages = s.child<QTabWidget>("pages");
    ASSERT_EQ(pages->count(), 1);
    EXPECT_EQ(pages->tabText(0), QStringLiteral("일반"));
    EXPECT_EQ(pages->widget(0), s.child<QWidget>("tbGeneral"));
    EXPECT_EQ(s.child<QWidget>("tbGeneral")->layout(), s.form.get<QVBoxLayout>("generalLayout"));
    EXPECT_EQ(s.child<QCheckBox>("cbGuide")->parentWidget(), s.child<QWidget>("tbGeneral"));

    auto *stack = s.child<QStackedWidget>("pgEnv");
    ASSERT_EQ(stack->count(), 1);
    EXPECT_EQ(stack->widget(0), s.child<QGroupBox>("GroupBox1"));
    auto *groupLayout = s.form.get<QHBoxLayout>("groupLayout");
    EXPECT_EQ(s.child<QGroupBox>("GroupBox1")->layout(), groupLayout);
    EXPECT_EQ(groupLayout->contentsMargins(), QMargins(6, 2, 6, 2));
    EXPECT_EQ(s.child<QPushButton>("btnFont")->parentWidget(), s.child<QGroupBox>("GroupBox1"));
    // After what the adopted row already held.
    EXPECT_EQ(s.form.get<QHBoxLayout>("okCancel")->itemAt(1)->widget(), s.child<QPushButton>("btOk"));
}

TEST(FormKit, StretchesAGridRowOrColumn)
{
    QWidget page;
    FormKit::Form form(&page);
    // A Stretch row at cell("grid", 3, -1) stretches row 3 by 1, and one at cell("grid", -1, 2)
    // stretches column 2 by 2; rows given no stretch keep 0.
    form.build({
        {Grid, "grid"},
        {Label, "Label1", QStringLiteral("시작"), cell("grid", 0, 0)},
        {Stretch, nullptr, {}, cell("grid", 3, -1).stretched(1)},
        {Stretch, nullptr, {}, cell("grid", -1, 2).stretched(2)},
    });
    auto *grid = form.get<QGridLayout>("grid");
    EXPECT_EQ(grid->rowStretch(3), 1);
    EXPECT_EQ(grid->columnStretch(2), 2);
    EXPECT_EQ(grid->rowStretch(0), 0);
}

TEST(FormKit, FocusFollowsTheTableOrder)
{
    SampleForm s;
    QStringList order;
    // Walks the focus chain once round from the dialog, keeping only named widgets that take focus
    // and skipping Qt's internal qt_ ones.
    for (QWidget *w = s.dialog.nextInFocusChain(); w && w != &s.dialog; w = w->nextInFocusChain()) {
        if (w->focusPolicy() != Qt::NoFocus && !w->objectName().isEmpty() &&
            !w->objectName().startsWith(u"qt_"))
            order << w->objectName();
    }
    const QStringList expected{QStringLiteral("edText"),  QStringLiteral("radDg1"), QStringLiteral("radDg2"),
                               QStringLiteral("seStart"), QStringLiteral("pages"),  QStringLiteral("cbGuide"),
                               QStringLiteral("btnFont"), QStringLiteral("btOk")};
    // Filtering to the expected names ignores any other named focusable children, so only the
    // relative order of the table's controls is compared.
    QStringList seen;
    for (const QString &name : order)
        if (expected.contains(name))
            seen << name;
    EXPECT_EQ(seen, expected);
}

// A wrong name in a table would otherwise build a form with a control missing
// or misplaced; it stops at once, naming what it did not find.
TEST(FormKitDeathTest, AWrongNameOrKindStopsWithTheName)
{
    QWidget page;
    FormKit::Form form(&page);
    // The page gets a valid form first, so each death below comes only from the one wrong name or
    // kind.
    form.build({{VBox, "layout"}, {Label, "Label1", QStringLiteral("표시"), in("layout")}});
    EXPECT_DEATH(form.build({{CheckBox, "cbGuide", {}, in("nowhere")}}), "no control named nowhere");
    // Label1 exists but is a label, so asking for it as a spin box fails on the kind, not on the
    // name.
    EXPECT_DEATH(form.get<QSpinBox>("Label1"), "Label1 .*not of the kind");
    EXPECT_DEATH(form.get<QLabel>("Label2"), "no control named Label2");
}
