/*
 * Forwards sixth-format object reads to VLDFileStream::ReadOld6Object, which picks each kind's
 * older reader.
 */
#include "designlib/objects/records/olderrecords.h"

#include "designlib/objects/records/objectrecords.h"

namespace VLDOld6FileStream {

std::unique_ptr<TVLGraphic> ReadObject(ByteReader &in, const RecordContext &context, TObjectType type)
{
    return VLDFileStream::ReadOld6Object(in, context, type);
}

} // namespace VLDOld6FileStream
