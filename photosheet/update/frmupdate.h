#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// The progress window of the update client: what is being fetched, a log,
// the count of sections done and an abort button.  While it is shown it is
// application-modal, so the rest of the program takes no input during a
// transfer (the event loop still runs, for painting and the abort button).
class TfrmUpdate : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmUpdate(QWidget *parent = nullptr);

    void ShowProgress(bool visible);
    void setTitle(const QString &text);
    void addLine(const QString &line);
    // "done/total" and the bar.
    void setTotal(int done, int total);
    bool abortRequested() const { return m_abort; }
    void reject() override; // Esc and the close button abort too

    QLabel *lblTitle = nullptr;
    QPlainTextEdit *memUpdate = nullptr;
    QLabel *lblTotal = nullptr;
    QProgressBar *pgbTotalDown = nullptr;
    QPushButton *btnAbort = nullptr;

signals:
    void abortClicked();

private:
    void requestAbort();
    bool m_abort = false;
};
