#pragma once

#include "platform/net/httptransfer.h"

#include <QString>
#include <functional>
#include <stdexcept>

// A request the server or the network refused before any download began
// (no connection, an error status, a redirect that is not followed).
class DownloadRequestError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One download of the update client: the address is first resolved through
// its redirects with HEAD requests, then fetched into a folder while the
// event loop runs (the caller's progress window stays live).
class TDownloadByURL
{
public:
    explicit TDownloadByURL(QString url) : Url(std::move(url)) {}

    QString Url;
    QString Title;
    QString LocalFileName; // the file written
    QString ErrorText;     // why the transfer failed; empty on success
    // The name the file gets in the folder.  When empty, the last part of
    // the resolved address, which must then be a bare file name.
    QString LocalName;
    net::TransferOptions Options;

    std::function<void(const QString &url)> OnBegin;
    // Progress and maximum (-1 when unknown); returns true to abort.
    std::function<bool(qint64 progress, qint64 maximum, const QString &status)> OnProgress;
    std::function<void()> OnEnd;

    // Resolves the address, then downloads it into folder.  True when the
    // file was written whole.  Throws DownloadRequestError when the
    // resolving request fails; failures of the transfer itself only return
    // false (ErrorText says why).
    bool Download(const QString &folder, const QString &title);
    // The address after every redirect (HEAD requests, Referer the site
    // root).  Throws DownloadRequestError.
    QString ResolveRedirects(const QString &url);
    // Stops a running transfer (from a button while Download waits).
    void Abort();
    bool Aborted() const { return m_aborted; }
    // True when the last download failed because its file could not be
    // written whole (ErrorText names the file and why).
    bool WriteFailed() const { return m_writeFailed; }

private:
    net::TransferOptions optionsFor(const QString &url) const;

    net::HttpTransfer *m_running = nullptr;
    bool m_aborted = false;
    bool m_writeFailed = false;
};
