/*
 * Print-step helpers: laying the designer's labels into a preview while holding print clicks,
 * leaving single-draw mode, zooming a preview to its whole sheet, and setting clipping switches
 * from stored options. Each works only on what it is passed and keeps no state.
 */
#include "album/printstep/printpieces.h"
#include "designlib/designer/pages/pagebuilder.h"
#include "designlib/designer/pages/printprog.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/printengine/measures.h"
#include "designlib/printengine/page.h"
#include "designlib/printengine/preview.h"
#include "appkit/common/messageboxes.h"
#include "platform/core/numbers.h"

bool PrintLabelsInto(QWidget *owner, TVLDesigner &designer, TVLPPreview &preview, bool useOffsets,
                     QAbstractButton *print)
{
    try {
        KeptClicks printAsked({print});
        designer.PrintLabelsToPreview(preview.Document(), true, false, useOffsets);
        // A build the user broke off drops the kept click instead of printing.
        if (!designer.Model().Print.PrintAborted)
            printAsked.Deliver();
        return true;
    } catch (const PageBuildError &error) {
        preview.Clear();
        ShowErrorBox(owner, error.message());
        return false;
    }
}

void EndSingleDraw(TVLDesigner &designer)
{
    TVLDesignerModel &m = designer.Model();
    if (m.SingleDrawMode && m.DrawObjectType() != TObjectType::otNone) {
        m.SetDrawObjectType(TObjectType::otNone);
        designer.unsetCursor();
    }
}

void FitWholePage(TVLPPreview &preview)
{
    preview.ZoomToFit();
    // The same border as the engine's fit leaves above and below.
    constexpr int border = 20;
    const Extended paperPixels = preview.PaperWidth().GetInches() * VLPScreenPixelsPerInch();
    // A paper of no width would divide by zero below, so the engine's fit stands.
    if (paperPixels <= 0)
        return;
    // Zoom percent at which the paper's width fills the view less both borders: an 840-pixel view
    // and 800 paper pixels give (840 - 40) / 800 * 100 = 100. It only ever lowers the fit's zoom.
    const int byWidth =
        static_cast<int>(Trunc(static_cast<Extended>(preview.width() - 2 * border) / paperPixels * 100));
    if (byWidth < preview.Zoom())
        preview.SetZoom(byWidth);
}

void SetClippingSwitches(TVLPPreview &preview, const AlbumPrintOptions &options)
{
    preview.SetClippingEnabled(options.ClippingEnabled && (options.ClippingInner || options.ClippingOuter));
    preview.SetClippingInner(options.ClippingInner);
    preview.SetClippingOuter(options.ClippingOuter);
}
