#pragma once

#include "designlib/objects/records/recordstream.h"

#include <memory>

// The records of the older layouts: the sixth format's files and the
// object streams with one of its version words.

namespace VLDOld6FileStream {

// Creates an object of the kind and reads its record of the sixth format at
// the sub-version in the context.  Raises RecordReadError for a record it
// cannot read, like VLDFileStream::ReadObject.
std::unique_ptr<TVLGraphic> ReadObject(ByteReader &in, const RecordContext &context, TObjectType type);

} // namespace VLDOld6FileStream
