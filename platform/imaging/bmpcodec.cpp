/*
 * Decodes Windows bitmaps into three-band 8-bit sRGB libvips images, and encodes such images back
 * into uncompressed bitmaps. readBmp first parses the header with readHeader, then reads the
 * palette for depths up to 8 bits with readPalette. It then either expands run-length codes
 * through decodeRle into an index buffer, or unpacks plain rows, in both cases into an RGB buffer
 * that libvips takes over. Masked 16- and 32-bit pixels are widened per channel by MaskChannel,
 * and stream read errors surface as Corrupt failures. writeBmp always writes a bottom-up file with
 * a 40-byte header, indexing the pixels to a palette for 1, 4 and 8 bits.
 */
#include "platform/imaging/bmpcodec.h"

#include "platform/core/bytestream.h"
#include "platform/imaging/palette.h"
#include "platform/imaging/vipsops.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace imaging {

using vips::VImage;

namespace {

// The signature, file size, two reserved words and pixel offset; the pixel header starts right
// after, which is where readPalette seeks to.
constexpr int kFileHeaderSize = 14;
// The only compression codes readHeader accepts; any other code fails as UnknownFormat.
constexpr std::uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitfields = 3;

// After readHeader, width and height are positive, topDown comes from a negative stored height,
// and masks are set for bitfields and for plain 16- and 32-bit pixels.
struct BmpHeader
{
    std::uint32_t pixelOffset = 0;
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bits = 0;
    std::uint32_t compression = kRgb;
    std::uint32_t imageSize = 0;
    double xDpi = 96, yDpi = 96;
    std::uint32_t coloursUsed = 0;
    std::uint32_t masks[3] = {0, 0, 0};
    int headerSize = 0;
};

[[noreturn]] void corrupt(const char *what)
{
    throw ImagingError(Failure::Corrupt, QString::fromLatin1(what));
}

double dpiFromPerMetre(std::int32_t ppm)
{
    // Pixels per metre times 0.0254 metres per inch, so 3780 gives 96.012; zero or negative values
    // fall back to 96.
    return ppm > 0 ? ppm * 0.0254 : 96.0;
}

BmpHeader readHeader(ByteReader &in)
{
    BmpHeader h;
    if (in.readUInt8() != 'B' || in.readUInt8() != 'M')
        throw ImagingError(Failure::UnknownFormat);
    // Skips the file size and the two reserved 16-bit words.
    in.skip(8);
    h.pixelOffset = in.readUInt32();
    h.headerSize = int(in.readUInt32());
    // The 12-byte core header stores 16-bit sizes and has no compression, resolution or colour
    // count, so those fields keep their defaults.
    if (h.headerSize == 12) {
        h.width = in.readInt16();
        h.height = in.readInt16();
        in.readUInt16();
        h.bits = in.readUInt16();
    } else if (h.headerSize >= 40 && h.headerSize <= 124) {
        h.width = in.readInt32();
        const std::int32_t height = in.readInt32();
        h.topDown = height < 0;
        // The most negative height has no positive counterpart, so std::abs would overflow on it.
        if (height == std::numeric_limits<std::int32_t>::min())
            corrupt("height");
        h.height = std::abs(height);
        in.readUInt16();
        h.bits = in.readUInt16();
        h.compression = in.readUInt32();
        h.imageSize = in.readUInt32();
        h.xDpi = dpiFromPerMetre(in.readInt32());
        h.yDpi = dpiFromPerMetre(in.readInt32());
        h.coloursUsed = in.readUInt32();
        in.readUInt32();
        if (h.compression == kBitfields) {
            // Masks follow a 40-byte header, or sit inside a longer one.
            for (auto &mask : h.masks)
                mask = in.readUInt32();
        }
    } else {
        throw ImagingError(Failure::UnknownFormat,
                           QStringLiteral("bitmap header of %1 bytes").arg(h.headerSize));
    }
    if (h.width <= 0 || h.height <= 0)
        corrupt("size");
    // Checked before anything is allocated; the 64-bit product keeps width times height from
    // overflowing int.
    if (h.width > kMaxSide || h.height > kMaxSide || qint64(h.width) * h.height > kMaxPixels)
        throw ImagingError(Failure::TooLarge, QStringLiteral("%1 x %2").arg(h.width).arg(h.height));
    const bool known = (h.compression == kRgb && (h.bits == 1 || h.bits == 4 || h.bits == 8 || h.bits == 16 ||
                                                  h.bits == 24 || h.bits == 32)) ||
                       (h.compression == kRle8 && h.bits == 8) || (h.compression == kRle4 && h.bits == 4) ||
                       (h.compression == kBitfields && (h.bits == 16 || h.bits == 32));
    if (!known)
        throw ImagingError(Failure::UnknownFormat,
                           QStringLiteral("%1 bits, compression %2").arg(h.bits).arg(h.compression));
    // Plain 16-bit pixels are 5-5-5, with red in bits 10 to 14; plain 32-bit pixels carry one byte
    // per channel, and the top byte is ignored.
    if (h.compression == kRgb && h.bits == 16) {
        h.masks[0] = 0x7C00;
        h.masks[1] = 0x03E0;
        h.masks[2] = 0x001F;
    }
    if (h.compression == kRgb && h.bits == 32) {
        h.masks[0] = 0xFF0000;
        h.masks[1] = 0x00FF00;
        h.masks[2] = 0x0000FF;
    }
    return h;
}

QVector<QRgb> readPalette(ByteReader &in, const BmpHeader &h)
{
    if (h.bits > 8)
        return {};
    // Number of indices the depth can address, for example 16 at 4 bits.
    const std::uint32_t most = 1u << h.bits;
    const std::uint32_t count = h.coloursUsed == 0 ? most : h.coloursUsed;
    if (count > most)
        corrupt("colour count");
    // The palette follows the headers; core-header entries are 3 bytes, while the others carry a
    // fourth pad byte.
    in.seek(kFileHeaderSize + h.headerSize);
    const int entry = h.headerSize == 12 ? 3 : 4;
    QVector<QRgb> palette;
    for (std::uint32_t i = 0; i < count; ++i) {
        const QByteArray e = in.readBytes(entry);
        // Entries are stored blue, green, red.
        palette.append(qRgb(uchar(e[2]), uchar(e[1]), uchar(e[0])));
    }
    // Indices past a short palette show black rather than reading on.
    while (palette.size() < int(most))
        palette.append(qRgb(0, 0, 0));
    return palette;
}

// Value of one channel widened from its mask's bits to 0..255 by repeating
// the bits, the same widening the 16-bit colour reduction uses.
struct MaskChannel
{
    int shift = 0;
    int bits = 0;
    std::uint32_t max = 0;

    // The shift counts the mask's trailing zeros, and bits counts the run of ones above them;
    // 0x03E0 gives shift 5, max 0x1F and bits 5.
    explicit MaskChannel(std::uint32_t mask)
    {
        if (!mask)
            return;
        while (!(mask & 1)) {
            mask >>= 1;
            ++shift;
        }
        max = mask;
        while (mask & 1) {
            mask >>= 1;
            ++bits;
        }
    }
    unsigned char operator()(std::uint32_t v) const
    {
        if (!max)
            return 0;
        const std::uint32_t x = (v >> shift) & max;
        std::uint32_t out = 0;
        // Repeats the value's bits down from bit 7: 5 bits place x at 3, then x shifted right by
        // 2, so 31 becomes 248 | 7 = 255. Masks wider than 8 bits keep only their top 8 bits.
        for (int pos = 8 - bits;; pos -= bits) {
            out |= pos >= 0 ? x << pos : x >> -pos;
            if (pos <= 0)
                break;
        }
        return static_cast<unsigned char>(out & 0xFF);
    }
};

// Run-length coded indices into a bottom-up index buffer, never writing
// outside it whatever the codes say.
void decodeRle(const QByteArray &bytes, qint64 offset, const BmpHeader &h, std::vector<unsigned char> &index)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qint64 end = bytes.size();
    qint64 pos = offset;
    int x = 0, y = 0;
    // Writes outside the picture are dropped, but x still advances, so later codes stay aligned.
    auto put = [&](unsigned char v) {
        if (x < h.width && y < h.height)
            index[size_t(y) * h.width + x] = v;
        ++x;
    };
    const bool four = h.compression == kRle4;
    while (true) {
        if (pos + 2 > end)
            corrupt("run-length data ends early");
        const int count = p[pos], value = p[pos + 1];
        pos += 2;
        // An encoded run repeats value count times; for 4 bits it alternates the high and low
        // nibbles.
        if (count > 0) {
            for (int i = 0; i < count; ++i)
                put(four ? (i % 2 ? value & 0x0F : value >> 4) : value);
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++y;
        } else if (value == 1) { // end of bitmap
            return;
        } else if (value == 2) { // delta
            if (pos + 2 > end)
                corrupt("run-length delta");
            x += p[pos];
            y += p[pos + 1];
            pos += 2;
        } else { // literal run
            const int bytesUsed = four ? (value + 1) / 2 : value;
            if (pos + bytesUsed > end)
                corrupt("run-length literal");
            for (int i = 0; i < value; ++i)
                put(four ? (i % 2 ? p[pos + i / 2] & 0x0F : p[pos + i / 2] >> 4) : p[pos + i]);
            // Literal runs are padded to an even byte count: 3 bytes advance 4, and 5 nibbles take
            // 3 bytes and so advance 4.
            pos += (bytesUsed + 1) & ~1;
        }
        if (y >= h.height)
            return;
    }
}

} // namespace

Image readBmp(const QByteArray &bytes)
{
    // Every decoded pixel is copied into this buffer; libvips steals it at the end.
    ensureVips();
    try {
        ByteReader in(bytes);
        const BmpHeader h = readHeader(in);
        const QVector<QRgb> palette = readPalette(in, h);
        const size_t pixels = size_t(h.width) * h.height;
        auto *rgb = static_cast<unsigned char *>(g_malloc(pixels * 3));
        // Frees the buffer if anything throws; it is released only just before libvips takes
        // ownership.
        std::unique_ptr<void, decltype(&g_free)> guard(rgb, g_free);
        // File rows run bottom-up unless topDown, so with height 4, file row 0 goes to output row
        // 3.
        auto row = [&](int y) { return rgb + size_t(h.topDown ? y : h.height - 1 - y) * h.width * 3; };
        const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
        if (h.compression == kRle8 || h.compression == kRle4) {
            if (h.pixelOffset >= std::uint32_t(bytes.size()))
                corrupt("pixel offset");
            // Starts at zero, so pixels the codes skip show palette entry 0; every index fits the
            // palette because it was padded to 2^bits entries.
            std::vector<unsigned char> index(pixels, 0);
            decodeRle(bytes, h.pixelOffset, h, index);
            for (int y = 0; y < h.height; ++y) {
                unsigned char *out = row(y);
                for (int x = 0; x < h.width; ++x, out += 3) {
                    const QRgb c = palette[index[size_t(y) * h.width + x]];
                    out[0] = uchar(qRed(c));
                    out[1] = uchar(qGreen(c));
                    out[2] = uchar(qBlue(c));
                }
            }
        } else {
            // Rows are padded to 4 bytes: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes,
            // 9 of pixels and 3 of padding.
            const qint64 stride = (qint64(h.width) * h.bits + 31) / 32 * 4;
            // Every row is bounds-checked once here, so the loop below reads without further
            // checks.
            if (qint64(h.pixelOffset) + stride * h.height > bytes.size())
                corrupt("pixel data ends early");
            const MaskChannel red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]);
            for (int y = 0; y < h.height; ++y) {
                const unsigned char *src = data + h.pixelOffset + stride * y;
                unsigned char *out = row(y);
                for (int x = 0; x < h.width; ++x, out += 3) {
                    if (h.bits <= 8) {
                        const int perByte = 8 / h.bits;
                        // Pixels are packed from the high bits: at 4 bits, x 0 uses shift 4 and x
                        // 1 uses shift 0.
                        const int shift = 8 - h.bits * (x % perByte + 1);
                        const int i = (src[x / perByte] >> shift) & ((1 << h.bits) - 1);
                        const QRgb c = palette[i];
                        out[0] = uchar(qRed(c));
                        out[1] = uchar(qGreen(c));
                        out[2] = uchar(qBlue(c));
                    } else if (h.bits == 24) {
                        out[0] = src[x * 3 + 2];
                        out[1] = src[x * 3 + 1];
                        out[2] = src[x * 3];
                    } else {
                        // 16- and 32-bit pixels are little-endian words, which are split by the
                        // masks.
                        const int n = h.bits / 8;
                        std::uint32_t v = 0;
                        for (int b = 0; b < n; ++b)
                            v |= std::uint32_t(src[x * n + b]) << (8 * b);
                        out[0] = red(v);
                        out[1] = green(v);
                        out[2] = blue(v);
                    }
                }
            }
        }
        guard.release();
        Image image(VImage::new_from_memory_steal(rgb, pixels * 3, h.width, h.height, 3, VIPS_FORMAT_UCHAR)
                        .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB)));
        image.setFormat(FileFormat::Bmp);
        // Records the file's depth, although the pixels are always three 8-bit channels.
        image.setBitsPerPixel(h.bits);
        if (h.bits <= 8)
            image.setPalette(palette.mid(0, h.coloursUsed ? int(h.coloursUsed) : palette.size()));
        image.setResolution(h.xDpi, h.yDpi);
        return image;
    } catch (const StreamReadError &e) {
        // Reads past the end of the bytes become Corrupt failures.
        throw ImagingError(Failure::Corrupt, QString::fromUtf8(e.what()));
    }
}

QByteArray writeBmp(const Image &image, int bits)
{
    detail::requireImage(image);
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        throw ImagingError(Failure::InvalidParameter, QStringLiteral("%1-bit bitmap").arg(bits));
    const int w = image.width(), h = image.height();
    const qint64 stride = (qint64(w) * bits + 31) / 32 * 4;
    IndexedPixels indexed;
    // Maps the pixels to at most 2^bits palette colours, with one index per pixel.
    if (bits <= 8)
        indexed = indexPixels(image, 1 << bits);
    const int paletteSize = bits <= 8 ? (1 << bits) : 0;
    const VImage pixels = image.pixels().copy_memory();
    const auto *rgb = static_cast<const unsigned char *>(pixels.data());

    QByteArray out;
    out.reserve(int(kFileHeaderSize + 40 + paletteSize * 4 + stride * h));
    ByteWriter write(&out);
    // The pixel data starts after both headers and a full 2^bits-entry palette.
    const std::uint32_t offset = kFileHeaderSize + 40 + paletteSize * 4;
    write.writeUInt8('B');
    write.writeUInt8('M');
    write.writeUInt32(std::uint32_t(offset + stride * h));
    write.writeUInt32(0);
    write.writeUInt32(offset);
    write.writeUInt32(40);
    write.writeInt32(w);
    // A positive height marks the rows as bottom-up, matching the loop below that runs from the
    // last row.
    write.writeInt32(h);
    write.writeUInt16(1);
    write.writeUInt16(std::uint16_t(bits));
    write.writeUInt32(kRgb);
    write.writeUInt32(std::uint32_t(stride * h));
    // Converts dpi back to pixels per metre, so 96 becomes 3780.
    write.writeInt32(std::int32_t(std::lround(image.xResolution() / 0.0254)));
    write.writeInt32(std::int32_t(std::lround(image.yResolution() / 0.0254)));
    // The number of colours actually used, which can be less than the entries written.
    write.writeUInt32(bits <= 8 ? std::uint32_t(indexed.palette.size()) : 0);
    write.writeUInt32(0);
    for (int i = 0; i < paletteSize; ++i) {
        // Palette slots past the used colours are written as black.
        const QRgb c = i < indexed.palette.size() ? indexed.palette[i] : 0;
        write.writeUInt8(uchar(qBlue(c)));
        write.writeUInt8(uchar(qGreen(c)));
        write.writeUInt8(uchar(qRed(c)));
        write.writeUInt8(0);
    }
    QByteArray line(int(stride), '\0');
    auto *dst = reinterpret_cast<unsigned char *>(line.data());
    for (int y = h - 1; y >= 0; --y) {
        // Cleared for each row because indices are ORed in, and the row padding must stay zero.
        std::memset(dst, 0, size_t(stride));
        const unsigned char *src = rgb + size_t(y) * w * 3;
        for (int x = 0; x < w; ++x, src += 3) {
            switch (bits) {
            case 1:
            case 4:
            case 8: {
                const int perByte = 8 / bits;
                const int shift = 8 - bits * (x % perByte + 1);
                // At 1 bit, x 2 goes to the first byte at shift 5.
                dst[x / perByte] |= uchar(indexed.indices[size_t(y) * w + x] << shift);
                break;
            }
            case 16: {
                // Keeps the top 5 bits of each channel in the 5-5-5 layout the reader assumes:
                // (255, 128, 0) gives 0x7E00, written low byte first.
                const std::uint16_t v =
                    std::uint16_t(((src[0] >> 3) << 10) | ((src[1] >> 3) << 5) | (src[2] >> 3));
                dst[x * 2] = uchar(v & 0xFF);
                dst[x * 2 + 1] = uchar(v >> 8);
                break;
            }
            // Writes 24 and 32 bits as blue, green, red; at 32 bits the fourth byte stays zero
            // from the memset.
            default: {
                const int n = bits / 8;
                dst[x * n] = src[2];
                dst[x * n + 1] = src[1];
                dst[x * n + 2] = src[0];
                break;
            }
            }
        }
        out.append(line);
    }
    return out;
}

} // namespace imaging
