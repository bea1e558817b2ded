#include "platform/net/zipextract.h"

#include "platform/core/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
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
        return QStringLiteral("%2의 항목 %1을(를) 읽을 수 없습니다").arg(i).arg(archive);
    const QString name = QString::fromUtf8(st.name);
    if (!safeEntryName(name))
        return QStringLiteral("항목 '%1'이(가) 폴더 밖을 가리킵니다").arg(name);
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
        return QStringLiteral("entry '%1' is encrypted").arg(name);
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za, static_cast<zip_uint64_t>(i), 0, &opsys, &attributes) != 0)
        return QStringLiteral("항목 '%1'을(를) 읽을 수 없습니다").arg(name);
    const bool folderEntry = name.endsWith(u'/');
    const bool executable = opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & 0111) != 0;
    if (opsys == ZIP_OPSYS_UNIX) {
        const quint32 type = (attributes >> 16) & kTypeMask;
        if (type != 0 && type != (folderEntry ? kDirectory : kRegular))
            return QStringLiteral("항목 '%1'이(가) 링크이거나 특수 파일입니다").arg(name);
    }
    const qint64 size = (st.valid & ZIP_STAT_SIZE) ? static_cast<qint64>(st.size) : -1;
    if (size < 0 || size > limits.maxEntryBytes)
        return QStringLiteral("항목 '%1'이(가) 너무 큽니다").arg(name);
    entry = {static_cast<zip_uint64_t>(i), name, folderEntry, size, executable};
    return {};
}

// Two entries of one name, or a file where another entry needs a folder,
// cannot both be unpacked: the archive is refused before anything is.
QString checkNamesApart(const QList<Entry> &entries)
{
    QSet<QString> files;
    QSet<QString> folders; // named, or implied by a deeper entry
    for (const Entry &e : entries) {
        const QString body = e.folder ? e.name.chopped(1) : e.name;
        if (!e.folder && files.contains(body))
            return QStringLiteral("항목 '%1'이(가) 두 번 들어 있습니다").arg(e.name);
        if (!e.folder && folders.contains(body))
            return QStringLiteral("항목 '%1'은(는) 다른 항목에 폴더가 필요한 자리의 파일입니다").arg(e.name);
        const QStringList parts = body.split(u'/');
        QString folder;
        for (qsizetype i = 0; i + 1 < parts.size() || (e.folder && i < parts.size()); ++i) {
            folder += (i ? QStringLiteral("/") : QString()) + parts[i];
            if (files.contains(folder))
                return QStringLiteral("항목 '%1'에 필요한 폴더 자리에 파일이 있습니다").arg(e.name);
            folders.insert(folder);
        }
        if (!e.folder)
            files.insert(body);
    }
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
            return QStringLiteral("%1의 압축을 풀면 너무 커집니다").arg(archive);
        entries.append(entry);
    }
    return checkNamesApart(entries);
}

// Why entry e could not be written to out: its name, then the system's
// reason.
QString unwritten(const Entry &e, const CheckedSaveFile &out)
{
    QString text = QStringLiteral("'%1'에 쓸 수 없습니다").arg(e.name);
    if (!out.failureReason().isEmpty())
        text += QStringLiteral(": ") + out.failureReason();
    return text;
}

// Copies the inflated contents of e into out, never more than it claimed.
QString inflateInto(zip_file_t *in, CheckedSaveFile &out, const Entry &e, const ZipLimits &limits,
                    QByteArray &buffer)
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
            return QStringLiteral("항목 '%1'이(가) 적힌 크기보다 크게 풀립니다").arg(e.name);
        if (out.write(buffer.constData(), n) != n)
            return unwritten(e, out);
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
            return QStringLiteral("폴더 '%1'을(를) 만들 수 없습니다").arg(e.name);
        return {};
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return QStringLiteral("'%1'의 폴더를 만들 수 없습니다").arg(e.name);
    std::unique_ptr<zip_file_t, ZipFileCloser> in(zip_fopen_index(za, e.index, 0));
    // Whole or not at all: a file the disk could not hold is never placed.
    CheckedSaveFile out(path);
    if (!in)
        return QStringLiteral("'%1'의 압축을 풀 수 없습니다").arg(e.name);
    if (!out.open(QIODevice::WriteOnly))
        return unwritten(e, out);
    const QString why = inflateInto(in.get(), out, e, limits, buffer);
    if (!why.isEmpty())
        return why;
    if (!out.commit())
        return unwritten(e, out);
    // Only the plain read, write and execute bits: never set-id or sticky.
    const QFileDevice::Permissions readWrite =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const QFileDevice::Permissions run =
        QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    if (!QFile::setPermissions(path, e.executable ? readWrite | run : readWrite))
        return QStringLiteral("'%1'에 쓸 수 없습니다").arg(e.name);
    return {};
}

// Puts the unpacked files into root all together or not at all: every
// place is checked before anything moves, a file replaced is kept aside
// in the staging folder until all are in, and a move that fails takes
// back what was done before it.
class Placement
{
public:
    Placement(QString root, QString staging) : m_root(std::move(root)), m_staging(std::move(staging)) {}
    Placement(const Placement &) = delete;
    Placement &operator=(const Placement &) = delete;

    // Why a file cannot go where it belongs, empty when all can.
    QString check(const QStringList &files) const
    {
        for (const QString &name : files) {
            if (!noLinksBetween(m_root, name))
                return QStringLiteral("'%1'의 자리에 링크가 있습니다").arg(name);
            const QStringList parts = name.split(u'/');
            QString path = m_root;
            for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
                path += u'/' + parts[i];
                const QFileInfo folder(path);
                if (folder.exists() && !folder.isDir())
                    return QStringLiteral("'%1'에 필요한 폴더 자리에 파일이 있습니다").arg(name);
            }
            const QFileInfo dest(m_root + u'/' + name);
            if (dest.isDir() && !dest.isSymLink())
                return QStringLiteral("'%1'의 자리에 폴더가 있습니다").arg(name);
        }
        return {};
    }

    // Moves every file; on failure everything is as it was and the reason
    // is returned.
    QString place(const QStringList &files)
    {
        for (const QString &name : files) {
            if (const QString why = placeOne(name); !why.isEmpty()) {
                takeBack();
                return why;
            }
        }
        return {};
    }

private:
    struct Step
    {
        QString dest;
        QString keptAside; // the file it replaced, empty when there was none
    };

    QString placeOne(const QString &name)
    {
        const QString dest = m_root + u'/' + name;
        if (!makeFolders(name))
            return QStringLiteral("'%1'의 폴더를 만들 수 없습니다").arg(name);
        Step step{dest, {}};
        const QFileInfo old(dest);
        if (old.exists() || old.isSymLink()) {
            step.keptAside = m_staging + QStringLiteral("/.replaced-%1").arg(m_steps.size());
            if (!moveFile(dest, step.keptAside).isEmpty())
                return QStringLiteral("'%1'을(를) 제자리에 둘 수 없습니다: 이전 파일을 옮길 수 없습니다")
                    .arg(name);
        }
        if (const QString why = moveFile(m_staging + u'/' + name, dest); !why.isEmpty()) {
            if (!step.keptAside.isEmpty())
                moveFile(step.keptAside, dest);
            return QStringLiteral("'%1'을(를) 제자리에 둘 수 없습니다: %2").arg(name, why);
        }
        m_steps.append(step);
        return {};
    }

    // The missing folders between root and the file's folder, each made
    // and remembered.
    bool makeFolders(const QString &name)
    {
        const QStringList parts = name.split(u'/');
        QString path = m_root;
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
            path += u'/' + parts[i];
            if (QFileInfo(path).isDir())
                continue;
            if (!QDir().mkdir(path))
                return false;
            m_madeFolders.append(path);
        }
        return true;
    }

    // The system's rename, never a copy: the staging folder is inside root,
    // on its file system. Empty, or why not.
    static QString moveFile(const QString &from, const QString &to)
    {
        std::error_code ec;
        fs::rename(toPath(from), toPath(to), ec);
        return ec ? QString::fromStdString(ec.message()) : QString();
    }

    void takeBack()
    {
        for (qsizetype i = m_steps.size() - 1; i >= 0; --i) {
            const Step &step = m_steps[i];
            QFile::remove(step.dest);
            if (!step.keptAside.isEmpty())
                moveFile(step.keptAside, step.dest);
        }
        m_steps.clear();
        for (qsizetype i = m_madeFolders.size() - 1; i >= 0; --i)
            QDir().rmdir(m_madeFolders[i]);
        m_madeFolders.clear();
    }

    QString m_root;
    QString m_staging;
    QList<Step> m_steps;
    QStringList m_madeFolders;
};

} // namespace

ZipResult extractZip(const QString &archive, const QString &folder, const ZipLimits &limits)
{
    const QFileInfo target(folder);
    if (!target.isDir())
        return refused(QStringLiteral("%1은(는) 폴더가 아닙니다").arg(folder));
    const QString root = target.absoluteFilePath();

    int err = 0;
    std::unique_ptr<zip_t, ZipCloser> za(zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &err));
    if (!za)
        return refused(QStringLiteral("%1을(를) 압축 파일로 열 수 없습니다").arg(archive));

    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    if (count < 0 || count > limits.maxEntries)
        return refused(QStringLiteral("%1에 항목이 너무 많습니다").arg(archive));

    QList<Entry> entries;
    if (const QString why = checkEntries(za.get(), count, archive, limits, entries); !why.isEmpty())
        return refused(why);

    QTemporaryDir staging(root + QStringLiteral("/.unzip-XXXXXX"));
    if (!staging.isValid())
        return refused(QStringLiteral("%1에 작업 폴더를 만들 수 없습니다").arg(root));

    QStringList files;
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (const Entry &e : entries) {
        if (const QString why = unpackEntry(za.get(), e, staging.path(), limits, buffer); !why.isEmpty())
            return refused(why);
        if (!e.folder)
            files.append(e.name);
    }

    // Every entry unpacked: move them into place, all or none.
    Placement placement(root, staging.path());
    if (const QString why = placement.check(files); !why.isEmpty())
        return refused(why);
    if (const QString why = placement.place(files); !why.isEmpty())
        return refused(why);

    ZipResult r;
    r.ok = true;
    r.files = files;
    return r;
}

} // namespace net
