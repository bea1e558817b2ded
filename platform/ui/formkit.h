#pragma once

#include "platform/ui/named.h"

#include <QByteArray>
#include <QFlags>
#include <QHash>
#include <QMargins>
#include <QObject>
#include <QSize>
#include <QString>
#include <initializer_list>
#include <utility>

class QWidget;

// A form written as a table: one row per control, layout, stretch or button
// group, each naming its kind, its object name, its caption, where it goes
// and (for buttons) its tag.  Rows are made in table order, which is also the
// order of the focus chain; a container or layout comes before what goes in
// it.
//
//   using enum FormKit::Kind;
//   using FormKit::Option;
//   using FormKit::cell;
//   using FormKit::in;
//
//   FormKit::Form form(this);
//   form.adopt(named(new TColorButton(this), "cmbBackColor"));
//   form.build({
//       {VBox, "layout"}, // the form's own layout
//       {Placed, "cmbBackColor", {}, in("layout")},
//       {HBox, "columns", {}, in("layout")},
//       {Label, "Label1", QStringLiteral("표시"), in("columns")},
//       {CheckBox, "CheckBox1", QStringLiteral("Name"), in("columns"), Option::Checked},
//       {Stretch, nullptr, {}, in("columns")},
//       {PushButton, "btnFont", QStringLiteral("글꼴..."), in("columns").fixed(56, 23)},
//       {Grid, "grid", {}, in("layout")},
//       {Label, nullptr, QStringLiteral("시작"), cell("grid", 0, 0)},
//       {SpinBox, "seStartNo", {}, cell("grid", 0, 1, 1, 3)},
//       {ButtonGroup, "angles"},
//       {RadioButton, "radDg1", QStringLiteral("0°"), cell("grid", 1, 0), {}, 1, "angles"},
//   });
//   seStartNo = form.get<QSpinBox>("seStartNo");
//
// What a table does not say (ranges, fonts, style sheets, items of a list,
// connections) the form's own code sets on what get() returns.  A control
// that other code makes (a custom widget, a shared button row) keeps its place
// in the focus order when it is made and adopted between two build() calls.
namespace FormKit {

enum class Kind {
    // Widgets.  The caption is the text of a label, button or edit and the
    // title of a group box.
    Label,
    PushButton,
    ToolButton,
    CheckBox,
    RadioButton,
    LineEdit,
    SpinBox,
    DoubleSpinBox,
    ComboBox,
    PlainTextEdit,
    ProgressBar,
    ListWidget,
    GroupBox,
    Frame,
    Panel, // a plain QWidget: a page, or a box of its own controls
    TabWidget,
    StackedWidget,
    // A widget or layout made before the table and given to adopt(); the
    // row's caption, options and place apply to it as to a new one.
    Placed,
    // Layouts: in a layout they nest, in a widget they become its layout,
    // with no place the form's own.
    HBox,
    VBox,
    Grid,
    // Room in a box: a stretch of the place's stretch factor, a spacing of
    // that many pixels.  In a grid a stretch stretches the cell's row, or its
    // column when the row is -1.
    Stretch,
    Spacing,
    // A QButtonGroup of the form; buttons join it by naming it.
    ButtonGroup,
};

enum class Option {
    Checked = 0x1,
    Disabled = 0x2,
    Hidden = 0x4,
    ReadOnly = 0x8,
    WordWrap = 0x10,
    NoAutoDefault = 0x20, // a push button Return does not press
    Default = 0x40,
    Checkable = 0x80,
};
Q_DECLARE_FLAGS(Options, Option)

// Where a row goes.  `in` names a layout, a widget or nothing (the form).  A
// widget in a box layout is appended with its stretch and alignment; in a grid
// it takes its cell; in a tab widget it is a tab captioned by its caption; in a
// stacked widget a page; in any other widget (or with no place) it is a child
// that no layout places.
struct Place
{
    const char *in = nullptr;
    int row = -1;
    int column = -1;
    int rowSpan = 1;
    int columnSpan = 1;
    int stretch = 0;
    Qt::Alignment alignment = {};
    // A side below zero is left to the layout.
    QSize fixedSize{-1, -1};
    // A layout's own margins and spacing; below zero the style's.
    QMargins margins{-1, -1, -1, -1};
    int spacing = -1;

    constexpr Place stretched(int factor) const
    {
        Place p = *this;
        p.stretch = factor;
        return p;
    }
    constexpr Place aligned(Qt::Alignment how) const
    {
        Place p = *this;
        p.alignment = how;
        return p;
    }
    constexpr Place fixed(int width, int height) const
    {
        Place p = *this;
        p.fixedSize = QSize(width, height);
        return p;
    }
    constexpr Place withMargins(int left, int top, int right, int bottom) const
    {
        Place p = *this;
        p.margins = QMargins(left, top, right, bottom);
        return p;
    }
    constexpr Place withSpacing(int pixels) const
    {
        Place p = *this;
        p.spacing = pixels;
        return p;
    }
};

// In the box, widget or layout named; stretch is a box's stretch factor (a
// Spacing row's pixels).
constexpr Place in(const char *name, int stretch = 0)
{
    Place p;
    p.in = name;
    p.stretch = stretch;
    return p;
}

constexpr Place cell(const char *grid, int row, int column, int rowSpan = 1, int columnSpan = 1)
{
    Place p;
    p.in = grid;
    p.row = row;
    p.column = column;
    p.rowSpan = rowSpan;
    p.columnSpan = columnSpan;
    return p;
}

struct Row
{
    // A constructor, not an aggregate, so that a row may stop after the
    // fields it needs without a warning for each one left out.
    Row(Kind kind, const char *name = nullptr, QString caption = {}, Place at = {}, Options options = {},
        int tag = 0, const char *group = nullptr)
        : kind(kind), name(name), caption(std::move(caption)), at(at), options(options), tag(tag),
          group(group)
    {
    }

    Kind kind;
    // The object name; rows nothing refers to (a stretch, a caption label)
    // may go without.
    const char *name;
    QString caption;
    Place at;
    Options options;
    // A button's id in its group, and its "Tag" property, when not zero.
    int tag;
    // The ButtonGroup row a button joins.
    const char *group;
};

// Builds rows onto a form (a dialog, a page, a panel) and finds what it made.
// An unknown name is a mistake in the table: it stops the program with the
// name, so the first test that opens the form shows it.
class Form
{
public:
    explicit Form(QWidget *form) : m_form(form) {}

    // Makes a widget or layout known by its object name, for a Placed row
    // (or a row placed in it) to use.
    template <typename T> T *adopt(T *object)
    {
        remember(object);
        return object;
    }

    void build(std::initializer_list<Row> rows);

    template <typename T> T *get(const char *name) const
    {
        T *typed = qobject_cast<T *>(find(name));
        if (!typed)
            wrongKind(name);
        return typed;
    }

private:
    QObject *find(const char *name) const;
    [[noreturn]] void wrongKind(const char *name) const;
    void remember(QObject *object);
    void add(const Row &row);
    QWidget *makeWidget(const Row &row);
    QObject *makeLayout(const Row &row);
    void makeRoom(const Row &row);
    void dress(QWidget *widget, const Row &row);
    void place(QWidget *widget, const Row &row);

    QWidget *m_form;
    QHash<QByteArray, QObject *> m_made;
};

} // namespace FormKit

Q_DECLARE_OPERATORS_FOR_FLAGS(FormKit::Options)
