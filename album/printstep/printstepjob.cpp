// Step 4's print button: the apply question, the print notice, the labels
// recorded again for the printer, and the job with its progress window.
#include "album/printstep/printpieces.h"
#include "album/printstep/printstep.h"
#include "album/smallwindows/smallwindows.h"
#include "appkit/common/messageboxes.h"
#include "designlib/designer/pages/pagebuilder.h"
#include "designlib/designer/pages/printprog.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/printengine/preview.h"
#include "platform/printing/printdevice.h"
#include "platform/printing/printersetup.h"
#include "platform/ui/dialogkit.h"

namespace {

// A refused job is said with the printer or the file it went to, and why,
// as the device told it; a device of the caller's has only its reason.
void sayPrintRefused(QWidget *owner, const TVLPPreview &preview, bool cover, const QString &file,
                     bool callersDevice)
{
    QString text = cover ? QStringLiteral("앨범 커버를 인쇄하지 못했습니다.")
                         : QStringLiteral("앨범 페이지를 인쇄하지 못했습니다.");
    const QString &reason = preview.PrintFailure();
    if (callersDevice && !reason.isEmpty())
        ShowErrorBox(owner, text + u'\n' + reason);
    else
        ShowErrorBox(owner, text + u'\n' + PrintTargetText(file, preview.PrinterName(), reason));
}

} // namespace

void TAlbumPrintStep::btnPrintClick()
{
    if (!shownPreview())
        return;
    const bool cover = CoverShown();
    // A click on print while this print lays the labels in again is no
    // second print.
    const KeptClicks printing({});
    // Options the user chose but that could not be stored are not printed
    // with the old ones behind the user's back (the error box said so).
    if (!askApplyPrintOptions())
        return;
    if (!cover && !m_showPrintSetupInfo) {
        auto notice = std::make_unique<TfrmPrintSetupInfo>(m_window, m_showPrintSetupInfo);
        const int answer = DialogKit::runModal(*notice);
        notice.reset();
        if (answer == static_cast<int>(PrintNoticeAnswer::Cancel))
            return;
        if (answer == static_cast<int>(PrintNoticeAnswer::Yes))
            btnPrinterSetClick();
    }
    TVLDesigner &designer = cover ? m_host.CoverDesigner() : m_host.PageDesigner();
    TVLPPreview &preview = cover ? *vlCvPreview : *vlPgPreview;
    SetClippingSwitches(preview, m_options);
    preview.SetImagePrintMode(m_options.ImagePrintMode);
    if (cover) {
        m_window.raise();
        m_window.activateWindow();
    }
    // "Print to File": the preview's paper into the chosen file, unless a
    // device of the caller's is in place.
    std::unique_ptr<PrintDevice> fileDevice;
    const bool callersDevice = preview.AssignedPrintDevice() != nullptr;
    const QString file = callersDevice ? QString() : m_printFileName;
    if (!file.isEmpty()) {
        fileDevice = preview.PdfDevice(file);
        preview.SetPrintDevice(fileDevice.get());
    }
    struct Target
    {
        TVLPPreview &preview;
        bool own;
        ~Target()
        {
            if (own)
                preview.SetPrintDevice(nullptr);
        }
    } target{preview, fileDevice != nullptr};
    // The progress window is up from here: the printer's sheet, with the
    // margin window's offsets, is recorded under it and then printed.
    PrintOutcome outcome = PrintOutcome::Failed;
    try {
        outcome = PrintWithProgress(&m_window, preview, [&designer, &preview](PageBuildProgress &progress) {
            designer.PrintLabelsToPreview(preview.Document(), true, false, true, progress);
        });
    } catch (const PageBuildError &error) {
        preview.Clear();
        ShowErrorBox(&m_window, error.message());
        return;
    }
    if (outcome == PrintOutcome::Aborted)
        preview.UpdatePreview();
    else if (outcome == PrintOutcome::Failed)
        sayPrintRefused(&m_window, preview, cover, file, callersDevice);
}
