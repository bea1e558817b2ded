/*
 * Builds the word-art property dialog, a form of edit rows, two pages switched by the kind list,
 * and shadow rows. It also keeps its controls in step and moves values between the dialog and a
 * TVLWordArt. fillFrom loads the object's values and then calls FormShow, which runs each sync
 * handler once so that the sliders, the shown page and the greyed controls match the loaded
 * values. Each spin box and its slider drive each other through m_sliderLink, which stops a slider
 * from clamping a typed angle. writeBack copies everything back and keeps a fractional shadow
 * distance when its box is untouched.
 */
#include "designlib/designer/dialogs/wordartinfo.h"

#include "designlib/designer/dialogs/labelinfo.h"
#include "designlib/objects/texttable.h"
#include "designlib/objects/wordart.h"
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
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Whole numbers without limits of their own.
QSpinBox *freeSpin(const char *name, QWidget *parent)
{
    // The wide range lets stored values such as an angle of 400 load without being clamped by the
    // spin box.
    auto *spin = named(new NumberSpinBox(parent), name);
    spin->setRange(-1000000, 1000000);
    return spin;
}

QSlider *angleSlider(const char *name, QWidget *parent)
{
    auto *slider = named(new QSlider(Qt::Horizontal, parent), name);
    // The 0 to 359 range, with ticks every 180, matches the scale labels that scaledSlider places
    // under the slider.
    slider->setRange(0, 359);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(180);
    return slider;
}

// The slider with its "0", "180", "359" scale.
QWidget *scaledSlider(QSlider *slider, QWidget *parent)
{
    // The labels are not tied to slider positions; the stretches only spread them to the start,
    // middle and end.
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(slider);
    auto *scale = new QHBoxLayout;
    scale->addWidget(new QLabel(QStringLiteral("0"), box));
    scale->addStretch();
    scale->addWidget(new QLabel(QStringLiteral("180"), box));
    scale->addStretch();
    scale->addWidget(new QLabel(QStringLiteral("359"), box));
    column->addLayout(scale);
    return box;
}

} // namespace

// Disabling also gives the spin box a silver background, and enabling clears the style sheet
// again.
void setSpinEnabled(QSpinBox *spin, bool enabled)
{
    spin->setEnabled(enabled);
    spin->setStyleSheet(enabled ? QString() : QStringLiteral("QSpinBox { background: silver; }"));
}

// The build order matters. PageControl1 must exist before the page builders, which parent their
// pages to it, and connectHandlers runs last, once every widget it connects exists.
TfrmWordArtInfo::TfrmWordArtInfo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWordArtInfo"));
    setWindowTitle(QStringLiteral("워드아트 등록정보"));
    auto *column = new QVBoxLayout(this);
    column->addLayout(buildTextRows());

    // The two pages show no tabs: the kind list switches them.
    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addWidget(buildLinePage());
    PageControl1->addWidget(buildArcPage());
    column->addWidget(PageControl1);

    column->addLayout(buildShadowRows());
    column->addLayout(okCancelRow(this, btOk, btCancel));
    connectHandlers();
}

// Text, kind and font.
QGridLayout *TfrmWordArtInfo::buildTextRows()
{
    auto *top = new QGridLayout;
    top->addWidget(namedTextLabel(QStringLiteral("Label3"), 43, this), 0, 0);
    edText = new QLineEdit(this);
    edText->setObjectName(QStringLiteral("edText"));
    top->addWidget(edText, 0, 1, 1, 2);
    top->addWidget(namedTextLabel(QStringLiteral("Label1"), 155, this), 1, 0);
    cbWordartType = new QComboBox(this);
    cbWordartType->setObjectName(QStringLiteral("cbWordartType"));
    // fillFrom selects an item by the WordartType value, and writeBack casts the index back, so
    // the item order must follow that type's values.
    cbWordartType->addItems({QStringLiteral("일반"), QStringLiteral("원형(CD라벨)")});
    top->addWidget(cbWordartType, 1, 1);
    btFont = new QPushButton(GetLanguageText(72), this);
    btFont->setObjectName(QStringLiteral("btFont"));
    top->addWidget(btFont, 1, 2);
    return top;
}

// The page of text on a straight line: its angle.
QWidget *TfrmWordArtInfo::buildLinePage()
{
    auto *linePage = new QWidget(PageControl1);
    auto *lineGrid = new QGridLayout(linePage);
    lineGrid->addWidget(namedTextLabel(QStringLiteral("Label2"), 75, linePage), 0, 0);
    seAngle = freeSpin("seAngle", linePage);
    lineGrid->addWidget(seAngle, 0, 1);
    Slider1 = angleSlider("Slider1", linePage);
    lineGrid->addWidget(scaledSlider(Slider1, linePage), 0, 2);
    // Alignment travels through the dialog but is not offered.
    auto *alignBox = new QGroupBox(GetLanguageText(97), linePage);
    alignBox->setObjectName(QStringLiteral("rgAlignment"));
    rgAlignment = new QButtonGroup(alignBox);
    auto *alignRow = new QHBoxLayout(alignBox);
    // Button ids 0, 1 and 2 index the alignments table in writeBack: left, centre, right.
    for (int i = 0; i < 3; ++i) {
        auto *b = new QRadioButton(GetLanguageText(162 + i), alignBox);
        rgAlignment->addButton(b, i);
        alignRow->addWidget(b);
    }
    // The group is hidden, but it is still filled and read, so a loaded alignment goes back to the
    // object.
    alignBox->setVisible(false);
    lineGrid->addWidget(alignBox, 1, 0, 1, 3);
    return linePage;
}

// The page of text round a circle: where it starts, which way it runs.
QWidget *TfrmWordArtInfo::buildArcPage()
{
    auto *arcPage = new QWidget(PageControl1);
    auto *arcGrid = new QGridLayout(arcPage);
    arcGrid->addWidget(namedTextLabel(QStringLiteral("Label4"), 156, arcPage), 0, 0);
    seRotateAngle = freeSpin("seRotateAngle", arcPage);
    arcGrid->addWidget(seRotateAngle, 0, 1);
    Slider2 = angleSlider("Slider2", arcPage);
    arcGrid->addWidget(scaledSlider(Slider2, arcPage), 0, 2);
    arcGrid->addWidget(namedTextLabel(QStringLiteral("Label5"), 76, arcPage), 1, 0);
    // The two direction buttons share a parent and have no group of their own; Qt's automatic
    // exclusivity among sibling radio buttons keeps only one checked.
    rbCW = new QRadioButton(GetLanguageText(77), arcPage);
    rbCW->setObjectName(QStringLiteral("rbCW"));
    rbCCW = new QRadioButton(GetLanguageText(78), arcPage);
    rbCCW->setObjectName(QStringLiteral("rbCCW"));
    arcGrid->addWidget(rbCW, 1, 1);
    arcGrid->addWidget(rbCCW, 1, 2);
    cbGuide = new QCheckBox(GetLanguageText(79), arcPage);
    cbGuide->setObjectName(QStringLiteral("cbGuide"));
    arcGrid->addWidget(cbGuide, 2, 1);
    return arcPage;
}

// The plain shadow and the stepped 3-D one.
QGridLayout *TfrmWordArtInfo::buildShadowRows()
{
    auto *shadow = new QGridLayout;
    cbShowShadow = new QCheckBox(GetLanguageText(158), this);
    cbShowShadow->setObjectName(QStringLiteral("cbShowShadow"));
    shadow->addWidget(cbShowShadow, 0, 0, 1, 2);
    // The labels are kept as members because the shadow handlers enable and disable them along
    // with their controls.
    Label8 = namedTextLabel(QStringLiteral("Label8"), 108, this);
    btnColor1 = new TColorButton(this);
    btnColor1->setObjectName(QStringLiteral("btnColor1"));
    Label6 = namedTextLabel(QStringLiteral("Label6"), 75, this);
    seShadowAngle = freeSpin("seShadowAngle", this);
    Label7 = namedTextLabel(QStringLiteral("Label7"), 159, this);
    seShadowDistance = freeSpin("seShadowDistance", this);
    shadow->addWidget(Label8, 1, 0);
    shadow->addWidget(btnColor1, 1, 1);
    shadow->addWidget(Label6, 1, 2);
    shadow->addWidget(seShadowAngle, 1, 3);
    shadow->addWidget(Label7, 1, 4);
    shadow->addWidget(seShadowDistance, 1, 5);
    cbShadow3D = new QCheckBox(GetLanguageText(160), this);
    cbShadow3D->setObjectName(QStringLiteral("cbShadow3D"));
    shadow->addWidget(cbShadow3D, 2, 0, 1, 2);
    Label10 = namedTextLabel(QStringLiteral("Label10"), 108, this);
    btnColor2 = new TColorButton(this);
    btnColor2->setObjectName(QStringLiteral("btnColor2"));
    Label9 = namedTextLabel(QStringLiteral("Label9"), 161, this);
    seTotal3DStep = freeSpin("seTotal3DStep", this);
    shadow->addWidget(Label10, 3, 0);
    shadow->addWidget(btnColor2, 3, 1);
    shadow->addWidget(Label9, 3, 2);
    shadow->addWidget(seTotal3DStep, 3, 3);
    return shadow;
}

void TfrmWordArtInfo::connectHandlers()
{
    // The check boxes are connected through clicked, which setChecked does not emit, so fillFrom
    // and FormShow call those handlers directly. The spin boxes, sliders and combo box react to
    // changes made in code as well.
    connect(btFont, &QPushButton::clicked, this, &TfrmWordArtInfo::btFontClick);
    connect(seAngle, &QSpinBox::valueChanged, this, &TfrmWordArtInfo::seAngleChange);
    connect(Slider1, &QSlider::valueChanged, this, &TfrmWordArtInfo::Slider1Change);
    connect(seRotateAngle, &QSpinBox::valueChanged, this, &TfrmWordArtInfo::seRotateAngleChange);
    connect(Slider2, &QSlider::valueChanged, this, &TfrmWordArtInfo::Slider2Change);
    connect(cbWordartType, &QComboBox::currentIndexChanged, this, &TfrmWordArtInfo::cbWordartTypeChange);
    connect(cbShowShadow, &QCheckBox::clicked, this, &TfrmWordArtInfo::cbShowShadowClick);
    connect(cbShadow3D, &QCheckBox::clicked, this, &TfrmWordArtInfo::cbShadow3DClick);
}

void TfrmWordArtInfo::FormShow()
{
    // A value loaded equal to a spin box's previous value emits no valueChanged, so these calls
    // are what bring the sliders and the page in line.
    seAngleChange();
    seRotateAngleChange();
    cbWordartTypeChange();
    // cbShowShadowClick goes last because it also runs cbShadow3DClick on the enabled state that
    // it has just set.
    cbShowShadowClick();
}

void TfrmWordArtInfo::btFontClick()
{
    // Only m_font changes here; the object gets the font in writeBack.
    DialogKit::pickFont(m_font, this);
}

// While a spin box pushes its value into its slider the slider does not
// write back, so a typed 400 is not cut to the slider's 359.
void TfrmWordArtInfo::seAngleChange()
{
    // Tracing 400: the slider clamps to 359 and emits valueChanged. Slider1Change finds the link
    // off and leaves the spin box at 400.
    m_sliderLink = false;
    Slider1->setValue(seAngle->value());
    m_sliderLink = true;
}

void TfrmWordArtInfo::Slider1Change()
{
    // A moved slider sets the spin box, whose handler sets the slider to the same value; that
    // emits nothing, so the pair does not loop.
    if (m_sliderLink)
        seAngle->setValue(Slider1->value());
}

void TfrmWordArtInfo::seRotateAngleChange()
{
    m_sliderLink = false;
    Slider2->setValue(seRotateAngle->value());
    m_sliderLink = true;
}

void TfrmWordArtInfo::Slider2Change()
{
    if (m_sliderLink)
        seRotateAngle->setValue(Slider2->value());
}

void TfrmWordArtInfo::cbWordartTypeChange()
{
    // An index of -1, when no item is selected, or one past the pages leaves the current page
    // shown.
    const int page = cbWordartType->currentIndex();
    if (page >= 0 && page < PageControl1->count())
        PageControl1->setCurrentIndex(page);
}

void TfrmWordArtInfo::cbShowShadowClick()
{
    const bool on = cbShowShadow->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{Label8, Label6, Label7, btnColor1, cbShadow3D})
        w->setEnabled(on);
    setSpinEnabled(seShadowAngle, on);
    setSpinEnabled(seShadowDistance, on);
    // With the shadow off, cbShadow3D is now disabled, so the stepped controls are greyed even
    // though it is still ticked.
    cbShadow3DClick();
}

void TfrmWordArtInfo::cbShadow3DClick()
{
    // Both conditions are needed: a ticked stepped shadow under a shadow that is switched off
    // stays greyed.
    const bool on = cbShadow3D->isEnabled() && cbShadow3D->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{Label9, Label10, btnColor2})
        w->setEnabled(on);
    setSpinEnabled(seTotal3DStep, on);
}

void TfrmWordArtInfo::fillFrom(const TVLWordArt &object)
{
    setWindowTitle(object.KindName() + GetLanguageText(15));
    edText->setText(object.Caption());
    cbWordartType->setCurrentIndex(static_cast<int>(object.WordartType()));
    m_font = object.Font();
    // Left gives button 0 and right gives 2; every other alignment shows as the centre button 1.
    const int align = object.Alignment() == TAlignment::taLeftJustify    ? 0
                      : object.Alignment() == TAlignment::taRightJustify ? 2
                                                                         : 1;
    rgAlignment->button(align)->setChecked(true);
    seAngle->setValue(object.Angle());
    seRotateAngle->setValue(object.RotateAngle());
    (object.ArcDirection() == TArcDirection::adCCW ? rbCCW : rbCW)->setChecked(true);
    cbGuide->setChecked(object.ShowGuide());
    cbShowShadow->setChecked(object.ShowShadow());
    btnColor1->setColor(object.ShadowColor());
    seShadowAngle->setValue(object.ShadowAngle());
    // The box holds whole numbers, so 1.5 shows as 2; writeBack compares against the same
    // rounding.
    seShadowDistance->setValue(static_cast<int>(Round(object.ShadowDistance())));
    cbShadow3D->setChecked(object.Shadow3D());
    btnColor2->setColor(object.Shadow3DColor());
    seTotal3DStep->setValue(object.Total3DStep());
    FormShow();
}

void TfrmWordArtInfo::writeBack(TVLWordArt &object) const
{
    object.SetCaption(edText->text());
    // An index of -1, when no item is selected, leaves the object's kind as it is.
    if (cbWordartType->currentIndex() >= 0)
        object.SetWordartType(static_cast<TWordArtType>(cbWordartType->currentIndex()));
    static constexpr TAlignment alignments[] = {TAlignment::taLeftJustify, TAlignment::taCenter,
                                                TAlignment::taRightJustify};
    // checkedId is -1 when no button is checked, and it must not index the table.
    if (rgAlignment->checkedId() >= 0)
        object.SetAlignment(alignments[rgAlignment->checkedId()]);
    object.SetFont(m_font);
    // Both angles go in as typed; the dialog does not limit them to the sliders' 0 to 359.
    object.SetAngleAsEntered(seAngle->value());
    object.SetRotateAngleAsEntered(seRotateAngle->value());
    // When neither direction button is checked, the object gets counter-clockwise.
    object.SetArcDirection(rbCW->isChecked() ? TArcDirection::adCW : TArcDirection::adCCW);
    object.SetShowGuide(cbGuide->isChecked());
    object.SetShowShadow(cbShowShadow->isChecked());
    object.SetShadow3D(cbShadow3D->isChecked());
    object.SetShadowColor(btnColor1->color());
    object.SetShadowAngle(seShadowAngle->value());
    // The distance is shown in whole millimetres; an untouched box keeps
    // the stored fraction.
    if (seShadowDistance->value() != static_cast<int>(Round(object.ShadowDistance())))
        object.SetShadowDistance(seShadowDistance->value());
    object.SetShadow3DColor(btnColor2->color());
    object.SetTotal3DStep(seTotal3DStep->value());
}
