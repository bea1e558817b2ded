#include "designlib/printengine/pagepictures.h"

#include "platform/graphics/picture.h"

#include <QPainter>
#include <algorithm>
#include <limits>
#include <memory>

namespace {

// What paper shows of a picture: transparent parts white, every pixel in
// the one format printers and the PDF writer take without a copy of their
// own (a copy per drawing would be one more image per label in a job).
QImage opaqueBitmap(const QImage &picture)
{
    if (picture.format() == QImage::Format_RGB32)
        return picture;
    if (!picture.hasAlphaChannel())
        return picture.convertToFormat(QImage::Format_RGB32);
    QImage flat(picture.size(), QImage::Format_RGB32);
    if (flat.isNull())
        return {};
    flat.setDotsPerMeterX(picture.dotsPerMeterX());
    flat.setDotsPerMeterY(picture.dotsPerMeterY());
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, picture);
    return flat;
}

} // namespace

PagePictures::PagePictures(qint64 maxBytes)
    : m_bitmaps(static_cast<qsizetype>(std::min<qint64>(maxBytes, std::numeric_limits<qsizetype>::max())))
{
}

QImage PagePictures::bitmapFor(const Picture &picture, QSize box)
{
    if (picture.isEmpty() || picture.kind() == PictureKind::Metafile || box.isEmpty())
        return {};
    const QSize want = picture.size().boundedTo(box);
    if (want.isEmpty())
        return {};
    const QByteArray key = picture.fingerprint();
    if (const Entry *held = m_bitmaps.object(key);
        held && held->covers.width() >= want.width() && held->covers.height() >= want.height())
        return held->bitmap;
    ++m_decodes;
    auto entry = std::make_unique<Entry>();
    entry->bitmap = opaqueBitmap(picture.imageFor(box));
    // A picture that does not decode is not tried again for every label
    // it is on.
    constexpr int kEvery = std::numeric_limits<int>::max();
    entry->covers = entry->bitmap.isNull() ? QSize(kEvery, kEvery) : want;
    QImage bitmap = entry->bitmap;
    m_bitmaps.insert(key, entry.release(), std::max<qsizetype>(1, static_cast<qsizetype>(bitmap.sizeInBytes())));
    return bitmap;
}

void PagePictures::clear()
{
    m_bitmaps.clear();
}
