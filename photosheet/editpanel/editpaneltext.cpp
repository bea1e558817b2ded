// The text tools and the colours of the selected objects.
#include "appkit/common/colorselectpanel.h"
#include "appkit/common/messageboxes.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/fontchange.h"
#include "designlib/objects/datalabel.h"
#include "designlib/objects/fxlabel.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/stylefamily.h"
#include "designlib/objects/wordart.h"
#include "photosheet/editpanel/editpanel.h"

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {

// The objects whose colour, font colour and horizontal alignment the text
// tools set.
bool isTextObject(const TVLGraphic *g)
{
    // Any of the four text classes counts; the result decides which objects the font colour, fill
    // and horizontal alignment commands reach.
    return dynamic_cast<const TVLLabel *>(g) || dynamic_cast<const TVLData *>(g) ||
           dynamic_cast<const TVLFxLabel *>(g) || dynamic_cast<const TVLWordArt *>(g);
}

// The text objects with a vertical layout (word art has none).
bool hasTextLayout(const TVLGraphic *g)
{
    // Same as isTextObject without word art.
    return dynamic_cast<const TVLLabel *>(g) || dynamic_cast<const TVLData *>(g) ||
           dynamic_cast<const TVLFxLabel *>(g);
}

// A missing button reads as not pressed.
bool isPressed(const QToolButton *b)
{
    return b && b->isChecked();
}

} // namespace

void TEditPanel::FontNameCmdExecute(QObject *sender)
{
    // The sender's Tag picks the attribute that changed; a null sender gives tag 0.
    const int tag = sender ? sender->property("Tag").toInt() : 0;
    FontChange change;
    change.attribute = FontChange::AttributeOfTag(tag);
    change.name = CBFontName->currentFont().family();
    // A size of 0, or an emptied box, changes nothing and leaves no undo
    // step.
    change.size = FontChange::SizeOfText(CBFontSize->currentText());
    // The change always carries the whole current tool state, not only the attribute that changed,
    // so the model receives one complete FontChange.
    change.bold = isPressed(tool("tbBold"));
    change.italic = isPressed(tool("tbItalic"));
    change.underline = isPressed(tool("tbUnderLine"));
    // This window's tools serve labels and word art, and set the outline
    // of the first of them.
    change.texts = FontChange::Texts::LabelsAndWordArt;
    change.outline = isPressed(tool("tbOutLine"));
    m_host.Designer().Model().ChangeSelectionFont(change);
}

void TEditPanel::FontHArCmdExecute(int which)
{
    TVLGraphic *first = firstObject();
    if (!first)
        return;
    TVLDesignerModel &m = m_host.Designer().Model();
    // Undo is recorded for the whole selection before anything changes, even when the first object
    // turns out not to be text.
    m.RecordPropertyUndo(m.GetSelectedObjects(), UndoProperty::Alignment);
    if (isTextObject(first)) {
        static const TAlignment values[] = {TAlignment::taLeftJustify, TAlignment::taCenter,
                                            TAlignment::taRightJustify};
        // which is clamped to 0..2, so for example 5 gives right justify and -1 left. Only the
        // first object is set directly; the others that pass isTextObject get its alignment
        // through assignToOthers.
        static_cast<TVLCustomLabel *>(first)->SetAlignment(values[qBound(0, which, 2)]);
        assignToOthers(first, TVLCustomLabel::StyleAlignment, isTextObject);
    }
    // The re-render runs even when nothing was aligned.
    m.RenderCurrentLabelImage();
}

void TEditPanel::FontVArCmdExecute(int which)
{
    TVLGraphic *first = firstObject();
    if (!first)
        return;
    TVLDesignerModel &m = m_host.Designer().Model();
    m.RecordPropertyUndo(m.GetSelectedObjects(), UndoProperty::Layout);
    if (hasTextLayout(first)) {
        static const TTextLayout values[] = {TTextLayout::tlTop, TTextLayout::tlCenter,
                                             TTextLayout::tlBottom};
        // Same clamping as the horizontal case: 0 top, 1 centre, 2 bottom. The predicate
        // hasTextLayout keeps word art out, both for the first object and for the others.
        static_cast<TVLCustomLabel *>(first)->SetLayout(values[qBound(0, which, 2)]);
        assignToOthers(first, TVLCustomLabel::StyleLayout, hasTextLayout);
    }
    m.RenderCurrentLabelImage();
}

void TEditPanel::UpdateColourPanel()
{
    // A colour reaches the selection through the checked target: the font
    // colour reaches texts only, fill and line every object.
    const TVLGraphic *first = firstObject();
    // With the font target checked, a rectangle first disables the panel and a label enables it.
    // With fill or line, any object enables it. The transparent target alone, or no first object,
    // disables it.
    const bool acts =
        first && (radFont->isChecked() ? isTextObject(first) : radFill->isChecked() || radLine->isChecked());
    if (pnColorSelect->isEnabled() != acts)
        pnColorSelect->setEnabled(acts);
}

void TEditPanel::pnColorSelectColorChange()
{
    TVLGraphic *first = firstObject();
    if (!first)
        return;
    TVLDesignerModel &m = m_host.Designer().Model();
    const TColor colour = pnColorSelect->Color();
    if (radFont->isChecked()) {
        m.RecordPropertyUndo(m.GetSelectedObjects(), UndoProperty::FontColor);
        if (isTextObject(first)) {
            static_cast<TVLCustomLabel *>(first)->SetFontColor(colour);
            // The first label is set directly; other selected objects of the text family copy only
            // its font colour bit.
            AssignStyleWithin(StyleFamily::Text, *first, otherObjects(), TVLCustomLabel::StyleFontColor);
        }
    } else if (radFill->isChecked()) {
        m.RecordPropertyUndo(m.GetSelectedObjects(), UndoProperty::Color);
        if (isTextObject(first)) {
            auto *label = static_cast<TVLCustomLabel *>(first);
            // Transparency is cleared before the colour is set, and both bits are copied, so a
            // transparent text shows the new fill.
            label->SetTransparent(false);
            label->SetColor(colour);
            AssignStyleWithin(StyleFamily::Text, *first, otherObjects(),
                              TVLCustomLabel::StyleColor | TVLCustomLabel::StyleTransparent);
        } else {
            first->SetBrush(CanvasBrush{colour, BrushStyle::Solid});
            // A shape whose pen follows its fill also gets the new pen colour, and the panel is
            // set to that colour.
            if (first->MatchBrushColor()) {
                GraphicPen pen = first->Pen();
                pen.color = first->Brush().color;
                first->SetPen(pen);
                pnColorSelect->SetColor(pen.color);
            }
            const QList<TVLGraphic *> others = otherObjects();
            AssignStyleWithin(StyleFamily::Graphic, *first, others,
                              TVLGraphic::StyleBrushColor | TVLGraphic::StyleBrushStyle);
            // The same follow rule is applied to each other shape after the brush bits are copied.
            for (TVLGraphic *other : others) {
                if (StyleFamilyOf(*other) == StyleFamily::Graphic && other->MatchBrushColor()) {
                    GraphicPen pen = other->Pen();
                    pen.color = other->Brush().color;
                    other->SetPen(pen);
                }
            }
        }
    } else if (radLine->isChecked()) {
        // A pen that follows the fill can't be recoloured here. The info box returns before any
        // undo is recorded or the document is marked modified.
        if (first->MatchBrushColor()) {
            ShowInfoBox(
                &m_window,
                QStringLiteral("현재 선택된 개체의 선 색은 '채우기 색을 따름'으로 설정되어 있습니다.\r\n"
                               "선택된 개체의 선 색을 변경하려면 개체의 등록정보 창에서  '채우기 색을 "
                               "따름'\r\n설정을 해제 해 주십시오."));
            return;
        }
        m.RecordPropertyUndo(m.GetSelectedObjects(), UndoProperty::BrushPen);
        GraphicPen pen = first->Pen();
        pen.color = colour;
        first->SetPen(pen);
        // The change is a pen colour, which only the shapes read from their
        // bits: a text reads the bit as its font size.
        AssignStyleWithin(StyleFamily::Graphic, *first, otherObjects(), TVLGraphic::StylePenColor);
    } else {
        // With no target checked nothing is changed and the modified flag is left alone.
        return;
    }
    m.SetModified(true);
}

void TEditPanel::radLineClick()
{
    TVLGraphic *first = firstObject();
    if (!first)
        return;
    // The panel is loaded with the checked target's current colour on the first object. It is left
    // unchanged for the font target on a non-text object, for the fill of a transparent text, and
    // when no target is checked.
    TColor colour = clNone;
    if (radFont->isChecked()) {
        if (!isTextObject(first))
            return;
        colour = first->Font().color;
    } else if (radFill->isChecked()) {
        if (isTextObject(first)) {
            if (static_cast<TVLCustomLabel *>(first)->GetTransparent())
                return;
            colour = first->Color();
        } else {
            colour = first->Brush().color;
        }
    } else if (radLine->isChecked()) {
        colour = first->Pen().color;
    } else {
        return;
    }
    pnColorSelect->SetColor(colour);
}

void TEditPanel::radTranClick()
{
    TVLGraphic *first = firstObject();
    if (!first)
        return;
    TVLDesignerModel &m = m_host.Designer().Model();
    m.RecordPropertyUndo(m.GetSelectedObjects(), UndoProperty::Color);
    const bool text = isTextObject(first);
    if (text) {
        // A text simply turns transparent. A shape's brush becomes Clear only when it is Solid or
        // already Clear; any other brush style keeps its brush.
        static_cast<TVLCustomLabel *>(first)->SetTransparent(true);
    } else if (first->Brush().style == BrushStyle::Solid || first->Brush().style == BrushStyle::Clear) {
        CanvasBrush brush = first->Brush();
        brush.style = BrushStyle::Clear;
        first->SetBrush(brush);
    }
    // A text's colour and transparency go to the texts; a shape's brush
    // colour (bit 1 to them) to the shapes.
    AssignStyleWithin(text ? StyleFamily::Text : StyleFamily::Graphic, *first, otherObjects(),
                      TVLCustomLabel::StyleColor | TVLCustomLabel::StyleTransparent);
    // The document is marked modified even when the brush style left the shape unchanged.
    m.SetModified(true);
}
