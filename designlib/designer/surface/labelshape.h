#pragma once

#include "designlib/objects/sheettypes.h"
#include "platform/core/numbers.h"
#include "platform/core/tcolor.h"
#include "platform/graphics/canvasrecords.h"

#include <QImage>
#include <QRect>
#include <QString>

class TVLDesignerModel;

// Which of the paper's two pictures the shape shows.
enum class SheetPictureSide : std::uint8_t {
    None,
    Portrait,
    Landscape,
};

// The current label's outline on the design surface: its size, corners,
// hole, fill and picture.  Lengths are kept in millimetres; the accessors
// without "MM" read and write them in the designer's unit.  Setting the
// width or height centres the shape in the designer's centring frame and
// records how far it moved (ShiftX/ShiftY), which the designer then applies
// to the objects.  The frame does not follow the zoom: the view origin
// shows the shape centred at every zoom.
//
// The shape is painted in its paint box: a rectangle of the designer's
// content (unscrolled pixels) that is 3 pixels larger than the shape for
// its shadow.
class TVLSheet
{
public:
    explicit TVLSheet(TVLDesignerModel &designer);
    TVLSheet(const TVLSheet &) = delete;
    TVLSheet &operator=(const TVLSheet &) = delete;

    static constexpr int kShadowOffset = 3;
    static constexpr TColor kDefaultShadowColor = 5592405; // 85 grey

    Extended GetLeft() const;
    void SetLeft(Extended x);
    Extended GetTop() const;
    void SetTop(Extended y);
    Extended GetWidth() const;
    void SetWidth(Extended w);
    Extended GetHeight() const;
    void SetHeight(Extended h);
    Extended GetRoundWidth() const;
    void SetRoundWidth(Extended value);
    Extended GetRoundHeight() const;
    void SetRoundHeight(Extended value);

    Extended LeftMM() const { return m_left; }
    Extended TopMM() const { return m_top; }
    Extended WidthMM() const { return m_width; }
    Extended HeightMM() const { return m_height; }
    Extended RoundWidthMM() const { return m_roundWidth; }
    Extended RoundHeightMM() const { return m_roundHeight; }

    // The hole, millimetres from the shape's top-left corner.
    Extended HoleLeft = 0;
    Extended HoleTop = 0;
    Extended HoleWidth = 0;
    Extended HoleHeight = 0;
    Extended HoleRoundWidth = 0;
    Extended HoleRoundHeight = 0;

    // Designer units: how far the last re-centring moved the shape (old
    // position less new) and where it put it.
    Extended ShiftX = 0;
    Extended ShiftY = 0;
    Extended CenterLeft = 0;
    Extended CenterTop = 0;

    std::int32_t MixLBLCount() const { return m_mixCount; }
    void SetMixLBLCount(std::int32_t count) { m_mixCount = count; }
    TVLMixLBLInfo MixLBLInfo;

    QString SheetCode;
    QString LabelDescription;
    QString LabelName;

    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    TVLSheetStyle Style() const { return m_style; }
    void SetStyle(TVLSheetStyle style);
    const CanvasBrush &Brush() const { return m_brush; }
    void SetBrush(const CanvasBrush &brush);
    TColor ShadowColor() const { return m_shadowColor; }
    void SetShadowColor(TColor color);

    // The picture in force (null when none) and the paper's two pictures.
    const QImage &Picture() const;
    SheetPictureSide PictureSide() const { return m_pictureSide; }
    void SetPicture(SheetPictureSide side);
    const QImage &Picture_P() const { return m_pictureP; }
    void SetPicture_P(const QImage &image);
    const QImage &Picture_L() const { return m_pictureL; }
    void SetPicture_L(const QImage &image);

    // Paint box bounds in content pixels.
    const QRect &PaintBoxBounds() const { return m_box; }

    // Rebuilds the clip region and lays the paint box out again from the
    // stored lengths (after a zoom or unit change).
    void UpdateBounds();
    // Takes the other shape's size and centres it, without moving the
    // paint box.
    void Assign(const TVLSheet &source);
    // The look changed: repaint.
    void StyleChanged();

private:
    Extended toMM(Extended units) const;
    Extended toUnits(Extended mm) const;
    void repaint();
    int shadowExtent() const;
    static QRect boxAt(int left, int top, int width, int height);

    TVLDesignerModel &m_designer;
    Extended m_left = 0;
    Extended m_top = 0;
    Extended m_width = 90;
    Extended m_height = 100;
    Extended m_roundWidth = 0;
    Extended m_roundHeight = 0;
    std::int32_t m_mixCount = 0;
    bool m_visible = false;
    TVLSheetStyle m_style = TVLSheetStyle::stRectangle;
    CanvasBrush m_brush;
    TColor m_shadowColor = kDefaultShadowColor;
    QImage m_pictureP;
    QImage m_pictureL;
    SheetPictureSide m_pictureSide = SheetPictureSide::None;
    QRect m_box;
};
