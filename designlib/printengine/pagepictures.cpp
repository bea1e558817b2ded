#include "designlib/printengine/pagepictures.h"

#include "designlib/printengine/recordingcanvas.h"
#include "platform/graphics/picture.h"

#include <algorithm>
#include <limits>
#include <memory>

namespace {

// What paper shows of a picture: transparent parts white, every pixel in
// the one format printers and the PDF writer take without a copy of their
// own (a copy per drawing would be one more image per label in a job).
QImage opaqueBitmap(const QImage &picture)
{
    if (picture.format() == QImage::Format_RGB32 || picture.hasAlphaChannel())
        return VLPFlattenedOnWhite(picture);
    return picture.convertToFormat(QImage::Format_RGB32);
}

// Whether a bitmap decoded for a box of covers pixels serves a box of want:
// at least as large, or short of it by a pixel or two, which the same box
// on another label of the sheet may measure more by rounding.
bool serves(QSize covers, QSize want)
{
    const auto side = [](int held, int wanted) { return held >= wanted - std::max(2, held / 200); };
    return side(covers.width(), want.width()) && side(covers.height(), want.height());
}

} // namespace

PagePictures::PagePictures(qint64 maxBytes)
    : m_bitmaps(static_cast<qsizetype>(std::min<qint64>(maxBytes, std::numeric_limits<qsizetype>::max()))),
      m_screenCopies(m_bitmaps.maxCost() / 4)
{
}

QImage PagePictures::bitmapFor(const Picture &picture, QSize box)
{
    if (picture.isEmpty() || picture.kind() == PictureKind::Metafile || box.isEmpty())
        return {};
    // The header's size: the decoding below reads the data, once.
    const QSize want = picture.headerSize().boundedTo(box);
    if (want.isEmpty())
        return {};
    const QByteArray key = picture.fingerprint();
    if (const Entry *held = m_bitmaps.object(key); held && serves(held->covers, want))
        return held->bitmap;
    ++m_decodes;
    auto entry = std::make_unique<Entry>();
    entry->bitmap = opaqueBitmap(picture.imageFor(box));
    // A picture that does not decode is not tried again for every label
    // it is on.
    constexpr int kEvery = std::numeric_limits<int>::max();
    entry->covers = entry->bitmap.isNull() ? QSize(kEvery, kEvery) : want;
    QImage bitmap = entry->bitmap;
    m_bitmaps.insert(key, entry.release(),
                     std::max<qsizetype>(1, static_cast<qsizetype>(bitmap.sizeInBytes())));
    return bitmap;
}

QImage PagePictures::screenCopy(const QImage &bitmap, QSize size)
{
    const QString key =
        QStringLiteral("%1 %2x%3").arg(bitmap.cacheKey()).arg(size.width()).arg(size.height());
    {
        const std::lock_guard hold(m_screenLock);
        if (const QImage *copy = m_screenCopies.object(key))
            return *copy;
    }
    auto copy =
        std::make_unique<QImage>(bitmap.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QImage result = *copy;
    const auto bytes = std::max<qsizetype>(1, static_cast<qsizetype>(copy->sizeInBytes()));
    const std::lock_guard hold(m_screenLock);
    m_screenCopies.insert(key, copy.release(), bytes);
    return result;
}

void PagePictures::clear()
{
    m_bitmaps.clear();
    const std::lock_guard hold(m_screenLock);
    m_screenCopies.clear();
}
