/*
 * Implements the data-field dialog and the list of field names it offers. fillFrom stores the data
 * source, the bound field name and the font, and fills the colour, layout and transparency
 * controls. The field list itself is built by FormActivate on the first activation only, guarded
 * by m_filled. writeBack copies the choices to the object and then has it recompute its bounds,
 * lines and style.
 */
#include "designlib/designer/dialogs/fieldinfo.h"

#include "designlib/designer/dialogs/labelinfo.h"
#include "designlib/objects/datalabel.h"
#include "designlib/objects/datasource.h"
#include "designlib/objects/texttable.h"
#include "platform/ui/colorbutton.h"
#include "platform/ui/dialogkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QStringList ListedFieldNames(const DataSource &source)
{
    // Names hidden from the list; the rest keep the source's order, and duplicates are kept.
    static const QStringList internal{QStringLiteral("선택"), QStringLiteral("그룹일련번호"),
                                      QStringLiteral("구성원일련번호")};
    QStringList names;
    for (const QString &name : source.FieldNames())
        if (!internal.contains(name))
            names << name;
    return names;
}

TfrmFieldInfo::TfrmFieldInfo(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFieldInfo"));
    setWindowTitle(QStringLiteral("필드 등록정보"));
    auto *column = new QVBoxLayout(this);
    auto *fieldRow = new QHBoxLayout;
    auto *label1 = new QLabel(GetLanguageText(80), this);
    label1->setObjectName(QStringLiteral("Label1"));
    cbFields = new QComboBox(this);
    cbFields->setObjectName(QStringLiteral("cbFields"));
    cbFields->setEditable(true);
    fieldRow->addWidget(label1);
    fieldRow->addWidget(cbFields, 1);
    column->addLayout(fieldRow);

    // Three alignment captions and a wrap caption; the layout group of these shared controls is
    // hidden in this dialog.
    layoutControls = new TextLayoutControls({GetLanguageText(82), GetLanguageText(83), GetLanguageText(84)},
                                            GetLanguageText(85), this);
    layoutControls->rgAlignment->setTitle(GetLanguageText(81));
    layoutControls->rgLayout->setVisible(false);
    layoutControls->wrapLabel->setObjectName(QStringLiteral("Label2"));
    layoutControls->rowLabel->setObjectName(QStringLiteral("Label3"));
    column->addWidget(layoutControls);

    auto *colorRow = new QHBoxLayout;
    Label4 = new QLabel(GetLanguageText(87), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    cmbBackColor = new TColorButton(this);
    cmbBackColor->setObjectName(QStringLiteral("cmbBackColor"));
    cbTransparency = new QCheckBox(QStringLiteral("투명배경"), this);
    cbTransparency->setObjectName(QStringLiteral("cbTransparency"));
    btnFont = new QPushButton(GetLanguageText(72), this);
    btnFont->setObjectName(QStringLiteral("btnFont"));
    colorRow->addWidget(Label4);
    colorRow->addWidget(cmbBackColor);
    colorRow->addWidget(cbTransparency);
    colorRow->addStretch();
    colorRow->addWidget(btnFont);
    column->addLayout(colorRow);
    column->addLayout(okCancelRow(this, btnOK, btnCancel));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    connect(btnFont, &QPushButton::clicked, this, &TfrmFieldInfo::btnFontClick);
    // Picking a background colour unticks transparency, in cmbBackColorColorChange.
    connect(cmbBackColor, &TColorButton::colorChosen, this, &TfrmFieldInfo::cmbBackColorColorChange);
}

void TfrmFieldInfo::fillFrom(const TVLData &object, DataSource *source, const QString &fieldName)
{
    // m_dataSet is a QPointer, so if the source is destroyed before the list is built,
    // FormActivate sees null and lists no fields.
    m_dataSet = source;
    m_fieldName = fieldName;
    m_font = object.Font();
    cmbBackColor->setColor(object.Color());
    layoutControls->fillFrom(object);
    cbTransparency->setChecked(object.GetTransparent());
    FormActivate();
}

void TfrmFieldInfo::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Each activation reaches FormActivate: Label4 is relabelled every time, but the list is
    // filled only once.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TfrmFieldInfo::FormActivate()
{
    Label4->setText(GetLanguageText(62));
    if (m_filled)
        return;
    m_filled = true;
    cbFields->clear();
    if (m_dataSet)
        cbFields->addItems(ListedFieldNames(*m_dataSet));
    const int found = cbFields->findText(m_fieldName);
    // The bound field is selected if it is listed, otherwise the first field, or nothing when the
    // list is empty. For example, a field name missing from the source selects index 0.
    cbFields->setCurrentIndex(found >= 0 ? found : (cbFields->count() > 0 ? 0 : -1));
}

void TfrmFieldInfo::btnFontClick()
{
    // The object takes the font dialog's font whether or not it was confirmed.
    DialogKit::pickFont(m_font, this);
}

void TfrmFieldInfo::cmbBackColorColorChange()
{
    cbTransparency->setChecked(false);
}

void TfrmFieldInfo::writeBack(TVLData &object) const
{
    // The combo box is editable, so a typed name that is not in the list is bound as well.
    object.SetDataField(cbFields->currentText());
    layoutControls->writeAlignmentTo(object);
    object.SetTransparent(cbTransparency->isChecked());
    layoutControls->writeWrapTo(object);
    object.SetColor(cmbBackColor->color());
    object.SetFont(m_font);
    // These three run after every property has been set, so they see the new font, wrapping and
    // alignment.
    object.AdjustBounds();
    object.BuildLines();
    object.StyleChanged();
}
