/*
 * Builds the custom word label as a turned text label set to 270 degrees, with a guide and a
 * placeholder caption. It paints silver corner marks on the designer and prints through the
 * turned-text figure path with an empty shadow.
 */
#include "designlib/objects/customword.h"

#include "designlib/objects/texttable.h"
#include "platform/graphics/canvas.h"

namespace {

constexpr std::uint32_t kTextCustomWordKind = 19;
constexpr std::uint32_t kTextPlaceholder = 14;
// Length of the corner marks in pixels.
constexpr int kMark = 3;

} // namespace

TVLCustomWord::TVLCustomWord(DesignHost *owner) : TurnedTextLabel(owner)
{
    SetObjectType(TObjectType::otCustomWord);
    SetKindName(GetLanguageText(kTextCustomWordKind));
    // Running from top to bottom.
    SetAngle(270);
    SetRotateAngle(270);
    SetShowGuide(true);
    SetCaption(GetLanguageText(kTextPlaceholder));
}

void TVLCustomWord::PaintMarks(Canvas &canvas)
{
    DrawCustomWordMarks(canvas, Width(), Height());
}

void DrawCustomWordMarks(Canvas &canvas, int w, int h)
{
    canvas.setPen({clSilver, PenStyle::Solid, 1});
    canvas.polyline({{0, kMark}, {0, 0}, {kMark, 0}});
    // Each polyline is an L running kMark pixels along both edges from one corner; the far edges
    // are at w - 1 and h - 1. For w = 20 the top-right mark runs from x 16 to 19.
    canvas.polyline({{w - 1 - kMark, 0}, {w - 1, 0}, {w - 1, kMark}});
    canvas.polyline({{0, h - 1 - kMark}, {0, h - 1}, {kMark, h - 1}});
    canvas.polyline({{w - 1 - kMark, h - 1}, {w - 1, h - 1}, {w - 1, h - 1 - kMark}});
}

void TVLCustomWord::PrintTo(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended clipAdjustX,
                            Extended clipAdjustY)
{
    const WordArtShadow none{false, 0, 0, 0, false, 0, 0};
    // Each flag is 1 for every stored byte other than ctLine or cadCW, so a stray byte kept from a
    // file takes the same path as ctArc or cadCCW.
    PrintFigure(document, cellLeft, cellTop, clipAdjustX, clipAdjustY,
                CustomWordType() != TCustomWordType::ctLine ? 1 : 0,
                CWArcDirection() != TCWArcDirection::cadCW ? 1 : 0, none);
}
