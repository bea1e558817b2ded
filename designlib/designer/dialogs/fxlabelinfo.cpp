/*
 * Edits a function label. fillFrom copies the label's serial numbers, template, digit width, font,
 * colour and transparency into the controls. formShow then picks the first field code and
 * refreshes its example, and writeBack pushes the controls back into the label before the label
 * rebuilds its caption, bounds and lines. The font and colour are held in members rather than
 * widgets, and only the font and colour buttons change them. One field-code table drives the list,
 * the add button and the example text, so its order is the list's order.
 */
#include "designlib/designer/dialogs/fxlabelinfo.h"

#include "designlib/designer/dialogs/labelinfo.h"
#include "designlib/objects/fxlabel.h"
#include "designlib/objects/texttable.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/formkit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>
#include <limits>

namespace {

// Text-table ids passed to GetLanguageText for this dialog's captions.
constexpr std::uint32_t kTextProperties = 15;
constexpr std::uint32_t kTextGeneral = 40;
constexpr std::uint32_t kTextStart = 48;
constexpr std::uint32_t kTextStep = 49;
constexpr std::uint32_t kTextFont = 72;
constexpr std::uint32_t kTextTransparent = 87;
constexpr std::uint32_t kTextFunction = 88;
constexpr std::uint32_t kTextAdd = 89;
constexpr std::uint32_t kTextDescription = 90;
constexpr std::uint32_t kTextDigits = 91;
constexpr std::uint32_t kTextContent = 92;
constexpr std::uint32_t kTextSerial = 93;
constexpr std::uint32_t kTextOther = 94;
constexpr std::uint32_t kTextBackColor = 95;
constexpr std::uint32_t kTextAlignPage = 96;
constexpr std::uint32_t kTextWordWrap = 102;

// One entry of the field-code list: the text shown in the list and the code the add button appends
// to the template. A null examplePrefix is what marks a serial item.
struct FunctionItem
{
    const char *listText;
    const char *code;
    const char *examplePrefix; // the example is the prefix and the expanded code
};

// The serial items show a fixed example; the rest expand their code now.
constexpr std::array<FunctionItem, 9> kFunctions{{
    {"일련번호 {SERIALNO} : 1, 2, 3, ...", "{SERIALNO}", nullptr},
    {"16진수 일련번호 {HEX-SERIALNO} : 1, 2, 3, ...", "{HEX-SERIALNO}", nullptr},
    {"날짜1      {DATE:1} : YY-MM-DD", "{DATE:1}", "날짜, 예) "},
    {"날짜2      {DATE:2} : YYYY-MM-DD", "{DATE:2}", "날짜, 예) "},
    {"날짜3      {DATE:3} : YYYY-MM-DD WEEK", "{DATE:3}", "날짜, 예) "},
    {"날짜4-Eng  {DATE:4} : WEEK, MM DD, YYYY", "{DATE:4}", "Date, 예) "},
    {"시간1      {TIME:1} : HH:MM", "{TIME:1}", "시간, 예) "},
    {"시간2      {TIME:2} : AM/PM HH:MM", "{TIME:2}", "시간, 예) "},
    {"시간3      {TIME:3} : HH:MM:SS", "{TIME:3}", "시간, 예) "},
}};

} // namespace

TfrmFxLabelInfo::TfrmFxLabelInfo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFxLabelInfo"));
    setWindowTitle(QStringLiteral("사용자정의 문자열 등록정보"));
    FormKit::Form form(this);
    form.build({
        {FormKit::Kind::VBox, "layout"},
        {FormKit::Kind::TabWidget, "pages", {}, FormKit::in("layout")},
    });
    pages = form.get<QTabWidget>("pages");
    buildGeneralPage(form);
    layoutControls = new TextLayoutControls(
        {QStringLiteral("왼쪽맞춤"), QStringLiteral("중간맞춤"), QStringLiteral("오른쪽맞춤")},
        GetLanguageText(kTextWordWrap), pages);
    layoutControls->wrapLabel->setObjectName(QStringLiteral("Label2"));
    layoutControls->rowLabel->setObjectName(QStringLiteral("Label4"));
    pages->addTab(layoutControls, GetLanguageText(kTextAlignPage));
    form.get<QVBoxLayout>("layout")->addLayout(okCancelRow(this, btOk, btCancel));

    // The list's change is the user's; the digits field reacts to every set.
    connect(cbFunctions, &QComboBox::activated, this, [this] { cbFunctionsChange(); });
    connect(txtW, &QSpinBox::valueChanged, this, [this] { txtWChange(); });
    connect(btAdd, &QPushButton::clicked, this, [this] { btAddClick(); });
    connect(layoutControls, &TextLayoutControls::groupClicked, this, [this] { groupClick(); });
    connect(Button3, &QPushButton::clicked, this, [this] { button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { button4Click(); });
}

void TfrmFxLabelInfo::buildGeneralPage(FormKit::Form &form)
{
    using enum FormKit::Kind;
    using FormKit::cell;
    using FormKit::in;
    using FormKit::Option;
    form.build({
        {Panel, "tbGeneral", GetLanguageText(kTextGeneral), in("pages")},
        {Grid, "generalGrid", {}, in("tbGeneral")},
        {Label, "Label1", GetLanguageText(kTextFunction), cell("generalGrid", 0, 0)},
        {ComboBox, "cbFunctions", {}, cell("generalGrid", 0, 1, 1, 3)},
        {PushButton, "btAdd", GetLanguageText(kTextAdd), cell("generalGrid", 0, 4)},
        {Label, "lbFuncDesc", GetLanguageText(kTextDescription), cell("generalGrid", 1, 1, 1, 2),
         Option::WordWrap},
        {Label, "lblCap", GetLanguageText(kTextDigits), cell("generalGrid", 1, 3)},
        {SpinBox, "txtW", {}, cell("generalGrid", 1, 4)},
        {Label, "Label7", GetLanguageText(kTextContent), cell("generalGrid", 2, 0)},
        {LineEdit, "edTokenStr", {}, cell("generalGrid", 2, 1, 1, 4)},
        {Label, "Label3", GetLanguageText(kTextSerial), cell("generalGrid", 3, 0)},
        {Label, "Label11", GetLanguageText(kTextStart), cell("generalGrid", 4, 0)},
        {SpinBox, "seStartNo", {}, cell("generalGrid", 4, 1)},
        {Label, "Label15", GetLanguageText(kTextStep), cell("generalGrid", 4, 2)},
        {SpinBox, "seStepNo", {}, cell("generalGrid", 4, 3)},
        {SpinBox, "seEndNo", {}, in("tbGeneral"), Option::Hidden},
        {Label, "Label6", GetLanguageText(kTextOther), cell("generalGrid", 5, 0)},
        {CheckBox, "cbTransparency", GetLanguageText(kTextTransparent), cell("generalGrid", 6, 1)},
        {CheckBox, "cbAutoSize", QStringLiteral("자동맞춤"), in("tbGeneral"), Option::Hidden},
        {PushButton, "Button3", GetLanguageText(kTextFont), cell("generalGrid", 6, 3)},
        {PushButton, "Button4", GetLanguageText(kTextBackColor), cell("generalGrid", 6, 4)},
        {Stretch, nullptr, {}, cell("generalGrid", 7, -1).stretched(1)},
    });
    cbFunctions = form.get<QComboBox>("cbFunctions");
    btAdd = form.get<QPushButton>("btAdd");
    lbFuncDesc = form.get<QLabel>("lbFuncDesc");
    lblCap = form.get<QLabel>("lblCap");
    txtW = form.get<QSpinBox>("txtW");
    edTokenStr = form.get<QLineEdit>("edTokenStr");
    seStartNo = form.get<QSpinBox>("seStartNo");
    seStepNo = form.get<QSpinBox>("seStepNo");
    seEndNo = form.get<QSpinBox>("seEndNo");
    cbTransparency = form.get<QCheckBox>("cbTransparency");
    cbAutoSize = form.get<QCheckBox>("cbAutoSize");
    Button3 = form.get<QPushButton>("Button3");
    Button4 = form.get<QPushButton>("Button4");

    // A fixed-pitch font keeps the codes in the list lined up, since each list text pads its name
    // with spaces before the code.
    QFont listFont(QStringLiteral("굴림체"));
    listFont.setPixelSize(12);
    listFont.setStyleHint(QFont::TypeWriter);
    cbFunctions->setFont(listFont);
    for (const FunctionItem &item : kFunctions)
        cbFunctions->addItem(QString::fromUtf8(item.listText));
    lbFuncDesc->setStyleSheet(QStringLiteral("color: teal"));
    // The spin box clamps wider values to kMaxNumberWidth, so a label stored with a wider width
    // comes back from writeBack at that limit.
    txtW->setRange(0, kMaxNumberWidth);
    // The start, step and end boxes take the whole int range, so any stored value passes through
    // fillFrom and writeBack unclamped. The end box is hidden but still carried both ways.
    for (QSpinBox *spin : {seStartNo, seStepNo, seEndNo})
        spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

// A set clock gives a fixed example date and time; without one the system time is used.
QDateTime TfrmFxLabelInfo::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

void TfrmFxLabelInfo::fillFrom(const TVLFxLabel &label)
{
    setWindowTitle(label.KindName() + GetLanguageText(kTextProperties));
    m_font = label.Font();
    m_color = label.Color();
    layoutControls->fillFrom(label);
    cbTransparency->setChecked(label.GetTransparent());
    seStartNo->setValue(label.StartNo());
    seEndNo->setValue(label.EndNo());
    seStepNo->setValue(label.StepNo());
    edTokenStr->setText(label.TokenStr());
    // Setting the width emits valueChanged, so txtWChange rewrites the description here. formShow
    // must follow to restore the text for the chosen code.
    txtW->setValue(label.NumberWidth());
}

void TfrmFxLabelInfo::formShow()
{
    // setCurrentIndex does not emit activated, so the description is refreshed by an explicit
    // call.
    cbFunctions->setCurrentIndex(0);
    cbFunctionsChange();
    edTokenStr->setFocus();
}

void TfrmFxLabelInfo::writeBack(TVLFxLabel &label) const
{
    label.SetStartNo(seStartNo->value());
    label.SetEndNo(seEndNo->value());
    label.SetStepNo(seStepNo->value());
    label.SetTokenStr(edTokenStr->text());
    label.SetNumberWidth(txtW->value());
    // UpdateCaption runs once start, end, step, template and width are all in place.
    label.UpdateCaption();
    layoutControls->writeAlignmentTo(label);
    label.SetTransparent(cbTransparency->isChecked());
    layoutControls->writeWrapTo(label);
    label.SetColor(m_color);
    label.SetFont(m_font);
    // Bounds and lines are worked out last, after alignment, transparency, wrap, colour and font
    // have all been written.
    label.AdjustBounds();
    label.BuildLines();
}

void TfrmFxLabelInfo::cbFunctionsChange()
{
    const int item = cbFunctions->currentIndex();
    // An index of -1 (no current item) or one past the table leaves the description as it is.
    if (item < 0 || item >= static_cast<int>(kFunctions.size()))
        return;
    const FunctionItem &f = kFunctions[static_cast<std::size_t>(item)];
    // For example, index 2 ({DATE:1}) has a prefix and so takes the expansion branch; indices 0
    // and 1 have none and show fixed serial text.
    const bool serial = f.examplePrefix == nullptr;
    if (serial) {
        lbFuncDesc->setText(item == 0 ? QStringLiteral("일련번호, 예) 1, 2, 3, ...")
                                      : QStringLiteral("16진수 일련번호, 예) 1, 2, 3, ..."));
    } else {
        // The label's own expansion, so the example shows what prints.
        TVLFxLabel probe;
        // The probe reads the dialog's clock, so the example matches now() even when a fixed clock
        // was set.
        probe.SetClock([this] { return now(); });
        lbFuncDesc->setText(QString::fromUtf8(f.examplePrefix) +
                            probe.ExpandFields(QString::fromUtf8(f.code), 1));
    }
    // The digit-width caption and box show only for the serial codes and are hidden for dates and
    // times.
    lblCap->setVisible(serial);
    txtW->setVisible(serial);
}

void TfrmFxLabelInfo::txtWChange()
{
    const int n = txtW->value();
    QString text = QStringLiteral("일련번호, 예) ");
    for (int i = 1; i <= 3; ++i)
        text += QStringLiteral("%1, ").arg(i, n, 10, QLatin1Char('0'));
    lbFuncDesc->setText(text + QStringLiteral("..."));
}

void TfrmFxLabelInfo::btAddClick()
{
    const int item = cbFunctions->currentIndex();
    if (item < 0 || item >= static_cast<int>(kFunctions.size()))
        return;
    // The code is appended to the end of the template, not inserted at the edit's cursor. For
    // example, "No." with item 0 becomes "No.{SERIALNO}".
    edTokenStr->setText(edTokenStr->text() +
                        QString::fromUtf8(kFunctions[static_cast<std::size_t>(item)].code));
}

void TfrmFxLabelInfo::groupClick()
{
    // Any alignment other than id 0 unticks the hidden auto-size box.
    if (layoutControls->alignmentGroup->checkedId() != 0)
        cbAutoSize->setChecked(false);
}

void TfrmFxLabelInfo::button3Click()
{
    // m_font is handed to the font picker, and whatever it holds afterwards is what writeBack
    // gives the label.
    DialogKit::pickFont(m_font, this);
}

void TfrmFxLabelInfo::button4Click()
{
    // Picking a colour turns transparency off so the new background is not hidden. When the picker
    // returns false, the box is left alone.
    if (DialogKit::pickColor(m_color, this))
        cbTransparency->setChecked(false);
}
