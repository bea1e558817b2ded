#include "designlib/designer/dialogs/zipbarcodeinfo.h"

#include "designlib/designer/dialogs/fieldinfo.h"
#include "designlib/designer/dialogs/labelinfo.h"
#include "designlib/objects/datasource.h"
#include "designlib/objects/zipbarcode.h"
#include "platform/ui/colorbutton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Enabled controls show the window colour, disabled ones the button face.
void enableControl(QWidget *w, bool on)
{
    w->setEnabled(on);
    w->setBackgroundRole(on ? QPalette::Base : QPalette::Button);
}

} // namespace

TfrmZipBarCode::TfrmZipBarCode(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmZipBarCode"));
    setWindowTitle(QStringLiteral("우편번호 바코드 등록정보"));
    auto *column = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    TabSheetNormal = new QWidget(PageControl1);
    TabSheetNormal->setObjectName(QStringLiteral("TabSheetNormal"));
    auto *normal = new QGridLayout(TabSheetNormal);
    auto *sources = new QButtonGroup(TabSheetNormal);
    rbFixed = new QRadioButton(QStringLiteral("직접입력"), TabSheetNormal);
    rbFixed->setObjectName(QStringLiteral("rbFixed"));
    rbFixed->setChecked(true);
    rbField = new QRadioButton(QStringLiteral("필드연결"), TabSheetNormal);
    rbField->setObjectName(QStringLiteral("rbField"));
    sources->addButton(rbFixed);
    sources->addButton(rbField);
    edBarCode = new QLineEdit(TabSheetNormal);
    edBarCode->setObjectName(QStringLiteral("edBarCode"));
    edBarCode->setInputMask(QStringLiteral("999-999;_"));
    cbFields = new QComboBox(TabSheetNormal);
    cbFields->setObjectName(QStringLiteral("cbFields"));
    normal->addWidget(rbFixed, 0, 0, 1, 2);
    normal->addWidget(new QLabel(QStringLiteral("내용:"), TabSheetNormal), 1, 0);
    normal->addWidget(edBarCode, 1, 1);
    normal->addWidget(rbField, 2, 0, 1, 2);
    normal->addWidget(new QLabel(QStringLiteral("필드:"), TabSheetNormal), 3, 0);
    normal->addWidget(cbFields, 3, 1);
    normal->setRowStretch(4, 1);
    PageControl1->addTab(TabSheetNormal, QStringLiteral("일반"));

    TabSheetColor = new QWidget(PageControl1);
    TabSheetColor->setObjectName(QStringLiteral("TabSheetColor"));
    auto *colors = new QGridLayout(TabSheetColor);
    cmbBackColor = new TColorButton(TabSheetColor);
    cmbBackColor->setObjectName(QStringLiteral("cmbBackColor"));
    cmbBackColor->setColor(clWhite);
    cmbBarColor = new TColorButton(TabSheetColor);
    cmbBarColor->setObjectName(QStringLiteral("cmbBarColor"));
    cbTransparent = new QCheckBox(QStringLiteral("배경화면 투명"), TabSheetColor);
    cbTransparent->setObjectName(QStringLiteral("cbTransparent"));
    colors->addWidget(new QLabel(QStringLiteral("배경색:"), TabSheetColor), 0, 0);
    colors->addWidget(cmbBackColor, 0, 1);
    colors->addWidget(new QLabel(QStringLiteral("바코드 색:"), TabSheetColor), 1, 0);
    colors->addWidget(cmbBarColor, 1, 1);
    colors->addWidget(cbTransparent, 2, 0, 1, 2);
    colors->setRowStretch(3, 1);
    PageControl1->addTab(TabSheetColor, QStringLiteral("색"));
    column->addWidget(PageControl1);

    QPushButton *ok = nullptr;
    column->addLayout(okCancelRow(this, ok, btCancel));
    btOK = ok;
    btOK->setText(QStringLiteral("확인"));
    btOK->setObjectName(QStringLiteral("btOK"));
    btCancel->setText(QStringLiteral("취소"));

    connect(rbFixed, &QRadioButton::clicked, this, &TfrmZipBarCode::RadioClick);
    connect(rbField, &QRadioButton::clicked, this, &TfrmZipBarCode::RadioClick);
    connect(cmbBackColor, &TColorButton::colorChosen, this, &TfrmZipBarCode::cmbBackColorColorChange);
}

void TfrmZipBarCode::InitSource(DataSource *source, const QString &fieldName, bool fieldMode)
{
    cbFields->clear();
    if (!source) {
        rbField->setEnabled(false);
        rbFixed->setChecked(true);
    } else if (source->Active()) {
        cbFields->addItems(ListedFieldNames(*source));
        rbField->setEnabled(true);
        const int found = cbFields->findText(fieldName);
        cbFields->setCurrentIndex(found >= 0 ? found : (cbFields->count() > 0 ? 0 : -1));
        (fieldMode ? rbField : rbFixed)->setChecked(true);
    } else if (fieldMode) {
        rbField->setChecked(true);
        if (!fieldName.isEmpty()) {
            cbFields->addItem(fieldName);
            cbFields->setCurrentIndex(0);
        }
    } else {
        rbFixed->setChecked(true);
        rbField->setEnabled(false);
    }
    RadioClick();
}

void TfrmZipBarCode::RadioClick()
{
    const bool fixed = rbFixed->isChecked();
    enableControl(edBarCode, fixed);
    enableControl(cbFields, !fixed);
}

void TfrmZipBarCode::cmbBackColorColorChange()
{
    cbTransparent->setChecked(false);
}

void TfrmZipBarCode::FormShow()
{
    PageControl1->setCurrentWidget(TabSheetNormal);
}

void TfrmZipBarCode::fillFrom(const TVLZipBarcode &object, DataSource *source)
{
    rbFixed->setChecked(object.DataGubun() == TVLDataGubun::dgFixed);
    edBarCode->setText(object.GetZipCode());
    cmbBackColor->setColor(object.BackColor());
    cmbBarColor->setColor(object.BarColor());
    cbTransparent->setChecked(object.GetTransparent());
    InitSource(source, object.DataField(), object.DataGubun() != TVLDataGubun::dgFixed);
    FormShow();
}

void TfrmZipBarCode::writeBack(TVLZipBarcode &object) const
{
    object.SetBackColor(cmbBackColor->color());
    object.SetBarColor(cmbBarColor->color());
    object.SetTransparent(cbTransparent->isChecked());
    if (rbFixed->isChecked()) {
        object.SetDataGubun(TVLDataGubun::dgFixed);
        // The hyphen is the mask's, not the code's.
        object.SetZipCode(edBarCode->text().remove(QLatin1Char('-')));
    } else {
        object.SetDataGubun(TVLDataGubun::dgField);
        object.SetDataField(cbFields->currentText());
        object.FieldDataChange();
    }
    object.StyleChanged();
}
