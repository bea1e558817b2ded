// Step 3 in the window: the action states, the cells' pictures, the window's
// resize and activation, and what the editing commands ask of the window.
#include "album/albumfile/workingini.h"
#include "album/mainwindow/mainwindow.h"
#include "album/smallwindows/formwidgets.h"
#include "designlib/designer/surface/designer.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFontComboBox>
#include <QStackedWidget>

void TfrmMain::ClearCellMarks()
{
    for (ShapeFrame *frame : DesignStep().shpLbl)
        frame->SetPenColor(clBlack);
}

void TfrmMain::UpdateActions()
{
    const QWidget *step = pgMain->currentWidget();
    const bool design = step == tbStep3;
    const bool print = step == tbStep4;
    // The zoom commands keep their end of the scale disabled.
    const TVLDesigner *designer = DesignStep().ActiveDesigner();
    const int zoom = designer ? designer->Model().Zoom() : 100;
    setActionEnabled("ViewZinCmd", (design || print) && zoom < kDesignZoomMax);
    setActionEnabled("ViewZoutCmd", (design || print) && zoom > kDesignZoomMin);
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
    // Clip files are read onto the designer shown, and written from its
    // selection, in the design step only.
    setActionEnabled("FileFileToClip", design && designer);
    setActionEnabled("FileClipToFile", design && designer && !designer->Model().Selection().isEmpty());
}

void TfrmMain::RefreshPageThumbnails()
{
    DesignStep().RefreshCells();
}

bool TfrmMain::DesignStepShown() const
{
    return pgMain->currentWidget() == tbStep3;
}

DesignCommandSettings TfrmMain::CommandSettings() const
{
    return {TempDir, DocumentsDir, ResourceModule, ClipArtFolder, ClipArtDirGubun, MaxImageUndoLevel};
}

void TfrmMain::InsertObjectIn(int left, int top, int right, int bottom)
{
    DesignStep().InsertObjectAt(left, top, right, bottom);
}

void TfrmMain::DesignerZoomed()
{
    // The sheets are laid out again for the new scale and the page
    // designer's objects follow its shape.
    SetupAlbumSheets();
    SetupThumbnailSheet();
    ApplySheetsToDesigners();
    DesignStep().vlPgDesigner->Model().ShiftObjectsWithSheet();
}

void TfrmMain::FormResize()
{
    // Not before the window is made, and not on the print step, whose
    // pages are turned to landscape: applying the sheets would stand them
    // upright.
    if (!m_shown || pgMain->currentWidget() == tbStep4)
        return;
    DesignStep().vlPgDesigner->Model().ShiftObjectsWithSheet();
    DesignStep().vlCvDesigner->Model().ShiftObjectsWithSheet();
    SetupAlbumSheets();
    SetupThumbnailSheet();
    ApplySheetsToDesigners();
    RefreshPageThumbnails();
}

void TfrmMain::FormActivate()
{
    DesignStep().CBFontName->update();
    DesignStep().CBFontSize->update();
}

void TfrmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TfrmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}
