/*
 * Runs a small HTTP/1.1 server on loopback for tests. accept() wires up each new socket;
 * onReadable() buffers bytes until the blank line that ends the headers and records the request
 * line and Referer; respond() answers from the script for that path or else from a file under the
 * folder. Every answer carries Connection: close, and every answer except a stall closes the
 * socket after writing, so each connection serves one request. useTls has to come before listen(),
 * which creates a plain QTcpServer only when none is set.
 */
#include "platform/net/tests/testhttpserver.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>

TestHttpServer::TestHttpServer(QString folder, QObject *parent) : QObject(parent), m_folder(std::move(folder))
{
}

TestHttpServer::~TestHttpServer()
{
    // The sockets still open call back into this object while they close.
    if (m_server)
        for (QTcpSocket *socket : m_server->findChildren<QTcpSocket *>())
            socket->disconnect(this);
    m_server.reset();
}

void TestHttpServer::useTls(const QSslCertificate &certificate, const QSslKey &key)
{
    auto server = std::make_unique<QSslServer>();
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.setLocalCertificate(certificate);
    config.setPrivateKey(key);
    // The server asks no certificate from the client.
    config.setPeerVerifyMode(QSslSocket::VerifyNone);
    server->setSslConfiguration(config);
    m_server = std::move(server);
    m_tls = true;
}

bool TestHttpServer::listen()
{
    if (!m_server)
        m_server = std::make_unique<QTcpServer>();
    // QSslServer emits this signal only after the handshake, so accept() receives sockets that are
    // already encrypted.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, &TestHttpServer::accept);
    // No port is given, so the system picks a free one, and base() reads it back.
    return m_server->listen(QHostAddress::LocalHost);
}

QUrl TestHttpServer::base() const
{
    return QUrl(QStringLiteral("%1://127.0.0.1:%2/")
                    .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
                    .arg(m_server->serverPort()));
}

void TestHttpServer::redirect(const QString &path, const QByteArray &location, int status)
{
    // Scripts are keyed by the exact decoded path, leading slash included; a second script for the
    // same path replaces the first.
    m_scripts.insert(path, {Kind::Redirect, location, status, 0});
}

void TestHttpServer::status(const QString &path, int code)
{
    m_scripts.insert(path, {Kind::Status, {}, code, 0});
}

void TestHttpServer::stall(const QString &path, int bytes)
{
    m_scripts.insert(path, {Kind::Stall, {}, 200, bytes});
}

void TestHttpServer::stream(const QString &path, qint64 bytes)
{
    m_scripts.insert(path, {Kind::Stream, {}, 200, bytes});
}

void TestHttpServer::announce(const QString &path, qint64 length)
{
    m_scripts.insert(path, {Kind::Announce, {}, 200, length});
}

void TestHttpServer::accept()
{
    // Takes every pending connection, not just one per signal.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_pending.remove(socket);
            socket->deleteLater();
        });
        // Bytes that arrived before readyRead was connected would raise no new signal, so they are
        // handled here.
        if (socket->bytesAvailable() > 0)
            onReadable(socket);
    }
}

void TestHttpServer::onReadable(QTcpSocket *socket)
{
    // The per-socket buffer keeps partial headers across readyRead calls until "\r\n\r\n" arrives.
    QByteArray &buffer = m_pending[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    // Split on '\n' only, so each line keeps its '\r'; the places that use a line trim it.
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    buffer.clear();
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    QByteArray referer;
    for (const QByteArray &line : lines)
        if (line.toLower().startsWith("referer:"))
            referer = line.mid(8).trimmed();
    const QByteArray method = first.value(0);
    const QString path = QUrl::fromPercentEncoding(first.value(1));
    m_requests.append(QString::fromLatin1(method) + u' ' + path);
    // An empty entry is added when no Referer was sent, so referers() stays aligned with
    // requests().
    m_referers.append(referer);
    respond(socket, method, path);
}

void TestHttpServer::respond(QTcpSocket *socket, const QByteArray &method, const QString &path)
{
    // A HEAD request gets the same headers, Content-Length included, but no body.
    const bool head = method == "HEAD";
    auto send = [&](int code, const QByteArray &extra, const QByteArray &body, bool close = true) {
        QByteArray out =
            "HTTP/1.1 " + QByteArray::number(code) + " X\r\nConnection: close\r\n" + extra + "\r\n";
        if (!head)
            out += body;
        socket->write(out);
        if (close)
            socket->disconnectFromHost();
    };

    const auto script = m_scripts.constFind(path);
    if (script != m_scripts.constEnd()) {
        switch (script->kind) {
        case Kind::Redirect:
            return send(script->code, "Location: " + script->location + "\r\nContent-Length: 0\r\n", {});
        case Kind::Status:
            return send(script->code, "Content-Length: 5\r\n", "error");
        // Announces the full length but sends only the first amount bytes and keeps the connection
        // open, so the client waits for the rest. A missing file falls back to 4096 filler bytes.
        case Kind::Stall: {
            QFile f(m_folder + path);
            const QByteArray body = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(4096, 'x');
            return send(200, "Content-Length: " + QByteArray::number(body.size()) + "\r\n",
                        body.left(script->amount), false);
        }
        case Kind::Stream:
            // No Content-Length is sent; the body ends when the connection closes, so only a byte
            // cap can stop the client early.
            return send(200, {}, QByteArray(script->amount, 'z'));
        case Kind::Announce:
            // Announces amount bytes but sends only three.
            return send(200, "Content-Length: " + QByteArray::number(script->amount) + "\r\n", "abc");
        }
    }
    QFile f(m_folder + path);
    // Any path containing ".." gets a 404.
    if (path.contains(QStringLiteral("..")) || !QFileInfo(f).isFile() || !f.open(QIODevice::ReadOnly))
        return send(404, "Content-Length: 9\r\n", "not found");
    const QByteArray body = f.readAll();
    send(200, "Content-Length: " + QByteArray::number(body.size()) + "\r\n", body);
}

bool makeSelfSignedCertificate(const QString &folder, QSslCertificate &certificate, QSslKey &key,
                               QString *why)
{
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty()) {
        if (why)
            *why = QStringLiteral("the openssl command is not installed");
        return false;
    }
    const QString certFile = folder + QStringLiteral("/cert.pem");
    const QString keyFile = folder + QStringLiteral("/key.pem");
    QProcess p;
    p.start(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                      QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-days"),
                      QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                      QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost"),
                      QStringLiteral("-keyout"), keyFile, QStringLiteral("-out"), certFile});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        if (why)
            *why = QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    QFile c(certFile), k(keyFile);
    // A file that cannot be read fails without setting why.
    if (!c.open(QIODevice::ReadOnly) || !k.open(QIODevice::ReadOnly))
        return false;
    certificate = QSslCertificate(c.readAll(), QSsl::Pem);
    key = QSslKey(k.readAll(), QSsl::Rsa, QSsl::Pem);
    return !certificate.isNull() && !key.isNull();
}
