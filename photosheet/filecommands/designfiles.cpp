// The design in the program's container, and the temporary folder a closed
// design leaves behind.
#include "appkit/common/files.h"
#include "appkit/common/messageboxes.h"
#include "appkit/designfile/losttexts.h"
#include "designlib/designer/files/designerpart.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/surface/designer.h"
#include "photosheet/filecommands/filecommands.h"
#include "photosheet/paperpanel/papersettings.h"
#include "photosheet/settings/folders.h"
#include "photosheet/update/updateclient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool TFileCommands::SaveDesignFile(const QString &fileName)
{
    // The file keeps code page 949 only: the user hears which texts would
    // change, once, before anything is written, and may keep the design
    // unsaved instead.
    const auto place = [](int label) {
        return label < 0    ? QString()
               : label == 0 ? QStringLiteral("공통 개체")
                            : QStringLiteral("%1번 레이블").arg(label);
    };
    if (!DesignFile::AskToSaveLostTexts(&m_window, DesignFile::LostTexts(m_host.Designer().Model(), place)))
        return false;
    QString error;
    if (!DesignFile::Save(DesignFile::kPhotoFormat, {m_part.get()}, fileName, &error)) {
        ShowErrorBox(&m_window, FileMessage(QStringLiteral("디자인 파일을 저장 하는중 에러가 발생했습니다."),
                                            fileName, error));
        return false;
    }
    return true;
}

DesignFile::ReadDesign TFileCommands::ReadDesignFile(const QString &fileName)
{
    using DesignFile::LoadResult;
    DesignFile::ReadDesign file =
        DesignFile::Read(DesignFile::kPhotoFormat, {m_part.get()}, fileName, &m_window);
    // A file that is no design said so in its own box, a declined newer
    // one needs no word, and the designer told why it could not read an
    // older file.
    const LoadResult result = file.outcome.result;
    if ((result == LoadResult::Refused || result == LoadResult::Failed) && !file.outcome.message.isEmpty())
        ShowErrorBox(&m_window, file.outcome.message);
    return file;
}

DesignFile::LoadOutcome TFileCommands::ApplyDesignFile(const DesignFile::ReadDesign &file)
{
    using DesignFile::LoadResult;
    // A file ReadDesignFile refused was said there; Apply only hands its
    // outcome back, and saying it again would show the same box twice.
    const bool accepted =
        file.outcome.result == LoadResult::Loaded || file.outcome.result == LoadResult::Older;
    const DesignFile::LoadOutcome out = DesignFile::Apply(DesignFile::kPhotoFormat, {m_part.get()}, file);
    m_navigator.vlPrvLabel->RefreshFromDesigner();
    if (out.result == LoadResult::Older) {
        m_designFileName = out.newFileName;
        m_host.DesignStateChanged();
    } else if (accepted && out.result == LoadResult::Failed && !out.message.isEmpty()) {
        ShowErrorBox(&m_window, out.message);
    }
    return out;
}

DesignFile::LoadOutcome TFileCommands::LoadDesignFile(const QString &fileName)
{
    const DesignFile::ReadDesign file = ReadDesignFile(fileName);
    return ApplyDesignFile(file);
}

void EmptyTempFolder(const PhotoFolders &folders)
{
    if (!MayEmptyFolder(folders.PhotoTempDir, folders.DocumentsDir))
        return;
    // The downloads of an update that waits for the updater live here too:
    // removing them would leave the updater a list of missing files.
    const QStringList pending = UpdateClient::PendingFileNames(folders.PhotoDir);
    const QDir dir(folders.PhotoTempDir);
    for (const QFileInfo &file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (file.isSymLink() || !file.isFile() || pending.contains(file.fileName()))
            continue;
        QFile::remove(file.filePath());
    }
    const QString kept = folders.BaseDirectory + QStringLiteral("$.$$$");
    if (QFile::exists(kept))
        CopyFiles(kept, folders.PhotoTempDir + QStringLiteral("$.$$$"), false);
}
