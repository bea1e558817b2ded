#include "platform/imaging/limits.h"

namespace imaging {

namespace {

// A count of pixels as Korean writes large numbers: in units of 억 (10^8)
// and 만 (10^4) where it divides evenly.
QString pixelCount(qint64 pixels)
{
    if (pixels % 100'000'000 == 0)
        return QStringLiteral("%1억").arg(pixels / 100'000'000);
    if (pixels % 10'000 == 0)
        return QStringLiteral("%1만").arg(pixels / 10'000);
    return QString::number(pixels);
}

} // namespace

bool withinLimits(QSize size)
{
    return size.width() > 0 && size.height() > 0 && size.width() <= kMaxSide && size.height() <= kMaxSide &&
           qint64(size.width()) * size.height() <= kMaxPixels;
}

QString limitText()
{
    return QStringLiteral("%1 화소, 한 변 %2 픽셀").arg(pixelCount(kMaxPixels)).arg(kMaxSide);
}

QString tooLargeText(QSize size)
{
    return QStringLiteral("그림이 너무 큽니다 (%1 × %2 픽셀; 읽을 수 있는 크기는 %3까지입니다).")
        .arg(size.width())
        .arg(size.height())
        .arg(limitText());
}

} // namespace imaging
