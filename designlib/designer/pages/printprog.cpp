#include "designlib/designer/pages/printprog.h"

#include "designlib/objects/texttable.h"
#include "designlib/printengine/preview.h"
#include "platform/core/eventpump.h"
#include "platform/core/tcolor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QWindow>
#include <algorithm>

namespace {

QPointer<TfrmPrintProg> g_current;
KeptClicks *g_keptClicks = nullptr;

// Texts the table has none for: what a print's progress window is called.
const QString kPrintingTitle = QStringLiteral("인쇄 중...");

bool isInputEvent(const QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    case QEvent::Close:
        // A window closed by the user meanwhile would free what the
        // builder is working on; closes made by the program itself pass.
        return event->spontaneous();
    default:
        return false;
    }
}

} // namespace

TfrmPrintProg::TfrmPrintProg(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("frmPrintProg"));
    setModal(false);
    setFixedSize(262, 94);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toQColor(15391436));
    setPalette(pal);
    setAutoFillBackground(true);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(11);
    setFont(f);

    m_lbProgress = new QLabel(QStringLiteral("페이지: 0, 라벨: 0/0 생성 완료"), this);
    m_lbProgress->setObjectName(QStringLiteral("lbProgress"));
    m_lbProgress->setGeometry(8, 24, 245, 12);
    m_lbProgress->setAlignment(Qt::AlignCenter);

    // Lies over the label: the status line shows only while the bar is hidden.
    m_pbProgress = new QProgressBar(this);
    m_pbProgress->setObjectName(QStringLiteral("pbProgress"));
    m_pbProgress->setGeometry(28, 21, 209, 16);
    m_pbProgress->setTextVisible(false);
    m_pbProgress->setValue(0);

    m_btAbort = new QPushButton(this);
    m_btAbort->setObjectName(QStringLiteral("btAbort"));
    m_btAbort->setGeometry(94, 60, 75, 25);
    m_btAbort->setFlat(true);
    m_btAbort->setAutoDefault(false);
    connect(m_btAbort, &QPushButton::clicked, this, &TfrmPrintProg::btAbortClick);

    ApplyTexts();
    if (owner) {
        const QRect area = owner->window()->geometry();
        move(area.center() - rect().center());
    }
}

TfrmPrintProg::~TfrmPrintProg() = default;

TfrmPrintProg *TfrmPrintProg::Current()
{
    return g_current.data();
}

void TfrmPrintProg::ApplyTexts()
{
    setWindowTitle(m_printing ? kPrintingTitle : GetLanguageText(116));
    m_btAbort->setText(GetLanguageText(117));
}

void TfrmPrintProg::SetPrinting(bool printing)
{
    m_printing = printing;
    ApplyTexts();
}

void TfrmPrintProg::ShowStatus(int page, int labelNo, int total)
{
    m_pbProgress->hide();
    // The texts carry C-style %d markers.
    QString text = GetLanguageText(total < 0 ? 118 : 119);
    const int values[] = {page, labelNo, total};
    const int count = total < 0 ? 2 : 3;
    for (int i = 0; i < count; ++i) {
        const qsizetype at = text.indexOf(QStringLiteral("%d"));
        if (at < 0)
            break;
        text.replace(at, 2, QString::number(values[i]));
    }
    m_lbProgress->setText(text);
    repaintSoon();
}

void TfrmPrintProg::SetProgress(int position, int max)
{
    m_pbProgress->setMaximum(max);
    m_pbProgress->setValue(position);
    repaintSoon();
}

void TfrmPrintProg::reject() {}

void TfrmPrintProg::closeEvent(QCloseEvent *event)
{
    event->ignore();
}

void TfrmPrintProg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    repaintNow();
}

void TfrmPrintProg::btAbortClick()
{
    m_aborted = true;
    m_btAbort->setEnabled(false);
}

void TfrmPrintProg::repaintNow()
{
    if (!isVisible())
        return;
    repaint();
    m_lastPainted.start();
}

void TfrmPrintProg::repaintSoon()
{
    if (m_lastPainted.isValid() && !m_lastPainted.hasExpired(kEventFrameMs))
        update();
    else
        repaintNow();
}

void TfrmPrintProg::showNow()
{
    // Bounded: a window system that never shows it does not hold the work up.
    QElapsedTimer waited;
    waited.start();
    while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    repaintNow();
}

PrintProgressScope::PrintProgressScope(TfrmPrintProg *window)
    : m_window(window), m_modalBefore(QApplication::activeModalWidget())
{
    g_current = window;
    if (qApp)
        qApp->installEventFilter(this);
}

PrintProgressScope::~PrintProgressScope()
{
    if (qApp)
        qApp->removeEventFilter(this);
    g_current = nullptr;
}

bool PrintProgressScope::eventFilter(QObject *watched, QEvent *event)
{
    if (!isInputEvent(event))
        return false;
    // Window-system objects forward to their widgets, which are checked.
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget)
        return false;
    if (m_window && (widget == m_window || m_window->isAncestorOf(widget)))
        return event->type() == QEvent::Close;
    const QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != m_modalBefore && widget->window() == modal)
        return false;
    KeptClicks::Notice(widget, event);
    return true;
}

KeptClicks::KeptClicks(const QList<QAbstractButton *> &buttons)
{
    if (g_keptClicks)
        return;
    for (QAbstractButton *button : buttons)
        if (button)
            m_buttons.append(button);
    g_keptClicks = this;
}

KeptClicks::~KeptClicks()
{
    if (m_kept)
        m_kept->setDown(false);
    if (g_keptClicks == this)
        g_keptClicks = nullptr;
}

void KeptClicks::Deliver(QAbstractButton *to)
{
    if (!m_kept)
        return;
    const QPointer<QAbstractButton> pressed = m_kept;
    const QPointer<QAbstractButton> target = to ? to : pressed.data();
    m_kept = nullptr;
    // Once nothing else runs: no build or print, no dialog or pop-up waiting
    // for the user (a build pumps events, and so does a dialog; a command
    // started from either would run inside them).  Until then the button
    // stays pressed.
    WhenIdle(target, [pressed, target] {
        if (!pressed)
            return;
        pressed->setDown(false);
        // A button gone from view or switched off meanwhile no longer
        // offers its command.
        if (target->isVisible() && target->isEnabled())
            target->click();
    });
}

void KeptClicks::Notice(QWidget *widget, const QEvent *event)
{
    KeptClicks *hold = g_keptClicks;
    if (!hold || hold->m_kept)
        return;
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return;
    if (static_cast<const QMouseEvent *>(event)->button() != Qt::LeftButton)
        return;
    for (const QPointer<QAbstractButton> &button : hold->m_buttons)
        if (button == widget && button->isEnabled() && button->isVisible()) {
            hold->m_kept = button;
            button->setDown(true);
            return;
        }
}

PrintProgressWindow::~PrintProgressWindow()
{
    End();
}

void PrintProgressWindow::Begin()
{
    End();
    m_window = std::make_unique<TfrmPrintProg>(m_owner.data());
    m_window->SetPrinting(m_printing);
    m_scope = std::make_unique<PrintProgressScope>(m_window.get());
    m_window->show();
}

void PrintProgressWindow::BeginDrawn()
{
    Begin();
    m_window->showNow();
}

void PrintProgressWindow::End()
{
    m_scope.reset();
    m_window.reset();
}

void PrintProgressWindow::ShowStatus(int page, int labelNo, int total)
{
    if (!m_window)
        return;
    m_window->ShowStatus(page, labelNo, total);
    // The abort button gets its chance as the sheets go by.
    PumpEvents();
}

void PrintProgressWindow::SetProgress(int position, int max)
{
    if (!m_window)
        return;
    m_window->SetProgress(position, max);
    PumpEvents();
}

bool PrintProgressWindow::Aborted() const
{
    return m_window && m_window->Aborted();
}

namespace {

// A build's sink under a print's window: the bar stays at 0 (it counts the
// job's sheets), pending input runs after each label or sheet, and the abort
// button stops the build.
class BuildUnderPrint : public PageBuildProgress
{
public:
    explicit BuildUnderPrint(const PrintProgressWindow &window) : m_window(window) {}
    void ShowStatus(int, int, int) override { PumpEvents(); }
    void SetProgress(int, int) override { PumpEvents(); }
    bool Aborted() const override { return m_window.Aborted(); }

private:
    const PrintProgressWindow &m_window;
};

// The job: the bar counts its sheets, the abort button breaks it off after
// the sheet being printed.  Aborted also when the button was pressed before
// the first sheet.
PrintOutcome printPages(PrintProgressWindow &progress, TVLPDocument &document)
{
    progress.SetProgress(0, std::max(1, document.GetPageCount() * document.PrintCopies()));
    if (progress.Aborted())
        return PrintOutcome::Aborted;
    const QMetaObject::Connection fed =
        QObject::connect(&document, &TVLPDocument::OnPrintProgress, &document, [&](int printed, int total) {
            progress.SetProgress(printed, total);
            if (progress.Aborted())
                document.AbortPrint();
        });
    const bool printed = document.Print();
    QObject::disconnect(fed);
    if (printed)
        return PrintOutcome::Printed;
    return progress.Aborted() || document.PrintAborted() ? PrintOutcome::Aborted : PrintOutcome::Failed;
}

} // namespace

PrintOutcome PrintWithProgress(QWidget *owner, TVLPPreview &preview,
                               const std::function<void(PageBuildProgress &)> &build)
{
    // The pages recorded for the job and the job itself are a print run:
    // the preview neither shows nor draws any of it, and shows its page
    // again when the job is over.
    const TVLPPrintRun run(preview.Document());
    PrintProgressWindow progress(owner, true);
    progress.BeginDrawn();
    progress.SetProgress(0, 1);
    if (build) {
        BuildUnderPrint sink(progress);
        build(sink);
    }
    if (progress.Aborted())
        return PrintOutcome::Aborted;
    preview.UpdatePreview();
    const PrintOutcome outcome = printPages(progress, preview.Document());
    progress.End();
    return outcome;
}
