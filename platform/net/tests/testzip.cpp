/*
 * Writes small zip archives for tests with libzip and can afterwards rewrite the sizes their
 * headers claim. writeTestZip adds each entry in list order, as a folder when its name ends in "/"
 * and otherwise as a file from a heap copy of its data, then stores the entry's Unix mode in the
 * external attributes. A failed entry does not stop the loop; the archive is still closed and the
 * result is false. patchClaimedSizes works on the raw bytes of a closed archive.
 */
#include "platform/net/tests/testzip.h"

#include <QFile>
#include <QtEndian>
#include <zip.h>

bool writeTestZip(const QString &path, const QList<TestZipEntry> &entries)
{
    // Each call starts from no file at all.
    QFile::remove(path);
    int err = 0;
    zip_t *za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!za)
        return false;
    bool ok = true;
    for (const TestZipEntry &e : entries) {
        const QByteArray name = e.name.toUtf8();
        zip_int64_t index = -1;
        if (e.name.endsWith(u'/')) {
            index = zip_dir_add(za, name.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            // libzip reads the bytes at close; keep them alive until then.  It
            // takes no ownership of an empty buffer, so an empty entry has none.
            void *copy = nullptr;
            if (!e.data.isEmpty()) {
                copy = malloc(static_cast<size_t>(e.data.size()));
                memcpy(copy, e.data.constData(), static_cast<size_t>(e.data.size()));
            }
            // The final 1 hands the copy to libzip, which frees it with the source.
            zip_source_t *src = zip_source_buffer(za, copy, static_cast<zip_uint64_t>(e.data.size()), 1);
            // No source was made, so the copy is still ours to free.
            if (!src)
                free(copy);
            index = src ? zip_file_add(za, name.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
            // A source that zip_file_add did not take stays with the caller.
            if (index < 0 && src)
                zip_source_free(src);
        }
        // The mode goes in the upper 16 bits: 0100644 becomes 0x81A40000.
        if (index < 0 ||
            zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(index), 0, ZIP_OPSYS_UNIX,
                                             static_cast<zip_uint32_t>(e.unixMode) << 16) != 0)
            ok = false;
    }
    // A failed close leaves the handle open, so it is discarded here.
    if (zip_close(za) != 0) {
        zip_discard(za);
        return false;
    }
    return ok;
}

bool patchClaimedSizes(const QString &path, quint32 claimed)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = f.readAll();
    auto put = [&](qsizetype at) { qToLittleEndian<quint32>(claimed, bytes.data() + at); };
    // Every offset is tried; stopping 46 bytes short keeps each read inside the buffer. Size 22 in
    // a local header and 24 in a central one are the uncompressed-size fields.
    for (qsizetype i = 0; i + 46 <= bytes.size(); ++i) {
        const quint32 sig = qFromLittleEndian<quint32>(bytes.constData() + i);
        if (sig == 0x04034b50)
            put(i + 22); // local header: uncompressed size
        else if (sig == 0x02014b50)
            put(i + 24); // central directory: uncompressed size
    }
    f.seek(0);
    // The length is unchanged, so writing from the start replaces every byte.
    return f.write(bytes) == bytes.size();
}
