#pragma once

#include <QDialog>
#include <QStringList>

class ClickPanel;
class QLabel;

// What the start window asks of the main window it starts.
class SelectTaskHost
{
public:
    virtual ~SelectTaskHost() = default;
    // The window the start window centres on, belongs to, and closes.
    virtual QWidget &HostWindow() = 0;
    // The recent albums, newest first.
    virtual QStringList RecentAlbums() const = 0;
    // "새 앨범 만들기": the photo step of a new album.
    virtual void StartNewAlbum() = 0;
    // An album to open: a recent one, or "" for the open dialog.
    virtual void OpenAlbum(const QString &recent) = 0;
};

// The start window: a new album, an album file, or the end of the program.
// Borderless; dragged by its title.  It shows itself modally when the main
// window posts it message 1025.
class TfrmSelectTask : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmSelectTask(SelectTaskHost &host);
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

    SelectTaskHost &m_host;
    bool m_showing = false;
};
