/*
 * The album's settings dialog. A column of page buttons switches a stacked widget between an
 * editing page (undo levels, text border with a preview, print notice, design folder), a clip art
 * page and a hidden update page. Shared helpers build most widgets, FormCreate then prepares
 * folders and the drive list, and each edit calls markChanged. On OK the values are written to the
 * album key only if something changed. They are kept in m_stored only when every write succeeded,
 * and the dialog closes as accepted either way.
 */
#include "album/settings/environment.h"

#include "album/settings/albumsettings.h"
#include "album/smallwindows/formwidgets.h"
#include "appkit/common/files.h"
#include "appkit/common/messageboxes.h"
#include "appkit/settings/programsettings.h"
#include "platform/core/settingsstore.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/named.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The classic look of an edit that can or cannot be typed in.
void setFieldColour(QWidget *field, bool on, QColor off)
{
    // Only the Base role, the edit's background, changes. "on" restores the application's default
    // and "off" sets the given colour.
    QPalette p = field->palette();
    p.setColor(QPalette::Base, on ? QApplication::palette().color(QPalette::Base) : off);
    field->setPalette(p);
}

// Silver marks the border length that cannot be edited. Button face marks the clip art field whose
// choice is not selected.
const QColor kSilver(192, 192, 192);
const QColor kBtnFace(240, 240, 240);

// The border group's grid. The check box spans the first row's two columns, labels go in column 0
// with their fields in column 1, the preview fills column 2 for three rows, and the reset button
// sits under it.
const BorderPlace kBorderGrid[] = {
    {BorderPart::Check, 0, 0, 1, 2}, {BorderPart::SizeLabel, 1, 0}, {BorderPart::Size, 1, 1},
    {BorderPart::ColourLabel, 2, 0}, {BorderPart::Colour, 2, 1},    {BorderPart::Extra, 0, 2, 3, 1},
    {BorderPart::Reset, 3, 2},
};

} // namespace

// Pages are added in the order edit, clip art, update, so their indexes 0..2 match the button tags
// minus one. FormCreate runs last because it uses cbDrive, BorderColorPanel and other widgets the
// page builders create.
TfrmEnvironment::TfrmEnvironment(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmEnvironment"));
    setWindowTitle(QStringLiteral("환경설정"));
    auto *root = new QHBoxLayout(this);
    root->addWidget(buildPageButtons());
    auto *right = new QVBoxLayout;
    pgEnv = named(new QStackedWidget(this), "pgEnv");
    buildEditPage();
    buildClipArtPage();
    buildUpdatePage();
    right->addWidget(pgEnv, 1);
    // btnOK exists only after BuildDialogButtons, so its connect must come after this line.
    right->addLayout(BuildDialogButtons(this, *this));
    root->addLayout(right, 1);
    setMinimumWidth(560);
    connect(btnOK, &QPushButton::clicked, this, &TfrmEnvironment::btnOKClick);
    FormCreate();
}

TfrmEnvironment::~TfrmEnvironment() = default;

QWidget *TfrmEnvironment::buildPageButtons()
{
    auto *column = named(new QWidget(this), "pnEnvButtons");
    auto *lay = new QVBoxLayout(column);
    lay->setContentsMargins(0, 0, 0, 0);
    // The button group makes the page buttons exclusive: checking one unchecks the others.
    auto *group = new QButtonGroup(this);
    const auto button = [&](const char *name, const QString &caption, int tag) {
        auto *b = named(new QToolButton(column), name);
        b->setText(caption);
        b->setCheckable(true);
        // Tag holds the page number, and btnEnv1Click maps it to stack index tag - 1.
        b->setProperty("Tag", tag);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        group->addButton(b);
        lay->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, b] { btnEnv1Click(b); });
        return b;
    };
    // "&&" shows one "&".
    btnEnv1 = button("btnEnv1", QStringLiteral("편집 && 파일 경로"), 1);
    btnEnv2 = button("btnEnv2", QStringLiteral("클립아트 경로"), 2);
    btnEnv3 = button("btnEnv3", QStringLiteral("업데이트"), 3);
    // The update page's button is hidden, and ShowPage never selects that page.
    btnEnv3->setVisible(false);
    lay->addStretch();
    column->setFixedWidth(130);
    return column;
}

void TfrmEnvironment::buildEditPage()
{
    tbEnv1 = named(new QWidget, "tbEnv1");
    pgEnv->addWidget(tbEnv1);
    auto *page = new QVBoxLayout(tbEnv1);
    EditPageLook look;
    look.undoStretch = true;
    look.borderTitle = QStringLiteral("문자열 영역");
    look.borderGrid = kBorderGrid;
    look.borderStretchColumn = 1;
    // BuildEditControls calls borderExtra to place the preview, and that call is what sets
    // pbPreviewBorder.
    look.borderExtra = [this](QWidget *group) { return buildBorderPreview(group); };
    BuildEditControls(tbEnv1, page, *this, look);
    chkShowPrintSetupInfo =
        named(new QCheckBox(QStringLiteral("초기 실행 시 프린터 설정 정보창 표시하지 않기"), tbEnv1),
              "chkShowPrintSetupInfo");
    page->addWidget(chkShowPrintSetupInfo);
    page->addWidget(buildFolderGroup());
    page->addStretch();
    // Must follow BuildEditControls, which creates the spin boxes, check boxes and buttons it
    // connects.
    connectEditPage();
}

QWidget *TfrmEnvironment::buildBorderPreview(QWidget *group)
{
    auto *preview = new QGroupBox(QStringLiteral("미리보기"), group);
    auto *previewLay = new QVBoxLayout(preview);
    pbPreviewBorder = named(new PaintBox(preview), "pbPreviewBorder");
    pbPreviewBorder->setFixedSize(120, 48);
    pbPreviewBorder->OnPaint = [this](QPainter &p) { pbPreviewBorderPaint(p); };
    previewLay->addWidget(pbPreviewBorder, 0, Qt::AlignCenter);
    return preview;
}

QGroupBox *TfrmEnvironment::buildFolderGroup()
{
    auto *folder = new QGroupBox(QStringLiteral("파일 경로"), tbEnv1);
    auto *folderGrid = new QGridLayout(folder);
    deDesignPath = named(new QLineEdit(folder), "deDesignPath");
    btnDesignPath = named(new QPushButton(QStringLiteral("..."), folder), "btnDesignPath");
    btnDesignPath->setFixedWidth(28);
    btInitDefaultPath =
        named(new QPushButton(QStringLiteral("내 문서 폴더에 저장 (기본설정)"), folder), "btInitDefaultPath");
    folderGrid->addWidget(new QLabel(QStringLiteral("디자인 파일 (*.mfb):"), folder), 0, 0);
    folderGrid->addWidget(deDesignPath, 0, 1);
    folderGrid->addWidget(btnDesignPath, 0, 2);
    folderGrid->addWidget(btInitDefaultPath, 1, 1, 1, 2, Qt::AlignRight);
    return folder;
}

void TfrmEnvironment::connectEditPage()
{
    // The two undo levels and the clipping box share a handler that only marks the dialog changed.
    connect(seMaxUndoLevel, &QSpinBox::valueChanged, this, &TfrmEnvironment::seMaxUndoLevelChange);
    connect(seMaxImageUndoLevel, &QSpinBox::valueChanged, this, &TfrmEnvironment::seMaxUndoLevelChange);
    connect(cbClippingScreen, &QCheckBox::toggled, this, &TfrmEnvironment::seMaxUndoLevelChange);
    connect(cbTextBorder, &QCheckBox::toggled, this, &TfrmEnvironment::cbTextBorderClick);
    connect(seBorderLength, &QSpinBox::valueChanged, this, &TfrmEnvironment::seBorderLengthChange);
    connect(BorderColorPanel, &QPushButton::clicked, this, &TfrmEnvironment::BorderColorPanelClick);
    connect(btReset, &QPushButton::clicked, this, &TfrmEnvironment::btResetClick);
    connect(btInitDefaultPath, &QPushButton::clicked, this, &TfrmEnvironment::btInitDefaultPathClick);
    connect(deDesignPath, &QLineEdit::textChanged, this, &TfrmEnvironment::deDesignPathChange);
    connect(chkShowPrintSetupInfo, &QCheckBox::toggled, this, &TfrmEnvironment::chkShowPrintSetupInfoClick);
    connect(btnDesignPath, &QPushButton::clicked, this, [this] {
        const QString chosen =
            DialogKit::pickFolder(QStringLiteral("디자인 파일 경로:"), deDesignPath->text(), this);
        // An empty answer means the folder dialog was cancelled, so the path is left as it was.
        if (!chosen.isEmpty())
            deDesignPath->setText(chosen);
    });
}

void TfrmEnvironment::buildClipArtPage()
{
    tbEnv3 = named(new QWidget, "tbEnv3");
    pgEnv->addWidget(tbEnv3);
    ClipArtPageLook look;
    look.cdromCaption = QStringLiteral("벨모라 미레바 폴리북 설치CD (CDROM)");
    look.indent = 24;
    look.browseWidth = 28;
    BuildClipArtPage(tbEnv3, *this, look);
    // Clip art edits mark the dialog changed. Choosing a source calls rbCdromClick to enable and
    // colour the matching field.
    ConnectClipArtPage(
        *this, this, [this] { markChanged(); }, [this] { rbCdromClick(); });
}

void TfrmEnvironment::buildUpdatePage()
{
    tbEnv4 = named(new QWidget, "tbEnv4");
    pgEnv->addWidget(tbEnv4);
    auto *page = new QVBoxLayout(tbEnv4);
    chkAutoUpdate =
        named(new QCheckBox(QStringLiteral("프로그램 실행 시 마다 업데이트 확인"), tbEnv4), "chkAutoUpdate");
    // Ticked by default. Nothing in this dialog reads a stored value for it.
    chkAutoUpdate->setChecked(true);
    page->addWidget(chkAutoUpdate);
    lblUInfo = named(WrappedLabel(QStringLiteral("업데이트된 내용은 프로그램 종료 시에 적용됩니다."), tbEnv4),
                     "lblUInfo");
    lblUInfo->setStyleSheet(QStringLiteral("color: red"));
    // Shown only while the update page is chosen through btnEnv1Click. ShowPage always hides it.
    lblUInfo->hide();
    page->addWidget(lblUInfo);
    page->addStretch();
    connect(chkAutoUpdate, &QCheckBox::toggled, this, &TfrmEnvironment::chkAutoUpdateClick);
}

void TfrmEnvironment::FormCreate()
{
    // Reset at the start and again at the end, because SetBorderColor and cbTextBorderClick below
    // call markChanged.
    FChanged = false;
    const QString docs = GetShellFolder(QStringLiteral("Personal"));
    // The home folder stands in when the shell names no documents folder. WithSlash makes sure the
    // path ends in a separator.
    DocumentsDir = WithSlash(docs.isEmpty() ? QDir::homePath() : docs);
    // The folders of the key, read or written, and the two the window's
    // paths start in; a key or folder that fails here is met where it is used.
    const QString album = AlbumDataDir(DocumentsDir);
    if (auto store = SettingsStore::open(kAlbumSettingsKey, true)) {
        const QString albumDir = ReadFolderSetting(store.get(), QStringLiteral("MFBDir"), album);
        ReadFolderSetting(store.get(), QStringLiteral("MFBHelpDir"), album + QStringLiteral("Help/"));
        ReadFolderSetting(store.get(), QStringLiteral("MFBTempDir"), album + QStringLiteral("Temp/"));
        ReadFolderSetting(store.get(), QStringLiteral("MFBImageDir"), album + QStringLiteral("Image/"));
        ReadFolderSetting(store.get(), QStringLiteral("MFBTemplateDir"), album + QStringLiteral("Template/"));
        // Only the album folder is created here, and only when its setting is an absolute path.
        if (QDir::isAbsolutePath(albumDir))
            QDir().mkpath(albumDir);
    }
    // The design folder under the documents folder is created every time the dialog is built.
    QDir().mkpath(DocumentsDir + QStringLiteral("Velmora/AppData/Design/"));
    cbDrive->clear();
    cbDrive->addItems(OpticalDriveMounts());
    // Shows the border colour, sets which border fields can be edited, and colours the clip art
    // fields, all from the current widget values.
    SetBorderColor(m_borderColor);
    cbTextBorderClick();
    rbCdromClick();
    FChanged = false;
}

void TfrmEnvironment::FormShow()
{
    FChanged = false;
    // Ticked, the box reports a change: a window opened with the notice
    // switched off counts as changed.
    chkShowPrintSetupInfo->setChecked(ShowPrintSetupInfo);
}

void TfrmEnvironment::ShowPage(int page)
{
    // Page 2 selects the clip art page at index 1. Any other number selects the editing page.
    if (page == 2) {
        pgEnv->setCurrentIndex(1);
        btnEnv2->setChecked(true);
        for (QToolButton *b : {btnEnv1, btnEnv2, btnEnv3}) {
            QFont f = b->font();
            f.setBold(b == btnEnv2);
            b->setFont(f);
        }
        // When no drive is selected but some are listed, the first one is chosen so the drive box
        // shows a drive.
        if (cbDrive->currentIndex() < 0 && cbDrive->count() > 0)
            cbDrive->setCurrentIndex(0);
        rbCdromClick();
    } else {
        pgEnv->setCurrentIndex(0);
        btnEnv1->setChecked(true);
        for (QToolButton *b : {btnEnv1, btnEnv2, btnEnv3}) {
            QFont f = b->font();
            f.setBold(b == btnEnv1);
            b->setFont(f);
        }
    }
    lblUInfo->hide();
}

void TfrmEnvironment::btnEnv1Click(QToolButton *sender)
{
    // Tags 1..3 select stack indexes 0..2. Only tag 3 shows the note about updates.
    const int tag = sender->property("Tag").toInt();
    pgEnv->setCurrentIndex(tag - 1);
    for (QToolButton *b : {btnEnv1, btnEnv2, btnEnv3}) {
        QFont f = b->font();
        f.setBold(b == sender);
        b->setFont(f);
    }
    if (tag == 2) {
        if (cbDrive->currentIndex() < 0 && cbDrive->count() > 0)
            cbDrive->setCurrentIndex(0);
        rbCdromClick();
    }
    lblUInfo->setVisible(tag == 3);
}

void TfrmEnvironment::seMaxUndoLevelChange()
{
    markChanged();
}

void TfrmEnvironment::cbTextBorderClick()
{
    markChanged();
    // With the border off, its length gets a silver background and its colour panel is disabled.
    // The reset button and preview follow the new state.
    const bool on = cbTextBorder->isChecked();
    seBorderLength->setEnabled(on);
    setFieldColour(seBorderLength, on, kSilver);
    BorderColorPanel->setEnabled(on);
    updateResetButton();
    pbPreviewBorder->update();
}

void TfrmEnvironment::seBorderLengthChange()
{
    markChanged();
    updateResetButton();
    pbPreviewBorder->update();
}

void TfrmEnvironment::SetBorderColor(TColor color)
{
    m_borderColor = color;
    // Each colour change also refreshes the reset button and repaints the preview.
    ShowPanelColour(BorderColorPanel, color);
    updateResetButton();
    pbPreviewBorder->update();
}

void TfrmEnvironment::BorderColorPanelClick()
{
    TColor c = m_borderColor;
    // A cancelled colour dialog leaves both the colour and the change flag alone.
    if (!DialogKit::pickColor(c, this))
        return;
    SetBorderColor(c);
    markChanged();
}

void TfrmEnvironment::btResetClick()
{
    // Restores the border to on, the reset colour and the reset length. setChecked and setValue
    // fire their own handlers whenever the value actually changes.
    cbTextBorder->setChecked(true);
    SetBorderColor(kResetBorderColor);
    seBorderLength->setValue(kResetBorderLength);
    markChanged();
    updateResetButton();
    pbPreviewBorder->update();
}

void TfrmEnvironment::updateResetButton()
{
    // Returns when btReset is null, since this is also called from painting and from
    // SetBorderColor.
    if (!btReset)
        return;
    // Enabled only while the border differs from its reset state in being on, length or colour.
    btReset->setEnabled(!(cbTextBorder->isChecked() && seBorderLength->value() == kResetBorderLength &&
                          m_borderColor == kResetBorderColor));
}

void TfrmEnvironment::pbPreviewBorderPaint(QPainter &painter)
{
    const int w = pbPreviewBorder->width();
    const int h = pbPreviewBorder->height();
    painter.fillRect(0, 0, w, h, Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, w, h), Qt::AlignCenter, QStringLiteral("입력 문자열"));
    if (cbTextBorder->isChecked()) {
        // On the 120 × 48 preview, l = 10 draws 10-pixel strokes both ways. l = 60 gives lx 60 and
        // ly 47 (h - 1), and 999 gives 119 and 47.
        const int l = seBorderLength->value();
        // 999 stands for "the whole edge".
        const int lx = l < w && l != 999 ? l : w - 1;
        const int ly = l < h && l != 999 ? l : h - 1;
        painter.setPen(QPen(toQColor(m_borderColor), 0));
        const int r = w - 1, b = h - 1;
        // Eight strokes, two from each corner: one along the horizontal edge and one along the
        // vertical edge.
        painter.drawLine(0, 0, lx, 0);
        painter.drawLine(0, 0, 0, ly);
        painter.drawLine(r, 0, r - lx, 0);
        painter.drawLine(r, 0, r, ly);
        painter.drawLine(0, b, lx, b);
        painter.drawLine(0, b, 0, b - ly);
        painter.drawLine(r, b, r - lx, b);
        painter.drawLine(r, b, r, b - ly);
    }
    // Each repaint also refreshes the reset button.
    updateResetButton();
}

void TfrmEnvironment::btInitDefaultPathClick()
{
    // The new text fires deDesignPathChange, which marks the dialog changed.
    deDesignPath->setText(kDocumentsAlias + QStringLiteral("Velmora\\AppData\\Design"));
}

void TfrmEnvironment::rbCdromClick()
{
    EnableClipArtChoice(*this);
    // The source that is chosen gets the default background; the other gets button face.
    setFieldColour(cbDrive, rbCdrom->isChecked(), kBtnFace);
    setFieldColour(deDirectPath, rbDirectPath->isChecked(), kBtnFace);
}

void TfrmEnvironment::deDesignPathChange()
{
    markChanged();
}

void TfrmEnvironment::chkAutoUpdateClick()
{
    markChanged();
}

void TfrmEnvironment::chkShowPrintSetupInfoClick()
{
    markChanged();
}

void TfrmEnvironment::btnOKClick()
{
    // With nothing changed, nothing is written and m_stored is left as it was. The dialog is still
    // accepted.
    if (FChanged) {
        auto store = SettingsStore::open(kAlbumSettingsKey, true);
        // A store that fails to open counts as a failed write.
        bool written = store != nullptr;
        Stored s;
        if (store) {
            // Every write is attempted even after one fails. written stays true only if the store
            // opened and all writes succeeded.
            const auto put = [&written](bool ok) { written = ok && written; };
            // The editing part of s is filled from this dialog's controls together with the chosen
            // border colour.
            static_cast<EditingSettings &>(s) = EditingValues(m_borderColor);
            put(WriteEditingSettings(*store, s));
            // The default sheet values come from members, not controls: this dialog passes them
            // through without editing them.
            s.defaultSheetComp = DefaultSheetComp;
            s.defaultSheetType = DefaultSheetType;
            s.defaultSheetCode = DefaultSheetCode;
            put(store->writeString(QStringLiteral("DefaultSheetComp"), s.defaultSheetComp));
            put(store->writeString(QStringLiteral("DefaultSheetType"), s.defaultSheetType));
            put(store->writeString(QStringLiteral("DefaultSheetCode"), s.defaultSheetCode));
            s.showPrintSetupInfo = chkShowPrintSetupInfo->isChecked();
            put(store->writeBool(QStringLiteral("ShowPrintSetupInfo"), s.showPrintSetupInfo));
            s.defaultDesignPath = deDesignPath->text();
            put(store->writeString(QStringLiteral("DefaultDesignPath"), s.defaultDesignPath));
            QString dir;
            // With no choice made, the clip art beside the installation.
            s.clipArtDirGubun = ChosenClipArt(*this, &dir);
            if (s.clipArtDirGubun == 0)
                s.clipArtDirGubun = 2;
            s.clipArtFolder = ClipArtFolderOf(s.clipArtDirGubun, dir, ProgramParentDir);
            put(store->writeInteger(QStringLiteral("ClipArtDirGubun"), s.clipArtDirGubun));
            put(store->writeString(QStringLiteral("ClipArtDir"), dir));
            s.autoUpdate = chkAutoUpdate->isChecked();
            put(store->writeBool(QStringLiteral("MFBPGAutoUpdate"), s.autoUpdate));
        }
        // m_stored is replaced only after a complete write. Otherwise an error box is shown and
        // the earlier m_stored stays.
        if (written) {
            m_stored = s;
            m_hasStored = true;
        } else {
            ShowErrorBox(this, QStringLiteral("설정을 저장할 수 없습니다. 변경한 설정은 적용되지 않습니다."));
        }
    }
    done(QDialog::Accepted);
}
