#pragma once

#include "designlib/printengine/measures.h"
#include "designlib/printengine/valuelist.h"

#include <QPoint>
#include <cstdint>

class ByteReader;
class ByteWriter;
class Canvas;
class PagePictures;

// Kind codes of the print objects (as written with each object).
enum class VLPTypeCode : std::int32_t {
    Text = 1,
    Line = 2,
    Ellipse = 3,
    Rectangle = 4,
    RoundRect = 5,
    TextBox = 6,
    Graphic = 9,
    ZipBarcode = 21,
    Arrow = 22,
    WordArt = 23,
    GradRect = 24,
    Table = 25,
};

enum class VLPClipKind : std::uint8_t {
    RoundRect = 0,
    Ellipse = 1,
    None = 2,
};

// A clip shape in millimetres of the page; the corner sizes are radii.
struct TVLPClipShape
{
    std::uint8_t Kind = static_cast<std::uint8_t>(VLPClipKind::None);
    Extended X1 = 0;
    Extended Y1 = 0;
    Extended X2 = 0;
    Extended Y2 = 0;
    Extended RoundWidth = 0;
    Extended RoundHeight = 0;
};

// What a print object may ask of the pages it is drawn for.  The page
// model (TVLPDocument) implements it; a null host means an on-screen
// drawing outside any job, which counts as a document of one page.
class PrintObjectHost
{
public:
    virtual ~PrintObjectHost() = default;
    // Nonzero while a print job runs.
    virtual int printingState() const = 0;
    // Nonzero: bitmaps go to the printer through their device-independent bits.
    virtual int imagePrintMode() const = 0;
    // Pages of the preview at drawing time, for the {NUMPAGES} text macro.
    virtual int pageCount() const = 0;
    // Per cent: the largest zoom a screen page is shown at, so how much
    // detail of a large picture the screen page needs to keep.
    virtual int maxZoom() const { return 100; }
    // The pictures the pages hold and their screen copies; none: copies
    // are kept for the process.
    virtual PagePictures *pictures() const { return nullptr; }
};

// One recorded drawing operation with its geometry in hundredths of a
// millimetre of the page.  Draw renders it at any resolution, with every
// device position shifted back by offset (the printer's unprintable margin
// when printing, (0, 0) on screen); it leaves the canvas's pen, brush and
// font as it set them.
class TVLPBaseObject
{
public:
    virtual ~TVLPBaseObject() = default;
    TVLPBaseObject(const TVLPBaseObject &) = delete;
    TVLPBaseObject &operator=(const TVLPBaseObject &) = delete;

    // Writes the object as one value-list block: every kind adds its own
    // keys to Values and hands on to its parent; the base adds the common
    // keys, writes the block and empties Values.
    virtual void SaveToStream(ByteWriter &out);
    // Takes back the fields a kind writes (the type code stays the kind's).
    virtual void LoadFromValues(const TVLPExtValueList &list);
    // Reads the older fixed layout of the kind.  A stream that ends early
    // throws StreamReadError and leaves the object as it was.
    virtual void LoadFromOldStream(ByteReader &in);
    virtual void Draw(Canvas &canvas, int dpi, const PrintObjectHost *preview, QPoint offset) = 0;

    TVLPExtValueList Values;

    std::int32_t TypeCode = 0;
    std::int32_t X1 = 0;
    std::int32_t Y1 = 0;
    std::int32_t PageNumber = 0;
    // Part of a label outline: shown in the preview, printed only on request.
    bool OutlineOnly = false;
    // Drawn inside OuterClip with InnerClip cut out.
    TVLPClipShape OuterClip;
    TVLPClipShape InnerClip;

protected:
    explicit TVLPBaseObject(VLPTypeCode code) : TypeCode(static_cast<std::int32_t>(code)) {}
};

// The pen width rule of lines and shapes, applied after the pen record: a
// solid pen is PenWidth millimetres wide at dpi (at least one pixel), every
// other style one pixel.
void VLPApplyPenWidth(Canvas &canvas, int dpi, Extended penWidthMm);

// Selects one object's clip as a page does (VLPPageClip, pageclip.h): its
// outer shape, or the whole device page with useOuter off, less its inner
// shape, as an outline path in place of whatever was selected.  No clip
// when the object has no outer shape, when the clip would be the whole page
// of a canvas that knows its page, or when the object lies inside its clip.
void VLPApplyClipRegion(Canvas &canvas, int dpi, const TVLPBaseObject &object, bool useOuter, bool useInner,
                        QPoint offset);
