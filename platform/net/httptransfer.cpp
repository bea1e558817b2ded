/*
 * Drives one HEAD or GET through QNetworkAccessManager and follows redirects itself. start()
 * issues each hop; onMetaData() checks the status and the announced size and opens the target;
 * onReadyRead() counts and writes body bytes; onReplyFinished() either starts the next hop or
 * commits the file. Failures go through fail(), which detaches and aborts the reply, cancels the
 * unfinished file and calls finish(). The idle timer restarts on each sign of activity, so
 * inactivityTimeoutMs limits silence, not the total time.
 */
#include "platform/net/httptransfer.h"

#include "platform/core/savefile.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>

namespace net {

namespace {

// The scheme is compared case-insensitively, and a host is required, so relative addresses and
// file: addresses are refused.
bool isHttp(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

} // namespace

HttpTransfer::HttpTransfer(QObject *parent)
    : QObject(parent), m_manager(std::make_unique<QNetworkAccessManager>()),
      m_idle(std::make_unique<QTimer>())
{
    m_idle->setSingleShot(true);
    connect(m_idle.get(), &QTimer::timeout, this, &HttpTransfer::onInactive);
}

// Disconnects before aborting, so the signals that abort() emits are not delivered to this object
// while it is being destroyed.
HttpTransfer::~HttpTransfer()
{
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
        delete m_reply;
    }
}

void HttpTransfer::head(const QUrl &url)
{
    m_isHead = true;
    m_target.clear();
    m_visited.clear();
    // Visited addresses and the hop count are cleared so that a reused object starts a fresh
    // redirect chain.
    m_hops = 0;
    start(url);
}

void HttpTransfer::get(const QUrl &url, const QString &targetFile)
{
    m_isHead = false;
    m_target = targetFile;
    // Clears any file left from an earlier transfer, so onMetaData opens a new target for this
    // one.
    m_file.reset();
    m_visited.clear();
    m_hops = 0;
    start(url);
}

void HttpTransfer::start(const QUrl &url)
{
    m_running = true;
    m_error = TransferError::None;
    m_errorText.clear();
    m_status = 0;
    m_received = 0;
    m_url = url;
    // The address is recorded before it is checked, so even a refused hop counts as visited.
    m_visited.insert(url);
    if (!isHttp(url)) {
        fail(TransferError::BadRedirect, QStringLiteral("http(s) 주소가 아닙니다: %1").arg(url.toString()));
        return;
    }

    QNetworkRequest request(url);
    // Manual redirects hand every 3xx to onReplyFinished, where each hop is checked.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    if (!m_options.referer.isEmpty())
        request.setRawHeader("Referer", m_options.referer);
    if (url.scheme().compare(u"https", Qt::CaseInsensitive) == 0) {
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        // Peers are always verified; extraCaCertificates are added on top of the default
        // authorities and never replace them.
        ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
        if (!m_options.extraCaCertificates.isEmpty())
            ssl.addCaCertificates(m_options.extraCaCertificates);
        request.setSslConfiguration(ssl);
    }

    m_reply = m_isHead ? m_manager->head(request) : m_manager->get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &HttpTransfer::onMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpTransfer::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &HttpTransfer::onReplyFinished);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this] { m_idle->start(); });
    // This sets the interval that every later argument-less start() call reuses.
    m_idle->start(m_options.inactivityTimeoutMs);
}

bool HttpTransfer::isRedirectStatus() const
{
    return m_status == 301 || m_status == 302 || m_status == 303 || m_status == 307 || m_status == 308;
}

bool HttpTransfer::hasBody() const
{
    return !m_isHead && m_status >= 200 && m_status < 300;
}

void HttpTransfer::onMetaData()
{
    m_idle->start();
    m_status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A zero status (no HTTP answer yet) and redirects are left to onReplyFinished.
    if (m_status == 0 || isRedirectStatus())
        return;
    if (m_status < 200 || m_status >= 300) {
        fail(TransferError::HttpStatus,
             QStringLiteral("서버가 %2에 %1(으)로 응답했습니다").arg(m_status).arg(m_url.toString()));
        return;
    }
    bool known = false;
    const qint64 announced = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    // HEAD is exempt because it never writes a body. For example, with maxBytes 100000 and
    // Content-Length 2^40, a GET fails here before any byte arrives.
    if (!m_isHead && known && announced > m_options.maxBytes) {
        fail(TransferError::TooLarge, QStringLiteral("%1의 크기(%2바이트)가 허용된 %3바이트를 넘습니다")
                                          .arg(m_url.toString())
                                          .arg(announced)
                                          .arg(m_options.maxBytes));
        return;
    }
    // The target is opened only for a 2xx GET, and only once; later metadata changes find m_file
    // already set.
    if (hasBody() && !m_file)
        openTarget();
}

void HttpTransfer::onReadyRead()
{
    m_idle->start();
    const QByteArray data = m_reply->readAll();
    // Bodies of redirects and error pages are read and dropped, so they never reach the target
    // file.
    if (!hasBody() || !m_file)
        return; // a redirect's or an error page's body
    m_received += data.size();
    // Bytes are counted before they are written, so the chunk that crosses the cap is never
    // written: with a 100000-byte cap, a 200000-byte stream fails on that chunk.
    if (m_received > m_options.maxBytes) {
        fail(TransferError::TooLarge, QStringLiteral("%1에서 허용된 %2바이트보다 많이 받았습니다")
                                          .arg(m_url.toString())
                                          .arg(m_options.maxBytes));
        return;
    }
    if (m_file->write(data) != data.size()) {
        failToWrite();
        return;
    }
    bool known = false;
    const qint64 total = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    emit progress(m_received, known ? total : -1);
}

void HttpTransfer::onReplyFinished()
{
    // Ignores a finished signal that arrives after fail() or finish() has already ended the
    // transfer.
    if (!m_running || !m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->deleteLater();
    // The redirect and error checks below use the status read from this finished reply.
    m_status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();

    if (isRedirectStatus()) {
        const QByteArray location = reply->rawHeader("Location").trimmed();
        // Resolved against the current hop: "r2" from /r1 gives /r2, "/r3" replaces the whole
        // path, and a full address stands as it is. An unparsable Location gives an invalid URL,
        // which isHttp rejects.
        const QUrl next = m_url.resolved(QUrl::fromEncoded(location, QUrl::StrictMode));
        if (location.isEmpty() || !isHttp(next))
            return fail(TransferError::BadRedirect,
                        QStringLiteral("%1에서 쓸 수 없는 주소 '%2'(으)로 넘겨졌습니다")
                            .arg(m_url.toString(), QString::fromLatin1(location)));
        // The https-to-http check comes before the loop check, so a downgrade is reported as
        // InsecureRedirect even if the address was visited before.
        if (m_url.scheme().compare(u"https", Qt::CaseInsensitive) == 0 &&
            next.scheme().compare(u"https", Qt::CaseInsensitive) != 0)
            return fail(TransferError::InsecureRedirect,
                        QStringLiteral("%1에서 보안 연결이 아닌 %2(으)로 넘겨졌습니다")
                            .arg(m_url.toString(), next.toString()));
        if (m_visited.contains(next))
            return fail(TransferError::RedirectLoop,
                        QStringLiteral("%1(으)로 되돌아오는 주소 넘김이 반복됩니다").arg(next.toString()));
        // With maxRedirects 10, ten redirects pass and the eleventh fails.
        if (++m_hops > m_options.maxRedirects)
            return fail(TransferError::TooManyRedirects,
                        QStringLiteral("주소 넘김이 %1번을 넘습니다").arg(m_options.maxRedirects));
        // Visited addresses and the hop count carry over, because only head() and get() reset
        // them.
        start(next);
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        // A real non-2xx status becomes HttpStatus; with no status at all (connection or TLS
        // failure) the error is Network.
        const bool status = m_status != 0 && (m_status < 200 || m_status >= 300);
        return fail(status ? TransferError::HttpStatus : TransferError::Network, reply->errorString());
    }
    if (m_status < 200 || m_status >= 300)
        return fail(TransferError::HttpStatus,
                    QStringLiteral("서버가 %2에 %1(으)로 응답했습니다").arg(m_status).arg(m_url.toString()));
    if (!m_isHead) {
        // A 2xx GET that never reached onMetaData still opens its target here, so an empty body is
        // committed as an empty file.
        if (!m_file && !openTarget())
            return;
        if (!m_file->commit())
            return failToWrite();
        m_file.reset();
    }
    finish();
}

bool HttpTransfer::openTarget()
{
    m_file = std::make_unique<CheckedSaveFile>(m_target);
    // An empty target name is treated as a file error before anything is written.
    if (!m_target.isEmpty() && m_file->open(QIODevice::WriteOnly))
        return true;
    failToWrite();
    return false;
}

void HttpTransfer::failToWrite()
{
    // Why the system refused, in the user's words, after the file it names.
    const QString reason = m_file ? m_file->failureReason() : QString();
    QString text = QStringLiteral("%1에 쓸 수 없습니다").arg(m_target);
    if (!reason.isEmpty())
        text += QStringLiteral(": ") + reason;
    fail(TransferError::FileError, text);
}

void HttpTransfer::onInactive()
{
    if (m_running)
        fail(TransferError::Timeout, QStringLiteral("%1에서 %2ms 동안 받은 데이터가 없습니다")
                                         .arg(m_url.toString())
                                         .arg(m_options.inactivityTimeoutMs));
}

void HttpTransfer::abort()
{
    if (m_running)
        fail(TransferError::Aborted, QStringLiteral("전송이 중단되었습니다"));
}

void HttpTransfer::fail(TransferError error, const QString &text)
{
    m_error = error;
    m_errorText = text;
    // The reply is detached from this object first, so none of its later signals can call back
    // into it.
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        // Aborted from the event loop, not from inside one of its own signals.
        QMetaObject::invokeMethod(
            reply,
            [reply] {
                reply->abort();
                reply->deleteLater();
            },
            Qt::QueuedConnection);
    }
    if (m_file) {
        // Cancelled before the reset, so the earlier file under the target name stays as it was.
        m_file->cancelWriting();
        m_file.reset(); // its temporary file goes with it
    }
    finish();
}

void HttpTransfer::finish()
{
    m_idle->stop();
    m_running = false;
    emit finished();
}

bool HttpTransfer::waitForFinished()
{
    // A transfer that failed inside start(), such as a non-http address, has already finished, so
    // no loop is run.
    if (m_running) {
        QEventLoop loop;
        connect(this, &HttpTransfer::finished, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return succeeded();
}

} // namespace net
