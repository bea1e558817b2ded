// Step 4: the print previews, the print options and printing.
#include "album/mainwindow/mainwindow.h"
#include "appkit/common/messageboxes.h"
#include "designlib/designer/pages/pagebuilder.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/printengine/pagefurniture.h"
#include "designlib/printengine/preview.h"

#include <QStackedWidget>

namespace {

// The labels laid into the preview; a build the designer refuses (the label
// files cannot be written) is said, and the preview stays empty.
bool printLabelsInto(QWidget *owner, TVLDesigner &designer, TVLPPreview &preview, bool useOffsets)
{
    try {
        designer.PrintLabelsToPreview(preview, true, false, useOffsets);
        return true;
    } catch (const PageBuildError &error) {
        preview.Clear();
        ShowErrorBox(owner, error.message());
        return false;
    }
}

} // namespace

void TfrmMain::PreparePrintPreview()
{
    const bool cover = pgDesigner->currentWidget() == tbCoverDesigner;
    TVLDesigner &designer = cover ? *vlCvDesigner : *vlPgDesigner;
    TVLPPreview &preview = cover ? *vlCvPreview : *vlPgPreview;

    preview.SetImagePrintMode(ImagePrintMode);
    preview.ZoomToFit();
    HidePageFurniture(preview);
    // The page sheet is A4; the cover keeps the engine's paper.
    if (!cover)
        preview.SetPaperSize(TVLPPaperSize::A4);
    preview.SetOrientation(TVLPOrientation::VLPLandscape);
    // Clipping with neither side chosen clips nothing.
    preview.SetClippingEnabled(ClippingEnabled && (ClippingInner || ClippingOuter));
    preview.SetClippingInner(ClippingInner);
    preview.SetClippingOuter(ClippingOuter);
    preview.SetPrintOutline(false);
    // The margin window's offsets move the page sheet only.
    printLabelsInto(this, designer, preview, !cover);

    preview.ZoomToFit();
    preview.setFocus();
    PrintOptionsTouched = false;
    preview.UpdatePreview();
}

void TfrmMain::SavePrintOptions() {}
