// Step 3: editing and object commands, the action states and the cells'
// pictures.
#include "album/smallwindows/formwidgets.h"
#include "album/mainwindow/mainwindow.h"
#include "album/albumfile/workingini.h"
#include "designlib/designer/surface/designer.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QStackedWidget>

namespace {

// Zoom steps of 30 from 100, held between 40 and 400 at the ends.
constexpr int kZoomStep = 30;
constexpr int kZoomMin = 40;
constexpr int kZoomMax = 400;

} // namespace

void TfrmMain::ClearCellMarks()
{
    for (ShapeFrame *frame : DesignStep().shpLbl)
        frame->SetPenColor(clBlack);
}

void TfrmMain::EnableEditActions(bool on)
{
    // The tool buttons carry their actions.
    for (const char *name :
         {"EditCancelCmd", "EditCutCmd", "EditCopyCmd", "EditPasteCmd", "EditDeleteCmd", "EditPropertyCmd"})
        setActionEnabled(name, on);
}

void TfrmMain::EnableImageActions(bool on)
{
    for (const char *name :
         {"ImageEditCmd", "Image90CWCmd", "Image90CRWCmd", "ImageVFlipCmd", "ImageHFlipCmd"})
        setActionEnabled(name, on);
}

void TfrmMain::EnableFontActions(bool on)
{
    setActionEnabled("FontNameCmd", on);
    for (QWidget *w : std::initializer_list<QWidget *>{
             DesignStep().CBFontName, DesignStep().CBFontSize, findChild<QWidget *>("tbBold"),
             findChild<QWidget *>("tbItalic"), findChild<QWidget *>("tbUnderLine")})
        if (w && w->isEnabled() != on)
            w->setEnabled(on);
    QPalette p = DesignStep().CBFontName->palette();
    p.setColor(QPalette::Text, on ? palette().color(QPalette::WindowText) : QColor(192, 192, 192));
    DesignStep().CBFontName->setPalette(p);
}

void TfrmMain::UpdateActions()
{
    const QWidget *step = pgMain->currentWidget();
    const bool design = step == tbStep3;
    const bool print = step == tbStep4;
    // The zoom commands keep their end of the scale disabled.
    const TVLDesigner *designer = DesignStep().ActiveDesigner();
    const int zoom = designer ? designer->Model().Zoom() : 100;
    setActionEnabled("ViewZinCmd", (design || print) && zoom < kZoomMax);
    setActionEnabled("ViewZoutCmd", (design || print) && zoom > kZoomMin);
    setActionEnabled("ViewZrealCmd", design || print);
    const bool named = !FileName.isEmpty();
    setActionEnabled("FileSaveCmd", named && (DesignStep().vlPgDesigner->Model().Modified() ||
                                              DesignStep().vlCvDesigner->Model().Modified()));
    for (const char *name : {"FileSaveAsCmd", "VLWordartCmd", "VLClipartCmd", "VLFrameCmd", "VLImageCmd"})
        setActionEnabled(name, named);
    if (print)
        for (const char *name : {"VLWordartCmd", "VLClipartCmd", "VLFrameCmd", "VLImageCmd",
                                 "ImageSaveFileCmd", "ViewZinCmd", "ViewZrealCmd", "ViewZoutCmd"})
            setActionEnabled(name, false);
}

void TfrmMain::RefreshPageThumbnails()
{
    const TVLDesignerModel &pages = DesignStep().vlPgDesigner->Model();
    for (int label = 1; label <= 12; ++label)
        DesignStep()
            .PageThumbDesigner(PageOfLabel(label))
            ->SetLabelImage(1, DesignStep().CellPicture(PageOfLabel(label), pages.LabelImage(label)));
}

QString TfrmMain::GetSelectedKindName() const
{
    const TVLDesigner *designer = DesignStep().ActiveDesigner();
    if (!designer)
        return {};
    const QList<DesignItem> &selection = designer->Model().Selection();
    if (selection.size() != 1 || !selection.first().IsObject())
        return {};
    return selection.first().Object()->KindName();
}

void TfrmMain::afterZoom()
{
    // The sheets are laid out again for the new scale and the page
    // designer's objects follow its shape.
    SetupAlbumSheets();
    SetupThumbnailSheet();
    ApplySheetsToDesigners();
    DesignStep().vlPgDesigner->Model().ShiftObjectsWithSheet();
}

void TfrmMain::ViewZoutCmdExecute()
{
    if (pgMain->currentWidget() != tbStep3)
        return;
    TVLDesigner *designer = DesignStep().ActiveDesigner();
    if (!designer)
        return;
    setActionEnabled("ViewZinCmd", true);
    TVLDesignerModel &model = designer->Model();
    if (model.Zoom() <= kZoomMin + kZoomStep) {
        model.SetZoom(kZoomMin);
        setActionEnabled("ViewZoutCmd", false);
    } else {
        model.SetZoom(model.Zoom() - kZoomStep);
    }
    afterZoom();
}

void TfrmMain::ViewZinCmdExecute()
{
    if (pgMain->currentWidget() != tbStep3)
        return;
    TVLDesigner *designer = DesignStep().ActiveDesigner();
    if (!designer)
        return;
    setActionEnabled("ViewZoutCmd", true);
    TVLDesignerModel &model = designer->Model();
    if (model.Zoom() >= kZoomMax - kZoomStep) {
        model.SetZoom(kZoomMax);
        setActionEnabled("ViewZinCmd", false);
    } else {
        model.SetZoom(model.Zoom() + kZoomStep);
    }
    afterZoom();
}

void TfrmMain::ViewZrealCmdExecute()
{
    if (pgMain->currentWidget() != tbStep3)
        return;
    setActionEnabled("ViewZinCmd", true);
    setActionEnabled("ViewZoutCmd", true);
    if (TVLDesigner *designer = DesignStep().ActiveDesigner())
        designer->Model().SetZoom(100);
    afterZoom();
}

void TfrmMain::vlPgDesignerChangeClipboard()
{
    // tbPaste carries the action.
    setActionEnabled("EditPasteCmd", true);
}

void TfrmMain::vlCvDesignerChangeClipboard()
{
    setActionEnabled("EditPasteCmd", true);
}
