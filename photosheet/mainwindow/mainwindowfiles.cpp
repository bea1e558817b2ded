/*
 * Saves, opens and closes photo designs and runs the settings dialog for the main window. Opening
 * goes through FileOpenCmdExecute, which takes a name from the file dialog (openChosenDesign) or
 * from the command line, loads it with LoadDesignFile and then either shows the design
 * (showOpenedDesign) or closes it when no name is left. Closing asks to save through
 * FileSaveCmdExecute, which hands an untitled design to Save As, and closeDesign resets the
 * designer and panels without asking. The commands share DesignFileName, OpeningFile, CloseAnswer
 * and ShownModified. ShowSettingsDialog fills the dialog from the model, runs it modally and
 * copies values back only when the dialog stored them.
 */
#include "appkit/common/files.h"
#include "appkit/common/launcher.h"
#include "appkit/common/messageboxes.h"
#include "appkit/common/starttokens.h"
#include "appkit/designfile/losttexts.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/sheets/pvsheet.h"
#include "designlib/designer/surface/designer.h"
#include "photosheet/mainwindow/mainwindow.h"
#include "photosheet/settings/config.h"
#include "platform/core/settingsstore.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/filedialogrunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBox>
#include <QToolButton>
#include <optional>

namespace {

// Each filter is a list of description and pattern pairs separated by "|".
const QString kSaveFilter = QStringLiteral("Velmora Design File(*.dgi)|*.dgi");
const QString kOpenFilter =
    QStringLiteral("Velmora Design File(*.dgi)|*.dgi|Velmora Design File(*.mfb)|*.mfb|"
                   "All Supported Files(*.dgi;*.mfb)|*.dgi;*.mfb");
const QString kSaveQuestion = QStringLiteral("작업한 디자인을 저장 할까요?");

// Run on the filled dialog just before it is shown modally; empty means nothing is run.
std::function<void(TfrmConfig &)> g_configHook;

} // namespace

void TfrmPhotoEdit::SetConfigHook(std::function<void(TfrmConfig &)> hook)
{
    g_configHook = std::move(hook);
}

bool TfrmPhotoEdit::SaveDesignFile(const QString &fileName)
{
    // The file keeps code page 949 only: the user hears which texts would
    // change, once, before anything is written, and may keep the design
    // unsaved instead.
    const auto place = [](int label) {
        // Worked: −1 gives an empty place, 0 the shared objects, 3 gives "3번 레이블".
        return label < 0    ? QString()
               : label == 0 ? QStringLiteral("공통 개체")
                            : QStringLiteral("%1번 레이블").arg(label);
    };
    // When the user keeps the design unsaved, this returns false and nothing is written.
    if (!DesignFile::AskToSaveLostTexts(this, DesignFile::LostTexts(VLDesigner->Model(), place)))
        return false;
    QString error;
    // Only m_part is written; on failure the error text is shown and ShownModified keeps its
    // value.
    if (!DesignFile::Save(DesignFile::kPhotoFormat, {m_part.get()}, fileName, &error)) {
        ShowErrorBox(this, QStringLiteral("디자인 파일을 저장 하는중 에러가 발생했습니다.\n%1").arg(error));
        return false;
    }
    // Only ShownModified is cleared here; FileSaveAsCmdExecute clears the model's flag itself.
    ShownModified = false;
    return true;
}

DesignFile::LoadOutcome TfrmPhotoEdit::LoadDesignFile(const QString &fileName)
{
    using DesignFile::LoadResult;
    DesignFile::LoadOutcome out = DesignFile::Load(DesignFile::kPhotoFormat, {m_part.get()}, fileName, this);
    // The label preview is refreshed for every outcome, before the result is looked at.
    vlPrvLabel->RefreshFromDesigner();
    switch (out.result) {
    case LoadResult::Older:
        // The older file was read under a new name, which becomes the design's name.
        DesignFileName = out.newFileName;
        UpdateCaption();
        break;
    case LoadResult::Loaded:
        break;
    case LoadResult::Declined:
        ShownModified = false;
        break;
    case LoadResult::NotDesign:
        break;
    case LoadResult::Refused:
    case LoadResult::Failed:
        // Nothing half-read stays under the file's name.
        if (!out.message.isEmpty())
            ShowErrorBox(this, out.message);
        // Declined, refused and failed loads all clear ShownModified; a message is shown only when
        // there is one.
        ShownModified = false;
        break;
    }
    return out;
}

void TfrmPhotoEdit::FileNewCmdExecute()
{
    if (pnTool->currentWidget() != npgSelectSheet)
        pnTool->setCurrentWidget(npgSelectSheet);
}

void TfrmPhotoEdit::FileOpenCmdExecute()
{
    using DesignFile::LoadResult;
    OpeningFile = true;
    struct Reset
    {
        bool &flag;
        // Runs on every return, so OpeningFile is true only while this command runs.
        ~Reset() { flag = false; }
    } reset{OpeningFile};

    // Unset while nothing was read: a name that does not exist leaves the
    // current design (or none) as it is.
    std::optional<LoadResult> result;
    if (!OpenFromCommandLine) {
        if (!openChosenDesign(result))
            return;
    } else if (FileExtNoDot(DesignFileName).toUpper() == QLatin1String("DGI")) {
        result = LoadDesignFile(DesignFileName).result;
        UpdateCaption();
    }
    // Any result other than Loaded or Older drops the name, and the empty name leads to the close
    // below.
    if (result && *result != LoadResult::Loaded && *result != LoadResult::Older)
        DesignFileName.clear();
    if (DesignFileName.isEmpty()) {
        FileCloseCmdExecute();
        UpdateCaption();
        UpdateFileActions();
        return;
    }
    showOpenedDesign();
}

// Returns false when the open command should stop at once; true when it should go on. A chosen
// name that does not exist returns true with no result, so the current design is shown again, or
// closed when there is none.
bool TfrmPhotoEdit::openChosenDesign(std::optional<DesignFile::LoadResult> &result)
{
    // Album files are offered only while the album program is there.
    const QString chosen = RunFileDialog(this, QStringLiteral("디자인 파일 열기"), DefaultDesignPath,
                                         AlbumInstalled() ? kOpenFilter : kSaveFilter, false);
    if (chosen.isEmpty())
        return false;
    if (!QFileInfo::exists(chosen))
        return true;
    // Album files are opened by OpenAlbumFile, and the design command stops here.
    if (FileExtNoDot(chosen).toUpper() == QLatin1String("MFB")) {
        OpenAlbumFile(chosen);
        return false;
    }
    // One question for the design that is given up: the close below
    // does not ask again.
    if (VLDesigner->Model().Modified()) {
        const int answer = AskYesNoCancelBox(this, kSaveQuestion);
        // Answer 3 gives up the open; answer 1 saves first.
        if (answer == 3)
            return false;
        if (answer == 1) {
            FileSaveCmdExecute();
            // Nothing was written (the save failed or its dialog was
            // cancelled): the design stays, and nothing is loaded over it.
            if (VLDesigner->Model().Modified())
                return false;
        }
    }
    if (!DesignFileName.isEmpty()) {
        // Cleared first, so no earlier answer is left when the old design is closed; closeDesign
        // itself never asks.
        CloseAnswer = 0;
        closeDesign();
        OpeningFile = true;
    }
    DesignFileName = chosen;
    result = LoadDesignFile(DesignFileName).result;
    UpdateCaption();
    return true;
}

void TfrmPhotoEdit::showOpenedDesign()
{
    TVLDesignerModel &m = VLDesigner->Model();
    SheetPrepared = true;
    chkChangeSheet->setEnabled(true);
    // The print start preview shows the design's paper: as this catalogue
    // describes it when it knows it, else as the design itself stores it
    // (its labels, not the start paper's, are the start positions).
    const QString code = m.Sheet().LabelName;
    // The catalogue's definition is tried only for a code it knows; if loading that definition
    // fails, the design's stored sheet is shown instead.
    if (catalogue().HasPaper(code) && LoadSheetDefinition(code))
        CurrentSheetCode = code;
    else
        showPaper(m.SheetInfo());
    chkSheet->setChecked(m.Orientation == 1);
    // Whether the selection tool was current before the file actions
    // press its button.
    const bool selecting = tbEdit && tbEdit->isChecked();
    UpdateCaption();
    UpdateFileActions();
    m.ClearUndo();
    vlPrvLabel->RefreshFromDesigner();
    ShowPaperOrientation();
    pnTool->setCurrentWidget(npgEditPhoto);
    // The selection tool is made current only when it was not current before.
    if (tbEdit && !selecting) {
        tbEdit->setChecked(true);
        DrawToolSelected(Action(QStringLiteral("VLNoSelectCmd")));
    }
}

void TfrmPhotoEdit::FileSaveCmdExecute()
{
    if (!HasDesignOnPaper())
        return;
    // The data number is zeroed before every save, including the one that goes through Save As.
    VLDesigner->Model().DataSourceInfo.DataNumber1 = 0;
    // A design still under the default title goes to Save As, so the file dialog is shown.
    if (FileTitle(DesignFileName) == QStringLiteral("새 디자인")) {
        FileSaveAsCmdExecute();
        return;
    }
    // The save's result is not checked here; the preview is refreshed either way, and callers read
    // the model's modified flag to learn whether it worked.
    SaveDesignFile(DesignFileName);
    vlPrvLabel->RefreshFromDesigner();
}

bool TfrmPhotoEdit::FileSaveAsCmdExecute()
{
    if (!HasDesignOnPaper())
        return false;
    VLDesigner->Model().DataSourceInfo.DataNumber1 = 0;
    QString start = DesignFileName;
    // The loop repeats only when the user declines to overwrite; the dialog then opens at the name
    // just chosen.
    for (;;) {
        QString chosen = RunFileDialog(this, QStringLiteral("디자인 파일 저장"), start, kSaveFilter, true);
        if (chosen.isEmpty())
            return false;
        // Worked: "photo" becomes "photo.dgi", but "photo.v2" already has a suffix and is saved as
        // it is.
        if (QFileInfo(chosen).suffix().isEmpty())
            chosen += QStringLiteral(".dgi");
        if (QFileInfo::exists(chosen) &&
            !AskYesNoBox(this, QStringLiteral("'%1' 파일이 이미 존재합니다. 덮어쓰시겠습니까?")
                                   .arg(QFileInfo(chosen).fileName()))) {
            start = chosen;
            continue;
        }
        if (!SaveDesignFile(chosen))
            return false;
        DesignFileName = chosen;
        UpdateCaption();
        VLDesigner->Model().SetModified(false);
        ShownModified = false;
        return true;
    }
}

void TfrmPhotoEdit::FileCloseCmdExecute()
{
    TVLDesignerModel &m = VLDesigner->Model();
    // An answer given for an earlier design never stops this close.
    CloseAnswer = 0;
    // An unmodified design closes without a question.
    if (m.Modified()) {
        CloseAnswer = AskYesNoCancelBox(this, kSaveQuestion);
        if (CloseAnswer == 1) {
            FileSaveCmdExecute();
            // Nothing was written (the save failed or its dialog was
            // cancelled): the design stays, as after Cancel.
            if (m.Modified())
                CloseAnswer = 3;
        }
        if (CloseAnswer == 3)
            return;
    }
    closeDesign();
}

void TfrmPhotoEdit::closeDesign()
{
    TVLDesignerModel &m = VLDesigner->Model();
    showDesignPage();
    // The print start preview's mixed-label count and info are emptied, so the next paper does not
    // keep them.
    shtPre->SetMixedLabelCnt(0);
    shtPre->SetMixedLabelInfo({});
    m.Print.SingleLabelDocument = false;
    // The orientation is set back to 0 only when the checkbox shows it turned.
    if (chkSheet->isChecked()) {
        chkSheet->setChecked(false);
        m.SetOrientation(0);
    }
    m.DataSourceInfo.DataFileName.clear();
    m.ClearDesign();
    m.SetModified(false);
    setActionEnabled("EditCancelCmd", false);
    DesignFileName.clear();
    EnableAlignButtons(0);
    vlPrvLabel->Clear();
    ShowPaperOrientation();
    // Only the program's own temporary folder is emptied; the base
    // folder's "$.$$$" is put back.
    emptyTempFolder();
    UpdateCaption();
    UpdateFileActions();
    SheetPrepared = false;
    chkChangeSheet->setEnabled(false);
}

// Page 2 opens the clip-art tab; any other value opens the first tab.
void TfrmPhotoEdit::ShowSettingsDialog(int page)
{
    TfrmConfig dialog(this);
    TVLDesignerModel &m = VLDesigner->Model();
    dialog.cbClippingScreen->setChecked(m.ClippingScreen());
    dialog.seMaxUndoLevel->setValue(m.MaxUndoLevel());
    dialog.seMaxImageUndoLevel->setValue(MaxImageUndoLevel);
    dialog.UpdateWorkDir = PhotoTempDir;
    dialog.cbTextBorder->setChecked(m.TextBorderVisible());
    dialog.SetBorderColor(m.TextBorderColor());
    dialog.seBorderLength->setValue(m.TextBorderLength());
    // Setting 2 and setting 3 choose their radio buttons; any other value, 0 included, chooses the
    // CD-ROM one.
    switch (ClipArtDirGubun) {
    case 2:
        dialog.rbProgramDrive->setChecked(true);
        break;
    case 3:
        dialog.rbDirectPath->setChecked(true);
        dialog.deDirectPath->setText(ClipArtPath);
        break;
    default:
        dialog.rbCdrom->setChecked(true);
        // With no break, the last drive whose text starts ClipArtPath stays selected.
        for (int i = 0; i < dialog.cbDrive->count(); ++i)
            if (!ClipArtPath.isEmpty() && ClipArtPath.startsWith(dialog.cbDrive->itemText(i)))
                dialog.cbDrive->setCurrentIndex(i);
        break;
    }
    if (page == 2) {
        dialog.pgEnv->setCurrentWidget(dialog.tbEnv3);
        // On the clip-art page a drive is always selected when the list has any.
        if (dialog.cbDrive->currentIndex() < 0 && dialog.cbDrive->count() > 0)
            dialog.cbDrive->setCurrentIndex(0);
    } else {
        dialog.pgEnv->setCurrentWidget(dialog.tbEnv1);
    }
    dialog.ApplyClipArtChoice();
    dialog.chkAutoUpdate->setChecked(AutoUpdate);
    // Only what the user changes from here on counts.
    dialog.FormShow();
    if (g_configHook)
        g_configHook(dialog);
    DialogKit::runModal(dialog);
    // The update flags are copied back even when the dialog stored no values.
    UpdatePending = dialog.UpdatePending;
    RestartAfterUpdate = dialog.RestartAfterUpdate;
    // Without stored values the model and the clip-art settings are left unchanged.
    if (!dialog.HasStored())
        return;
    const TfrmConfig::Stored &s = dialog.StoredValues();
    m.SetClippingScreen(s.clippingScreen);
    m.SetMaxUndoLevel(s.maxUndoLevel);
    MaxImageUndoLevel = s.maxImageUndoLevel;
    m.SetTextBorder(s.textBorder.shown, s.textBorder.length, s.textBorder.color);
    // Mode 0 leaves the clip-art settings as they were; mode 2 takes the folder from the program
    // folder's parent plus "ClipArt/".
    if (s.clipArtMode != 0) {
        ClipArtDirGubun = s.clipArtMode;
        if (s.clipArtMode == 2)
            ClipArtPath = ClipArtParentOf(programFolder()) + QStringLiteral("ClipArt/");
        else
            ClipArtPath = s.clipArtPath;
        // An empty path leaves both folder fields with their earlier values.
        if (!ClipArtPath.isEmpty()) {
            m.ClipArtFolder = ClipArtPath;
            ClipArtFolder = ClipArtPath;
        }
    }
    AutoUpdate = s.autoUpdate;
}
