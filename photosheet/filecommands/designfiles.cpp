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
        ShowErrorBox(&m_window,
                     QStringLiteral("디자인 파일을 저장 하는중 에러가 발생했습니다.\n%1").arg(error));
        return false;
    }
    return true;
}

DesignFile::LoadOutcome TFileCommands::LoadDesignFile(const QString &fileName)
{
    using DesignFile::LoadResult;
    DesignFile::LoadOutcome out =
        DesignFile::Load(DesignFile::kPhotoFormat, {m_part.get()}, fileName, &m_window);
    m_navigator.vlPrvLabel->RefreshFromDesigner();
    switch (out.result) {
    case LoadResult::Older:
        m_designFileName = out.newFileName;
        m_host.DesignStateChanged();
        break;
    case LoadResult::Loaded:
    case LoadResult::NotDesign:
    case LoadResult::Declined:
        break;
    case LoadResult::Refused:
    case LoadResult::Failed:
        // Nothing half-read stays under the file's name.
        if (!out.message.isEmpty())
            ShowErrorBox(&m_window, out.message);
        break;
    }
    return out;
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
