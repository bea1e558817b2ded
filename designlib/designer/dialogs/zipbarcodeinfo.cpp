/*
 * Implements the postal-code barcode dialog. The constructor builds a general tab and a colour tab
 * through FormKit, adds OK/Cancel and wires the handlers. fillFrom copies the object's source
 * mode, code, colours and transparency into the controls, then calls InitSource to list the data
 * source's fields. writeBack writes the chosen values back. RadioClick keeps the code edit and the
 * field combo exclusively enabled, and picking a background colour clears transparency.
 */
#include "designlib/designer/dialogs/zipbarcodeinfo.h"

#include "designlib/designer/dialogs/fieldinfo.h"
#include "designlib/designer/dialogs/labelinfo.h"
#include "designlib/objects/datasource.h"
#include "designlib/objects/zipbarcode.h"
#include "platform/ui/colorbutton.h"
#include "platform/ui/formkit.h"

#include <QCheckBox>
#include <QComboBox>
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
    // The role swap gives a disabled edit or combo the button-face look as well as blocking input.
    w->setEnabled(on);
    w->setBackgroundRole(on ? QPalette::Base : QPalette::Button);
}

} // namespace

TfrmZipBarCode::TfrmZipBarCode(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmZipBarCode"));
    setWindowTitle(QStringLiteral("우편번호 바코드 등록정보"));
    FormKit::Form form(this);
    // Must run before the connects below, because rbFixed, rbField and cmbBackColor stay null
    // until buildPages fetches them.
    buildPages(form);

    QPushButton *ok = nullptr;
    // ok and btCancel are passed so okCancelRow can fill them in; ok is then copied into btOK.
    form.get<QVBoxLayout>("layout")->addLayout(okCancelRow(this, ok, btCancel));
    btOK = ok;
    btOK->setText(QStringLiteral("확인"));
    btOK->setObjectName(QStringLiteral("btOK"));
    btCancel->setText(QStringLiteral("취소"));

    // Clicking either radio re-syncs which input is enabled; choosing a background colour unticks
    // transparency.
    connect(rbFixed, &QRadioButton::clicked, this, &TfrmZipBarCode::RadioClick);
    connect(rbField, &QRadioButton::clicked, this, &TfrmZipBarCode::RadioClick);
    connect(cmbBackColor, &TColorButton::colorChosen, this, &TfrmZipBarCode::cmbBackColorColorChange);
}

void TfrmZipBarCode::buildPages(FormKit::Form &form)
{
    using enum FormKit::Kind;
    using FormKit::cell;
    using FormKit::in;
    // Both radios share the "sources" button group, so they are exclusive, and rbFixed starts
    // checked. The radios sit on grid rows 0 and 2 across two columns, the edit on row 1 and the
    // combo on row 3.
    form.build({
        {VBox, "layout"},
        {TabWidget, "PageControl1", {}, in("layout")},
        {Panel, "TabSheetNormal", QStringLiteral("일반"), in("PageControl1")},
        {Grid, "normalGrid", {}, in("TabSheetNormal")},
        {ButtonGroup, "sources"},
        {RadioButton, "rbFixed", QStringLiteral("직접입력"), cell("normalGrid", 0, 0, 1, 2),
         FormKit::Option::Checked, 0, "sources"},
        {RadioButton,
         "rbField",
         QStringLiteral("필드연결"),
         cell("normalGrid", 2, 0, 1, 2),
         {},
         0,
         "sources"},
        {LineEdit, "edBarCode", {}, cell("normalGrid", 1, 1)},
        {ComboBox, "cbFields", {}, cell("normalGrid", 3, 1)},
        {Label, nullptr, QStringLiteral("내용:"), cell("normalGrid", 1, 0)},
        {Label, nullptr, QStringLiteral("필드:"), cell("normalGrid", 3, 0)},
        {Stretch, nullptr, {}, cell("normalGrid", 4, -1).stretched(1)},
        {Panel, "TabSheetColor", QStringLiteral("색"), in("PageControl1")},
        {Grid, "colorGrid", {}, in("TabSheetColor")},
    });
    // The colour tab has to exist before this, because the hand-made colour buttons take it as
    // parent. They are adopted under their names so the next build can place them with Placed.
    TabSheetColor = form.get<QWidget>("TabSheetColor");
    cmbBackColor = form.adopt(named(new TColorButton(TabSheetColor), "cmbBackColor"));
    cmbBarColor = form.adopt(named(new TColorButton(TabSheetColor), "cmbBarColor"));
    form.build({
        {Placed, "cmbBackColor", {}, cell("colorGrid", 0, 1)},
        {Placed, "cmbBarColor", {}, cell("colorGrid", 1, 1)},
        {CheckBox, "cbTransparent", QStringLiteral("배경화면 투명"), cell("colorGrid", 2, 0, 1, 2)},
        {Label, nullptr, QStringLiteral("배경색:"), cell("colorGrid", 0, 0)},
        {Label, nullptr, QStringLiteral("바코드 색:"), cell("colorGrid", 1, 0)},
        {Stretch, nullptr, {}, cell("colorGrid", 3, -1).stretched(1)},
    });
    PageControl1 = form.get<QTabWidget>("PageControl1");
    TabSheetNormal = form.get<QWidget>("TabSheetNormal");
    rbFixed = form.get<QRadioButton>("rbFixed");
    rbField = form.get<QRadioButton>("rbField");
    edBarCode = form.get<QLineEdit>("edBarCode");
    cbFields = form.get<QComboBox>("cbFields");
    cbTransparent = form.get<QCheckBox>("cbTransparent");
    // With this mask the edit holds six digits around a fixed hyphen, blanks shown as '_'. For
    // example, typing 123456 gives "123-456".
    edBarCode->setInputMask(QStringLiteral("999-999;_"));
    cmbBackColor->setColor(clWhite);
}

void TfrmZipBarCode::InitSource(DataSource *source, const QString &fieldName, bool fieldMode)
{
    // Clearing first stops a repeated call from listing the fields twice.
    cbFields->clear();
    // Without a source only a typed code is possible.
    if (!source) {
        rbField->setEnabled(false);
        rbFixed->setChecked(true);
    } else if (source->Active()) {
        cbFields->addItems(ListedFieldNames(*source));
        rbField->setEnabled(true);
        // A stored name that is not listed falls back to the first field, or to -1 when the list
        // is empty.
        const int found = cbFields->findText(fieldName);
        cbFields->setCurrentIndex(found >= 0 ? found : (cbFields->count() > 0 ? 0 : -1));
        (fieldMode ? rbField : rbFixed)->setChecked(true);
    } else if (fieldMode) {
        // An inactive source lists nothing, so the stored field name alone is offered to keep it.
        rbField->setChecked(true);
        if (!fieldName.isEmpty()) {
            cbFields->addItem(fieldName);
            cbFields->setCurrentIndex(0);
        }
    } else {
        rbFixed->setChecked(true);
        rbField->setEnabled(false);
    }
    // Brings the enabled state of the edit and the combo in line with whichever radio ended up
    // checked.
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
    // InitSource has the final say on the radios: any DataGubun other than dgFixed counts as field
    // mode.
    InitSource(source, object.DataField(), object.DataGubun() != TVLDataGubun::dgFixed);
    FormShow();
}

void TfrmZipBarCode::writeBack(TVLZipBarcode &object) const
{
    object.SetBackColor(cmbBackColor->color());
    object.SetBarColor(cmbBarColor->color());
    object.SetTransparent(cbTransparent->isChecked());
    // Only the chosen source is written; the other mode's code or field name is left as the object
    // had it.
    if (rbFixed->isChecked()) {
        object.SetDataGubun(TVLDataGubun::dgFixed);
        // The hyphen is the mask's, not the code's.
        object.SetZipCode(edBarCode->text().remove(QLatin1Char('-')));
    } else {
        object.SetDataGubun(TVLDataGubun::dgField);
        object.SetDataField(cbFields->currentText());
        object.FieldDataChange();
    }
    // Runs for both modes, after every setter.
    object.StyleChanged();
}
