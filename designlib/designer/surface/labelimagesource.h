#pragma once

#include "platform/core/numbers.h"
#include "platform/core/tcolor.h"

#include <QByteArray>
#include <QImage>
#include <cstdint>
#include <optional>

// One stored object stream a label's picture reads: the file's bytes as
// they were when the picture was asked for, whether its texts are kept
// whole (UTF-8), and the stream version in force when it is read.
struct LabelImageStream
{
    QByteArray bytes;
    bool wholeTexts = false;
    std::uint16_t readVersion = 0;

    bool operator==(const LabelImageStream &) const = default;
};

// Size and background of a label's picture.
struct LabelImageFrame
{
    int width = 0; // pixels, upright
    int height = 0;
    bool turned = false; // drawn landscape, then turned upright
    bool blank = false;  // an orientation that draws nothing: a white picture
    Extended scale = 0;  // pixels per millimetre
    QImage picture;      // the label's picture behind the objects; null: color
    TColor color = 0;

    bool operator==(const LabelImageFrame &) const = default;
};

// Everything a label's picture is drawn from, taken when it is asked for:
// drawn later from this, it is the picture it would have been then.  Two
// equal sources give the same picture.
struct LabelImageSource
{
    std::optional<LabelImageStream> common;
    std::optional<LabelImageStream> own;
    int sourceKind = 0;
    bool sourceWideFont = false;
    std::optional<LabelImageFrame> frame; // none: nothing is drawn

    bool operator==(const LabelImageSource &) const = default;
};
