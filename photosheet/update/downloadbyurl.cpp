/*
 * Fetches one update file in two steps: ResolveRedirects sends a HEAD request to learn the final
 * address, then Download fetches that address into a folder under a name that must be bare. While
 * either request waits, m_running points at it, so Abort (called from the event loop during
 * waitForFinished) can stop it; scope guards clear the pointer on every exit, including a throw.
 */
#include "photosheet/update/downloadbyurl.h"

#include "photosheet/update/entrychecks.h"
#include "photosheet/update/urlroutines.h"

#include <QScopeGuard>

net::TransferOptions TDownloadByURL::optionsFor(const QString &url) const
{
    net::TransferOptions o = Options;
    // The Referer is the root of the site being requested, so it is computed again for the
    // resolved address.
    o.referer = UrlSiteRoot(url).toUtf8();
    return o;
}

QString TDownloadByURL::ResolveRedirects(const QString &url)
{
    net::HttpTransfer head;
    head.setOptions(optionsFor(url));
    m_running = &head;
    const auto clear = qScopeGuard([this] { m_running = nullptr; });
    head.head(QUrl(url, QUrl::StrictMode));
    if (!head.waitForFinished()) {
        if (head.error() == net::TransferError::Aborted)
            m_aborted = true;
        throw DownloadRequestError(head.errorText().toStdString());
    }
    return head.finalUrl().toString(QUrl::FullyEncoded);
}

bool TDownloadByURL::Download(const QString &folder, const QString &title)
{
    Title = title;
    m_aborted = false;
    m_writeFailed = false;
    // Url is replaced by the resolved address, so OnBegin and OnProgress report the final address.
    Url = ResolveRedirects(Url);
    const QString name = LocalName.isEmpty() ? UrlFileName(QUrl(Url).path()) : LocalName;
    const QString target = (folder.endsWith(u'/') ? folder : folder + u'/') + name;
    LocalFileName = target;
    // LocalFileName is set even when the name is refused here, and no request is sent for a
    // refused name.
    if (!IsBareFileName(name)) {
        ErrorText = QStringLiteral("'%1'은(는) 저장할 파일 이름이 아닙니다").arg(name);
        return false;
    }

    if (OnBegin)
        OnBegin(Url);
    net::HttpTransfer get;
    get.setOptions(optionsFor(Url));
    QObject::connect(&get, &net::HttpTransfer::progress, &get, [this, &get](qint64 received, qint64 total) {
        if (OnProgress && OnProgress(received, total, Url))
            get.abort();
    });
    m_running = &get;
    {
        const auto clear = qScopeGuard([this] { m_running = nullptr; });
        get.get(QUrl(Url, QUrl::StrictMode), target);
        get.waitForFinished();
    }
    if (get.error() == net::TransferError::Aborted)
        m_aborted = true;
    // Reset on every call, so it describes only the last download.
    m_writeFailed = get.error() == net::TransferError::FileError;
    ErrorText = get.succeeded() ? QString() : get.errorText();
    if (OnEnd)
        OnEnd();
    return ErrorText.isEmpty();
}

void TDownloadByURL::Abort()
{
    m_aborted = true;
    if (m_running)
        m_running->abort();
}
