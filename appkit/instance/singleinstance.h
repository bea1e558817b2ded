#pragma once

#include <QLockFile>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QLocalServer;
class QWidget;

// One running program of a kind per user (each program its own lock file
// and socket).  The first start holds the lock file for its whole run and
// listens on the instance socket; a later start asks it to come forward and
// ends.  A start of the photo-sheet program while the updater holds the
// lock waits a while for the updater's own restart of the program.
class SingleInstance : public QObject
{
public:
    enum class Outcome {
        First,        // this process is the program; the lock is held
        Activated,    // another one runs and was asked to come forward
        UpdateRunning // the updater kept the lock for the whole wait
    };

    SingleInstance(QString lockPath, QString socketPath, QObject *parent = nullptr);
    ~SingleInstance() override;

    // waitMs: how long the lock may be held by something that does not
    // answer on the socket (the updater) before giving up.
    Outcome acquire(int waitMs);

    // The window an activation request raises; a request that came before
    // it existed raises it now.
    void setWindow(QWidget *window);
    int activationRequests() const { return m_requests; }

    // Sends the activation request; false when nothing answered.
    static bool requestActivation(const QString &socketPath, int timeoutMs);

private:
    bool listen();
    void onConnection();
    void activate();

    QString m_socketPath;
    QLockFile m_lock;
    std::unique_ptr<QLocalServer> m_server;
    QPointer<QWidget> m_window;
    int m_requests = 0;
    bool m_pending = false;
};
