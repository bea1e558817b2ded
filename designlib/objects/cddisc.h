#pragma once

#include "designlib/objects/graphic.h"

#include <cstdint>

// Shape of a disc outline; a byte in design files.  A byte outside the
// three values may come from a file and is kept: such a disc prints nothing.
enum class TCDLayout : std::uint8_t {
    cdHCircle = 0,
    cdHRect = 1,
    cdHRoundRect = 2,
};

// The outline of an optical-disc label, placed as an object over its own
// box, with a centre hole.  It is invisible on the designer except for its
// band while moved or resized, and prints its outline (not the hole).
class TVLCDDisc : public TVLGraphic
{
public:
    explicit TVLCDDisc(DesignHost *owner = nullptr);

    TCDLayout CDStyle() const { return m_style; }
    // Kept in design files only; the outline always follows the object's box.
    Extended CDLeft() const { return m_cdLeft; }
    Extended CDTop() const { return m_cdTop; }
    Extended CDWidth() const { return m_cdWidth; }
    Extended CDHeight() const { return m_cdHeight; }
    // Corner radii of the rounded layout, millimetres.
    Extended CDRWidth() const { return m_cdRWidth; }
    Extended CDRHeight() const { return m_cdRHeight; }
    // Diameter of the centre hole, millimetres.
    Extended HoleSize() const { return m_holeSize; }
    void SetCDStyle(TCDLayout style);
    void SetCDLeft(Extended mm);
    void SetCDTop(Extended mm);
    void SetCDWidth(Extended mm);
    void SetCDHeight(Extended mm);
    void SetCDRWidth(Extended mm);
    void SetCDRHeight(Extended mm);
    void SetHoleSize(Extended mm);

    void Paint(Canvas &canvas) override;
    void PrintTo(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended clipAdjustX,
                 Extended clipAdjustY) override;
    void DrawDragShape(const DeviceRect &r) override;

private:
    TCDLayout m_style = TCDLayout::cdHCircle;
    Extended m_cdLeft = 45;
    Extended m_cdTop = 15;
    Extended m_cdWidth = 118;
    Extended m_cdHeight = 118;
    Extended m_cdRWidth = 15;
    Extended m_cdRHeight = 28;
    Extended m_holeSize = 17.5L;
};
