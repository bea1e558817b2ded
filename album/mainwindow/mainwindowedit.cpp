// Step 3: editing and object commands, the action states and the cells'
// pictures.
#include "album/mainwindow/formwidgets.h"
#include "album/mainwindow/mainwindow.h"
#include "album/mainwindow/workingini.h"
#include "designlib/designer/surface/designer.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>

void TfrmMain::ClearCellMarks()
{
    for (ShapeFrame *frame : shpLbl)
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
    for (QWidget *w : std::initializer_list<QWidget *>{CBFontName, CBFontSize, findChild<QWidget *>("tbBold"),
                                                       findChild<QWidget *>("tbItalic"),
                                                       findChild<QWidget *>("tbUnderLine")})
        if (w && w->isEnabled() != on)
            w->setEnabled(on);
    QPalette p = CBFontName->palette();
    p.setColor(QPalette::Text, on ? palette().color(QPalette::WindowText) : QColor(192, 192, 192));
    CBFontName->setPalette(p);
}

void TfrmMain::UpdateActions() {}

void TfrmMain::RefreshPageThumbnails()
{
    const TVLDesignerModel &pages = vlPgDesigner->Model();
    for (int label = 1; label <= 12; ++label)
        PageThumbDesigner(PageOfLabel(label))->SetLabelImage(1, pages.LabelImage(label));
}

QString TfrmMain::GetSelectedKindName() const
{
    return {};
}

void TfrmMain::ViewZoutCmdExecute() {}

void TfrmMain::ViewZinCmdExecute() {}

void TfrmMain::ViewZrealCmdExecute() {}
