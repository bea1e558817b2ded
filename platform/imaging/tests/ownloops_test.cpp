/*
 * Checks the imaging operations that run as loops of their own against libvips. Each operation's
 * pixels must match a libvips chain or a plain reference loop, pixel for pixel, on the whole
 * picture and inside an elliptic region. Inputs are seeded uniform noise, so every run sees the
 * same pixels. differing counts the pixels where any band disagrees, and each check expects zero.
 * Further tests cover whole-factor shrinking, reuse of large pixel buffers, the threads a pass
 * starts (counted by wrapping pthread_create), GLib-seeded noise and oil painting.
 */
#include "platform/core/cores.h"
#include "platform/imaging/bands.h"
#include "platform/imaging/colour.h"
#include "platform/imaging/combine.h"
#include "platform/imaging/filters.h"
#include "platform/imaging/geometry.h"
#include "platform/imaging/largememory.h"
#include "platform/imaging/region.h"

#include <algorithm>
#include <atomic>
#include <dlfcn.h>
#include <functional>
#include <gtest/gtest.h>
#include <pthread.h>
#include <random>
#include <sched.h>

using namespace imaging;
using vips::VImage;

namespace {

// Uniform noise: every byte value turns up, so rounding at each step of a
// float chain gets tried.
VImage noise(int width, int height)
{
    // The fixed seed gives the same picture on every call of the same size. Taking the top 8 bits
    // of each 32-bit draw spreads the bytes evenly over 0 to 255.
    std::mt19937 random(36);
    std::vector<unsigned char> bytes(size_t(width) * height * 3);
    for (unsigned char &b : bytes)
        b = static_cast<unsigned char>(random() >> 24);
    // new_from_memory only points at bytes, which dies on return, so copy_memory renders the
    // sRGB-tagged copy into libvips' own memory first.
    return VImage::new_from_memory(bytes.data(), bytes.size(), width, height, 3, VIPS_FORMAT_UCHAR)
        .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB))
        .copy_memory();
}

VImage toUchar(const VImage &in)
{
    // libvips' cast truncates floats, which is why the chains add 0.5 first: 12.7 + 0.5 = 13.2
    // becomes 13, rounding to nearest.
    return in.format() == VIPS_FORMAT_UCHAR ? in : in.cast(VIPS_FORMAT_UCHAR);
}

VImage luma(const VImage &in)
{
    // Float brightness with the 0.299 / 0.587 / 0.114 weights; callers add 0.5 and cast to round
    // it.
    return in[0] * 0.299 + in[1] * 0.587 + in[2] * 0.114;
}

int differing(const VImage &a, const VImage &b)
{
    // a != b gives 255 in each differing band, and bandor folds the bands to one. The mean over
    // 255, times the area, is therefore the count of differing pixels, rounded. For example, 3
    // differing pixels of 100 give avg 7.65, and 7.65 / 255 × 100 = 3.
    return int((a != b).bandor().avg() / 255.0 * a.width() * a.height() + 0.5);
}

// libvips' Gaussian noise for a picture of v's size, the spread addNoise
// gives range.
VImage noiseBand(const VImage &v, int range, std::uint32_t seed)
{
    // The range is in thousandths of 255 and sigma is half of it: range 400 gives 400 × 255 / 1000
    // / 2 = 51.
    return VImage::gaussnoise(v.width(), v.height(),
                              VImage::option()
                                  ->set("sigma", range * 255.0 / 1000.0 / 2.0)
                                  ->set("mean", 0.0)
                                  ->set("seed", static_cast<int>(seed)));
}

struct Case
{
    const char *name;
    std::function<Image(const Image &)> op;
    // The libvips chain the operation gives the pixels of, on the part of
    // the picture at that place.
    std::function<VImage(const VImage &, const QRect &)> reference;
};

// The operations that run as loops of our own give the pixels of the libvips
// chains they stand for, on the whole picture and inside an elliptic region
// (where a neighbourhood sees the region's bounds, edges repeated).
TEST(OwnLoops, GiveTheLibvipsChainsPixels)
{
    // other is the same noise flipped, a second picture of equal size for the blend and combine
    // cases.
    const VImage in = noise(203, 117), other = noise(203, 117).flip(VIPS_DIRECTION_VERTICAL).copy_memory();
    // The mean of copies shifted by k (dx, dy), k from first to last.
    auto motion = [](int dx, int dy, int first, int last) {
        return [=](const VImage &v, const QRect &) {
            // Widened to 16 bits so that a sum of up to 21 copies of 255 (5355) can't wrap. sum
            // starts empty and takes the first copy as it is.
            VImage wide = v.cast(VIPS_FORMAT_USHORT), sum;
            for (int k = first; k <= last; ++k) {
                // Embedding at (-k dx, -k dy) gives s(x, y) = v(x + k dx, y + k dy), with edge
                // pixels repeated past the border.
                const VImage s = wide.embed(-k * dx, -k * dy, v.width(), v.height(),
                                            VImage::option()->set("extend", VIPS_EXTEND_COPY));
                sum = sum.get_image() ? sum + s : s;
            }
            // Mean of the last - first + 1 copies, plus 0.5 for rounding at the cast.
            return sum / double(last - first + 1) + 0.5;
        };
    };
    // Brightness convolved in float with a kernel of -gain at one cell and
    // gain at another, lifted by 128.5, in all three channels.
    auto embossChain = [](int minus, int plus, double gain) {
        return [=](const VImage &v, const QRect &) {
            // Row-major 3 × 3 cells: 0 is top-left, 4 the centre, 8 bottom-right.
            std::vector<double> k(9, 0.0);
            k[size_t(minus)] = -gain;
            k[size_t(plus)] = gain;
            const VImage mask = VImage::new_matrix(3, 3, k.data(), 9);
            const VImage relief =
                luma(v).conv(mask, VImage::option()->set("precision", VIPS_PRECISION_FLOAT)) + 128.5;
            return VImage::bandjoin(std::vector<VImage>{relief, relief, relief});
        };
    };
    auto mosaicChain = [](int size) {
        return [=](const VImage &v, const QRect &) {
            // Tiles are counted rounding up: 203 wide in tiles of 6 gives 34 tiles, padded to 204
            // with the last column repeated.
            const int w = v.width(), h = v.height(), tilesX = (w + size - 1) / size,
                      tilesY = (h + size - 1) / size;
            const VImage padded = v.embed(0, 0, tilesX * size, tilesY * size,
                                          VImage::option()->set("extend", VIPS_EXTEND_COPY));
            // shrink averages each size × size tile, with 0.5 for rounding at the cast. zoom then
            // spreads each mean back over its tile, and the crop drops the padding.
            const VImage means = padded.cast(VIPS_FORMAT_FLOAT).shrink(size, size) + 0.5;
            return toUchar(means).zoom(size, size).crop(0, 0, w, h);
        };
    };
    // The motion blur angle is in hundredths of a degree (9000 samples along +y, 4500 along the
    // diagonal). For emboss, the gain is 1 + depth / 100, so 500 gives 6.0 and 7 gives 1.07.
    // Direction 2 puts -gain at cell 3 and +gain at cell 5, direction 7 at cells 8 and 0, and
    // direction 4 at cells 1 and 7.
    const std::vector<Case> cases = {
        {"motion blur", [](const Image &i) { return motionBlur(i, 2, 0, false); }, motion(1, 0, -2, 2)},
        {"motion blur north", [](const Image &i) { return motionBlur(i, 3, 9000, false); },
         motion(0, 1, -3, 3)},
        {"motion blur long, one side", [](const Image &i) { return motionBlur(i, 20, 0, true); },
         motion(1, 0, 0, 20)},
        {"motion blur diagonal", [](const Image &i) { return motionBlur(i, 3, 4500, false); },
         motion(1, -1, -2, 2)},
        {"emboss", [](const Image &i) { return emboss(i, 2, 500); }, embossChain(3, 5, 6.0)},
        {"emboss north-west, shallow", [](const Image &i) { return emboss(i, 7, 7); },
         embossChain(8, 0, 1.07)},
        {"emboss south", [](const Image &i) { return emboss(i, 4, 1000); }, embossChain(1, 7, 11.0)},
        {"invert", [](const Image &i) { return invert(i); },
         [](const VImage &v, const QRect &) { return v.invert(); }},
        {"histo contrast", [](const Image &i) { return histoContrast(i, 300); },
         [](const VImage &v, const QRect &) {
             // The brightness mean is the pivot; 300 gives a factor 1000 / (1000 - 300) ≈ 1.43
             // away from it.
             const double pivot = luma(v).avg(), f = 1000.0 / 700.0;
             return (v - pivot) * f + pivot + 0.5;
         }},
        {"equalize", [](const Image &i) { return histoEqualize(i, kEqualizeBrightness); },
         [](const VImage &v, const QRect &) {
             const VImage y = toUchar(luma(v) + 0.5);
             // Each channel moves by the difference between the equalised and the plain rounded
             // luma, taken in int so it can be negative before the final cast.
             return v + (y.hist_equal().cast(VIPS_FORMAT_INT) - y.cast(VIPS_FORMAT_INT));
         }},
        {"equalize channels", [](const Image &i) { return histoEqualize(i, 0); },
         [](const VImage &v, const QRect &) {
             return VImage::bandjoin(
                 std::vector<VImage>{v[0].hist_equal(), v[1].hist_equal(), v[2].hist_equal()});
         }},
        {"stretch", [](const Image &i) { return stretchIntensity(i); },
         [](const VImage &v, const QRect &) {
             // min and max are taken over all bands together; the stretch maps low to 0 and high
             // to 255.
             const double low = v.min(), high = v.max();
             return (v - low) * (255.0 / (high - low)) + 0.5;
         }},
        {"detect", [](const Image &i) { return intensityDetect(i, 82, 200, clBlack, clYellow); },
         [](const VImage &v, const QRect &) {
             const VImage y = toUchar(luma(v) + 0.5);
             // Luma inside 82..200, both ends included, gives black; outside it gives yellow (255,
             // 255, 0).
             return ((y >= 82) & (y <= 200)).ifthenelse(std::vector<double>{0, 0, 0}, {255, 255, 0});
         }},
        {"detect green",
         [](const Image &i) { return intensityDetect(i, 0, 99, clWhite, clBlack, Channel::Green); },
         [](const VImage &v, const QRect &) {
             // Only the green band decides, with both bounds included.
             return ((v[1] >= 0) & (v[1] <= 99)).ifthenelse(std::vector<double>{255, 255, 255}, {0, 0, 0});
         }},
        {"fill", [](const Image &i) { return fill(i, clTeal); },
         [](const VImage &v, const QRect &) {
             // clTeal is expected to come out as (0, 128, 128).
             return v.new_from_image(std::vector<double>{0, 128, 128});
         }},
        {"mosaic 6", [](const Image &i) { return mosaic(i, 6); }, mosaicChain(6)},
        {"mosaic 8", [](const Image &i) { return mosaic(i, 8); }, mosaicChain(8)},
        {"mosaic 7", [](const Image &i) { return mosaic(i, 7); }, mosaicChain(7)},
        {"hue",
         [](const Image &i) {
             HueTables t = HueTables::identity(360);
             // Each of the 360 hue entries k goes to k + 120 around the circle, and saturation
             // entry k gives k / 2. Only entries below 300 are marked for change.
             for (int k = 0; k < 360; ++k)
                 t.hue[k] = (k + 120) % 360, t.saturation[k] = k / 2, t.mask[k] = k < 300;
             return remapHue(i, t);
         },
         [](const VImage &v, const QRect &) {
             auto lut = [](const VImage &band, auto f) {
                 std::vector<unsigned char> t(256);
                 for (int k = 0; k < 256; ++k)
                     t[k] = static_cast<unsigned char>(f(k));
                 return band.maplut(
                     VImage::new_from_memory(t.data(), 256, 256, 1, 1, VIPS_FORMAT_UCHAR).copy_memory());
             };
             // Turns entry e of 360 back into a libvips HSV byte as (e × 256 + 128) / 360 - 0.5,
             // rounded: 0 gives 0 and 359 gives 255.
             auto centre = [](int entry) { return std::lround((entry * 256.0 + 128.0) / 360 - 0.5); };
             const VImage hsv = v.colourspace(VIPS_INTERPRETATION_HSV);
             const VImage h = hsv[0], s = hsv[1], val = hsv[2];
             // Byte k of libvips HSV stands for entry k × 360 / 256. Pixels whose hue entry is 300
             // or more keep all three bands as they were.
             const VImage selected = lut(h, [](int k) { return k * 360 / 256 < 300 ? 255 : 0; });
             const VImage mapped = VImage::bandjoin(std::vector<VImage>{
                 selected.ifthenelse(lut(h, [&](int k) { return centre((k * 360 / 256 + 120) % 360); }), h),
                 selected.ifthenelse(lut(s, [&](int k) { return centre(k * 360 / 256 / 2); }), s),
                 selected.ifthenelse(lut(val, [&](int k) { return centre(k * 360 / 256); }), val)});
             return mapped.copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_HSV))
                 .colourspace(VIPS_INTERPRETATION_sRGB);
         }},
        {"saturation", [](const Image &i) { return changeSaturation(i, 370); },
         [](const VImage &v, const QRect &) {
             // Saturation 370 gives f = 1.37. Each row of the matrix sums to 1, so grey stays grey
             // while colour moves away from it by f.
             const double f = 1.37, g = 1 - f, r = 0.299 * g, gr = 0.587 * g, b = 0.114 * g;
             std::vector<double> m{f + r, gr, b, r, f + gr, b, r, gr, f + b};
             return v.recomb(VImage::new_matrix(3, 3, m.data(), 9)) + 0.5;
         }},
        {"coloured grey", [](const Image &i) { return colouredGrey(i, 250, 625, 125, 300, -200, 100); },
         [](const VImage &v, const QRect &) {
             std::vector<double> m;
             for (int factor : {300, -200, 100})
                 for (int weight : {250, 625, 125})
                     m.push_back((1000 + factor - 200 / 3.0) / 1000 / 1000 * weight);
             return v.recomb(VImage::new_matrix(3, 3, m.data(), 9)) + 0.5;
         }},
        {"alpha blend", [&](const Image &i) { return alphaBlend(i, i.rect(), Image(other), {}, 77); },
         [&](const VImage &v, const QRect &r) {
             // The blend reads other at the same place as the part, with weight 77 of 255 for
             // other and 178 for the picture.
             const VImage o = other.crop(r.x(), r.y(), r.width(), r.height());
             return (o * 77 + v * 178) / 255.0 + 0.5;
         }},
        {"combine", [&](const Image &i) { return combine(i, i.rect(), Image(other), {}); },
         [&](const VImage &, const QRect &r) { return other.crop(r.x(), r.y(), r.width(), r.height()); }},
        {"noise", [](const Image &i) { return detail::addNoiseSeeded(i, 400, Channel::Master, 77); },
         [](const VImage &v, const QRect &) { return v + noiseBand(v, 400, 77); }},
        {"noise green, full range",
         [](const Image &i) { return detail::addNoiseSeeded(i, 1000, Channel::Green, 0x9E3779B9u); },
         [](const VImage &v, const QRect &) {
             // Only green gets noise; the full range of 1000 gives sigma 127.5.
             return VImage::bandjoin(std::vector<VImage>{v[0], v[1] + noiseBand(v, 1000, 0x9E3779B9u), v[2]});
         }},
        {"red eye", [](const Image &i) { return removeRedeye(i, clTeal, 40, 130); },
         [](const VImage &v, const QRect &) {
             const VImage r = v[0].cast(VIPS_FORMAT_FLOAT), g = v[1], b = v[2];
             // A pixel counts as red where red exceeds 40 and also three quarters of green plus
             // blue.
             const VImage red = (r > 40) & (r > (g + b) * 0.75);
             // Those pixels take teal, scaled by their mean brightness over 128 times 1.3.
             const VImage shade = (r + g + b) / 3.0 / 128.0 * 1.3;
             return red.ifthenelse(VImage::bandjoin(std::vector<VImage>{shade, shade, shade}) *
                                           std::vector<double>{0, 128, 128} +
                                       0.5,
                                   v);
         }},
    };
    const QRect box(31, 17, 150, 90);
    const Image marked = setRegion(Image(in), ellipseRegion(box));
    const VImage mask = marked.region()->mask;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Whole picture: the reference gets the full rectangle.
        EXPECT_EQ(differing(c.op(Image(in)).pixels(),
                            toUchar(c.reference(in, QRect(0, 0, in.width(), in.height())))),
                  0);
        const VImage part = in.crop(box.x(), box.y(), box.width(), box.height());
        // The reference runs on the cropped box alone, so its neighbourhoods see the box's edges
        // repeated. Outside the ellipse the box keeps the input, and outside the box the picture
        // is untouched.
        const VImage expected =
            in.insert(mask.ifthenelse(toUchar(c.reference(part, box)), part), box.x(), box.y());
        EXPECT_EQ(differing(c.op(marked).pixels(), expected), 0);
    }
    // Grey takes the whole picture, region or not.
    const VImage y = toUchar(luma(in) + 0.5);
    EXPECT_EQ(differing(greyScale(marked, 8).pixels(), VImage::bandjoin(std::vector<VImage>{y, y, y})), 0);
}

// Plain sizing to a whole fraction across and down, which our own loop
// does, picks the pixels libvips' nearest sampling picks.
TEST(OwnLoops, PlainShrinkByWholeFactorsPicksLibvipsPixels)
{
    const VImage in = noise(210, 120);
    for (const auto &[across, down] :
         std::vector<std::pair<int, int>>{{2, 2}, {3, 1}, {1, 4}, {5, 3}, {7, 8}}) {
        SCOPED_TRACE(std::to_string(across) + " x " + std::to_string(down));
        // Whole-factor sizes: for example, 210 / 7 = 30 across by 120 / 8 = 15 down.
        const int w = in.width() / across, h = in.height() / down;
        // Nearest sampling over exactly the w × h output area, with edges repeated.
        const VImage expected =
            in.affine({double(w) / in.width(), 0, 0, double(h) / in.height()},
                      VImage::option()
                          ->set("oarea", std::vector<int>{0, 0, w, h})
                          ->set("extend", VIPS_EXTEND_COPY)
                          ->set("interpolate", vips::VInterpolate::new_from_name("nearest")));
        const VImage out = size(Image(in), w, h).pixels();
        ASSERT_EQ(out.width(), w);
        ASSERT_EQ(out.height(), h);
        EXPECT_EQ(differing(out, expected), 0);
    }
}

// Photo-sized pictures take the buffer a dropped picture of their size
// left behind: whatever it held, every result is all its own pixels.
TEST(OwnLoops, ReusedPictureBuffersCarryNothingOver)
{
    // 1600 × 1000 is photo-sized, so its buffers go through reuse; teal is the expected fill.
    const VImage in = noise(1600, 1000), teal = in.new_from_image(std::vector<double>{0, 128, 128});
    const unsigned char *dropped = nullptr;
    {
        const Image first = invert(Image(in));
        EXPECT_EQ(differing(first.pixels(), in.invert()), 0);
        // The address is taken while first still lives, and its buffer is dropped at the end of
        // the scope.
        dropped = detail::pixelData(first.pixels());
    }
    const Image filled = fill(Image(in), clTeal);
    // Same size, so fill gets the very buffer that invert left, yet every pixel must be teal.
    EXPECT_EQ(detail::pixelData(filled.pixels()), dropped);
    EXPECT_EQ(differing(filled.pixels(), teal), 0);

    // In turn: a pipeline rendered by libvips into a reused buffer, and a
    // marked part over one, the rest of the picture copied in.
    struct Step
    {
        const char *name;
        std::function<Image()> op;
        VImage expected;
    };
    const QRect box(100, 50, 900, 700);
    const Image marked = setRegion(Image(in), ellipseRegion(box));
    const VImage part = in.crop(box.x(), box.y(), box.width(), box.height());
    const Step steps[] = {
        {"flip", [&] { return flip(Image(in)); }, in.flip(VIPS_DIRECTION_VERTICAL)},
        {"invert inside", [&] { return invert(marked); },
         in.insert(marked.region()->mask.ifthenelse(part.invert(), part), box.x(), box.y())},
        {"fill again", [&] { return fill(Image(in), clTeal); }, teal},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        EXPECT_EQ(differing(step.op().pixels(), step.expected), 0);
    }
}

// Every thread the process starts is counted, so that a test sees how many a
// pass starts (the real call is the next definition in the link order).
std::atomic<int> threadsStarted{0};

} // namespace

extern "C" int pthread_create(pthread_t *thread, const pthread_attr_t *attr, void *(*start)(void *),
                              void *arg) noexcept
{
    using Create = int (*)(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *);
    // Looked up once: RTLD_NEXT finds the next pthread_create in link order, which does the real
    // work.
    static const auto real = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    // Counted before the call, so a create that fails still counts.
    ++threadsStarted;
    return real(thread, attr, start, arg);
}

namespace {

// The work goes to the processors the program may run on: narrowed to one,
// the calling thread does it all and no pass starts a thread, with the same
// pixels; on all of them a pass starts one thread for each of the others.
TEST(OwnLoops, WorkStaysOnTheProcessorsTheProgramMayUse)
{
    cpu_set_t saved;
    ASSERT_EQ(sched_getaffinity(0, sizeof saved, &saved), 0);
    // UsableCores follows the affinity mask and never goes below 1.
    EXPECT_EQ(UsableCores(), std::max(1, CPU_COUNT(&saved)));
    const VImage in = noise(300, 200);
    if (CPU_COUNT(&saved) > 1) {
        const int before = threadsStarted;
        invert(Image(in));
        // One thread for each allowed processor except the calling one.
        EXPECT_EQ(threadsStarted - before, CPU_COUNT(&saved) - 1);
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    // Narrows the mask to the first allowed processor.
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &saved)) {
            CPU_SET(cpu, &one);
            break;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const int cores = UsableCores();
    const int before = threadsStarted;
    const VImage inverted = invert(Image(in)).pixels();
    const VImage embossed = emboss(Image(in), 2, 500).pixels();
    const int started = threadsStarted - before;
    // Restored before any expectation, so later tests run on every processor again.
    sched_setaffinity(0, sizeof saved, &saved);
    EXPECT_EQ(cores, 1);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(differing(inverted, in.invert()), 0);
    // Compared with a run on every processor: splitting the work must not change the pixels.
    EXPECT_EQ(differing(embossed, emboss(Image(in), 2, 500).pixels()), 0);
}

} // namespace

// Each call draws a new pattern from GLib's generator, as libvips' noise
// maker does: the same generator state gives libvips' own picture.
TEST(OwnLoops, NoiseDrawsItsPatternAsLibvipsDoes)
{
    const VImage in = noise(61, 43);
    // The same GLib seed before each draw, so both draw the same sequence.
    g_random_set_seed(2024);
    const Image ours = addNoise(Image(in), 250);
    g_random_set_seed(2024);
    const VImage theirs =
        in + VImage::gaussnoise(in.width(), in.height(),
                                VImage::option()->set("sigma", 250 * 255.0 / 1000.0 / 2.0)->set("mean", 0.0));
    EXPECT_EQ(differing(ours.pixels(), toUchar(theirs)), 0);
    // Without a new seed, a second call goes on with the sequence and gives a different pattern.
    EXPECT_GT(differing(addNoise(Image(in), 250).pixels(), ours.pixels()), 0);
}

// The oil paint of a plain per-pixel reading of its rule: in each size ×
// size neighbourhood (edges repeated) the brightness bin (of 32) most
// pixels fall in, the lowest of equals, and the rounded mean of those
// pixels.
VImage oilReference(const VImage &in, int size)
{
    // r is the half width: size 3 gives 1 and size 5 gives 2.
    const int w = in.width(), h = in.height(), r = size / 2;
    const auto *src = static_cast<const unsigned char *>(in.data());
    auto at = [&](int x, int y) {
        // Coordinates are clamped to the picture, which repeats its edge pixels.
        return src + (size_t(std::clamp(y, 0, h - 1)) * w + std::clamp(x, 0, w - 1)) * 3;
    };
    // The weights 77, 150 and 29 sum to 256, so shifting by 11 gives 32 bins: white gives 255 ×
    // 256 >> 11 = 31.
    auto bin = [](const unsigned char *p) { return (p[0] * 77 + p[1] * 150 + p[2] * 29) >> 11; };
    std::vector<unsigned char> out(size_t(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int count[32] = {};
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx)
                    ++count[bin(at(x + dx, y + dy))];
            // max_element returns the first largest, so ties go to the lowest bin. most is at
            // least 1, since the window's pixels all fall in some bin.
            const int best = int(std::max_element(count, count + 32) - count), most = count[best];
            int sum[3] = {};
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx)
                    if (bin(at(x + dx, y + dy)) == best)
                        for (int c = 0; c < 3; ++c)
                            sum[c] += at(x + dx, y + dy)[c];
            for (int c = 0; c < 3; ++c)
                out[(size_t(y) * w + x) * 3 + c] = static_cast<unsigned char>((sum[c] + most / 2) / most);
        }
    // copy and then copy_memory give libvips its own pixels before out is freed.
    return VImage::new_from_memory(out.data(), out.size(), w, h, 3, VIPS_FORMAT_UCHAR).copy().copy_memory();
}

TEST(OwnLoops, OilPaintFollowsItsRule)
{
    // Uniform noise tries every bin; a smooth ramp with little noise gives
    // large counts and ties between neighbouring bins.
    const VImage smooth = toUchar(VImage::xyz(150, 70)[0] * 1.5 + noise(150, 70) * 0.05);
    const VImage rampy = VImage::bandjoin(std::vector<VImage>{smooth, smooth, smooth})
                             .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB))
                             .copy_memory();
    // 1 × 5 and 300 × 2 are narrower than the window, so nearly every neighbourhood reaches past
    // an edge.
    for (const VImage &in : {noise(131, 47), noise(1, 5), noise(300, 2), rampy})
        for (int size : {3, 5}) {
            SCOPED_TRACE(std::to_string(in.width()) + " x " + std::to_string(size));
            EXPECT_EQ(differing(oilify(Image(in), size).pixels(), oilReference(in, size)), 0);
        }
    const VImage in = noise(64, 40);
    const QRect box(7, 5, 40, 30);
    const Image marked = setRegion(Image(in), ellipseRegion(box));
    // oilReference reads raw bytes through data(), so the crop is rendered into memory first.
    const VImage part = in.crop(box.x(), box.y(), box.width(), box.height()).copy_memory();
    const VImage expected =
        in.insert(marked.region()->mask.ifthenelse(oilReference(part, 3), part), box.x(), box.y());
    // Inside the ellipse the oil paint sees only the box, with its edges repeated.
    EXPECT_EQ(differing(oilify(marked, 3).pixels(), expected), 0);
}
