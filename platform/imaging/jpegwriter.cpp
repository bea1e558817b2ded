#include "platform/imaging/jpegwriter.h"

#include "platform/imaging/bands.h"
#include "platform/imaging/imagingerror.h"
#include "platform/imaging/largememory.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <cstdlib>
#include <cstring>
#include <jerror.h>
#include <jpeglib.h>
#include <thread>
#include <vector>

namespace imaging::detail {

using vips::VImage;

namespace {

constexpr int kSoi = 0xD8, kEoi = 0xD9, kSos = 0xDA, kSof0 = 0xC0, kRst7 = 0xD7, kCom = 0xFE;

int be16(const unsigned char *p)
{
    return p[0] << 8 | p[1];
}

// Calls f(marker, start, length) for each marker segment from just after
// the start of the file up to and including the start of scan; f returns
// false to stop. Gives the offset where the walk stopped.
template <typename F> qsizetype walkSegments(const unsigned char *p, qsizetype n, F &&f)
{
    qsizetype i = 2;
    while (i + 4 <= n && p[i] == 0xFF) {
        const int marker = p[i + 1];
        const qsizetype length = 2 + be16(p + i + 2);
        if (i + length > n || !f(marker, i, length))
            return i;
        i += length;
        if (marker == kSos)
            break;
    }
    return i;
}

// --- compression of one band of rows into memory

struct ErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void onError(j_common_ptr cinfo)
{
    auto *err = reinterpret_cast<ErrorManager *>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

void ignoreMessage(j_common_ptr) {}

// Bytes whose room is taken, not filled: pages of a buffer sized for the
// worst are only made resident as the compressor reaches them.
class RawBytes
{
public:
    RawBytes() = default;
    RawBytes(const RawBytes &) = delete;
    RawBytes &operator=(const RawBytes &) = delete;
    ~RawBytes() { std::free(m_data); }

    unsigned char *data() { return m_data; }
    size_t size() const { return m_size; }
    unsigned char &operator[](size_t i) { return m_data[i]; }
    void resize(size_t size)
    {
        if (size > 0) {
            auto *grown = static_cast<unsigned char *>(std::realloc(m_data, size));
            if (!grown)
                throw std::bad_alloc();
            m_data = grown;
        }
        m_size = size;
    }
    void release()
    {
        std::free(m_data);
        m_data = nullptr;
        m_size = 0;
    }

private:
    unsigned char *m_data = nullptr;
    size_t m_size = 0;
};

struct Band
{
    int firstRow = 0, rows = 0;
    RawBytes bytes;
    std::string error;
};

struct Destination
{
    jpeg_destination_mgr pub;
    RawBytes *bytes;
};

// Grows the band's buffer; a failed allocation goes through libjpeg's own
// error exit, never as an exception through its C frames.
void growBuffer(j_compress_ptr cinfo, size_t size)
{
    auto *dest = reinterpret_cast<Destination *>(cinfo->dest);
    const size_t used = dest->bytes->size() - dest->pub.free_in_buffer;
    try {
        dest->bytes->resize(size);
    } catch (const std::bad_alloc &) {
        cinfo->err->msg_code = JERR_OUT_OF_MEMORY;
        (*cinfo->err->error_exit)(reinterpret_cast<j_common_ptr>(cinfo));
    }
    dest->pub.next_output_byte = dest->bytes->data() + used;
    dest->pub.free_in_buffer = dest->bytes->size() - used;
}

void initDestination(j_compress_ptr cinfo)
{
    auto *dest = reinterpret_cast<Destination *>(cinfo->dest);
    dest->pub.free_in_buffer = dest->bytes->size(); // nothing used yet
    // A quarter of the raw size holds most photos at the usual qualities.
    const size_t expected = size_t(cinfo->image_width) * cinfo->image_height * cinfo->input_components / 4;
    growBuffer(cinfo, std::max<size_t>(expected, 1 << 16));
}

boolean emptyBuffer(j_compress_ptr cinfo)
{
    auto *dest = reinterpret_cast<Destination *>(cinfo->dest);
    dest->pub.free_in_buffer = 0; // a full buffer
    growBuffer(cinfo, dest->bytes->size() * 2);
    return TRUE;
}

void termDestination(j_compress_ptr cinfo)
{
    auto *dest = reinterpret_cast<Destination *>(cinfo->dest);
    dest->bytes->resize(dest->bytes->size() - dest->pub.free_in_buffer);
}

struct Layout
{
    const unsigned char *pixels;
    int width, height, bands, quality;
    bool fullChroma, restartEachRow;
};

// Compresses the band's rows as a JPEG of their own; false with the
// library's message on failure. No object with a destructor lives in this
// frame across the jump.
bool compressBand(const Layout &layout, Band &band)
{
    jpeg_compress_struct cinfo;
    ErrorManager err;
    Destination dest{};
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = onError;
    err.pub.output_message = ignoreMessage;
    if (setjmp(err.jump)) {
        band.error = err.message;
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    dest.bytes = &band.bytes;
    dest.pub.init_destination = initDestination;
    dest.pub.empty_output_buffer = emptyBuffer;
    dest.pub.term_destination = termDestination;
    cinfo.dest = &dest.pub;
    cinfo.image_width = JDIMENSION(layout.width);
    cinfo.image_height = JDIMENSION(band.rows);
    cinfo.input_components = layout.bands;
    cinfo.in_color_space = layout.bands == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, layout.quality, TRUE);
    cinfo.write_JFIF_header = FALSE; // the metadata carries it
    cinfo.write_Adobe_marker = FALSE;
    if (layout.bands == 3 && layout.fullChroma)
        for (int c = 0; c < 3; ++c)
            cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    if (layout.restartEachRow)
        cinfo.restart_in_rows = 1;
    jpeg_start_compress(&cinfo, TRUE);
    const size_t stride = size_t(layout.width) * layout.bands;
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW rows[16];
        const int count = std::min<int>(16, int(cinfo.image_height - cinfo.next_scanline));
        for (int i = 0; i < count; ++i)
            rows[i] = const_cast<JSAMPROW>(layout.pixels +
                                           (size_t(band.firstRow) + cinfo.next_scanline + i) * stride);
        jpeg_write_scanlines(&cinfo, rows, JDIMENSION(count));
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

// --- the EXIF picture size

// Sets PixelXDimension and PixelYDimension in an EXIF block (the bytes after
// "Exif\0\0"); anything out of place leaves the block as it is.
void setExifPictureSize(unsigned char *tiff, qsizetype n, int width, int height)
{
    if (n < 8)
        return;
    const bool little = tiff[0] == 'I';
    auto get16 = [&](qsizetype i) {
        return little ? tiff[i] | tiff[i + 1] << 8 : tiff[i] << 8 | tiff[i + 1];
    };
    auto get32 = [&](qsizetype i) {
        return little ? quint32(get16(i)) | quint32(get16(i + 2)) << 16
                      : quint32(get16(i)) << 16 | quint32(get16(i + 2));
    };
    auto put = [&](qsizetype i, quint32 v, int bytes) {
        for (int b = 0; b < bytes; ++b)
            tiff[i + (little ? b : bytes - 1 - b)] = uchar(v >> (8 * b));
    };
    // Calls f(tag, type, entry offset) for each entry of the directory at `at`.
    auto eachEntry = [&](quint32 at, auto &&f) {
        if (at + 2 > quint64(n))
            return;
        const int count = get16(at);
        for (int e = 0; e < count && at + 2 + (e + 1) * 12 <= quint64(n); ++e) {
            const qsizetype entry = at + 2 + e * 12;
            f(get16(entry), get16(entry + 2), entry);
        }
    };
    quint32 exifDirectory = 0;
    eachEntry(get32(4), [&](int tag, int, qsizetype entry) {
        if (tag == 0x8769)
            exifDirectory = get32(entry + 8);
    });
    if (exifDirectory == 0)
        return;
    eachEntry(exifDirectory, [&](int tag, int type, qsizetype entry) {
        if (tag != 0xA002 && tag != 0xA003)
            return;
        const quint32 value = quint32(tag == 0xA002 ? width : height);
        if (type == 4)
            put(entry + 8, value, 4);
        else if (type == 3 && value <= 0xFFFF)
            put(entry + 8, value, 2);
    });
}

} // namespace

QByteArray jpegMetadata(const VImage &pixels, int quality)
{
    // libvips writes the metadata as it always does (resolution, EXIF with
    // its orientation and thumbnail brought up to date, profile, XMP);
    // a corner of the picture carries it all through the compressor.
    const VImage corner = pixels.crop(0, 0, std::min(pixels.width(), 8), std::min(pixels.height(), 8));
    VipsBlob *blob = corner.jpegsave_buffer(VImage::option()->set("Q", quality));
    const QByteArray small(static_cast<const char *>(VIPS_AREA(blob)->data), int(VIPS_AREA(blob)->length));
    vips_area_unref(VIPS_AREA(blob));
    QByteArray segments;
    const auto *p = reinterpret_cast<const unsigned char *>(small.constData());
    walkSegments(p, small.size(), [&](int marker, qsizetype start, qsizetype length) {
        if (!((marker >= 0xE0 && marker <= 0xEF) || marker == kCom))
            return false;
        QByteArray segment = small.mid(start, length);
        if (marker == 0xE1 && segment.mid(4, 6) == QByteArray("Exif\0\0", 6))
            setExifPictureSize(reinterpret_cast<unsigned char *>(segment.data()) + 10, segment.size() - 10,
                               pixels.width(), pixels.height());
        segments += segment;
        return true;
    });
    return segments;
}

void writeJpeg(const VImage &pixels, int quality, const QByteArray &metadata, QIODevice &device)
{
    const VImage memory = pixels.copy_memory();
    const int w = memory.width(), h = memory.height(), bands = memory.bands();
    if (memory.format() != VIPS_FORMAT_UCHAR || (bands != 1 && bands != 3))
        throw ImagingError(Failure::InvalidParameter, QStringLiteral("JPEG takes 8-bit grey or colour"));
    const bool fullChroma = quality >= 90;
    const int mcuRows = bands == 3 && !fullChroma ? 16 : 8;
    // Bands of a multiple of eight MCU rows: restart markers count 0..7
    // round, so each band then starts at marker 0 and the band joins are all
    // marker 7. About two bands to a core.
    const int workers = std::max(1, int(std::thread::hardware_concurrency()));
    const int mcuRowCount = (h + mcuRows - 1) / mcuRows;
    const int bandMcuRows = std::max(8, (mcuRowCount / (2 * workers) + 7) / 8 * 8);
    const int bandRows = bandMcuRows * mcuRows;
    const int bandCount = (h + bandRows - 1) / bandRows;
    std::vector<Band> work(static_cast<size_t>(bandCount));
    for (int b = 0; b < bandCount; ++b) {
        work[b].firstRow = b * bandRows;
        work[b].rows = std::min(bandRows, h - b * bandRows);
    }
    const Layout layout{
        static_cast<const unsigned char *>(memory.data()), w, h, bands, quality, fullChroma, bandCount > 1};
    runBands(bandCount, [&](int b, BandWork &) {
        if (!compressBand(layout, work[b]))
            throw ImagingError(Failure::FileWrite, QString::fromStdString(work[b].error));
    });

    // The first band's tables and frame, its height made the picture's,
    // then every band's entropy-coded data, joined by marker 7. Each band
    // goes out as soon as it is placed, so the file is never held twice.
    const char markers[] = {char(0xFF), char(kSoi), char(0xFF), char(kRst7), char(0xFF), char(kEoi)};
    writeBytes(device, markers, 2);
    writeBytes(device, metadata.constData(), metadata.size());
    for (int b = 0; b < bandCount; ++b) {
        RawBytes &bytes = work[b].bytes;
        const qsizetype n = qsizetype(bytes.size());
        const qsizetype scan = walkSegments(bytes.data(), n, [&](int marker, qsizetype start, qsizetype) {
            if (marker == kSof0) {
                bytes[start + 5] = uchar(h >> 8);
                bytes[start + 6] = uchar(h);
            }
            return true;
        });
        if (n < 4 || bytes[0] != 0xFF || bytes[1] != kSoi || bytes[n - 2] != 0xFF || bytes[n - 1] != kEoi)
            throw ImagingError(Failure::FileWrite, QStringLiteral("JPEG band not closed"));
        const auto *data = reinterpret_cast<const char *>(bytes.data());
        if (b == 0)
            writeBytes(device, data + 2, scan - 2);
        else
            writeBytes(device, markers + 2, 2);
        writeBytes(device, data + scan, n - 2 - scan);
        bytes.release();
    }
    writeBytes(device, markers + 4, 2);
}

void writeBytes(QIODevice &device, const char *data, qsizetype size)
{
    if (device.write(data, size) != size)
        throw ImagingError(Failure::FileWrite, device.errorString());
}

} // namespace imaging::detail
