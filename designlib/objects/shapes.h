#pragma once

#include "designlib/objects/graphic.h"
#include "designlib/printengine/printobject.h"

#include <QPoint>

class QRegion;

// Hit tests of the closed shapes, in designer pixels.  The shape runs from
// topLeft to bottomRight grown by tolerance on every side; a hollow shape
// keeps only the ring within tolerance of its outline.  The corner size is
// that of the corner ellipse.
bool RoundRectHitTest(QPoint topLeft, QPoint bottomRight, int cornerWidth, int cornerHeight, bool hollow,
                      int tolerance, QPoint p);
bool EllipseHitTest(QPoint topLeft, QPoint bottomRight, bool hollow, int tolerance, QPoint p);

// What the closed shapes (and the lines) share.
namespace shapes {

// The box a shape is painted over on the designer: the pen of width pen
// stays inside the control of width by height pixels.
DeviceRect InsetPaintBox(int pen, int width, int height);
// On the designer, objects are clipped to the label shape less its hole
// when the designer asks for it.  The region is in designer pixels, the
// canvas origin at the object's top-left corner.
void ClipToSheet(const TVLGraphic &object, Canvas &canvas);
// The millimetre origin of a label image: the label shape's corner when
// every label has its own design, the design surface's otherwise.
void ThumbnailOrigin(const TVLGraphic &object, Extended &left, Extended &top);
// The object's pen and brush on a label-image canvas at scale pixels per
// millimetre.
void ApplyThumbnailStyle(const TVLGraphic &object, Canvas &canvas, Extended scale);
// Whether the normalised selection rectangle r meets region.
bool RegionMeets(const QRegion &region, const DeviceRect &r);
// The property dialog of a shape for action 2 (other actions do nothing):
// on OK the designer is marked modified and the label image rendered
// again.  A shape's Edit always answers true.
bool EditShape(TVLGraphic &object, EditAction action);

} // namespace shapes

// A rectangle, rounded when either corner radius is not zero.
class TVLRect : public TVLGraphic
{
public:
    explicit TVLRect(DesignHost *owner = nullptr);

    // Corner radii, always millimetres.
    Extended RoundWidth() const { return m_roundWidth; }
    Extended RoundHeight() const { return m_roundHeight; }
    void SetRoundWidth(Extended mm) { m_roundWidth = mm; }
    void SetRoundHeight(Extended mm) { m_roundHeight = mm; }
    bool IsRounded() const { return m_roundWidth != 0 || m_roundHeight != 0; }
    // The property dialog's caption: the rounded caption only when both
    // radii are positive.
    QString PropertiesCaption() const;

    bool Edit(EditAction action) override { return shapes::EditShape(*this, action); }
    void Paint(Canvas &canvas) override;
    bool HitTest(int x, int y) const override;
    void DrawToCanvas(Canvas &canvas, Extended scale) override;
    void PrintTo(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended clipAdjustX,
                 Extended clipAdjustY) override;
    void DrawDragShape(const DeviceRect &r) override;
    bool IntersectsRect(const DeviceRect &r, bool partial) const override;

private:
    // The corner ellipse on the designer: twice the radii.
    int cornerWidthPx() const { return 2 * MMToPixels(m_roundWidth); }
    int cornerHeightPx() const { return 2 * MMToPixels(m_roundHeight); }

    Extended m_roundWidth = 0;
    Extended m_roundHeight = 0;
};

class TVLEllipse : public TVLGraphic
{
public:
    explicit TVLEllipse(DesignHost *owner = nullptr);

    QString PropertiesCaption() const;

    bool Edit(EditAction action) override { return shapes::EditShape(*this, action); }
    void Paint(Canvas &canvas) override;
    bool HitTest(int x, int y) const override;
    void DrawToCanvas(Canvas &canvas, Extended scale) override;
    void PrintTo(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended clipAdjustX,
                 Extended clipAdjustY) override;
    void DrawDragShape(const DeviceRect &r) override;
    bool IntersectsRect(const DeviceRect &r, bool partial) const override;
};
