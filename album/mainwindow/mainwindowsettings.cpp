// The album's settings: read at start-up, edited in the settings window.
#include "album/mainwindow/mainwindow.h"
#include "album/settings/environment.h"
#include "appkit/common/files.h"
#include "appkit/settings/programsettings.h"
#include "designlib/designer/surface/designer.h"
#include "platform/core/settingsstore.h"
#include "platform/ui/dialogkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

void TfrmMain::LoadSettings()
{
    // If the store cannot be opened, the note is queued in m_problems and the loader is given a
    // null store pointer.
    auto store = SettingsStore::open(kAlbumSettingsKey, true);
    if (!store)
        m_problems.append(QStringLiteral("설정을 읽을 수 없어 기본 설정으로 시작합니다."));
    const AlbumSettings s = LoadAlbumSettings(store.get(), DocumentsDir, programFolder());
    // The store is released as soon as the values are read; everything below works on the copy in
    // s.
    store.reset();

    ShowPrintSetupInfo = s.ShowPrintSetupInfo;
    Printers = s.Printers;
    // Each designer prints with its own profile, as the margin window
    // stores them: the pages with the first, the cover with the second.
    TVLDesignerModel &page = DesignStep().vlPgDesigner->Model();
    TVLDesignerModel &cover = DesignStep().vlCvDesigner->Model();
    page.Print.PrinterOffsetX = Printers.Printer1LeftMargin;
    page.Print.PrinterOffsetY = Printers.Printer1TopMargin;
    cover.Print.PrinterOffsetX = Printers.Printer2LeftMargin;
    cover.Print.PrinterOffsetY = Printers.Printer2TopMargin;

    ClipArtDirGubun = s.ClipArtDirGubun;
    ClipArtFolder = s.ClipArtDir;
    // The fields are passed in the order: clipping on, inner side, outer side, image print mode.
    PrintStep().SetOptions({s.ClippingEnabled, s.ClippingInner, s.ClippingOuter, s.ImagePrintMode});
    // The undo depth and the text border are shared settings, so the page and cover models receive
    // identical values.
    for (TVLDesignerModel *m : {&page, &cover}) {
        m->SetMaxUndoLevel(s.MaxUndoLevel);
        m->SetTextBorder(s.TextBorder.shown, s.TextBorder.length, s.TextBorder.color);
    }
    MaxImageUndoLevel = s.MaxImageUndoLevel;
    DefaultSheetComp = s.DefaultSheetComp;
    DefaultSheetType = s.DefaultSheetType;
    DefaultSheetCode = s.DefaultSheetCode;
    // DesignDir starts as the default design path; both fields hold the same value after loading.
    DefaultDesignPath = DesignDir = s.DefaultDesignPath;
    AlbumDir = s.AlbumDir;
    HelpDir = s.HelpDir;
    TempDir = s.TempDir;
    ImageDir = s.ImageDir;
    TemplateDir = s.TemplateDir;
}

void TfrmMain::FileEnvironmentCmdExecute()
{
    ShowEnvironment(1);
}

void TfrmMain::ShowEnvironment(int page)
{
    TfrmEnvironment env(this);
    // The cover designer's values are the ones shown.
    for (TVLDesigner *d : {DesignStep().vlPgDesigner, DesignStep().vlCvDesigner}) {
        const TVLDesignerModel &m = d->Model();
        env.cbClippingScreen->setChecked(m.ClippingScreen());
        env.seMaxUndoLevel->setValue(m.MaxUndoLevel());
        env.cbTextBorder->setChecked(m.TextBorderVisible());
        env.SetBorderColor(m.TextBorderColor());
        env.seBorderLength->setValue(m.TextBorderLength());
    }
    env.seMaxImageUndoLevel->setValue(MaxImageUndoLevel);
    env.DefaultSheetComp = DefaultSheetComp;
    env.DefaultSheetType = DefaultSheetType;
    env.DefaultSheetCode = DefaultSheetCode;
    env.deDesignPath->setText(DesignDir);
    env.ShowPrintSetupInfo = ShowPrintSetupInfo;
    env.ProgramParentDir = ProgramParentDir;

    // Values 0 and 1 both select the CD-ROM option, and only 1 also picks a drive; 2 and 3 select
    // their own buttons; any other value leaves every button unchecked.
    switch (ClipArtDirGubun) {
    case 0:
    case 1:
        env.rbCdrom->setChecked(true);
        if (ClipArtDirGubun == 1) {
            // The last drive whose slash-terminated name begins ClipArtFolder wins; if none match,
            // index -1 leaves the drive box with nothing selected.
            int chosen = -1;
            for (int i = 0; i < env.cbDrive->count(); ++i)
                if (!ClipArtFolder.isEmpty() && ClipArtFolder.startsWith(WithSlash(env.cbDrive->itemText(i))))
                    chosen = i;
            env.cbDrive->setCurrentIndex(chosen);
        }
        break;
    case 2:
        env.rbProgramDrive->setChecked(true);
        break;
    case 3:
        env.rbDirectPath->setChecked(true);
        env.deDirectPath->setText(ClipArtFolder);
        break;
    default:
        break;
    }
    env.rbCdromClick();
    env.ShowPage(page);
    env.FormShow();
    // Cancelling, or closing without stored values, leaves every setting as it was.
    if (DialogKit::runModal(env) != QDialog::Accepted || !env.HasStored())
        return;

    const TfrmEnvironment::Stored &st = env.StoredValues();
    // On acceptance both designers receive the same clipping, undo and border values.
    for (TVLDesigner *d : {DesignStep().vlPgDesigner, DesignStep().vlCvDesigner}) {
        TVLDesignerModel &m = d->Model();
        m.SetClippingScreen(st.clippingScreen);
        m.SetMaxUndoLevel(st.maxUndoLevel);
        m.SetTextBorder(st.textBorder.shown, st.textBorder.length, st.textBorder.color);
    }
    MaxImageUndoLevel = st.maxImageUndoLevel;
    DefaultSheetComp = st.defaultSheetComp;
    DefaultSheetType = st.defaultSheetType;
    DefaultSheetCode = st.defaultSheetCode;
    ShowPrintSetupInfo = st.showPrintSetupInfo;
    DefaultDesignPath = DesignDir = st.defaultDesignPath;
    ClipArtDirGubun = st.clipArtDirGubun;
    ClipArtFolder = st.clipArtFolder;
    // Called only once DesignDir holds the newly chosen path.
    ResolveDesignFolder();
    // An empty clip-art folder leaves each designer's own folder untouched.
    if (!ClipArtFolder.isEmpty())
        for (TVLDesigner *d : {DesignStep().vlPgDesigner, DesignStep().vlCvDesigner})
            d->Model().ClipArtFolder = ClipArtFolder;
}
