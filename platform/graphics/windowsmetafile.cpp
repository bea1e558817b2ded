#include "platform/graphics/windowsmetafile.h"

#include "platform/core/cp949.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/ipa.h>
#include <libwmf/macro.h>
#include <libwmf/svg.h>
#include <type_traits>
#include <utility>

namespace {

constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr std::uint32_t kEmfHeaderType = 1;
constexpr std::uint32_t kEmfSignature = 0x464D4520; // " EMF"
constexpr int kPixelsPerInch = 96;
// A conversion that takes longer than this is given up.
constexpr qint64 kConvertMillis = 3000;
// What libwmf may hold at once while converting one picture.
constexpr std::size_t kWmfMemory = 256u * 1024 * 1024;

std::uint32_t u32(const QByteArray &b, qsizetype at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

std::int32_t i32(const QByteArray &b, qsizetype at)
{
    return static_cast<std::int32_t>(u32(b, at));
}

std::uint16_t u16(const QByteArray &b, qsizetype at)
{
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                      (static_cast<unsigned char>(b[at + 1]) << 8));
}

std::int16_t i16(const QByteArray &b, qsizetype at)
{
    return static_cast<std::int16_t>(u16(b, at));
}

// A declared extent in pixels, computed wide so no stored value overflows;
// 0 when it is empty, negative or past the limit.
int side(std::int64_t units, std::int64_t unitsPerInch)
{
    if (units <= 0 || unitsPerInch <= 0)
        return 0;
    const std::int64_t pixels = (units * kPixelsPerInch + unitsPerInch / 2) / unitsPerInch;
    return pixels > 0 && pixels <= WindowsMetafile::MaxSide ? static_cast<int>(pixels) : 0;
}

// libwmf allocates through these, so one picture can never take more than
// kWmfMemory; each block carries its size in front of it.
struct WmfBudget
{
    std::size_t used = 0;
};

void *wmfMalloc(void *context, std::size_t size)
{
    auto *budget = static_cast<WmfBudget *>(context);
    if (size > kWmfMemory - budget->used)
        return nullptr;
    auto *block = static_cast<std::size_t *>(std::malloc(size + sizeof(std::max_align_t)));
    if (!block)
        return nullptr;
    *block = size;
    budget->used += size;
    return reinterpret_cast<char *>(block) + sizeof(std::max_align_t);
}

void wmfFree(void *context, void *mem)
{
    if (!mem)
        return;
    auto *block = reinterpret_cast<std::size_t *>(static_cast<char *>(mem) - sizeof(std::max_align_t));
    static_cast<WmfBudget *>(context)->used -= *block;
    std::free(block);
}

void *wmfRealloc(void *context, void *mem, std::size_t size)
{
    if (!mem)
        return wmfMalloc(context, size);
    auto *block = reinterpret_cast<std::size_t *>(static_cast<char *>(mem) - sizeof(std::max_align_t));
    void *fresh = wmfMalloc(context, size);
    if (fresh) {
        std::memcpy(fresh, mem, std::min(*block, size));
        wmfFree(context, mem);
    }
    return fresh;
}

struct WmfStatus
{
    QElapsedTimer timer;
};

// A non-zero answer ends the conversion.
int wmfProgress(void *context, float)
{
    return static_cast<WmfStatus *>(context)->timer.elapsed() > kConvertMillis ? 1 : 0;
}

// libwmf measures text with the 13 standard PostScript faces and refuses to
// start without them; they are found as the Liberation faces of the same
// metrics (the SVG it writes names fonts, it draws no glyphs).
#define VL_LIBERATION "/usr/share/fonts/truetype/liberation/Liberation"
wmfMapping kPostScriptFaces[] = {
    {const_cast<char *>("Times-Roman"), const_cast<char *>(VL_LIBERATION "Serif-Regular.ttf"),
     FT_ENCODING_NONE},
    {const_cast<char *>("Times-Italic"), const_cast<char *>(VL_LIBERATION "Serif-Italic.ttf"),
     FT_ENCODING_NONE},
    {const_cast<char *>("Times-Bold"), const_cast<char *>(VL_LIBERATION "Serif-Bold.ttf"), FT_ENCODING_NONE},
    {const_cast<char *>("Times-BoldItalic"), const_cast<char *>(VL_LIBERATION "Serif-BoldItalic.ttf"),
     FT_ENCODING_NONE},
    {const_cast<char *>("Helvetica"), const_cast<char *>(VL_LIBERATION "Sans-Regular.ttf"), FT_ENCODING_NONE},
    {const_cast<char *>("Helvetica-Oblique"), const_cast<char *>(VL_LIBERATION "Sans-Italic.ttf"),
     FT_ENCODING_NONE},
    {const_cast<char *>("Helvetica-Bold"), const_cast<char *>(VL_LIBERATION "Sans-Bold.ttf"),
     FT_ENCODING_NONE},
    {const_cast<char *>("Helvetica-BoldOblique"), const_cast<char *>(VL_LIBERATION "Sans-BoldItalic.ttf"),
     FT_ENCODING_NONE},
    {const_cast<char *>("Courier"), const_cast<char *>(VL_LIBERATION "Mono-Regular.ttf"), FT_ENCODING_NONE},
    {const_cast<char *>("Courier-Oblique"), const_cast<char *>(VL_LIBERATION "Mono-Italic.ttf"),
     FT_ENCODING_NONE},
    {const_cast<char *>("Courier-Bold"), const_cast<char *>(VL_LIBERATION "Mono-Bold.ttf"), FT_ENCODING_NONE},
    {const_cast<char *>("Courier-BoldOblique"), const_cast<char *>(VL_LIBERATION "Mono-BoldItalic.ttf"),
     FT_ENCODING_NONE},
    {const_cast<char *>("Symbol"), const_cast<char *>(VL_LIBERATION "Sans-Regular.ttf"), FT_ENCODING_NONE},
    {const_cast<char *>("ZapfDingbats"), const_cast<char *>(VL_LIBERATION "Sans-Regular.ttf"),
     FT_ENCODING_NONE},
    {nullptr, nullptr, FT_ENCODING_NONE},
};
#undef VL_LIBERATION

// libwmf's SVG device writes every colour as the nearest of the SVG colour
// names (a pink #D6608C came out "palevioletred", #DB7093), and it writes
// a text's bytes as they stand, so one "&", "<" or Korean character left
// the whole document unreadable.  The device is kept for everything else;
// each of its drawing calls is wrapped, and what the call wrote is mended
// at once: the names put back as the exact colours of the brush, pen, text
// or pixel it drew with, the characters written as XML text.  The
// document goes into our own stream, which holds it to
// WindowsMetafile::MaxSvgBytes.
struct WmfSvgOutput
{
    wmfStream stream{};
    QByteArray text;
    bool tooLong = false;
    // The SVG device's own calls, which the wrappers hand on to.
    wmfFunctionReference device{};
};

int svgPut(char *piece, void *context)
{
    auto *out = static_cast<WmfSvgOutput *>(context);
    const auto length = static_cast<qsizetype>(std::strlen(piece));
    if (out->tooLong || length > WindowsMetafile::MaxSvgBytes - out->text.size()) {
        out->tooLong = true;
        return EOF;
    }
    out->text.append(piece, length);
    return 0;
}

int svgReset(void *context)
{
    auto *out = static_cast<WmfSvgOutput *>(context);
    out->text.clear();
    out->tooLong = false;
    return 0;
}

QByteArray hexColour(const wmfRGB &rgb)
{
    return '#' + QByteArray::number((rgb.r << 16) | (rgb.g << 8) | rgb.b, 16).rightJustified(6, '0');
}

// Every "fill:name" and "stroke:name" in text[from, to) with the name
// replaced by the colour given ("none" stays).
void putColoursBack(QByteArray &text, qsizetype from, qsizetype to, const wmfRGB &fill, const wmfRGB &stroke)
{
    for (const auto &[key, colour] : {std::pair{QByteArrayView("fill:"), hexColour(fill)},
                                      std::pair{QByteArrayView("stroke:"), hexColour(stroke)}}) {
        for (qsizetype at = text.indexOf(key, from); at >= 0 && at < to; at = text.indexOf(key, at)) {
            at += key.size();
            qsizetype end = at;
            while (end < to && text[end] >= 'a' && text[end] <= 'z')
                ++end;
            if (end == at || QByteArrayView(text).sliced(at, end - at) == "none")
                continue;
            text.replace(at, end - at, colour);
            to += colour.size() - (end - at);
        }
    }
}

// The characters of the text element written from `from` on, as XML
// text: libwmf writes the record's bytes as they stand, in the font's
// character set, which is the Korean code page for every font but those
// that say ANSI.  They stand between its start tag and "</text>".
void charactersAsXml(QByteArray &text, qsizetype from, const wmfFont *font)
{
    constexpr unsigned kAnsiCharset = 0;
    const qsizetype open = text.indexOf('>', from);
    const qsizetype close = text.lastIndexOf("</text>");
    if (open < 0 || close <= open)
        return;
    const QByteArray bytes = text.mid(open + 1, close - open - 1);
    QString characters =
        font && WMF_FONT_CHARSET(font) == kAnsiCharset ? QString::fromLatin1(bytes) : decodeCp949(bytes);
    // XML holds no control characters.
    characters.removeIf([](QChar c) { return c.unicode() < 0x20; });
    text.replace(open + 1, close - open - 1, characters.toHtmlEscaped().toUtf8());
}

const wmfRGB &fillOf(const wmfDrawText_t *text)
{
    return *WMF_DC_TEXTCOLOR(text->dc);
}

const wmfRGB &fillOf(const wmfDrawPixel_t *pixel)
{
    return pixel->color;
}

template <typename Arg> const wmfRGB &fillOf(const Arg *shape)
{
    return *WMF_BRUSH_COLOR(WMF_DC_BRUSH(shape->dc));
}

template <typename Arg> using WmfDraw = void (*)(wmfAPI *, Arg *);

template <typename Arg, WmfDraw<Arg> wmfFunctionReference::*Call> void withOwnColours(wmfAPI *api, Arg *arg)
{
    auto *out = static_cast<WmfSvgOutput *>(WMF_SVG_GetData(api)->out->context);
    const qsizetype from = out->text.size();
    (out->device.*Call)(api, arg);
    const wmfRGB &pen = *WMF_PEN_COLOR(WMF_DC_PEN(arg->dc));
    if constexpr (std::is_same_v<Arg, wmfDrawText_t>) {
        // Only the start tag: the characters may spell "fill:" themselves.
        const qsizetype tagEnd = out->text.indexOf('>', from);
        putColoursBack(out->text, from, tagEnd < 0 ? out->text.size() : tagEnd, fillOf(arg), pen);
        charactersAsXml(out->text, from, WMF_DC_FONT(arg->dc));
    } else {
        putColoursBack(out->text, from, out->text.size(), fillOf(arg), pen);
    }
}

// The SVG device of api with its drawing calls wrapped, writing into out.
void useOwnColours(wmfAPI *api, WmfSvgOutput &out)
{
    using F = wmfFunctionReference;
    auto *calls = static_cast<F *>(api->function_reference);
    out.device = *calls;
    calls->draw_pixel = withOwnColours<wmfDrawPixel_t, &F::draw_pixel>;
    calls->draw_pie = withOwnColours<wmfDrawArc_t, &F::draw_pie>;
    calls->draw_chord = withOwnColours<wmfDrawArc_t, &F::draw_chord>;
    calls->draw_arc = withOwnColours<wmfDrawArc_t, &F::draw_arc>;
    calls->draw_ellipse = withOwnColours<wmfDrawArc_t, &F::draw_ellipse>;
    calls->draw_line = withOwnColours<wmfDrawLine_t, &F::draw_line>;
    calls->poly_line = withOwnColours<wmfPolyLine_t, &F::poly_line>;
    calls->draw_polygon = withOwnColours<wmfPolyLine_t, &F::draw_polygon>;
    calls->draw_polypolygon = withOwnColours<wmfPolyPoly_t, &F::draw_polypolygon>;
    calls->draw_rectangle = withOwnColours<wmfDrawRectangle_t, &F::draw_rectangle>;
    calls->draw_text = withOwnColours<wmfDrawText_t, &F::draw_text>;
    out.stream.context = &out;
    out.stream.sputs = svgPut;
    out.stream.reset = svgReset;
    WMF_SVG_GetData(api)->out = &out.stream;
}

} // namespace

QByteArray wmfToSvg(const QByteArray &bytes)
{
    WmfBudget budget;
    wmfAPI_Options options{};
    options.context = &budget;
    options.malloc = wmfMalloc;
    options.realloc = wmfRealloc;
    options.free = wmfFree;
    options.function = wmf_svg_function;
    options.font.ps = kPostScriptFaces;
    const unsigned long flags = WMF_OPT_ALLOC | WMF_OPT_FUNCTION | WMF_OPT_FONTMAP | WMF_OPT_IGNORE_NONFATAL |
                                WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
    wmfAPI *api = nullptr;
    if (wmf_api_create(&api, flags, &options) != wmf_E_None) {
        if (api)
            wmf_api_destroy(api);
        return {};
    }
    WmfStatus status;
    status.timer.start();
    wmf_status_function(api, &status, wmfProgress);
    QByteArray svg;
    // libwmf reads the bytes in place and never writes them.
    auto *data = reinterpret_cast<unsigned char *>(const_cast<char *>(bytes.constData()));
    wmfD_Rect bbox{};
    if (wmf_mem_open(api, data, static_cast<long>(bytes.size())) == wmf_E_None) {
        if (wmf_scan(api, 0, &bbox) == wmf_E_None) {
            // The scan finds where the drawing has ink, in points; a
            // placeable file's header gives its frame, margins included, so
            // a picture with space around its drawing keeps that space.
            const float unitsPerInch =
                bytes.size() >= 22 && u32(bytes, 0) == kPlaceableKey ? u16(bytes, 14) : 0;
            if (unitsPerInch > 0 && i16(bytes, 10) > i16(bytes, 6) && i16(bytes, 12) > i16(bytes, 8)) {
                const float toPoints = 72.0f / unitsPerInch;
                bbox.TL.x = i16(bytes, 6) * toPoints;
                bbox.TL.y = i16(bytes, 8) * toPoints;
                bbox.BR.x = i16(bytes, 10) * toPoints;
                bbox.BR.y = i16(bytes, 12) * toPoints;
            }
            wmf_svg_t *device = WMF_SVG_GetData(api);
            unsigned int width = 0;
            unsigned int height = 0;
            wmf_display_size(api, &width, &height, kPixelsPerInch, kPixelsPerInch);
            if (width > 0 && height > 0 && width <= WindowsMetafile::MaxSide &&
                height <= WindowsMetafile::MaxSide) {
                WmfSvgOutput out;
                useOwnColours(api, out);
                device->bbox = bbox;
                device->width = width;
                device->height = height;
                // Exact colours and UTF-8 may make the mended text a little
                // longer than what the stream took.
                if (wmf_play(api, 0, &bbox) == wmf_E_None && !out.tooLong &&
                    out.text.size() <= WindowsMetafile::MaxSvgBytes)
                    svg = out.text;
                device->out = nullptr;
            }
        }
        wmf_mem_close(api);
    }
    wmf_api_destroy(api);
    return svg;
}

// The bytes as the converter gets them: it reads the description the
// header points at up to a zero, even when the header counts no
// characters, wherever that lies.  A description that is not wholly inside
// the header record with its two ends is left out (count and place 0); it
// is never drawn.
QByteArray withSafeDescription(const QByteArray &bytes)
{
    constexpr qsizetype kCount = 60;
    constexpr qsizetype kOffset = 64;
    constexpr std::uint32_t kHeaderSize = 88;
    if (bytes.size() < kHeaderSize)
        return bytes;
    const std::uint64_t record =
        std::min<std::uint64_t>(u32(bytes, 4), static_cast<std::uint64_t>(bytes.size()));
    const std::uint64_t count = u32(bytes, kCount);
    const std::uint64_t offset = u32(bytes, kOffset);
    // The description is two texts, each ended by a zero (the program's
    // name and the picture's); it is kept when both end inside it.
    if (count > 0 && offset >= kHeaderSize && offset + 2 * count <= record) {
        qsizetype zeros = 0;
        for (std::uint64_t i = 0; i < count; ++i)
            zeros += u16(bytes, static_cast<qsizetype>(offset + 2 * i)) == 0;
        if (zeros >= 2 && u16(bytes, static_cast<qsizetype>(offset + 2 * (count - 1))) == 0)
            return bytes;
    }
    if (count == 0 && offset == 0)
        return bytes;
    QByteArray safe = bytes;
    std::fill(safe.begin() + kCount, safe.begin() + kOffset + 4, '\0');
    return safe;
}

QByteArray emfToSvg(const QByteArray &original, QSize size)
{
    const QByteArray bytes = withSafeDescription(original);
    // No namespace prefix: plain SVG elements, and the converter keeps no
    // copy of a prefix that it would never free.
    generatorOptions options{};
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    options.imgWidth = size.width();
    options.imgHeight = size.height();
    char *out = nullptr;
    std::size_t length = 0;
    // The converter reads the bytes in place and never writes them.
    const int ok = emf2svg(const_cast<char *>(bytes.constData()), static_cast<std::size_t>(bytes.size()),
                           &out, &length, &options);
    QByteArray svg;
    if (ok && out && length <= static_cast<std::size_t>(WindowsMetafile::MaxSvgBytes))
        svg = QByteArray(out, static_cast<qsizetype>(length));
    std::free(out);
    return svg;
}

std::unique_ptr<WindowsMetafile> WindowsMetafile::fromBytes(const QByteArray &bytes)
{
    if (bytes.size() > MaxFileBytes)
        return nullptr;
    if (bytes.size() >= 88 && u32(bytes, 0) == kEmfHeaderType && u32(bytes, 40) == kEmfSignature) {
        // The frame, in hundredths of a millimetre, is the picture's size.
        const std::int64_t width = std::int64_t{i32(bytes, 32)} - i32(bytes, 24);
        const std::int64_t height = std::int64_t{i32(bytes, 36)} - i32(bytes, 28);
        const QSize declared(side(width, 2540), side(height, 2540));
        if (declared.isEmpty())
            return nullptr;
        return std::unique_ptr<WindowsMetafile>(
            new WindowsMetafile(bytes, WindowsMetafileKind::Emf, declared));
    }
    if (bytes.size() >= 22 + 18 && u32(bytes, 0) == kPlaceableKey) {
        const std::int64_t width = std::int64_t{i16(bytes, 10)} - i16(bytes, 6);
        const std::int64_t height = std::int64_t{i16(bytes, 12)} - i16(bytes, 8);
        const std::uint16_t unitsPerInch = u16(bytes, 14);
        const QSize declared(side(width, unitsPerInch), side(height, unitsPerInch));
        if (declared.isEmpty())
            return nullptr;
        return std::unique_ptr<WindowsMetafile>(
            new WindowsMetafile(bytes, WindowsMetafileKind::Wmf, declared));
    }
    // A WMF without the placeable header: a memory or disk metafile whose
    // header is nine words long; its size is known only once converted.
    const std::uint16_t type = bytes.size() >= 18 ? u16(bytes, 0) : 0;
    if ((type == 1 || type == 2) && u16(bytes, 2) == 9)
        return std::unique_ptr<WindowsMetafile>(new WindowsMetafile(bytes, WindowsMetafileKind::Wmf, {}));
    return nullptr;
}

WindowsMetafile::WindowsMetafile(QByteArray bytes, WindowsMetafileKind kind, QSize declared)
    : m_bytes(std::move(bytes)), m_kind(kind), m_declared(declared)
{
}

WindowsMetafile::~WindowsMetafile() = default;

const QSvgRenderer *WindowsMetafile::renderer() const
{
    if (!m_converted) {
        m_converted = true;
        const QByteArray svg =
            m_kind == WindowsMetafileKind::Emf ? emfToSvg(m_bytes, m_declared) : wmfToSvg(m_bytes);
        if (!svg.isEmpty()) {
            auto renderer = std::make_shared<QSvgRenderer>(svg);
            const QSize own = renderer->defaultSize();
            if (renderer->isValid() && own.width() <= MaxSide && own.height() <= MaxSide)
                m_renderer = std::move(renderer);
        }
    }
    return m_renderer.get();
}

QSize WindowsMetafile::size() const
{
    if (!m_declared.isEmpty())
        return m_declared;
    const QSvgRenderer *svg = renderer();
    return svg ? svg->defaultSize() : QSize();
}

void WindowsMetafile::draw(QPainter &painter, const QRect &target) const
{
    if (target.isEmpty())
        return;
    if (const QSvgRenderer *svg = renderer())
        const_cast<QSvgRenderer *>(svg)->render(&painter, QRectF(target));
}

std::unique_ptr<MetafilePicture> WindowsMetafile::clone() const
{
    // The copy shares the converted drawing: it is never changed once made.
    auto copy = std::unique_ptr<WindowsMetafile>(new WindowsMetafile(m_bytes, m_kind, m_declared));
    copy->m_converted = m_converted;
    copy->m_renderer = m_renderer;
    return copy;
}
