/*
 * Builds the parts both programs' settings windows share: the editing page (undo depths, text-box
 * border, clipping switch), the clip-art page with its three choices, and the OK/Cancel row.
 * Builders create the widgets, store their pointers in the caller's control structs and lay them
 * out; look structs supply captions, grid placement, stretch, width and notes per program.
 * ConnectClipArtPage, EnableClipArtChoice, ChosenClipArt and EditingValues dereference those
 * pointers, so the matching builder must run before them.
 */
#include "appkit/settings/settingspages.h"

#include "platform/ui/dialogkit.h"
#include "platform/ui/named.h"
#include "platform/ui/numberbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// A pointer to a member lets one loop create and place either undo spin box.
struct UndoRow
{
    QSpinBox *EditPageControls::*spin;
    const char *name;
    const char *caption;
    int maximum;
};

// Each spin box gets the range 1 to its maximum: 10000 for the design editor and 999 for the image
// editor.
const UndoRow kUndoRows[] = {
    {&EditPageControls::seMaxUndoLevel, "seMaxUndoLevel", "디자인 편집화면:", 10000},
    {&EditPageControls::seMaxImageUndoLevel, "seMaxImageUndoLevel", "이미지 편집화면:", 999},
};

// The first loop creates both spin boxes, the second places each label in column 0 and its spin
// box in column 1, one row apiece. With stretch, the empty column 2 takes the spare width.
QGroupBox *buildUndoGroup(QWidget *page, EditPageControls &c, bool stretch)
{
    auto *undo = new QGroupBox(QStringLiteral("최대 되돌리기(Undo) 단계"), page);
    auto *grid = new QGridLayout(undo);
    for (const UndoRow &r : kUndoRows) {
        c.*r.spin = named(new NumberSpinBox(undo), r.name);
        (c.*r.spin)->setRange(1, r.maximum);
    }
    int row = 0;
    for (const UndoRow &r : kUndoRows) {
        grid->addWidget(new QLabel(QString::fromUtf8(r.caption), undo), row, 0);
        grid->addWidget(c.*r.spin, row++, 1);
    }
    if (stretch)
        grid->setColumnStretch(2, 1);
    return undo;
}

// Each call for a label part makes a new label parented to the group; Extra is null when the look
// gives no extra widget.
QWidget *borderPart(BorderPart part, EditPageControls &c, QWidget *extra, QGroupBox *group)
{
    switch (part) {
    case BorderPart::Check:
        return c.cbTextBorder;
    case BorderPart::SizeLabel:
        return new QLabel(QStringLiteral("크기:"), group);
    case BorderPart::Size:
        return c.seBorderLength;
    case BorderPart::ColourLabel:
        return new QLabel(QStringLiteral("색상:"), group);
    case BorderPart::Colour:
        return c.BorderColorPanel;
    case BorderPart::Extra:
        return extra;
    case BorderPart::Reset:
        return c.btReset;
    }
    return nullptr;
}

// All controls are created before placing. A part missing from look.borderGrid still exists as a
// child of the group but is not put in the grid.
QGroupBox *buildBorderGroup(QWidget *page, EditPageControls &c, const EditPageLook &look)
{
    auto *border = new QGroupBox(look.borderTitle, page);
    auto *grid = new QGridLayout(border);
    c.cbTextBorder = named(new QCheckBox(QStringLiteral("문자열 영역 표시"), border), "cbTextBorder");
    c.seBorderLength = named(new NumberSpinBox(border), "seBorderLength");
    c.seBorderLength->setRange(1, 999);
    c.BorderColorPanel = named(new QPushButton(border), "BorderColorPanel");
    c.BorderColorPanel->setFixedSize(48, 20);
    c.btReset = named(new QPushButton(QStringLiteral("기본설정값으로..."), border), "btReset");
    QWidget *extra = look.borderExtra ? look.borderExtra(border) : nullptr;
    for (const BorderPlace &p : look.borderGrid)
        if (QWidget *w = borderPart(p.part, c, extra, border))
            grid->addWidget(w, p.row, p.column, p.rowSpan, p.columnSpan);
    // A negative column means no column stretches.
    if (look.borderStretchColumn >= 0)
        grid->setColumnStretch(look.borderStretchColumn, 1);
    return border;
}

} // namespace

// The border colour comes from the caller, since the panel is a button that only shows it through
// ShowPanelColour.
EditingSettings EditPageControls::EditingValues(TColor borderColor) const
{
    EditingSettings s;
    s.clippingScreen = cbClippingScreen->isChecked();
    s.maxUndoLevel = seMaxUndoLevel->value();
    s.maxImageUndoLevel = seMaxImageUndoLevel->value();
    s.textBorder = {cbTextBorder->isChecked(), borderColor, seBorderLength->value()};
    return s;
}

// Added top to bottom: the undo group, the border group, then the clipping check.
void BuildEditControls(QWidget *page, QVBoxLayout *layout, EditPageControls &c, const EditPageLook &look)
{
    layout->addWidget(buildUndoGroup(page, c, look.undoStretch));
    layout->addWidget(buildBorderGroup(page, c, look));
    c.cbClippingScreen =
        named(new QCheckBox(QStringLiteral("클리핑 처리 (라벨영역을 벗어나는 객체 표시하지 않음)"), page),
              "cbClippingScreen");
    layout->addWidget(c.cbClippingScreen);
}

void ShowPanelColour(QPushButton *panel, TColor color)
{
    // QColor::name gives "#rrggbb", which the style sheet uses as the button's background.
    panel->setStyleSheet(
        QStringLiteral("background-color: %1; border: 1px solid gray").arg(toQColor(color).name()));
}

namespace {

// A row of a caption, a field and (when given) a button, indented.
QHBoxLayout *fieldRow(const QString &caption, QWidget *field, QPushButton *button, int indent, QWidget *page)
{
    auto *row = new QHBoxLayout;
    // The indent becomes the left margin of the row.
    if (indent > 0)
        row->setContentsMargins(indent, 0, 0, 0);
    row->addWidget(new QLabel(caption, page));
    // Stretch factor 1 gives the field all the spare width, leaving the caption and button at
    // their natural width.
    row->addWidget(field, 1);
    if (button)
        row->addWidget(button);
    return row;
}

void addNote(const ClipArtPageLook &look, int index, QVBoxLayout *layout, QWidget *page)
{
    // Notes are optional; an index the look does not cover adds nothing.
    if (index < look.notes.size())
        layout->addWidget(WrappedLabel(look.notes[index], page));
}

} // namespace

// Each radio button is followed by the note of the same index (0, 1, 2), then the CD-ROM drive row
// or the path row. The final stretch keeps all rows at the top.
void BuildClipArtPage(QWidget *page, ClipArtPageControls &c, const ClipArtPageLook &look)
{
    auto *layout = new QVBoxLayout(page);
    c.rbCdrom = named(new QRadioButton(look.cdromCaption, page), "rbCdrom");
    layout->addWidget(c.rbCdrom);
    addNote(look, 0, layout, page);
    c.cbDrive = named(new QComboBox(page), "cbDrive");
    layout->addLayout(fieldRow(QStringLiteral("CD-ROM 드라이브:"), c.cbDrive, nullptr, look.indent, page));
    c.rbProgramDrive = named(new QRadioButton(QStringLiteral("프로그램이 설치된 드라이브 (Hard Disk)"), page),
                             "rbProgramDrive");
    layout->addWidget(c.rbProgramDrive);
    addNote(look, 1, layout, page);
    c.rbDirectPath = named(new QRadioButton(QStringLiteral("직접 지정"), page), "rbDirectPath");
    layout->addWidget(c.rbDirectPath);
    addNote(look, 2, layout, page);
    c.deDirectPath = named(new QLineEdit(page), "deDirectPath");
    c.btnDirectPath = named(new QPushButton(QStringLiteral("..."), page), "btnDirectPath");
    // A width of 0 or less leaves the button at its natural width.
    if (look.browseWidth > 0)
        c.btnDirectPath->setFixedWidth(look.browseWidth);
    layout->addLayout(fieldRow(QStringLiteral("경로:"), c.deDirectPath, c.btnDirectPath, look.indent, page));
    layout->addStretch();
}

void ConnectClipArtPage(const ClipArtPageControls &c, QWidget *window, const std::function<void()> &changed,
                        const std::function<void()> &apply)
{
    // A click on any choice first reports the change, then runs apply.
    for (QRadioButton *rb : {c.rbCdrom, c.rbProgramDrive, c.rbDirectPath})
        QObject::connect(rb, &QRadioButton::clicked, window, [changed, apply] {
            changed();
            apply();
        });
    // activated and textEdited fire only on the user's own actions, not on setCurrentIndex or
    // setText from code.
    QObject::connect(c.cbDrive, &QComboBox::activated, window, changed);
    QObject::connect(c.deDirectPath, &QLineEdit::textEdited, window, changed);
    QLineEdit *field = c.deDirectPath;
    // The field pointer is copied into the lambda, so the connection does not depend on c after
    // this call returns.
    QObject::connect(c.btnDirectPath, &QPushButton::clicked, window, [field, window, changed] {
        const QString folder = DialogKit::pickFolder(QStringLiteral("클립아트 경로:"), field->text(), window);
        // An empty result from the picker leaves the text as it was. setText does not emit
        // textEdited, so changed is called here.
        if (!folder.isEmpty()) {
            field->setText(folder);
            changed();
        }
    });
}

void EnableClipArtChoice(const ClipArtPageControls &c)
{
    // The drive list is enabled only for the CD-ROM choice, and the path field and browse button
    // only for the direct-path choice.
    const bool direct = c.rbDirectPath->isChecked();
    c.cbDrive->setEnabled(c.rbCdrom->isChecked());
    c.deDirectPath->setEnabled(direct);
    c.btnDirectPath->setEnabled(direct);
}

// The return value matches ClipArtDirGubun: 1 with the drive text, 2 with an empty dir, 3 with the
// path text, and 0 with an empty dir when no button is checked. dir is cleared first, so it never
// keeps an earlier value.
int ChosenClipArt(const ClipArtPageControls &c, QString *dir)
{
    dir->clear();
    if (c.rbCdrom->isChecked()) {
        *dir = c.cbDrive->currentText();
        return 1;
    }
    if (c.rbProgramDrive->isChecked())
        return 2;
    if (c.rbDirectPath->isChecked()) {
        *dir = c.deDirectPath->text();
        return 3;
    }
    return 0;
}

QHBoxLayout *BuildDialogButtons(QDialog *window, DialogButtons &b)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    b.btnOK = named(new QPushButton(QStringLiteral("확인"), window), "btnOK");
    b.btnCancel = named(new QPushButton(QStringLiteral("취소"), window), "btnCancel");
    // OK is the default button, so Enter presses it. Only Cancel is connected here (to reject), so
    // the caller must handle OK.
    b.btnOK->setDefault(true);
    row->addWidget(b.btnOK);
    row->addWidget(b.btnCancel);
    QObject::connect(b.btnCancel, &QPushButton::clicked, window, &QDialog::reject);
    return row;
}

QLabel *WrappedLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}
