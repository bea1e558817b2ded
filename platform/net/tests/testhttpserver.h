#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

class QTcpServer;
class QTcpSocket;

// A small HTTP/1.1 responder for tests over a folder of files, on
// 127.0.0.1, plain or TLS.  Paths can be scripted to redirect, answer an
// error status, stall after part of the body, or send more than they should.
class TestHttpServer : public QObject
{
    Q_OBJECT
public:
    explicit TestHttpServer(QString folder, QObject *parent = nullptr);
    ~TestHttpServer() override;

    // TLS with the given certificate; call before listen().
    void useTls(const QSslCertificate &certificate, const QSslKey &key);
    bool listen();
    QUrl base() const; // scheme://127.0.0.1:port/

    void redirect(const QString &path, const QByteArray &location, int status = 302);
    void status(const QString &path, int code);
    // Headers announcing the file's size, then `bytes` of it, then silence.
    void stall(const QString &path, int bytes);
    // A body of `bytes` bytes without any length announced.
    void stream(const QString &path, qint64 bytes);
    // Headers announcing `length` bytes; the connection then closes.
    void announce(const QString &path, qint64 length);

    // "GET /path" and "HEAD /path" of every request, in order.
    const QStringList &requests() const { return m_requests; }
    // The Referer header of every request ("" when none).
    const QList<QByteArray> &referers() const { return m_referers; }

private:
    enum class Kind { Redirect, Status, Stall, Stream, Announce };
    struct Script
    {
        Kind kind;
        QByteArray location;
        int code = 0;
        qint64 amount = 0;
    };

    void accept();
    void onReadable(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const QByteArray &method, const QString &path);

    QString m_folder;
    bool m_tls = false;
    std::unique_ptr<QTcpServer> m_server;
    QHash<QString, Script> m_scripts;
    QHash<QTcpSocket *, QByteArray> m_pending;
    QStringList m_requests;
    QList<QByteArray> m_referers;
};

// A self-signed certificate for 127.0.0.1 and localhost, made with the
// openssl command in `folder`.  False (and the reason) when it could not be.
bool makeSelfSignedCertificate(const QString &folder, QSslCertificate &certificate, QSslKey &key,
                               QString *why = nullptr);
