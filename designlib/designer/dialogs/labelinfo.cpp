/*
 * Builds the label property dialog and the layout controls it shares with other text dialogs, and
 * moves values between them and a TVLCustomLabel. fillFrom copies the label into the controls. The
 * handlers act only on the controls and on a private font copy. writeBack is the one step that
 * changes the label: it writes alignment, transparency, wrap, colour and font in that order, then
 * calls AdjustBounds and BuildLines. Captions come from GetLanguageText by numeric key, and
 * controls get object names so tests can find them.
 */
#include "designlib/designer/dialogs/labelinfo.h"

#include "designlib/objects/textlabel.h"
#include "designlib/objects/texttable.h"
#include "platform/core/numbers.h"
#include "platform/ui/colorbutton.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/named.h"
#include "platform/ui/numberbox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Keys of the language text table for the captions built below.
constexpr std::uint32_t kTextProperties = 15;
constexpr std::uint32_t kTextBackColor = 62;
constexpr std::uint32_t kTextOk = 69;
constexpr std::uint32_t kTextCancel = 70;
constexpr std::uint32_t kTextFont = 72;
constexpr std::uint32_t kTextLeft = 82;
constexpr std::uint32_t kTextCenter = 83;
constexpr std::uint32_t kTextRight = 84;
constexpr std::uint32_t kTextWordWrap = 85;
constexpr std::uint32_t kTextRowDist = 86;
constexpr std::uint32_t kTextTransparent = 87;
constexpr std::uint32_t kTextHorizontal = 97;
constexpr std::uint32_t kTextVertical = 98;
constexpr std::uint32_t kTextTop = 99;
constexpr std::uint32_t kTextMiddle = 100;
constexpr std::uint32_t kTextBottom = 101;

// Each button's id is its position in items, and its object name is name plus that position, as in
// rgAlignment0. The group and the buttons belong to the box.
QGroupBox *radioGroup(const QString &name, const QString &caption, const QStringList &items,
                      QButtonGroup *&group, QWidget *parent)
{
    auto *box = named(new QGroupBox(caption, parent), name);
    auto *row = new QHBoxLayout(box);
    group = new QButtonGroup(box);
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new QRadioButton(items[i], box);
        button->setObjectName(name + QString::number(i));
        group->addButton(button, i);
        row->addWidget(button);
    }
    return box;
}

// Maps a button id of the horizontal group to an alignment. -1, the id when nothing is checked,
// keeps unchanged.
TAlignment alignmentOfItem(int item, TAlignment unchanged)
{
    switch (item) {
    case 0:
        return TAlignment::taLeftJustify;
    case 1:
        return TAlignment::taCenter;
    case 2:
        return TAlignment::taRightJustify;
    default:
        return unchanged;
    }
}

// Inverse of alignmentOfItem. Any alignment other than left or right selects the middle button.
int itemOfAlignment(TAlignment alignment)
{
    switch (alignment) {
    case TAlignment::taLeftJustify:
        return 0;
    case TAlignment::taRightJustify:
        return 2;
    default:
        return 1;
    }
}

} // namespace

TextLayoutControls::TextLayoutControls(const QStringList &alignmentItems, const QString &wordWrapCaption,
                                       QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    // No margins, so the controls sit flush in each host dialog's own layout.
    column->setContentsMargins(0, 0, 0, 0);
    rgAlignment = radioGroup(QStringLiteral("rgAlignment"), GetLanguageText(kTextHorizontal), alignmentItems,
                             alignmentGroup, this);
    rgLayout =
        radioGroup(QStringLiteral("rgLayout"), GetLanguageText(kTextVertical),
                   {GetLanguageText(kTextTop), GetLanguageText(kTextMiddle), GetLanguageText(kTextBottom)},
                   layoutGroup, this);
    column->addWidget(rgAlignment);
    column->addWidget(rgLayout);

    auto *grid = new QGridLayout;
    wrapLabel = new QLabel(wordWrapCaption, this);
    cbWordWrapGubun = new QComboBox(this);
    cbWordWrapGubun->setObjectName(QStringLiteral("cbWordWrapGubun"));
    // Index 1 means WordWrapGubun is true, index 0 means false.
    cbWordWrapGubun->addItems({QStringLiteral("글자단위"), QStringLiteral("단어단위")});
    cbWordWrapBase = new QComboBox(this);
    cbWordWrapBase->setObjectName(QStringLiteral("cbWordWrapBase"));
    // The index is WordWrapBase less one: a base of 1 is index 0, and 2 is index 1.
    cbWordWrapBase->addItems({QStringLiteral("최소"), QStringLiteral("고정")});
    rowLabel = new QLabel(GetLanguageText(kTextRowDist), this);
    seRowDist = new NumberSpinBox(this);
    seRowDist->setObjectName(QStringLiteral("seRowDist"));
    seRowDist->setRange(-1000, 1000);
    grid->addWidget(wrapLabel, 0, 0);
    grid->addWidget(cbWordWrapGubun, 0, 1);
    grid->addWidget(cbWordWrapBase, 0, 2);
    grid->addWidget(rowLabel, 1, 0);
    grid->addWidget(seRowDist, 1, 1);
    column->addLayout(grid);

    // idClicked fires only on user clicks, not on setChecked, so fillFrom does not emit
    // groupClicked.
    connect(alignmentGroup, &QButtonGroup::idClicked, this, &TextLayoutControls::groupClicked);
    connect(layoutGroup, &QButtonGroup::idClicked, this, &TextLayoutControls::groupClicked);
}

void TextLayoutControls::fillFrom(const TVLCustomLabel &label)
{
    // itemOfAlignment returns 0 to 2, so the alignment group needs three buttons here.
    alignmentGroup->button(itemOfAlignment(label.Alignment()))->setChecked(true);
    // The layout's integer value is the button id. For a value with no button, nothing is checked
    // here.
    if (QAbstractButton *b = layoutGroup->button(static_cast<int>(label.Layout())))
        b->setChecked(true);
    cbWordWrapGubun->setCurrentIndex(label.WordWrapGubun() ? 1 : 0);
    cbWordWrapBase->setCurrentIndex(label.WordWrapBase() - 1);
    // The spin box holds integers, so RowDist is rounded on the way in and written back whole.
    seRowDist->setValue(static_cast<int>(Round(label.RowDist())));
}

void TextLayoutControls::writeAlignmentTo(TVLCustomLabel &label) const
{
    // With no button checked, the label's current alignment stays.
    label.SetAlignment(alignmentOfItem(alignmentGroup->checkedId(), label.Alignment()));
    // The cast back relies on top, middle and bottom sitting at the positions equal to
    // TTextLayout's integer values, the same mapping fillFrom uses in the other direction.
    if (layoutGroup->checkedId() >= 0)
        label.SetLayout(static_cast<TTextLayout>(layoutGroup->checkedId()));
}

void TextLayoutControls::writeWrapTo(TVLCustomLabel &label) const
{
    // There is no word-wrap check box: wrapping is on exactly when the label does not size itself.
    label.SetWordWrap(!label.AutoSize());
    label.SetWordWrapGubun(cbWordWrapGubun->currentIndex() == 1);
    // Undoes the minus one applied in fillFrom.
    label.SetWordWrapBase(cbWordWrapBase->currentIndex() + 1);
    label.SetRowDist(seRowDist->value());
}

void TextLayoutControls::writeLayoutTo(TVLCustomLabel &label) const
{
    // Alignment is written first and wrap second, with nothing between them.
    writeAlignmentTo(label);
    writeWrapTo(label);
}

QLabel *namedTextLabel(const QString &name, std::uint32_t text, QWidget *parent)
{
    return named(new QLabel(GetLanguageText(text), parent), name);
}

// The row has no parent until the caller adds it. The stretch keeps both buttons on the right, and
// OK is the default button, so Enter accepts.
QLayout *okCancelRow(QDialog *dialog, QPushButton *&ok, QPushButton *&cancel)
{
    auto *row = new QHBoxLayout;
    ok = new QPushButton(GetLanguageText(kTextOk), dialog);
    ok->setObjectName(QStringLiteral("btOk"));
    ok->setDefault(true);
    cancel = new QPushButton(GetLanguageText(kTextCancel), dialog);
    cancel->setObjectName(QStringLiteral("btCancel"));
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return row;
}

// --- the label dialog ---

TfrmLabelInfo::TfrmLabelInfo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLabelInfo"));
    // A fixed title that fillFrom replaces with the label's kind name.
    setWindowTitle(QStringLiteral("라벨 등록정보"));
    auto *column = new QVBoxLayout(this);
    layoutControls = new TextLayoutControls(
        {GetLanguageText(kTextLeft), GetLanguageText(kTextCenter), GetLanguageText(kTextRight)},
        GetLanguageText(kTextWordWrap), this);
    // The shared captions take this dialog's own names.
    layoutControls->wrapLabel->setObjectName(QStringLiteral("Label1"));
    layoutControls->rowLabel->setObjectName(QStringLiteral("Label2"));
    column->addWidget(layoutControls);

    auto *colorRow = new QHBoxLayout;
    cbTransparency = new QCheckBox(GetLanguageText(kTextTransparent), this);
    cbTransparency->setObjectName(QStringLiteral("cbTransparency"));
    cmbBGColor = new TColorButton(this);
    cmbBGColor->setObjectName(QStringLiteral("cmbBGColor"));
    btnFont = new QPushButton(GetLanguageText(kTextFont), this);
    btnFont->setObjectName(QStringLiteral("btnFont"));
    colorRow->addWidget(cbTransparency);
    auto *colorLabel = new QLabel(GetLanguageText(kTextBackColor), this);
    colorLabel->setObjectName(QStringLiteral("Label4"));
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(cmbBGColor);
    colorRow->addStretch();
    colorRow->addWidget(btnFont);
    column->addLayout(colorRow);

    column->addLayout(okCancelRow(this, btOk, btCancel));

    // Picking a background colour clears the transparency box through cmbBGColorChange.
    connect(cmbBGColor, &TColorButton::colorChosen, this, [this] { cmbBGColorChange(); });
    connect(btnFont, &QPushButton::clicked, this, [this] { btnFontClick(); });
}

void TfrmLabelInfo::fillFrom(const TVLCustomLabel &label)
{
    setWindowTitle(label.KindName() + GetLanguageText(kTextProperties));
    // The font is held as a copy. The font button edits only the copy, and the label gets it in
    // writeBack, so Cancel leaves the label's font alone.
    m_font = label.Font();
    cmbBGColor->setColor(label.Color());
    layoutControls->fillFrom(label);
    // Set after the colour, so the box ends with the label's own value whatever the colour handler
    // did.
    cbTransparency->setChecked(label.GetTransparent());
}

void TfrmLabelInfo::writeBack(TVLCustomLabel &label) const
{
    layoutControls->writeAlignmentTo(label);
    // Transparency goes between alignment and wrap, which is the order writeAlignmentTo and
    // writeWrapTo are split for.
    label.SetTransparent(cbTransparency->isChecked());
    layoutControls->writeWrapTo(label);
    label.SetColor(cmbBGColor->color());
    label.SetFont(m_font);
    // Bounds and lines are rebuilt only after every property and the font are set, so they measure
    // the new text settings.
    label.AdjustBounds();
    label.BuildLines();
}

void TfrmLabelInfo::cmbBGColorChange()
{
    // A chosen background colour makes the label opaque.
    cbTransparency->setChecked(false);
}

void TfrmLabelInfo::btnFontClick()
{
    // pickFont edits m_font in place; the label is not touched until writeBack.
    DialogKit::pickFont(m_font, this);
}
