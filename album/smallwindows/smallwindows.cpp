/*
 * Builds the program's small windows: a splash picture with the build text, a busy window that
 * cannot be closed, a prompter that manages that busy window during work, and the print notice.
 * BusyNotice makes itself the current prompter for its lifetime and hands real questions on to the
 * one it replaced. Boxes with only Ok are collected and said together when the object goes. The
 * print notice writes its check box straight into a flag owned by its caller.
 */
#include "album/smallwindows/smallwindows.h"

#include "appkit/common/files.h"
#include "appkit/common/messageboxes.h"
#include "platform/ui/named.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace {

// The busy window's labels all use this font, so lblInform2 measured with lblInform's font metrics
// matches the text it covers.
QLabel *boldLabel(const QString &text, QWidget *parent, const char *name)
{
    auto *l = named(new QLabel(text, parent), name);
    QFont f = l->font();
    f.setBold(true);
    f.setPixelSize(12);
    l->setFont(f);
    return l;
}

} // namespace

TfrmSplash::TfrmSplash(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedSize(1008, 610);
    auto *picture = named(new QLabel(this), "imgSplash");
    picture->setGeometry(rect());
    QPixmap pm(size());
    pm.fill(Qt::white);
    {
        // The painter lives in this block so it has finished with the pixmap before the pixmap is
        // handed to the label.
        QPainter p(&pm);
        QSvgRenderer(QStringLiteral(":/album/splash.svg")).render(&p);
    }
    picture->setPixmap(pm);
    lblVersion = named(new QLabel(this), "lblVersion");
    lblVersion->setStyleSheet(QStringLiteral("color: white"));
    // The version text sits 20 px from the right edge and 36 px from the bottom: x = 1008 - 260 =
    // 748, y = 610 - 36 = 574.
    lblVersion->setGeometry(width() - 260, height() - 36, 240, 20);
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FormCreate();
}

void TfrmSplash::FormCreate()
{
    lblVersion->setText(QStringLiteral("Build: ") +
                        GetFileVersionText(QCoreApplication::applicationFilePath()));
}

TfrmPreviewSet::TfrmPreviewSet(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmPreviewSet"));
    // A tool window without system menu or close button, above the main window.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("미리보기를 위한 환경설정 중..."));
    setFixedSize(323, 99);
    lblInform = boldLabel(
        QStringLiteral("미리보기를 위한 환경 설정 중...\r\n\r\n시스템에 따라 수초 ~ 수분이 소요될 수 "
                       "있습니다.\r\n\r\n잠시만 기다려 주십시요."),
        this, "lblInform");
    lblInform->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblInform->setGeometry(0, 6, width(), height() - 6);
    lblInform3 =
        boldLabel(QStringLiteral("가로 800Px로 리사이즈 중...\r\n\r\n시스템에 따라 수초 ~ 수분이 소요될 수 "
                                 "있습니다.\r\n\r\n잠시만 기다려 주십시요."),
                  this, "lblInform3");
    lblInform3->setAlignment(lblInform->alignment());
    lblInform3->setGeometry(lblInform->geometry());
    // Same geometry as lblInform with a filled background, so while shown it hides lblInform
    // completely.
    lblInform3->setAutoFillBackground(true);
    // Exactly over the first word of lblInform's first line, so changing it
    // changes the line the user reads.
    lblInform2 = boldLabel(QStringLiteral("미리보기를"), this, "lblInform2");
    lblInform2->setAutoFillBackground(true);
    const QFontMetrics fm(lblInform->font());
    const QString firstLine = lblInform->text().section(QStringLiteral("\r\n"), 0, 0);
    // Centres the first line the way AlignHCenter does: a 200 px line gives (323 - 200) / 2 = 61.
    // The label is made 2 px wider than the word.
    const int lineLeft = (width() - fm.horizontalAdvance(firstLine)) / 2;
    lblInform2->setGeometry(lineLeft, lblInform->y(), fm.horizontalAdvance(QStringLiteral("미리보기를")) + 2,
                            fm.height());
}

void TfrmPreviewSet::closeEvent(QCloseEvent *event)
{
    // Only its caller frees it.
    event->ignore();
}

void TfrmPreviewSet::keyPressEvent(QKeyEvent *event)
{
    // Esc would close a dialog.
    event->ignore();
}

// The prompter in force is taken before this object replaces it, so ask can forward to it and the
// destructor can restore it.
BusyNotice::BusyNotice(QWidget *owner)
    : m_before(Prompter::current()), m_owner(owner), m_window(std::make_unique<TfrmPreviewSet>(owner))
{
    Prompter::setCurrent(this);
}

BusyNotice::~BusyNotice()
{
    // The busy window is hidden before the leftover notices box opens, so that box is not covered.
    Prompter::setCurrent(&m_before);
    m_window->hide();
    if (const QString left = TakeNotices(); !left.isEmpty())
        ShowErrorBox(m_owner, left);
}

Prompter::Answer BusyNotice::ask(QWidget *owner, const QString &caption, const QString &text, Icon icon,
                                 Buttons buttons)
{
    // An Ok-only box is answered at once and its text kept once; the same text reported twice
    // gives one entry.
    if (buttons == Buttons::Ok) {
        if (!m_notices.contains(text))
            m_notices << text;
        return Answer::Ok;
    }
    // Only a window that is showing is hidden and shown again, so a window its owner never showed
    // stays hidden.
    const bool shown = m_window->isVisible();
    if (shown)
        m_window->hide();
    const Answer answer = m_before.ask(owner, caption, text, icon, buttons);
    if (shown) {
        m_window->show();
        // repaint draws it at once; the work that follows may not return to the event loop.
        m_window->repaint();
    }
    return answer;
}

QString BusyNotice::TakeNotices()
{
    // Two notices "A" and "B" give "A\n\nB". An empty list gives "", which the destructor takes as
    // nothing to say.
    const QString text = m_notices.join(QStringLiteral("\n\n"));
    m_notices.clear();
    return text;
}

TfrmPrintSetupInfo::TfrmPrintSetupInfo(QWidget &owner, bool &showNotice)
    : QDialog(&owner), m_showNotice(showNotice)
{
    setObjectName(QStringLiteral("frmPrintSetupInfo"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("프린터 설정 정보"));
    setFixedSize(356, 172);
    auto *lay = new QVBoxLayout(this);
    lblPrintSetupInfo =
        named(new QLabel(QStringLiteral("사진 출력시 인쇄 설정 속성에서 해상도를 사진으로 적용\r\n\r\n"
                                        "시켜 주셔야 더욱 선명한 출력 결과물을 얻으실 수 있습니다.\r\n\r\n"
                                        "인쇄 속성을 변경 하시겠습니까?"),
                         this),
              "lblPrintSetupInfo");
    lay->addWidget(lblPrintSetupInfo, 1);
    chkShowPrintSetupInfo = named(new QCheckBox(QStringLiteral("다음부터 이 메세지를 표시하지 않음"), this),
                                  "chkShowPrintSetupInfo");
    lay->addWidget(chkShowPrintSetupInfo);
    auto *row = new QHBoxLayout;
    row->addStretch();
    btnYes = named(new QPushButton(QStringLiteral("예"), this), "btnYes");
    btnNo = named(new QPushButton(QStringLiteral("아니오"), this), "btnNo");
    btnCancel = named(new QPushButton(QStringLiteral("취소"), this), "btnCancel");
    for (QPushButton *b : {btnYes, btnNo, btnCancel}) {
        // No button becomes the default when it has focus, so Return does not answer the notice by
        // accident.
        b->setAutoDefault(false);
        row->addWidget(b);
    }
    lay->addLayout(row);
    // The dialog's result codes are the PrintNoticeAnswer values 6, 7 and 2, not QDialog's
    // Accepted and Rejected.
    connect(btnYes, &QPushButton::clicked, this, [this] { done(static_cast<int>(PrintNoticeAnswer::Yes)); });
    connect(btnNo, &QPushButton::clicked, this, [this] { done(static_cast<int>(PrintNoticeAnswer::No)); });
    connect(btnCancel, &QPushButton::clicked, this,
            [this] { done(static_cast<int>(PrintNoticeAnswer::Cancel)); });
    // clicked, not toggled: the setChecked calls in FormShow and FormClose emit nothing, so only
    // the user's clicks write the owner's flag.
    connect(chkShowPrintSetupInfo, &QCheckBox::clicked, this,
            &TfrmPrintSetupInfo::chkShowPrintSetupInfoClick);
}

void TfrmPrintSetupInfo::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfrmPrintSetupInfo::done(int result)
{
    QDialog::done(result);
    // Runs after QDialog::done. The flag already holds the user's last click, so the box simply
    // mirrors it.
    FormClose();
}

void TfrmPrintSetupInfo::FormShow()
{
    // Each showing starts from the owner's current flag, since the same dialog may be shown again.
    chkShowPrintSetupInfo->setChecked(m_showNotice);
}

void TfrmPrintSetupInfo::FormClose()
{
    chkShowPrintSetupInfo->setChecked(m_showNotice);
}

void TfrmPrintSetupInfo::chkShowPrintSetupInfoClick()
{
    m_showNotice = chkShowPrintSetupInfo->isChecked();
}
