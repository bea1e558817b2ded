#pragma once

#include "platform/imaging/image.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <array>
#include <optional>

class ResourceModule;

// One frame of the frame module, as its string describes it: nine fields
// separated by "/", each trimmed, the ninth the rest of the text.  Field 2
// names the frame's bitmap resource and is the text of its list item;
// fields 3 to 8 are points "x`y" of the frame bitmap; 1 and 9 are not used.
struct FrameInform
{
    std::array<QString, 9> Fields;

    const QString &BitmapName() const { return Fields[1]; }
    static FrameInform fromDescription(const QString &description);
};

// "x`y": false, leaving point as it was, when the text has no grave accent
// or either side is not a whole number.
bool ParsePoint(const QString &text, QPoint &point);

// Where the pieces of a frame bitmap lie (fields 3 to 8).
struct FramePoints
{
    QPoint topLeft;     // bottom-right of the top-left corner: its width and height
    QPoint topRight;    // left edge of the top-right corner and its bottom
    QPoint bottomLeft;  // right edge of the bottom-left corner and its top
    QPoint bottomRight; // left edge and top of the bottom-right corner
    QPoint opening;     // top-left of the photo opening: the left and top borders
    QPoint openingEnd;  // bottom-right of the photo opening

    // The points of a description when all six are points that cut a frame
    // bitmap of frameSize into its nine pieces; nothing otherwise.
    static std::optional<FramePoints> of(const FrameInform &inform, QSize frameSize);
};

// The size of a photo in its frame: the left and top borders, the photo, the
// right and bottom borders.
QSize FramedSize(QSize photo, QSize frame, const FramePoints &points);

// The frame drawn around the photo: corners at their size, edges stretched
// along the photo, the photo unscaled in the opening.  Throws ImagingError
// when the result would pass the kit's limits.
imaging::Image ComposeFrame(const imaging::Image &frame, const imaging::Image &photo,
                            const FramePoints &points);

// One frame ready for use: its record, its points and its bitmap.
struct LoadedFrame
{
    FrameInform inform;
    FramePoints points;
    imaging::Image bitmap;
};

// The frame of a description in module; nothing when its points are bad or
// its bitmap is missing or does not decode.
std::optional<LoadedFrame> LoadFrame(const ResourceModule &module, const QString &description);

// The numbers of the module's frame descriptions: strings 2 to N, N the
// number in string 1 (blanks around it allowed), never past the strings
// the module holds.  Empty when there are none or string 1 is missing or
// no number.
QList<int> FrameStringIds(const ResourceModule &module);
