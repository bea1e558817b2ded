// Step 4: the print previews, the print options and printing.
#include "album/mainwindow/mainwindow.h"

void TfrmMain::PreparePrintPreview() {}

void TfrmMain::SavePrintOptions() {}
