// Reopening a recent album and the help command.
#include "album/mainwindow/mainwindow.h"
#include "album/mainwindow/recentfiles.h"
#include "album/smallwindows/selecttask.h"
#include "appkit/common/files.h"
#include "appkit/common/htmhelp.h"
#include "appkit/common/messageboxes.h"
#include "appkit/designfile/designfile.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/surface/designer.h"

#include <QFileInfo>
#include <QStackedWidget>

QString TfrmMain::MRUDesignGetItemData(const QString &recentName)
{
    return QFileInfo(recentName).fileName();
}

void TfrmMain::MRUDesignClick(const QString &recentName)
{
    // A name that is gone is said so; a folder, FIFO or socket of that name
    // is there, and the reader refuses it for what it is.
    if (!QFileInfo::exists(recentName)) {
        ShowInfoBox(this, QStringLiteral("해당 디자인 파일을 찾을 수 없습니다."));
        return;
    }
    TVLDesignerModel &page = DesignStep().vlPgDesigner->Model();
    TVLDesignerModel &cover = DesignStep().vlCvDesigner->Model();
    // An album is read before the open one is given up: one that cannot be
    // read leaves the album, unsaved work and all, as it was.
    const bool isAlbum = FileExtNoDot(recentName).toUpper() == QLatin1String("MFB");
    DesignFile::ReadDesign file;
    if (isAlbum && !ReadAlbumFile(recentName, file))
        return;
    if (page.Modified() || cover.Modified()) {
        const int answer = AskYesNoCancelBox(this, QStringLiteral("작업한 디자인을 저장 할까요?"));
        if (answer == 3)
            return;
        // The work goes only once it is written: a failed or cancelled
        // save keeps the album open.
        if (answer == 1 && !FileSaveCmdExecute())
            return;
        if (answer == 2) {
            // Given up: Close need not ask the same question again.
            page.SetModified(false);
            cover.SetModified(false);
        }
    }
    if (!FileName.isEmpty()) {
        ClosingForReplace = true;
        const bool closed = FileCloseCmdExecute();
        ClosingForReplace = false;
        if (!closed)
            return;
    }
    // Read from the page part before the sheets are applied again, which
    // empties it; without it the next save would forget the frames.
    QString frames;
    if (isAlbum) {
        FileName = recentName;
        // A file the reader refused gets no name: a save would overwrite it
        // with what little was read.
        if (ApplyAlbumFile(file))
            frames = page.SheetInfo().FrameList;
        else
            FileName.clear();
    }
    if (FileName.isEmpty()) {
        FileCloseCmdExecute();
        return;
    }

    showOpenedAlbum();
    if (frmSelectTask && frmSelectTask->isVisible())
        frmSelectTask->done(QDialog::Accepted);
    SplitFrameList(frames);
    SetStepButtons(true, true);
    ShowStepHelp();

    const bool onPages = DesignStep().pgDesigner->currentWidget() == DesignStep().tbPageDesigner;
    TVLPvLabel *cell = onPages ? DesignStep().vlPgPvLbl : DesignStep().vlCvPvLbl;
    cell->RefreshFromDesigner();
    UpdateCaption();
    UpdateActions();
    (onPages ? page : cover).ClearUndo();
    cell->RefreshFromDesigner();
}

void TfrmMain::HelpContentsCmdExecute()
{
    if (helpVelmora && !helpVelmora->HelpFile().isEmpty() && QFileInfo(helpVelmora->HelpFile()).isFile())
        helpVelmora->ShowContents();
}

QStringList TfrmMain::RecentAlbums() const
{
    return MRUDesign->Strings();
}

void TfrmMain::StartNewAlbum()
{
    pgMain->setCurrentWidget(tbStep2);
    FileName = DesignDir + QStringLiteral("새 디자인.mfb");
    UpdateCaption();
    UpdateStepButtons();
    if (NeedsRecreate) {
        RecreateDesigners();
        NeedsRecreate = false;
    }
    ShowStepHelp();
    PhotoStep().BrowseFolder();
}

void TfrmMain::OpenAlbum(const QString &recent)
{
    if (NeedsRecreate) {
        RecreateDesigners();
        NeedsRecreate = false;
    }
    if (recent.isEmpty())
        FileOpenCmdExecute();
    else
        MRUDesignClick(recent);
    ShowStepHelp();
}
