/*
 * Maps each Failure to the sentence the user sees and supplies the two sentences for refused
 * picture files. ImagingError carries that sentence as its what() text, along with its detail and
 * reason. The file also holds one failure hook for the whole process: setFailureHook replaces it,
 * and checkFailureHook calls it and throws Processing when it answers true.
 */
#include "platform/imaging/imagingerror.h"

#include "platform/imaging/limits.h"

namespace imaging {

QString failureText(Failure failure)
{
    switch (failure) {
    case Failure::FileNotFound:
        return QStringLiteral("파일을 찾을 수 없습니다");
    case Failure::FileRead:
        return QStringLiteral("파일을 읽는 중 오류가 발생했습니다");
    case Failure::FileWrite:
        return QStringLiteral("파일을 쓰는 중 오류가 발생했습니다");
    case Failure::UnknownFormat:
        return QStringLiteral("지원하지 않는 파일 형식입니다");
    case Failure::Corrupt:
        return QStringLiteral("파일이 손상되었거나 완전하지 않습니다");
    case Failure::TooLarge:
        // The size limit's text from limits.h fills %1.
        return QStringLiteral("이미지가 너무 큽니다 (최대 %1)").arg(limitText());
    case Failure::InvalidParameter:
        return QStringLiteral("잘못된 값이 전달되었습니다");
    case Failure::NoImage:
        return QStringLiteral("이미지가 없습니다");
    case Failure::NoRegion:
        return QStringLiteral("선택 영역이 없습니다");
    case Failure::Aborted:
        return QStringLiteral("작업이 중단되었습니다");
    case Failure::Clipboard:
        // The crop's own message, shown word for word as the editors have
        // always shown it.
        return QStringLiteral("Invalid data on the clipboard");
    case Failure::Processing:
        return QStringLiteral("이미지를 처리하지 못했습니다");
    }
    // Reached only for a value outside the enumerators, such as a cast integer; it gives the
    // Processing sentence.
    return QStringLiteral("이미지를 처리하지 못했습니다");
}

QString cutShortText()
{
    return QStringLiteral("그림 파일이 중간에 끊겨 있습니다.");
}

QString damagedJpegText()
{
    return QStringLiteral("JPEG 파일이 손상되었습니다.");
}

// what() holds the failure sentence converted by toStdString; detail and reason are only stored.
ImagingError::ImagingError(Failure failure, const QString &detail, const QString &reason)
    : std::runtime_error(failureText(failure).toStdString()), m_failure(failure), m_detail(detail),
      m_reason(reason)
{
}

namespace {

FailureHook &hookSlot()
{
    // Created on first use and shared by every caller; an empty function means no hook is set.
    static FailureHook hook;
    return hook;
}

} // namespace

void setFailureHook(FailureHook hook)
{
    hookSlot() = std::move(hook);
}

void checkFailureHook()
{
    // An empty hook is never called, and a hook that answers false lets the caller go on.
    if (hookSlot() && hookSlot()())
        throw ImagingError(Failure::Processing);
}

} // namespace imaging
