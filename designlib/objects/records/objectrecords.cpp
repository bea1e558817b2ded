/*
 * Each object kind that has a record is found in one table that pairs its type byte with a name, a
 * factory and the writer and reader of its body. WriteObject looks up the object's own type and
 * calls that writer. ReadObject and ReadOld6Object share readObjectOf, which differs only in how
 * it picks the reader from the row. readObjectOf creates the object and runs the reader, and turns
 * any StreamError into a RecordReadError that names the kind and the offset where the record
 * began.
 */
#include "designlib/objects/records/objectrecords.h"

#include "designlib/objects/barcodeobject.h"
#include "designlib/objects/cddisc.h"
#include "designlib/objects/customword.h"
#include "designlib/objects/datalabel.h"
#include "designlib/objects/fxlabel.h"
#include "designlib/objects/gradrect.h"
#include "designlib/objects/image.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/line.h"
#include "designlib/objects/listinglabel.h"
#include "designlib/objects/records/kindrecords.h"
#include "designlib/objects/shapes.h"
#include "designlib/objects/table.h"
#include "designlib/objects/wordart.h"
#include "designlib/objects/zipbarcode.h"

namespace {

// Factory stored in each row; the new object is owned by the returned pointer and given the
// designer as owner.
template <typename T> std::unique_ptr<TVLGraphic> make(DesignHost *owner)
{
    return std::make_unique<T>(owner);
}

using namespace VLDFileStream;

// One row per kind that has a record.  An arrow, a round rectangle and the
// clip-art kinds are creation modes of a line, a rectangle and a picture,
// and are stored under those codes.
const ObjectRecordKind kKinds[] = {
    {TObjectType::otLabel, "label", make<TVLLabel>, WriteLabel, ReadLabel},
    {TObjectType::otMemo, "memo", make<TVLMemo>, WriteMemo, ReadMemo},
    {TObjectType::otLine, "line", make<TVLLine>, WriteLine, ReadLine},
    {TObjectType::otRect, "rectangle", make<TVLRect>, WriteRect, ReadRect},
    {TObjectType::otEllipse, "ellipse", make<TVLEllipse>, WriteEllipse, ReadEllipse},
    {TObjectType::otData, "data field", make<TVLData>, WriteData, ReadData},
    {TObjectType::otBarcode, "barcode", make<TVLBarcode>, WriteBarcode, ReadBarcode},
    {TObjectType::otImage, "picture", make<TVLImage>, WriteImage, ReadImage},
    {TObjectType::otZipBarcode, "postal code", make<TVLZipBarcode>, WriteZipBarcode, ReadZipBarcode},
    {TObjectType::otWordArt, "word art", make<TVLWordArt>, WriteWordArt, ReadWordArt},
    {TObjectType::otFxLabel, "function label", make<TVLFxLabel>, WriteFxLabel, ReadFxLabel},
    {TObjectType::otGradRect, "gradient rectangle", make<TVLGradRect>, WriteGradRect, ReadGradRect},
    {TObjectType::otTable, "table", make<TVLTable>, WriteTable, ReadTable},
    {TObjectType::otCDDisc, "disc outline", make<TVLCDDisc>, WriteCDDisc, ReadCDDisc},
    {TObjectType::otDF, "folder listing", make<TVLDF>, WriteDF, ReadDF},
    {TObjectType::otAutoCD, "MP3 list", make<TVLAutoCD>, WriteAutoCD, ReadAutoCD},
    {TObjectType::otCustomWord, "custom word", make<TVLCustomWord>, WriteCustomWord, ReadCustomWord},
    {TObjectType::otVLabel, "vertical label", make<TVLVLabel>, WriteVLabel, ReadVLabel},
};

} // namespace

// A linear search that returns the first row with the type. Creation modes such as otArrow, the
// mouse-event sources and otGroupInfo have no row, so they get null.
const ObjectRecordKind *FindObjectRecordKind(TObjectType type)
{
    for (const ObjectRecordKind &kind : kKinds)
        if (kind.type == type)
            return &kind;
    return nullptr;
}

namespace VLDFileStream {

void WriteObject(ByteWriter &out, const RecordContext &context, const TVLGraphic &object)
{
    // The writer is chosen by the object's own type, and RecordObject inside the writer throws if
    // the class does not match.
    const ObjectRecordKind *kind = FindObjectRecordKind(object.ObjectType());
    if (!kind)
        throw StreamWriteError("stream write error: no record for object type " +
                               std::to_string(static_cast<int>(object.ObjectType())));
    kind->write(out, context, object);
}

namespace {

using RecordReader = void (*)(ByteReader &, const RecordContext &, TVLGraphic &);

// readerOf picks which reader a row supplies, so current and sixth-format reads share the lookup,
// the object creation and the error wrapping.
std::unique_ptr<TVLGraphic> readObjectOf(ByteReader &in, const RecordContext &context, TObjectType type,
                                         RecordReader (*readerOf)(const ObjectRecordKind &))
{
    // Taken before anything is read, so the error names the offset where the record began, not
    // where reading failed.
    const qint64 start = in.position();
    const ObjectRecordKind *kind = FindObjectRecordKind(type);
    // A missing row and a row whose reader is null both end in the same RecordReadError.
    RecordReader read = kind ? readerOf(*kind) : nullptr;
    if (!read)
        throw RecordReadError(QStringLiteral("object type %1").arg(static_cast<int>(type)), start,
                              "no record of this type");
    // The object is created before reading, and the unique_ptr frees it if the reader throws.
    auto object = kind->create(context.designer);
    try {
        read(in, context, *object);
    } catch (const StreamError &e) {
        // Only StreamError is wrapped with the kind's name; any other exception passes through
        // unchanged.
        throw RecordReadError(QString::fromLatin1(kind->name), start, e.what());
    }
    return object;
}

} // namespace

std::unique_ptr<TVLGraphic> ReadObject(ByteReader &in, const RecordContext &context, TObjectType type)
{
    return readObjectOf(in, context, type, [](const ObjectRecordKind &kind) { return kind.read; });
}

// Example: a version word of 110 or 222 is true, while 99 and 256 are false.
bool IsOld6StreamVersion(std::uint16_t version)
{
    // Every sub-version from the first with a version word; above 255 the
    // two bytes could be a type byte and the first byte of its record.
    return version >= 100 && version <= 255;
}

std::unique_ptr<TVLGraphic> ReadOld6Object(ByteReader &in, const RecordContext &context, TObjectType type)
{
    // Barcodes and pictures get their sixth-format readers, other kinds their current reader. A
    // vertical label gets null, so reading one raises "no record of this type".
    return readObjectOf(in, context, type, [](const ObjectRecordKind &kind) -> RecordReader {
        switch (kind.type) {
        case TObjectType::otBarcode:
            return ReadOld6Barcode;
        case TObjectType::otImage:
            return ReadOld6Image;
        case TObjectType::otVLabel: // came after the sixth format
            return nullptr;
        default:
            return kind.read;
        }
    });
}

} // namespace VLDFileStream
