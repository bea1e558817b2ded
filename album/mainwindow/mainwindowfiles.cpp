// The album's file commands: New, Open, Close, Save, Save As, the temp
// design of the print step and the recent lists.
#include "album/albumfile/albumfile.h"
#include "album/albumfile/workingini.h"
#include "album/mainwindow/mainwindow.h"
#include "album/mainwindow/recentfiles.h"
#include "album/smallwindows/formwidgets.h"
#include "album/smallwindows/selecttask.h"
#include "appkit/common/colorselectpanel.h"
#include "appkit/common/files.h"
#include "appkit/common/messageboxes.h"
#include "appkit/designfile/designfile.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/surface/designer.h"
#include "platform/core/regularfile.h"
#include "platform/core/savefile.h"
#include "platform/ui/filedialogrunner.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QStackedWidget>
#include <QToolBar>
#include <cerrno>

namespace {

const QString kNewAlbumTitle = QStringLiteral("새 디자인");

bool isAlbumName(const QString &fileName)
{
    return FileExtNoDot(fileName).compare(QLatin1String("mfb"), Qt::CaseInsensitive) == 0;
}

QString notAlbumText()
{
    return QString::fromUtf8(DesignFile::kAlbumFormat.countText);
}

} // namespace

void TfrmMain::AddRecentFile(const QString &fileName)
{
    // MRUDesign2 shows the same list.
    if (isAlbumName(fileName))
        MRUDesign->Add(fileName);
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
    // A working folder removed meanwhile is there again for the new album.
    if (const QString problem = MakeWorkingFolders(); !problem.isEmpty())
        ShowErrorBox(this, problem);
    pgMain->setCurrentWidget(tbStep2);
    FileName = DesignDir + kNewAlbumTitle + QStringLiteral(".mfb");
    UpdateCaption();
    UpdateActions();
    RecreateDesigners();
    NeedsRecreate = false;
    Action(QStringLiteral("ImageSaveFileCmd"))->setEnabled(false);
    ShowStepHelp();
    ClearAlbumEntries(AlbumDir);
    PhotoStep().BrowseFolder();
}

void TfrmMain::FileOpenCmdExecute()
{
    UpdateStepButtons();
    tbrZoom->show();
    Action(QStringLiteral("ImageSaveFileCmd"))->setEnabled(false);
    QPalette grey = DesignStep().CBFontName->palette();
    grey.setColor(QPalette::Text, QColor(192, 192, 192));
    DesignStep().CBFontName->setPalette(grey);

    // Read from the page part before the sheets are applied again, which
    // empties it.
    QString frames;
    if (OpenDirect) {
        // The first Open after a "/mj" start reads the file it was given.
        OpenDirect = false;
        if (!FileName.isEmpty() && !isAlbumName(FileName)) {
            // Taken for an album, another file would be overwritten by the
            // next save.
            ShowErrorBox(this, FileMessage(notAlbumText(), FileName));
            FileName.clear();
        } else if (isAlbumName(FileName)) {
            if (!LoadAlbumFile(FileName))
                FileName.clear();
            frames = DesignStep().vlPgDesigner->Model().SheetInfo().FrameList;
        }
    } else {
        const QString chosen =
            RunFileDialog(this, QStringLiteral("열기"), FileName.isEmpty() ? odDesignInitialDir : FileName,
                          odDesignFilter, false);
        // A name that does not exist reads nothing and leaves the album.  A
        // folder, FIFO or socket of that name is there: the reader refuses it
        // for what it is.
        if (chosen.isEmpty() || !QFileInfo::exists(chosen))
            return;
        // Nor does a file that is no album, and the open album stays.
        if (!isAlbumName(chosen)) {
            ShowErrorBox(this, FileMessage(notAlbumText(), chosen));
            return;
        }
        // Read before the open album is given up: one that cannot be read
        // leaves the album, its name and the window as they were.
        DesignFile::ReadDesign file;
        if (!ReadAlbumFile(chosen, file))
            return;
        if (!FileName.isEmpty()) {
            ClosingForReplace = true;
            const bool closed = FileCloseCmdExecute();
            ClosingForReplace = false;
            if (!closed)
                return;
        }
        FileName = chosen;
        // A file the reader refused gets no name: a save would overwrite it.
        if (!ApplyAlbumFile(file))
            FileName.clear();
        frames = DesignStep().vlPgDesigner->Model().SheetInfo().FrameList;
    }
    if (FileName.isEmpty()) {
        FileCloseCmdExecute();
        return;
    }

    showOpenedAlbum();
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

void TfrmMain::showOpenedAlbum()
{
    pgMain->setCurrentWidget(tbStep3);
    SetupAlbumSheets();
    SetupThumbnailSheet();
    ApplySheetsToDesigners();
    DesignStep().vlPgPvLbl->RefreshFromDesigner();
    DesignStep().vlCvPvLbl->RefreshFromDesigner();
    for (TVLPvLabel *cell : DesignStep().VLPvLbl)
        cell->RefreshFromDesigner();
    RefreshPageThumbnails();
    DesignStep().vlPgDesigner->Model().SetOrientation(0);
    DesignStep().vlCvDesigner->Model().SetOrientation(1);
    // The design step's face, as entering it from the photos shows.
    DesignStep().CBFontName->setCurrentText(QStringLiteral("바탕"));
}

bool TfrmMain::FileCloseCmdExecute()
{
    if (DesignStep().vlPgDesigner->Model().Modified() || DesignStep().vlCvDesigner->Model().Modified()) {
        const int answer = AskYesNoCancelBox(this, QStringLiteral("작업한 디자인을 저장 할까요?"));
        if (answer == 3)
            return false;
        // An album that was not written stays open.
        if (answer == 1 && !FileSaveCmdExecute())
            return false;
    }
    DesignStep().vlPgDesigner->Model().ClearDesign();
    DesignStep().vlCvDesigner->Model().ClearDesign();
    DesignStep().vlPgPvLbl->Clear();
    DesignStep().vlCvPvLbl->Clear();
    for (TVLPvLabel *cell : DesignStep().VLPvLbl)
        cell->Clear();
    for (int k = 1; k <= 12; ++k)
        DesignStep().PageThumbDesigner(k)->ClearDesign();
    PrintStep().Reset();
    pgMain->setCurrentWidget(tbStep1);

    SetStepButtons(false, false);
    Action(QStringLiteral("EditCancelCmd"))->setEnabled(false);
    Action(QStringLiteral("ImageSaveFileCmd"))->setEnabled(false);
    DesignStep().pgDesigner->setCurrentWidget(DesignStep().tbPageDesigner);
    PhotoStep().ClosePagesSlide();
    DesignStep().pnDrawBtn2->setProperty("Tag", 1);
    DesignStep().pnDraw2->move(DesignStep().pnDraw2->x(), 0);
    FileName.clear();
    DesignStep().ForgetFrameClip();

    PhotoStep().EmptySlots();
    ClearAlbumEntries(AlbumDir);
    PhotoStep().ShowSlotsEmpty(false);
    DesignStep().pnColorSelect->setEnabled(false);
    ClearCellMarks();
    DesignStep().shpLbl[0]->SetPenColor(clRed);
    UpdateCaption();
    UpdateActions();
    DesignCommands().EnableEditActions(false);
    DesignCommands().EnableImageActions(false);
    DesignCommands().EnableFontActions(false);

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
        // The print step shows the pages turned for printing: what is
        // stored is the temp design made on entering it, as a save after
        // going back would store the pages.
        written = FileTitle(FileName) == kNewAlbumTitle ? SaveTempDesignAs() : storeTempDesign(FileName);
    } else if (FileTitle(FileName) == kNewAlbumTitle) {
        written = FileSaveAsCmdExecute();
    } else if (mayLoseTexts()) {
        JoinFrameList();
        QString reason;
        written = SaveAlbumFile(FileName, &reason);
        if (!written)
            showSaveError(FileName, reason);
    }
    UpdateActions();
    DesignStep().vlPgPvLbl->update();
    DesignStep().vlCvPvLbl->update();
    return written;
}

QString TfrmMain::askSaveName()
{
    for (;;) {
        QString name =
            RunFileDialog(this, QStringLiteral("다른 이름으로 저장"), FileName, sdDesignFilter, true);
        if (name.isEmpty())
            return {};
        // Open reads only names ending in "mfb".
        if (!isAlbumName(name))
            name += QStringLiteral(".mfb");
        if (QFileInfo::exists(name) &&
            !AskYesNoBox(this, QStringLiteral("'%1' 파일이 이미 존재합니다. 덮어쓰시겠습니까?")
                                   .arg(QFileInfo(name).fileName())))
            continue; // the dialog again
        return name;
    }
}

void TfrmMain::nameAlbum(const QString &fileName)
{
    FileName = fileName;
    AddRecentFile(fileName);
    UpdateCaption();
    DesignStep().vlPgDesigner->Model().SetModified(false);
    DesignStep().vlCvDesigner->Model().SetModified(false);
    SaveEnabledState = false;
}

bool TfrmMain::FileSaveAsCmdExecute()
{
    if (FileName.isEmpty())
        return false;
    if (pgMain->currentWidget() == tbStep4)
        return SaveTempDesignAs();
    JoinFrameList();
    bool written = false;
    const QString name = askSaveName();
    if (!name.isEmpty() && mayLoseTexts()) {
        QString reason;
        written = SaveAlbumFile(name, &reason);
        if (written)
            nameAlbum(name);
        else
            // The album keeps its old name.
            showSaveError(name, reason);
    }
    UpdateActions();
    return written;
}

QString TfrmMain::SaveTempDesign()
{
    TempDesignFile.clear();
    TempDesignBytes.clear();
    TempDesignParts.clear();
    TempDesignSaveName = TempDir + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")) +
                         QStringLiteral(".mfb");
    JoinFrameList();
    const QString saved = TempDesignSaveName.left(TempDesignSaveName.size() - 3) + QStringLiteral("$$$");
    // Written as a copy: the album itself is not saved by it, so closing
    // still asks.
    QString reason = FileFailureReason(ENOENT);
    bool written =
        QDir::isAbsolutePath(TempDir) && writeAlbum(TempDesignSaveName, false, &reason, &TempDesignParts);
    if (written) {
        QFile::remove(saved);
        QFile name(TempDesignSaveName);
        errno = 0;
        written = name.rename(saved);
        if (!written) {
            reason = FileFailureReason(errno ? errno : EIO);
            QFile::remove(TempDesignSaveName);
        }
    }
    // Held in memory: the working folder is no place for the only copy of
    // what the print step's saves store, since a cleaner may take it.
    if (written) {
        std::optional<QByteArray> bytes = RegularFile(saved).readAll();
        written = bytes.has_value();
        if (written)
            TempDesignBytes = std::move(*bytes);
        else
            reason = FileFailureReason(EIO);
    }
    // Only a copy for the saves of the print step: the album itself is
    // not touched, and the text says so.
    if (!written)
        return FileMessage(
            QStringLiteral("인쇄 단계에서 앨범을 저장할 때 쓰는 임시 디자인을 만들지 못해 인쇄 "
                           "단계에서는 저장할 수 없습니다. 앨범 파일은 그대로 있으며, 이전 "
                           "단계로 돌아가면 저장할 수 있습니다."),
            TempDir, reason);
    TempDesignFile = saved;
    return {};
}

bool TfrmMain::SaveTempDesignAs()
{
    if (FileName.isEmpty())
        return false;
    // Without its temp design the print step has no pages to store: said
    // before a name is asked for.
    if (TempDesignBytes.isEmpty()) {
        showSaveError(FileName, QStringLiteral("인쇄 단계의 임시 디자인이 없습니다."));
        return false;
    }
    const QString name = askSaveName();
    const bool written = !name.isEmpty() && storeTempDesign(name);
    UpdateActions();
    return written;
}

bool TfrmMain::storeTempDesign(const QString &name)
{
    // The temp design holds the pages' texts as the file keeps them.
    if (!mayLoseTexts())
        return false;
    // The working folders a cleaner took are made again for what the print
    // step does next; the save itself needs nothing of them.
    MakeWorkingFolders();
    QString reason;
    if (!CopyTempDesignTo(name, &reason)) {
        showSaveError(name, reason);
        return false;
    }
    // The album's file now holds the temp design's bytes: a label whose file
    // went is read from there, as after any save of the album.
    AlbumFile::PartsLieIn(DesignStep().vlPgDesigner->Model(), DesignStep().vlCvDesigner->Model(), name,
                          QFileInfo(name).size(), TempDesignParts);
    nameAlbum(name);
    return true;
}

bool TfrmMain::CopyTempDesignTo(const QString &name, QString *reason)
{
    // The temp design stays for another save of the print step; going back
    // to the design step lets it go.
    QString why;
    bool copied = false;
    if (TempDesignBytes.isEmpty())
        why = QStringLiteral("인쇄 단계의 임시 디자인이 없습니다.");
    else if (QFileInfo(name).isDir())
        why = FileFailureReason(EISDIR);
    else
        // Written whole, then renamed: a copy that fails keeps the old
        // album.
        copied = SaveFileWhole(name, TempDesignBytes, &why);
    if (!copied && reason)
        *reason = why;
    return copied;
}

void TfrmMain::DesignModified(bool modified)
{
    if (modified != SaveEnabledState) {
        SaveEnabledState = modified;
        Action(QStringLiteral("FileSaveCmd"))->setEnabled(modified);
    }
}
