// The album's file commands: New, Open, Close, Save, Save As, the temp
// design of the print step and the recent lists.
#include "album/mainwindow/formwidgets.h"
#include "album/mainwindow/mainwindow.h"
#include "album/mainwindow/recentfiles.h"
#include "album/mainwindow/selecttask.h"
#include "album/mainwindow/workingini.h"
#include "appkit/common/files.h"
#include "appkit/common/messageboxes.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/surface/designer.h"
#include "platform/ui/filedialogrunner.h"

#include <QAction>
#include <QFileInfo>
#include <QFontComboBox>
#include <QStackedWidget>
#include <QToolBar>

namespace {

const QString kNewAlbumTitle = QStringLiteral("새 디자인");

bool isAlbumName(const QString &fileName)
{
    return FileExtNoDot(fileName).compare(QLatin1String("mfb"), Qt::CaseInsensitive) == 0;
}

} // namespace

void TfrmMain::AddRecentFile(const QString &fileName)
{
    if (!isAlbumName(fileName))
        return;
    MRUDesign->Add(fileName);
    MRUDesign2->Add(fileName);
}

void TfrmMain::FileNewCmdExecute()
{
    tbrZoom->show();
    ClosingForReplace = true;
    const bool closed = FileCloseCmdExecute();
    ClosingForReplace = false;
    // Cancel in Close's question keeps the album as it is.
    if (!closed)
        return;
    pgMain->setCurrentWidget(tbStep2);
    FileName = DesignDir + kNewAlbumTitle + QStringLiteral(".mfb");
    UpdateCaption();
    UpdateActions();
    RecreateDesigners();
    NeedsRecreate = false;
    Action(QStringLiteral("ImageSaveFileCmd"))->setEnabled(false);
    ShowStepHelp();
    ClearAlbumEntries(AlbumDir);
    BrowseFolder();
}

void TfrmMain::FileOpenCmdExecute()
{
    UpdateStepButtons();
    tbrZoom->show();
    Action(QStringLiteral("ImageSaveFileCmd"))->setEnabled(false);
    QPalette grey = CBFontName->palette();
    grey.setColor(QPalette::Text, QColor(192, 192, 192));
    CBFontName->setPalette(grey);

    QString frames;
    if (OpenDirect) {
        // The first Open after a "/mj" start reads the file it was given.
        OpenDirect = false;
        if (isAlbumName(FileName)) {
            LoadAlbumFile(FileName);
            frames = vlPgDesigner->Model().SheetInfo().FrameList;
        }
    } else {
        const QString chosen =
            RunFileDialog(this, QStringLiteral("열기"), FileName.isEmpty() ? odDesignInitialDir : FileName,
                          odDesignFilter, false);
        if (chosen.isEmpty())
            return;
        if (QFileInfo::exists(chosen)) {
            if (!FileName.isEmpty()) {
                ClosingForReplace = true;
                const bool closed = FileCloseCmdExecute();
                ClosingForReplace = false;
                if (!closed)
                    return;
            }
            if (isAlbumName(chosen)) {
                FileName = chosen;
                LoadAlbumFile(FileName);
                frames = vlPgDesigner->Model().SheetInfo().FrameList;
            }
        }
    }
    if (FileName.isEmpty()) {
        FileCloseCmdExecute();
        return;
    }

    pgMain->setCurrentWidget(tbStep3);
    SetupAlbumSheets();
    SetupThumbnailSheet();
    ApplySheetsToDesigners();
    vlPgPvLbl->RefreshFromDesigner();
    vlCvPvLbl->RefreshFromDesigner();
    for (TVLPvLabel *cell : VLPvLbl)
        cell->RefreshFromDesigner();
    RefreshPageThumbnails();
    vlPgDesigner->Model().SetOrientation(0);
    vlCvDesigner->Model().SetOrientation(1);
    UpdateCaption();
    UpdateActions();
    AddRecentFile(FileName);
    raise();
    activateWindow();
    if (frmSelectTask && frmSelectTask->isVisible())
        frmSelectTask->done(QDialog::Accepted);
    SplitFrameList(frames);
    SetStepButtons(true, true);
    ShowStepHelp();
}

bool TfrmMain::FileCloseCmdExecute()
{
    if (vlPgDesigner->Model().Modified() || vlCvDesigner->Model().Modified()) {
        const int answer = AskYesNoCancelBox(this, QStringLiteral("작업한 디자인을 저장 할까요?"));
        if (answer == 3)
            return false;
        // An album that was not written stays open.
        if (answer == 1 && !FileSaveCmdExecute())
            return false;
    }
    vlPgDesigner->Model().ClearDesign();
    vlCvDesigner->Model().ClearDesign();
    vlPgPvLbl->Clear();
    vlCvPvLbl->Clear();
    for (TVLPvLabel *cell : VLPvLbl)
        cell->Clear();
    for (int k = 1; k <= 12; ++k)
        PageThumbDesigner(k)->ClearDesign();
    pgMain->setCurrentWidget(tbStep1);

    SetStepButtons(false, false);
    Action(QStringLiteral("EditCancelCmd"))->setEnabled(false);
    Action(QStringLiteral("ImageSaveFileCmd"))->setEnabled(false);
    pgDesigner->setCurrentWidget(tbPageDesigner);
    for (ClickPanel *handle : {pnDrawBtn1, pnDrawBtn2, pnDrawBtn3})
        handle->setProperty("Tag", 1);
    pnDraw1->move(0, pnDraw1->y());
    pnDraw2->move(pnDraw2->x(), 0);
    PrintOptionsTouched = false;
    FileName.clear();
    FrameClip.clear();

    for (PictureBox *slot : imgPgAdd)
        slot->SetPicture({});
    imgCvAdd1->SetPicture({});
    ClearAlbumEntries(AlbumDir);
    MarkSlot(1);
    btnSelectImageAdd2->setEnabled(false);
    btnSelectImageDelete2->setEnabled(false);
    imgSelectImageAdd2->setPixmap(QPixmap::fromImage(InterfacePicture(QStringLiteral("Add_D"))));
    imgSelectImageDelete2->setPixmap(QPixmap::fromImage(InterfacePicture(QStringLiteral("Delete_D"))));
    pnColorSelect->setEnabled(false);
    ClearCellMarks();
    shpLbl[0]->SetPenColor(clRed);
    UpdateCaption();
    UpdateActions();
    EnableEditActions(false);
    EnableImageActions(false);
    EnableFontActions(false);

    EmptyTempFolder();
    if (!ClosingForReplace)
        PostStartWindowMessage();
    NeedsRecreate = true;
    tbrZoom->show();
    ShowStepHelp();
    return true;
}

bool TfrmMain::FileSaveCmdExecute()
{
    if (FileName.isEmpty())
        return false;
    bool written = false;
    if (pgMain->currentWidget() == tbStep4) {
        // The print step works on a turned copy of the pages: only a new
        // album takes the temp design (the design as it was before the
        // turn) under a name of its own.
        if (FileTitle(FileName) == kNewAlbumTitle && QFileInfo::exists(TempDesignFile))
            written = SaveTempDesignAs();
        else
            SaveTempDesign();
    } else if (FileTitle(FileName) == kNewAlbumTitle) {
        written = FileSaveAsCmdExecute();
    } else {
        JoinFrameList();
        written = SaveAlbumFile(FileName);
        if (!written)
            ShowErrorBox(this, QStringLiteral("디자인 파일을 저장 하는중 에러가 발생했습니다."));
    }
    UpdateActions();
    vlPgPvLbl->update();
    vlCvPvLbl->update();
    return written;
}

bool TfrmMain::FileSaveAsCmdExecute()
{
    if (FileName.isEmpty())
        return false;
    JoinFrameList();
    for (;;) {
        const QString name =
            RunFileDialog(this, QStringLiteral("다른 이름으로 저장"), FileName, sdDesignFilter, true);
        if (name.isEmpty())
            break;
        if (QFileInfo::exists(name) &&
            !AskYesNoBox(this, QStringLiteral("'%1' 파일이 이미 존재합니다. 덮어쓰시겠습니까?")
                                   .arg(QFileInfo(name).fileName())))
            continue; // the dialog again
        if (!SaveAlbumFile(name)) {
            // The album keeps its old name; the user is told why.
            ShowErrorBox(this, QStringLiteral("디자인 파일을 저장 하는중 에러가 발생했습니다."));
            break;
        }
        FileName = name;
        AddRecentFile(name);
        UpdateCaption();
        vlPgDesigner->Model().SetModified(false);
        vlCvDesigner->Model().SetModified(false);
        SaveEnabledState = false;
        UpdateActions();
        return true;
    }
    UpdateActions();
    return false;
}

// The temp design of the print step, and the frame list that rides in the
// page part, come with the album file.
void TfrmMain::SaveTempDesign() {}

bool TfrmMain::SaveTempDesignAs()
{
    return false;
}

bool TfrmMain::CopyTempDesignTo(const QString &)
{
    return false;
}

void TfrmMain::JoinFrameList() {}

void TfrmMain::SplitFrameList(const QString &) {}
