// The font tools of the program windows on the selection: name, size and
// style of the first object, passed on to the others it reaches.
#include "designlib/designer/surface/fontchange.h"

#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/barcodeobject.h"
#include "designlib/objects/datalabel.h"
#include "designlib/objects/fxlabel.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/wordart.h"

namespace {

// Only custom labels lead: labels and word art always do, while data fields, effect labels and DF
// objects lead only under AllTextKinds.
bool leadsTexts(const TVLGraphic &first, FontChange::Texts texts)
{
    if (!dynamic_cast<const TVLCustomLabel *>(&first))
        return false;
    switch (first.ObjectType()) {
    case TObjectType::otLabel:
    case TObjectType::otWordArt:
        return true;
    case TObjectType::otData:
    case TObjectType::otFxLabel:
    case TObjectType::otDF:
        return texts == FontChange::Texts::AllTextKinds;
    default:
        return false;
    }
}

// Other kinds would read the font bits as their pen and brush.
bool followsTexts(const TVLGraphic &other, FontChange::Texts texts)
{
    // Under AllTextKinds any custom label follows; otherwise only the four listed kinds do.
    if (texts == FontChange::Texts::AllTextKinds)
        return dynamic_cast<const TVLCustomLabel *>(&other);
    return dynamic_cast<const TVLLabel *>(&other) || dynamic_cast<const TVLData *>(&other) ||
           dynamic_cast<const TVLFxLabel *>(&other) || dynamic_cast<const TVLWordArt *>(&other);
}

// The style with bold, italic and underline as the buttons say; its other
// bits kept.
std::uint8_t styled(std::uint8_t style, const FontChange &change)
{
    // The three bits are cleared, then set from the buttons: a style with bold and another bit,
    // changed to italic only, becomes italic plus that other bit.
    style &= ~(FontBold | FontItalic | FontUnderline);
    if (change.bold)
        style |= FontBold;
    if (change.italic)
        style |= FontItalic;
    if (change.underline)
        style |= FontUnderline;
    return style;
}

// AssignStyle's bits for the font of one object kind.
struct FontBits
{
    std::int32_t name;
    std::int32_t size;
    std::int32_t style;
};

// Texts and barcodes take the change alike, each on its own font.
template <typename Target, typename Follows>
void changeFont(Target &first, const QList<TVLGraphic *> &others, const FontChange &change, FontBits bits,
                Follows follows)
{
    // Name and size changes replace the style bits with their own, so AssignStyle copies only the
    // attribute that changed.
    std::int32_t flags = bits.style;
    switch (change.attribute) {
    case FontChange::Attribute::Name:
        first.SetFontName(change.name);
        flags = bits.name;
        break;
    case FontChange::Attribute::Size:
        first.SetFontSize(*change.size);
        flags = bits.size;
        break;
    case FontChange::Attribute::Style:
        first.SetFontStyle(styled(first.GetFontStyle(), change));
        break;
    }
    // Each follower keeps its own style only for a style change with othersKeepOwnStyle set.
    const bool ownStyle = change.attribute == FontChange::Attribute::Style && change.othersKeepOwnStyle;
    for (TVLGraphic *other : others) {
        if (!follows(*other))
            continue;
        if (ownStyle) {
            // The cast relies on the follows predicate having already matched the object's kind.
            auto &target = static_cast<Target &>(*other);
            target.SetFontStyle(styled(target.GetFontStyle(), change));
        } else {
            // The follower copies the first object's font under the chosen bits.
            other->AssignStyle(&first, flags);
        }
    }
}

} // namespace

bool TVLDesignerModel::ChangeSelectionFont(const FontChange &change)
{
    // An empty selection, or one whose first entry is not an object, changes nothing and records
    // no undo step.
    if (m_selection.isEmpty() || !m_selection.first().IsObject())
        return false;
    // A size change without a valid size is refused here too, before the undo step is recorded.
    if (change.attribute == FontChange::Attribute::Size && !change.size)
        return false;
    RecordPropertyUndo(GetSelectedObjects(), UndoProperty::Font);
    TVLGraphic *first = m_selection.first().Object();
    QList<TVLGraphic *> others;
    // The loop starts at 1 because the first object leads the change; entries without an object
    // are skipped.
    for (qsizetype i = 1; i < m_selection.size(); ++i)
        if (TVLGraphic *object = m_selection[i].Object())
            others.append(object);

    // When the first object is neither a leading text nor a barcode that the change serves,
    // nothing is changed, but the image is still redrawn and true is returned.
    if (leadsTexts(*first, change.texts)) {
        auto &label = static_cast<TVLCustomLabel &>(*first);
        changeFont(
            label, others, change,
            {TVLCustomLabel::StyleFontName, TVLCustomLabel::StyleFontSize, TVLCustomLabel::StyleFontStyle},
            [&](const TVLGraphic &other) { return followsTexts(other, change.texts); });
        // The outline is set on the first label alone, and only when the change carries a value
        // for it.
        if (change.outline)
            label.SetVLFontStyle(*change.outline ? TVLFontStyle::vlfsOutLine : TVLFontStyle::vlfsNone);
    } else if (auto *barcode = dynamic_cast<TVLBarcode *>(first); barcode && change.barcodes) {
        changeFont(
            *barcode, others, change,
            {TVLBarcode::StyleFontName, TVLBarcode::StyleFontSize, TVLBarcode::StyleFontStyle},
            [](const TVLGraphic &other) { return dynamic_cast<const TVLBarcode *>(&other) != nullptr; });
    }
    RenderCurrentLabelImage();
    return true;
}
