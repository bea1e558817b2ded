#pragma once

#include "designlib/objects/sheettypes.h"
#include "designlib/objects/units.h"
#include "platform/graphics/canvasrecords.h"

#include <QList>
#include <QPoint>
#include <QRegion>
#include <QString>
#include <cstdint>

class TVLGraphic;
class BarcodeRenderer;
class DataLink;

// The two revisions of the designer: the photo-sheet program's, and the
// album program's, which writes version 400 and offers the album-only
// object operations.  The values are the stream versions each writes.
enum class DesignerRevision : std::uint16_t {
    PhotoSheet = 303,
    Album = 400,
};

// The current label's shape, every length in millimetres as stored.  Left
// and Top are in the origin of the design surface; the hole is measured
// from the label's top-left corner.
struct LabelShapeInfo
{
    Extended Left = 0;
    Extended Top = 0;
    Extended Width = 0;
    Extended Height = 0;
    Extended RoundWidth = 0;
    Extended RoundHeight = 0;
    Extended HoleLeft = 0;
    Extended HoleTop = 0;
    Extended HoleWidth = 0;
    Extended HoleHeight = 0;
    Extended HoleRoundWidth = 0;
    Extended HoleRoundHeight = 0;
};

// One figure of a rubber band.  Bands are drawn in an inverting mode: a
// figure drawn a second time at the same place disappears again, which is
// how a moving band removes its previous position.
enum class BandShapeKind : std::uint8_t {
    Rectangle,
    Line, // from (left, top) to (right, bottom)
    Ellipse,
    RoundRect,
    // The outer edge of the ellipse over rect from the point start to the
    // point end counterclockwise, closed through the centre (Pie) or open (Arc).
    Pie,
    Arc,
};

struct BandShape
{
    BandShapeKind kind = BandShapeKind::Rectangle;
    DeviceRect rect; // designer client pixels
    int cornerWidth = 0;
    int cornerHeight = 0;
    QPoint start = QPoint(); // Pie and Arc only
    QPoint end = QPoint();
    // Bands of moved and resized objects and the selection band are
    // dotted; the outline of an object being drawn is solid.
    bool solid = false;
    friend bool operator==(const BandShape &, const BandShape &) = default;
};

// An edit of an object that could not be done as the user asked (a picture
// file that cannot be read, a barcode value too long to draw): the caption
// and text of the warning the window shows.
struct EditFault
{
    QString caption;
    QString text;
};

// Everything a design object asks of the designer that owns it.  The
// designer implements it; tests hand objects a small fake.  Objects never
// read the screen, the keyboard or any other global state themselves: the
// resolution, the Shift key and the scroll position come from here.
class DesignHost
{
public:
    virtual ~DesignHost() = default;

    // The view.
    virtual int screenDpi() const = 0; // logical pixels per inch of the screen
    virtual int zoom() const = 0;      // percent
    virtual QPoint scrollPosition() const = 0;
    virtual TRulerUnit rulerUnit() const = 0;
    // Whether Shift is held during the current mouse gesture.
    virtual bool shiftDown() const = 0;

    // The design.
    virtual DesignerRevision revision() const = 0;
    virtual int pageTag() const = 0;    // label number tag given to new objects
    virtual int layoutMode() const = 0; // 1 one design for all labels, 2..5 per label
    virtual LabelShapeInfo labelShape() const = 0;
    // Whether a group of that number exists on the current label.
    virtual bool groupExists(int groupId) const = 0;

    // The paper record, for the clip shapes of printed objects.
    virtual TVLSheetStyle labelStyle() const = 0;
    virtual TVLHoleStyle holeStyle() const = 0;
    virtual int mixedLabelCount() const = 0;
    // Entry n (1-based) of the free-layout lists.
    virtual TVLMixLBLInfo GetMixLabelInfo(int n) const = 0;
    // The free-layout label being printed (0 outside page building).
    virtual int printLabelIndex() const = 0;

    // On-screen clipping of objects to the label shape less its hole.
    virtual bool clippingScreen() const = 0;
    virtual QRegion sheetRegion() const = 0; // designer client pixels

    // Services.
    virtual void drawBandShape(const BandShape &shape) = 0;
    virtual void repaintObject(TVLGraphic &object) = 0;
    virtual void updateHandlesOf(TVLGraphic &object) = 0;
    virtual void setModified(bool modified) = 0;
    virtual void recordGeometryUndo(const QList<TVLGraphic *> &objects) = 0;
    // The renderer every barcode object of the designer draws through.
    virtual BarcodeRenderer *barcodeRenderer() = 0;
    // Whether the object lies on this designer yet: an object made for a
    // designer but not placed on it changes nothing there (it does not
    // mark the design modified).
    virtual bool holdsObject(const TVLGraphic &) const { return true; }
    // Back to selection mode without announcing it, after an object's
    // dialog was cancelled.
    virtual void leaveDrawModeQuietly() {}
    // Objects show no message boxes: what went wrong in an edit goes to
    // the designer, whose window tells the user.
    virtual void reportEditFault(const EditFault &) {}
    // Mouse input that reached an object, the point already in designer
    // client pixels; the designer treats it with the object's kind as the
    // source of the event.
    virtual void objectMouseDown(TVLGraphic &, Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {}
    virtual void objectMouseMove(TVLGraphic &, Qt::KeyboardModifiers, QPoint) {}
    virtual void objectMouseUp(TVLGraphic &, Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {}
    virtual void objectDblClick(TVLGraphic &, Qt::KeyboardModifiers, QPoint) {}
    // The link to the designer's data source that data-bound objects
    // follow; none for a designer without data.
    virtual DataLink *dataLink() { return nullptr; }
};
