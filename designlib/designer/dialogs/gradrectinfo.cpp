/*
 * Edits a gradient rectangle. fillFrom copies its colours, precision, direction and frame into the
 * controls, and writeBack copies them back, ending with StyleChanged. The frame colour, the width
 * box and their captions are enabled only while the frame box is ticked. cbShowFrameClick keeps
 * them in step, both on a click and at the end of fillFrom. The frame width is written back only
 * when the user changed it, so rounding in the spin box never alters a stored width.
 */
#include "designlib/designer/dialogs/gradrectinfo.h"

#include "designlib/designer/dialogs/labelinfo.h"
#include "designlib/objects/gradrect.h"
#include "designlib/objects/texttable.h"
#include "platform/core/numbers.h"
#include "platform/ui/colorbutton.h"
#include "platform/ui/named.h"
#include "platform/ui/numberbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmGradRectInfo::TfrmGradRectInfo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGradRectInfo"));
    setWindowTitle(QStringLiteral("그라데이션 등록정보"));
    auto *column = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    // The numbers are text-table ids for the captions; Label4 spans all four grid columns as a
    // heading.
    grid->addWidget(namedTextLabel(QStringLiteral("Label4"), 73, this), 0, 0, 1, 4);
    grid->addWidget(namedTextLabel(QStringLiteral("Label1"), 103, this), 1, 0);
    cmbStartColor = named(new TColorButton(this), "cmbStartColor");
    grid->addWidget(cmbStartColor, 1, 1);
    grid->addWidget(namedTextLabel(QStringLiteral("Label2"), 104, this), 1, 2);
    cmbEndColor = named(new TColorButton(this), "cmbEndColor");
    // A new dialog shows a white end colour until fillFrom sets the object's own.
    cmbEndColor->setColor(clWhite);
    grid->addWidget(cmbEndColor, 1, 3);
    grid->addWidget(namedTextLabel(QStringLiteral("Label3"), 105, this), 2, 0);
    cbDirection = new QComboBox(this);
    cbDirection->setObjectName(QStringLiteral("cbDirection"));
    cbDirection->addItems({QStringLiteral("왼쪽에서 오른쪽"), QStringLiteral("오른쪽에서 왼쪽"),
                           QStringLiteral("위에서 아래쪽"), QStringLiteral("아래에서 위쪽")});
    grid->addWidget(cbDirection, 2, 1, 1, 3);
    grid->addWidget(namedTextLabel(QStringLiteral("Label9"), 106, this), 3, 0);
    sePrecision = new NumberSpinBox(this);
    sePrecision->setObjectName(QStringLiteral("sePrecision"));
    // 100 is only the value shown before fillFrom replaces it.
    sePrecision->setRange(-100000, 100000);
    sePrecision->setValue(100);
    grid->addWidget(sePrecision, 3, 1);

    cbShowFrame = new QCheckBox(GetLanguageText(107), this);
    cbShowFrame->setObjectName(QStringLiteral("cbShowFrame"));
    grid->addWidget(cbShowFrame, 4, 0, 1, 4);
    Label5 = namedTextLabel(QStringLiteral("Label5"), 108, this);
    grid->addWidget(Label5, 5, 0);
    cmbFrameColor = named(new TColorButton(this), "cmbFrameColor");
    grid->addWidget(cmbFrameColor, 5, 1);
    Label6 = namedTextLabel(QStringLiteral("Label6"), 109, this);
    grid->addWidget(Label6, 6, 0);
    seFrameWidth = new DecimalSpinBox(this);
    seFrameWidth->setObjectName(QStringLiteral("seFrameWidth"));
    // One decimal is the default; fillFrom raises it to three when the object measures in inches.
    seFrameWidth->setDecimals(1);
    seFrameWidth->setSingleStep(0.1);
    seFrameWidth->setRange(0, 1000);
    seFrameWidth->setValue(0.1);
    grid->addWidget(seFrameWidth, 6, 1);
    Label8 = namedTextLabel(QStringLiteral("Label8"), 110, this);
    grid->addWidget(Label8, 6, 2);
    column->addLayout(grid);
    column->addLayout(okCancelRow(this, btOk, btCancel));

    // The handler reacts only to user clicks. setChecked in fillFrom emits no clicked, so fillFrom
    // calls cbShowFrameClick itself.
    connect(cbShowFrame, &QCheckBox::clicked, this, &TfrmGradRectInfo::cbShowFrameClick);
}

void TfrmGradRectInfo::cbShowFrameClick()
{
    const bool on = cbShowFrame->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{cmbFrameColor, seFrameWidth, Label8, Label5, Label6})
        w->setEnabled(on);
}

void TfrmGradRectInfo::fillFrom(const TVLGradRect &object)
{
    setWindowTitle(object.PropertiesCaption());
    cmbStartColor->setColor(object.StartColor());
    cmbEndColor->setColor(object.EndColor());
    sePrecision->setValue(object.Precision());
    cbShowFrame->setChecked(object.ShowFrame());
    cmbFrameColor->setColor(object.Pen().color);
    if (object.RulerUnit() == TRulerUnit::ruInch)
        seFrameWidth->setDecimals(3);
    seFrameWidth->setValue(static_cast<double>(object.GetPenWidth()));
    // The shown, possibly rounded, value is kept for writeBack's comparison. For example, a stored
    // 0.24 shown as 0.2 is not rewritten as 0.2 unless the user edits it.
    m_shownFrameWidth = seFrameWidth->value();
    // The direction's enum value is used as the list index, so the four entries must stay in the
    // enum's order.
    cbDirection->setCurrentIndex(static_cast<int>(object.Direction()));
    cbShowFrameClick();
}

void TfrmGradRectInfo::writeBack(TVLGradRect &object) const
{
    object.SetStartColor(cmbStartColor->color());
    object.SetEndColor(cmbEndColor->color());
    object.SetPrecision(sePrecision->value());
    object.SetShowFrame(cbShowFrame->isChecked());
    // The pen is copied, given the new colour and set back whole, leaving its other fields as they
    // were. The width goes through SetPenWidth separately.
    GraphicPen pen = object.Pen();
    pen.color = cmbFrameColor->color();
    object.SetPen(pen);
    // An untouched spin box keeps the stored width exactly.
    if (seFrameWidth->value() != m_shownFrameWidth)
        object.SetPenWidth(seFrameWidth->value());
    // With no current direction (-1), the object keeps its own.
    if (cbDirection->currentIndex() >= 0)
        object.SetDirection(static_cast<TGradDirection>(cbDirection->currentIndex()));
    object.StyleChanged();
}
