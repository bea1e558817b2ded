#pragma once

#include <QSize>
#include <QString>

namespace imaging {

// The largest picture any reader of either program takes, checked against
// a file's own header before a pixel is decoded: 200 million pixels (the
// largest photos phones make), no side over 30000. Where only a smaller
// picture is needed (thumbnails, working photos, the screen, the page) it is
// decoded shrunk, so memory stays far below what the whole picture needs.
constexpr qint64 kMaxPixels = 200'000'000;
constexpr int kMaxSide = 30'000;

// Whether a picture of this size is within the limits (and not empty).
bool withinLimits(QSize size);

// The limits as the user reads them: "2억 화소, 한 변 30000 픽셀".
QString limitText();

// Why a picture of this size is refused, naming its size and the limits.
QString tooLargeText(QSize size);

} // namespace imaging
