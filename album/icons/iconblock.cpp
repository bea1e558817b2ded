/*
 * Reads, decodes and writes the bitmap blocks inside icon and cursor images. InspectIconBlock
 * checks a block's header and works out every offset, comparing each against the byte count;
 * IconBlockColourTable and DecodeIconBlock then index only inside that layout, so they must be
 * given a layout of the same bytes. BuildIconBlock goes the other way, from a QImage and mask to
 * header, table or masks, pixels and AND mask, choosing palette entries with NearestPaletteIndex.
 * The little-endian field helpers do no bounds checks of their own.
 */
#include "album/icons/iconblock.h"

#include <QHash>
#include <bit>

namespace {

quint16 readUInt16(QByteArrayView b, qint64 at)
{
    // Little-endian; the caller ensures at + 1 lies inside b.
    return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}

qint32 readInt32(QByteArrayView b, qint64 at)
{
    return static_cast<qint32>(ReadBlockUInt32(b, at));
}

// Only at 16 bits does compression choose the format: 0 gives 5-5-5 and 3 gives masked pixels. Any
// other pair throws invalidPixelFormat.
TPixelFormat formatOf(int bitCount, quint32 compression)
{
    constexpr quint32 kRgb = 0, kBitFields = 3;
    switch (bitCount) {
    case 1:
    case 4:
    case 8:
    case 24:
    case 32:
        if (compression != kRgb)
            throw EIconGraphicError::invalidPixelFormat();
        return bitCount == 1    ? TPixelFormat::pf1bit
               : bitCount == 4  ? TPixelFormat::pf4bit
               : bitCount == 8  ? TPixelFormat::pf8bit
               : bitCount == 24 ? TPixelFormat::pf24bit
                                : TPixelFormat::pf32bit;
    case 16:
        if (compression == kRgb)
            return TPixelFormat::pf15bit;
        if (compression == kBitFields)
            return TPixelFormat::pf16bit;
        throw EIconGraphicError::invalidPixelFormat();
    default:
        throw EIconGraphicError::invalidPixelFormat();
    }
}

// A channel of a masked 16-bit pixel widened to 8 bits by repeating its
// bits, so the largest value becomes 255.
int channel(quint32 pixel, quint32 mask)
{
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const quint32 value = (pixel & mask) >> shift;
    // Example with the green mask 0x07E0: the shift is 5 and there are 6 bits. Value 63 repeats to
    // 63 << 6 | 63 = 4095 over 12 bits, and >> 4 gives 255. Value 32 gives 2080 >> 4 = 130. A mask
    // of 8 or more bits just keeps its top 8.
    const int bits = 32 - std::countl_zero(mask >> shift);
    if (bits >= 8)
        return int(value >> (bits - 8));
    quint32 out = 0;
    int filled = 0;
    while (filled < 8) {
        out = (out << bits) | value;
        filled += bits;
    }
    return int(out >> (filled - 8));
}

} // namespace

// Little-endian; the caller ensures at + 3 lies inside b.
quint32 ReadBlockUInt32(QByteArrayView b, qint64 at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 | quint32(quint8(b[at + 2])) << 16 |
           quint32(quint8(b[at + 3])) << 24;
}

// Overwrites four bytes that must already exist; it does not grow block.
void WriteBlockUInt32(QByteArray &block, qint64 offset, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        block[offset + i] = char(value >> (8 * i));
}

qint64 IconRowBytes(qint64 width, int bitCount)
{
    // Rounds up to whole 32-bit words: width 20 at 1 bit is (20 + 31) / 32 * 4 = 4 bytes, and at
    // 24 bits it is (480 + 31) / 32 * 4 = 60 bytes.
    return (width * bitCount + 31) / 32 * 4;
}

IconBlockLayout InspectIconBlock(QByteArrayView block, IconBlockKind kind)
{
    const qint64 size = block.size();
    // The fixed fields read below lie at offsets 0 to 39, so a block must hold at least 40 bytes.
    if (size < kIconInfoHeaderSize)
        throw EIconGraphicError::invalidIcon();
    IconBlockLayout l;
    const quint32 headerSize = ReadBlockUInt32(block, 0);
    // Compared in unsigned 64-bit, so a header that claims more bytes than the block has is
    // refused before its size becomes an int.
    if (headerSize < quint32(kIconInfoHeaderSize) || headerSize > quint64(size))
        throw EIconGraphicError::invalidIcon();
    l.headerSize = int(headerSize);
    l.width = readInt32(block, 4);
    const qint32 heightField = readInt32(block, kIconHeaderHeightField);
    const bool clipboard = kind == IconBlockKind::ClipboardBitmap;
    // An icon header counts colour rows and mask rows together, so 40 gives 20 rows, and integer
    // division turns an odd 41 into 20 as well.
    l.height = clipboard ? heightField : heightField / 2;
    // Icons are stored bottom-up; a top-down or empty image is no icon.
    if (l.width <= 0 || l.height <= 0)
        throw EIconGraphicError::invalidIcon();
    l.bitCount = readUInt16(block, 14);
    const quint32 compression = ReadBlockUInt32(block, 16);
    const quint32 coloursUsed = ReadBlockUInt32(block, 32);
    l.format = formatOf(l.bitCount, compression);

    l.tableOffset = l.headerSize;
    qint64 tableBytes = 0;
    if (HasColourTable(l.format)) {
        // A 4-bit block allows 16 entries; a used count of 0 means the full table.
        const quint32 full = 1u << l.bitCount;
        if (coloursUsed > full)
            throw EIconGraphicError::invalidIcon();
        // More colours than the depth can index is refused; the test refuses 1000 at 8 bits this
        // way.
        l.tableEntries = int(coloursUsed ? coloursUsed : full);
        tableBytes = qint64(l.tableEntries) * 4;
    } else {
        qint64 masksAt = -1;
        // Only pf16bit has masks; a header of 52 or more bytes holds them at offset 40, and a
        // shorter one is followed by 12 mask bytes that count as table bytes.
        if (l.format == TPixelFormat::pf16bit) {
            // Later headers hold the masks themselves; the first one is
            // followed by them.
            if (l.headerSize >= kIconInfoHeaderSize + 12) {
                masksAt = kIconInfoHeaderSize;
            } else {
                masksAt = l.headerSize;
                tableBytes = 12;
            }
        }
        // Deeper blocks may carry a colour table for display; it is skipped.
        tableBytes += qint64(coloursUsed) * 4;
        // coloursUsed is at most 2^32 - 1, so four times it still fits in qint64.
        if (l.tableOffset + tableBytes > size)
            throw EIconGraphicError::invalidIcon();
        if (masksAt >= 0)
            for (int i = 0; i < 3; ++i)
                l.masks[i] = ReadBlockUInt32(block, masksAt + 4 * i);
    }
    l.pixelOffset = l.tableOffset + tableBytes;
    l.rowBytes = IconRowBytes(l.width, l.bitCount);
    l.maskRowBytes = IconRowBytes(l.width, 1);
    // Each step is checked before the next product, so nothing overflows.
    if (l.pixelOffset > size || l.rowBytes > size)
        throw EIconGraphicError::invalidIcon();
    // Example, a 20 x 20 8-bit block with 256 entries: pixels at 40 + 1024 = 1064, 20-byte rows,
    // mask at 1064 + 400 = 1464, 4-byte mask rows, end at 1464 + 80 = 1544.
    l.maskOffset = l.pixelOffset + l.rowBytes * l.height;
    if (l.maskOffset > size)
        throw EIconGraphicError::invalidIcon();
    // A clipboard layout stops at the colour pixels, which makes a mask there optional; it is up
    // to the caller to look past end.
    l.end = clipboard ? l.maskOffset : l.maskOffset + l.maskRowBytes * l.height;
    if (l.end > size)
        throw EIconGraphicError::invalidIcon();
    return l;
}

TExPalette IconBlockColourTable(QByteArrayView block, const IconBlockLayout &layout)
{
    TExPalette table;
    table.reserve(layout.tableEntries);
    for (int i = 0; i < layout.tableEntries; ++i) {
        const qint64 at = layout.tableOffset + 4 * i;
        // Each entry is stored as blue, green, red and a reserved byte.
        table.append(qRgb(quint8(block[at + 2]), quint8(block[at + 1]), quint8(block[at])));
    }
    return table;
}

QImage DecodeIconBlock(QByteArrayView block)
{
    // Always inspected as an icon block, so the header height is halved.
    const IconBlockLayout l = InspectIconBlock(block);
    const TExPalette table = IconBlockColourTable(block, l);
    QImage image(l.width, l.height, QImage::Format_ARGB32);
    // A null image means QImage could not allocate these dimensions.
    if (image.isNull())
        throw EIconGraphicError::invalidIcon();
    const int bits = l.bitCount;
    for (int y = 0; y < l.height; ++y) {
        // Rows are stored bottom-up, so image row y comes from stored row height - 1 - y.
        const qint64 row = l.pixelOffset + qint64(l.height - 1 - y) * l.rowBytes;
        const qint64 maskRow = l.maskOffset + qint64(l.height - 1 - y) * l.maskRowBytes;
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < l.width; ++x) {
            QRgb rgb = 0;
            if (bits <= 8) {
                const qint64 bit = qint64(x) * bits;
                // Pixels are packed from the most significant bit: at 4 bits, x = 3 is bit 12,
                // byte 1, shift 8 - 4 - 4 = 0, the low nibble.
                const int index = (quint8(block[row + bit / 8]) >> (8 - bits - bit % 8)) & ((1 << bits) - 1);
                // An index past a short table decodes as black instead of reading outside the
                // table.
                rgb = index < table.size() ? table[index] : qRgb(0, 0, 0);
            } else if (bits == 16) {
                const quint32 v = readUInt16(block, row + 2 * qint64(x));
                if (l.format == TPixelFormat::pf15bit)
                    rgb = qRgb(channel(v, 0x7C00), channel(v, 0x03E0), channel(v, 0x001F));
                else
                    rgb = qRgb(channel(v, l.masks[0]), channel(v, l.masks[1]), channel(v, l.masks[2]));
            } else {
                const qint64 at = row + qint64(x) * (bits / 8);
                // For 24 and 32 bits the first three bytes are blue, green and red; a 32-bit
                // pixel's fourth byte is not read here.
                rgb = qRgb(quint8(block[at + 2]), quint8(block[at + 1]), quint8(block[at]));
            }
            const bool masked = (quint8(block[maskRow + x / 8]) >> (7 - x % 8)) & 1;
            out[x] = masked ? (rgb & 0x00FFFFFF) : (rgb | 0xFF000000);
        }
    }
    return image;
}

QImage NewIconMask(int width, int height)
{
    QImage mask(width, height, QImage::Format_Mono);
    mask.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    // Index 0 is black, so a new mask has no AND bit set.
    mask.fill(0);
    return mask;
}

int NearestPaletteIndex(const TExPalette &palette, QRgb colour)
{
    int best = 0;
    qint64 bestDistance = -1;
    for (int i = 0; i < palette.size(); ++i) {
        const qint64 dr = qRed(palette[i]) - qRed(colour), dg = qGreen(palette[i]) - qGreen(colour),
                     db = qBlue(palette[i]) - qBlue(colour);
        // Squared RGB distance. Only a strictly smaller distance replaces the best, so ties keep
        // the lowest index, and an empty palette returns 0. In the test palette black is 20^2 +
        // 30^2 + 10^2 = 1400 from entry 5 and 41^2 = 1681 from entry 3.
        const qint64 distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

QByteArray BuildIconBlock(const QImage &colourImage, const QImage &mask, TPixelFormat format,
                          const TExPalette &palette)
{
    // Converted so that each scanline can be read as QRgb values.
    const QImage colour = colourImage.convertToFormat(QImage::Format_ARGB32);
    const int width = colour.width(), height = colour.height();
    const int bits = BitsPerPixel(format);
    const qint64 rowBytes = IconRowBytes(width, bits), maskRowBytes = IconRowBytes(width, 1);

    QByteArray header(kIconInfoHeaderSize, '\0');
    WriteBlockUInt32(header, 0, kIconInfoHeaderSize);
    WriteBlockUInt32(header, 4, quint32(width));
    // The header stores twice the height and one plane; compression is 3 only for pf16bit, and the
    // fields left at zero include the colour count, which then means a full table.
    WriteBlockUInt32(header, kIconHeaderHeightField, quint32(2 * height));
    header[12] = 1; // planes
    header[14] = char(bits);
    WriteBlockUInt32(header, 16, format == TPixelFormat::pf16bit ? 3 : 0);

    QByteArray table;
    TExPalette entries;
    if (HasColourTable(format)) {
        // The table always has 2^bits entries: a 100-entry palette at 8 bits gets 156 black
        // entries added.
        entries = palette.mid(0, 1 << bits);
        while (entries.size() < (1 << bits))
            entries.append(qRgb(0, 0, 0));
        for (QRgb c : entries)
            table.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append('\0');
    } else if (format == TPixelFormat::pf16bit) {
        table.resize(12);
        // The 5-6-5 masks that match the 16-bit packing below.
        WriteBlockUInt32(table, 0, 0xF800);
        WriteBlockUInt32(table, 4, 0x07E0);
        WriteBlockUInt32(table, 8, 0x001F);
    }

    QByteArray pixels(rowBytes * height, '\0');
    QByteArray andMask(maskRowBytes * height, '\0');
    // Caches the chosen index per colour, with alpha forced to 255, so each distinct colour is
    // searched only once.
    QHash<QRgb, int> nearest;
    for (int y = 0; y < height; ++y) {
        char *row = pixels.data() + qint64(height - 1 - y) * rowBytes;
        char *maskRow = andMask.data() + qint64(height - 1 - y) * maskRowBytes;
        const auto *in = reinterpret_cast<const QRgb *>(colour.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb c = in[x];
            const int r = qRed(c), g = qGreen(c), b = qBlue(c);
            if (bits <= 8) {
                const QRgb key = c | 0xFF000000;
                auto found = nearest.constFind(key);
                if (found == nearest.cend())
                    found = nearest.insert(key, NearestPaletteIndex(entries, key));
                const int bit = x * bits;
                // OR-ed into a zeroed row, using the same bit order DecodeIconBlock reads.
                row[bit / 8] = char(quint8(row[bit / 8]) | found.value() << (8 - bits - bit % 8));
            } else if (bits == 16) {
                // Orange (255, 128, 0) packs as 31 << 10 | 16 << 5 at 15 bits, and as 31 << 11 |
                // 32 << 5 at 16 bits, since green keeps 6 bits there.
                const quint16 v = format == TPixelFormat::pf15bit
                                      ? quint16((r >> 3) << 10 | (g >> 3) << 5 | b >> 3)
                                      : quint16((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
                row[2 * x] = char(v);
                row[2 * x + 1] = char(v >> 8);
            } else {
                char *p = row + qint64(x) * (bits / 8);
                p[0] = char(b);
                p[1] = char(g);
                p[2] = char(r);
                // Only a 32-bit block keeps alpha; a 24-bit pixel is three bytes.
                if (bits == 32)
                    p[3] = char(qAlpha(c));
            }
            // mask.valid leaves the bits clear where a mask is null or smaller than the image.
            if (mask.valid(x, y) && IconMaskSet(mask, x, y))
                maskRow[x / 8] = char(quint8(maskRow[x / 8]) | 0x80 >> (x % 8));
        }
    }
    // Laid out as header, table or masks, pixels, then mask, which gives the offsets
    // InspectIconBlock expects for a 40-byte header.
    return header + table + pixels + andMask;
}
