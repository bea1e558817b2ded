#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSslCertificate>
#include <QString>
#include <QUrl>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class CheckedSaveFile;
class QTimer;

namespace net {

enum class TransferError {
    None,
    Network,          // no connection, refused, TLS failure (certificate not trusted) ...
    HttpStatus,       // the server answered with an error status
    TooManyRedirects, // more hops than allowed
    RedirectLoop,     // a redirect back to an address already visited
    InsecureRedirect, // a redirect from https down to http
    BadRedirect,      // a Location that is missing, unparsable or not http(s)
    TooLarge,         // the body passed the size cap (announced or received)
    Timeout,          // no byte arrived for the inactivity timeout
    Aborted,          // abort() was called
    FileError,        // the target file could not be written
};

struct TransferOptions
{
    int maxRedirects = 10;
    qint64 maxBytes = 512LL * 1024 * 1024;
    int inactivityTimeoutMs = 30000;
    QByteArray referer; // sent as the Referer header when not empty
    // Certificates trusted besides the system's (tests with their own
    // authority); certificates are always verified.
    QList<QSslCertificate> extraCaCertificates;
};

// One HTTP(S) request, HEAD or GET, asynchronous on the calling thread.
// Redirects are followed here, not by the network stack, so each hop is
// checked: at most maxRedirects hops, no address twice, Location resolved
// against the current address, never from https down to http, only http(s).
// A GET body goes into a CheckedSaveFile under the name the caller chooses
// and is committed only when the whole transfer succeeded and every byte of
// it was written: a failed, aborted or oversize transfer, or one the disk
// could not hold, leaves no file behind (and an existing file untouched).
class HttpTransfer : public QObject
{
    Q_OBJECT
public:
    explicit HttpTransfer(QObject *parent = nullptr);
    ~HttpTransfer() override;

    void setOptions(const TransferOptions &options) { m_options = options; }
    const TransferOptions &options() const { return m_options; }

    // Starts a HEAD request; finished() follows.
    void head(const QUrl &url);
    // Starts a GET whose body is saved as targetFile; finished() follows.
    void get(const QUrl &url, const QString &targetFile);
    void abort();

    // Runs a local event loop until the transfer has finished.  Returns
    // succeeded().
    bool waitForFinished();

    bool isRunning() const { return m_running; }
    bool succeeded() const { return !m_running && m_error == TransferError::None; }
    TransferError error() const { return m_error; }
    QString errorText() const { return m_errorText; }
    // The address of the last hop (after every redirect).
    QUrl finalUrl() const { return m_url; }
    int httpStatus() const { return m_status; }
    qint64 bytesReceived() const { return m_received; }

signals:
    void progress(qint64 received, qint64 total);
    void finished();

private:
    void start(const QUrl &url);
    void onMetaData();
    void onReadyRead();
    void onReplyFinished();
    void onInactive();
    void fail(TransferError error, const QString &text);
    // The target opened for the body; false (failed) when it cannot be.
    bool openTarget();
    // Fails the transfer with the file and the reason it could not be written.
    void failToWrite();
    void finish();
    bool isRedirectStatus() const;
    bool hasBody() const;

    TransferOptions m_options;
    std::unique_ptr<QNetworkAccessManager> m_manager;
    QNetworkReply *m_reply = nullptr; // owned; deleted with deleteLater once finished
    std::unique_ptr<CheckedSaveFile> m_file;
    std::unique_ptr<QTimer> m_idle;
    QString m_target;
    bool m_isHead = false;
    bool m_running = false;
    QUrl m_url;
    QSet<QUrl> m_visited;
    int m_hops = 0;
    int m_status = 0;
    qint64 m_received = 0;
    TransferError m_error = TransferError::None;
    QString m_errorText;
};

} // namespace net
