// Step 4's print button: the apply question, the print notice, the labels
// recorded again for the printer, and the job with its progress window.
#include "album/smallwindows/formwidgets.h"
#include "album/mainwindow/mainwindow.h"
#include "album/printstep/printpieces.h"
#include "album/smallwindows/smallwindows.h"
#include "appkit/common/messageboxes.h"
#include "designlib/designer/pages/printprog.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/printengine/preview.h"
#include "platform/printing/printdevice.h"
#include "platform/printing/printersetup.h"
#include "platform/ui/dialogkit.h"

namespace {

// The engine answers a refused job with false alone: the user is told, with
// the printer or the file it went to.
void sayPrintRefused(QWidget *owner, const TVLPPreview &preview, bool cover, const QString &file)
{
    QString text = cover ? QStringLiteral("앨범 커버를 인쇄하지 못했습니다.")
                         : QStringLiteral("앨범 페이지를 인쇄하지 못했습니다.");
    ShowErrorBox(owner, text + u'\n' + PrintTargetText(file, preview.PrinterName()));
}

} // namespace

void TfrmMain::btnPrintClick()
{
    const int tag = pnDrawBtn3->property("Tag").toInt();
    if (tag != 1 && tag != 2)
        return;
    const bool cover = tag == 2;
    // Options the user chose but that could not be stored are not printed
    // with the old ones behind the user's back (the error box said so).
    if (!askApplyPrintOptions())
        return;
    if (!cover && !ShowPrintSetupInfo) {
        auto notice = std::make_unique<TfrmPrintSetupInfo>(*this, ShowPrintSetupInfo);
        const int answer = DialogKit::runModal(*notice);
        notice.reset();
        if (answer == static_cast<int>(PrintNoticeAnswer::Cancel))
            return;
        if (answer == static_cast<int>(PrintNoticeAnswer::Yes))
            btnPrinterSetClick();
    }
    TVLDesigner &designer = cover ? *DesignStep().vlCvDesigner : *DesignStep().vlPgDesigner;
    TVLPPreview &preview = cover ? *vlCvPreview : *vlPgPreview;
    SetClippingSwitches(preview, ClippingEnabled, ClippingInner, ClippingOuter);
    preview.SetImagePrintMode(ImagePrintMode);
    // The printer's sheet carries the margin window's offsets.
    if (!PrintLabelsInto(this, designer, preview, true))
        return;
    // Recording broken off by the user prints nothing.
    if (designer.Model().Print.PrintAborted) {
        preview.UpdatePreview();
        return;
    }
    if (cover) {
        raise();
        activateWindow();
    }
    // "Print to File": the preview's paper into the chosen file, unless a
    // device of the caller's is in place.
    std::unique_ptr<PrintDevice> fileDevice;
    const QString file = preview.AssignedPrintDevice() ? QString() : PrintFileName;
    if (!file.isEmpty()) {
        fileDevice = preview.PdfDevice(file);
        preview.SetPrintDevice(fileDevice.get());
    }
    const bool printed = PrintWithProgress(this, preview);
    if (fileDevice)
        preview.SetPrintDevice(nullptr);
    if (!printed && !preview.PrintAborted())
        sayPrintRefused(this, preview, cover, file);
}
