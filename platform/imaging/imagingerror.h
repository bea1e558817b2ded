#pragma once

#include <QString>
#include <functional>
#include <stdexcept>

namespace imaging {

// What went wrong, as the photo editors report it after "Error: ".
enum class Failure {
    FileNotFound,
    FileRead,
    FileWrite,
    UnknownFormat,
    Corrupt,
    TooLarge,
    InvalidParameter,
    NoImage,
    NoRegion,
    Aborted,
    Clipboard,
    Processing,
};

QString failureText(Failure failure);

// Why a picture file was refused, in the sentences both programs show the
// user: its bytes end before its picture does; its JPEG data is damaged.
QString cutShortText();
QString damagedJpegText();

class ImagingError : public std::runtime_error
{
public:
    // detail is appended for the log only when it adds something (a path, a
    // library message); what() is the text the user sees.
    // reason: why the system refused a file, in Korean, for the user.
    explicit ImagingError(Failure failure, const QString &detail = {}, const QString &reason = {});

    Failure failure() const { return m_failure; }
    const QString &detail() const { return m_detail; }
    QString text() const { return failureText(m_failure); }
    // Why a file could not be written (a full disk), or why a JPEG was
    // refused as damaged (damagedJpegText, cutShortText), in Korean; empty
    // when the system did not say.
    const QString &reason() const { return m_reason; }

private:
    Failure m_failure;
    QString m_detail;
    QString m_reason;
};

// Lets tests make the kit fail as it would on a real fault: while a hook is
// set, every pixel operation and every dialog asks it first and fails with
// Processing when it answers true. nullptr removes it.
using FailureHook = std::function<bool()>;
void setFailureHook(FailureHook hook);
// Throws ImagingError(Processing) when the hook asks for a failure.
void checkFailureHook();

} // namespace imaging
