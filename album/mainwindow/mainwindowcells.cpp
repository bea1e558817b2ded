// Step 3: the page cells and the designers' events.
#include "album/mainwindow/mainwindow.h"

void TfrmMain::vlPgDesignerAfterUndoInfoChange(int) {}

void TfrmMain::vlCvDesignerAfterUndoInfoChange(int) {}

void TfrmMain::vlPgDesignerChangeModified() {}

void TfrmMain::vlCvDesignerChangeModified() {}

void TfrmMain::vlPgDesignerAfterSelectedChange(const QList<DesignItem> &, int) {}

void TfrmMain::VLPvLbl1Click(int) {}

void TfrmMain::pnColorSelectColorChange() {}

void TfrmMain::InsertObjectAt(int, int, int, int) {}
