/*
 * Keeps one running process per lock path and socket path. acquire first offers the start to a
 * process already listening on the socket, then tries the lock file, and retries every 100 ms
 * until the wait runs out. The process that wins the lock listens on the socket. Each connection
 * that sends the activation request raises the window given to setWindow, or is kept pending until
 * that window is set. m_lock holds the lock file for the object's whole life.
 */
#include "appkit/instance/singleinstance.h"

#include "appkit/common/starttokens.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QWidget>

SingleInstance::SingleInstance(QString lockPath, QString socketPath, QObject *parent)
    : QObject(parent), m_socketPath(std::move(socketPath)), m_lock(lockPath)
{
    // Only a lock whose process has gone is stale, however old it is.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

bool SingleInstance::requestActivation(const QString &socketPath, int timeoutMs)
{
    // The socket lives only for this call. false means no listener accepted within timeoutMs; true
    // only when the request bytes were written out.
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kActivateRequest);
    const bool sent = socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    // The wait only happens when the disconnect did not finish at once, so the socket is closed
    // before it is destroyed.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return sent;
}

SingleInstance::Outcome SingleInstance::acquire(int waitMs)
{
    // A waitMs of 0 still allows one full round. Each round can take up to 500 ms to connect plus
    // a 100 ms sleep, so the deadline may be overrun by that much.
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        // A running program answers even though it holds the lock. The loop continues only while
        // the lock is held by something that does not answer.
        if (requestActivation(m_socketPath, 500))
            return Outcome::Activated;
        if (m_lock.tryLock(0)) {
            // Holding the lock, any socket left at the path is a crashed
            // instance's: take it over.
            listen();
            return Outcome::First;
        }
        if (deadline.hasExpired())
            return Outcome::UpdateRunning;
        QThread::msleep(100);
    }
}

bool SingleInstance::listen()
{
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // The leftover socket at the path is removed first; listen would otherwise fail on it.
    QLocalServer::removeServer(m_socketPath);
    if (!m_server->listen(m_socketPath)) {
        // The program still runs; only a later start cannot find it.
        qWarning("instance socket %s: %s", qUtf8Printable(m_socketPath),
                 qUtf8Printable(m_server->errorString()));
        return false;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::onConnection);
    return true;
}

void SingleInstance::onConnection()
{
    // One signal can stand for several connections, so every pending one is taken.
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // The request may arrive in pieces. Returning here waits for the next readyRead until
            // the whole request is there.
            if (socket->bytesAvailable() < kActivateRequest.size())
                return;
            // Anything but the one request is dropped.
            if (socket->readAll() == kActivateRequest)
                activate();
            // Any complete message ends the connection. The abort fires disconnected, and that
            // deletes the socket.
            socket->abort();
        });
    }
}

void SingleInstance::setWindow(QWidget *window)
{
    m_window = window;
    if (m_pending && m_window) {
        m_pending = false;
        activate();
        // The pending request was counted when it arrived, and activate counts it again. For
        // example, a request before the window gives 1, activate here makes 2, and this step
        // returns it to 1.
        --m_requests;
    }
}

void SingleInstance::activate()
{
    ++m_requests;
    // m_window is a QPointer, so a destroyed window reads as null and the request is kept pending.
    if (!m_window) {
        m_pending = true;
        return;
    }
    if (m_window->isMinimized())
        m_window->showNormal();
    m_window->raise();
    m_window->activateWindow();
}
