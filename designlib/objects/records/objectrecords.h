#pragma once

#include "designlib/objects/records/recordstream.h"

#include <memory>

// Object records: the common record, then a body that depends on the kind.
// Each kind that has a record is one row of a table: its type byte, its
// name for messages, how to create it, and its writer and reader.  The
// type byte in front of a record is the object stream's, not written here.

struct ObjectRecordKind
{
    TObjectType type;
    const char *name; // says which record a read error is in
    std::unique_ptr<TVLGraphic> (*create)(DesignHost *owner);
    void (*write)(ByteWriter &out, const RecordContext &context, const TVLGraphic &object);
    void (*read)(ByteReader &in, const RecordContext &context, TVLGraphic &object);
};

// The row of a type byte; null for a code without a record (the creation
// modes, the mouse-event sources, the group record).
const ObjectRecordKind *FindObjectRecordKind(TObjectType type);

namespace VLDFileStream {

// The common record and the body of the object's kind.  An object of a
// kind without a record, or of a class its kind's writer does not take,
// raises StreamWriteError.
void WriteObject(ByteWriter &out, const RecordContext &context, const TVLGraphic &object);

// Creates an object of the kind (owned by the context's designer), reads
// its record and returns it.  A record that cannot be read raises
// RecordReadError naming the kind and the offset where the record began;
// the object read so far is freed, so a damaged record leaves nothing
// half-read behind.  A type without a record raises it too.
std::unique_ptr<TVLGraphic> ReadObject(ByteReader &in, const RecordContext &context, TObjectType type);

// Records of the sixth format, read (never written) at the sub-version in
// the context's version (110 to 222): the common record without Reserved
// and Locked up to 142 and without the label number below 200, text kinds
// without word-wrap settings below 220, barcodes without angle and
// start/stop lines, and the older picture record.  Errors as ReadObject.
std::unique_ptr<TVLGraphic> ReadOld6Object(ByteReader &in, const RecordContext &context, TObjectType type);
// The version words of object streams whose records are of the sixth
// format: its sub-versions, which no stream without a word begins with
// (its first byte, a type byte, stays below 47).
bool IsOld6StreamVersion(std::uint16_t version);

} // namespace VLDFileStream
