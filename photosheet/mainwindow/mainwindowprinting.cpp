/*
 * Print-target helpers for the window. preparePrintTarget builds a PDF device for PrintFileName,
 * but only when no caller device is set and a file name is given. It then hands the device to the
 * preview and returns it to the caller. sayPrintFailed names the target only for output the window
 * made itself.
 */
#include "appkit/common/messageboxes.h"
#include "designlib/printengine/preview.h"
#include "photosheet/mainwindow/mainwindow.h"
#include "platform/printing/printdevice.h"
#include "platform/printing/printersetup.h"

#include <utility>

std::unique_ptr<PrintDevice> TfrmPhotoEdit::preparePrintTarget()
{
    if (m_printDevice || PrintFileName.isEmpty())
        return nullptr;
    std::unique_ptr<PrintDevice> device = VLPreview->PdfDevice(PrintFileName);
    VLPreview->SetPrintDevice(device.get());
    return device;
}

void TfrmPhotoEdit::sayPrintFailed(const QString &what)
{
    // A device of the caller's has no name to tell.
    if (m_printDevice)
        ShowErrorBox(this, what);
    else
        ShowErrorBox(this, what + u'\n' + PrintTargetText(PrintFileName, VLPreview->PrinterName()));
}
