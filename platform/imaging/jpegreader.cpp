#include "platform/imaging/jpegreader.h"

#include <algorithm>
#include <climits>
#include <csetjmp>
#include <cstdint>
#include <cstdio> // jpeglib.h needs FILE
#include <cstring>
#include <jpeglib.h>
// After jpeglib.h: the message codes and the warning macro, and the marker
// reader's count of the bytes it skipped and the entropy decoder's routines.
#include <jerror.h>
#include <jpegint.h>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

// Padding reads the end of a scan's last code from libjpeg-turbo's bit
// reader, laid out alike in its releases 2 and 3.
#if !defined(LIBJPEG_TURBO_VERSION_NUMBER) || LIBJPEG_TURBO_VERSION_NUMBER < 2000000 ||                      \
    LIBJPEG_TURBO_VERSION_NUMBER >= 4000000
#error "The JPEG reader needs libjpeg-turbo 2 or 3"
#endif

namespace imaging::detail {

namespace {

// What stands between the last code of a scan, or of one of its restart
// intervals, and the marker after it, told apart as padding or damage.
// Webcams, IP cameras and scanners pad a scan or each interval after its
// last block with a run of one fill value. An encoder ends the coded data
// with 1-bits to a whole byte; then come the device's zero bytes, or 0xFF
// bytes, which any marker may have before it. Coded data may itself end in
// any number of zero bytes (optimised tables code a flat dark band in
// zeros), so zeros after the last code are told apart from zeros that were
// decoded only by where the last code ended.
//
// Damage that sets the decoder out of step ends a scan or an interval
// short of its marker and leaves the remains of coded data there: any byte
// but zero among them is damage (random bytes a device might write look
// just like such remains). Zeros written over the last blocks are damage
// that leaves zeros: the decoder takes them for blocks and ends somewhere
// among them. Where it ends inside a byte, the bits left of that byte are
// zeros where an encoder writes ones: damage too. Where it ends on a byte
// boundary, the file is exactly a picture whose data ended in those zeros,
// padded, and is taken. With nothing whole left before the marker there is
// no padding to judge, and the file is taken as libjpeg takes it.
//
// libjpeg itself cannot tell: it skips what stands before the marker (0xFF
// without a word, other bytes with the warning that it skipped them), but
// its bit reader holds up to 8 bytes beyond the last code, which it counts
// at a restart marker, and at the end of a scan not at all. So the end of
// the last code is read from the bit reader itself, once the last unit of
// blocks of a scan or an interval is decoded; what libjpeg later says it
// skipped before that marker is judged already. Skipped bytes before any
// other marker (between segments after a scan, or in an arithmetic-coded
// scan, whose decoder has no such reader) are padding when they are zeros.
class Padding
{
public:
    void reading(const JOCTET *data, size_t size)
    {
        m_data = data;
        m_size = size;
    }

    // A scan is about to be decoded from its first unit of blocks.
    void scanStarts() { m_decoded = 0; }

    // A unit of blocks of the scan was decoded: at the end of a restart
    // interval or of the scan, answers whether what stands after its last
    // code is padding; true elsewhere, and where the bit reader cannot be
    // read (the marker is then judged by libjpeg's count).
    bool decoded(j_decompress_ptr cinfo)
    {
        ++m_decoded;
        const size_t units = size_t(cinfo->MCUs_per_row) * cinfo->MCU_rows_in_scan;
        const bool intervalEnds = cinfo->restart_interval != 0 && m_decoded % cinfo->restart_interval == 0;
        if (cinfo->arith_code || (m_decoded != units && !intervalEnds))
            return true;
        const auto &reader = *reinterpret_cast<const HuffmanBitReader *>(cinfo->entropy);
        const size_t at = offsetOf(cinfo->src->next_input_byte);
        if (reader.left < 0 || reader.left > int(8 * sizeof reader.bits) || at > m_size)
            return true;
        return afterLastCode(reader.bits, reader.left, at, cinfo->unread_marker);
    }

    // libjpeg passed a restart marker, having counted discarded bytes
    // since its last warning (what its bit reader held at the markers it met
    // itself, judged already).
    void passedRestart(size_t discarded) { m_carried = discarded; }

    // Whether the count bytes libjpeg just skipped before marker, with what
    // it still carried from restart markers passed without a word, were all
    // padding. libjpeg has read the marker; its source stands after the last
    // byte skipped, or further on in the 0xFF fill before the marker.
    bool onlyPadding(const jpeg_source_mgr &source, size_t count, int marker)
    {
        size_t at = offsetOf(source.next_input_byte);
        while (at < m_size && m_data[at] == 0xFF)
            ++at;
        const size_t carried = std::exchange(m_carried, 0);
        if (at >= m_size || m_data[at] != marker)
            return false;
        if (at == m_judgedAt)
            return true;
        return count >= carried && count - carried <= zerosBefore(at);
    }

    // The bytes found after the last code judged, and the marker after
    // them, for a refusal's words.
    size_t undecoded() const { return m_undecoded; }
    int judgedMarker() const { return m_judgedAt < m_size ? m_data[m_judgedAt] : 0; }

private:
    // libjpeg-turbo's Huffman decoders, sequential and progressive alike,
    // keep their bit reader right after their public part: the bits read
    // from the data (whole bytes, stuffed zeros taken out) and how many of
    // them are not decoded yet.
    struct HuffmanBitReader
    {
        jpeg_entropy_decoder pub;
        size_t bits;
        int left;
    };

    // Where p stands in the bytes; past them when it is elsewhere (the end
    // marker a source gives for a file cut short).
    size_t offsetOf(const JOCTET *p) const
    {
        return p >= m_data && p <= m_data + m_size ? size_t(p - m_data) : m_size + 1;
    }

    // Whether the bits the reader holds past the last code (left of bits)
    // and the data from at to the next marker are padding: the rest of the
    // last code's byte all ones, and every byte after it zero. The reader
    // has read the marker itself when markerRead is set (its code then
    // stands just before at).
    bool afterLastCode(size_t bits, int left, size_t at, int markerRead)
    {
        const int whole = left / 8, rest = left % 8;
        const size_t held = whole == 0 ? 0 : bits << (8 * int(sizeof bits) - 8 * whole);
        const size_t ones = (size_t(1) << rest) - 1;
        const size_t restOfByte = rest == 0 ? 0 : (bits >> (8 * whole)) & ones;
        size_t inFile = 0;
        bool zeros = true;
        const std::optional<size_t> marker =
            markerRead != 0 ? (at > 0 && m_data[at - 1] == markerRead ? std::optional(at - 1) : std::nullopt)
                            : nextMarker(at, inFile, zeros);
        // Without a marker the data ends first: a file cut short, as the
        // source says when the decoder reads on.
        m_judgedAt = marker.value_or(m_size);
        if (!marker)
            return true;
        m_undecoded = size_t(whole) + inFile;
        return m_undecoded == 0 || (restOfByte == ones && held == 0 && zeros);
    }

    // Where the code of the next marker from at stands, as libjpeg finds
    // it; none when the data ends first. Adds the bytes of data before it
    // (the 0xFF fill before the marker left out) to count, and clears zeros
    // if any is not zero (an 0xFF of the data among them).
    std::optional<size_t> nextMarker(size_t at, size_t &count, bool &zeros) const
    {
        while (at < m_size) {
            if (m_data[at] != 0xFF) {
                zeros = zeros && m_data[at] == 0;
                ++at;
                ++count;
                continue;
            }
            size_t code = at + 1;
            while (code < m_size && m_data[code] == 0xFF)
                ++code;
            if (code >= m_size)
                return std::nullopt;
            if (m_data[code] != 0)
                return code;
            zeros = false;
            count += code + 1 - at;
            at = code + 1;
        }
        return std::nullopt;
    }

    // The zero bytes right before the marker whose code is at code, and the
    // 0xFF fill before it; a zero after 0xFF is an 0xFF of the data.
    size_t zerosBefore(size_t code) const
    {
        size_t at = code - 1;
        while (at > 0 && m_data[at - 1] == 0xFF)
            --at;
        size_t zeros = 0;
        while (zeros < at && m_data[at - 1 - zeros] == 0)
            ++zeros;
        return zeros > 0 && zeros < at && m_data[at - 1 - zeros] == 0xFF ? zeros - 1 : zeros;
    }

    const JOCTET *m_data = nullptr;
    size_t m_size = 0;
    size_t m_decoded = 0;         // units of blocks of the scan decoded
    size_t m_judgedAt = SIZE_MAX; // the code of the marker after the last code judged
    size_t m_undecoded = 0;       // the bytes found there
    size_t m_carried = 0;         // libjpeg's count held at restart markers it met itself
};

// libjpeg's error manager for one read: its first error, or its first
// warning of damage, in the decoder's own words, ends the read. It also
// watches the entropy decoder (through the progress hook libjpeg calls
// before it decodes any data), to judge the end of each scan and interval.
struct Watcher
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char first[JMSG_LENGTH_MAX] = {};
    bool complained = false;
    bool cutShort = false;
    // While the header's segments are read, before any compressed data.
    bool inHeader = false;
    // The bytes end with an end marker: a decoder that runs past it was led
    // there by damage, and the file is damaged rather than cut short.
    bool endsWithEndMarker = false;
    Padding padding;
    jpeg_progress_mgr progress{};
    // The entropy decoder's own routines, called from the watching ones.
    void (*startScan)(j_decompress_ptr) = nullptr;
    boolean (*decodeUnit)(j_decompress_ptr, JBLOCKROW *) = nullptr;
};

Watcher &watcherOf(j_common_ptr cinfo)
{
    return *reinterpret_cast<Watcher *>(cinfo->err);
}

[[noreturn]] void stop(j_common_ptr cinfo)
{
    Watcher &watcher = watcherOf(cinfo);
    if (!watcher.complained) {
        watcher.complained = true;
        watcher.cutShort = cinfo->err->msg_code == JWRN_JPEG_EOF && !watcher.endsWithEndMarker;
        (*cinfo->err->format_message)(cinfo, watcher.first);
    }
    std::longjmp(watcher.jump, 1);
}

// Decodes a unit of blocks, then judges the end of a scan or an interval:
// what is no padding there is refused in the words libjpeg has for skipped
// bytes.
boolean decodeUnit(j_decompress_ptr cinfo, JBLOCKROW *blocks)
{
    Watcher &watcher = watcherOf(reinterpret_cast<j_common_ptr>(cinfo));
    if (!watcher.decodeUnit(cinfo, blocks))
        return FALSE;
    if (!watcher.padding.decoded(cinfo)) {
        cinfo->err->msg_code = JWRN_EXTRANEOUS_DATA;
        cinfo->err->msg_parm.i[0] = int(std::min<size_t>(watcher.padding.undecoded(), INT_MAX));
        cinfo->err->msg_parm.i[1] = watcher.padding.judgedMarker();
        stop(reinterpret_cast<j_common_ptr>(cinfo));
    }
    return TRUE;
}

// A progressive decoder picks its routine anew for each scan.
void watchUnits(j_decompress_ptr cinfo, Watcher &watcher)
{
    if (cinfo->entropy->decode_mcu != decodeUnit) {
        watcher.decodeUnit = cinfo->entropy->decode_mcu;
        cinfo->entropy->decode_mcu = decodeUnit;
    }
    watcher.padding.scanStarts();
}

void startScan(j_decompress_ptr cinfo)
{
    Watcher &watcher = watcherOf(reinterpret_cast<j_common_ptr>(cinfo));
    watcher.startScan(cinfo);
    watchUnits(cinfo, watcher);
}

// libjpeg's progress hook, called before it decodes any data: the entropy
// decoder is there, started on the first scan.
void watchEntropy(j_common_ptr common)
{
    auto *cinfo = reinterpret_cast<j_decompress_ptr>(common);
    Watcher &watcher = watcherOf(common);
    if (watcher.startScan || cinfo->entropy == nullptr)
        return;
    watcher.startScan = cinfo->entropy->start_pass;
    cinfo->entropy->start_pass = startScan;
    watchUnits(cinfo, watcher);
}

// Whether a warning tells of damage to the compressed data or of a
// premature end: a bad Huffman or arithmetic code, a marker where data or a
// restart marker belongs, an inconsistent progression, bytes ending before
// the end marker, and any warning not named here. Bytes that are no marker
// are damage once compressed data was read, unless they were a device's
// padding (Padding); between the header's segments they are only skipped.
// A JFIF revision libjpeg does not know, odd scan parameters of a
// sequential file and Adobe or ICC notes are about the header alone:
// libjpeg decodes every pixel the same after them.
bool tellsOfDamage(j_decompress_ptr cinfo, Watcher &watcher)
{
    switch (cinfo->err->msg_code) {
    case JWRN_JFIF_MAJOR:
    case JWRN_NOT_SEQUENTIAL:
    case JWRN_ADOBE_XFORM:
    case JWRN_BOGUS_ICC:
    // About the caller asking for a row past the last, not about the file.
    case JWRN_TOO_MUCH_DATA:
        return false;
    case JWRN_EXTRANEOUS_DATA:
        return !watcher.inHeader &&
               !watcher.padding.onlyPadding(*cinfo->src, size_t(cinfo->err->msg_parm.i[0]),
                                            cinfo->err->msg_parm.i[1]);
    default:
        return true;
    }
}

// Trace messages (level 0 and up) say nothing of the file; the one of a
// restart marker tells what libjpeg carries to its next warning.
void onMessage(j_common_ptr common, int level)
{
    auto *cinfo = reinterpret_cast<j_decompress_ptr>(common);
    Watcher &watcher = watcherOf(common);
    if (level >= 0) {
        if (common->err->msg_code == JTRC_RST)
            watcher.padding.passedRestart(cinfo->marker->discarded_bytes);
        return;
    }
    if (tellsOfDamage(cinfo, watcher))
        stop(common);
}

// The file as libjpeg reads it: in pieces smaller than libjpeg-turbo's fast
// Huffman path needs before it is taken (512 bytes for each block of an
// MCU). That path decodes a bad code as zeros and says nothing; the one it
// falls back to warns.
constexpr size_t kPiece = 480;
// The bound is that of the fewest blocks an MCU has: one, in a grey picture
// or a colour one whose every scan holds one component. Pieces of 1 or 4 kB
// pass every colour photo and take damaged grey ones.
static_assert(kPiece < DCTSIZE2 * 8, "a piece must stay below the fast path's 512 bytes for one block");

struct PieceSource
{
    jpeg_source_mgr pub{};
    const JOCTET *data = nullptr;
    size_t size = 0;
    size_t handed = 0; // bytes handed to the decoder so far
};

void noSourceWork(j_decompress_ptr) {}

boolean nextPiece(j_decompress_ptr cinfo)
{
    auto *source = reinterpret_cast<PieceSource *>(cinfo->src);
    if (source->handed >= source->size) {
        // As libjpeg's own sources do at the end: warn, then an end marker
        // that stops the decoder.
        static const JOCTET end[] = {0xFF, JPEG_EOI};
        WARNMS(cinfo, JWRN_JPEG_EOF);
        source->pub.next_input_byte = end;
        source->pub.bytes_in_buffer = sizeof end;
        return TRUE;
    }
    const size_t n = std::min(kPiece, source->size - source->handed);
    source->pub.next_input_byte = source->data + source->handed;
    source->pub.bytes_in_buffer = n;
    source->handed += n;
    return TRUE;
}

void skipBytes(j_decompress_ptr cinfo, long count)
{
    jpeg_source_mgr &pub = *cinfo->src;
    while (count > long(pub.bytes_in_buffer)) {
        count -= long(pub.bytes_in_buffer);
        nextPiece(cinfo);
    }
    if (count > 0) {
        pub.next_input_byte += count;
        pub.bytes_in_buffer -= size_t(count);
    }
}

} // namespace

// The libjpeg state of one read, shared by the picture (its rows) and the
// reader that finishes the read. libvips' workers may ask for rows from any
// thread: one at a time, under the lock.
class JpegDecoder
{
public:
    explicit JpegDecoder(const QByteArray &bytes) : m_bytes(bytes) {}
    ~JpegDecoder() { jpeg_destroy_decompress(&m_cinfo); }
    JpegDecoder(const JpegDecoder &) = delete;
    JpegDecoder &operator=(const JpegDecoder &) = delete;

    // Reads the header; false when the decoder complained.
    bool readHeader()
    {
        m_cinfo.err = jpeg_std_error(&m_watcher.pub);
        m_watcher.pub.error_exit = stop;
        m_watcher.pub.emit_message = onMessage;
        m_source.pub.init_source = noSourceWork;
        m_source.pub.fill_input_buffer = nextPiece;
        m_source.pub.skip_input_data = skipBytes;
        m_source.pub.resync_to_restart = jpeg_resync_to_restart;
        m_source.pub.term_source = noSourceWork;
        m_source.data = reinterpret_cast<const JOCTET *>(m_bytes.constData());
        m_source.size = size_t(m_bytes.size());
        m_watcher.padding.reading(m_source.data, m_source.size);
        m_watcher.progress.progress_monitor = watchEntropy;
        m_watcher.endsWithEndMarker = m_bytes.endsWith(QByteArray("\xFF\xD9", 2));
        m_watcher.inHeader = true;
        const bool read = jumpsBack([&] {
            jpeg_create_decompress(&m_cinfo);
            m_cinfo.src = &m_source.pub;
            m_cinfo.progress = &m_watcher.progress;
            jpeg_read_header(&m_cinfo, TRUE);
        });
        m_watcher.inHeader = false;
        return read;
    }

    // Starts decoding at 1/shrink (a progressive file is read whole here);
    // false when the decoder complained now or before.
    bool start(int shrink)
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        if (m_failed || !jumpsBack([&] {
                m_cinfo.scale_num = 1;
                m_cinfo.scale_denom = unsigned(shrink);
                jpeg_start_decompress(&m_cinfo);
            }))
            return false;
        // libjpeg gives CMYK with its inks inverted, as Adobe's programs
        // write it; libvips turns them back.
        m_invert = m_cinfo.out_color_space == JCS_CMYK;
        m_row.resize(size_t(m_cinfo.output_width) * size_t(m_cinfo.output_components));
        return true;
    }

    // Whether the decoder's rows hold header's picture: the same bands, and
    // sides no larger (libvips rounds a shrunk side down, libjpeg up, so
    // the decoder may give one more column and row, left out).
    bool holds(const vips::VImage &header) const
    {
        return header.format() == VIPS_FORMAT_UCHAR && header.coding() == VIPS_CODING_NONE &&
               header.bands() == m_cinfo.output_components && header.width() > 0 && header.height() > 0 &&
               header.width() <= int(m_cinfo.output_width) && header.height() <= int(m_cinfo.output_height);
    }

    // Fills region with its rows; false, with libvips' error set, when the
    // decoder complained now or before.
    bool fill(VipsRegion *region)
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        // A row decoded already is gone: the read fails, saying so rather
        // than calling the file damaged.
        if (!m_failed && region->valid.top < int(m_cinfo.output_scanline)) {
            m_failed = m_watcher.complained = true;
            std::snprintf(m_watcher.first, sizeof m_watcher.first, "row %d asked for again",
                          region->valid.top);
        }
        if (m_failed || !jumpsBack([&] { decodeInto(region); })) {
            vips_error("jpegreader", "%s", m_watcher.first);
            return false;
        }
        return true;
    }

    // Decodes the rows left and reads on to the end marker: bytes left over
    // from a damaged scan show only there.
    JpegComplaint finish()
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        if (!m_failed && !m_finished) {
            m_finished = true;
            jumpsBack([&] {
                skipTo(int(m_cinfo.output_height));
                jpeg_finish_decompress(&m_cinfo);
            });
        }
        return complaintHeld();
    }

    JpegComplaint complaint() const
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        return complaintHeld();
    }

private:
    // Runs work, into which libjpeg jumps back on its first complaint; no
    // object with a destructor lives in work's frames across the jump.
    template <typename Work> bool jumpsBack(Work &&work)
    {
        if (setjmp(m_watcher.jump)) {
            m_failed = true;
            return false;
        }
        work();
        return true;
    }

    // The next row into to (a whole row of the decoder's width).
    void readRow(JSAMPLE *to)
    {
        JSAMPROW rows[1] = {to};
        jpeg_read_scanlines(&m_cinfo, rows, 1);
        if (m_invert)
            for (size_t i = 0, n = m_row.size(); i < n; ++i)
                to[i] = JSAMPLE(255 - to[i]);
    }

    // Decodes and drops the rows above row.
    void skipTo(int row)
    {
        while (int(m_cinfo.output_scanline) < row)
            readRow(m_row.data());
    }

    // The region's rows, decoded straight into it when it is as wide as the
    // decoder's rows.
    void decodeInto(VipsRegion *region)
    {
        const VipsRect r = region->valid;
        const size_t bands = size_t(m_cinfo.output_components);
        const bool direct = r.left == 0 && r.width == int(m_cinfo.output_width);
        skipTo(r.top);
        for (int y = r.top; y < r.top + r.height; ++y) {
            auto *to = reinterpret_cast<JSAMPLE *>(VIPS_REGION_ADDR(region, r.left, y));
            readRow(direct ? to : m_row.data());
            if (!direct)
                std::memcpy(to, m_row.data() + size_t(r.left) * bands, size_t(r.width) * bands);
        }
    }

    JpegComplaint complaintHeld() const
    {
        if (!m_watcher.complained)
            return {};
        return {QString::fromLatin1(m_watcher.first), m_watcher.cutShort};
    }

    QByteArray m_bytes;
    PieceSource m_source;
    Watcher m_watcher;
    jpeg_decompress_struct m_cinfo{};
    bool m_failed = false;
    bool m_finished = false;
    bool m_invert = false;
    std::vector<JSAMPLE> m_row;
    mutable std::mutex m_lock;
};

namespace {

// Rows decoded last kept for operations that read them again: strips of an
// iMCU row of a picture with its colours halved both ways.
constexpr int kCachedStripRows = 16;
constexpr int kCachedStrips = 4;

int generate(VipsRegion *out, void *, void *decoder, void *, gboolean *)
{
    return static_cast<JpegDecoder *>(decoder)->fill(out) ? 0 : -1;
}

void dropDecoder(VipsImage *, gpointer owner)
{
    delete static_cast<std::shared_ptr<JpegDecoder> *>(owner);
}

} // namespace

void refuseJpeg(const JpegComplaint &complaint)
{
    throw ImagingError(Failure::Corrupt,
                       QStringLiteral("JPEG: ") +
                           (complaint.isEmpty() ? QStringLiteral("damaged") : complaint.words),
                       complaint.cutShort ? cutShortText() : damagedJpegText());
}

JpegRead::JpegRead(const QByteArray &bytes) : m_decoder(std::make_shared<JpegDecoder>(bytes))
{
    if (!m_decoder->readHeader())
        refuseJpeg(m_decoder->complaint());
}

vips::VImage JpegRead::start(const vips::VImage &header, int shrink, JpegRows rows) const
{
    if (!m_decoder->start(shrink))
        refuseJpeg(m_decoder->complaint());
    if (!m_decoder->holds(header))
        refuseJpeg({});
    VipsImage *out = vips_image_new();
    // The picture owns a share of the decoder from here on, however it ends.
    g_signal_connect(out, "close", G_CALLBACK(dropDecoder), new std::shared_ptr<JpegDecoder>(m_decoder));
    const vips::VImage picture(out);
    if (vips_image_pipelinev(out, VIPS_DEMAND_STYLE_THINSTRIP, header.get_image(), nullptr) ||
        vips_image_generate(out, nullptr, generate, nullptr, m_decoder.get(), nullptr))
        throw vips::VError();
    if (rows == JpegRows::Once)
        return picture;
    return picture.tilecache(vips::VImage::option()
                                 ->set("tile_width", picture.width())
                                 ->set("tile_height", kCachedStripRows)
                                 ->set("max_tiles", kCachedStrips)
                                 ->set("access", VIPS_ACCESS_SEQUENTIAL)
                                 ->set("threaded", true));
}

JpegComplaint JpegRead::finish() const
{
    return m_decoder->finish();
}

JpegComplaint JpegRead::complaint() const
{
    return m_decoder->complaint();
}

JpegComplaint jpegComplaint(const QByteArray &bytes)
{
    // The cheapest output: an eighth of each side. The Huffman decoder walks
    // every coefficient of every block whatever the scale, and it is the one
    // that tells of damage.
    JpegDecoder decoder(bytes);
    return decoder.readHeader() && decoder.start(8) ? decoder.finish() : decoder.complaint();
}

} // namespace imaging::detail
