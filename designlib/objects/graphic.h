#pragma once

#include "designlib/objects/designhost.h"
#include "designlib/objects/objecttype.h"
#include "designlib/objects/storedflags.h"
#include "designlib/objects/units.h"
#include "designlib/printengine/printobject.h"
#include "platform/core/numbers.h"
#include "platform/core/tcolor.h"
#include "platform/graphics/canvasrecords.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <cstdint>

class Canvas;
class TVLPDocument;
class TVLPCanvas;

// How a pen combines with what is under it.  Objects draw in Copy; the
// inverting modes are for feedback figures that a second drawing removes.
enum class PenMode : std::uint8_t {
    Copy,
    NotXor,
    Xor,
};

// An object's outline pen.  The width is in screen pixels at the object's
// zoom and follows PenWidth; the mode is not stored in designs.
struct GraphicPen
{
    TColor color = clBlack;
    PenStyle style = PenStyle::Solid;
    int width = 1;
    PenMode mode = PenMode::Copy;

    CanvasPen toCanvasPen() const { return {color, style, width}; }
    friend bool operator==(const GraphicPen &, const GraphicPen &) = default;
};

// What TVLGraphic::Edit is asked to do.
enum class EditAction : std::int32_t {
    Create = 1,     // the user has just drawn the object; false discards it
    Properties = 2, // the kind's property dialog
    InPlace = 3,    // in-place text editing (the picture kind: its dialog)
    EndInPlace = 4,
};

// The base of every design object.  An object is a model, not a widget: it
// keeps its geometry in millimetres (whatever unit the user reads it in),
// derives its pixel bounds on the designer from them, its zoom, the
// designer's scroll position and the screen resolution, paints itself onto
// a Canvas, and prints itself into a page model's recording canvas.
//
// Pixel rectangles given as DeviceRect are (left, top, right, bottom) in
// designer client pixels; GetObjectBounds answers (left, top, width,
// height) as a QRect.
class TVLGraphic
{
public:
    // Takes the ruler unit and the page tag of owner; the owner becomes the
    // object's designer.  Without an owner the object works in millimetres
    // at the default screen resolution and belongs to the current label.
    explicit TVLGraphic(DesignHost *owner = nullptr);
    virtual ~TVLGraphic();
    TVLGraphic(const TVLGraphic &) = delete;
    TVLGraphic &operator=(const TVLGraphic &) = delete;

    DesignHost *Designer() const { return m_designer; }
    void SetDesigner(DesignHost *designer) { m_designer = designer; }

    // Geometry in the object's ruler unit (stored in millimetres).  Each
    // setter also sets the one pixel bound it governs.
    Extended GetObjectLeft() const { return MMToUnits(m_objectLeft, m_rulerUnit); }
    Extended GetObjectTop() const { return MMToUnits(m_objectTop, m_rulerUnit); }
    Extended GetObjectWidth() const { return MMToUnits(m_objectWidth, m_rulerUnit); }
    Extended GetObjectHeight() const { return MMToUnits(m_objectHeight, m_rulerUnit); }
    Extended GetPenWidth() const { return MMToUnits(m_penWidth, m_rulerUnit); }
    void SetObjectLeft(Extended value);
    void SetObjectTop(Extended value);
    void SetObjectWidth(Extended value);
    void SetObjectHeight(Extended value);
    void SetPenWidth(Extended value);

    // The stored millimetres, which every computation of the library uses.
    Extended ObjectLeftMM() const { return m_objectLeft; }
    Extended ObjectTopMM() const { return m_objectTop; }
    Extended ObjectWidthMM() const { return m_objectWidth; }
    Extended ObjectHeightMM() const { return m_objectHeight; }
    Extended PenWidthMM() const { return m_penWidth; }

    int Zoom() const { return m_zoom; }
    // Lays the pixel bounds out again, also when the zoom is unchanged.
    void SetZoom(int zoom);
    TRulerUnit RulerUnit() const { return m_rulerUnit; }
    // Changes only the unit of the accessors above, never the geometry.
    void SetRulerUnit(TRulerUnit unit);

    // Pixel bounds on the designer.
    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Millimetres and pixels at the object's zoom and the screen's resolution.
    std::int32_t MMToPixels(Extended mm) const;
    Extended PixelsToMM(std::int32_t px) const;

    const CanvasBrush &Brush() const { return m_brush; }
    void SetBrush(const CanvasBrush &brush);
    const GraphicPen &Pen() const { return m_pen; }
    void SetPen(const GraphicPen &pen);
    // The object's look changed: it asks its designer to repaint it.
    void StyleChanged();
    const CanvasFont &Font() const { return m_font; }
    void SetFont(const CanvasFont &font);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);

    bool MatchBrushColor() const { return m_matchBrushColor; }
    void SetMatchBrushColor(bool on) { m_matchBrushColor = on; }
    TObjectType ObjectType() const { return m_objectType; }
    const QString &KindName() const { return m_kindName; }
    void SetKindName(const QString &name) { m_kindName = name; }
    std::int32_t Reserved() const { return m_reserved; }
    void SetReserved(std::int32_t value) { m_reserved = value; }
    std::int32_t GroupID() const { return m_groupId; }
    void SetGroupID(std::int32_t id) { m_groupId = id; }
    // Bounds of the object's group in pixels, set by the designer just
    // before a grouped resize.
    const DeviceRect &GroupBounds() const { return m_groupBounds; }
    void SetGroupBounds(const DeviceRect &bounds) { m_groupBounds = bounds; }
    bool Locked() const { return m_locked; }
    void SetLocked(bool locked) { m_locked = locked; }
    // 1 to 10000: common to every label; 10001 and above: the current label's.
    std::int32_t LabelNo() const { return m_labelNo; }
    void SetLabelNo(std::int32_t labelNo) { m_labelNo = labelNo; }
    // Flag bytes of the object's design-file record kept as read.
    StoredFlags &StoredFlagBytes() { return m_storedFlags; }
    const StoredFlags &StoredFlagBytes() const { return m_storedFlags; }
    // Grab handle of the resize in progress: 0 none, 1..8 from the top-left
    // corner row by row (4 left edge, 5 right edge).
    int ResizeHandle() const { return m_resizeHandle; }
    // True while no band of the current gesture is on the screen.
    bool BandHidden() const { return m_bandHidden; }

    // --- the operations every kind may override ---

    // The point lies within 4 pixels of the pixel bounds (edges included).
    virtual bool HitTest(int x, int y) const;
    // Pen width and pixel bounds from the stored millimetres.
    virtual void UpdateBounds();
    // A pixel rectangle, put in order, becomes the millimetre geometry.
    virtual void SetBoundsRect(const DeviceRect &r);
    // Stored as given, millimetres.
    virtual void SetObjectBounds(Extended left, Extended top, Extended width, Extended height);
    // True and nothing done, for the kinds without content to edit.
    virtual bool Edit(EditAction action);
    // Copies the source's pen and brush attributes named by flags (the
    // Style... bits); false only without a source.
    virtual bool AssignStyle(const TVLGraphic *source, std::int32_t flags);
    // The object's rectangle into a label image at scale pixels per
    // millimetre, with the canvas's current pen and brush.
    virtual void DrawToCanvas(Canvas &canvas, Extended scale);
    // Hands the object's brush and pen to the document's canvas.  The base
    // records nothing; kinds call it first, then SetupCellClip, then record
    // themselves at PrintBox(cellLeft, cellTop).
    virtual void PrintTo(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended clipAdjustX,
                         Extended clipAdjustY);
    // (Left, Top, Width, Height).
    virtual QRect GetObjectBounds() const;
    // Draws r as a band figure on the designer.
    virtual void DrawDragShape(const DeviceRect &r);

    // Moving with the mouse.  Points are designer client pixels; a locked
    // object ignores every step.
    virtual void BeginMove(int x, int y);
    virtual void DragMove(int x, int y);
    virtual void EndMove(int x, int y);
    virtual void CancelMove();
    // With Shift held, the larger displacement from the drag start is cut
    // down to the smaller one.
    virtual void ApplyShiftConstraint(int &x, int &y) const;

    // Resizing from a grab handle (see ResizeHandle).  A grouped object
    // scales with its group about the group's fixed opposite side.
    virtual void BeginResize(int x, int y, int handle);
    virtual void ResizeDrag(int x, int y);
    virtual void EndResize(int x, int y);
    virtual void CancelResize();

    // Rubber-band selection: with partial any overlap counts, otherwise the
    // object must lie wholly inside r.
    virtual bool IntersectsRect(const DeviceRect &r, bool partial) const;
    // Keyboard resize by pixels; false when locked, when nothing changes or
    // when the width or height would become negative.
    virtual bool ResizeBy(int dx, int dy);
    // Keyboard move by pixels.
    virtual void MoveBy(int dx, int dy);
    virtual void ResetSerial();
    // Fill, or centre on, the label shape.
    virtual void FitToSheet();
    virtual void CenterOnSheet();

    // Mouse events that reach the object, the point in the object's own
    // pixels.  The object never acts on them itself: they go on to its
    // designer as designer client points, with the object's kind as their
    // source.  Every kind, the line with its margin box too, forwards
    // them alike.
    void ObjectMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint local);
    void ObjectMouseMove(Qt::KeyboardModifiers shift, QPoint local);
    void ObjectMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint local);
    void ObjectDblClick(Qt::KeyboardModifiers shift, QPoint local);

    // Paints the object on the designer, (0, 0) being its top-left pixel;
    // the designer places the canvas origin.  The base paints nothing.
    virtual void Paint(Canvas &canvas);

    // --- the album revision's operations ---
    // A photo-sheet designer has none of them: there they do nothing and
    // answer false.  Kinds override the do... hooks below.

    // As SetBoundsRect (picture objects: left, top, width, height).
    bool SetPixelBounds(const DeviceRect &r);
    // Picture objects load the file and place themselves, answering their
    // position and, in right and bottom, the picture's size.
    bool LoadPictureAt(DeviceRect &r, const QString &fileName);
    bool LoadPicture(const QString &fileName);
    bool Rotate180();
    bool AlbumRevision() const;

    // AssignStyle flag bits.
    static constexpr std::int32_t StyleBrushColor = 1;
    static constexpr std::int32_t StyleBrushStyle = 2;
    static constexpr std::int32_t StylePenColor = 4;
    static constexpr std::int32_t StylePenMode = 8;
    static constexpr std::int32_t StylePenStyle = 16;
    static constexpr std::int32_t StylePenWidth = 32;

    // Millimetre box of a printed object on the page: the cell's corner plus
    // the object's offset from the label shape.
    struct MMBox
    {
        Extended X1 = 0;
        Extended Y1 = 0;
        Extended X2 = 0;
        Extended Y2 = 0;
    };
    MMBox PrintBox(Extended cellLeft, Extended cellTop) const;

    // What a kind needs to record itself into a label cell: the recording
    // canvas with the base's brush, pen and width set, the cell's clip shapes
    // and the object's box on the page.  canvas is null when the document has
    // none, and then nothing is to be recorded.
    struct CellPrint
    {
        TVLPCanvas *canvas = nullptr;
        TVLPClipShape outer;
        TVLPClipShape inner;
        MMBox box;
    };
    CellPrint BeginCellPrint(TVLPDocument &document, Extended cellLeft, Extended cellTop,
                             Extended clipAdjustX, Extended clipAdjustY);

protected:
    // The setter of a look attribute: a different value is stored and the
    // object repaints; the same value changes nothing.
    template <typename T> void changeStyle(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        StyleChanged();
    }

    virtual void doSetPixelBounds(const DeviceRect &r);
    virtual bool doLoadPictureAt(DeviceRect &r, const QString &fileName);
    virtual bool doLoadPicture(const QString &fileName);
    virtual bool doRotate180();

    void SetObjectType(TObjectType type) { m_objectType = type; }
    // The control's pixel bounds, set directly.
    void SetPixelBoundsRaw(int left, int top, int width, int height);

    // What the designer tells, or its stand-ins without one.
    int ScreenDpi() const;
    QPoint ScrollPosition() const;
    LabelShapeInfo LabelShape() const;
    bool ShiftDown() const;

    // The edge shifts of a resize for the displacements given.
    struct EdgeShift
    {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
    };
    EdgeShift EdgeDeltas(int dx1, int dy1, int dx2, int dy2) const;
    // The resize rectangle for a point (changed by the Shift constraint on
    // a corner handle); false for handle 0.
    bool ResizeRectFor(int &x, int &y, DeviceRect &rect) const;

    // Gesture state of the move and resize protocol.
    QPoint m_dragStart;
    QPoint m_lastBandPoint;
    // The resize band as it was drawn, so that it is removed exactly even
    // when Shift changed in between.
    DeviceRect m_lastBandRect;
    // Share of a displacement each edge follows during a resize.
    Extended m_edgeTop = 0;
    Extended m_edgeLeft = 0;
    Extended m_edgeBottom = 0;
    Extended m_edgeRight = 0;
    bool m_bandHidden = true;
    int m_resizeHandle = 0;

private:
    void drawMoveBand(QPoint offset);
    void setEdgeFactors();

    DesignHost *m_designer = nullptr;
    Extended m_objectLeft = 0;
    Extended m_objectTop = 0;
    Extended m_objectWidth = 0;
    Extended m_objectHeight = 0;
    Extended m_penWidth = 0;
    int m_zoom = 100;
    TRulerUnit m_rulerUnit = TRulerUnit::ruMM;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    CanvasBrush m_brush;
    GraphicPen m_pen;
    CanvasFont m_font;
    TColor m_color = clWindow;
    bool m_matchBrushColor = false;
    TObjectType m_objectType = TObjectType::otNone;
    QString m_kindName;
    std::int32_t m_reserved = 0;
    std::int32_t m_groupId = 0;
    DeviceRect m_groupBounds;
    bool m_locked = false;
    std::int32_t m_labelNo = 0;
    StoredFlags m_storedFlags;
};
