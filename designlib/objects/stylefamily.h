#pragma once

#include <QList>
#include <cstdint>

class TVLGraphic;

// AssignStyle's bits mean one thing to the text kinds (TVLCustomLabel's
// Style bits), another to barcodes (TVLBarcode's) and another to every other
// graphic (TVLGraphic's): bit 1 is a text's background colour, a barcode's
// caption font name and a shape's brush colour.
enum class StyleFamily : std::uint8_t { Text, Barcode, Graphic };

// The family whose bits an object reads.
StyleFamily StyleFamilyOf(const TVLGraphic &object);

// Each of others takes source's style under flags, bits as family reads
// them; an object of another family keeps its style, as it would read the
// bits as something else.
void AssignStyleWithin(StyleFamily family, const TVLGraphic &source, const QList<TVLGraphic *> &others,
                       std::int32_t flags);
