#include "platform/imaging/vipsops.h"

#include "platform/imaging/largememory.h"
#include "platform/imaging/progress.h"
#include "platform/imaging/rows.h"

namespace imaging::detail {

using vips::VImage;

namespace {

struct EvalState
{
    ProgressScope *scope;
    int lastPercent = -1;
    bool aborted = false;
};

void onEval(VipsImage *image, VipsProgress *progress, void *data)
{
    auto *state = static_cast<EvalState *>(data);
    if (state->aborted || progress->percent == state->lastPercent)
        return;
    state->lastPercent = progress->percent;
    if (!state->scope->report(progress->percent)) {
        state->aborted = true;
        vips_image_set_kill(image, TRUE);
    }
}

} // namespace

bool isInMemory(const VImage &image)
{
    switch (image.get_image()->dtype) {
    case VIPS_IMAGE_SETBUF:
    case VIPS_IMAGE_SETBUF_FOREIGN:
    case VIPS_IMAGE_MMAPIN:
    case VIPS_IMAGE_MMAPINRW:
        return true;
    default:
        return false;
    }
}

VImage materialise(const VImage &pipeline)
{
    checkFailureHook();
    ProgressScope *scope = ProgressScope::current();
    // Our own loops hand back pictures already in memory: copying one again
    // would cost a pass and a second full-size buffer.
    if (isInMemory(pipeline)) {
        if (scope)
            scope->report(100);
        return pipeline;
    }
    if (!scope) {
        try {
            return renderToMemory(pipeline);
        } catch (const vips::VError &e) {
            throw ImagingError(Failure::Processing, QString::fromUtf8(e.what()));
        }
    }
    // Watch a private node of the pipeline, so a kill flag set on abort can
    // never leak into an image the caller still holds.
    VImage watched = pipeline.copy();
    EvalState state{scope};
    VipsImage *raw = watched.get_image();
    vips_image_set_progress(raw, TRUE);
    const gulong handler = g_signal_connect(raw, "eval", G_CALLBACK(onEval), &state);
    VImage out;
    QString failure;
    try {
        out = renderToMemory(watched);
    } catch (const vips::VError &e) {
        failure = QString::fromUtf8(e.what());
    }
    g_signal_handler_disconnect(raw, handler);
    vips_image_set_progress(raw, FALSE);
    if (state.aborted)
        throw ImagingError(Failure::Aborted);
    if (!failure.isNull())
        throw ImagingError(Failure::Processing, failure);
    scope->report(100);
    return out;
}

VImage materialiseDecoded(const VImage &pipeline)
{
    checkFailureHook();
    ProgressScope *scope = ProgressScope::current();
    const int height = std::max(1, pipeline.height());
    VImage out;
    try {
        // Rendered on this thread: a decoder that stops on a damaged file
        // inside libvips' pool can take the process down with it.
        out = renderOnThisThread(pipeline, [&](int rowsDone) {
            if (scope && !scope->report(int(qint64(rowsDone) * 100 / height)))
                throw ImagingError(Failure::Aborted);
        });
    } catch (const vips::VError &) {
        // A decoder that stops on the way is a file that is damaged. The
        // error buffer's text is not this read's own: every thread shares it.
        throw ImagingError(Failure::Corrupt, QStringLiteral("the decoder stopped"));
    }
    if (scope)
        scope->report(100);
    return out;
}

bool inKitLayout(const VImage &in)
{
    return in.bands() == 3 && in.interpretation() == VIPS_INTERPRETATION_sRGB &&
           in.format() == VIPS_FORMAT_UCHAR && in.coding() == VIPS_CODING_NONE;
}

VImage toRgb8(const VImage &in)
{
    // A picture in that layout already is rendered as it comes: even a copy
    // that only names its interpretation would cost a pass over its pixels.
    if (inKitLayout(in))
        return in;
    VImage img = in;
    if (img.has_alpha())
        img = img.flatten(VImage::option()->set("background", std::vector<double>{255, 255, 255}));
    const VipsInterpretation interp = img.interpretation();
    if (interp != VIPS_INTERPRETATION_sRGB || img.format() != VIPS_FORMAT_UCHAR) {
        if (interp == VIPS_INTERPRETATION_MULTIBAND || interp == VIPS_INTERPRETATION_HISTOGRAM ||
            interp == VIPS_INTERPRETATION_MATRIX || interp == VIPS_INTERPRETATION_FOURIER)
            img = img.copy(VImage::option()->set(
                "interpretation", img.bands() >= 3 ? VIPS_INTERPRETATION_sRGB : VIPS_INTERPRETATION_B_W));
        img = img.colourspace(VIPS_INTERPRETATION_sRGB);
    }
    if (img.bands() == 1)
        img = join(img, img, img);
    else if (img.bands() == 2)
        img = join(img[0], img[0], img[0]);
    else if (img.bands() > 3)
        img = img.extract_band(0, VImage::option()->set("n", 3));
    return toUchar(img).copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

VImage toUchar(const VImage &in)
{
    if (in.format() == VIPS_FORMAT_UCHAR)
        return in;
    return in.cast(VIPS_FORMAT_UCHAR);
}

void requireImage(const Image &in)
{
    if (in.isNull())
        throw ImagingError(Failure::NoImage);
}

void requireRange(long long value, long long low, long long high)
{
    if (value < low || value > high)
        throw ImagingError(Failure::InvalidParameter,
                           QStringLiteral("%1 not in %2..%3").arg(value).arg(low).arg(high));
}

Image applyInside(const Image &in, const PixelOp &op)
{
    requireImage(in);
    return guarded([&] {
        if (!in.hasRegion())
            return in.withPixels(materialise(toUchar(op(in.pixels()))));
        const Region &region = *in.region();
        const QRect clip = region.bounds & in.rect();
        if (clip.isEmpty())
            return in;
        const VImage sub = in.pixels().crop(clip.x(), clip.y(), clip.width(), clip.height());
        const VImage result = toUchar(op(sub));
        if (isInMemory(result) && result.width() == clip.width() && result.height() == clip.height())
            return in.withPixels(insideRegion(in, result));
        const VImage mask = region.mask.crop(clip.x() - region.bounds.x(), clip.y() - region.bounds.y(),
                                             clip.width(), clip.height());
        const VImage done = mask.ifthenelse(result, sub);
        return in.withPixels(materialise(in.pixels().insert(done, clip.x(), clip.y())));
    });
}

VImage applyLut(const VImage &in, const std::vector<unsigned char> &table)
{
    void *data = g_malloc(256);
    std::memcpy(data, table.data(), 256);
    const VImage lut = VImage::new_from_memory_steal(data, 256, 256, 1, 1, VIPS_FORMAT_UCHAR);
    return in.maplut(lut);
}

std::vector<double> colourVector(TColor colour)
{
    const TColor c = ColorToRGB(colour);
    return {double(GetRValue(c)), double(GetGValue(c)), double(GetBValue(c))};
}

VImage luma(const VImage &rgb)
{
    return rgb[0] * 0.299 + rgb[1] * 0.587 + rgb[2] * 0.114;
}

} // namespace imaging::detail
