#pragma once

#include <QDialog>

class ClickPanel;
class QLabel;
class TfrmMain;

// The start window: a new album, an album file, or the end of the program.
// Borderless; dragged by its title.  It shows itself modally when the main
// window posts it message 1025.
class TfrmSelectTask : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmSelectTask(TfrmMain &main);
    ~TfrmSelectTask() override;

    // Message 1025: shows the window modally.  While it shows already (its
    // Open ended in Close, which posts the message again) nothing happens.
    void WMUser1025();
    // True while the window runs modally.
    bool Showing() const { return m_showing; }

    void pnTitleMouseMove();
    void btnNewClick();
    void btnOpenClick();
    void btnCloseClick();

    QWidget *pnTitle = nullptr;
    QLabel *lblTitle = nullptr;
    QWidget *pnSelect = nullptr;
    ClickPanel *btnNew = nullptr, *btnOpen = nullptr, *btnClose = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    ClickPanel *pictureButton(const char *name, const QString &caption, const QString &picture);

    TfrmMain &m_main;
    bool m_showing = false;
};
