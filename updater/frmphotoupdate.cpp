/*
 * Runs the updater's one window. Showing it hands FormShow to the event loop, and FormShow checks
 * the start token and then starts a one-second timer that polls the photo program's lock file.
 * Once the lock is taken, the timer slot stops itself, applies the pending list and reports either
 * success or the failureText summary. Closing stops the timer. Only after something was applied
 * does it also empty the temporary folder, sparing files still pending, release the lock and
 * possibly relaunch the photo program.
 */
#include "updater/frmphotoupdate.h"

#include "appkit/common/launcher.h"
#include "appkit/common/messageboxes.h"
#include "appkit/common/starttokens.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLockFile>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

namespace {

constexpr int kWidth = 490;
constexpr int kHeight = 251;
constexpr int kTitleHeight = 34;

const QString kNotAloneText =
    QStringLiteral("Pelorin의 Update를 위한 프로그램입니다.\r\n단독으로 실행될 수 없습니다.");
const QString kBadStartText =
    QStringLiteral("Pelorin의 Update를 위한 프로그램입니다.\r\n정상적으로 실행되지 않았습니다.");

// What did not go in, by what becomes of it: entries still listed are
// tried again by the next run, those taken off the list never are.
QString failureText(const ApplyResult &result)
{
    // Up to three paragraphs, one for each non-empty list, joined by a blank line; when all three
    // lists are empty the text is empty.
    QStringList parts;
    if (!result.pendingNames.isEmpty())
        parts.append(
            QStringLiteral("다음 파일을 업데이트하지 못했습니다. 다음 업데이트 때 다시 적용합니다.\r\n") +
            result.pendingNames.join(QStringLiteral(", ")));
    if (!result.missing.isEmpty())
        parts.append(QStringLiteral("다음 파일은 임시 폴더에 없어 적용하지 못했습니다. 업데이트 목록에서 "
                                    "삭제했습니다.\r\n") +
                     result.missing.join(QStringLiteral(", ")));
    if (!result.dropped.isEmpty())
        parts.append(QStringLiteral("다음 항목은 파일 이름이나 대상 폴더가 잘못되어 적용하지 않습니다. "
                                    "업데이트 목록에서 삭제했습니다.\r\n") +
                     result.dropped.join(QStringLiteral(", ")));
    return parts.join(QStringLiteral("\r\n\r\n"));
}

} // namespace

void SetRoundWindowRegion(QWidget *window, const QRect &rect, int radius)
{
    QPainterPath path;
    // The ellipse radii are half the radius argument, so FormShow's 29 gives 14.5, the same
    // corners paintEvent draws its border with. The mask is the path's fill polygon, so the curve
    // is made of straight segments.
    path.addRoundedRect(QRectF(rect), radius / 2.0, radius / 2.0);
    window->setMask(QRegion(path.toFillPolygon().toPolygon()));
    window->update();
}

TfrmPhotoUpdate::TfrmPhotoUpdate(QStringList arguments, QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint), m_arguments(std::move(arguments))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(kWidth, kHeight);
    setWindowTitle(QStringLiteral("Pelorin Update"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    lblTitle =
        new QLabel(QStringLiteral("Pelorin 프로그램의 Update된 \r\n실행환경을 적용하고 있습니다.\r\n\r\n"
                                  "잠시만 기다려 주십시오."),
                   this);
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setGeometry(16, kTitleHeight + 8, kWidth - 32, 70);

    memUpdate = new QPlainTextEdit(this);
    memUpdate->setReadOnly(true);
    memUpdate->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The log box is 90 px narrower than the content area to leave room for btnClose: the box ends
    // at x 384 and the button starts at 394 (490 - 16 - 80).
    memUpdate->setGeometry(16, kTitleHeight + 82, kWidth - 32 - 90, 100);

    btnClose = new QPushButton(QStringLiteral("닫 기"), this);
    btnClose->setGeometry(kWidth - 16 - 80, kTitleHeight + 152, 80, 30);
    btnCloseSmall = new QPushButton(QStringLiteral("×"), this);
    btnCloseSmall->setFlat(true);
    btnCloseSmall->setStyleSheet(QStringLiteral("color: white; font-weight: bold; border: none;"));
    btnCloseSmall->setGeometry(kWidth - 30, 6, 22, 22);

    pgbTotalDown = new QProgressBar(this);
    pgbTotalDown->setTextVisible(false);
    pgbTotalDown->setGeometry(0, kHeight - 12, kWidth, 12);

    tmrChecker.setInterval(1000);
    connect(&tmrChecker, &QTimer::timeout, this, &TfrmPhotoUpdate::tmrCheckerTimer);
    connect(btnClose, &QPushButton::clicked, this, &TfrmPhotoUpdate::btnCloseClick);
    connect(btnCloseSmall, &QPushButton::clicked, this, &TfrmPhotoUpdate::btnCloseClick);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TfrmPhotoUpdate::~TfrmPhotoUpdate() = default;

void TfrmPhotoUpdate::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter p(this);
    p.fillRect(0, 0, width(), kTitleHeight, QColor(0x2f, 0x6f, 0xb5));
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(Qt::white);
    p.drawText(QRect(14, 0, width() - 50, kTitleHeight), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("프로그램 업데이트 중..."));
    p.setPen(QColor(0xc8, 0xd4, 0xe3));
    p.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), 14.5, 14.5);
}

void TfrmPhotoUpdate::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // showEvent fires again on later shows; m_shown makes the setup and the token check run only
    // once.
    if (m_shown)
        return;
    m_shown = true;
    // After the window is on screen, so a refusal can close it.
    QTimer::singleShot(0, this, &TfrmPhotoUpdate::FormShow);
}

void TfrmPhotoUpdate::FormShow()
{
    SetRoundWindowRegion(this, QRect(0, 0, width() + 1, height() + 1), 29);
    // With no arguments, or with a first argument lacking the updater token tail, the window
    // closes before the timer starts, so nothing is applied and Done stays false.
    if (m_arguments.isEmpty()) {
        ShowInfoBox(this, kNotAloneText);
        close();
        return;
    }
    // The token only tells a hand-off from a stray start; it grants nothing.
    const QString &token = m_arguments.first();
    if (!token.contains(kUpdaterTokenTail)) {
        ShowInfoBox(this, kBadStartText);
        close();
        return;
    }
    // Restart is set when the token also contains the restart token without its first character;
    // btnCloseClick reads it. The folders are resolved once here and used by every later step.
    Restart = token.contains(kUpdaterRestartToken.mid(1));
    m_folders = UpdateFolders::current();
    Done = false;
    tmrChecker.start();
}

void TfrmPhotoUpdate::tmrCheckerTimer()
{
    // The photo program holds the lock while it runs; once it is ours the
    // photo program cannot start again until the update is in place.
    if (!m_lock) {
        // Made on the first tick and reused, so this one QLockFile keeps the lock once it has it,
        // until btnCloseClick resets it or the window is destroyed.
        m_lock = std::make_unique<QLockFile>(m_folders.photoData + kPhotoLockName);
        m_lock->setStaleLockTime(0);
    }
    // tryLock(0) returns at once. LockFailedError means another process holds the lock, so this
    // tick ends and the next one retries a second later. A successful lock, or any other error,
    // goes on to apply.
    if (!m_lock->tryLock(0) && m_lock->error() == QLockFile::LockFailedError)
        return;
    // A lock that cannot be made at all (folder not writable) means no photo
    // program holds it either.
    tmrChecker.stop();
    btnClose->setEnabled(false);
    ShowInfoBox(this, QStringLiteral("프로그램의 업데이트를 시작합니다."));
    ApplyPendingUpdates();
    btnClose->setEnabled(true);
    if (m_result.complete()) {
        ShowInfoBox(this, QStringLiteral("프로그램의 업데이트가 정상적으로 이루어졌습니다."));
    } else {
        // Success is said only when every listed file is in place.
        ShowErrorBox(this, failureText(m_result));
    }
}

void TfrmPhotoUpdate::ApplyPendingUpdates()
{
    lblTitle->setText(QStringLiteral("Update된 프로그램 실행환경을 적용하고 있습니다."));
    const auto log = [this](const QString &line) {
        qInfo("updater: %s", qUtf8Printable(line));
        memUpdate->appendPlainText(line);
    };
    const auto progress = [this](int done, int total) {
        // A total of 0 would give the range 0..0, which QProgressBar shows as a busy indicator;
        // qMax keeps it at least 0..1.
        pgbTotalDown->setRange(0, qMax(total, 1));
        pgbTotalDown->setValue(done);
    };
    m_result = ApplyPendingList(m_folders, log, progress);
    // With nothing to do, Done stays false, so closing neither empties the temporary folder nor
    // restarts the photo program.
    if (m_result.nothingToDo) {
        ShowInfoBox(this, QStringLiteral("Update할 내용이 없습니다."));
        return;
    }
    Done = true;
}

void TfrmPhotoUpdate::btnCloseClick()
{
    tmrChecker.stop();
    // The names still pending are passed as the keep list, so their staged files stay for the next
    // run.
    if (Done) {
        EmptyTempFolder(m_folders, m_result.pendingNames);
        // Free the photo program's lock before starting it again.
        m_lock.reset();
        const QString program = m_folders.photoHome + QStringLiteral("Pelorin");
        // The photo program is relaunched only when the token asked for it and the file exists in
        // photoHome, with kRestartMarker as its only argument.
        if (Restart && QFileInfo(program).isFile())
            Launcher::current().start(program, {kRestartMarker});
    }
    close();
}
