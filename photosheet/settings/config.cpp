/*
 * Builds the settings dialog as a tab widget: a general page of the kit's editing controls plus an
 * update group, a clip-art page, and a hidden page with the restart choice. The constructor builds
 * the pages, connects each user-changeable control to markChanged, then runs FormCreate.
 * FormCreate resolves the photo folder from the settings key, makes the data folders and lists the
 * optical drives. Showing the dialog clears the change flags, and OK writes to the key only when a
 * flag was set afterwards. The manual update goes through the replaceable OnUpdateNow, which
 * copies the update client's results back into the dialog.
 */
#include "photosheet/settings/config.h"

#include "appkit/common/files.h"
#include "appkit/common/messageboxes.h"
#include "photosheet/settings/photosettings.h"
#include "photosheet/update/updateclient.h"
#include "platform/core/settingsstore.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/named.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Positions of the text-border controls handed to the kit through EditPageLook; the check's entry
// carries two more numbers than the rest.
const BorderPlace kBorderGrid[] = {
    {BorderPart::Check, 0, 0, 1, 4}, {BorderPart::SizeLabel, 1, 0}, {BorderPart::Size, 1, 1},
    {BorderPart::ColourLabel, 1, 2}, {BorderPart::Colour, 1, 3},    {BorderPart::Reset, 2, 3},
};

} // namespace

TfrmConfig::TfrmConfig(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmConfig"));
    setWindowTitle(QStringLiteral("환경설정"));
    setWindowFlag(Qt::Tool);
    auto *root = new QVBoxLayout(this);
    pgEnv = named(new QTabWidget(this), "pgEnv");
    root->addWidget(pgEnv);
    buildGeneralPage();
    buildClipArtPage();
    buildHiddenUpdatePage();
    // Set before any show: FormShow enables btnUpdate only while OnUpdateNow holds a function.
    OnUpdateNow = &TfrmConfig::RunUpdateClient;
    // This creates btnOK, so the connect on the next line must come after it.
    root->addLayout(BuildDialogButtons(this, *this));
    connect(btnOK, &QPushButton::clicked, this, &TfrmConfig::btnOKClick);
    // Runs last because it uses cbDrive and BorderColorPanel, which the page builders above
    // create.
    FormCreate();
}

TfrmConfig::~TfrmConfig() = default;

void TfrmConfig::buildGeneralPage()
{
    tbEnv1 = named(new QWidget, "tbEnv1");
    pgEnv->addTab(tbEnv1, QStringLiteral("일반"));
    auto *page = new QVBoxLayout(tbEnv1);

    EditPageLook look;
    look.borderGrid = kBorderGrid;
    // Creates the spin boxes, check boxes and border controls that the connects below refer to.
    BuildEditControls(tbEnv1, page, *this, look);
    page->addWidget(buildUpdateGroup());
    page->addStretch();

    // valueChanged also fires when code sets a value, which is why FormShow later clears the flag.
    // The check boxes use clicked instead, and clicked is not emitted by setChecked.
    connect(seMaxUndoLevel, &QSpinBox::valueChanged, this, &TfrmConfig::markChanged);
    connect(seMaxImageUndoLevel, &QSpinBox::valueChanged, this, &TfrmConfig::markChanged);
    // Every control the user can change counts, each on its own.
    connect(cbClippingScreen, &QCheckBox::clicked, this, &TfrmConfig::markChanged);
    connect(cbTextBorder, &QCheckBox::clicked, this, &TfrmConfig::markChanged);
    connect(chkAutoUpdate, &QCheckBox::clicked, this, &TfrmConfig::markChanged);
    // A change of border length marks the change and also repaints the colour panel.
    connect(seBorderLength, &QSpinBox::valueChanged, this, [this] {
        markChanged();
        BorderColorPanel->update();
    });
    connect(BorderColorPanel, &QPushButton::clicked, this, &TfrmConfig::ChooseBorderColor);
    connect(btReset, &QPushButton::clicked, this, &TfrmConfig::ResetTextBorder);
    connect(btnUpdate, &QPushButton::clicked, this, &TfrmConfig::UpdateNow);
}

QGroupBox *TfrmConfig::buildUpdateGroup()
{
    auto *update = new QGroupBox(QStringLiteral("프로그램 업데이트"), tbEnv1);
    auto *updateGrid = new QGridLayout(update);
    btnUpdate = named(new QPushButton(QStringLiteral("Update"), update), "btnUpdate");
    updateGrid->addWidget(btnUpdate, 0, 0, Qt::AlignTop);
    updateGrid->addWidget(
        WrappedLabel(QStringLiteral("프로그램 실행에 필요한 파일을 다운로드하여 적용 합니다.\r\n"
                                    "네트워크환경에 따라 시간이 걸릴 수 있습니다.\r\n\r\n"
                                    "프로그램은 다운로드가 완료 후 프로그램이 종료 된 후\r\n"
                                    "다음 실행 시에 업데이트 적용됩니다."),
                     update),
        0, 1);
    // This box carries the automatic-update setting itself.
    chkAutoUpdate =
        named(new QCheckBox(QStringLiteral("프로그램 실행 시 마다 업데이트 확인"), update), "chkAutoUpdate");
    updateGrid->addWidget(chkAutoUpdate, 1, 0, 1, 2);
    return update;
}

void TfrmConfig::buildClipArtPage()
{
    tbEnv3 = named(new QWidget, "tbEnv3");
    pgEnv->addTab(tbEnv3, QStringLiteral("클립아트 경로"));
    ClipArtPageLook look;
    look.cdromCaption = QStringLiteral("벨모라 퀼마크 7 설치CD (CDROM)");
    look.notes = {
        QStringLiteral(
            "설치옵션의 변경없이 기본설치를 했을경우 클립아트는 사용자 하드디스크에 설치가 되지 않습니다. "
            "이경우 클립아트를 사용하고자 할 때에는 벨모라 설치CD를 CD-ROM 드라이브에 삽입하여야 하며 이때 "
            "이 항목을 선택합니다."),
        QStringLiteral("프로그램 설치시 '전체' 나 '사용자정의' 를 선택하여 클립아트를 하드디스크에 "
                       "설치하였을 경우 이 항목을 선택합니다."),
        QStringLiteral("사용자가 직접 임의의 클립아트 디렉토리를 지정할 수 있습니다."),
    };
    BuildClipArtPage(tbEnv3, *this, look);
    // A change on the clip-art page sets both SettingsChanged and ClipArtChanged; a change of
    // choice updates which controls are enabled.
    ConnectClipArtPage(
        *this, this, [this] { markClipArtChanged(); }, [this] { ApplyClipArtChoice(); });
}

void TfrmConfig::buildHiddenUpdatePage()
{
    // Kept off the tab bar: the restart choice and the notice the update
    // client shows.
    auto *hidden = named(new QWidget(this), "tbEnvUpdate");
    // It is never added to pgEnv, so it shows no tab; its parent is the dialog, which deletes it.
    hidden->hide();
    chkD7Exe = named(new QCheckBox(hidden), "chkD7Exe");
    // Restart is on by default; RunUpdateClient passes this as RestartChecked.
    chkD7Exe->setChecked(true);
    lblPGUpdate =
        named(new QLabel(QStringLiteral("업데이트된 내용은 프로그램 종료 시에 적용됩니다."), hidden),
              "lblPGUpdate");
    lblPGUpdate->setStyleSheet(QStringLiteral("color: red"));
}

void TfrmConfig::FormCreate()
{
    UpdateEntryCount = 0;
    SettingsChanged = UpdatePending = RestartAfterUpdate = false;
    UpdateWorkDir.clear();
    const QString docs = GetShellFolder(QStringLiteral("Personal"));
    // Falls back to the home folder when the shell folder comes back empty. Either way a "/" is
    // added, e.g. "/home/u/Documents" becomes "/home/u/Documents/".
    DocumentsDir = docs.isEmpty() ? QDir::homePath() + u'/' : docs + u'/';
    const QString photo = DefaultPhotoDir(DocumentsDir);
    PhotoDir = photo;
    // When the key cannot be opened, PhotoDir keeps the computed default.
    if (auto store = SettingsStore::open(kPhotoSettingsKey, true)) {
        PhotoDir = ReadFolderSetting(store.get(), QStringLiteral("PhotoDir"), photo);
        // Only PhotoDir's result is kept. The other folders are read with defaults under the photo
        // folder, e.g. photo + "Help/".
        ReadFolderSetting(store.get(), QStringLiteral("PhotoHelpDir"), photo + QStringLiteral("Help/"));
        ReadFolderSetting(store.get(), QStringLiteral("PhotoTempDir"), photo + QStringLiteral("Temp/"));
        ReadFolderSetting(store.get(), QStringLiteral("PhotoImageDir"), photo + QStringLiteral("Image/"));
        ReadFolderSetting(store.get(), QStringLiteral("PhotoTemplateDir"),
                          photo + QStringLiteral("Template/"));
    }
    QDir dir;
    for (const QString &f : {PhotoDir, DocumentsDir + QStringLiteral("Velmora/AppData/Data/"),
                             DocumentsDir + QStringLiteral("Velmora/AppData/Design/"),
                             DocumentsDir + QStringLiteral("Velmora/AppData/Address/")})
        dir.mkpath(f); // a folder that cannot be made is noticed where it is used
    // Cleared first so that the drive list holds only the current mounts.
    cbDrive->clear();
    cbDrive->addItems(OpticalDriveMounts());
    // Paints the panel with the starting colour, without marking a change.
    SetBorderColor(m_borderColor);
}

void TfrmConfig::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfrmConfig::FormShow()
{
    // Drops the flags that the handlers set while the dialog was being filled before it was shown.
    SettingsChanged = ClipArtChanged = UpdatePending = RestartAfterUpdate = false;
    // The manual update needs the update client.
    btnUpdate->setEnabled(static_cast<bool>(OnUpdateNow));
}

void TfrmConfig::SetBorderColor(TColor color)
{
    m_borderColor = color;
    ShowPanelColour(BorderColorPanel, color);
}

void TfrmConfig::ChooseBorderColor()
{
    TColor c = m_borderColor;
    // A cancelled colour choice leaves both the colour and the change flag as they were.
    if (!DialogKit::pickColor(c, this))
        return;
    SetBorderColor(c);
    markChanged();
}

void TfrmConfig::ResetTextBorder()
{
    cbTextBorder->setChecked(true);
    // This is the same value m_borderColor starts with.
    SetBorderColor(15263976);
    seBorderLength->setValue(4);
    // setValue only signals when the value actually differs, so the change is marked explicitly as
    // well.
    markChanged();
}

void TfrmConfig::ApplyClipArtChoice()
{
    EnableClipArtChoice(*this);
}

void TfrmConfig::UpdateNow()
{
    if (OnUpdateNow)
        OnUpdateNow(*this);
}

void TfrmConfig::RunUpdateClient(TfrmConfig &dialog)
{
    // The client gets the dialog's folders and restart choice, and its outcome is copied back once
    // UpdateNow returns. These flags survive even if the dialog is later cancelled.
    UpdateClient client(&dialog);
    client.PhotoDir = dialog.PhotoDir;
    client.UpdateWorkDir = dialog.UpdateWorkDir;
    client.RestartChecked = dialog.chkD7Exe->isChecked();
    client.UpdateNow();
    dialog.UpdatePending = client.UpdatePending;
    dialog.RestartAfterUpdate = client.RestartAfterUpdate;
    dialog.UpdateEntryCount = client.UpdateEntryCount;
}

void TfrmConfig::storeClipArt(SettingsStore &store, Stored &s) const
{
    QString dir;
    // Mode 0 writes nothing and leaves clipArtPath empty. Mode 2 also leaves clipArtPath empty,
    // because RunSettingsDialog builds that path from the installation's parent folder.
    s.clipArtMode = ChosenClipArt(*this, &dir);
    if (s.clipArtMode == 0)
        return;
    store.writeString(QStringLiteral("ClipArtDir"), dir);
    if (s.clipArtMode == 1)
        s.clipArtPath = dir.isEmpty() ? QString() : WithSlash(dir) + QStringLiteral("ClipArt/");
    else if (s.clipArtMode == 3)
        s.clipArtPath = dir;
    store.writeInteger(QStringLiteral("ClipArtDirGubun"), s.clipArtMode);
}

void TfrmConfig::btnOKClick()
{
    // With no change, nothing is written and HasStored stays false, but the dialog still closes as
    // accepted.
    if (SettingsChanged) {
        auto store = SettingsStore::open(kPhotoSettingsKey, true);
        if (!store) {
            // The dialog closes as accepted even so, and HasStored remains false.
            ShowErrorBox(this, QStringLiteral("설정을 저장할 수 없습니다. 변경한 설정은 적용되지 않습니다."));
        } else {
            Stored s;
            // Fills only the EditingSettings part of s; the clip-art and update fields are set
            // below.
            static_cast<EditingSettings &>(s) = EditingValues(m_borderColor);
            WriteEditingSettings(*store, s);
            // Without a clip-art change, clipArtMode stays 0, which the caller reads as "keep the
            // old place".
            if (ClipArtChanged)
                storeClipArt(*store, s);
            s.autoUpdate = chkAutoUpdate->isChecked();
            store->writeBool(QStringLiteral("PelorinAutoUpdate"), s.autoUpdate);
            // Recorded only after every write has been issued.
            m_stored = s;
            m_hasStored = true;
        }
    }
    done(QDialog::Accepted);
}
