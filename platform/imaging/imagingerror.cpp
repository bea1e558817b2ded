#include "platform/imaging/imagingerror.h"

namespace imaging {

QString failureText(Failure failure)
{
    switch (failure) {
    case Failure::FileNotFound:
        return QStringLiteral("File not found");
    case Failure::FileRead:
        return QStringLiteral("Error reading from file");
    case Failure::FileWrite:
        return QStringLiteral("Error writing to file");
    case Failure::UnknownFormat:
        return QStringLiteral("Invalid file format");
    case Failure::Corrupt:
        return QStringLiteral("File is damaged or incomplete");
    case Failure::TooLarge:
        return QStringLiteral("Image is too large");
    case Failure::InvalidParameter:
        return QStringLiteral("Invalid parameter passed");
    case Failure::NoImage:
        return QStringLiteral("No image");
    case Failure::NoRegion:
        return QStringLiteral("No region");
    case Failure::Aborted:
        return QStringLiteral("Operation aborted");
    case Failure::Clipboard:
        return QStringLiteral("Invalid data on the clipboard");
    case Failure::Processing:
        return QStringLiteral("Image processing failed");
    }
    return QStringLiteral("Image processing failed");
}

ImagingError::ImagingError(Failure failure, const QString &detail)
    : std::runtime_error(failureText(failure).toStdString()), m_failure(failure), m_detail(detail)
{
}

namespace {

FailureHook &hookSlot()
{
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
    if (hookSlot() && hookSlot()())
        throw ImagingError(Failure::Processing);
}

} // namespace imaging
