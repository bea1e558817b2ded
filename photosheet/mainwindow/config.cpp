/*
 * Builds the settings dialog: a general tab, a clip-art tab, and a hidden widget that holds the
 * update client's restart choice and notice. Controls are wired to markChanged or
 * markClipArtChanged. FormCreate resets state, resolves the photo and documents folders, creates
 * them and fills the drive list. FormShow clears the change flags each time the dialog appears. OK
 * writes to the settings store only when SettingsChanged is set, and keeps a Stored copy of what
 * it wrote. The Update button calls OnUpdateNow, which defaults to RunUpdateClient; that copies
 * folders in and copies results back onto the dialog.
 */
#include "photosheet/mainwindow/config.h"

#include "appkit/common/files.h"
#include "appkit/common/messageboxes.h"
#include "photosheet/mainwindow/photosettings.h"
#include "photosheet/update/updateclient.h"
#include "platform/core/settingsstore.h"
#include "platform/ui/dialogkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Returns the widget it was given, so the name can be set inside the assignment that creates it.
template <typename T> T *named(T *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// Explanatory text on the pages is long, so these labels wrap.
QLabel *wrapped(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

} // namespace

// The pages are built before FormCreate because FormCreate fills cbDrive and styles
// BorderColorPanel.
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
    // This is only a default and can be replaced. FormShow disables the Update button when
    // OnUpdateNow is empty.
    OnUpdateNow = &TfrmConfig::RunUpdateClient;
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOK = named(new QPushButton(QStringLiteral("확인"), this), "btnOK");
    btnCancel = named(new QPushButton(QStringLiteral("취소"), this), "btnCancel");
    btnOK->setDefault(true);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    root->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, &TfrmConfig::btnOKClick);
    // Cancel rejects without touching the settings store.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

TfrmConfig::~TfrmConfig() = default;

void TfrmConfig::buildGeneralPage()
{
    tbEnv1 = named(new QWidget, "tbEnv1");
    pgEnv->addTab(tbEnv1, QStringLiteral("일반"));
    auto *page = new QVBoxLayout(tbEnv1);

    auto *undo = new QGroupBox(QStringLiteral("최대 되돌리기(Undo) 단계"), tbEnv1);
    auto *undoGrid = new QGridLayout(undo);
    seMaxUndoLevel = named(new QSpinBox(undo), "seMaxUndoLevel");
    // The spin boxes clamp entry to these ranges, so stored undo levels are never below 1.
    seMaxUndoLevel->setRange(1, 10000);
    seMaxImageUndoLevel = named(new QSpinBox(undo), "seMaxImageUndoLevel");
    seMaxImageUndoLevel->setRange(1, 999);
    undoGrid->addWidget(new QLabel(QStringLiteral("디자인 편집화면:"), undo), 0, 0);
    undoGrid->addWidget(seMaxUndoLevel, 0, 1);
    undoGrid->addWidget(new QLabel(QStringLiteral("이미지 편집화면:"), undo), 1, 0);
    undoGrid->addWidget(seMaxImageUndoLevel, 1, 1);
    page->addWidget(undo);

    auto *border = new QGroupBox(tbEnv1);
    auto *borderGrid = new QGridLayout(border);
    cbTextBorder = named(new QCheckBox(QStringLiteral("문자열 영역 표시"), border), "cbTextBorder");
    seBorderLength = named(new QSpinBox(border), "seBorderLength");
    seBorderLength->setRange(1, 999);
    BorderColorPanel = named(new QPushButton(border), "BorderColorPanel");
    BorderColorPanel->setFixedSize(48, 20);
    btReset = named(new QPushButton(QStringLiteral("기본설정값으로..."), border), "btReset");
    borderGrid->addWidget(cbTextBorder, 0, 0, 1, 4);
    borderGrid->addWidget(new QLabel(QStringLiteral("크기:"), border), 1, 0);
    borderGrid->addWidget(seBorderLength, 1, 1);
    borderGrid->addWidget(new QLabel(QStringLiteral("색상:"), border), 1, 2);
    borderGrid->addWidget(BorderColorPanel, 1, 3);
    borderGrid->addWidget(btReset, 2, 3);
    page->addWidget(border);

    cbClippingScreen =
        named(new QCheckBox(QStringLiteral("클리핑 처리 (라벨영역을 벗어나는 객체 표시하지 않음)"), tbEnv1),
              "cbClippingScreen");
    page->addWidget(cbClippingScreen);

    auto *update = new QGroupBox(QStringLiteral("프로그램 업데이트"), tbEnv1);
    auto *updateGrid = new QGridLayout(update);
    btnUpdate = named(new QPushButton(QStringLiteral("Update"), update), "btnUpdate");
    updateGrid->addWidget(btnUpdate, 0, 0, Qt::AlignTop);
    updateGrid->addWidget(wrapped(QStringLiteral("프로그램 실행에 필요한 파일을 다운로드하여 적용 합니다.\r\n"
                                                 "네트워크환경에 따라 시간이 걸릴 수 있습니다.\r\n\r\n"
                                                 "프로그램은 다운로드가 완료 후 프로그램이 종료 된 후\r\n"
                                                 "다음 실행 시에 업데이트 적용됩니다."),
                                  update),
                          0, 1);
    // This box carries the automatic-update setting itself.
    chkAutoUpdate =
        named(new QCheckBox(QStringLiteral("프로그램 실행 시 마다 업데이트 확인"), update), "chkAutoUpdate");
    updateGrid->addWidget(chkAutoUpdate, 1, 0, 1, 2);
    page->addWidget(update);
    page->addStretch();

    // valueChanged also fires when code calls setValue, not only when the user edits the value.
    connect(seMaxUndoLevel, &QSpinBox::valueChanged, this, &TfrmConfig::markChanged);
    connect(seMaxImageUndoLevel, &QSpinBox::valueChanged, this, &TfrmConfig::markChanged);
    // Every control the user can change counts, each on its own.
    connect(cbClippingScreen, &QCheckBox::clicked, this, &TfrmConfig::markChanged);
    connect(cbTextBorder, &QCheckBox::clicked, this, &TfrmConfig::markChanged);
    connect(chkAutoUpdate, &QCheckBox::clicked, this, &TfrmConfig::markChanged);
    // A change of length also repaints the colour button.
    connect(seBorderLength, &QSpinBox::valueChanged, this, [this] {
        markChanged();
        BorderColorPanel->update();
    });
    connect(BorderColorPanel, &QPushButton::clicked, this, &TfrmConfig::ChooseBorderColor);
    connect(btReset, &QPushButton::clicked, this, &TfrmConfig::ResetTextBorder);
    connect(btnUpdate, &QPushButton::clicked, this, &TfrmConfig::UpdateNow);
}

void TfrmConfig::buildClipArtPage()
{
    tbEnv3 = named(new QWidget, "tbEnv3");
    pgEnv->addTab(tbEnv3, QStringLiteral("클립아트 경로"));
    auto *page = new QVBoxLayout(tbEnv3);
    rbCdrom = named(new QRadioButton(QStringLiteral("벨모라 퀼마크 7 설치CD (CDROM)"), tbEnv3), "rbCdrom");
    page->addWidget(rbCdrom);
    page->addWidget(wrapped(
        QStringLiteral(
            "설치옵션의 변경없이 기본설치를 했을경우 클립아트는 사용자 하드디스크에 설치가 되지 않습니다. "
            "이경우 클립아트를 사용하고자 할 때에는 벨모라 설치CD를 CD-ROM 드라이브에 삽입하여야 하며 이때 "
            "이 항목을 선택합니다."),
        tbEnv3));
    auto *driveRow = new QHBoxLayout;
    cbDrive = named(new QComboBox(tbEnv3), "cbDrive");
    driveRow->addWidget(new QLabel(QStringLiteral("CD-ROM 드라이브:"), tbEnv3));
    driveRow->addWidget(cbDrive, 1);
    page->addLayout(driveRow);
    rbProgramDrive = named(new QRadioButton(QStringLiteral("프로그램이 설치된 드라이브 (Hard Disk)"), tbEnv3),
                           "rbProgramDrive");
    page->addWidget(rbProgramDrive);
    page->addWidget(
        wrapped(QStringLiteral("프로그램 설치시 '전체' 나 '사용자정의' 를 선택하여 클립아트를 하드디스크에 "
                               "설치하였을 경우 이 항목을 선택합니다."),
                tbEnv3));
    rbDirectPath = named(new QRadioButton(QStringLiteral("직접 지정"), tbEnv3), "rbDirectPath");
    page->addWidget(rbDirectPath);
    page->addWidget(
        wrapped(QStringLiteral("사용자가 직접 임의의 클립아트 디렉토리를 지정할 수 있습니다."), tbEnv3));
    auto *pathRow = new QHBoxLayout;
    deDirectPath = named(new QLineEdit(tbEnv3), "deDirectPath");
    btnDirectPath = named(new QPushButton(QStringLiteral("..."), tbEnv3), "btnDirectPath");
    pathRow->addWidget(new QLabel(QStringLiteral("경로:"), tbEnv3));
    pathRow->addWidget(deDirectPath, 1);
    pathRow->addWidget(btnDirectPath);
    page->addLayout(pathRow);
    page->addStretch();

    // Choosing a radio button both marks the clip-art change and enables only the inputs that
    // belong to that choice.
    for (QRadioButton *rb : {rbCdrom, rbProgramDrive, rbDirectPath})
        connect(rb, &QRadioButton::clicked, this, [this] {
            markClipArtChanged();
            ApplyClipArtChoice();
        });
    // activated and textEdited fire only for user actions. That is why the folder picker below
    // calls markClipArtChanged itself after setText.
    connect(cbDrive, &QComboBox::activated, this, &TfrmConfig::markClipArtChanged);
    connect(deDirectPath, &QLineEdit::textEdited, this, &TfrmConfig::markClipArtChanged);
    connect(btnDirectPath, &QPushButton::clicked, this, [this] {
        const QString folder =
            DialogKit::pickFolder(QStringLiteral("클립아트 경로:"), deDirectPath->text(), this);
        // An empty result leaves the path and the flag untouched.
        if (!folder.isEmpty()) {
            deDirectPath->setText(folder);
            markClipArtChanged();
        }
    });
}

void TfrmConfig::buildHiddenUpdatePage()
{
    // Kept off the tab bar: the restart choice and the notice the update
    // client shows.
    auto *hidden = named(new QWidget(this), "tbEnvUpdate");
    hidden->hide();
    chkD7Exe = named(new QCheckBox(hidden), "chkD7Exe");
    // The restart choice starts checked. RunUpdateClient passes it to the client.
    chkD7Exe->setChecked(true);
    lblPGUpdate =
        named(new QLabel(QStringLiteral("업데이트된 내용은 프로그램 종료 시에 적용됩니다."), hidden),
              "lblPGUpdate");
    lblPGUpdate->setStyleSheet(QStringLiteral("color: red"));
}

void TfrmConfig::FormCreate()
{
    // These resets make FormCreate start from a known state whenever it runs.
    UpdateEntryCount = 0;
    SettingsChanged = UpdatePending = RestartAfterUpdate = false;
    UpdateWorkDir.clear();
    const QString docs = GetShellFolder(QStringLiteral("Personal"));
    // If there is no Documents folder, the home folder is used. Either way a trailing slash is
    // added.
    DocumentsDir = docs.isEmpty() ? QDir::homePath() + u'/' : docs + u'/';
    const QString photo = DefaultPhotoDir(DocumentsDir);
    PhotoDir = photo;
    // If the store cannot be opened, PhotoDir keeps the default under Documents.
    if (auto store = SettingsStore::open(kPhotoSettingsKey, true)) {
        const auto folder = [&](const char *name, const QString &def) {
            const QString v = store->readOrInitString(QLatin1String(name), def);
            // An empty stored value falls back to the default, and a missing trailing slash is
            // added. For example, C:/Photos becomes C:/Photos/.
            return v.isEmpty() ? def : (v.endsWith(u'/') ? v : v + u'/');
        };
        // Only the PhotoDir result is kept; the other four reads are discarded.
        PhotoDir = folder("PhotoDir", photo);
        folder("PhotoHelpDir", photo + QStringLiteral("Help/"));
        folder("PhotoTempDir", photo + QStringLiteral("Temp/"));
        folder("PhotoImageDir", photo + QStringLiteral("Image/"));
        folder("PhotoTemplateDir", photo + QStringLiteral("Template/"));
    }
    QDir dir;
    for (const QString &f : {PhotoDir, DocumentsDir + QStringLiteral("Velmora/AppData/Data/"),
                             DocumentsDir + QStringLiteral("Velmora/AppData/Design/"),
                             DocumentsDir + QStringLiteral("Velmora/AppData/Address/")})
        dir.mkpath(f); // a folder that cannot be made is noticed where it is used
    // The list is cleared first so that running FormCreate again does not repeat drives.
    cbDrive->clear();
    cbDrive->addItems(OpticalDriveMounts());
    // This applies the current m_borderColor to the button's style sheet.
    SetBorderColor(m_borderColor);
}

void TfrmConfig::showEvent(QShowEvent *event)
{
    // The base handler runs first, then FormShow, on every show.
    QDialog::showEvent(event);
    FormShow();
}

void TfrmConfig::FormShow()
{
    // Flags are cleared on each show so that changes from an earlier showing are not saved.
    // UpdateEntryCount is not reset here.
    SettingsChanged = ClipArtChanged = UpdatePending = RestartAfterUpdate = false;
    // The manual update needs the update client.
    btnUpdate->setEnabled(static_cast<bool>(OnUpdateNow));
}

void TfrmConfig::SetBorderColor(TColor color)
{
    m_borderColor = color;
    // The button shows the colour as its background, using QColor::name (#rrggbb).
    BorderColorPanel->setStyleSheet(
        QStringLiteral("background-color: %1; border: 1px solid gray").arg(toQColor(color).name()));
}

void TfrmConfig::ChooseBorderColor()
{
    TColor c = m_borderColor;
    // A cancelled pick keeps the colour and leaves the changed flag alone.
    if (!DialogKit::pickColor(c, this))
        return;
    SetBorderColor(c);
    markChanged();
}

void TfrmConfig::ResetTextBorder()
{
    cbTextBorder->setChecked(true);
    // setChecked does not emit clicked, and setValue emits nothing when the value is already 4, so
    // markChanged is called explicitly.
    SetBorderColor(15263976);
    seBorderLength->setValue(4);
    markChanged();
}

void TfrmConfig::ApplyClipArtChoice()
{
    // If no radio button is checked, all three clip-art inputs are disabled.
    const bool cd = rbCdrom->isChecked();
    const bool direct = rbDirectPath->isChecked();
    cbDrive->setEnabled(cd);
    deDirectPath->setEnabled(direct);
    btnDirectPath->setEnabled(direct);
}

void TfrmConfig::UpdateNow()
{
    // When OnUpdateNow is empty the button does nothing.
    if (OnUpdateNow)
        OnUpdateNow(*this);
}

void TfrmConfig::RunUpdateClient(TfrmConfig &dialog)
{
    // The client is parented to the dialog. Its inputs are set before UpdateNow, and its results
    // are read only after UpdateNow returns.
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
    // Mode 1 (CD) appends ClipArt/ to the drive: "D:" becomes "D:/ClipArt/", and an empty drive
    // gives an empty path. Mode 2 stores an empty ClipArtDir and leaves clipArtPath as it is. Mode
    // 3 stores the typed path as it is. With no choice made, nothing is written.
    if (rbCdrom->isChecked()) {
        s.clipArtMode = 1;
        const QString drive = cbDrive->currentText();
        store.writeString(QStringLiteral("ClipArtDir"), drive);
        s.clipArtPath = drive.isEmpty()
                            ? QString()
                            : (drive.endsWith(u'/') ? drive : drive + u'/') + QStringLiteral("ClipArt/");
    } else if (rbProgramDrive->isChecked()) {
        s.clipArtMode = 2;
        store.writeString(QStringLiteral("ClipArtDir"), QString());
    } else if (rbDirectPath->isChecked()) {
        s.clipArtMode = 3;
        s.clipArtPath = deDirectPath->text();
        store.writeString(QStringLiteral("ClipArtDir"), s.clipArtPath);
    }
    if (s.clipArtMode != 0)
        store.writeInteger(QStringLiteral("ClipArtDirGubun"), s.clipArtMode);
}

void TfrmConfig::btnOKClick()
{
    // With no change the store is not opened, but the dialog is still accepted.
    if (SettingsChanged) {
        auto store = SettingsStore::open(kPhotoSettingsKey, true);
        // If the store cannot be opened, an error is shown, m_hasStored is left as it was, and the
        // dialog still closes as accepted.
        if (!store) {
            ShowErrorBox(this, QStringLiteral("설정을 저장할 수 없습니다. 변경한 설정은 적용되지 않습니다."));
        } else {
            Stored s;
            s.clippingScreen = cbClippingScreen->isChecked();
            store->writeBool(QStringLiteral("ClippingScreenEnabled"), s.clippingScreen);
            store->writeInteger(QStringLiteral("MaxUndoLevel"), seMaxUndoLevel->value());
            // The value just written is read back, with the spin value as the fallback.
            s.maxUndoLevel = store->readInteger(QStringLiteral("MaxUndoLevel"), seMaxUndoLevel->value());
            store->writeInteger(QStringLiteral("MaxImageUndoLevel"), seMaxImageUndoLevel->value());
            s.maxImageUndoLevel =
                store->readInteger(QStringLiteral("MaxImageUndoLevel"), seMaxImageUndoLevel->value());
            s.showTextBorder = cbTextBorder->isChecked();
            s.textBorderColor = m_borderColor;
            s.textBorderLength = seBorderLength->value();
            store->writeBool(QStringLiteral("ShowTextBorder"), s.showTextBorder);
            store->writeInteger(QStringLiteral("TextBorderColor"), static_cast<int>(s.textBorderColor));
            store->writeInteger(QStringLiteral("TextBorderLength"), s.textBorderLength);
            // The clip-art keys are written only when a clip-art control was changed during this
            // showing.
            if (ClipArtChanged)
                storeClipArt(*store, s);
            s.autoUpdate = chkAutoUpdate->isChecked();
            store->writeBool(QStringLiteral("PelorinAutoUpdate"), s.autoUpdate);
            // m_stored holds exactly the values written, and m_hasStored marks that a save
            // happened.
            m_stored = s;
            m_hasStored = true;
        }
    }
    done(QDialog::Accepted);
}
