// The album pages on the page sheet: the photos placed in step 3.  The
// print step's turns of the middle column are the print step's own.
#include "album/albumfile/albumfolders.h"
#include "album/albumfile/workingini.h"
#include "album/mainwindow/mainwindow.h"
#include "album/photoedit/albumeditrun.h"
#include "album/printstep/printpieces.h"
#include "appkit/common/files.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/surface/designer.h"
#include "platform/core/inifile.h"

#include <QFileInfo>

void TfrmMain::PlacePhotosOnPages()
{
    const IniFile ini(AlbumDir + kWorkingIniName);
    TVLDesignerModel &pages = DesignStep().vlPgDesigner->Model();
    for (int p = 1; p <= 12; ++p) {
        const QString photo = TempDir + QString::number(p) + QStringLiteral(".jpg");
        if (ini.readString(QStringLiteral("Page"), QString::number(p)).isEmpty() || !QFileInfo::exists(photo))
            continue; // no working copy: the page stays empty without a word
        DesignStep().vlPgPvLbl->SelectLabel(kPageLabels[static_cast<std::size_t>(p - 1)]);
        pages.AddCenteredObject(TObjectType::otImage, photo);
    }
    DesignStep().SelectFirstLabel();
    QString &cover = PhotoStep().CoverPhoto;
    cover = ini.readString(QStringLiteral("Cover"), QStringLiteral("1"));
    if (!cover.isEmpty()) {
        DesignStep().vlCvPvLbl->SelectLabel(1);
        DesignStep().vlCvDesigner->Model().AddCenteredObject(TObjectType::otImage, cover);
    }
    EndSingleDraw(*DesignStep().vlPgDesigner);
    EndSingleDraw(*DesignStep().vlCvDesigner);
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
