#include "designlib/objects/records/olderrecords.h"

#include "designlib/objects/records/objectrecords.h"

namespace VLDOld6FileStream {

bool HasOlderRecord(TObjectType type)
{
    switch (type) {
    case TObjectType::otLabel:
    case TObjectType::otData:
    case TObjectType::otBarcode:
    case TObjectType::otZipBarcode:
    case TObjectType::otWordArt:
    case TObjectType::otFxLabel:
    case TObjectType::otDF:
    case TObjectType::otAutoCD:
    case TObjectType::otCustomWord:
        return true;
    default:
        return false;
    }
}

std::unique_ptr<TVLGraphic> ReadObject(ByteReader &in, const RecordContext &context, TObjectType type)
{
    return VLDFileStream::ReadOld6Object(in, context, type);
}

} // namespace VLDOld6FileStream
