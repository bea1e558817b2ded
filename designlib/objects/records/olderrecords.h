#pragma once

#include "designlib/objects/records/recordstream.h"

#include <memory>

// The records of the older layouts (stream versions 200 to 222, and the
// per-label product's files), for the kinds whose record changed since.

namespace VLDOld6FileStream {

// Whether the kind has an older-layout record of its own; the other kinds
// are read with their current record.
bool HasOlderRecord(TObjectType type);

// Creates an object of the kind and reads its record of the sixth format at
// the sub-version in the context.  Raises RecordReadError for a record it
// cannot read, like VLDFileStream::ReadObject.
std::unique_ptr<TVLGraphic> ReadObject(ByteReader &in, const RecordContext &context, TObjectType type);

} // namespace VLDOld6FileStream
