#include "platform/net/zipextract.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <system_error>
#include <zip.h>

namespace net {

namespace {

namespace fs = std::filesystem;

constexpr quint32 kTypeMask = 0170000;
constexpr quint32 kRegular = 0100000;
constexpr quint32 kDirectory = 0040000;

struct ZipCloser
{
    void operator()(zip_t *z) const { zip_discard(z); }
};
struct ZipFileCloser
{
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

ZipResult refused(const QString &why)
{
    ZipResult r;
    r.error = why;
    return r;
}

// An entry name that stays inside the folder: relative, "/" separated, no
// "." or ".." part, no empty part, nothing a Windows-made archive could use
// to reach elsewhere (backslashes, drive letters), no control characters.
bool safeEntryName(const QString &name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\') || name.contains(u':'))
        return false;
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    QString body = name;
    if (body.endsWith(u'/'))
        body.chop(1);
    const QStringList parts = body.split(u'/');
    for (const QString &part : parts)
        if (part.isEmpty() || part == u"." || part == u"..")
            return false;
    return true;
}

fs::path toPath(const QString &s)
{
    return fs::path(QFile::encodeName(s).toStdString());
}

// True when no folder between root and the file's folder is a link (a link
// placed there earlier could lead the move out of the folder).
bool noLinksBetween(const QString &root, const QString &relative)
{
    const QStringList parts = relative.split(u'/');
    QString path = root;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        path += u'/' + parts[i];
        if (QFileInfo(path).isSymLink())
            return false;
    }
    return true;
}

// One entry of the archive as checked before anything is unpacked.
struct Entry
{
    zip_uint64_t index = 0;
    QString name;
    bool folder = false;
    qint64 size = 0;
    bool executable = false; // a program file made on a Unix system keeps its execute bits
};

// Reads and checks entry i; the reason it is refused, empty when it may be
// unpacked.
QString checkEntry(zip_t *za, zip_int64_t i, const QString &archive, const ZipLimits &limits, Entry &entry)
{
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
        return QStringLiteral("entry %1 of %2 cannot be read").arg(i).arg(archive);
    const QString name = QString::fromUtf8(st.name);
    if (!safeEntryName(name))
        return QStringLiteral("entry '%1' would leave the folder").arg(name);
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
        return QStringLiteral("entry '%1' is encrypted").arg(name);
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za, static_cast<zip_uint64_t>(i), 0, &opsys, &attributes) != 0)
        return QStringLiteral("entry '%1' cannot be read").arg(name);
    const bool folderEntry = name.endsWith(u'/');
    const bool executable = opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & 0111) != 0;
    if (opsys == ZIP_OPSYS_UNIX) {
        const quint32 type = (attributes >> 16) & kTypeMask;
        if (type != 0 && type != (folderEntry ? kDirectory : kRegular))
            return QStringLiteral("entry '%1' is a link or special file").arg(name);
    }
    const qint64 size = (st.valid & ZIP_STAT_SIZE) ? static_cast<qint64>(st.size) : -1;
    if (size < 0 || size > limits.maxEntryBytes)
        return QStringLiteral("entry '%1' is too large").arg(name);
    entry = {static_cast<zip_uint64_t>(i), name, folderEntry, size, executable};
    return {};
}

// Every entry checked, in archive order; the reason the archive is refused,
// empty when all of it may be unpacked.
QString checkEntries(zip_t *za, zip_int64_t count, const QString &archive, const ZipLimits &limits,
                     QList<Entry> &entries)
{
    qint64 total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        Entry entry;
        const QString why = checkEntry(za, i, archive, limits, entry);
        if (!why.isEmpty())
            return why;
        total += entry.size;
        if (total > limits.maxTotalBytes)
            return QStringLiteral("%1 unpacks to too many bytes").arg(archive);
        entries.append(entry);
    }
    return {};
}

// Copies the inflated contents of e into out, never more than it claimed.
QString inflateInto(zip_file_t *in, QFile &out, const Entry &e, const ZipLimits &limits, QByteArray &buffer)
{
    qint64 written = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(in, buffer.data(), static_cast<zip_uint64_t>(buffer.size()));
        if (n < 0)
            return QStringLiteral("entry '%1' is damaged").arg(e.name);
        if (n == 0)
            break;
        written += n;
        // An entry that inflates past what it claimed is a bomb, not an update.
        if (written > e.size || written > limits.maxEntryBytes)
            return QStringLiteral("entry '%1' inflates past its size").arg(e.name);
        if (out.write(buffer.constData(), n) != n)
            return QStringLiteral("cannot write '%1'").arg(e.name);
    }
    return {};
}

// Writes entry e below the staging folder; the reason it failed, empty when
// it was written.
QString unpackEntry(zip_t *za, const Entry &e, const QString &staging, const ZipLimits &limits,
                    QByteArray &buffer)
{
    const QString path = staging + u'/' + e.name;
    if (e.folder) {
        if (!QDir().mkpath(path))
            return QStringLiteral("cannot make folder '%1'").arg(e.name);
        return {};
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("cannot make the folder of '%1'").arg(e.name);
    std::unique_ptr<zip_file_t, ZipFileCloser> in(zip_fopen_index(za, e.index, 0));
    QFile out(path);
    if (!in || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("cannot unpack '%1'").arg(e.name);
    const QString why = inflateInto(in.get(), out, e, limits, buffer);
    if (!why.isEmpty())
        return why;
    // Only the plain read, write and execute bits: never set-id or sticky.
    const QFileDevice::Permissions readWrite =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const QFileDevice::Permissions run =
        QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    if (!out.flush() || !out.setPermissions(e.executable ? readWrite | run : readWrite))
        return QStringLiteral("cannot write '%1'").arg(e.name);
    return {};
}

// Moves the unpacked files from the staging folder into root.
QString moveIntoPlace(const QString &root, const QString &staging, const QStringList &files)
{
    for (const QString &name : files) {
        const QString dest = root + u'/' + name;
        if (!noLinksBetween(root, name))
            return QStringLiteral("a link stands in the way of '%1'").arg(name);
        if (!QDir().mkpath(QFileInfo(dest).absolutePath()))
            return QStringLiteral("cannot make the folder of '%1'").arg(name);
        std::error_code ec;
        fs::rename(toPath(staging + u'/' + name), toPath(dest), ec);
        if (ec)
            return QStringLiteral("cannot put '%1' in place: %2")
                .arg(name, QString::fromStdString(ec.message()));
    }
    return {};
}

} // namespace

ZipResult extractZip(const QString &archive, const QString &folder, const ZipLimits &limits)
{
    const QFileInfo target(folder);
    if (!target.isDir())
        return refused(QStringLiteral("%1 is not a folder").arg(folder));
    const QString root = target.absoluteFilePath();

    int err = 0;
    std::unique_ptr<zip_t, ZipCloser> za(zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &err));
    if (!za)
        return refused(QStringLiteral("%1 cannot be opened as an archive").arg(archive));

    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    if (count < 0 || count > limits.maxEntries)
        return refused(QStringLiteral("%1 holds too many entries").arg(archive));

    QList<Entry> entries;
    if (const QString why = checkEntries(za.get(), count, archive, limits, entries); !why.isEmpty())
        return refused(why);

    QTemporaryDir staging(root + QStringLiteral("/.unzip-XXXXXX"));
    if (!staging.isValid())
        return refused(QStringLiteral("cannot make a staging folder in %1").arg(root));

    QStringList files;
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (const Entry &e : entries) {
        if (const QString why = unpackEntry(za.get(), e, staging.path(), limits, buffer); !why.isEmpty())
            return refused(why);
        if (!e.folder)
            files.append(e.name);
    }

    // Every entry unpacked: move them into place.
    if (const QString why = moveIntoPlace(root, staging.path(), files); !why.isEmpty())
        return refused(why);

    ZipResult r;
    r.ok = true;
    r.files = files;
    return r;
}

} // namespace net
