/*
 * A progress dialog built in code: a tool window that stays on top, holding a title, a read-only
 * log, a "done/total" counter with its bar, and an abort button. ShowProgress centres the dialog
 * on the primary screen each time it is shown. The button, Esc and the close button all lead to
 * requestAbort, which sets the abort flag once, disables the button and emits abortClicked for
 * whoever runs the transfer.
 */
#include "photosheet/update/frmupdate.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TfrmUpdate::TfrmUpdate(QWidget *parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmUpdate"));
    setWindowTitle(QStringLiteral("프로그램 다운로드 중..."));
    setWindowModality(Qt::ApplicationModal);

    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setWordWrap(true);

    memUpdate = new QPlainTextEdit(this);
    memUpdate->setObjectName(QStringLiteral("memUpdate"));
    memUpdate->setReadOnly(true);
    memUpdate->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memUpdate->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memUpdate->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memUpdate->setPlainText(QStringLiteral("다운로드 중..."));

    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    pgbTotalDown = new QProgressBar(this);
    pgbTotalDown->setObjectName(QStringLiteral("pgbTotalDown"));
    pgbTotalDown->setTextVisible(false);
    // A range of 0 to 0 makes the bar a busy indicator until setTotal gives it a real range.
    pgbTotalDown->setRange(0, 0);

    btnAbort = new QPushButton(QStringLiteral("중지"), this);
    btnAbort->setObjectName(QStringLiteral("btnAbort"));
    // Without auto-default, pressing Enter in the dialog does not press the abort button.
    btnAbort->setAutoDefault(false);
    connect(btnAbort, &QPushButton::clicked, this, &TfrmUpdate::requestAbort);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblTotal);
    bottom->addWidget(pgbTotalDown, 1);
    bottom->addWidget(btnAbort);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitle);
    layout->addWidget(memUpdate, 1);
    layout->addLayout(bottom);
    resize(420, 260);
}

void TfrmUpdate::ShowProgress(bool visible)
{
    if (!visible) {
        hide();
        return;
    }
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
}

void TfrmUpdate::setTitle(const QString &text)
{
    lblTitle->setText(text);
}

void TfrmUpdate::addLine(const QString &line)
{
    memUpdate->appendPlainText(line);
}

void TfrmUpdate::setTotal(int done, int total)
{
    lblTotal->setText(QStringLiteral("%1/%2").arg(done).arg(total));
    // A negative total is clamped to 0, which makes the bar busy again; for example, done 2 and
    // total 5 show "2/5" and a bar at 40%.
    pgbTotalDown->setRange(0, qMax(total, 0));
    pgbTotalDown->setValue(done);
}

void TfrmUpdate::reject()
{
    // QDialog::reject is not called, so the dialog stays open; closing it is left to whoever
    // handles the abort.
    requestAbort();
}

void TfrmUpdate::requestAbort()
{
    // Only the first request counts, so abortClicked is emitted at most once; the flag is never
    // reset here.
    if (m_abort)
        return;
    m_abort = true;
    btnAbort->setEnabled(false);
    emit abortClicked();
}
