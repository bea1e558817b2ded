#include "designlib/designer/dialogs/fxlabelinfo.h"

#include "designlib/designer/dialogs/labelinfo.h"
#include "designlib/objects/fxlabel.h"
#include "designlib/objects/texttable.h"
#include "platform/ui/dialogkit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>
#include <limits>

namespace {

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

QLabel *namedLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QSpinBox *integerSpin(const QString &name, QWidget *parent)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return spin;
}

} // namespace

TfrmFxLabelInfo::TfrmFxLabelInfo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFxLabelInfo"));
    setWindowTitle(QStringLiteral("사용자정의 문자열 등록정보"));
    auto *column = new QVBoxLayout(this);
    pages = new QTabWidget(this);
    column->addWidget(pages);

    // --- first page
    auto *general = new QWidget(pages);
    auto *grid = new QGridLayout(general);
    grid->addWidget(namedLabel("Label1", GetLanguageText(kTextFunction), general), 0, 0);
    cbFunctions = new QComboBox(general);
    cbFunctions->setObjectName(QStringLiteral("cbFunctions"));
    QFont listFont(QStringLiteral("굴림체"));
    listFont.setPixelSize(12);
    listFont.setStyleHint(QFont::TypeWriter);
    cbFunctions->setFont(listFont);
    for (const FunctionItem &item : kFunctions)
        cbFunctions->addItem(QString::fromUtf8(item.listText));
    btAdd = new QPushButton(GetLanguageText(kTextAdd), general);
    btAdd->setObjectName(QStringLiteral("btAdd"));
    grid->addWidget(cbFunctions, 0, 1, 1, 3);
    grid->addWidget(btAdd, 0, 4);

    lbFuncDesc = new QLabel(GetLanguageText(kTextDescription), general);
    lbFuncDesc->setObjectName(QStringLiteral("lbFuncDesc"));
    lbFuncDesc->setWordWrap(true);
    lbFuncDesc->setStyleSheet(QStringLiteral("color: teal"));
    lblCap = new QLabel(GetLanguageText(kTextDigits), general);
    lblCap->setObjectName(QStringLiteral("lblCap"));
    txtW = new QSpinBox(general);
    txtW->setObjectName(QStringLiteral("txtW"));
    txtW->setRange(0, kMaxNumberWidth);
    grid->addWidget(lbFuncDesc, 1, 1, 1, 2);
    grid->addWidget(lblCap, 1, 3);
    grid->addWidget(txtW, 1, 4);

    grid->addWidget(namedLabel("Label7", GetLanguageText(kTextContent), general), 2, 0);
    edTokenStr = new QLineEdit(general);
    edTokenStr->setObjectName(QStringLiteral("edTokenStr"));
    grid->addWidget(edTokenStr, 2, 1, 1, 4);

    grid->addWidget(namedLabel("Label3", GetLanguageText(kTextSerial), general), 3, 0);
    grid->addWidget(namedLabel("Label11", GetLanguageText(kTextStart), general), 4, 0);
    seStartNo = integerSpin(QStringLiteral("seStartNo"), general);
    grid->addWidget(seStartNo, 4, 1);
    grid->addWidget(namedLabel("Label15", GetLanguageText(kTextStep), general), 4, 2);
    seStepNo = integerSpin(QStringLiteral("seStepNo"), general);
    grid->addWidget(seStepNo, 4, 3);
    seEndNo = integerSpin(QStringLiteral("seEndNo"), general);
    seEndNo->hide();

    grid->addWidget(namedLabel("Label6", GetLanguageText(kTextOther), general), 5, 0);
    cbTransparency = new QCheckBox(GetLanguageText(kTextTransparent), general);
    cbTransparency->setObjectName(QStringLiteral("cbTransparency"));
    cbAutoSize = new QCheckBox(QStringLiteral("자동맞춤"), general);
    cbAutoSize->setObjectName(QStringLiteral("cbAutoSize"));
    cbAutoSize->hide();
    Button3 = new QPushButton(GetLanguageText(kTextFont), general);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button4 = new QPushButton(GetLanguageText(kTextBackColor), general);
    Button4->setObjectName(QStringLiteral("Button4"));
    grid->addWidget(cbTransparency, 6, 1);
    grid->addWidget(Button3, 6, 3);
    grid->addWidget(Button4, 6, 4);
    grid->setRowStretch(7, 1);
    pages->addTab(general, GetLanguageText(kTextGeneral));

    // --- second page
    layoutControls = new TextLayoutControls(
        {QStringLiteral("왼쪽맞춤"), QStringLiteral("중간맞춤"), QStringLiteral("오른쪽맞춤")},
        GetLanguageText(kTextWordWrap), pages);
    layoutControls->wrapLabel->setObjectName(QStringLiteral("Label2"));
    layoutControls->rowLabel->setObjectName(QStringLiteral("Label4"));
    pages->addTab(layoutControls, GetLanguageText(kTextAlignPage));

    column->addLayout(okCancelRow(this, btOk, btCancel));

    // The list's change is the user's; the digits field reacts to every set.
    connect(cbFunctions, &QComboBox::activated, this, [this] { cbFunctionsChange(); });
    connect(txtW, &QSpinBox::valueChanged, this, [this] { txtWChange(); });
    connect(btAdd, &QPushButton::clicked, this, [this] { btAddClick(); });
    connect(layoutControls, &TextLayoutControls::groupClicked, this, [this] { groupClick(); });
    connect(Button3, &QPushButton::clicked, this, [this] { button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { button4Click(); });
}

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
    txtW->setValue(label.NumberWidth());
}

void TfrmFxLabelInfo::formShow()
{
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
    label.UpdateCaption();
    layoutControls->writeAlignmentTo(label);
    label.SetTransparent(cbTransparency->isChecked());
    layoutControls->writeWrapTo(label);
    label.SetColor(m_color);
    label.SetFont(m_font);
    label.AdjustBounds();
    label.BuildLines();
}

void TfrmFxLabelInfo::cbFunctionsChange()
{
    const int item = cbFunctions->currentIndex();
    if (item < 0 || item >= static_cast<int>(kFunctions.size()))
        return;
    const FunctionItem &f = kFunctions[static_cast<std::size_t>(item)];
    const bool serial = f.examplePrefix == nullptr;
    if (serial) {
        lbFuncDesc->setText(item == 0 ? QStringLiteral("일련번호, 예) 1, 2, 3, ...")
                                      : QStringLiteral("16진수 일련번호, 예) 1, 2, 3, ..."));
    } else {
        // The label's own expansion, so the example shows what prints.
        TVLFxLabel probe;
        probe.SetClock([this] { return now(); });
        lbFuncDesc->setText(QString::fromUtf8(f.examplePrefix) +
                            probe.ExpandFields(QString::fromUtf8(f.code), 1));
    }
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
    edTokenStr->setText(edTokenStr->text() +
                        QString::fromUtf8(kFunctions[static_cast<std::size_t>(item)].code));
}

void TfrmFxLabelInfo::groupClick()
{
    if (layoutControls->alignmentGroup->checkedId() != 0)
        cbAutoSize->setChecked(false);
}

void TfrmFxLabelInfo::button3Click()
{
    DialogKit::pickFont(m_font, this);
}

void TfrmFxLabelInfo::button4Click()
{
    if (DialogKit::pickColor(m_color, this))
        cbTransparency->setChecked(false);
}
