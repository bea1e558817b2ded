#include "platform/imaging/gifwriter.h"

#include "platform/imaging/bands.h"
#include "platform/imaging/largememory.h"
#include "platform/imaging/palette.h"
#include "platform/imaging/vipsops.h"

#include <cstdint>
#include <cstring>
#include <gif_lib.h>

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

// Codes packed into bytes, the first code in the lowest bits.
class BitWriter
{
public:
    void put(std::uint32_t code, int bits)
    {
        m_pending |= std::uint64_t(code) << m_pendingBits;
        m_pendingBits += bits;
        while (m_pendingBits >= 8) {
            m_bytes.push_back(std::uint8_t(m_pending));
            m_pending >>= 8;
            m_pendingBits -= 8;
        }
    }
    // Appends another writer's bits.
    void append(const BitWriter &other)
    {
        const int shift = m_pendingBits;
        if (shift == 0) {
            m_bytes.insert(m_bytes.end(), other.m_bytes.begin(), other.m_bytes.end());
        } else {
            // Each byte's low bits fill the byte begun, its high bits begin the next.
            const size_t at = m_bytes.size();
            m_bytes.resize(at + other.m_bytes.size());
            std::uint8_t *out = m_bytes.data() + at;
            std::uint32_t carry = std::uint32_t(m_pending);
            for (std::uint8_t byte : other.m_bytes) {
                carry |= std::uint32_t(byte) << shift;
                *out++ = std::uint8_t(carry);
                carry >>= 8;
            }
            m_pending = carry;
        }
        put(std::uint32_t(other.m_pending), other.m_pendingBits);
    }
    size_t size() const { return m_bytes.size(); }
    // The bytes, the last one filled up with zero bits.
    std::vector<std::uint8_t> finish()
    {
        if (m_pendingBits > 0)
            m_bytes.push_back(std::uint8_t(m_pending));
        m_pending = 0;
        m_pendingBits = 0;
        return std::move(m_bytes);
    }
    void reserve(size_t bytes)
    {
        m_bytes.reserve(bytes);
        detail::adviseHugePages(m_bytes.data(), bytes);
    }

private:
    std::vector<std::uint8_t> m_bytes;
    std::uint64_t m_pending = 0;
    int m_pendingBits = 0;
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
    void encode(const std::uint8_t *pixels, size_t count, BitWriter &out)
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
    void writeCode(int code, BitWriter &out)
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

// The image data of a GIF, LZW-compressed in bands over the cores: each
// band after the first starts with a clear code written at the width the
// reader has reached by the end of the band before it.
std::vector<std::uint8_t> compress(const std::uint8_t *pixels, size_t count, int minCodeBits)
{
    const int bands = int((count + kBandPixels - 1) / kBandPixels);
    std::vector<BitWriter> codes(static_cast<size_t>(bands));
    std::vector<int> endWidths(static_cast<size_t>(bands));
    detail::runBands(bands, [&](int band, detail::BandWork &) {
        const size_t first = size_t(band) * kBandPixels;
        const size_t n = std::min(count - first, kBandPixels);
        auto encoder = std::make_unique<LzwEncoder>(minCodeBits);
        codes[size_t(band)].reserve(n);
        encoder->encode(pixels + first, n, codes[size_t(band)]);
        endWidths[size_t(band)] = encoder->width();
    });
    LzwEncoder start(minCodeBits);
    BitWriter out;
    size_t bytes = 16;
    for (const BitWriter &band : codes)
        bytes += band.size() + 4;
    out.reserve(bytes);
    out.put(std::uint32_t(start.clearCode()), start.width());
    for (int band = 0; band < bands; ++band) {
        if (band > 0)
            out.put(std::uint32_t(start.clearCode()), endWidths[size_t(band) - 1]);
        out.append(codes[size_t(band)]);
        codes[size_t(band)] = BitWriter();
    }
    out.put(std::uint32_t(start.endCode()), endWidths.back());
    return out.finish();
}

} // namespace

QByteArray writeGif(const Image &image, int bitsPerPixel)
{
    detail::requireImage(image);
    const int bits = std::clamp(bitsPerPixel, 1, 8);
    const IndexedPixels indexed = indexPixels(image, 1 << bits);
    // The colour table's size is a power of two of at least 2 entries.
    int tableBits = 1;
    while ((1 << tableBits) < indexed.palette.size())
        ++tableBits;
    std::vector<GifColorType> colours(size_t(1) << tableBits, GifColorType{0, 0, 0});
    for (int i = 0; i < indexed.palette.size(); ++i)
        colours[i] =
            GifColorType{GifByteType(qRed(indexed.palette[i])), GifByteType(qGreen(indexed.palette[i])),
                         GifByteType(qBlue(indexed.palette[i]))};
    // giflib writes the code size it derives from the colour table: at least 2.
    const std::vector<std::uint8_t> data =
        compress(indexed.indices.data(), indexed.indices.size(), std::max(2, tableBits));
    QByteArray out;
    const qsizetype size = qsizetype(data.size() + data.size() / 255 + colours.size() * 3 + 64);
    out.reserve(size);
    detail::adviseHugePages(out.data(), size_t(size));
    int error = 0;
    GifFileType *gif = EGifOpen(&out, appendBytes, &error);
    if (!gif)
        gifFailed(error);
    ColorMapObject *map = GifMakeMapObject(int(colours.size()), colours.data());
    bool ok = map && EGifPutScreenDesc(gif, indexed.width, indexed.height, tableBits, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, indexed.width, indexed.height, false, nullptr) == GIF_OK;
    // The data goes out in blocks of up to 255 bytes, each after its length.
    GifByteType block[256];
    for (size_t at = 0; ok && at < data.size(); at += 255) {
        block[0] = GifByteType(std::min<size_t>(255, data.size() - at));
        std::memcpy(block + 1, data.data() + at, block[0]);
        ok = EGifPutCodeNext(gif, block) == GIF_OK;
    }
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
