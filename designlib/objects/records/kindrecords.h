#pragma once

#include "designlib/objects/records/recordstream.h"

#include <QString>

// The writer and reader of each kind's record body, as the kinds table of
// objectrecords.cpp lists them.  Writers write the common record first;
// readers are handed an object of their kind just created.

namespace VLDFileStream {

// The object as the class a record's writer or reader works on.
template <typename T> const T &RecordObject(const TVLGraphic &object)
{
    const auto *typed = dynamic_cast<const T *>(&object);
    if (!typed)
        throw StreamWriteError("stream write error: an object given to the record of another kind");
    return *typed;
}
template <typename T> T &RecordObject(TVLGraphic &object)
{
    return const_cast<T &>(RecordObject<T>(static_cast<const TVLGraphic &>(object)));
}

#define VLD_RECORD_PAIR(Kind)                                                                                \
    void Write##Kind(ByteWriter &out, const RecordContext &context, const TVLGraphic &object);               \
    void Read##Kind(ByteReader &in, const RecordContext &context, TVLGraphic &object);

// textrecords.cpp
VLD_RECORD_PAIR(Label)
VLD_RECORD_PAIR(VLabel)
VLD_RECORD_PAIR(DF)
VLD_RECORD_PAIR(AutoCD)
VLD_RECORD_PAIR(FxLabel)
VLD_RECORD_PAIR(CustomWord)
VLD_RECORD_PAIR(WordArt)
VLD_RECORD_PAIR(Data)
// shaperecords.cpp
VLD_RECORD_PAIR(Memo)
VLD_RECORD_PAIR(Line)
VLD_RECORD_PAIR(Rect)
VLD_RECORD_PAIR(Ellipse)
VLD_RECORD_PAIR(GradRect)
VLD_RECORD_PAIR(CDDisc)
// datarecords.cpp
VLD_RECORD_PAIR(Table)
VLD_RECORD_PAIR(ZipBarcode)
VLD_RECORD_PAIR(Barcode)
// pictureblocks.cpp
VLD_RECORD_PAIR(Image)

#undef VLD_RECORD_PAIR

// The sixth format's records where they differ from the current ones:
// the barcode without angle and start/stop lines (and before 110 without
// serial numbers), and the picture record (old6records.cpp).
void ReadOld6Barcode(ByteReader &in, const RecordContext &context, TVLGraphic &object);
void ReadOld6Image(ByteReader &in, const RecordContext &context, TVLGraphic &object);

} // namespace VLDFileStream
