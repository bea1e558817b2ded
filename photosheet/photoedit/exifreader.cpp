/*
 * Reads the Exif metadata of a JPEG with exiv2 and turns each entry of the image, camera-settings,
 * GPS and interoperability directories into a "name=value" line. ReadExifInfo checks the file's
 * first bytes, then opens and parses it under a LogCapture that routes exiv2's log messages into a
 * flag. It walks the parsed entries twice: first to learn which directories hold entries, then to
 * write the lines. Each value is copied out in little-endian order and formatted by valueText
 * according to its TIFF field type, and ExifTagName picks its name from the table for its
 * directory kind. The log handler and its flag are process-wide, so LogCapture holds a mutex for
 * the whole read.
 */
#include "photosheet/photoedit/exifreader.h"

#include "platform/core/cp949.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cstring>
#include <exiv2/exiv2.hpp>
#include <mutex>
#include <optional>

namespace {

// Tag names: TIFF 6.0 and Exif 2.2 numbering.  The image and camera-settings
// directories share one table.
struct TagName
{
    quint16 tag;
    const char *name;
};
// Searched linearly by imageTagName, so the order of rows does not matter, and a tag listed twice
// would give its first name. Tags from the Image and Camera directories both resolve through this
// one table.
constexpr TagName kImageTagNames[] = {
    {0x0100, "ImageWidth"},
    {0x0101, "ImageLength"},
    {0x0102, "BitsPerSample"},
    {0x0103, "Compression"},
    {0x0106, "PhotometricInterpretation"},
    {0x010E, "ImageDescription"},
    {0x010F, "Make"},
    {0x0110, "Model"},
    {0x0111, "StripOffsets"},
    {0x0112, "Orientation"},
    {0x0115, "SamplesPerPixel"},
    {0x0116, "RowsPerStrip"},
    {0x0117, "StripByteCounts"},
    {0x011A, "XResolution"},
    {0x011B, "YResolution"},
    {0x011C, "PlanarConfiguration"},
    {0x0128, "ResolutionUnit"},
    {0x012D, "TransferFunction"},
    {0x0131, "Software"},
    {0x0132, "DateTime"},
    {0x013B, "Artist"},
    {0x013E, "WhitePoint"},
    {0x013F, "PrimaryChromaticities"},
    {0x0201, "JPEGInterchangeFormat"},
    {0x0202, "JPEGInterchangeFormatLength"},
    {0x0211, "YCbCrCoefficients"},
    {0x0212, "YCbCrSubSampling"},
    {0x0213, "YCbCrPositioning"},
    {0x0214, "ReferenceBlackWhite"},
    {0x8298, "Copyright"},
    {0x829A, "ExposureTime"},
    {0x829D, "FNumber"},
    {0x8769, "Exif IFD"},
    {0x8822, "ExposureProgram"},
    {0x8824, "SpectralSensitivity"},
    {0x8825, "GPS Info Pointer"},
    {0x8827, "ISOSpeedRatings"},
    {0x8828, "OECF"},
    {0x9000, "ExifVersion"},
    {0x9003, "DateTimeOriginal"},
    {0x9004, "DateTimeDigitized"},
    {0x9101, "ComponentsConfiguration"},
    {0x9102, "CompressedBitsPerPixel"},
    {0x9201, "ShutterSpeedValue"},
    {0x9202, "ApertureValue"},
    {0x9203, "BrightnessValue"},
    {0x9204, "ExposureBiasValue"},
    {0x9205, "MaxApertureValue"},
    {0x9206, "SubjectDistance"},
    {0x9207, "MeteringMode"},
    {0x9208, "LightSource"},
    {0x9209, "Flash"},
    {0x920A, "FocalLength"},
    {0x927C, "MakerNote"},
    {0x9286, "UserComment"},
    {0x9290, "SubSecTime"},
    {0x9291, "SubSecTimeOriginal"},
    {0x9292, "SubSecTimeDigitized"},
    {0xA000, "FlashPixVersion"},
    {0xA001, "ColorSpace"},
    {0xA002, "PixelXDimension"},
    {0xA003, "PixelYDimension"},
    {0xA005, "Interoperability IFD Pointer"},
    {0xA20B, "FlashEnergy"},
    {0xA20C, "SpatialFrequencyResponse"},
    {0xA20E, "FocalPlaneXResolution"},
    {0xA20F, "FocalPlaneYResolution"},
    // The misspelling is the name users of the grid have always seen.
    {0xA210, "FicalPlaneResolutionUnit"},
    {0xA214, "SubjectLocation"},
    {0xA215, "ExposureIndex"},
    {0xA217, "SensingMethod"},
    {0xA300, "FileSource"},
    {0xA301, "SceneType"},
    {0xA302, "CFAPattern"},
};

// Returns the table's name for tag, or nullptr so that ExifTagName falls back to the hexadecimal
// form.
const char *imageTagName(quint16 tag)
{
    for (const TagName &row : kImageTagNames)
        if (row.tag == tag)
            return row.name;
    return nullptr;
}

// GPS tags 0 to 26 in order (Exif 2.2, GPS attribute information).
const char *const kGpsNames[] = {
    "GPSVersionID",       "GPSLatitudeRef",
    "GPSLatitude",        "GPSLongitudeRef",
    "GPSLongitude",       "GPSAltitudeRef",
    "GPSAltitude",        "GPSTimeStamp",
    "GPSSatellites",      "GPSStatus",
    "GPSMeasureMode",     "GPSDOP",
    "GPSSpeedRef",        "GPSSpeed",
    "GPSTrackRef",        "GPSTrack",
    "GPSImgDirectionRef", "GPSImgDirection",
    "GPSMapDatum",        "GPSDestLatitudeRef",
    "GPSDestLatitude",    "GPSDestLongitudeRef",
    "GPSDestLongitude",   "GPSDestBearingRef",
    "GPSDestBearing",     "GPSDestDistanceRef",
    "GPSDestDistance",
};

// The directory each pointer tag leads to.
struct Pointer
{
    quint16 tag;
    ExifKind target;
};
// A pointer tag holds an offset, not a value. ReadExifInfo never prints one as a value; it only
// checks whether the directory it leads to produced any entries.
constexpr Pointer kPointers[] = {
    {0x8769, ExifKind::Camera},
    {0x8825, ExifKind::Gps},
    {0xA005, ExifKind::Interoperability},
};

// nullopt for every ordinary tag; a value means tag is one of the three pointers.
std::optional<ExifKind> pointerTarget(quint16 tag)
{
    for (const Pointer &p : kPointers)
        if (p.tag == tag)
            return p.target;
    return std::nullopt;
}

// exiv2's groups of the directories shown; maker notes and sub-images have
// groups of their own and are left out.
std::optional<ExifKind> kindOfGroup(const std::string &group)
{
    // Thumbnail, Image2 and Image3 entries print under the image names, so a second image
    // directory's entries are named like the first's.
    if (group == "Image" || group == "Thumbnail" || group == "Image2" || group == "Image3")
        return ExifKind::Image;
    if (group == "Photo")
        return ExifKind::Camera;
    if (group == "GPSInfo")
        return ExifKind::Gps;
    if (group == "Iop")
        return ExifKind::Interoperability;
    return std::nullopt;
}

// TIFF field types with their element size; 0 for a type the list skips.
int elementSize(int type)
{
    // valueText steps through the bytes by this size and divides the byte count by it.
    // ReadExifInfo checks for 0 before it calls valueText.
    switch (type) {
    case 1:
    case 2:
    case 6:
    case 7:
        return 1;
    case 3:
    case 8:
        return 2;
    case 4:
    case 9:
    case 11:
        return 4;
    case 5:
    case 10:
    case 12:
        return 8;
    default:
        return 0;
    }
}

// Copies sizeof(T) bytes instead of casting, so p need not be aligned for T.
template <typename T> T readLe(const unsigned char *p)
{
    T v;
    std::memcpy(&v, p, sizeof v); // x86-64 is little-endian, as the copy below asks
    return v;
}

// The value text of one entry from its bytes in little-endian order.
QString valueText(int type, const std::vector<unsigned char> &raw)
{
    // The element count is the byte count divided by the element size, so trailing bytes that do
    // not fill a whole element are ignored. For example, 7 bytes of SHORT give 3 numbers.
    const int size = elementSize(type);
    const size_t n = raw.size() / size;
    const unsigned char *p = raw.data();
    // ASCII is treated as one string, not a list. Bytes below 32, among them the NUL terminator
    // and any padding, are dropped before decodeCp949 turns the rest into text.
    if (type == 2) {
        QByteArray text;
        for (unsigned char c : raw)
            if (c >= 32)
                text += char(c);
        return decodeCp949(text);
    }
    QStringList parts;
    // p advances by one element on each pass. Each case reads its element at p, so for a RATIONAL,
    // p + 4 is the denominator of that same element.
    for (size_t i = 0; i < n; ++i, p += size) {
        switch (type) {
        case 1:
            parts << QString::number(p[0]);
            break;
        case 6:
            parts << QString::number(qint8(p[0]));
            break;
        case 7:
            // Each UNDEFINED byte shows as two upper-case hex digits. For example, bytes 0x30 0x32
            // 0x32 0x30 give 30 32 32 30.
            parts << QStringLiteral("%1").arg(p[0], 2, 16, QChar('0')).toUpper();
            break;
        case 3:
            parts << QString::number(readLe<quint16>(p));
            break;
        case 8:
            parts << QString::number(readLe<qint16>(p));
            break;
        case 4:
            parts << QString::number(readLe<quint32>(p));
            break;
        case 9:
            parts << QString::number(readLe<qint32>(p));
            break;
        case 5:
            // Rationals keep their numerator and denominator unreduced: the 8 bytes holding 1 and
            // 125 give 1/125.
            parts << QString::number(readLe<quint32>(p)) + '/' + QString::number(readLe<quint32>(p + 4));
            break;
        case 10:
            parts << QString::number(readLe<qint32>(p)) + '/' + QString::number(readLe<qint32>(p + 4));
            break;
        case 11:
            parts << QString::number(readLe<float>(p));
            break;
        case 12:
            parts << QString::number(readLe<double>(p));
            break;
        }
    }
    // Hex bytes are joined with spaces and numbers with commas. For example, SHORT values 2 and 2
    // give 2,2, and zero elements give an empty string.
    return parts.join(type == 7 ? " " : ",");
}

// exiv2 reports damage through its log; the reader turns an error-level
// message into a false result and keeps every message off the terminal.
std::mutex logMutex;
// Cleared by each LogCapture and set by captureLog. It is cleared and read under logMutex.
bool logErrors = false;

// Only messages at error level or above set the flag. Warnings still reach this handler but leave
// the flag alone, and the message text is discarded, so nothing is printed.
void captureLog(int level, const char *)
{
    if (level >= Exiv2::LogMsg::error)
        logErrors = true;
}

class LogCapture
{
public:
    // m_lock is declared first, so the mutex is held before the previous handler and level are
    // saved. The flag is cleared so that errors from an earlier read do not carry over.
    LogCapture() : m_lock(logMutex), m_handler(Exiv2::LogMsg::handler()), m_level(Exiv2::LogMsg::level())
    {
        logErrors = false;
        Exiv2::LogMsg::setHandler(captureLog);
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::warn);
    }
    // Restores the saved handler and level. Members are destroyed in reverse order, so m_lock goes
    // last and releases the mutex only after the restore.
    ~LogCapture()
    {
        Exiv2::LogMsg::setHandler(m_handler);
        Exiv2::LogMsg::setLevel(m_level);
    }
    bool errors() const { return logErrors; }

private:
    std::lock_guard<std::mutex> m_lock;
    Exiv2::LogMsg::Handler m_handler;
    Exiv2::LogMsg::Level m_level;
};

// Checks the first two bytes for the JPEG start-of-image marker. A file that cannot be opened, or
// one shorter than two bytes, gives false.
bool isJpeg(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(2) == QByteArray("\xFF\xD8", 2);
}

} // namespace

QString ExifTagName(ExifKind kind, quint16 tag)
{
    // GPS tags are indexes into kGpsNames, so tag 2 gives GPSLatitude, and any tag from 27 up
    // falls through to the hexadecimal form.
    switch (kind) {
    case ExifKind::Image:
    case ExifKind::Camera:
        if (const char *name = imageTagName(tag))
            return QString::fromLatin1(name);
        break;
    case ExifKind::Gps:
        if (tag < std::size(kGpsNames))
            return QString::fromLatin1(kGpsNames[tag]);
        break;
    case ExifKind::Interoperability:
        switch (tag) {
        case 0x0001:
            return QStringLiteral("InteroperabilityIndex");
        case 0x0002:
            return QStringLiteral("InteroperabilityVersion");
        case 0x1000:
            return QStringLiteral("RelatedImageFileFormat");
        case 0x1001:
            return QStringLiteral("RelatedImageWidth");
        case 0x1002:
            return QStringLiteral("RelatedImageLength");
        }
        break;
    }
    // Fallback for a tag with no name: tag 0xA420 gives Tag A420, zero-padded to four digits.
    return QStringLiteral("Tag ") + QStringLiteral("%1").arg(tag, 4, 16, QChar('0')).toUpper();
}

bool ReadExifInfo(const QString &fileName, QStringList &list)
{
    // The name comes from a design file: only a regular JPEG file is opened.
    const QFileInfo info(fileName);
    // isFile rules out directories and missing paths before the signature is read. A file without
    // the marker is refused before exiv2 ever opens it.
    if (!info.isFile() || !isJpeg(fileName))
        return false;

    // Created before the file is opened, so every exiv2 message of this call lands in the flag,
    // including those from open and readMetadata. It stays alive until the final return reads
    // errors().
    LogCapture log;
    Exiv2::Image::AutoPtr image;
    bool complete = true;
    try {
        image = Exiv2::ImageFactory::open(QFile::encodeName(fileName).toStdString());
        // Only exiv2's JPEG handler is accepted, even though the marker was already checked.
        // Returning here still restores the log settings through LogCapture's destructor.
        if (!image.get() || image->imageType() != Exiv2::ImageType::jpeg)
            return false;
        image->readMetadata();
    } catch (const std::exception &) {
        // A JPEG that ends inside its markers: what was read before stands.
        complete = false;
    }
    // open itself may throw, leaving no image; then there is nothing to list.
    if (!image.get())
        return false;
    const Exiv2::ExifData &data = image->exifData();
    // A JPEG without Exif, or one whose parse stopped before reaching any entry, adds no lines and
    // returns false.
    if (data.empty())
        return false;

    // First pass: a directory counts as present when it has at least one entry that is not a
    // pointer. For example, if a GPS pointer exists but the GPS directory yielded nothing, Gps is
    // left out.
    QSet<ExifKind> kindsWithEntries;
    for (const Exiv2::Exifdatum &d : data)
        if (auto kind = kindOfGroup(d.groupName()); kind && !pointerTarget(d.tag()))
            kindsWithEntries.insert(*kind);

    for (const Exiv2::Exifdatum &d : data) {
        const auto kind = kindOfGroup(d.groupName());
        if (!kind)
            continue;
        const quint16 tag = d.tag();
        if (const auto target = pointerTarget(tag)) {
            // The pointed directory's lines stand in the pointer's place.
            if (!kindsWithEntries.contains(*target)) {
                // Gives, for example, "GPS Info Pointer=[ ERROR ]", named by the directory the
                // pointer sits in, and marks the read as incomplete.
                list << ExifTagName(*kind, tag) + "=[ ERROR ]";
                complete = false;
            }
            continue;
        }
        // exiv2 tags user comments with a type of its own; the file holds
        // them as UNDEFINED.
        const int type = d.typeId() == Exiv2::comment ? 7 : int(d.typeId());
        // A type with no element size (any type outside 1 to 12) cannot be formatted. The entry is
        // dropped and the read counts as incomplete.
        if (elementSize(type) == 0) {
            complete = false;
            continue;
        }
        // A negative size is clamped to 0 before the buffer is sized, and the copy is skipped for
        // an empty buffer. copy writes the value in little-endian order, which valueText reads
        // back through readLe.
        std::vector<unsigned char> raw(std::max<long>(d.size(), 0));
        if (!raw.empty())
            d.copy(raw.data(), Exiv2::littleEndian);
        list << ExifTagName(*kind, tag) + '=' + valueText(type, raw);
    }
    // True only when nothing was thrown, no pointer or type was skipped, and exiv2 logged no
    // error. The lines already appended stay in list either way.
    return complete && !log.errors();
}
