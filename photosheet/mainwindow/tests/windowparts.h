#pragma once

// The main window with every part a test reaches it through: the tool
// pane's sections, the file commands, the menus and the help.
#include "appkit/common/files.h"
#include "appkit/common/winversion.h"
#include "appkit/photoedit/picturefiles.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/sheets/pvsheet.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/printengine/preview.h"
#include "photosheet/editpanel/editpanel.h"
#include "photosheet/filecommands/filecommands.h"
#include "photosheet/mainwindow/helpabout.h"
#include "photosheet/mainwindow/mainwindow.h"
#include "photosheet/mainwindow/windowmenus.h"
#include "photosheet/paperpanel/paperchoice.h"
#include "photosheet/paperpanel/papersettings.h"
#include "photosheet/printing/printpanel.h"
#include "photosheet/printing/printpreview.h"
#include "photosheet/settings/configrun.h"
#include "platform/printing/printersetup.h"
