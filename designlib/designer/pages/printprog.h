#pragma once

#include "designlib/designer/pages/pagebuildprogress.h"
#include "platform/ui/idle.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <functional>
#include <memory>

class QAbstractButton;
class QLabel;
class QProgressBar;
class QPushButton;
class TVLPPreview;

// The small window shown while pages are built: a status line or a
// progress bar and an abort button.  The user cannot close it; only the
// builder that made it frees it.  Pressing abort sets Aborted and disables
// the button, so a second press does nothing.
class TfrmPrintProg : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmPrintProg(QWidget *owner = nullptr);
    ~TfrmPrintProg() override;

    bool Aborted() const { return m_aborted; }
    void ApplyTexts();
    // The window of a print rather than of a preview: its title says so.
    void SetPrinting(bool printing);
    // Total < 0: page and label only.
    void ShowStatus(int page, int labelNo, int total);
    void SetProgress(int position, int max);

    QLabel *lbProgress() const { return m_lbProgress; }
    QProgressBar *pbProgress() const { return m_pbProgress; }
    QPushButton *btAbort() const { return m_btAbort; }

    // The one progress window of the running build, null between builds.
    static TfrmPrintProg *Current();

public slots:
    void reject() override; // Esc does not close it

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void btAbortClick();
    void repaintNow();
    // A new status or bar position: drawn at once when a frame has passed
    // since the window was last drawn, else with the next events.  A job
    // of a thousand sheets would otherwise spend a fifth of its time
    // drawing the same window.
    void repaintSoon();
    friend class PrintProgressWindow;
    // Waits (a little) until the shown window is on screen, and draws it:
    // the window system may take a moment to put a new window up, and work
    // that follows at once would otherwise leave it blank until its first
    // pause.  Pending events run meanwhile.
    void showNow();

    QLabel *m_lbProgress;
    QProgressBar *m_pbProgress;
    QPushButton *m_btAbort;
    bool m_aborted = false;
    bool m_printing = false;
    QElapsedTimer m_lastPainted;
};

// While pages are built nothing but the progress window may take input:
// the design must not change under the builder, and no menu or shortcut
// may start a second build.  Input aimed anywhere else is dropped; the
// window's abort button stays live.  A box opened on top of the build (a
// question the build asks, a notice a handler it ran raised) takes its
// input too: the build waits for it, and nobody could close it otherwise.
// Installed for the lifetime of the object, which marks long work (the
// program is not idle) and makes window the one current progress window.
class PrintProgressScope : public QObject
{
public:
    explicit PrintProgressScope(TfrmPrintProg *window);
    ~PrintProgressScope() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<TfrmPrintProg> m_window;
    // The modal window up when the build began (one the build runs from):
    // it waits for the build like everything else.
    QPointer<QWidget> m_modalBefore;
    LongWorkScope m_work;
};

// The progress window as a page build's progress sink: made and shown when
// the build begins, freed when it ends; while it is up only it takes input.
class PrintProgressWindow : public PageBuildProgress
{
public:
    // printing: the pages are built for a print, and the window says so.
    explicit PrintProgressWindow(QWidget *owner = nullptr, bool printing = false)
        : m_owner(owner), m_printing(printing)
    {
    }
    ~PrintProgressWindow() override;

    void Begin() override;
    // Begin, and the window on screen and drawn before the caller goes on.
    void BeginDrawn();
    void End() override;
    void ShowStatus(int page, int labelNo, int total) override;
    void SetProgress(int position, int max) override;
    bool Aborted() const override;

private:
    QPointer<QWidget> m_owner;
    bool m_printing;
    std::unique_ptr<TfrmPrintProg> m_window;
    std::unique_ptr<PrintProgressScope> m_scope;
};

// Buttons whose click during a page build is kept rather than dropped with
// the rest of the input: a print asked for while its preview is still being
// built.  While the object lives, the first click on one of them (enabled
// and shown) leaves that button pressed, so the user sees it was taken;
// Deliver, called once the build is over, clicks it for real (when it is
// still shown and enabled) as soon as the program waits for the user again
// (no build, print or dialog running), so the command runs outside the code
// that built.  A click not delivered is
// dropped when the object goes, the button up again.  A hold made while
// another lives does nothing: the outer one decides (a print that builds
// its preview again keeps no click for a second print).
class KeptClicks
{
public:
    explicit KeptClicks(const QList<QAbstractButton *> &buttons);
    ~KeptClicks();
    KeptClicks(const KeptClicks &) = delete;
    KeptClicks &operator=(const KeptClicks &) = delete;

    // True when a click is waiting.
    bool Kept() const { return !m_kept.isNull(); }
    // to: the button clicked for the one pressed, where the build leaves
    // another in its place (a tool bar that rests while a preview shows);
    // none: the one pressed.
    void Deliver(QAbstractButton *to = nullptr);

private:
    friend class PrintProgressScope;
    // Input the progress window drops: a press on one of the buttons is
    // kept.
    static void Notice(QWidget *widget, const QEvent *event);

    QList<QPointer<QAbstractButton>> m_buttons;
    QPointer<QAbstractButton> m_kept;
};

// What a print came to.
enum class PrintOutcome { Printed, Aborted, Failed };

// One print from the click on, its build and its job under one progress
// window.  The window comes up at once, drawn, with its bar at 0; build
// records the printer's pages into the preview while the bar stays at 0 and
// the abort button is live (the sink it is given reports to the window);
// the job then moves the bar sheet by sheet (pages times copies).  An abort
// during the build prints nothing; during the job nothing more goes to the
// device and the job is aborted, so a PDF file is left as it was.  The page
// on show is rendered before the job, so a preview recorded for the printer
// shows its page during the job and after it.  The window is gone before
// this returns, and before an exception of build reaches the caller, so the
// caller may show a message box.
PrintOutcome PrintWithProgress(QWidget *owner, TVLPPreview &preview,
                               const std::function<void(PageBuildProgress &)> &build);
