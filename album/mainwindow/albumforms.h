#pragma once

#include <QStringList>
#include <memory>

class TfrmMain;
class TfrmPreviewSet;
class TfrmPrintSetupInfo;
class TfrmSelectTask;

// The forms the album program makes at start-up, in this order: the main
// window, the start window, the busy window and the print notice.  The
// three small ones belong to the main window's screen and go first.
struct AlbumForms
{
    explicit AlbumForms(const QStringList &arguments);
    ~AlbumForms();
    AlbumForms(const AlbumForms &) = delete;
    AlbumForms &operator=(const AlbumForms &) = delete;

    std::unique_ptr<TfrmMain> main;
    std::unique_ptr<TfrmSelectTask> selectTask;
    std::unique_ptr<TfrmPreviewSet> previewSet;
    std::unique_ptr<TfrmPrintSetupInfo> printSetupInfo;
};
