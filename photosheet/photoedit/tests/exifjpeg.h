#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Assembles the camera-information block of a JPEG for the reader's tests:
// a TIFF structure in either byte order, directories placed one after the
// other, values over four bytes behind their directory.
class TiffBuilder
{
public:
    struct Entry
    {
        quint16 tag;
        quint16 type;
        quint32 count;
        QByteArray data; // the values in the builder's byte order
    };

    explicit TiffBuilder(bool littleEndian);

    QByteArray u16(quint16 v) const;
    QByteArray u32(quint32 v) const;
    QByteArray rational(quint32 numerator, quint32 denominator) const;

    // Writes a directory at the end and answers its offset; next is the
    // offset of the chained directory.
    quint32 addDirectory(const QList<Entry> &entries, quint32 next = 0);
    // The offset of entry's value field in the directory at offset.
    static quint32 valueField(quint32 directory, int entry) { return directory + 2 + 12 * entry + 8; }
    void patch16(quint32 offset, quint16 v);
    void patch32(quint32 offset, quint32 v);
    // The offset at which the next directory would be placed.
    quint32 end() const { return quint32(m_bytes.size()); }
    void setFirstDirectory(quint32 offset) { patch32(4, offset); }

    const QByteArray &bytes() const { return m_bytes; }

private:
    bool m_little;
    QByteArray m_bytes;
};

// A JPEG of segments: start of image, an optional APP0, an optional XMP
// segment, the Exif segment around tiff, then the body (by default only the
// end-of-image marker).
QByteArray exifJpeg(const QByteArray &tiff, bool app0 = false, bool xmpFirst = false,
                    const QByteArray &body = QByteArray("\xFF\xD9", 2));
// A decodable photo with tiff spliced in after its start of image.
QByteArray withExif(const QByteArray &jpeg, const QByteArray &tiff);

// A JPEG whose camera information reaches every kind of directory (image,
// camera settings, GPS, interoperability, a chained thumbnail directory).
QByteArray sampleCameraJpeg(bool littleEndian);

// A decodable photo with a camera's make "Canon", model "EOS 40D", the
// orientation and an exposure time of 1/60.
QByteArray withCamera(const QByteArray &jpeg, quint16 orientation = 1);

void writeFile(const QString &path, const QByteArray &bytes);
