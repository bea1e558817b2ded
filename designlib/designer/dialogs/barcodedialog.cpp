/*
 * Builds the barcode properties dialog around a live TEan preview, with four group boxes for the
 * value source, font and colour, preview and export. Widgets are created here and later looked up
 * by object name with findChild, so the names given to named() tie the builders, ApplyTexts and
 * the handlers together. editBarcode loads a TVLBarcode into the controls and the preview and runs
 * the dialog modally. On acceptance it records one undo step and writes the preview's settings and
 * the chosen value source back to the object. Handlers push each edit straight into m_ean, and
 * m_active keeps typed barcode text out of the preview except while the dialog runs.
 */
#include "designlib/designer/dialogs/barcodedialog.h"
#include "designlib/designer/surface/designermodel.h"

#include "designlib/objects/barcode/eanwidget.h"
#include "designlib/objects/barcodeobject.h"
#include "designlib/objects/datasource.h"
#include "designlib/objects/texttable.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/named.h"
#include "platform/ui/numberbox.h"
#include "platform/ui/prompter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// Value the preview is given when a new barcode is being created; see editBarcode.
constexpr const char *kNewSample = "9771210107001";
constexpr int kPreviewHeight = 135;
// Form background, applied through the window palette below.
constexpr TColor kFormColor = 15391436;

QLabel *MakeLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = named(new QLabel(parent), name);
    label->setText(text);
    return label;
}

// Looks up interface text by number; ApplyTexts uses it to fill captions.
QString Text(std::uint32_t number)
{
    return GetLanguageText(number);
}

void ShowColour(QPushButton *button, TColor color)
{
    const QColor c = toQColor(color);
    // The colour is shown as the button's stylesheet background; name() gives the #rrggbb form.
    button->setStyleSheet(QStringLiteral("background-color: %1").arg(c.name()));
}

QSpinBox *MakeSpin(const char *name, QWidget *parent, int minimum)
{
    auto *spin = named(new NumberSpinBox(parent), name);
    // Each caller chooses the minimum: -999999999 for the start, end and step numbers and 0 for
    // the number width.
    spin->setRange(minimum, 999999999);
    return spin;
}

// The fields a barcode may be bound to: the selection and group-number
// columns the programs add to every data set are left out.
bool Bindable(const QString &field)
{
    // Exact, case-sensitive comparison; every other field name is offered in cbFields.
    return field != QStringLiteral("선택") && field != QStringLiteral("그룹일련번호") &&
           field != QStringLiteral("구성원일련번호");
}

} // namespace

TfrmBarCode::TfrmBarCode(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBarCode"));
    resize(690, 558);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(kFormColor));
    setPalette(pal);
    // Without auto-fill the Window colour set in the palette would not be painted behind the form.
    setAutoFillBackground(true);

    auto *grid = new QGridLayout(this);
    auto *general = named(new QGroupBox(this), "GroupBox3");
    auto *fontColour = named(new QGroupBox(this), "GroupBox1");
    auto *preview = named(new QGroupBox(this), "GroupBox4");
    auto *exportBox = named(new QGroupBox(this), "GroupBox2");
    grid->addWidget(general, 0, 0);
    grid->addWidget(fontColour, 0, 1);
    grid->addWidget(preview, 1, 0);
    grid->addWidget(exportBox, 1, 1);
    // The builders must run before ApplyTexts and the lookups further down, which expect every
    // named widget to exist.
    buildGeneral(general);
    buildFontAndColour(fontColour);
    buildExport(exportBox);

    auto *previewLayout = new QVBoxLayout(preview);
    auto *panel = named(new QFrame(preview), "Panel1");
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    // The panel height leaves a two-pixel border around the preview placed at (2, 2): 135 + 4 =
    // 139.
    panel->setMinimumSize(272, kPreviewHeight + 4);
    previewLayout->addWidget(panel);
    m_ean = new TEan(panel);
    m_ean->setObjectName(QStringLiteral("eaBarCode"));
    m_ean->move(2, 2);
    m_ean->SetShowLabels(true);
    m_ean->SetStartStopLines(false);
    CanvasFont eanFont = m_ean->Font();
    eanFont.name = QStringLiteral("Arial");
    eanFont.size = 16; // 21 pixels at 96 per inch
    m_ean->SetFont(eanFont);
    // These are the starting bounds only; applyWidthRule sizes the preview again whenever its
    // value, type, labels or angle change.
    m_ean->SetBounds(kBarcodeNarrowWidth, kPreviewHeight);
    // Each value change inside the preview, including those made by SetBarCode from the handlers,
    // re-applies the width rule.
    m_ean->OnChangeBarCode = [this] { eaBarCodeChangeBarCode(); };

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *ok = named(new QPushButton(this), "btOK");
    auto *cancel = named(new QPushButton(this), "btCancel");
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Captions are set only after every named widget exists, since ApplyTexts finds them by name.
    ApplyTexts();
    // FormCreate: the symbology list, EAN 13 chosen, the export path in the
    // user's documents folder.
    QStringList names;
    TCustomEAN::ListBarcodeTypes(names, true);
    auto *types = findChild<QComboBox *>(QStringLiteral("cbBarCodeType"));
    types->addItems(names);
    // The combo's order follows the TTypBarCode ordinals, because cbBarCodeTypeChange casts the
    // row index back to a type.
    types->setCurrentIndex(bcEan13);
    // The default export path ends in .wmf to match the metafile choice checked in buildExport.
    findChild<QLineEdit *>(QStringLiteral("FilenameEdit1"))
        ->setText(
            QDir::toNativeSeparators(QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                         .filePath(QStringLiteral("barcode.wmf"))));
    // RadioClick enables only the fixed-value edit, since rbFixed starts checked. RadioGroup2Click
    // disables the path, because no destination is checked yet and DestinationIndex returns -1.
    RadioClick();
    RadioGroup2Click();
}

TfrmBarCode::~TfrmBarCode() = default;

void TfrmBarCode::buildGeneral(QGroupBox *box)
{
    auto *g = new QGridLayout(box);
    g->addWidget(MakeLabel("Label1", {}, box), 0, 0);
    auto *types = named(new QComboBox(box), "cbBarCodeType");
    g->addWidget(types, 0, 1, 1, 3);
    // activated fires only on a user choice, so the setCurrentIndex calls in the constructor and
    // FormShow do not change the preview's type.
    connect(types, &QComboBox::activated, this, [this] { cbBarCodeTypeChange(); });

    auto *fixed = named(new QRadioButton(box), "rbFixed");
    fixed->setChecked(true);
    g->addWidget(fixed, 1, 0, 1, 4);
    g->addWidget(MakeLabel("Label2", {}, box), 2, 0);
    auto *value = named(new QLineEdit(box), "edBarCode");
    g->addWidget(value, 2, 1, 1, 3);
    // textChanged also fires on setText from code, which is why FormShow and cbBarCodeTypeChange
    // block this edit's signals and edBarCodeChange checks m_active.
    connect(value, &QLineEdit::textChanged, this, [this] { edBarCodeChange(); });

    auto *field = named(new QRadioButton(box), "rbField");
    g->addWidget(field, 3, 0, 1, 4);
    g->addWidget(MakeLabel("Label3", {}, box), 4, 0);
    g->addWidget(named(new QComboBox(box), "cbFields"), 4, 1, 1, 3);

    auto *serial = named(new QRadioButton(box), "rbSerial");
    g->addWidget(serial, 5, 0, 1, 4);
    // Each source radio re-evaluates which inputs are enabled and rebuilds the preview value for
    // that source.
    for (QRadioButton *radio : {fixed, field, serial})
        connect(radio, &QRadioButton::clicked, this, [this] { RadioClick(); });

    g->addWidget(MakeLabel("Label4", {}, box), 6, 0);
    auto *prefix = named(new QLineEdit(box), "edPrefix");
    g->addWidget(prefix, 6, 1);
    g->addWidget(MakeLabel("Label13", {}, box), 6, 2);
    auto *suffix = named(new QLineEdit(box), "edSuffix");
    g->addWidget(suffix, 6, 3);
    g->addWidget(MakeLabel("Label11", {}, box), 7, 0);
    auto *start = MakeSpin("seStartNo", box, -999999999);
    g->addWidget(start, 7, 1);
    auto *tilde = MakeLabel("Label14", QStringLiteral("~"), box);
    auto *end = MakeSpin("seEndNo", box, -999999999);
    // The end number and its tilde are never placed in the layout and stay hidden. seEndNo is
    // still loaded and saved by editBarcode and kept at least at the start number by
    // edPrefixChange.
    tilde->setVisible(false);
    end->setVisible(false);
    g->addWidget(MakeLabel("Label15", {}, box), 7, 2);
    g->addWidget(MakeSpin("seStepNo", box, -999999999), 7, 3);
    auto *padding = named(new QCheckBox(box), "cbPaddingZero");
    g->addWidget(padding, 8, 0, 1, 4);
    g->addWidget(MakeLabel("Label12", QStringLiteral("일련번호 자리수:"), box), 9, 0);
    auto *width = MakeSpin("seNumberWidth", box, 0);
    g->addWidget(width, 9, 1);
    connect(padding, &QCheckBox::clicked, this, [this] { cbPaddingZeroClick(); });
    // A change to the prefix, suffix, start number or width rebuilds the preview value. The step
    // is not connected, since the preview shows only the first number.
    for (QLineEdit *edit : {prefix, suffix})
        connect(edit, &QLineEdit::textChanged, this, [this] { edPrefixChange(); });
    for (QSpinBox *spin : {start, width})
        connect(spin, &QSpinBox::valueChanged, this, [this] { edPrefixChange(); });
}

void TfrmBarCode::buildFontAndColour(QGroupBox *box)
{
    auto *g = new QGridLayout(box);
    g->addWidget(MakeLabel("Label9", {}, box), 0, 0, 1, 2);
    g->addWidget(MakeLabel("Label7", {}, box), 1, 0);
    auto *fontButton = named(new QPushButton(box), "BitBtn3");
    g->addWidget(fontButton, 1, 1);
    connect(fontButton, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    g->addWidget(MakeLabel("Label8", {}, box), 2, 0, 1, 2);
    g->addWidget(MakeLabel("Label5", {}, box), 3, 0);
    auto *back = named(new QPushButton(box), "cmbBackColor");
    g->addWidget(back, 3, 1);
    g->addWidget(MakeLabel("Label6", {}, box), 4, 0);
    auto *bars = named(new QPushButton(box), "cmbBarColor");
    g->addWidget(bars, 4, 1);
    connect(back, &QPushButton::clicked, this, [this] { pickColour(true); });
    connect(bars, &QPushButton::clicked, this, [this] { pickColour(false); });
    g->addWidget(MakeLabel("Label10", {}, box), 5, 0, 1, 2);
    auto *labels = named(new QCheckBox(box), "CheckBox1");
    auto *guards = named(new QCheckBox(box), "CheckBox2");
    auto *transparent = named(new QCheckBox(box), "CheckBox4");
    g->addWidget(labels, 6, 0, 1, 2);
    g->addWidget(guards, 7, 0, 1, 2);
    g->addWidget(transparent, 8, 0, 1, 2);
    connect(labels, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    connect(guards, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    connect(transparent, &QCheckBox::clicked, this, [this] { CheckBox4Click(); });
    g->addWidget(MakeLabel("Label16", {}, box), 9, 0);
    auto *rotation = named(new QComboBox(box), "cmbBarRot");
    // Editable, so angles other than the four listed can be typed.
    rotation->setEditable(true);
    rotation->addItems(
        {QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("180"), QStringLiteral("270")});
    rotation->setCurrentText(QStringLiteral("0"));
    g->addWidget(rotation, 9, 1);
    connect(rotation, &QComboBox::currentTextChanged, this, [this] { cmbBarRotChange(); });
    // Whole degrees only, refused keys said so; the bars turn in quarters,
    // and the box shows the turn they took once it is left.
    rotation->setInsertPolicy(QComboBox::NoInsert);
    QLineEdit *angle = rotation->lineEdit();
    // The pattern allows an optional minus and up to six digits, so "" and "-" are accepted while
    // typing. cmbBarRotChange reads "" as 0 and leaves the angle alone for "-".
    angle->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]{0,6}")), rotation));
    NumberEntry::GuardKeys(*rotation, *angle,
                           [] { return QStringLiteral("회전 각도는 정수로 입력하십시오."); });
    // Once editing ends, the box shows the angle the preview actually holds, which replaces a
    // typed value the preview turned differently.
    connect(angle, &QLineEdit::editingFinished, this,
            [this, rotation] { rotation->setCurrentText(QString::number(m_ean->Angle())); });
    // These starting colours hold only until FormShow copies the preview's own colours in.
    m_backColor = clWhite;
    m_barColor = clBlack;
    ShowColour(back, m_backColor);
    ShowColour(bars, m_barColor);
}

void TfrmBarCode::buildExport(QGroupBox *box)
{
    auto *v = new QVBoxLayout(box);
    auto *format = named(new QGroupBox(box), "RadioGroup1");
    auto *formatLayout = new QVBoxLayout(format);
    auto *bitmap = named(new QRadioButton(format), "RadioGroup1Item0");
    auto *metafile = named(new QRadioButton(format), "RadioGroup1Item1");
    bitmap->setText(QStringLiteral("Bitmap File(*.bmp)"));
    metafile->setText(QStringLiteral("Meta File(*.wmf)"));
    // The metafile is the default format, matching the .wmf path the constructor sets.
    metafile->setChecked(true);
    formatLayout->addWidget(bitmap);
    formatLayout->addWidget(metafile);
    v->addWidget(format);
    for (QRadioButton *radio : {bitmap, metafile})
        connect(radio, &QRadioButton::clicked, this, [this] { RadioGroup1Click(); });

    auto *destination = named(new QGroupBox(box), "RadioGroup2");
    auto *destinationLayout = new QVBoxLayout(destination);
    // An exclusive button group starts with no button checked, so DestinationIndex can return -1
    // until the user or SetDestinationIndex picks one.
    auto *group = new QButtonGroup(destination);
    group->setObjectName(QStringLiteral("RadioGroup2Buttons"));
    for (const char *name : {"RadioGroup2Item0", "RadioGroup2Item1"}) {
        auto *radio = named(new QRadioButton(destination), name);
        group->addButton(radio);
        destinationLayout->addWidget(radio);
        connect(radio, &QRadioButton::clicked, this, [this] { RadioGroup2Click(); });
    }
    v->addWidget(destination);

    auto *row = new QHBoxLayout;
    row->addWidget(MakeLabel("Label17", QStringLiteral("저장위치 :"), box));
    row->addWidget(named(new QLineEdit(box), "FilenameEdit1"), 1);
    auto *browse = named(new QPushButton(box), "FilenameEdit1Browse");
    browse->setText(QStringLiteral("..."));
    browse->setFixedWidth(28);
    row->addWidget(browse);
    connect(browse, &QPushButton::clicked, this, [this] { browseFileName(); });
    v->addLayout(row);
    auto *save = named(new QPushButton(box), "Button1");
    v->addWidget(save);
    connect(save, &QPushButton::clicked, this, [this] { Button1Click(); });
    v->addStretch();
}

void TfrmBarCode::ApplyTexts()
{
    setWindowTitle(QStringLiteral("바코드 등록정보"));
    // Each entry maps an object name to a text number. A widget that is neither a label nor a
    // button is skipped, and so is a name that finds nothing, since qobject_cast of null gives
    // null.
    const struct
    {
        const char *name;
        std::uint32_t text;
    } texts[] = {
        {"Label1", 41},    {"rbFixed", 42},          {"Label2", 43},           {"rbField", 44},
        {"Label3", 45},    {"rbSerial", 46},         {"Label4", 47},           {"Label11", 48},
        {"Label15", 49},   {"Label13", 50},          {"cbPaddingZero", 51},    {"Label9", 59},
        {"Label7", 60},    {"BitBtn3", 59},          {"Label8", 61},           {"Label5", 62},
        {"Label6", 63},    {"Label10", 64},          {"CheckBox1", 65},        {"CheckBox2", 66},
        {"CheckBox4", 67}, {"Label16", 68},          {"Button1", 53},          {"btOK", 69},
        {"btCancel", 70},  {"RadioGroup2Item0", 56}, {"RadioGroup2Item1", 57},
    };
    for (const auto &t : texts) {
        QWidget *w = findChild<QWidget *>(QLatin1String(t.name));
        if (auto *label = qobject_cast<QLabel *>(w))
            label->setText(Text(t.text));
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            button->setText(Text(t.text));
    }
    const struct
    {
        const char *name;
        std::uint32_t text;
    } boxes[] = {{"GroupBox3", 40}, {"GroupBox1", 58},   {"GroupBox4", 71},
                 {"GroupBox2", 53}, {"RadioGroup1", 54}, {"RadioGroup2", 55}};
    // Every box named here must exist, because setTitle is called on the lookup result directly.
    for (const auto &b : boxes)
        findChild<QGroupBox *>(QLatin1String(b.name))->setTitle(Text(b.text));
}

TCustomEAN &TfrmBarCode::component()
{
    return *m_ean;
}

// --- editing an object -----------------------------------------------------

bool TfrmBarCode::editBarcode(TVLBarcode &object, EditAction action)
{
    // The designer is null for an object outside a TVLDesignerModel, and then no undo record is
    // made. The snapshot is taken before anything is changed.
    auto *designer = dynamic_cast<TVLDesignerModel *>(object.Designer());
    const QByteArray before = designer ? designer->RecordOfObject(object) : QByteArray();
    findChild<QLineEdit *>(QStringLiteral("edPrefix"))->setText(object.Prefix);
    findChild<QLineEdit *>(QStringLiteral("edSuffix"))->setText(object.Suffix);
    // The serial fields are loaded before InitSource, because its RadioClick rebuilds the preview
    // value from them when the serial source is chosen.
    findChild<QSpinBox *>(QStringLiteral("seStartNo"))->setValue(static_cast<int>(object.StartNo));
    findChild<QSpinBox *>(QStringLiteral("seEndNo"))->setValue(static_cast<int>(object.EndNo));
    findChild<QSpinBox *>(QStringLiteral("seStepNo"))->setValue(static_cast<int>(object.StepNo));
    findChild<QCheckBox *>(QStringLiteral("cbPaddingZero"))->setChecked(object.PaddingZero);
    findChild<QSpinBox *>(QStringLiteral("seNumberWidth"))->setValue(object.NumberWidth);
    // When creating, the preview keeps its current settings and only takes the object's type and
    // the sample value below.
    if (action != EditAction::Create)
        object.ApplyToComponent(*m_ean);
    InitSource(object.Link().GetDataSource(), object.DataField(), static_cast<int>(object.DataGubun()));
    if (action == EditAction::Create) {
        m_ean->SetTypBarCode(object.TypBarCode);
        m_ean->SetBarCode(QString::fromLatin1(kNewSample));
    }

    // FormShow copies the preview's state into the controls with their signals blocked and clears
    // m_active. Setting m_active only after that lets only the user's typing reach the preview.
    FormShow();
    m_active = true;
    // m_runner lets the dialog run without a user; otherwise it runs through exec.
    const int result = m_runner ? m_runner(*this) : exec();
    m_active = false;
    if (result != QDialog::Accepted)
        return false;
    // A confirmed dialog is one undo step, as with every other kind.
    if (designer)
        designer->RecordDialogUndo(object, before);

    // The preview's appearance is copied back first, then the value source the radios chose.
    object.GetFromComponent(*m_ean);
    if (findChild<QRadioButton *>(QStringLiteral("rbField"))->isChecked()) {
        object.SetDataGubun(TVLDataGubun::dgField);
        object.SetDataField(findChild<QComboBox *>(QStringLiteral("cbFields"))->currentText());
        // Value becomes the link's display text, and the preview takes it only when the link has a
        // field.
        object.Value = object.Link().DisplayText();
        if (object.Link().HasField())
            m_ean->SetBarCode(object.Value);
    } else if (findChild<QRadioButton *>(QStringLiteral("rbSerial"))->isChecked()) {
        object.SetDataGubun(TVLDataGubun::dgSerial);
        object.Prefix = findChild<QLineEdit *>(QStringLiteral("edPrefix"))->text();
        object.Suffix = findChild<QLineEdit *>(QStringLiteral("edSuffix"))->text();
        object.StartNo = findChild<QSpinBox *>(QStringLiteral("seStartNo"))->value();
        object.EndNo = findChild<QSpinBox *>(QStringLiteral("seEndNo"))->value();
        object.StepNo = findChild<QSpinBox *>(QStringLiteral("seStepNo"))->value();
        object.PaddingZero = findChild<QCheckBox *>(QStringLiteral("cbPaddingZero"))->isChecked();
        object.NumberWidth = findChild<QSpinBox *>(QStringLiteral("seNumberWidth"))->value();
    } else {
        object.SetDataGubun(TVLDataGubun::dgFixed);
    }
    return true;
}

void TfrmBarCode::InitSource(const DataSource *dataSet, const QString &fieldName, int source)
{
    auto *fields = findChild<QComboBox *>(QStringLiteral("cbFields"));
    auto *fixed = findChild<QRadioButton *>(QStringLiteral("rbFixed"));
    auto *field = findChild<QRadioButton *>(QStringLiteral("rbField"));
    auto *serial = findChild<QRadioButton *>(QStringLiteral("rbSerial"));
    QRadioButton *chosen[] = {fixed, field, serial};
    // The stored source is clamped, so -1 selects fixed and 5 selects serial.
    QRadioButton *byKind = chosen[std::clamp(source, 0, 2)];
    fields->clear();
    // Without a data set, binding to a field is impossible and the fixed value is used.
    if (!dataSet) {
        field->setEnabled(false);
        fixed->setChecked(true);
    } else if (dataSet->Active()) {
        for (const QString &name : dataSet->FieldNames())
            if (Bindable(name))
                fields->addItem(name);
        field->setEnabled(true);
        // findText gives -1 when the saved field is missing or was filtered out, so the first
        // bindable field is shown instead.
        fields->setCurrentIndex(std::max(0, fields->findText(fieldName)));
        byKind->setChecked(true);
    } else {
        // With a closed data set, the field choice is enabled only for an object already bound to
        // a field. Its saved name becomes the only entry, so an accepted dialog keeps it.
        field->setEnabled(source == 1);
        if (source == 1 && !fieldName.isEmpty()) {
            fields->addItem(fieldName);
            fields->setCurrentIndex(0);
        }
        byKind->setChecked(true);
    }
    // Refreshes which inputs are enabled for the radio just checked.
    RadioClick();
}

// --- handlers --------------------------------------------------------------

void TfrmBarCode::FormShow()
{
    m_active = false;
    {
        // Signals are blocked so loading the text does not feed back into the preview.
        QSignalBlocker block(findChild<QLineEdit *>(QStringLiteral("edBarCode")));
        findChild<QLineEdit *>(QStringLiteral("edBarCode"))->setText(m_ean->BarCode());
    }
    findChild<QComboBox *>(QStringLiteral("cbBarCodeType"))->setCurrentIndex(m_ean->TypBarCode());
    findChild<QCheckBox *>(QStringLiteral("CheckBox1"))->setChecked(m_ean->ShowLabels());
    findChild<QCheckBox *>(QStringLiteral("CheckBox4"))->setChecked(m_ean->Transparent());
    m_backColor = m_ean->BackgroundColor();
    m_barColor = m_ean->LinesColor();
    ShowColour(findChild<QPushButton *>(QStringLiteral("cmbBackColor")), m_backColor);
    ShowColour(findChild<QPushButton *>(QStringLiteral("cmbBarColor")), m_barColor);
    findChild<QCheckBox *>(QStringLiteral("CheckBox2"))->setChecked(m_ean->StartStopLines());
    // Blocked so that showing the angle does not call cmbBarRotChange, which would set the angle
    // again and resize the preview.
    QSignalBlocker block(findChild<QComboBox *>(QStringLiteral("cmbBarRot")));
    findChild<QComboBox *>(QStringLiteral("cmbBarRot"))->setCurrentText(QString::number(m_ean->Angle()));
}

void TfrmBarCode::edBarCodeChange()
{
    if (m_active)
        m_ean->SetBarCode(findChild<QLineEdit *>(QStringLiteral("edBarCode"))->text());
}

void TfrmBarCode::cbBarCodeTypeChange()
{
    const int index = findChild<QComboBox *>(QStringLiteral("cbBarCodeType"))->currentIndex();
    // A row of -1 (no selection) or beyond the known types is ignored.
    if (index < 0 || index >= kBarcodeTypeCount)
        return;
    m_ean->SetTypBarCode(static_cast<TTypBarCode>(index));
    applyWidthRule();
    // Shows the value the preview holds after the type change, without sending it back through
    // edBarCodeChange.
    QSignalBlocker block(findChild<QLineEdit *>(QStringLiteral("edBarCode")));
    findChild<QLineEdit *>(QStringLiteral("edBarCode"))->setText(m_ean->BarCode());
}

void TfrmBarCode::RadioClick()
{
    const bool fixed = findChild<QRadioButton *>(QStringLiteral("rbFixed"))->isChecked();
    const bool field = findChild<QRadioButton *>(QStringLiteral("rbField"))->isChecked();
    const bool serial = findChild<QRadioButton *>(QStringLiteral("rbSerial"))->isChecked();
    findChild<QLineEdit *>(QStringLiteral("edBarCode"))->setEnabled(fixed);
    findChild<QComboBox *>(QStringLiteral("cbFields"))->setEnabled(field);
    for (const char *name : {"edPrefix", "seStartNo", "seEndNo", "seStepNo", "edSuffix", "cbPaddingZero"})
        findChild<QWidget *>(QLatin1String(name))->setEnabled(serial);
    findChild<QSpinBox *>(QStringLiteral("seNumberWidth"))
        ->setEnabled(serial && findChild<QCheckBox *>(QStringLiteral("cbPaddingZero"))->isChecked());
    // The preview value is rebuilt for fixed or serial sources; a field source leaves it as it is.
    if (fixed)
        edBarCodeChange();
    else if (serial)
        edPrefixChange();
}

void TfrmBarCode::cbPaddingZeroClick()
{
    // This ignores the source, but the checkbox itself is enabled only in serial mode.
    findChild<QSpinBox *>(QStringLiteral("seNumberWidth"))
        ->setEnabled(findChild<QCheckBox *>(QStringLiteral("cbPaddingZero"))->isChecked());
    edPrefixChange();
}

void TfrmBarCode::edPrefixChange()
{
    auto *start = findChild<QSpinBox *>(QStringLiteral("seStartNo"));
    auto *end = findChild<QSpinBox *>(QStringLiteral("seEndNo"));
    if (!start || !end)
        return; // still being built
    // The end number never stays below the start: start 10 and end 5 makes end 10.
    if (end->value() < start->value())
        end->setValue(start->value());
    auto *padding = findChild<QCheckBox *>(QStringLiteral("cbPaddingZero"));
    auto *width = findChild<QSpinBox *>(QStringLiteral("seNumberWidth"));
    auto *prefix = findChild<QLineEdit *>(QStringLiteral("edPrefix"));
    auto *suffix = findChild<QLineEdit *>(QStringLiteral("edSuffix"));
    if (!padding || !width || !prefix || !suffix || !m_ean)
        return;
    // Only the first serial value is previewed: the prefix, then the start number formatted by
    // BarcodeNumberText with the padding and width, then the suffix.
    m_ean->SetBarCode(prefix->text() +
                      BarcodeNumberText(start->value(), padding->isChecked(), width->value()) +
                      suffix->text());
}

void TfrmBarCode::CheckBox1Click()
{
    m_ean->SetShowLabels(findChild<QCheckBox *>(QStringLiteral("CheckBox1"))->isChecked());
    // Showing or hiding labels changes what the preview must fit, so its size is applied again.
    applyWidthRule();
}

void TfrmBarCode::CheckBox2Click()
{
    m_ean->SetStartStopLines(findChild<QCheckBox *>(QStringLiteral("CheckBox2"))->isChecked());
}

void TfrmBarCode::CheckBox4Click()
{
    m_ean->SetTransparent(findChild<QCheckBox *>(QStringLiteral("CheckBox4"))->isChecked());
}

void TfrmBarCode::BitBtn3Click()
{
    // Through the kit's font dialog, which opens on the face the barcode
    // draws with and keeps what the user leaves alone.
    CanvasFont font = m_ean->Font();
    if (DialogKit::pickFont(font, this))
        m_ean->SetFont(font);
}

void TfrmBarCode::pickColour(bool background)
{
    const TColor current = background ? m_backColor : m_barColor;
    // A cancelled colour dialog returns an invalid colour, and the current colour stays.
    const QColor chosen = QColorDialog::getColor(toQColor(current), this);
    if (!chosen.isValid())
        return;
    const TColor color = fromQColor(chosen);
    if (background)
        cmbBackColorColorChange(color);
    else
        cmbBarColorColorChange(color);
}

void TfrmBarCode::cmbBackColorColorChange(TColor color)
{
    m_backColor = color;
    ShowColour(findChild<QPushButton *>(QStringLiteral("cmbBackColor")), color);
    m_ean->SetBackgroundColor(color);
}

void TfrmBarCode::cmbBarColorColorChange(TColor color)
{
    m_barColor = color;
    ShowColour(findChild<QPushButton *>(QStringLiteral("cmbBarColor")), color);
    m_ean->SetLinesColor(color);
}

void TfrmBarCode::cmbBarRotChange()
{
    auto *rotation = findChild<QComboBox *>(QStringLiteral("cmbBarRot"));
    // Surrounding spaces are dropped, so " 90 " becomes 90 and an empty box means 0.
    QString text = rotation->currentText().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("0");
    bool ok = false;
    const int angle = text.toInt(&ok);
    if (!ok)
        return; // not a number yet: the angle stays
    m_ean->SetAngle(angle);
    applyWidthRule();
}

int TfrmBarCode::FormatIndex() const
{
    // Any state other than bitmap checked counts as metafile, so the result is only ever 0 or 1.
    return findChild<QRadioButton *>(QStringLiteral("RadioGroup1Item0"))->isChecked() ? 0 : 1;
}

void TfrmBarCode::SetFormatIndex(int index)
{
    // Every index other than 0 selects the metafile item.
    findChild<QRadioButton *>(QString::fromLatin1("RadioGroup1Item%1").arg(index == 0 ? 0 : 1))
        ->setChecked(true);
    RadioGroup1Click();
}

int TfrmBarCode::DestinationIndex() const
{
    if (findChild<QRadioButton *>(QStringLiteral("RadioGroup2Item0"))->isChecked())
        return 0;
    // Returns -1 while neither destination is checked, as right after construction.
    return findChild<QRadioButton *>(QStringLiteral("RadioGroup2Item1"))->isChecked() ? 1 : -1;
}

void TfrmBarCode::SetDestinationIndex(int index)
{
    findChild<QRadioButton *>(QString::fromLatin1("RadioGroup2Item%1").arg(index == 0 ? 0 : 1))
        ->setChecked(true);
    RadioGroup2Click();
}

void TfrmBarCode::RadioGroup1Click()
{
    auto *edit = findChild<QLineEdit *>(QStringLiteral("FilenameEdit1"));
    // Quotes are removed and only the last extension is replaced. With bitmap chosen,
    // "barcode.wmf" becomes "barcode.bmp", "a.tar.gz" becomes "a.tar.bmp" and "report" becomes
    // "report.bmp".
    QString name = edit->text().remove(u'"');
    const QFileInfo info(name);
    const QString base = info.suffix().isEmpty() ? name : name.left(name.size() - info.suffix().size() - 1);
    edit->setText(base + (FormatIndex() == 0 ? QStringLiteral(".bmp") : QStringLiteral(".wmf")));
}

void TfrmBarCode::RadioGroup2Click()
{
    // The path can be edited only for destination 0; the other destination and the unset state
    // (-1) both disable it.
    const bool toFile = DestinationIndex() == 0;
    for (const char *name : {"FilenameEdit1", "FilenameEdit1Browse"})
        findChild<QWidget *>(QLatin1String(name))->setEnabled(toFile);
}

void TfrmBarCode::browseFileName()
{
    auto *edit = findChild<QLineEdit *>(QStringLiteral("FilenameEdit1"));
    // The filter that matches the current format is preselected. DontConfirmOverwrite means the
    // dialog does not ask about an existing file.
    QString filter = FormatIndex() == 0 ? QStringLiteral("Bitmap file (*.bmp)")
                                        : QStringLiteral("Windows metafile (*.wmf)");
    const QString name = QFileDialog::getSaveFileName(
        this, {}, edit->text(), QStringLiteral("Bitmap file (*.bmp);;Windows metafile (*.wmf)"), &filter,
        QFileDialog::DontConfirmOverwrite);
    if (!name.isEmpty())
        edit->setText(QDir::toNativeSeparators(name));
}

void TfrmBarCode::Button1Click()
{
    // Every destination other than the file, including the unset -1, copies the preview to the
    // clipboard in the chosen format.
    if (DestinationIndex() != 0) {
        if (FormatIndex() == 0)
            m_ean->CopyToClipboard();
        else
            m_ean->CopyMetafileToClipboard();
        return;
    }
    // Makes the extension match the chosen format before saving, so a bitmap export is written to
    // a .bmp name.
    RadioGroup1Click();
    const QString name =
        QDir::fromNativeSeparators(findChild<QLineEdit *>(QStringLiteral("FilenameEdit1"))->text());
    const BarcodeExport result = m_ean->SaveToFile(name);
    if (result == BarcodeExport::Saved)
        return;
    // A format SaveToFile cannot write and any other failure get different messages, and each
    // names the path.
    const QString text = result == BarcodeExport::UnknownKind
                             ? QStringLiteral("이 형식으로는 저장할 수 없습니다: %1").arg(name)
                             : QStringLiteral("파일을 저장할 수 없습니다: %1").arg(name);
    Prompter::current().ask(this, QStringLiteral("오류"), text, Prompter::Icon::Error, Prompter::Buttons::Ok);
}

void TfrmBarCode::eaBarCodeChangeBarCode()
{
    applyWidthRule();
}

// The preview is wide enough for the value's modules: 268 pixels, or 654
// for long values (turned with the bars).  Every barcode the designer
// renders gets this size.
void TfrmBarCode::applyWidthRule()
{
    SizeBarcodeComponent(*m_ean);
}
