// The dialogs a designer owns: the hidden barcode dialog whose component
// renders every barcode object, the property dialogs its model asks for, and
// the warning when an object's edit went wrong.
#include "designlib/designer/dialogs/barcodedialog.h"
#include "designlib/designer/dialogs/labeldialogs.h"
#include "designlib/designer/surface/designer.h"
#include "platform/ui/prompter.h"

void TVLDesigner::attachDialogs()
{
    m_barcodeDialog = new TfrmBarCode(this);
    m_barcodeDialog->hide();
    m_model->Renderer = m_barcodeDialog;
    connectPropertyDialogs(*m_model, this);
    connect(m_model.get(), &TVLDesignerModel::EditFaultReported, this,
            [this](const QString &caption, const QString &text) {
                Prompter::current().ask(this, caption, text, Prompter::Icon::Warning, Prompter::Buttons::Ok);
            });
}
