#pragma once

class QAbstractButton;
class QWidget;
class TVLDesigner;
class TVLPPreview;

// Pieces of the print step the window's print files share.

// The designer's labels laid into the preview with their outlines; a build
// the designer refuses (its label files cannot be written) is said in an
// error box, and the preview stays empty.  False then.  A click on print
// (the step's print button) while they are laid in is kept, and clicks it
// once the preview is ready, unless the user broke the build off.
bool PrintLabelsInto(QWidget *owner, TVLDesigner &designer, TVLPPreview &preview, bool useOffsets,
                     QAbstractButton *print);

// The print options the settings keep: clipping and how pictures go to the
// printer (0 direct, 1 compatible).
struct AlbumPrintOptions
{
    bool ClippingEnabled = true;
    bool ClippingInner = true;
    bool ClippingOuter = true;
    int ImagePrintMode = 0;
};

// The preview's clipping switches; clipping with neither side chosen clips
// nothing, so it is switched off.
void SetClippingSwitches(TVLPPreview &preview, const AlbumPrintOptions &options);

// The designer out of single-draw mode after a picture was placed.
void EndSingleDraw(TVLDesigner &designer);

// The preview zoomed so that its whole sheet shows: the engine's fit takes
// the paper's height, which lets a landscape sheet in a narrow view run off
// to the right; then the width decides.
void FitWholePage(TVLPPreview &preview);
