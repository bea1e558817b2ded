// The album pages on the page sheet: the photos placed in step 3.  The
// print step's turns of the middle column are the print step's own.
#include "album/albumfile/albumfolders.h"
#include "album/albumfile/workingini.h"
#include "album/albumfile/workingphoto.h"
#include "album/mainwindow/mainwindow.h"
#include "album/photoedit/albumeditrun.h"
#include "album/printstep/printpieces.h"
#include "appkit/common/files.h"
#include "appkit/common/messageboxes.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/surface/designer.h"
#include "platform/core/inifile.h"

#include <QFileInfo>

QStringList TfrmMain::PlacePhotosOnPages()
{
    const IniFile ini(AlbumDir + kWorkingIniName);
    QStringList missing;
    TVLDesignerModel &pages = DesignStep().vlPgDesigner->Model();
    for (int p = 1; p <= 12; ++p) {
        const QString chosen = ini.readString(QStringLiteral("Page"), QString::number(p));
        if (chosen.isEmpty())
            continue;
        const QString photo = TempDir + QString::number(p) + QStringLiteral(".jpg");
        if (QFileInfo(photo).isFile()) {
            DesignStep().vlPgPvLbl->SelectLabel(kPageLabels[static_cast<std::size_t>(p - 1)]);
            if (pages.AddCenteredObject(TObjectType::otImage, photo))
                continue;
        }
        // The page stays empty without its working photo: the user is told which.
        missing << QStringLiteral("%1 페이지: %2").arg(p).arg(chosen);
    }
    DesignStep().SelectFirstLabel();
    QString &cover = PhotoStep().CoverPhoto;
    cover = ini.readString(QStringLiteral("Cover"), QStringLiteral("1"));
    if (!cover.isEmpty()) {
        // The copy kept when the photo was added, not the file chosen then,
        // which may be gone with its card.
        const QString kept = TempDir + kCoverPhotoName;
        bool placed = false;
        if (QFileInfo(kept).isFile()) {
            DesignStep().vlCvPvLbl->SelectLabel(1);
            placed = DesignStep().vlCvDesigner->Model().AddCenteredObject(TObjectType::otImage, kept);
        }
        if (!placed)
            missing << QStringLiteral("커버: %1").arg(cover);
    }
    EndSingleDraw(*DesignStep().vlPgDesigner);
    EndSingleDraw(*DesignStep().vlCvDesigner);
    return missing;
}

void TfrmMain::ReportMissingPhotos(const QStringList &missing)
{
    if (missing.isEmpty())
        return;
    ShowErrorBox(this, QStringLiteral("다음 사진을 찾을 수 없어 앨범에 넣지 못했습니다.\r\n"
                                      "이전 단계에서 사진을 다시 추가해 주십시요.\r\n\r\n") +
                           missing.join(QStringLiteral("\r\n")));
}

QString TfrmMain::WorkingIniFile() const
{
    return AlbumDir + kWorkingIniName;
}

AlbumEditRun TfrmMain::TurnEditRun()
{
    AlbumEditRun run;
    run.tempDir = TempDir;
    run.documentsDir = DocumentsDir;
    run.resourceDir = programFolder();
    run.maxUndo = MaxImageUndoLevel;
    run.parent = this;
    return run;
}
