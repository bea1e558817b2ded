/*
 * Word art is the turned-text figure with a shadow. The constructor sets its kind and name, a
 * 30-degree start angle and a placeholder caption. The overrides carry the shadow through style
 * copying and printing, refresh the label image after the property dialog, and turn both angles by
 * half a turn on request.
 */
#include "designlib/objects/wordart.h"

#include "designlib/objects/textlabelhost.h"
#include "designlib/objects/texttable.h"

#include <limits>

namespace {

constexpr std::uint32_t kTextWordArtKind = 18;
constexpr std::uint32_t kTextPlaceholder = 14;

// Half a turn more; an angle so large that it cannot grow comes back
// within one turn first.
std::int32_t halfTurnOn(std::int32_t degrees)
{
    // Only numbers within 180 of the maximum are reduced first; 350 becomes 530 and is stored as
    // entered.
    if (degrees > std::numeric_limits<std::int32_t>::max() - 180)
        degrees = NormalizeDegrees(degrees);
    return degrees + 180;
}

} // namespace

TVLWordArt::TVLWordArt(DesignHost *owner) : TurnedTextLabel(owner)
{
    SetObjectType(TObjectType::otWordArt);
    SetKindName(GetLanguageText(kTextWordArtKind));
    SetAngle(30);
    SetCaption(GetLanguageText(kTextPlaceholder));
}

void TVLWordArt::AssignFigure(const TurnedTextLabel &source)
{
    TurnedTextLabel::AssignFigure(source);
    // A source of another kind leaves this object's shadow as it was.
    if (const auto *src = dynamic_cast<const TVLWordArt *>(&source))
        m_shadow = src->m_shadow;
}

void TVLWordArt::PropertiesAccepted()
{
    TurnedTextLabel::PropertiesAccepted();
    Modified();
    // Without a text host only the modified flag is set.
    if (TextLabelHost *host = TextHost())
        host->renderCurrentLabelImage();
}

bool TVLWordArt::doRotate180()
{
    // Every setting stays as it was, the shadow distance's fraction too.
    SetAngleAsEntered(halfTurnOn(Angle()));
    SetRotateAngleAsEntered(halfTurnOn(RotateAngle()));
    Modified();
    // Runs after Modified so that the label image is rendered from both new angles.
    PropertiesAccepted();
    return true;
}

void TVLWordArt::PrintTo(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended clipAdjustX,
                         Extended clipAdjustY)
{
    // The kind and direction bytes go to the print engine as stored, unknown values included.
    PrintFigure(document, cellLeft, cellTop, clipAdjustX, clipAdjustY, KindByte(), DirectionByte(), m_shadow);
}
