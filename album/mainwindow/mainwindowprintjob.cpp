// Step 4's print button: the apply question, the print notice, the labels
// recorded again for the printer, and the job with its progress window.
#include "album/mainwindow/formwidgets.h"
#include "album/mainwindow/mainwindow.h"
#include "album/mainwindow/printstep.h"
#include "album/mainwindow/smallwindows.h"
#include "appkit/common/messageboxes.h"
#include "designlib/designer/pages/printprog.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/printengine/preview.h"
#include "platform/ui/dialogkit.h"

#include <QPrinterInfo>

namespace {

// The preview's pages on its printer, a progress window up meanwhile whose
// abort button breaks the job off after the page being printed.
bool printWithProgress(QWidget *owner, TVLPPreview &preview)
{
    PrintProgressWindow progress(owner);
    progress.Begin();
    const QMetaObject::Connection fed =
        QObject::connect(&preview, &TVLPPreview::OnPrintProgress, &preview, [&](int printed, int total) {
            progress.SetProgress(printed, total);
            if (progress.Aborted())
                preview.AbortPrint();
        });
    const bool printed = preview.Print();
    QObject::disconnect(fed);
    progress.End();
    return printed;
}

// The engine answers a refused job with false alone: the user is told, with
// the printer it went to.
void sayPrintRefused(QWidget *owner, const TVLPPreview &preview, bool cover)
{
    QString text = cover ? QStringLiteral("앨범 커버를 인쇄하지 못했습니다.")
                         : QStringLiteral("앨범 페이지를 인쇄하지 못했습니다.");
    const QString queue =
        preview.PrinterName().isEmpty() ? QPrinterInfo::defaultPrinterName() : preview.PrinterName();
    text += queue.isEmpty() ? QStringLiteral("\n설치된 프린터가 없습니다.")
                            : QStringLiteral("\n프린터: %1").arg(queue);
    ShowErrorBox(owner, text);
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
        auto notice = std::make_unique<TfrmPrintSetupInfo>(*this);
        const int answer = DialogKit::runModal(*notice);
        notice.reset();
        if (answer == static_cast<int>(PrintNoticeAnswer::Cancel))
            return;
        if (answer == static_cast<int>(PrintNoticeAnswer::Yes))
            btnPrinterSetClick();
    }
    TVLDesigner &designer = cover ? *vlCvDesigner : *vlPgDesigner;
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
    const bool printed = printWithProgress(this, preview);
    preview.UpdatePreview();
    if (!printed && !preview.PrintAborted())
        sayPrintRefused(this, preview, cover);
}
