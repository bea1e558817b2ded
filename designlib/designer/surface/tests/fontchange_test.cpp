/*
 * Tests ChangeSelectionFont and the FontChange helpers. FontSurface puts a two-by-two sheet on a
 * 96-dpi model with undo on, makes objects by kind through CreateObject and selects them in a
 * given order, so the first selected object is known. photoSheetTools and albumTools build the
 * FontChange each program passes. The tests check which selected objects take a size, style or
 * name under each, and that each accepted call leaves one undo step that restores the fonts.
 */
#include "designlib/designer/surface/designermodel.h"
#include "designlib/designer/surface/fontchange.h"
#include "designlib/designer/surface/tests/testsheets.h"
#include "designlib/objects/barcodeobject.h"
#include "designlib/objects/shapes.h"
#include "designlib/objects/textlabel.h"

#include <gtest/gtest.h>

namespace {

constexpr int kNewSize = 30;

// A model with a paper, its objects made by kind as the designer makes them.
struct FontSurface
{
    FontSurface()
    {
        model.SetScreenDpi(96);
        // With a limit of 10 the model records undo steps, which the tests count.
        model.SetMaxUndoLevel(10);
        EXPECT_EQ(model.SetSheetInfo(twoByTwo()), SheetInfoFault::None);
    }
    TVLGraphic *add(TObjectType kind)
    {
        TVLGraphic *object = model.AddObject(model.CreateObject(kind));
        // Each object is 30 × 10 mm and sits 2 mm inside the shape's corner, so it lies on the
        // label.
        object->SetObjectBounds(model.Sheet().LeftMM() + 2, model.Sheet().TopMM() + 2, 30, 10);
        return object;
    }
    void select(const QList<TVLGraphic *> &objects)
    {
        // Clearing first makes the selection exactly the given list, in its order. The first entry
        // is the object whose kind and style the change goes by.
        model.ClearSelection();
        for (TVLGraphic *object : objects)
            model.SelectObject(object);
    }
    TVLDesignerModel model;
};

// The size of a text's or a barcode's font; none for other kinds.
std::optional<int> fontSize(const TVLGraphic *object)
{
    // Texts answer through TVLCustomLabel and barcodes through TVLBarcode. Any other kind gives
    // nullopt, so its size compares equal before and after.
    if (const auto *label = dynamic_cast<const TVLCustomLabel *>(object))
        return label->GetFontSize();
    if (const auto *barcode = dynamic_cast<const TVLBarcode *>(object))
        return barcode->GetFontSize();
    return std::nullopt;
}

// Each program's tools as its window sets them.
FontChange photoSheetTools(FontChange::Attribute attribute)
{
    FontChange change;
    change.attribute = attribute;
    // The photo sheet serves labels and word art only and hands the first object's whole style on.
    // With outline false, the first object's outline is turned off.
    change.texts = FontChange::Texts::LabelsAndWordArt;
    change.outline = false;
    return change;
}

FontChange albumTools(FontChange::Attribute attribute)
{
    FontChange change;
    change.attribute = attribute;
    // The album serves every text kind and barcodes. With othersKeepOwnStyle, each other object
    // keeps its strike-out bit instead of copying the first's.
    change.texts = FontChange::Texts::AllTextKinds;
    change.barcodes = true;
    change.othersKeepOwnStyle = true;
    return change;
}

TEST(ChangeSelectionFont, SizeReachesTheKindsEachProgramServes)
{
    using enum TObjectType;
    struct Case
    {
        const char *name;
        bool album;
        TObjectType first;
        TObjectType other;
        bool firstTakes;
        bool otherTakes;
    };
    // In this table nothing changes when the first object's kind isn't served. A vertical label
    // takes the size only in the album, and a barcode and a text never both take it, whichever
    // comes first.
    const Case cases[] = {
        {"label and label, photo sheet", false, otLabel, otLabel, true, true},
        {"label and vertical label, photo sheet", false, otLabel, otVLabel, true, false},
        {"label and vertical label, album", true, otLabel, otVLabel, true, true},
        {"word art and data field, photo sheet", false, otWordArt, otData, true, true},
        {"data field first, photo sheet", false, otData, otLabel, false, false},
        {"data field first, album", true, otData, otLabel, true, true},
        {"serial label first, album", true, otFxLabel, otWordArt, true, true},
        {"folder listing first, album", true, otDF, otLabel, true, true},
        {"barcode and barcode, album", true, otBarcode, otBarcode, true, true},
        {"barcode and barcode, photo sheet", false, otBarcode, otBarcode, false, false},
        {"barcode and label, album", true, otBarcode, otLabel, true, false},
        {"label and barcode, album", true, otLabel, otBarcode, true, false},
        {"rectangle first, album", true, otRect, otLabel, false, false},
        {"label and rectangle, photo sheet", false, otLabel, otRect, true, false},
        {"label and rectangle, album", true, otLabel, otRect, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FontSurface s;
        TVLGraphic *first = s.add(c.first);
        TVLGraphic *other = s.add(c.other);
        const std::optional<int> firstBefore = fontSize(first);
        const std::optional<int> otherBefore = fontSize(other);
        const GraphicPen pen = other->Pen();
        const CanvasBrush brush = other->Brush();
        s.select({first, other});
        FontChange change =
            c.album ? albumTools(FontChange::Attribute::Size) : photoSheetTools(FontChange::Attribute::Size);
        change.size = kNewSize;
        // The call returns true even when no object takes the size.
        EXPECT_TRUE(s.model.ChangeSelectionFont(change));
        EXPECT_EQ(fontSize(first), c.firstTakes ? std::optional<int>(kNewSize) : firstBefore);
        EXPECT_EQ(fontSize(other), c.otherTakes ? std::optional<int>(kNewSize) : otherBefore);
        // Other kinds would read the font bits as their pen and brush.
        EXPECT_EQ(other->Pen(), pen);
        EXPECT_EQ(other->Brush(), brush);
        // One step, also when nothing took the size; it brings the texts'
        // and the barcodes' fonts back.
        ASSERT_EQ(s.model.UndoCount(), 1);
        s.model.Undo();
        const QList<TVLGraphic *> objects = s.model.Objects();
        // After Undo the objects are read back from the model, in the order they were added.
        EXPECT_EQ(fontSize(objects[0]), firstBefore);
        EXPECT_EQ(fontSize(objects[1]), otherBefore);
    }
}

TEST(ChangeSelectionFont, StyleKeepsTheFirstsOtherBitsAndTheOthersByProgram)
{
    for (const bool album : {false, true}) {
        SCOPED_TRACE(album ? "album" : "photo sheet");
        FontSurface s;
        auto *first = static_cast<TVLCustomLabel *>(s.add(TObjectType::otLabel));
        auto *plain = static_cast<TVLCustomLabel *>(s.add(TObjectType::otLabel));
        auto *struck = static_cast<TVLCustomLabel *>(s.add(TObjectType::otLabel));
        // The first label has strike-out and italic and the third has strike-out only; the first
        // two have outlines.
        first->SetFontStyle(FontStrikeOut | FontItalic);
        struck->SetFontStyle(FontStrikeOut);
        first->SetVLFontStyle(TVLFontStyle::vlfsOutLine);
        plain->SetVLFontStyle(TVLFontStyle::vlfsOutLine);
        s.select({first, plain, struck});
        FontChange change =
            album ? albumTools(FontChange::Attribute::Style) : photoSheetTools(FontChange::Attribute::Style);
        change.bold = true;
        change.underline = true;
        ASSERT_TRUE(s.model.ChangeSelectionFont(change));
        // Italic is cleared as its button is up; the strike-out stays.
        EXPECT_EQ(first->GetFontStyle(), FontBold | FontUnderline | FontStrikeOut);
        if (album) {
            // In the album each other label gets the pressed bits and keeps its own strike-out.
            EXPECT_EQ(plain->GetFontStyle(), FontBold | FontUnderline);
            EXPECT_EQ(struck->GetFontStyle(), FontBold | FontUnderline | FontStrikeOut);
        } else {
            // The photo-sheet program hands the first one's whole style on.
            EXPECT_EQ(plain->GetFontStyle(), first->GetFontStyle());
            EXPECT_EQ(struck->GetFontStyle(), first->GetFontStyle());
        }
        // The photo sheet's outline button (up) is the first object's alone;
        // the album leaves outlines as they are.
        EXPECT_EQ(first->GetVLFontStyle(), album ? TVLFontStyle::vlfsOutLine : TVLFontStyle::vlfsNone);
        EXPECT_EQ(plain->GetVLFontStyle(), TVLFontStyle::vlfsOutLine);
        EXPECT_EQ(struck->GetVLFontStyle(), TVLFontStyle::vlfsNone);
    }
}

TEST(ChangeSelectionFont, NameGoesToTheBarcodeCaptionsAndTexts)
{
    FontSurface s;
    auto *barcode = static_cast<TVLBarcode *>(s.add(TObjectType::otBarcode));
    auto *second = static_cast<TVLBarcode *>(s.add(TObjectType::otBarcode));
    auto *label = static_cast<TVLCustomLabel *>(s.add(TObjectType::otLabel));
    second->SetFontStyle(FontStrikeOut);
    s.select({barcode, second, label});
    FontChange change = albumTools(FontChange::Attribute::Name);
    // A barcode comes first, so in the album the name reaches both barcodes but not the label.
    change.name = QStringLiteral("DejaVu Serif");
    ASSERT_TRUE(s.model.ChangeSelectionFont(change));
    EXPECT_EQ(barcode->GetFontName(), change.name);
    EXPECT_EQ(second->GetFontName(), change.name);
    EXPECT_NE(label->GetFontName(), change.name);

    change.attribute = FontChange::Attribute::Style;
    change.italic = true;
    // The style change keeps the second barcode's strike-out beside the italic. With the name
    // change, that makes two undo steps.
    ASSERT_TRUE(s.model.ChangeSelectionFont(change));
    EXPECT_EQ(barcode->GetFontStyle(), FontItalic);
    EXPECT_EQ(second->GetFontStyle(), FontItalic | FontStrikeOut);
    EXPECT_EQ(s.model.UndoCount(), 2);
}

TEST(ChangeSelectionFont, NothingWithoutASizeAnObjectOrASelection)
{
    FontSurface s;
    TVLGraphic *label = s.add(TObjectType::otLabel);
    TVLGraphic *other = s.add(TObjectType::otLabel);
    const std::optional<int> before = fontSize(label);
    FontChange change = albumTools(FontChange::Attribute::Size);

    // Nothing selected.
    EXPECT_FALSE(s.model.ChangeSelectionFont(change));
    // A size box without a whole number.
    s.select({label});
    EXPECT_FALSE(s.model.ChangeSelectionFont(change));
    // A group first.
    s.select({label, other});
    s.model.GroupSelection();
    change.size = kNewSize;
    // Even with a valid size, a group selected first makes the call return false and leaves the
    // label's size as it was.
    EXPECT_FALSE(s.model.ChangeSelectionFont(change));
    EXPECT_EQ(fontSize(label), before);
    // Only the grouping left a step.
    EXPECT_EQ(s.model.UndoCount(), 1);
}

TEST(ChangeSelectionFont, ToolsReadTheirTagAndSizeBox)
{
    EXPECT_EQ(FontChange::AttributeOfTag(1), FontChange::Attribute::Name);
    EXPECT_EQ(FontChange::AttributeOfTag(2), FontChange::Attribute::Size);
    EXPECT_EQ(FontChange::AttributeOfTag(65), FontChange::Attribute::Style);
    // SizeOfText trims spaces and accepts a whole number from 1 to kMaxSize. Zero, negatives,
    // empty text, trailing letters, kMaxSize + 1 and a number too large for an int all give
    // nullopt.
    EXPECT_EQ(FontChange::SizeOfText(QStringLiteral(" 14 ")), 14);
    EXPECT_EQ(FontChange::SizeOfText(QStringLiteral("1")), 1);
    EXPECT_EQ(FontChange::SizeOfText(QStringLiteral("0")), std::nullopt);
    EXPECT_EQ(FontChange::SizeOfText(QStringLiteral("-3")), std::nullopt);
    EXPECT_EQ(FontChange::SizeOfText(QString()), std::nullopt);
    EXPECT_EQ(FontChange::SizeOfText(QStringLiteral("1x")), std::nullopt);
    EXPECT_EQ(FontChange::SizeOfText(QString::number(FontChange::kMaxSize)), FontChange::kMaxSize);
    EXPECT_EQ(FontChange::SizeOfText(QString::number(FontChange::kMaxSize + 1)), std::nullopt);
    EXPECT_EQ(FontChange::SizeOfText(QStringLiteral("99999999999")), std::nullopt);
}

} // namespace
