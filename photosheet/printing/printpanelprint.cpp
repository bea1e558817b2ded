// Printing the preview's labels, the printer set-up, the printer-offset
// window and its test page.
#include "appkit/common/messageboxes.h"
#include "designlib/designer/pages/printprog.h"
#include "designlib/designer/sheets/setmargin.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/printengine/preview.h"
#include "photosheet/printing/printpanel.h"
#include "photosheet/printing/printpreview.h"
#include "platform/printing/printdevice.h"
#include "platform/printing/printersetup.h"
#include "platform/ui/dialogkit.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFileInfo>
#include <QLabel>

void TPrintPanel::SetPrintDevice(PrintDevice *device)
{
    m_printDevice = device;
    VLPreview->SetPrintDevice(device);
}

std::unique_ptr<PrintDevice> TPrintPanel::preparePrintTarget()
{
    if (m_printDevice || m_printFileName.isEmpty())
        return nullptr;
    std::unique_ptr<PrintDevice> device = VLPreview->PdfDevice(m_printFileName);
    VLPreview->SetPrintDevice(device.get());
    return device;
}

void TPrintPanel::sayPrintFailed(const QString &what, const QString &reason)
{
    // A device of the caller's has no name to tell.
    if (m_printDevice)
        ShowErrorBox(&m_window, reason.isEmpty() ? what : what + u'\n' + reason);
    else
        ShowErrorBox(&m_window,
                     what + u'\n' + PrintTargetText(m_printFileName, VLPreview->PrinterName(), reason));
}

bool TPrintPanel::PrintPages()
{
    if (m_settingsChanged &&
        AskYesNo(QStringLiteral("인쇄 관련 환경 설정이 변경되었습니다.\r\n변경된 내용을 적용하시겠습니까?")))
        ApplyPrintSettings();
    VLPreview->SetClippingEnabled(m_clippingEnabled);
    std::unique_ptr<PrintDevice> fileDevice = preparePrintTarget();
    // The progress window is up from here: the printer's pages are recorded
    // under it, then printed.
    struct Target
    {
        TPrintPanel &panel;
        ~Target() { panel.VLPreview->SetPrintDevice(panel.m_printDevice); }
    } target{*this};
    TVLDesigner &designer = m_host.Designer();
    const PrintOutcome outcome = PrintWithProgress(&m_window, *VLPreview, [&](PageBuildProgress &progress) {
        designer.PrintLabelsToPreview(VLPreview->Document(), true, false, true, progress);
    });
    if (outcome == PrintOutcome::Aborted) {
        // Broken off by the user: nothing more printed, nothing to say.
        VLPreview->UpdatePreview();
        return false;
    }
    if (outcome == PrintOutcome::Failed) {
        // The preview stays, so the user can choose another printer.
        sayPrintFailed(QStringLiteral("인쇄하지 못했습니다."), VLPreview->PrintFailure());
        return false;
    }
    return true;
}

void TPrintPanel::LineColorPanelClick()
{
    const QColor chosen = QColorDialog::getColor(toQColor(LineColor()), &m_window);
    if (!chosen.isValid())
        return;
    SetLineColor(fromQColor(chosen));
    m_settingsChanged = true;
}

void TPrintPanel::cbPrnLineClick()
{
    m_printOutline = npgPrnSet->findChild<QCheckBox *>(QStringLiteral("cbPrnLine"))->isChecked();
    VLPreview->SetPrintOutline(m_printOutline);
}

void TPrintPanel::btnApplyClick()
{
    if (m_settingsChanged)
        keepingPrintClicks([this] { ApplyPrintSettings(); });
}

void TPrintPanel::btnPrintSetClick()
{
    QString name = VLPreview->PrinterName();
    QString file = m_printFileName;
    if (!RunPrinterSetup(&m_window, name, file))
        return;
    // The chosen file is kept for every later print while the program runs.
    m_printFileName = file;
    if (!file.isEmpty()) {
        lblCurrPrint->setText(ShortPrinterName(QStringLiteral("PDF: ") + QFileInfo(file).fileName()));
        return;
    }
    // The program's printer, for the test page as for the sheets.
    SetCurrentPrinterName(name);
    const int index = static_cast<int>(VLPreview->GetPrinters().indexOf(name));
    if (index >= 0)
        VLPreview->SetPrinterIndex(index);
    lblCurrPrint->setText(ShortPrinterName(PrinterInUse(name)));
}

void TPrintPanel::btnSetMarginClick()
{
    TfrmSetMargin dialog(m_printers, &m_host.Designer().Model(), &m_window);
    // It names where the sheets go, and its test page goes there too: a file
    // chosen with "Print to File" only after asking when it is there.
    dialog.SetPrintDevice(m_printDevice);
    if (!m_printDevice)
        dialog.SetPrintFile(m_printFileName);
    if (DialogKit::runModal(dialog) != QDialog::Accepted)
        return;
    m_printers = dialog.Profiles();
}

bool TPrintPanel::btnTestPrintClick()
{
    // The sheets printed to a chosen file are not replaced without a Yes.
    if (!m_printDevice && !MayWriteTestPageTo(&m_window, m_printFileName))
        return false;
    // The page is A4 upright, whatever the sheet's paper.
    std::unique_ptr<PrintDevice> fileDevice;
    if (!m_printDevice && !m_printFileName.isEmpty())
        fileDevice = QPrinterDevice::pdf(m_printFileName, QSizeF(210, 297));
    PrintDevice *device = fileDevice ? fileDevice.get() : m_printDevice;
    QString failure;
    if (!PrintOffsetTestPage(m_printers.ActiveLeftMargin(), m_printers.ActiveTopMargin(),
                             static_cast<double>(m_host.Designer().Model().Print.OutlineWidth), false, device,
                             &failure)) {
        sayPrintFailed(QStringLiteral("테스트 문서를 인쇄하지 못했습니다."), failure);
        return false;
    }
    ShowInfoBox(
        &m_window,
        QStringLiteral("테스트문서가 인쇄되었습니다. 인쇄된 테스트 문서를 참고하여 여백을 조정 하십시요."));
    return true;
}
