#include "platform/imaging/gifwriter.h"

#include "platform/imaging/bands.h"
#include "platform/imaging/largememory.h"
#include "platform/imaging/palette.h"
#include "platform/imaging/remap.h"
#include "platform/imaging/vipsops.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <gif_lib.h>
#include <memory>
#include <vector>

namespace imaging {

namespace {

int appendBytes(GifFileType *gif, const GifByteType *data, int length)
{
    static_cast<QByteArray *>(gif->UserData)->append(reinterpret_cast<const char *>(data), length);
    return length;
}

[[noreturn]] void gifFailed(int code)
{
    throw ImagingError(Failure::FileWrite, QString::fromUtf8(GifErrorString(code)));
}

constexpr int kMaxCodeBits = 12;
constexpr int kCodes = 1 << kMaxCodeBits;
// Pixels a band compresses on its own. Each band starts with a clear code,
// so the bands are compressed on all cores and their codes laid end to end.
constexpr size_t kBandPixels = 1 << 20;

// A band's codes packed into bytes, the first code in the lowest bits, 32
// bits at a time into a buffer made large enough for the longest they can be.
class CodeBuffer
{
public:
    // The buffer is not advised to take huge pages: most of it stays
    // untouched, and huge pages would make that resident too.
    explicit CodeBuffer(size_t capacity) : m_data(new std::uint8_t[capacity + 8]), m_end(m_data.get()) {}

    void put(std::uint32_t code, int bits)
    {
        m_pending |= std::uint64_t(code) << m_pendingBits;
        m_pendingBits += bits;
        if (m_pendingBits >= 32) {
            for (int i = 0; i < 4; ++i)
                *m_end++ = std::uint8_t(m_pending >> (8 * i));
            m_pending >>= 32;
            m_pendingBits -= 32;
        }
    }
    // Moves the whole bytes of the bits pending into the buffer.
    void settle()
    {
        for (; m_pendingBits >= 8; m_pendingBits -= 8, m_pending >>= 8)
            *m_end++ = std::uint8_t(m_pending);
    }

    const std::uint8_t *begin() const { return m_data.get(); }
    const std::uint8_t *end() const { return m_end; }
    std::uint64_t pending() const { return m_pending; }
    int pendingBits() const { return m_pendingBits; }

private:
    std::unique_ptr<std::uint8_t[]> m_data;
    std::uint8_t *m_end;
    std::uint64_t m_pending = 0;
    int m_pendingBits = 0;
};

// Codes packed into bytes, the first code in the lowest bits; the bytes go
// to sink.byte().
template <typename Sink> class BitPacker
{
public:
    explicit BitPacker(Sink sink) : m_sink(std::move(sink)) {}

    void put(std::uint32_t code, int bits)
    {
        m_pending |= std::uint64_t(code) << m_pendingBits;
        m_pendingBits += bits;
        while (m_pendingBits >= 8) {
            m_sink.byte(std::uint8_t(m_pending));
            m_pending >>= 8;
            m_pendingBits -= 8;
        }
    }
    // Appends a band's codes.
    void putCodes(const CodeBuffer &codes)
    {
        // Each byte's low bits fill the byte begun, its high bits begin the next.
        std::uint32_t carry = std::uint32_t(m_pending);
        for (const std::uint8_t *byte = codes.begin(); byte != codes.end(); ++byte) {
            carry |= std::uint32_t(*byte) << m_pendingBits;
            m_sink.byte(std::uint8_t(carry));
            carry >>= 8;
        }
        m_pending = carry;
        put(std::uint32_t(codes.pending()), codes.pendingBits());
    }
    // Writes the last bits begun, filled up with zeros.
    void finish()
    {
        if (m_pendingBits > 0)
            m_sink.byte(std::uint8_t(m_pending));
        m_pending = 0;
        m_pendingBits = 0;
    }

private:
    Sink m_sink;
    std::uint64_t m_pending = 0;
    int m_pendingBits = 0;
};

// Writes GIF data sub-blocks of total bytes into place: a length byte, then
// up to 255 bytes.
class BlockSink
{
public:
    BlockSink(std::uint8_t *out, size_t total) : m_out(out), m_left(total) {}
    void byte(std::uint8_t b)
    {
        if (m_inBlock == 0) {
            m_inBlock = std::min<size_t>(255, m_left);
            *m_out++ = std::uint8_t(m_inBlock);
        }
        *m_out++ = b;
        --m_inBlock;
        --m_left;
    }
    // The room total bytes take in blocks.
    static size_t framed(size_t total) { return total + (total + 254) / 255; }

private:
    std::uint8_t *m_out;
    size_t m_left;
    size_t m_inBlock = 0;
};

// Variable-length LZW as GIF reads it. The code width follows the reader's
// own count: the reader adds a string for every code but the first after a
// clear, and widens its codes once that count reaches the next power of two.
class LzwEncoder
{
public:
    explicit LzwEncoder(int minCodeBits)
        : m_minCodeBits(minCodeBits), m_clear(1 << minCodeBits), m_end(m_clear + 1)
    {
        reset();
    }

    int clearCode() const { return m_clear; }
    int endCode() const { return m_end; }
    // The width the reader expects the next code in.
    int width() const { return m_width; }

    // Compresses pixels as if right after a clear code.
    template <typename Writer> void encode(const std::uint8_t *pixels, size_t count, Writer &out)
    {
        int string = pixels[0];
        for (size_t i = 1; i < count; ++i) {
            const int c = pixels[i];
            // An entry holds its string's last code and pixel above its own code.
            const std::uint32_t key = std::uint32_t(string) << 8 | std::uint32_t(c);
            std::uint32_t slot = hash(key);
            while (m_entries[slot] != kEmpty && m_entries[slot] >> kMaxCodeBits != key)
                slot = (slot + 1) & (kSlots - 1);
            if (m_entries[slot] != kEmpty) {
                string = int(m_entries[slot] & (kCodes - 1));
                continue;
            }
            writeCode(string, out);
            if (m_next == kCodes) {
                // The table is full: start again.
                writeCode(m_clear, out);
                reset();
            } else {
                m_entries[slot] = key << kMaxCodeBits | std::uint32_t(m_next++);
            }
            string = c;
        }
        writeCode(string, out);
    }

private:
    // Writes a code at the reader's width and follows the reader's count.
    template <typename Writer> void writeCode(int code, Writer &out)
    {
        out.put(std::uint32_t(code), m_width);
        if (code == m_clear || code == m_end)
            return;
        if (m_firstAfterClear) {
            m_firstAfterClear = false;
            return;
        }
        if (m_readerNext < kCodes && ++m_readerNext == (1 << m_width) && m_width < kMaxCodeBits)
            ++m_width;
    }

    // The state right after a clear code.
    void reset()
    {
        std::fill(std::begin(m_entries), std::end(m_entries), kEmpty);
        m_next = m_end + 1;
        m_readerNext = m_end + 1;
        m_width = m_minCodeBits + 1;
        m_firstAfterClear = true;
    }

    static constexpr std::uint32_t kSlots = 1 << 13; // twice the largest table
    // No entry has code 0 (the codes of strings follow the end code).
    static constexpr std::uint32_t kEmpty = 0;
    static std::uint32_t hash(std::uint32_t key) { return (key * 2654435761u) >> (32 - 13); }

    int m_minCodeBits;
    int m_clear;
    int m_end;
    int m_next = 0;
    int m_readerNext = 0;
    int m_width = 0;
    bool m_firstAfterClear = true;
    std::uint32_t m_entries[kSlots];
};

// The pixels LZW-compressed in bands over the cores. Each band starts as
// if right after a clear code; its codes are laid after the band before it
// with a clear code between, written at the width the reader has reached by
// the end of the band before.
class CompressedBands
{
public:
    // Gives a band's palette indices: a pointer to count of them from
    // first, or null when a pixel has none. scratch may hold them.
    using Indices =
        std::function<const std::uint8_t *(size_t first, size_t count, std::vector<std::uint8_t> &scratch)>;

    CompressedBands(size_t count, int minCodeBits, const Indices &indices)
        : m_start(minCodeBits), m_codes(static_cast<size_t>((count + kBandPixels - 1) / kBandPixels)),
          m_endWidths(m_codes.size())
    {
        std::atomic<bool> missing{false};
        detail::runBands(int(m_codes.size()), [&](int band, detail::BandWork &) {
            const size_t first = size_t(band) * kBandPixels;
            const size_t n = std::min(count - first, kBandPixels);
            std::vector<std::uint8_t> scratch;
            const std::uint8_t *pixels = missing ? nullptr : indices(first, n, scratch);
            if (!pixels) {
                missing = true;
                return;
            }
            // No code is wider than 12 bits, and the table starts again
            // at most once a code.
            auto codes = std::make_unique<CodeBuffer>(n * 3 + 16);
            auto encoder = std::make_unique<LzwEncoder>(minCodeBits);
            encoder->encode(pixels, n, *codes);
            codes->settle();
            m_codes[size_t(band)] = std::move(codes);
            m_endWidths[size_t(band)] = encoder->width();
        });
        m_complete = !missing;
    }

    // Whether every pixel had an index.
    bool complete() const { return m_complete; }

    // The length of the whole data in bytes.
    size_t bytes() const
    {
        size_t bits = size_t(m_start.width());
        for (size_t band = 0; band < m_codes.size(); ++band) {
            bits += size_t(m_codes[band]->end() - m_codes[band]->begin()) * 8 +
                    size_t(m_codes[band]->pendingBits());
            bits += size_t(m_endWidths[band]); // the clear code after it, or the end code
        }
        return (bits + 7) / 8;
    }

    // Writes the data, in sub-blocks, to out (BlockSink::framed(bytes()) long).
    void write(std::uint8_t *out)
    {
        BitPacker<BlockSink> data(BlockSink(out, bytes()));
        data.put(std::uint32_t(m_start.clearCode()), m_start.width());
        for (size_t band = 0; band < m_codes.size(); ++band) {
            if (band > 0)
                data.put(std::uint32_t(m_start.clearCode()), m_endWidths[band - 1]);
            data.putCodes(*m_codes[band]);
            m_codes[band].reset();
        }
        data.put(std::uint32_t(m_start.endCode()), m_endWidths.back());
        data.finish();
    }

private:
    LzwEncoder m_start; // the state after a clear code
    std::vector<std::unique_ptr<CodeBuffer>> m_codes;
    std::vector<int> m_endWidths;
    bool m_complete = false;
};

// The colour table's size is a power of two of at least 2 entries.
int tableBitsFor(const QVector<QRgb> &palette)
{
    int bits = 1;
    while ((1 << bits) < palette.size())
        ++bits;
    return bits;
}

// giflib writes the code size it derives from the colour table: at least 2.
int minCodeBitsFor(const QVector<QRgb> &palette)
{
    return std::max(2, tableBitsFor(palette));
}

// The picture's pixels compressed, when its palette holds every colour:
// each band looks its pixels up as it goes, so no index of the whole
// picture is held at once. Null otherwise.
std::unique_ptr<CompressedBands> compressInOwnPalette(const Image &image, int maxColours)
{
    const QVector<QRgb> &palette = image.palette();
    if (palette.isEmpty() || palette.size() > maxColours)
        return nullptr;
    const vips::VImage in = detail::guarded([&] { return image.pixels().copy_memory(); });
    const auto *rgb = static_cast<const std::uint8_t *>(in.data());
    const detail::PaletteIndex index(palette);
    auto data = std::make_unique<CompressedBands>(
        size_t(in.width()) * in.height(), minCodeBitsFor(palette),
        [&](size_t first, size_t count, std::vector<std::uint8_t> &scratch) -> const std::uint8_t * {
            scratch.resize(count);
            return index.lookUp(rgb + first * 3, count, scratch.data()) ? scratch.data() : nullptr;
        });
    return data->complete() ? std::move(data) : nullptr;
}

} // namespace

QByteArray writeGif(const Image &image, int bitsPerPixel)
{
    detail::requireImage(image);
    const int bits = std::clamp(bitsPerPixel, 1, 8);
    const int width = image.width(), height = image.height();
    QVector<QRgb> palette = image.palette();
    std::unique_ptr<CompressedBands> data = compressInOwnPalette(image, 1 << bits);
    if (!data) {
        const IndexedPixels indexed = indexPixels(image, 1 << bits);
        palette = indexed.palette;
        data = std::make_unique<CompressedBands>(indexed.indices.size(), minCodeBitsFor(palette),
                                                 [&](size_t first, size_t, std::vector<std::uint8_t> &) {
                                                     return indexed.indices.data() + first;
                                                 });
    }
    const int tableBits = tableBitsFor(palette);
    std::vector<GifColorType> colours(size_t(1) << tableBits, GifColorType{0, 0, 0});
    for (int i = 0; i < palette.size(); ++i)
        colours[i] = GifColorType{GifByteType(qRed(palette[i])), GifByteType(qGreen(palette[i])),
                                  GifByteType(qBlue(palette[i]))};
    const size_t blocks = BlockSink::framed(data->bytes());
    QByteArray out;
    out.reserve(qsizetype(blocks + colours.size() * 3 + 64));
    detail::adviseHugePages(out.data(), size_t(out.capacity()));
    int error = 0;
    GifFileType *gif = EGifOpen(&out, appendBytes, &error);
    if (!gif)
        gifFailed(error);
    ColorMapObject *map = GifMakeMapObject(int(colours.size()), colours.data());
    bool ok = map && EGifPutScreenDesc(gif, width, height, tableBits, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
    // giflib hands every byte to appendBytes as it goes, so the data blocks
    // are written into place right after the descriptor it wrote last.
    if (ok) {
        const qsizetype at = out.size();
        out.resize(at + qsizetype(blocks));
        data->write(reinterpret_cast<std::uint8_t *>(out.data()) + at);
    }
    data.reset();
    ok = ok && EGifPutCodeNext(gif, nullptr) == GIF_OK;
    const int writeError = gif->Error;
    GifFreeMapObject(map);
    if (EGifCloseFile(gif, &error) != GIF_OK && ok)
        gifFailed(error);
    if (!ok)
        gifFailed(writeError);
    return out;
}

} // namespace imaging
