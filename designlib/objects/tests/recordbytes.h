#pragma once

#include "platform/core/bytestream.h"

#include <QByteArray>
#include <functional>

// The bytes a writing step produces, for comparing records.
inline QByteArray bytesOf(const std::function<void(ByteWriter &)> &write)
{
    QByteArray bytes;
    ByteWriter out(&bytes);
    write(out);
    return bytes;
}
