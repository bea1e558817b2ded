// Step 3: inserting word art, photos and clip art, the photo commands and
// the font of text objects.
#include "album/mainwindow/mainwindow.h"

void TfrmMain::DrawToolSelected(int) {}

void TfrmMain::ImageEditCmdExecute() {}

void TfrmMain::ImageSaveFileCmdExecute() {}

void TfrmMain::ImageVFlipCmdExecute(int) {}

void TfrmMain::Image90CWCmdExecute(int) {}

void TfrmMain::FontNameCmdExecute(int) {}
