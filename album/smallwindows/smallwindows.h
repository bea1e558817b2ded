#pragma once

#include "platform/ui/idle.h"
#include "platform/ui/prompter.h"

#include <QDialog>
#include <QStringList>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;

// The splash window shown while the program starts: one picture filling the
// borderless window and the build.
class TfrmSplash : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmSplash(QWidget *parent = nullptr);
    void FormCreate();
    QLabel *lblVersion = nullptr;
};

// The busy window shown while the print step's previews or the design step
// are prepared: always on top, no system menu, not closable by the user.
// Its callers set the caption and the first word (lblInform2, placed over
// lblInform's first word) and hide lblInform3.
class TfrmPreviewSet : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmPreviewSet(QWidget *owner = nullptr);

    QLabel *lblInform = nullptr;
    QLabel *lblInform2 = nullptr;
    QLabel *lblInform3 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// The busy window up for a piece of work: made with the object (hidden
// until its owner shows it) and gone with it.  It stays on top of the
// program's windows, so a box asked while it is up, by whichever part of the
// program, would open under it with its first lines covered: for each
// question the busy window is hidden, and shown again once it is answered
// and the work goes on.  A box that asks nothing (its one button Ok) waits
// instead: the notices of one piece of work are said together, in one box,
// once it is done (TakeNotices), and whatever is left when the window goes
// is said then.  The boxes go on to the prompter in force before.  The work
// counts as long work: what waits for the program to be idle (a print click
// kept during a preview's build) waits for it.
class BusyNotice : public Prompter
{
public:
    explicit BusyNotice(QWidget *owner);
    ~BusyNotice() override;
    BusyNotice(const BusyNotice &) = delete;
    BusyNotice &operator=(const BusyNotice &) = delete;

    TfrmPreviewSet &Window() const { return *m_window; }

    Answer ask(QWidget *owner, const QString &caption, const QString &text, Icon icon,
               Buttons buttons) override;
    // The notices kept so far, each once, in the order they came, as the
    // text of one box; kept no more.
    QString TakeNotices();

private:
    LongWorkScope m_work;
    Prompter &m_before;
    QWidget *m_owner;
    std::unique_ptr<TfrmPreviewSet> m_window;
    QStringList m_notices;
};

// The print notice: set the printer's photo resolution before printing?
// Yes, No, Cancel, and a box that switches the notice off (the main
// window's ShowPrintSetupInfo, stored when the main window closes).
class TfrmPrintSetupInfo : public QDialog
{
    Q_OBJECT

public:
    // showNotice: the owner's switch the box turns off and on.
    TfrmPrintSetupInfo(QWidget &owner, bool &showNotice);

    void FormShow();
    void FormClose();
    void chkShowPrintSetupInfoClick();

    QLabel *lblPrintSetupInfo = nullptr;
    QPushButton *btnYes = nullptr, *btnNo = nullptr, *btnCancel = nullptr;
    QCheckBox *chkShowPrintSetupInfo = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    bool &m_showNotice;
};

// Modal results of the print notice's buttons.
enum class PrintNoticeAnswer { Yes = 6, No = 7, Cancel = 2 };
