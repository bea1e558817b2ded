/*
 * Builds byte-exact TIFF camera-information blocks and JPEG files for tests. TiffBuilder keeps one
 * growing buffer that starts with the byte-order mark, the number 42 and a first-directory offset
 * of 8, so the first directory added lands at offset 8. Each later directory is appended after the
 * previous one's out-of-line values. Pointers known only afterwards are written in with the patch
 * calls. The free functions wrap a finished block in an Exif segment and place it in a JPEG,
 * either a marker-only file or a decodable photo.
 */
#include "exifjpeg.h"

#include <QFile>
#include <stdexcept>

TiffBuilder::TiffBuilder(bool littleEndian) : m_little(littleEndian)
{
    m_bytes = littleEndian ? QByteArray("II") : QByteArray("MM");
    m_bytes += u16(42);
    // The header is 8 bytes, so the first addDirectory call answers exactly this offset.
    m_bytes += u32(8);
}

QByteArray TiffBuilder::u16(quint16 v) const
{
    QByteArray b(2, 0);
    // Low byte first in little-endian order: 0x1234 gives 34 12, otherwise 12 34.
    b[m_little ? 0 : 1] = char(v & 0xFF);
    b[m_little ? 1 : 0] = char(v >> 8);
    return b;
}

QByteArray TiffBuilder::u32(quint32 v) const
{
    // Built from two halves so the same rule holds: 0x00010002 little-endian gives 02 00 01 00.
    return m_little ? u16(v & 0xFFFF) + u16(v >> 16) : u16(v >> 16) + u16(v & 0xFFFF);
}

QByteArray TiffBuilder::rational(quint32 numerator, quint32 denominator) const
{
    return u32(numerator) + u32(denominator);
}

quint32 TiffBuilder::addDirectory(const QList<Entry> &entries, quint32 next)
{
    const quint32 start = end();
    // Out-of-line values start after the count, the 12-byte entries and the next pointer. At
    // offset 8 with four entries that is 8 + 2 + 48 + 4 = 62.
    quint32 data = start + 2 + 12 * entries.size() + 4;
    QByteArray dir = u16(quint16(entries.size())), tail;
    for (const Entry &e : entries) {
        dir += u16(e.tag) + u16(e.type) + u32(e.count);
        // Values of up to four bytes sit in the entry itself, padded with zeros; longer ones get
        // an offset into the tail.
        if (e.data.size() <= 4) {
            dir += e.data + QByteArray(4 - e.data.size(), 0);
        } else {
            dir += u32(data + tail.size());
            tail += e.data;
            // Padding keeps each following value at an even offset.
            if (tail.size() % 2)
                tail += char(0);
        }
    }
    dir += u32(next);
    m_bytes += dir + tail;
    return start;
}

void TiffBuilder::patch16(quint32 offset, quint16 v)
{
    m_bytes.replace(offset, 2, u16(v));
}

void TiffBuilder::patch32(quint32 offset, quint32 v)
{
    m_bytes.replace(offset, 4, u32(v));
}

static QByteArray segment(char marker, const QByteArray &payload)
{
    const int length = payload.size() + 2;
    // The length counts its own two bytes but not the marker, big-endian: a 10-byte payload gives
    // 00 0C.
    return QByteArray("\xFF", 1) + marker + char(length >> 8) + char(length & 0xFF) + payload;
}

static QByteArray exifSegment(const QByteArray &tiff)
{
    return segment(char(0xE1), QByteArray("Exif\0\0", 6) + tiff);
}

QByteArray exifJpeg(const QByteArray &tiff, bool app0, bool xmpFirst, const QByteArray &body)
{
    QByteArray out("\xFF\xD8", 2);
    if (app0)
        out += segment(char(0xE0), QByteArray("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14));
    if (xmpFirst)
        out += segment(char(0xE1), QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) +
                                       "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"></x:xmpmeta>");
    return out + exifSegment(tiff) + body;
}

QByteArray withExif(const QByteArray &jpeg, const QByteArray &tiff)
{
    // Goes right after the two start-of-image bytes so the photo's own segments follow unchanged.
    return jpeg.left(2) + exifSegment(tiff) + jpeg.mid(2);
}

QByteArray sampleCameraJpeg(bool littleEndian)
{
    using E = TiffBuilder::Entry;
    TiffBuilder t(littleEndian);
    // Pointer entries are written as 0 and patched once the directories they point to have
    // offsets.
    const quint32 ifd0 = t.addDirectory({E{0x010F, 2, 6, QByteArray("Canon\0", 6)}, E{0x0112, 3, 1, t.u16(1)},
                                         E{0x8769, 4, 1, t.u32(0)}, E{0x8825, 4, 1, t.u32(0)}});
    const quint32 exif =
        t.addDirectory({E{0x829A, 5, 1, t.rational(1, 60)}, E{0x9000, 7, 4, QByteArray("0220")},
                        E{0x9204, 10, 1, t.rational(quint32(-1), 3)},
                        E{0x9286, 7, 12, QByteArray("ASCII\0\0\0text", 12)}, E{0xA005, 4, 1, t.u32(0)}});
    const quint32 gps =
        t.addDirectory({E{0x0001, 2, 2, QByteArray("N\0", 2)},
                        E{0x0002, 5, 3, t.rational(37, 1) + t.rational(33, 1) + t.rational(0, 1)}});
    const quint32 interop = t.addDirectory({E{0x0001, 2, 4, QByteArray("R98\0", 4)}});
    const quint32 ifd1 = t.addDirectory({E{0x011A, 5, 1, t.rational(72, 1)}, E{0x0103, 3, 1, t.u16(6)}});
    t.patch32(TiffBuilder::valueField(ifd0, 2), exif);
    t.patch32(TiffBuilder::valueField(ifd0, 3), gps);
    t.patch32(TiffBuilder::valueField(exif, 4), interop);
    // The next-directory field follows the four 12-byte entries and chains the thumbnail
    // directory.
    t.patch32(ifd0 + 2 + 4 * 12, ifd1);
    return exifJpeg(t.bytes(), true);
}

QByteArray withCamera(const QByteArray &jpeg, quint16 orientation)
{
    using E = TiffBuilder::Entry;
    TiffBuilder t(true);
    const quint32 ifd0 = t.addDirectory({E{0x010F, 2, 6, QByteArray("Canon\0", 6)},
                                         E{0x0110, 2, 8, QByteArray("EOS 40D\0", 8)},
                                         E{0x0112, 3, 1, t.u16(orientation)}, E{0x8769, 4, 1, t.u32(0)}});
    const quint32 exif = t.addDirectory({E{0x829A, 5, 1, t.rational(1, 60)}});
    t.patch32(TiffBuilder::valueField(ifd0, 3), exif);
    return withExif(jpeg, t.bytes());
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // Throws so that a test stops instead of reading a short or missing file.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
}
