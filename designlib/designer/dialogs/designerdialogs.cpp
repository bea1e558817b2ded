// The dialogs a designer owns: the hidden barcode dialog whose component
// renders every barcode object, and the property dialogs its model asks for.
#include "designlib/designer/dialogs/barcodedialog.h"
#include "designlib/designer/dialogs/labeldialogs.h"
#include "designlib/designer/surface/designer.h"

void TVLDesigner::attachDialogs()
{
    m_barcodeDialog = new TfrmBarCode(this);
    m_barcodeDialog->hide();
    m_model->Renderer = m_barcodeDialog;
    connectPropertyDialogs(*m_model, this);
}
