/*
 * A dialog that edits two printer offset profiles, each made of a name and a left and a top shift
 * in millimetres. It shows the chosen profile's shift as a moved margin frame on a page preview.
 * The spin boxes and the two sliders set each other and place the frame at the base margin read at
 * start plus the offset; m_updating keeps that exchange from looping back. In album mode the
 * profiles are the page and cover settings, shown turned a quarter for the landscape page and
 * turned back when saved. OK writes all seven values to the settings store first, and only then
 * updates m_profiles and the designer's print offsets.
 */
#include "designlib/designer/sheets/setmargin.h"

#include "designlib/designer/surface/designermodel.h"
#include "designlib/printengine/custompage.h"
#include "designlib/printengine/headerfooter.h"
#include "designlib/printengine/margins.h"
#include "designlib/printengine/preview.h"
#include "platform/core/numbers.h"
#include "platform/core/settingsstore.h"
#include "platform/ui/numberbox.h"
#include "platform/ui/prompter.h"

#include <QApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// These are the two values ActivePrinter takes: showValues selects profile 1 only on an exact
// match, and btOKClick writes one of them back.
const QString kPrinter1 = QStringLiteral("Printer1");
const QString kPrinter2 = QStringLiteral("Printer2");
// Album mode shows these fixed names for the two profiles in place of stored printer names.
const QString kPagePanel = QStringLiteral("앨범 페이지");
const QString kCoverPanel = QStringLiteral("앨범 커버");
// The Tag property holds one of these on each offset field and slider, and SpinEditChange uses it
// to tell a left shift from a top shift.
constexpr int kLeftTag = 10;
constexpr int kTopTag = 20;

// A negated offset without a "-0" for zero.
double negated(double v)
{
    // For v = 0.0, writing -v would give -0.0, while 0.0 - v gives +0.0; for 2.5 both give -2.5.
    return 0.0 - v;
}

void setSpinValue(QAbstractSpinBox *edit, double value)
{
    // Any edit that is not a QDoubleSpinBox is handled as a QSpinBox, and its value is rounded
    // first, so 2.6 shows as 3.
    if (auto *d = qobject_cast<QDoubleSpinBox *>(edit))
        d->setValue(value);
    else
        static_cast<QSpinBox *>(edit)->setValue(static_cast<int>(Round(value)));
}

int tagOf(const QObject *edit)
{
    // An object without the property reads as 0, which matches neither tag, and SpinEditChange
    // then handles it as a top shift.
    return edit->property("Tag").toInt();
}

// The window colour for a field that takes input, the button face for one
// that does not.
void colourField(QWidget *field, bool active)
{
    // Only the Base role of the field's own palette changes, so any other colours the field
    // already has are kept.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base,
                     QApplication::palette().color(active ? QPalette::Base : QPalette::Button));
    field->setPalette(palette);
}

QAbstractSpinBox *makeSpinEdit(const QString &name, int tag, bool tenths, QWidget *parent)
{
    QAbstractSpinBox *edit = nullptr;
    // The tenths field spans -500 to 500 in steps of 0.1, while the whole-millimetre field spans
    // -200 to 200, like the sliders.
    if (tenths) {
        auto *d = new DecimalSpinBox(parent);
        d->setDecimals(1);
        d->setSingleStep(0.1);
        d->setRange(-500, 500);
        edit = d;
    } else {
        auto *s = new NumberSpinBox(parent);
        s->setRange(-200, 200);
        edit = s;
    }
    edit->setObjectName(name);
    edit->setProperty("Tag", tag);
    return edit;
}

// One tip: the two-line text over two rows, the sign of the value for each
// line beside it.
void addTip(QGroupBox *tipGroup, QGridLayout *tipLayout, int row, const QString &text)
{
    // Column 0 holds the text across two rows; column 1 holds the minus sign on the first row and
    // the plus sign below it.
    tipLayout->addWidget(new QLabel(text, tipGroup), row, 0, 2, 1);
    auto *minus = new QLabel(QStringLiteral("- 값"), tipGroup);
    auto *plus = new QLabel(QStringLiteral("+ 값"), tipGroup);
    minus->setStyleSheet(QStringLiteral("color: red;"));
    plus->setStyleSheet(QStringLiteral("color: blue;"));
    tipLayout->addWidget(minus, row, 1);
    tipLayout->addWidget(plus, row + 1, 1);
}

QGroupBox *makeTipGroup(QWidget *parent)
{
    auto *tipGroup = new QGroupBox(QStringLiteral("여백 조정 Tip"), parent);
    auto *tipLayout = new QGridLayout(tipGroup);
    addTip(tipGroup, tipLayout, 0,
           QStringLiteral("출력 위치를 왼쪽으로 이동하려면\n출력 위치를 오른쪽으로 이동하려면"));
    // The second tip starts at row 2 because each tip takes two rows.
    addTip(tipGroup, tipLayout, 2,
           QStringLiteral("출력 위치를 윗쪽으로 이동하려면\n출력 위치를 아랫쪽으로 이동하려면"));
    return tipGroup;
}

QToolButton *makeToolButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setMinimumSize(80, 25);
    return button;
}

} // namespace

// Reads either kind of field as a double, as the counterpart of setSpinValue.
double TfrmSetMargin::spinValue(const QAbstractSpinBox *edit)
{
    if (const auto *d = qobject_cast<const QDoubleSpinBox *>(edit))
        return d->value();
    return static_cast<const QSpinBox *>(edit)->value();
}

// Outside album mode there is no cover designer, and the page-tab flag goes unused because
// showValues takes the selection from ActivePrinter.
TfrmSetMargin::TfrmSetMargin(const PrinterProfiles &profiles, TVLDesignerModel *designer, QWidget *parent)
    : TfrmSetMargin(profiles, designer, nullptr, false, true, parent)
{
}

TfrmSetMargin::TfrmSetMargin(const PrinterProfiles &profiles, TVLDesignerModel *pageDesigner,
                             TVLDesignerModel *coverDesigner, bool pageTabOpen, QWidget *parent)
    : TfrmSetMargin(profiles, pageDesigner, coverDesigner, true, pageTabOpen, parent)
{
}

TfrmSetMargin::TfrmSetMargin(const PrinterProfiles &profiles, TVLDesignerModel *pageDesigner,
                             TVLDesignerModel *coverDesigner, bool album, bool pageTabOpen, QWidget *parent)
    : QDialog(parent), m_album(album), m_profiles(profiles), m_pageDesigner(pageDesigner),
      m_coverDesigner(coverDesigner)
{
    // The widgets are built before showValues runs, because it fills and reads them.
    setObjectName(QStringLiteral("frmSetMargin"));
    setWindowTitle(m_album ? QString() : QStringLiteral("여백설정"));
    buildForm();
    showValues(pageTabOpen);
}

TfrmSetMargin::~TfrmSetMargin() = default;

void TfrmSetMargin::buildForm()
{
    QGroupBox *previewGroup = buildPreviewGroup();
    QGroupBox *unitGroup = buildUnitGroup();
    // buildProfilePanel fills the name, group and field members through its reference parameters.
    m_pnPrint1 = buildProfilePanel(1, m_edPrinter1, m_marginGroup1, m_seMargin11, m_seMargin12);
    m_pnPrint2 = buildProfilePanel(2, m_edPrinter2, m_marginGroup2, m_seMargin21, m_seMargin22);
    QGroupBox *tipGroup = makeTipGroup(this);
    QHBoxLayout *buttons = buildButtonRow();

    auto *right = new QVBoxLayout;
    right->addWidget(unitGroup);
    right->addWidget(m_pnPrint1);
    right->addWidget(m_pnPrint2);
    right->addWidget(tipGroup);
    right->addStretch();
    auto *top = new QHBoxLayout;
    top->addWidget(previewGroup);
    top->addLayout(right);
    // The target the offsets are measured on: a PDF file prints without a
    // printer's own shift, so the user sees which one is in use.
    m_lblPrintTarget = new QLabel(this);
    m_lblPrintTarget->setObjectName(QStringLiteral("lblPrintTarget"));
    // This call comes after the label is created because SetPrintFile writes into it; here it sets
    // the caption for an empty file name.
    SetPrintFile(QString());
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_lblPrintTarget);
    layout->addLayout(buttons);
}

void TfrmSetMargin::SetPrintFile(const QString &file)
{
    m_printFile = file;
    m_lblPrintTarget->setText(PrintTargetCaption(file));
}

// Preview with the vertical bar at its left and the horizontal one below.
QGroupBox *TfrmSetMargin::buildPreviewGroup()
{
    auto *previewGroup = new QGroupBox(QStringLiteral("미리보기"), this);
    m_prvMgn = new TVLPPreview(previewGroup);
    m_prvMgn->setObjectName(QStringLiteral("prvMgn"));
    m_prvMgn->setFixedSize(250, 250);
    m_prvMgn->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_prvMgn->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_prvMgn->Header()->SetVisible(false);
    m_prvMgn->Footer()->SetVisible(false);
    m_prvMgn->Margins()->SetPen({clRed, PenStyle::Dot, 2});
    m_prvMgn->SetZoom(18);
    m_trbLeft = new QSlider(Qt::Horizontal, previewGroup);
    m_trbTop = new QSlider(Qt::Vertical, previewGroup);
    m_trbLeft->setObjectName(QStringLiteral("trbLeft"));
    m_trbTop->setObjectName(QStringLiteral("trbTop"));
    m_trbLeft->setProperty("Tag", kLeftTag);
    m_trbTop->setProperty("Tag", kTopTag);
    // The top of the bar is the negative end: up moves the page up.
    m_trbTop->setInvertedAppearance(true);
    for (QSlider *bar : {m_trbLeft, m_trbTop}) {
        bar->setRange(-200, 200);
        bar->setTickPosition(QSlider::NoTicks);
        // The lambda passes its own slider, so TrackBarChange can tell the left bar from the top
        // one.
        connect(bar, &QSlider::valueChanged, this, [this, bar] { TrackBarChange(bar); });
    }
    auto *previewLayout = new QGridLayout(previewGroup);
    previewLayout->addWidget(m_trbTop, 0, 0);
    previewLayout->addWidget(m_prvMgn, 0, 1);
    previewLayout->addWidget(m_trbLeft, 1, 1);
    return previewGroup;
}

// The profile choice.
QGroupBox *TfrmSetMargin::buildUnitGroup()
{
    auto *unitGroup = new QGroupBox(QStringLiteral("단위(밀리미터)"), this);
    m_rbPrinter1 = new QRadioButton(unitGroup);
    m_rbPrinter2 = new QRadioButton(unitGroup);
    m_rbPrinter1->setObjectName(QStringLiteral("rbPrinter1"));
    m_rbPrinter2->setObjectName(QStringLiteral("rbPrinter2"));
    auto *unitLayout = new QHBoxLayout(unitGroup);
    unitLayout->addWidget(m_rbPrinter1);
    unitLayout->addWidget(m_rbPrinter2);
    for (QRadioButton *radio : {m_rbPrinter1, m_rbPrinter2})
        connect(radio, &QRadioButton::clicked, this, [this] { rbPrinterClick(); });
    // Album mode hides the second radio button, and pageTabOpen chooses the cover profile instead.
    if (m_album)
        m_rbPrinter2->hide();
    return unitGroup;
}

// Profile n's panel: its name and its two offsets.
QWidget *TfrmSetMargin::buildProfilePanel(int n, QLineEdit *&nameEdit, QGroupBox *&marginGroup,
                                          QAbstractSpinBox *&left, QAbstractSpinBox *&top)
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnPrint%1").arg(n));
    nameEdit = new QLineEdit(panel);
    nameEdit->setObjectName(QStringLiteral("edPrinter%1").arg(n));
    // The lambda captures a copy of the pointer, because nameEdit is a reference to a member.
    connect(nameEdit, &QLineEdit::textChanged, this, [this, edit = nameEdit] { NameEditChange(edit); });
    marginGroup = new QGroupBox(QStringLiteral("여백조정 (단위: mm)"), panel);
    // Only profile 2 outside album mode takes tenths of a millimetre; every other field takes
    // whole millimetres.
    const bool tenths = !m_album && n == 2;
    // For n = 2 these fields are named seMargin21 and seMargin22.
    left = makeSpinEdit(QStringLiteral("seMargin%1%2").arg(n).arg(1), kLeftTag, tenths, marginGroup);
    top = makeSpinEdit(QStringLiteral("seMargin%1%2").arg(n).arg(2), kTopTag, tenths, marginGroup);
    auto *marginLayout = new QGridLayout(marginGroup);
    marginLayout->addWidget(new QLabel(QStringLiteral("왼쪽:"), marginGroup), 0, 0);
    marginLayout->addWidget(left, 0, 1);
    marginLayout->addWidget(new QLabel(QStringLiteral("위쪽:"), marginGroup), 1, 0);
    marginLayout->addWidget(top, 1, 1);
    for (QAbstractSpinBox *edit : {left, top})
        connectSpinEdit(edit);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("설정구분:"), panel));
    nameRow->addWidget(nameEdit, 1);
    auto *panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addLayout(nameRow);
    panelLayout->addWidget(marginGroup);
    return panel;
}

void TfrmSetMargin::connectSpinEdit(QAbstractSpinBox *edit)
{
    // textChanged updates the preview with each keystroke, while editingFinished fills a field
    // that was left empty.
    if (auto *d = qobject_cast<QDoubleSpinBox *>(edit))
        connect(d, &QDoubleSpinBox::textChanged, this, [this, edit] { SpinEditChange(edit); });
    else
        connect(static_cast<QSpinBox *>(edit), &QSpinBox::textChanged, this,
                [this, edit] { SpinEditChange(edit); });
    connect(edit, &QAbstractSpinBox::editingFinished, this, [this, edit] { SpinEditExit(edit); });
}

// Test print at the left, OK and Cancel at the right.
QHBoxLayout *TfrmSetMargin::buildButtonRow()
{
    QToolButton *btTestPrint =
        makeToolButton(QStringLiteral("btTestPrint"), QStringLiteral("테스트 인쇄"), this);
    QToolButton *btOK = makeToolButton(QStringLiteral("btOK"), QStringLiteral("확인"), this);
    QToolButton *btCancel = makeToolButton(QStringLiteral("btCancel"), QStringLiteral("취소"), this);
    connect(btTestPrint, &QToolButton::clicked, this, [this] { btTestPrintClick(); });
    connect(btOK, &QToolButton::clicked, this, &TfrmSetMargin::accept);
    connect(btCancel, &QToolButton::clicked, this, &TfrmSetMargin::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btTestPrint);
    buttons->addStretch();
    buttons->addWidget(btOK);
    buttons->addWidget(btCancel);
    return buttons;
}

void TfrmSetMargin::showValues(bool pageTabOpen)
{
    // Outside album mode, any ActivePrinter other than kPrinter1, an empty one included, selects
    // profile 2.
    const bool first = m_album ? pageTabOpen : m_profiles.ActivePrinter == kPrinter1;
    m_rbPrinter1->setChecked(first);
    m_rbPrinter2->setChecked(!first);
    // Called directly because setChecked does not emit clicked. In album mode it also turns the
    // preview to landscape before the base margins are read.
    rbPrinterClick();

    // The base margins must be read before the fields get their values: setting a field fires
    // SpinEditChange, which places the frame at base plus offset.
    m_baseLeft = static_cast<double>(m_prvMgn->Margins()->Left().GetMillimeters());
    m_baseTop = static_cast<double>(m_prvMgn->Margins()->Top().GetMillimeters());

    if (m_album) {
        m_edPrinter1->setText(kPagePanel);
        m_edPrinter2->setText(kCoverPanel);
        m_rbPrinter1->setText(kPagePanel);
        m_rbPrinter2->setText(kCoverPanel);
        // Turned a quarter for the landscape album page.
        setSpinValue(m_seMargin11, m_profiles.Printer1TopMargin);
        // With Printer1TopMargin 3 and Printer1LeftMargin 5, the page profile's left field shows 3
        // and its top field shows -5.
        setSpinValue(m_seMargin12, negated(m_profiles.Printer1LeftMargin));
        setSpinValue(m_seMargin21, m_profiles.Printer2TopMargin);
        setSpinValue(m_seMargin22, negated(m_profiles.Printer2LeftMargin));
        // A designer Orientation of 1 keeps the preview in landscape. Without a page designer, or
        // with any other value, it is turned to portrait and zoomed to fit.
        const bool landscape = m_pageDesigner && m_pageDesigner->Orientation == 1;
        if (landscape) {
            m_prvMgn->SetOrientation(TVLPOrientation::VLPLandscape);
        } else {
            m_prvMgn->SetOrientation(TVLPOrientation::VLPPortrait);
            m_prvMgn->ZoomToFit();
        }
    } else {
        m_edPrinter1->setText(m_profiles.Printer1Name);
        setSpinValue(m_seMargin11, m_profiles.Printer1LeftMargin);
        setSpinValue(m_seMargin12, m_profiles.Printer1TopMargin);
        m_edPrinter2->setText(m_profiles.Printer2Name);
        setSpinValue(m_seMargin21, m_profiles.Printer2LeftMargin);
        setSpinValue(m_seMargin22, m_profiles.Printer2TopMargin);
        m_prvMgn->SetOrientation(TVLPOrientation::VLPPortrait);
    }
    m_prvMgn->UpdatePreview();
}

bool TfrmSetMargin::FirstProfileSelected() const
{
    return m_rbPrinter1->isChecked();
}

QAbstractSpinBox *TfrmSetMargin::leftEdit(bool first) const
{
    return first ? m_seMargin11 : m_seMargin21;
}

QAbstractSpinBox *TfrmSetMargin::topEdit(bool first) const
{
    return first ? m_seMargin12 : m_seMargin22;
}

void TfrmSetMargin::repaintPreview()
{
    // The preview may have no page image yet, and in that case nothing is repainted.
    if (TVLPCustomPage *page = m_prvMgn->PageImage())
        page->update();
}

void TfrmSetMargin::rbPrinterClick()
{
    const bool first = FirstProfileSelected();
    struct Side
    {
        QWidget *panel;
        QLineEdit *name;
        QGroupBox *group;
        QAbstractSpinBox *left;
        QAbstractSpinBox *top;
        QRadioButton *radio;
    };
    const Side sides[] = {
        {m_pnPrint1, m_edPrinter1, m_marginGroup1, m_seMargin11, m_seMargin12, m_rbPrinter1},
        {m_pnPrint2, m_edPrinter2, m_marginGroup2, m_seMargin21, m_seMargin22, m_rbPrinter2}};
    // The selected profile's panel is shown, with its fields enabled and coloured as active; the
    // other profile's panel is hidden and its group disabled.
    for (int i = 0; i < 2; ++i) {
        const Side &side = sides[i];
        // i == 0 matches profile 1 when first is true, and i == 1 matches profile 2 when it is
        // false.
        const bool selected = (i == 0) == first;
        side.group->setEnabled(selected);
        colourField(side.left, selected);
        colourField(side.top, selected);
        if (m_album) {
            // The profile belongs to the open design tab: no switching.
            side.radio->setEnabled(selected);
        } else {
            // Outside album mode the name field takes the same enabled state and colour as the
            // offsets.
            side.name->setEnabled(selected);
            colourField(side.name, selected);
        }
        side.panel->setVisible(selected);
    }
    // Album mode turns the preview to landscape after every switch.
    if (m_album)
        m_prvMgn->SetOrientation(TVLPOrientation::VLPLandscape);
}

void TfrmSetMargin::SpinEditChange(QAbstractSpinBox *edit)
{
    // The flag is set while a slider or field is being set from the other side, so the change
    // signal that results does not write back.
    if (m_updating)
        return;
    const bool first = edit == m_seMargin11 || edit == m_seMargin12;
    // Changes to the hidden profile's fields, such as those showValues makes, leave the preview
    // and sliders alone.
    if (first != FirstProfileSelected())
        return;
    const QString text = edit->text().trimmed();
    // An empty field or a lone minus sign is input still being typed, and it moves nothing.
    if (text.isEmpty() || text == QLatin1String("-"))
        return;
    // The number the field takes, not its text: "999" typed into a field
    // that ends at 200 moves the frame by 200.
    const double v = spinValue(edit);
    // The rollback clears the flag again when the method returns.
    QScopedValueRollback guard(m_updating, true);
    if (tagOf(edit) == kLeftTag) {
        m_prvMgn->Margins()->Left().SetMillimeters(m_baseLeft + v);
        // The slider gets the value rounded to whole millimetres, so 2.6 puts it at 3. A tenths
        // value of 450 places the frame 450 from the base, but QSlider keeps the bar at its end,
        // 200.
        m_trbLeft->setValue(static_cast<int>(Round(v)));
    } else {
        m_prvMgn->Margins()->Top().SetMillimeters(m_baseTop + v);
        m_trbTop->setValue(static_cast<int>(Round(v)));
    }
    repaintPreview();
}

void TfrmSetMargin::SpinEditExit(QAbstractSpinBox *edit)
{
    // A field left empty is set to 0 on leaving. For the selected profile, the change signal this
    // fires moves the frame back to the base margin.
    if (edit->text().trimmed().isEmpty())
        setSpinValue(edit, 0);
}

void TfrmSetMargin::TrackBarChange(QSlider *bar)
{
    if (m_updating)
        return;
    QScopedValueRollback guard(m_updating, true);
    // Slider values are whole millimetres, so a tenths field receives a value such as 7 as 7.0.
    const int p = bar->value();
    const bool first = FirstProfileSelected();
    if (bar == m_trbLeft) {
        m_prvMgn->Margins()->Left().SetMillimeters(m_baseLeft + p);
        // Only the selected profile's field is set, and its own change signal returns early
        // because m_updating is set.
        setSpinValue(leftEdit(first), p);
    } else {
        m_prvMgn->Margins()->Top().SetMillimeters(m_baseTop + p);
        setSpinValue(topEdit(first), p);
    }
    repaintPreview();
}

void TfrmSetMargin::NameEditChange(QLineEdit *edit)
{
    // In album mode the page name stays on the first radio button, while the second button still
    // follows its name field.
    if (edit == m_edPrinter1 && !m_album)
        m_rbPrinter1->setText(edit->text());
    else if (edit == m_edPrinter2)
        m_rbPrinter2->setText(edit->text());
}

void TfrmSetMargin::accept()
{
    // The dialog closes only when the values were saved; otherwise it stays open and keeps them.
    if (btOKClick())
        QDialog::accept();
}

void TfrmSetMargin::showTakenValues()
{
    // OK and the test print are tool buttons, which leave the focus in a
    // field still being typed in: it shows what it took before that is used.
    for (QAbstractSpinBox *edit : {m_seMargin11, m_seMargin12, m_seMargin21, m_seMargin22})
        edit->interpretText();
}

bool TfrmSetMargin::btOKClick()
{
    // Fields still being typed in are interpreted first, so the values read below are the ones
    // those fields show.
    showTakenValues();
    const double v11 = spinValue(m_seMargin11);
    const double v12 = spinValue(m_seMargin12);
    const double v21 = spinValue(m_seMargin21);
    const double v22 = spinValue(m_seMargin22);
    const bool first = FirstProfileSelected();

    // Changes go into a copy, and m_profiles is replaced only after the store has accepted every
    // value.
    PrinterProfiles next = m_profiles;
    next.ActivePrinter = first ? kPrinter1 : kPrinter2;
    next.Printer1Name = m_edPrinter1->text();
    next.Printer2Name = m_edPrinter2->text();
    TVLDesignerModel *designer = m_pageDesigner;
    QString storedName1 = next.Printer1Name;
    QString storedName2 = next.Printer2Name;
    if (m_album) {
        // Back from the quarter turn of the landscape page.
        next.Printer1LeftMargin = negated(v12);
        next.Printer1TopMargin = v11;
        next.Printer2LeftMargin = negated(v22);
        next.Printer2TopMargin = v21;
        // In album mode fixed names are stored, while next keeps the texts of the name fields.
        storedName1 = QStringLiteral("Printer 1");
        storedName2 = QStringLiteral("Printer 2");
        // The cover profile's offsets go to the cover designer, and the page profile's go to the
        // page designer.
        if (!first)
            designer = m_coverDesigner;
    } else {
        next.Printer1LeftMargin = v11;
        next.Printer1TopMargin = v12;
        next.Printer2LeftMargin = v21;
        next.Printer2TopMargin = v22;
    }

    const QString key = m_album ? kAlbumKey : kPhotoKey;
    const std::unique_ptr<SettingsStore> store = SettingsStore::open(key, true);
    // The && chain stops at the first failed write and leaves the later values unwritten; a store
    // that cannot be opened also counts as a failure.
    const bool stored = store && store->writeString(QStringLiteral("ActivePrinter"), next.ActivePrinter) &&
                        store->writeString(QStringLiteral("Printer1"), storedName1) &&
                        store->writeFloat(QStringLiteral("Printer1_LeftMargin"), next.Printer1LeftMargin) &&
                        store->writeFloat(QStringLiteral("Printer1_TopMargin"), next.Printer1TopMargin) &&
                        store->writeString(QStringLiteral("Printer2"), storedName2) &&
                        store->writeFloat(QStringLiteral("Printer2_LeftMargin"), next.Printer2LeftMargin) &&
                        store->writeFloat(QStringLiteral("Printer2_TopMargin"), next.Printer2TopMargin);
    if (!stored) {
        // Nothing is applied: closing as if saved would lose the user's values.
        Prompter::current().ask(this, QStringLiteral("오류"),
                                QStringLiteral("여백 설정을 저장하지 못했습니다.\n%1")
                                    .arg(QDir::toNativeSeparators(SettingsStore::fileForKey(key))),
                                Prompter::Icon::Error, Prompter::Buttons::Ok);
        return false;
    }

    if (designer) {
        // Only the selected profile's offsets reach the designer; when there is no designer, this
        // step is skipped.
        designer->Print.PrinterOffsetX = first ? next.Printer1LeftMargin : next.Printer2LeftMargin;
        designer->Print.PrinterOffsetY = first ? next.Printer1TopMargin : next.Printer2TopMargin;
    }
    m_profiles = next;
    // The signal is emitted after m_profiles holds the new values.
    if (m_album)
        emit PreparePrintPreview();
    return true;
}
