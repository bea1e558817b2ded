#pragma once

#include "updater/pendingupdates.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <memory>

class QLabel;
class QLockFile;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

// Makes the window's region a rounded rectangle with corner ellipses
// radius x radius.
void SetRoundWindowRegion(QWidget *window, const QRect &rect, int radius);

// The updater's only window: checks its start token, waits until the photo
// program has ended (its lock is free), applies the pending list and, on
// closing, empties the temporary folder and restarts the photo program when
// asked.
class TfrmPhotoUpdate : public QWidget
{
    Q_OBJECT
public:
    // arguments: the command line without the program's name.
    explicit TfrmPhotoUpdate(QStringList arguments, QWidget *parent = nullptr);
    ~TfrmPhotoUpdate() override;

    QLabel *lblTitle = nullptr;
    QPlainTextEdit *memUpdate = nullptr;
    QProgressBar *pgbTotalDown = nullptr;
    QPushButton *btnClose = nullptr;
    QPushButton *btnCloseSmall = nullptr;
    QTimer tmrChecker;

    bool Done = false;
    bool Restart = false;
    const ApplyResult &lastResult() const { return m_result; }

    void FormShow();
    void tmrCheckerTimer();
    void ApplyPendingUpdates();
    void btnCloseClick();

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList m_arguments;
    UpdateFolders m_folders;
    std::unique_ptr<QLockFile> m_lock;
    ApplyResult m_result;
    bool m_shown = false;
};
