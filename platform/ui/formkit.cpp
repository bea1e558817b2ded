/*
 * Turns a table of Row values into widgets, layouts, stretches and button groups on one form.
 * build hands each row to add, which picks a path by kind: makeWidget creates a widget, and dress
 * and place apply its options and position; makeLayout nests or installs a layout; makeRoom adds a
 * stretch or spacing. Every named row is recorded in m_made under its Latin-1 object name. Later
 * rows, get() and adopt() all go through find, so a name must be made or adopted before any row
 * refers to it. A lookup that fails ends the program through qFatal.
 */
#include "platform/ui/formkit.h"
#include "platform/ui/numberbox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace FormKit {

namespace {

// SpinBox and DoubleSpinBox give this program's number boxes rather than the plain Qt ones; Panel
// and any kind without its own case give a bare QWidget.
QWidget *newWidget(Kind kind, QWidget *parent)
{
    switch (kind) {
    case Kind::Label:
        return new QLabel(parent);
    case Kind::PushButton:
        return new QPushButton(parent);
    case Kind::ToolButton:
        return new QToolButton(parent);
    case Kind::CheckBox:
        return new QCheckBox(parent);
    case Kind::RadioButton:
        return new QRadioButton(parent);
    case Kind::LineEdit:
        return new QLineEdit(parent);
    case Kind::SpinBox:
        return new NumberSpinBox(parent);
    case Kind::DoubleSpinBox:
        return new DecimalSpinBox(parent);
    case Kind::ComboBox:
        return new QComboBox(parent);
    case Kind::PlainTextEdit:
        return new QPlainTextEdit(parent);
    case Kind::ProgressBar:
        return new QProgressBar(parent);
    case Kind::ListWidget:
        return new QListWidget(parent);
    case Kind::GroupBox:
        return new QGroupBox(parent);
    case Kind::Frame:
        return new QFrame(parent);
    case Kind::TabWidget:
        return new QTabWidget(parent);
    case Kind::StackedWidget:
        return new QStackedWidget(parent);
    default:
        return new QWidget(parent);
    }
}

// An empty caption leaves the widget's text as it is, and a widget of a kind not listed here
// ignores the caption.
void setCaption(QWidget *widget, const QString &caption)
{
    if (caption.isEmpty())
        return;
    if (auto *label = qobject_cast<QLabel *>(widget))
        label->setText(caption);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        button->setText(caption);
    else if (auto *group = qobject_cast<QGroupBox *>(widget))
        group->setTitle(caption);
    else if (auto *edit = qobject_cast<QLineEdit *>(widget))
        edit->setText(caption);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(widget))
        memo->setPlainText(caption);
}

void setReadOnly(QWidget *widget)
{
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        edit->setReadOnly(true);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(widget))
        memo->setReadOnly(true);
    else if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
        spin->setReadOnly(true);
}

void setButtonOptions(QAbstractButton *button, Options options)
{
    // Checkable is applied before Checked so that a push or tool button given both ends up
    // checked; check and radio buttons are checkable already.
    if (options & Option::Checkable)
        button->setCheckable(true);
    if (options & Option::Checked)
        button->setChecked(true);
    if (auto *push = qobject_cast<QPushButton *>(button)) {
        if (options & Option::NoAutoDefault)
            push->setAutoDefault(false);
        if (options & Option::Default)
            push->setDefault(true);
    }
}

// Only HBox and VBox have their own case; every other kind that reaches here gets a grid.
QLayout *newLayout(Kind kind)
{
    switch (kind) {
    case Kind::HBox:
        return new QHBoxLayout;
    case Kind::VBox:
        return new QVBoxLayout;
    default:
        return new QGridLayout;
    }
}

} // namespace

void Form::build(std::initializer_list<Row> rows)
{
    for (const Row &row : rows)
        add(row);
}

QObject *Form::find(const char *name) const
{
    // Absent names, and a null name, which becomes an empty key, look up to nullptr.
    QObject *object = m_made.value(QByteArray(name));
    if (!object)
        qFatal("Form %s has no control named %s", qPrintable(m_form->objectName()), name ? name : "(none)");
    return object;
}

void Form::wrongKind(const char *name) const
{
    qFatal("Control %s of form %s is not of the kind asked for", name ? name : "(none)",
           qPrintable(m_form->objectName()));
}

void Form::remember(QObject *object)
{
    // A second object with the same name replaces the first in the table, so a later find gets the
    // later one.
    m_made.insert(object->objectName().toLatin1(), object);
}

void Form::add(const Row &row)
{
    QObject *made = nullptr;
    switch (row.kind) {
    case Kind::HBox:
    case Kind::VBox:
    case Kind::Grid:
        made = makeLayout(row);
        break;
    // Room is not an object, so these rows return before anything is remembered, and a name on
    // them is ignored.
    case Kind::Stretch:
    case Kind::Spacing:
        makeRoom(row);
        return;
    case Kind::ButtonGroup:
        made = new QButtonGroup(m_form);
        break;
    case Kind::Placed:
        // A Placed row is handled by what the adopted object is: a widget gets caption, options
        // and place, and anything else must be a layout; makeLayout stops the program when it is
        // neither.
        if (auto *widget = qobject_cast<QWidget *>(find(row.name))) {
            setCaption(widget, row.caption);
            dress(widget, row);
            place(widget, row);
        } else {
            makeLayout(row);
        }
        return;
    default:
        made = makeWidget(row);
        break;
    }
    // named sets the object name before remember keys on it; an unnamed row is made but cannot be
    // found later.
    if (row.name)
        remember(named(made, row.name));
}

QWidget *Form::makeWidget(const Row &row)
{
    QObject *target = row.at.in ? find(row.at.in) : m_form;
    QWidget *parent = qobject_cast<QWidget *>(target);
    // A widget going into a layout is parented to that layout's widget, or to the form when the
    // layout has not been installed anywhere yet.
    if (auto *layout = qobject_cast<QLayout *>(target))
        parent = layout->parentWidget() ? layout->parentWidget() : m_form;
    QWidget *widget = newWidget(row.kind, parent);
    setCaption(widget, row.caption);
    dress(widget, row);
    place(widget, row);
    return widget;
}

// A new layout, or an adopted one (a Placed row), put where its row says.
QObject *Form::makeLayout(const Row &row)
{
    QLayout *layout =
        row.kind == Kind::Placed ? qobject_cast<QLayout *>(find(row.name)) : newLayout(row.kind);
    if (!layout)
        wrongKind(row.name);
    const Place &at = row.at;
    // Only the left side is tested because withMargins always sets all four sides together.
    if (at.margins.left() >= 0)
        layout->setContentsMargins(at.margins);
    if (at.spacing >= 0)
        layout->setSpacing(at.spacing);
    // With no place the target is the form itself, so the layout becomes the form's own layout.
    QObject *target = at.in ? find(at.in) : m_form;
    if (auto *grid = qobject_cast<QGridLayout *>(target))
        grid->addLayout(layout, at.row, at.column, at.rowSpan, at.columnSpan, at.alignment);
    else if (auto *box = qobject_cast<QBoxLayout *>(target))
        box->addLayout(layout, at.stretch);
    else if (auto *owner = qobject_cast<QWidget *>(target))
        owner->setLayout(layout);
    return layout;
}

void Form::makeRoom(const Row &row)
{
    const Place &at = row.at;
    // A stretch or spacing row needs a place; with none, find stops the program.
    QObject *target = find(at.in);
    if (auto *box = qobject_cast<QBoxLayout *>(target)) {
        if (row.kind == Kind::Stretch)
            box->addStretch(at.stretch);
        else
            box->addSpacing(at.stretch);
    } else if (auto *grid = qobject_cast<QGridLayout *>(target)) {
        // For example cell("grid", 2, -1) stretches row 2, and cell("grid", -1, 1) stretches
        // column 1.
        if (at.row >= 0)
            grid->setRowStretch(at.row, at.stretch);
        else
            grid->setColumnStretch(at.column, at.stretch);
    } else {
        wrongKind(at.in);
    }
}

void Form::dress(QWidget *widget, const Row &row)
{
    const Options options = row.options;
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        setButtonOptions(button, options);
    if (options & Option::ReadOnly)
        setReadOnly(widget);
    if (options & Option::WordWrap)
        if (auto *label = qobject_cast<QLabel *>(widget))
            label->setWordWrap(true);
    if (options & Option::Disabled)
        widget->setEnabled(false);
    if (options & Option::Hidden)
        widget->hide();
    if (row.tag != 0)
        widget->setProperty("Tag", row.tag);
    if (row.group) {
        auto *group = qobject_cast<QButtonGroup *>(find(row.group));
        auto *button = qobject_cast<QAbstractButton *>(widget);
        if (!group || !button)
            wrongKind(row.group);
        // An id of -1 lets QButtonGroup pick one, so only tagged buttons have known ids.
        group->addButton(button, row.tag != 0 ? row.tag : -1);
    }
}

void Form::place(QWidget *widget, const Row &row)
{
    const Place &at = row.at;
    // isValid needs both sides at zero or more: fixed(56, 23) fixes both, fixed(80, -1) only the
    // width, and fixed(-1, 23) only the height.
    if (at.fixedSize.isValid())
        widget->setFixedSize(at.fixedSize);
    else if (at.fixedSize.width() >= 0)
        widget->setFixedWidth(at.fixedSize.width());
    else if (at.fixedSize.height() >= 0)
        widget->setFixedHeight(at.fixedSize.height());
    // With no place the widget stays a child of its parent that no layout positions.
    if (!at.in)
        return;
    QObject *target = find(at.in);
    if (auto *grid = qobject_cast<QGridLayout *>(target))
        grid->addWidget(widget, at.row, at.column, at.rowSpan, at.columnSpan, at.alignment);
    else if (auto *box = qobject_cast<QBoxLayout *>(target))
        box->addWidget(widget, at.stretch, at.alignment);
    else if (auto *tabs = qobject_cast<QTabWidget *>(target))
        tabs->addTab(widget, row.caption);
    else if (auto *stack = qobject_cast<QStackedWidget *>(target))
        stack->addWidget(widget);
}

} // namespace FormKit
