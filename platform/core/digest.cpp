/*
 * Hashes the bytes with XXH3's 128-bit variant and returns its canonical 16 big-endian bytes.
 */
#include "platform/core/digest.h"

#include <xxhash.h>

QByteArray ContentDigest(const QByteArray &bytes)
{
    const XXH128_hash_t hash = XXH3_128bits(bytes.constData(), size_t(bytes.size()));
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, hash);
    return QByteArray(reinterpret_cast<const char *>(canonical.digest), sizeof canonical.digest);
}
