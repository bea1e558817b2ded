// Opening, saving and closing designs.
#include "photosheet/filecommands/filecommands.h"

#include "appkit/common/files.h"
#include "appkit/common/messageboxes.h"
#include "designlib/designer/files/designerpart.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/surface/designer.h"
#include "photosheet/editpanel/editpanel.h"
#include "photosheet/paperpanel/paperchoice.h"
#include "photosheet/paperpanel/papersettings.h"
#include "photosheet/settings/folders.h"
#include "platform/ui/filedialogrunner.h"

#include <QAction>
#include <QFileInfo>
#include <QScopedValueRollback>

namespace {

const QString kSaveFilter = QStringLiteral("Velmora Design File(*.dgi)|*.dgi");
const QString kOpenFilter =
    QStringLiteral("Velmora Design File(*.dgi)|*.dgi|Velmora Design File(*.mfb)|*.mfb|"
                   "All Supported Files(*.dgi;*.mfb)|*.dgi;*.mfb");
const QString kSaveQuestion = QStringLiteral("작업한 디자인을 저장 할까요?");

bool isExtension(const QString &fileName, const char *ext)
{
    return FileExtNoDot(fileName).toUpper() == QLatin1String(ext);
}

} // namespace

TFileCommands::TFileCommands(FileCommandsHost &host, QWidget &window, TPaperChoicePanel &paper,
                             TPaperSettingsPanel &navigator, TEditPanel &edit)
    : QObject(&window), m_host(host), m_window(window), m_paper(paper), m_navigator(navigator), m_edit(edit),
      m_part(std::make_unique<DesignerPart>(host.Designer().Model()))
{
    connect(&host.Designer().Model(), &TVLDesignerModel::ChangeModified, this,
            &TFileCommands::DesignerChangeModified);
}

TFileCommands::~TFileCommands() = default;

void TFileCommands::BindActions()
{
    const std::pair<const char *, void (TFileCommands::*)()> commands[] = {
        {"FileOpenCmd", &TFileCommands::FileOpenCmdExecute},
        {"FileSaveCmd", &TFileCommands::FileSaveCmdExecute},
        {"FilePrnMFB", &TFileCommands::FilePrnMFBExecute},
    };
    for (const auto &[name, command] : commands)
        connect(m_host.Action(QLatin1String(name)), &QAction::triggered, this, [this, command = command] {
            RunGuarded(&m_window, [this, command] { (this->*command)(); });
        });
    // Closing and saving under a new name answer whether they did; the
    // menu has no use for the answer.
    connect(m_host.Action(QStringLiteral("FileCloseCmd")), &QAction::triggered, this,
            [this] { RunGuarded(&m_window, [this] { FileCloseCmdExecute(); }); });
    connect(m_host.Action(QStringLiteral("FileSaveAsCmd")), &QAction::triggered, this,
            [this] { RunGuarded(&m_window, [this] { FileSaveAsCmdExecute(); }); });
}

bool TFileCommands::HasDesignOnPaper() const
{
    return !m_designFileName.isEmpty() && m_host.Designer().Model().Sheet().Visible();
}

void TFileCommands::NameNewDesign()
{
    if (m_designFileName.isEmpty())
        m_designFileName = m_host.Folders().DefaultDesignPath + QStringLiteral("새 디자인.dgi");
}

void TFileCommands::DesignerChangeModified()
{
    TVLDesignerModel &m = m_host.Designer().Model();
    // The save command follows the designer's own flag each time it is
    // told: the window keeps no copy of the flag that could fall behind it.
    m_host.DesignStateChanged();
    // Commands that only mark the design modified (colours, transparency)
    // change the current label all the same: its image follows.
    if (m.Modified() && !m_openingFile)
        m.RenderCurrentLabelImage();
    m_navigator.vlPrvLabel->update();
}

void TFileCommands::FileOpenCmdExecute()
{
    const QScopedValueRollback opening(m_openingFile, true);
    // Unset while nothing was read: a name that does not exist leaves the
    // current design (or none) as it is.
    std::optional<DesignFile::LoadResult> result;
    if (!openChosenDesign(result))
        return;
    finishOpen(result);
}

void TFileCommands::OpenFromCommandLine(const QString &fileName)
{
    const QScopedValueRollback opening(m_openingFile, true);
    m_designFileName = fileName;
    std::optional<DesignFile::LoadResult> result;
    if (isExtension(fileName, "DGI")) {
        result = LoadDesignFile(fileName).result;
        m_host.DesignStateChanged();
    }
    finishOpen(result);
}

void TFileCommands::finishOpen(std::optional<DesignFile::LoadResult> result)
{
    using DesignFile::LoadResult;
    if (result && *result != LoadResult::Loaded && *result != LoadResult::Older)
        m_designFileName.clear();
    if (m_designFileName.isEmpty()) {
        FileCloseCmdExecute();
        m_host.DesignStateChanged();
        return;
    }
    showOpenedDesign();
}

bool TFileCommands::openChosenDesign(std::optional<DesignFile::LoadResult> &result)
{
    // Album files are offered only while the album program is there.
    const QString chosen =
        RunFileDialog(&m_window, QStringLiteral("디자인 파일 열기"), m_host.Folders().DefaultDesignPath,
                      AlbumInstalled() ? kOpenFilter : kSaveFilter, false);
    if (chosen.isEmpty())
        return false;
    if (!QFileInfo::exists(chosen))
        return true;
    if (isExtension(chosen, "MFB")) {
        OpenAlbumFile(chosen);
        return false;
    }
    // One question for the design that is given up: the close below does
    // not ask again.
    TVLDesignerModel &m = m_host.Designer().Model();
    if (m.Modified()) {
        const int answer = AskYesNoCancelBox(&m_window, kSaveQuestion);
        if (answer == 3)
            return false;
        if (answer == 1) {
            FileSaveCmdExecute();
            // Nothing was written (the save failed or its dialog was
            // cancelled): the design stays, and nothing is loaded over it.
            if (m.Modified())
                return false;
        }
    }
    // The file is read before the design it replaces is given up: one that
    // cannot be read (or a newer one the user declined) leaves the design,
    // its name and the window as they were.
    const DesignFile::ReadDesign file = ReadDesignFile(chosen);
    using DesignFile::LoadResult;
    if (file.outcome.result != LoadResult::Loaded && file.outcome.result != LoadResult::Older)
        return false;
    if (!m_designFileName.isEmpty())
        closeDesign();
    m_designFileName = chosen;
    result = ApplyDesignFile(file).result;
    m_host.DesignStateChanged();
    return true;
}

void TFileCommands::showOpenedDesign()
{
    TVLDesignerModel &m = m_host.Designer().Model();
    m_paper.ShowDesignPaper();
    // Whether the selection tool was current before the file commands'
    // states press its button.
    QAction *selectTool = m_host.Action(QStringLiteral("VLNoSelectCmd"));
    const bool selecting = selectTool->isChecked();
    m_host.DesignStateChanged();
    m.ClearUndo();
    m_navigator.vlPrvLabel->RefreshFromDesigner();
    m_navigator.ShowPaperOrientation();
    m_host.ReturnToDesign(m_edit.npgEditPhoto);
    if (!selecting)
        selectTool->trigger();
}

void TFileCommands::FileSaveCmdExecute()
{
    if (!HasDesignOnPaper())
        return;
    m_host.Designer().Model().DataSourceInfo.DataNumber1 = 0;
    if (FileTitle(m_designFileName) == QStringLiteral("새 디자인")) {
        FileSaveAsCmdExecute();
        return;
    }
    SaveDesignFile(m_designFileName);
    m_navigator.vlPrvLabel->RefreshFromDesigner();
}

bool TFileCommands::FileSaveAsCmdExecute()
{
    if (!HasDesignOnPaper())
        return false;
    TVLDesignerModel &m = m_host.Designer().Model();
    m.DataSourceInfo.DataNumber1 = 0;
    QString start = m_designFileName;
    for (;;) {
        QString chosen =
            RunFileDialog(&m_window, QStringLiteral("디자인 파일 저장"), start, kSaveFilter, true);
        if (chosen.isEmpty())
            return false;
        if (QFileInfo(chosen).suffix().isEmpty())
            chosen += QStringLiteral(".dgi");
        if (QFileInfo::exists(chosen) &&
            !AskYesNoBox(&m_window, QStringLiteral("'%1' 파일이 이미 존재합니다. 덮어쓰시겠습니까?")
                                        .arg(QFileInfo(chosen).fileName()))) {
            start = chosen;
            continue;
        }
        if (!SaveDesignFile(chosen))
            return false;
        m_designFileName = chosen;
        m.SetModified(false);
        m_host.DesignStateChanged();
        return true;
    }
}

bool TFileCommands::FileCloseCmdExecute()
{
    TVLDesignerModel &m = m_host.Designer().Model();
    if (m.Modified()) {
        const int CloseAnswer = AskYesNoCancelBox(&m_window, kSaveQuestion);
        if (CloseAnswer == 3)
            return false;
        if (CloseAnswer == 1) {
            FileSaveCmdExecute();
            // Nothing was written (the save failed or its dialog was
            // cancelled): the design stays, as after Cancel.
            if (m.Modified())
                return false;
        }
    }
    closeDesign();
    return true;
}

void TFileCommands::closeDesign()
{
    TVLDesignerModel &m = m_host.Designer().Model();
    m_host.ReturnToDesign(nullptr);
    m_paper.ForgetDesignPaper();
    m.Print.SingleLabelDocument = false;
    m.DataSourceInfo.DataFileName.clear();
    m.ClearDesign();
    m.SetModified(false);
    m_host.Action(QStringLiteral("EditCancelCmd"))->setEnabled(false);
    m_designFileName.clear();
    m_edit.EnableAlignButtons(0);
    m_navigator.vlPrvLabel->Clear();
    m_navigator.ShowPaperOrientation();
    // Only the program's own temporary folder is emptied; the base folder's
    // "$.$$$" is put back.
    EmptyTempFolder(m_host.Folders());
    m_host.DesignStateChanged();
    m_paper.SetSheetPrepared(false);
}
