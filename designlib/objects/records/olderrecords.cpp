#include "designlib/objects/records/olderrecords.h"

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

std::unique_ptr<TVLGraphic> ReadObject(ByteReader &in, const RecordContext &, TObjectType type)
{
    // The older layouts are not read yet: the read stops here with a clear
    // error rather than reading the record as something it is not.
    throw RecordReadError(QStringLiteral("object type %1").arg(static_cast<int>(type)), in.position(),
                          "records of the older layouts are not read yet");
}

} // namespace VLDOld6FileStream
