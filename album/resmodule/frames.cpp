/*
 * Reads a frame module's frame descriptions and bitmaps, and draws a frame around a photo.
 * FrameStringIds gives the string numbers to try. LoadFrame turns one description into its fields,
 * its checked points and its decoded bitmap. ComposeFrame cuts that bitmap into nine pieces by the
 * points and lays them around the photo at the size FramedSize gives. A bad field, point or bitmap
 * makes LoadFrame return nothing rather than a frame with wrong pieces.
 */
#include "album/resmodule/frames.h"

#include "album/resmodule/resourcemodule.h"
#include "platform/core/tcolor.h"
#include "platform/imaging/combine.h"
#include "platform/imaging/fileio.h"

namespace {

// (left, top, right, bottom), right and bottom exclusive.
QRect box(int left, int top, int right, int bottom)
{
    // The ends are exclusive, so box(3, 0, 10, 4) is 7 by 4, and equal ends give an empty
    // rectangle.
    return {left, top, right - left, bottom - top};
}

bool within(QPoint p, QSize size)
{
    // The far edges are inclusive because points are cut lines: a cut at the bitmap's width leaves
    // an empty piece.
    return p.x() >= 0 && p.y() >= 0 && p.x() <= size.width() && p.y() <= size.height();
}

} // namespace

FrameInform FrameInform::fromDescription(const QString &description)
{
    FrameInform inform;
    QString rest = description;
    // Up to eight slashes split the fields. A shorter text stops early and leaves the later fields
    // empty, while a longer one keeps its further slashes in field 9.
    for (int i = 0; i < 8; ++i) {
        const qsizetype slash = rest.indexOf('/');
        if (slash < 0) {
            inform.Fields[i] = rest.trimmed();
            return inform;
        }
        inform.Fields[i] = rest.left(slash).trimmed();
        rest = rest.mid(slash + 1);
    }
    inform.Fields[8] = rest.trimmed();
    return inform;
}

bool ParsePoint(const QString &text, QPoint &point)
{
    const qsizetype grave = text.indexOf(QChar(96));
    if (grave < 0)
        return false;
    bool xOk = false, yOk = false;
    const int x = text.left(grave).trimmed().toInt(&xOk);
    const int y = text.mid(grave + 1).trimmed().toInt(&yOk);
    if (!xOk || !yOk)
        return false;
    point = {x, y};
    return true;
}

std::optional<FramePoints> FramePoints::of(const FrameInform &inform, QSize frameSize)
{
    FramePoints p;
    QPoint *const order[] = {&p.topLeft,     &p.topRight, &p.bottomLeft,
                             &p.bottomRight, &p.opening,  &p.openingEnd};
    // Fields[2] to Fields[7] are fields 3 to 8, read in member order. The first point that is bad
    // or outside the bitmap rejects the whole description.
    for (int i = 0; i < 6; ++i)
        if (!ParsePoint(inform.Fields[size_t(i) + 2], *order[i]) || !within(*order[i], frameSize))
            return std::nullopt;
    // Every piece of the table has a size of zero or more.
    const bool pieces = p.topLeft.x() <= p.topRight.x() && p.bottomLeft.x() <= p.bottomRight.x() &&
                        p.topLeft.y() <= p.bottomLeft.y() && p.topRight.y() <= p.bottomRight.y() &&
                        p.opening.x() <= p.openingEnd.x() && p.opening.y() <= p.openingEnd.y();
    if (!pieces)
        return std::nullopt;
    return p;
}

QSize FramedSize(QSize photo, QSize frame, const FramePoints &p)
{
    // The left and top borders are the opening's own, so a corner that is
    // wider or taller than its border neither stretches the far border nor
    // cuts the photo.
    return {p.opening.x() + photo.width() + frame.width() - p.openingEnd.x(),
            p.opening.y() + photo.height() + frame.height() - p.openingEnd.y()};
}

imaging::Image ComposeFrame(const imaging::Image &frame, const imaging::Image &photo, const FramePoints &p)
{
    using imaging::stretchCombine;
    const int fw = frame.width(), fh = frame.height(), pw = photo.width(), ph = photo.height();
    // For example, a 100 by 80 frame, a 40 by 30 photo, opening (10, 12) and openingEnd (90, 70)
    // give 10 + 40 + 100 - 90 = 60 wide and 12 + 30 + 80 - 70 = 52 high.
    const QSize size = FramedSize(photo.rect().size(), frame.rect().size(), p);
    const int w = size.width(), h = size.height();
    // The qint64 product keeps w times h from overflowing before the comparison.
    if (w <= 0 || h <= 0 || w > imaging::kMaxSide || h > imaging::kMaxSide ||
        qint64(w) * h > imaging::kMaxPixels)
        throw imaging::ImagingError(imaging::Failure::TooLarge);
    const int x3 = p.topLeft.x(), y3 = p.topLeft.y(), x4 = p.topRight.x(), y4 = p.topRight.y();
    const int x5 = p.bottomLeft.x(), y5 = p.bottomLeft.y(), x6 = p.bottomRight.x(), y6 = p.bottomRight.y();
    const int x7 = p.opening.x(), y7 = p.opening.y(), x8 = p.openingEnd.x(), y8 = p.openingEnd.y();

    imaging::Image r = imaging::blankImage(w, h, clWhite);
    r.setFormat(imaging::FileFormat::Bmp);
    // Corners keep their size and are anchored to their own corner of the result. The side edges
    // stretch between the corners' heights and the top and bottom edges between their widths. The
    // right and bottom edges start just past the photo.
    const struct
    {
        QRect from, onto;
    } pieces[] = {
        {box(0, 0, x3, y3), box(0, 0, x3, y3)},
        {box(x4, 0, fw, y4), box(w - (fw - x4), 0, w, y4)},
        {box(0, y5, x5, fh), box(0, h - (fh - y5), x5, h)},
        {box(x6, y6, fw, fh), box(w - (fw - x6), h - (fh - y6), w, h)},
        {box(0, y3, x7, y5), box(0, y3, x7, h - (fh - y5))},
        {box(x3, 0, x4, y7), box(x3, 0, w - (fw - x4), y7)},
        {box(x8, y4, fw, y6), box(pw + x7, y4, w, h - (fh - y6))},
        {box(x5, y8, x6, fh), box(x5, ph + y7, w - (fw - x6), h)},
    };
    for (const auto &piece : pieces)
        r = stretchCombine(r, piece.onto, frame, piece.from);
    // The photo goes in last and unscaled, so it covers any frame piece that reaches into the
    // opening.
    return imaging::combine(r, box(x7, y7, pw + x7, ph + y7), photo, {0, 0});
}

std::optional<LoadedFrame> LoadFrame(const ResourceModule &module, const QString &description)
{
    LoadedFrame frame;
    frame.inform = FrameInform::fromDescription(description);
    const auto bytes = module.resource(QStringLiteral("BITMAP"), frame.inform.BitmapName());
    // A bitmap resource holds a Windows bitmap, nothing else.
    if (!bytes || imaging::sniffFormat(bytes->left(16)) != imaging::FileFormat::Bmp)
        return std::nullopt;
    try {
        frame.bitmap = imaging::decode(*bytes);
    } catch (const imaging::ImagingError &) {
        return std::nullopt;
    }
    const auto points = FramePoints::of(frame.inform, frame.bitmap.rect().size());
    if (!points)
        return std::nullopt;
    frame.points = *points;
    return frame;
}

QList<int> FrameStringIds(const ResourceModule &module)
{
    // String 1 that is no number is a conversion error: no frame at all,
    // never every string of the module taken for a frame.
    const auto first = module.string(1);
    bool number = false;
    const int n = first ? first->trimmed().toInt(&number) : 0;
    if (!number)
        return {};
    // A count below 2 gives an empty list. For example, a count of 5 with strings 2, 3 and 5
    // present gives 2, 3 and 5.
    const int count = std::min(n, module.lastStringId());
    QList<int> ids;
    for (int id = 2; id <= count; ++id)
        if (module.string(id))
            ids.append(id);
    return ids;
}
