#pragma once

#include "platform/core/tcolor.h"
#include "platform/imaging/image.h"

#include <vector>

namespace imaging {

// Colour operations change only the inside of the picture's region (the
// whole picture without one), except greyScale, which changes the depth of
// the whole picture. Statistics (histograms, means, extremes) are taken over
// the pixels the operation changes.

// Which values an operation looks at.
enum class Channel { Master = 0, Red = 1, Green = 2, Blue = 3 };

// The whole picture to 8-bit grey (R = G = B, grey palette). bits: 8.
Image greyScale(const Image &image, int bits = 8);

// change -1000..1000: positive moves each value that many thousandths of
// the way to white, negative to black (1000 and -1000 give white and black).
Image changeIntensity(const Image &image, int change);

// change -1000..1000 around mid-grey: negative flattens (-1000 gives flat
// grey), positive steepens (1000 gives a threshold).
Image changeContrast(const Image &image, int change);

// As changeContrast, around the mean brightness of the pixels changed.
Image histoContrast(const Image &image, int change);

// change -1000..1000: -1000 grey, 0 unchanged, 1000 twice the saturation.
Image changeSaturation(const Image &image, int change);

// Four tables of one length n (2..1024), indexed by hue, saturation and
// value scaled from 0..255 to 0..n-1: a pixel whose hue entry in mask is not
// 0 takes the hue, saturation and value that the other three tables give for
// its own (all scaled back from 0..n-1). Identity tables change nothing.
struct HueTables
{
    std::vector<int> mask, hue, saturation, value;

    static HueTables identity(int length);
};
Image remapHue(const Image &image, const HueTables &tables);

// gamma: hundredths, 1..1000 (150 = 1.5); above 100 brightens the midtones.
Image gammaCorrect(const Image &image, int gamma);

// flags 4 equalises the brightness and keeps the hues; any other value
// equalises each colour channel on its own.
constexpr int kEqualizeBrightness = 4;
Image histoEqualize(const Image &image, int flags);

// Stretches the darkest to 0 and the brightest to 255, all channels alike.
Image stretchIntensity(const Image &image);

// low and high 0..255: pixels whose channel value (brightness for Master)
// lies in low..high become inside, the others outside.
Image intensityDetect(const Image &image, int low, int high, TColor inside, TColor outside,
                      Channel channel = Channel::Master);

Image invert(const Image &image);
Image fill(const Image &image, TColor colour);

// threshold 0..255: values at or above it are inverted (0 inverts all).
Image solarize(const Image &image, int threshold);

// levels 2..64 per channel, spread evenly over 0..255.
Image posterize(const Image &image, int levels);

// Grey from the weights (thousandths each, 0..1000, together 1..3000), then
// tinted: channel c becomes grey × (1000 + factor c − mean factor) / 1000
// with the factors -1000..1000.
Image colouredGrey(const Image &image, int redWeight, int greenWeight, int blueWeight, int redFactor,
                   int greenFactor, int blueFactor);

} // namespace imaging
