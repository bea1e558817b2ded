#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// What a font tool of a program window changes on the designer's selection
// (TVLDesignerModel::ChangeSelectionFont): the font name, the size or the
// bold, italic and underline bits, and how far the change reaches, where
// the programs' tools differ.
struct FontChange
{
    enum class Attribute : std::uint8_t { Name, Size, Style };
    // The text objects a change serves.
    enum class Texts : std::uint8_t {
        // A label or word art first; the other labels, data fields, serial
        // labels and word art follow it.
        LabelsAndWordArt,
        // A label, data field, word art, serial label or folder listing
        // first; every other text object follows it.
        AllTextKinds,
    };

    // The windows' font tools by their tag: 1 the name box, 2 the size box,
    // any other the style buttons.
    static Attribute AttributeOfTag(int tag)
    {
        return tag == 1 ? Attribute::Name : tag == 2 ? Attribute::Size : Attribute::Style;
    }
    // The point sizes the programs' size boxes take.  A font of size 0
    // draws nothing; far past the largest paper a letter is a few giant
    // strokes of its outline.
    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 500;
    // The size a size box holds: a whole number within the range, none
    // otherwise.
    static std::optional<int> SizeOfText(const QString &text)
    {
        bool ok = false;
        const int size = text.trimmed().toInt(&ok);
        return ok && size >= kMinSize && size <= kMaxSize ? std::optional<int>(size) : std::nullopt;
    }

    Attribute attribute = Attribute::Style;
    QString name;
    // None when the size box holds no size: a size change then changes
    // nothing.
    std::optional<int> size;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    Texts texts = Texts::AllTextKinds;
    // A barcode first takes the change on its caption font, and the other
    // barcodes follow it.
    bool barcodes = false;
    // A style change sets the three bits in each other object's own style
    // (a strike-out stays where it was) instead of giving it the first
    // object's whole style.
    bool othersKeepOwnStyle = false;
    // The outline style of the first text object: on or off; none leaves it.
    std::optional<bool> outline;
};
