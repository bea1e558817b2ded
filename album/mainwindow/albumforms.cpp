/*
 * Makes the album program's four windows, the main one first because the others take it, and hands
 * the three small ones to the main window. The destructor tears them down in reverse order.
 */
#include "album/mainwindow/albumforms.h"

#include "album/mainwindow/mainwindow.h"
#include "album/smallwindows/selecttask.h"
#include "album/smallwindows/smallwindows.h"

AlbumForms::AlbumForms(const QStringList &arguments)
{
    main = std::make_unique<TfrmMain>(arguments);
    selectTask = std::make_unique<TfrmSelectTask>(*main);
    previewSet = std::make_unique<TfrmPreviewSet>(main.get());
    printSetupInfo = std::make_unique<TfrmPrintSetupInfo>(*main, main->ShowPrintSetupInfo);
    main->SetForms(selectTask.get(), previewSet.get(), printSetupInfo.get());
}

AlbumForms::~AlbumForms()
{
    // The small windows are the main window's children: they go first.
    main->SetForms(nullptr, nullptr, nullptr);
    printSetupInfo.reset();
    previewSet.reset();
    selectTask.reset();
    main.reset();
}
