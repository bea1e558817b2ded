#pragma once

#include <QString>
#include <cstdint>

// The playing time of an MP3 file in milliseconds, found by scanning its
// frames (so files without a length header still come out right); 0 when
// the file cannot be opened or holds no audio.
std::int64_t Mp3LengthMs(const QString &path);
