/*
 * Runs the dialog that fills the MP3 list label's track list from a folder. A read button takes
 * the folder, either the kept path or a freshly picked one, and ReadFolder lists the folder's
 * *.mp3 files. readTracks turns each file into a track from its ID3v1 tag and the playing time
 * that m_length reports. layOut then writes the tracks into the text box, using the columns that
 * are ticked. Call fillFrom before showing the dialog and writeBack after it is accepted.
 * m_tracksRead and m_readFolder decide when column clicks re-lay the list and when OK is enabled.
 */
#include "designlib/designer/dialogs/readmp3.h"

#include "designlib/objects/graphic.h"
#include "designlib/objects/listinglabel.h"
#include "designlib/objects/texttable.h"
#include "platform/media/mp3length.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/formkit.h"
#include "platform/ui/prompter.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

namespace {

constexpr std::uint32_t kTextNotice = 5;
constexpr std::uint32_t kTextProperties = 15;

const QString kReady = QStringLiteral("MP3 File의 정보를 읽습니다. 버튼을 눌러 주십시요. ");
const QString kListing = QStringLiteral("MP3 File을 읽고 있습니다.");
const QString kReading = QStringLiteral("MP3 File로 부터 정보를 얻고 있습니다.");
const QString kDone = QStringLiteral("MP3 File 정보 Set가 끝났습니다. 확인 버튼을 눌러 주십시요.");

// One-button information prompt; its answer is ignored, so it only informs.
void tell(QWidget *owner, const QString &text)
{
    Prompter::current().ask(owner, GetLanguageText(kTextNotice), text, Prompter::Icon::Information,
                            Prompter::Buttons::Ok);
}

} // namespace

// m_length defaults to Mp3LengthMs, and SetLengthReader can swap it out.
TfrmReadMP3::TfrmReadMP3(QWidget *parent) : QDialog(parent), m_length(&Mp3LengthMs)
{
    setObjectName(QStringLiteral("frmReadMP3"));
    setWindowTitle(QStringLiteral("frmReadMP3"));
    // m_font must hold a value before buildForm, which applies it to the text box.
    m_font = MP3ListResult().Font;
    buildForm();
    resize(476, 444);

    for (QCheckBox *box : {chkTitle, chkArtist, chkTime})
        connect(box, &QCheckBox::clicked, this, &TfrmReadMP3::columnClick);
    connect(btnReadMP3, &QPushButton::clicked, this, &TfrmReadMP3::btnReadMP3Click);
    connect(chkMP3PSave, &QCheckBox::clicked, this, &TfrmReadMP3::chkMP3PSaveClick);
    connect(btnFont, &QPushButton::clicked, this, &TfrmReadMP3::btnFontClick);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmReadMP3::buildForm()
{
    using enum FormKit::Kind;
    using FormKit::in;
    using FormKit::Option;
    const FormKit::Options button = Option::NoAutoDefault;
    FormKit::Form form(this);
    // The font button sits above the list but follows it in the focus order.
    form.build({
        {VBox, "layout"},
        {Label, "lblMPInfo", kReady, in("layout"), Option::WordWrap},
        {HBox, "readRow", {}, in("layout")},
        {ProgressBar, "ggProcess", {}, in("readRow", 1)},
        {PushButton, "btnReadMP3", QStringLiteral("MP3 File Read"), in("readRow"), button},
        {HBox, "columnRow", {}, in("layout")},
        {CheckBox, "chkTitle", QStringLiteral("Title"), in("columnRow"), Option::Checked},
        {CheckBox, "chkArtist", QStringLiteral("Artist"), in("columnRow"), Option::Checked},
        {CheckBox, "chkTime", QStringLiteral("Time"), in("columnRow"), Option::Checked},
        {Stretch, nullptr, {}, in("columnRow")},
        {PlainTextEdit, "memMP3Dsp", {}, in("layout", 1)},
        {PushButton, "btnFont", QStringLiteral("글꼴.."), in("columnRow"), button},
        {HBox, "buttonRow", {}, in("layout")},
        {Panel, "pnMP3Path", {}, in("buttonRow", 1)},
        {HBox, "pathRow", {}, in("pnMP3Path").withMargins(0, 0, 0, 0)},
        {CheckBox, "chkMP3PSave", QStringLiteral("MP3 경로저장"), in("pathRow")},
        {LineEdit, "odMP3", {}, in("pathRow", 1), Option::ReadOnly},
        // Confirming before a folder was read would replace the label's
        // list with nothing.
        {PushButton, "btnOK", QStringLiteral("확 인"), in("buttonRow"), button | Option::Disabled},
        {PushButton, "btnCancel", QStringLiteral("취 소"), in("buttonRow"), button},
    });
    lblMPInfo = form.get<QLabel>("lblMPInfo");
    ggProcess = form.get<QProgressBar>("ggProcess");
    btnReadMP3 = form.get<QPushButton>("btnReadMP3");
    chkTitle = form.get<QCheckBox>("chkTitle");
    chkArtist = form.get<QCheckBox>("chkArtist");
    chkTime = form.get<QCheckBox>("chkTime");
    memMP3Dsp = form.get<QPlainTextEdit>("memMP3Dsp");
    btnFont = form.get<QPushButton>("btnFont");
    pnMP3Path = form.get<QWidget>("pnMP3Path");
    chkMP3PSave = form.get<QCheckBox>("chkMP3PSave");
    odMP3 = form.get<QLineEdit>("odMP3");
    btnOK = form.get<QPushButton>("btnOK");
    btnCancel = form.get<QPushButton>("btnCancel");

    ggProcess->setValue(0);
    ggProcess->setTextVisible(false);
    memMP3Dsp->setLineWrapMode(QPlainTextEdit::NoWrap);
    memMP3Dsp->setFont(DialogKit::toQFont(m_font));
}

void TfrmReadMP3::fillFrom(const TVLGraphic &object, const MP3ListResult &start)
{
    setWindowTitle(object.KindName() + GetLanguageText(kTextProperties));
    m_font = start.Font;
    memMP3Dsp->setFont(DialogKit::toQFont(m_font));
    // Clearing the tracks and the read flag makes column clicks do nothing until a new read
    // succeeds.
    m_tracks.clear();
    m_tracksRead = false;
    lblMPInfo->setText(kReady);
    // The folder is shown and ticked only when the start values ask to keep it and actually name
    // one; otherwise the path field is cleared.
    const bool kept = start.SaveFolder && !start.Folder.isEmpty();
    chkMP3PSave->setChecked(kept);
    odMP3->setText(kept ? start.Folder : QString());
}

void TfrmReadMP3::writeBack(MP3ListResult &result) const
{
    const QString text = memMP3Dsp->toPlainText();
    // Splitting an empty string would give one empty line, so an empty box becomes an empty list
    // instead. For example, "a\nb" gives two lines.
    result.Lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    result.Font = m_font;
    // This is the folder of the last complete read, not the path field's text.
    result.Folder = m_readFolder;
    result.SaveFolder = chkMP3PSave->isChecked();
}

QString TfrmReadMP3::chooseFolder()
{
    // Kept-path mode skips the folder picker. An empty or vanished kept path warns, unticks the
    // box and returns empty, so nothing is read.
    if (chkMP3PSave->isChecked()) {
        const QString kept = odMP3->text();
        if (kept.isEmpty()) {
            tell(this,
                 QStringLiteral("MP3파일의 경로저장은 폴더를 선택해야 합니다.\nMP3파일이 있는 폴더를 선택해 "
                                "주시거나,\nMP3 경로저장의 선택을 해제해 주십시요."));
            chkMP3PSave->setChecked(false);
            return QString();
        }
        if (QFileInfo(kept).isDir())
            return kept;
        tell(this, QStringLiteral("저장된 경로가 삭제 되었거나 이동 되었습니다.\nMP3파일이 있는 폴더를 다시 "
                                  "선택해 주십시요"));
        chkMP3PSave->setChecked(false);
        return QString();
    }
    QString folder = DialogKit::pickFolder(QStringLiteral("Choose a folder with mp3 files"), QString(), this);
    // ReadFolder and readTracks join the folder and the file name directly, so a picked "C:/music"
    // becomes "C:/music/". An empty result means the picker was cancelled.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

void TfrmReadMP3::btnReadMP3Click()
{
    const QString folder = chooseFolder();
    if (!folder.isEmpty())
        ReadFolder(folder);
}

void TfrmReadMP3::ReadFolder(const QString &folder)
{
    ggProcess->setValue(0);
    lblMPInfo->setText(kListing);
    // Hidden and system files are included. Name order fixes each track's index.
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.mp3")},
                                                     QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    if (files.isEmpty()) {
        tell(this, QStringLiteral("선택된 폴더에는 MP3파일이 존재 하지 않습니다."));
        lblMPInfo->setText(kReady);
        ggProcess->setValue(0);
        return;
    }
    setReading(true);
    // Progress starts at 25 and grows by one per file, capped at 99. With 80 files it reaches 99
    // after the 74th file and stays there until the finished read sets 100.
    ggProcess->setValue(25);
    const bool complete = readTracks(folder, files);
    // An aborted read keeps the previous folder, tracks and path field.
    if (complete) {
        m_readFolder = folder;
        m_tracksRead = true;
    }
    // setReading runs after m_readFolder is updated, so OK opens right after the first complete
    // read.
    setReading(false);
    if (!complete)
        return;
    layOut();
    ggProcess->setValue(100);
    lblMPInfo->setText(kDone);
    odMP3->setText(folder);
}

bool TfrmReadMP3::readTracks(const QString &folder, const QStringList &files)
{
    lblMPInfo->setText(kReading);
    QList<TCDContent> tracks;
    for (int i = 0; i < files.size(); ++i) {
        const QString path = folder + files[i];
        // A file that disappears between listing and reading aborts the whole read. The partial
        // list is discarded, because m_tracks is assigned only at the end.
        if (!QFileInfo::exists(path)) {
            tell(this, QStringLiteral("MP3 file \n") + path + QStringLiteral("\ndoes not exist!"));
            ggProcess->setValue(0);
            return false;
        }
        const QString base = Mp3BaseName(files[i]);
        // i is the file's position in the name-sorted list.
        tracks << MakeTrack(i, files[i], ReadID3v1(path, base), m_length(path));
        ggProcess->setValue(std::min(ggProcess->value() + 1, 99));
        // Keeps the window painted through a long folder; the buttons
        // are disabled meanwhile.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    m_tracks = tracks;
    return true;
}

void TfrmReadMP3::setReading(bool reading)
{
    btnReadMP3->setEnabled(!reading);
    // Disabling the panel also locks the keep checkbox and the path field inside it.
    pnMP3Path->setEnabled(!reading);
    // Confirming is open once a folder was read completely.
    btnOK->setEnabled(!reading && !m_readFolder.isEmpty());
}

void TfrmReadMP3::layOut()
{
    // Replaces the whole text, including any hand edits made in the box.
    memMP3Dsp->setPlainText(
        LayoutTrackList(m_tracks, chkTitle->isChecked(), chkArtist->isChecked(), chkTime->isChecked())
            .join(QLatin1Char('\n')));
}

void TfrmReadMP3::columnClick()
{
    if (!m_tracksRead)
        return;
    // The click has already unticked the box. The warning leaves the previous layout in place, and
    // the box stays unticked.
    if (!chkTitle->isChecked() && !chkArtist->isChecked() && !chkTime->isChecked()) {
        tell(this, QStringLiteral("Title, Artist, Time 중 하나는 체크 되어야 합니다."));
        return;
    }
    lblMPInfo->setText(kReading);
    layOut();
}

void TfrmReadMP3::chkMP3PSaveClick()
{
    // Ticking after a read fills the path field with the read folder, so the next read reuses it
    // without the picker. Unticking leaves the text as it is.
    if (!m_readFolder.isEmpty() && chkMP3PSave->isChecked())
        odMP3->setText(m_readFolder);
}

void TfrmReadMP3::btnFontClick()
{
    // The dialog edits a copy, so cancelling the font picker leaves m_font untouched.
    CanvasFont font = m_font;
    if (!DialogKit::pickFont(font, this))
        return;
    m_font = font;
    memMP3Dsp->setFont(DialogKit::toQFont(m_font));
}
