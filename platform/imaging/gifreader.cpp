#include "platform/imaging/gifreader.h"

#include "platform/imaging/imagingerror.h"
#include "platform/imaging/largememory.h"
#include "platform/imaging/progress.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <gif_lib.h>
#include <memory>
#include <vector>

namespace imaging::detail {

using vips::VImage;

namespace {

struct Source
{
    const unsigned char *data;
    qint64 size;
    qint64 at;
};

int readSource(GifFileType *gif, GifByteType *to, int wanted)
{
    auto *source = static_cast<Source *>(gif->UserData);
    const int n = int(std::clamp<qint64>(source->size - source->at, 0, wanted));
    std::memcpy(to, source->data + source->at, size_t(n));
    source->at += n;
    return n;
}

struct Closer
{
    void operator()(GifFileType *gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

[[noreturn]] void damaged(int error)
{
    const char *text = GifErrorString(error);
    throw ImagingError(Failure::Corrupt, QStringLiteral("GIF: %1").arg(QString::fromUtf8(text ? text : "?")));
}

using Colour = std::array<unsigned char, 4>;

// The records up to the first picture's descriptor; the transparent colour
// its graphic control extension names, or -1.
int readToFirstPicture(GifFileType *gif)
{
    int transparent = -1;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR)
            damaged(gif->Error);
        if (type == IMAGE_DESC_RECORD_TYPE)
            break;
        if (type != EXTENSION_RECORD_TYPE)
            throw ImagingError(Failure::Corrupt, QStringLiteral("GIF: no picture"));
        int code = 0;
        GifByteType *block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
            damaged(gif->Error);
        if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
            transparent = block[1] & 1 ? block[4] : -1;
        while (block)
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
                damaged(gif->Error);
    }
    if (DGifGetImageDesc(gif) == GIF_ERROR)
        damaged(gif->Error);
    return transparent;
}

// giflib on a GIF's bytes, read up to its first picture's data.
class Decoder
{
public:
    explicit Decoder(const QByteArray &bytes)
        : m_source{reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size(), 0}
    {
        int error = 0;
        m_gif.reset(DGifOpen(&m_source, readSource, &error));
        if (!m_gif)
            damaged(error);
        if (m_gif->SWidth <= 0 || m_gif->SHeight <= 0)
            throw ImagingError(Failure::Corrupt, QStringLiteral("empty picture"));
        m_transparent = readToFirstPicture(m_gif.get());
    }
    Decoder(const Decoder &) = delete;
    Decoder &operator=(const Decoder &) = delete;

    const GifFileType &gif() const { return *m_gif; }
    const GifImageDesc &frame() const { return m_gif->Image; }
    int transparent() const { return m_transparent; }
    // Where the picture's data blocks begin: giflib has just read the code
    // size before them.
    qint64 dataStart() const { return m_source.at; }

    // The picture's next row as the file keeps them.
    void readRow(GifPixelType *to)
    {
        if (DGifGetLine(m_gif.get(), to, m_gif->Image.Width) == GIF_ERROR)
            damaged(m_gif->Error);
    }

private:
    Source m_source;
    std::unique_ptr<GifFileType, Closer> m_gif;
    int m_transparent = -1;
};

// Sums of the boxes of the shrunk rows still being filled, each row handed
// to the picture and dropped once all its rows of the file are in.
class Shrinker
{
public:
    Shrinker(VImage &out, int screenWidth, int screenHeight, int factor)
        : m_out(out), m_width(screenWidth), m_height(screenHeight), m_factor(factor), m_bands(out.bands()),
          m_open(size_t(out.height())), m_seen(size_t(out.height()), 0)
    {
    }

    // Adds screen row y, of which columns from..to-1 are colours (the rest
    // of the row clear).
    void addRow(int y, const Colour *colours, int from, int to)
    {
        const int oy = y / m_factor;
        std::vector<quint32> &sums = m_open[size_t(oy)];
        if (sums.empty())
            sums.assign(size_t(m_out.width()) * m_bands, 0);
        for (int x = from; x < to; ++x) {
            quint32 *box = sums.data() + size_t(x / m_factor) * m_bands;
            for (int b = 0; b < m_bands; ++b)
                box[b] += colours[x - from][b];
        }
        const int rows = std::min(m_factor, m_height - oy * m_factor);
        if (++m_seen[size_t(oy)] == rows)
            finish(oy, rows);
    }

private:
    void finish(int oy, int rows)
    {
        std::vector<quint32> sums;
        sums.swap(m_open[size_t(oy)]);
        auto *dst = VIPS_IMAGE_ADDR(m_out.get_image(), 0, oy);
        for (int ox = 0; ox < m_out.width(); ++ox) {
            const quint32 n = quint32(std::min(m_factor, m_width - ox * m_factor) * rows);
            for (int b = 0; b < m_bands; ++b)
                dst[ox * m_bands + b] =
                    static_cast<unsigned char>((sums[size_t(ox) * m_bands + b] + n / 2) / n);
        }
    }

    VImage &m_out;
    const int m_width, m_height, m_factor, m_bands;
    std::vector<std::vector<quint32>> m_open;
    std::vector<int> m_seen;
};

VImage newPicture(int width, int height, int bands)
{
    VImage out(vips_image_new_memory());
    vips_image_init_fields(out.get_image(), width, height, bands, VIPS_FORMAT_UCHAR, VIPS_CODING_NONE,
                           VIPS_INTERPRETATION_sRGB, 1.0, 1.0);
    if (vips_image_write_prepare(out.get_image()))
        throw ImagingError(Failure::TooLarge, QStringLiteral("%1 x %2").arg(width).arg(height));
    return out;
}

// The most pixels that many bytes of LZW codes can stand for. Each code is
// at least codeSize + 1 bits wide (counted as at most the 12 bits of the
// widest code); the n-th code since the table was last cleared stands for
// at most n pixels (each entry is an earlier one and one pixel more), and
// no code for more than the table's 4096 entries.
qint64 mostPixels(qint64 bytes, int codeSize)
{
    constexpr qint64 kLongest = 4096;
    const qint64 codes = bytes * 8 / std::min(codeSize + 1, 12);
    const qint64 growing = std::min(codes, kLongest);
    return growing * (growing + 1) / 2 + (codes - growing) * kLongest;
}

// The most memory the sums of shrunk rows still being filled may take.
constexpr qint64 kMostOpenSums = qint64(8) << 20;

// An interlaced picture's four passes: the first row of each and the
// step between its rows.
constexpr int kPassFirst[] = {0, 4, 2, 1}, kPassStep[] = {8, 8, 4, 2};

int passOf(int y)
{
    return y % 8 == 0 ? 0 : y % 8 == 4 ? 1 : y % 2 == 0 ? 2 : 3;
}

int rowsInPass(int pass, int height)
{
    return std::max(0, (height - kPassFirst[pass] + kPassStep[pass] - 1) / kPassStep[pass]);
}

// A GIF opened at its first picture's data, with everything known before a
// pixel is decoded checked: a picture that covers nothing of its screen, or
// whose data ends too soon to fill it, is refused here, so a tiny file that
// claims a huge screen costs nothing.
class FirstPicture
{
public:
    explicit FirstPicture(const QByteArray &bytes) : m_bytes(bytes), m_decoder(m_bytes)
    {
        width = m_decoder.gif().SWidth;
        height = m_decoder.gif().SHeight;
        const GifImageDesc &frame = m_decoder.frame();
        // The picture's part of the screen. The rest is as libvips shows it:
        // clear where the file has a transparent colour, else black.
        left = std::clamp(frame.Left, 0, width);
        right = std::clamp(frame.Left + frame.Width, left, width);
        top = std::clamp(frame.Top, 0, height);
        bottom = std::clamp(frame.Top + frame.Height, top, height);
        if (left == right || top == bottom)
            throw ImagingError(Failure::Corrupt, QStringLiteral("GIF: the picture covers nothing of its screen"));
        checkDataFills();
        const int transparent = m_decoder.transparent();
        clear = transparent >= 0;
        const ColorMapObject *map = frame.ColorMap ? frame.ColorMap : m_decoder.gif().SColorMap;
        for (int i = 0; i < 256; ++i) {
            // Without a colour table the codes are taken as greys.
            const GifColorType c = map && i < map->ColorCount
                                       ? map->Colors[i]
                                       : GifColorType{GifByteType(i), GifByteType(i), GifByteType(i)};
            colours[size_t(i)] = i == transparent ? Colour{0, 0, 0, 0} : Colour{c.Red, c.Green, c.Blue, 255};
        }
    }

    bool interlaced() const { return m_decoder.frame().Interlace; }

    // Decodes the picture, handing each of its rows on the screen to put(y,
    // pixels of columns left..right-1), each pixel its code's entry of
    // table; progress goes to the caller's ProgressScope. The rows come in
    // the file's order, or from top to bottom when topDown is set: an
    // interlaced picture's passes are then read side by side, each by a
    // decoder of its own moved past the passes before it, which costs the
    // decoding of about as many rows again and holds nothing more.
    template <typename Pixel, typename Put>
    void decode(const std::array<Pixel, 256> &table, bool topDown, Put put)
    {
        const GifImageDesc &frame = m_decoder.frame();
        const int rows = frame.Height;
        std::vector<GifPixelType> line(size_t(frame.Width));
        std::vector<Pixel> row(size_t(right - left));
        ProgressScope *scope = ProgressScope::current();
        int done = 0, work = rows;
        const auto read = [&](Decoder &decoder) {
            decoder.readRow(line.data());
            if (scope && ++done % 64 == 0 && !scope->report(int(qint64(done) * 100 / work)))
                throw ImagingError(Failure::Aborted);
        };
        const auto hand = [&](int y) {
            if (frame.Top + y < top || frame.Top + y >= bottom)
                return;
            for (int x = left; x < right; ++x)
                row[size_t(x - left)] = table[line[size_t(x - frame.Left)]];
            put(frame.Top + y, row.data());
        };
        if (!frame.Interlace) {
            for (int y = 0; y < rows; ++y) {
                read(m_decoder);
                hand(y);
            }
            return;
        }
        if (!topDown) {
            for (int pass = 0; pass < 4; ++pass)
                for (int y = kPassFirst[pass]; y < rows; y += kPassStep[pass]) {
                    read(m_decoder);
                    hand(y);
                }
            return;
        }
        std::array<std::unique_ptr<Decoder>, 4> passes;
        for (int pass = 1, before = rowsInPass(0, rows); pass < 4; before += rowsInPass(pass++, rows)) {
            if (rowsInPass(pass, rows) == 0)
                continue;
            passes[size_t(pass)] = std::make_unique<Decoder>(m_bytes);
            work += before;
            for (int i = 0; i < before; ++i)
                read(*passes[size_t(pass)]);
        }
        for (int y = 0; y < rows; ++y) {
            const int pass = passOf(y);
            read(pass == 0 ? m_decoder : *passes[size_t(pass)]);
            hand(y);
        }
    }

    int width = 0, height = 0;
    int left = 0, right = 0, top = 0, bottom = 0;
    bool clear = false;
    std::array<Colour, 256> colours{};

private:
    // Walks the picture's data blocks without decoding them.
    void checkDataFills() const
    {
        const auto *p = reinterpret_cast<const unsigned char *>(m_bytes.constData());
        const qint64 size = m_bytes.size();
        qint64 at = m_decoder.dataStart(), bytes = 0;
        if (at < 1 || at > size)
            throw ImagingError(Failure::Corrupt, QStringLiteral("GIF: no picture data"));
        const int codeSize = p[at - 1];
        for (;;) {
            if (at >= size || at + 1 + p[at] > size)
                throw ImagingError(Failure::Corrupt, QStringLiteral("GIF: the picture's data is cut off"));
            const int n = p[at];
            at += 1 + n;
            if (n == 0)
                break;
            bytes += n;
        }
        const GifImageDesc &frame = m_decoder.frame();
        if (mostPixels(bytes, codeSize) < qint64(frame.Width) * frame.Height)
            throw ImagingError(Failure::Corrupt, QStringLiteral("GIF: the picture's data is cut off"));
    }

    const QByteArray m_bytes;
    Decoder m_decoder;
};

} // namespace

VImage readGif(const QByteArray &bytes, int factor)
{
    if (factor < 1)
        throw ImagingError(Failure::Corrupt, QStringLiteral("empty picture"));
    FirstPicture picture(bytes);
    const int width = picture.width, height = picture.height;
    VImage out = newPicture((width + factor - 1) / factor, (height + factor - 1) / factor, picture.clear ? 4 : 3);
    // An interlaced picture's rows in the file's order keep every shrunk
    // row open from the third pass on; past a few megabytes of sums the
    // rows are read from top to bottom instead.
    const qint64 openSums = qint64(out.width()) * out.height() * out.bands() * qint64(sizeof(quint32));
    const bool topDown = factor > 1 && picture.interlaced() && openSums > kMostOpenSums;
    Shrinker shrinker(out, width, height, factor);
    picture.decode(picture.colours, topDown,
                   [&](int y, const Colour *row) { shrinker.addRow(y, row, picture.left, picture.right); });
    // The rows the picture leaves clear, once it is known to be whole.
    for (int y = 0; y < picture.top; ++y)
        shrinker.addRow(y, nullptr, 0, 0);
    for (int y = picture.bottom; y < height; ++y)
        shrinker.addRow(y, nullptr, 0, 0);
    return out;
}

VImage readGifOnWhite(const QByteArray &bytes)
{
    FirstPicture picture(bytes);
    const int width = picture.width, height = picture.height, left = picture.left, right = picture.right;
    using Rgb = std::array<unsigned char, 3>;
    static_assert(sizeof(Rgb) == 3, "rows of pixels are copied whole");
    std::array<Rgb, 256> onWhite{};
    for (size_t i = 0; i < onWhite.size(); ++i) {
        const Colour &c = picture.colours[i];
        onWhite[i] = c[3] ? Rgb{c[0], c[1], c[2]} : Rgb{255, 255, 255};
    }
    VImage out = newRgbMemory(width, height);
    unsigned char *pixels = pixelData(out);
    const size_t stride = size_t(width) * 3;
    // Each row straight into its place, whatever order the file keeps the
    // rows in: no second picture.
    picture.decode(onWhite, false, [&](int y, const Rgb *row) {
        std::memcpy(pixels + size_t(y) * stride + size_t(left) * 3, row, size_t(right - left) * 3);
    });
    // What the picture leaves of the screen, once it is known to be whole.
    const int background = picture.clear ? 255 : 0;
    for (int y = 0; y < height; ++y) {
        unsigned char *row = pixels + size_t(y) * stride;
        if (y < picture.top || y >= picture.bottom) {
            std::memset(row, background, stride);
        } else {
            std::memset(row, background, size_t(left) * 3);
            std::memset(row + size_t(right) * 3, background, size_t(width - right) * 3);
        }
    }
    return out;
}

} // namespace imaging::detail
