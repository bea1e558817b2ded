/*
 * Opens a resource module folder and serves its numbered string table and its JPEG and BITMAP
 * files. load checks the name, fixes the folder's canonical path and reads strings.txt once
 * through parseStrings. string answers from that table, while resource reads from the type's
 * subfolder on each call. Every read is capped in size, and names and links are kept inside the
 * module folder.
 */
#include "album/resmodule/resourcemodule.h"

#include "platform/core/cp949.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A resource or module name: one path element of ordinary characters.
bool isBareName(const QString &name)
{
    // A leading dot also refuses "." and "..".
    if (name.isEmpty() || name.size() > 200 || name.startsWith('.'))
        return false;
    for (const QChar c : name)
        if (c == '/' || c == '\\' || c == ':' || c.unicode() < 0x20)
            return false;
    return true;
}

// The first bytes of a line, cut before a character the cut would split.
QByteArray cutAtBytes(const QByteArray &line, int most)
{
    if (line.size() <= most)
        return line;
    int end = 0;
    while (end < most) {
        // A lead byte takes its trail byte with it. With a cap of 2 and a pair at bytes 1 and 2,
        // only the first byte is kept. A lead byte at the line's end counts alone.
        const int width = isCp949LeadByte(uchar(line[end])) && end + 1 < line.size() ? 2 : 1;
        if (end + width > most)
            break;
        end += width;
    }
    return line.left(end);
}

std::optional<QByteArray> readBounded(const QString &path, qint64 most)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > most)
        return std::nullopt;
    // Reading one byte past the cap catches a file that grew after its size was checked.
    QByteArray bytes = file.read(most + 1);
    if (bytes.size() > most || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace

QString ResourceModule::besideProgram()
{
    return QCoreApplication::applicationDirPath();
}

ResourceModule ResourceModule::load(const QString &folder, const QString &name)
{
    ResourceModule module;
    if (!isBareName(name) || folder.isEmpty())
        return module;
    const QFileInfo info(QDir(folder).filePath(name));
    if (!info.isDir())
        return module;
    // The trailing slash keeps the prefix test in resource from passing a sibling folder whose
    // name begins the same.
    module.m_folder = info.canonicalFilePath() + '/';
    const QString table = module.m_folder + QStringLiteral("strings.txt");
    // A missing or oversized table leaves the module with a folder but no strings.
    if (QFileInfo(table).isFile())
        if (const auto bytes = readBounded(table, kMaxTableBytes))
            module.m_strings = parseStrings(*bytes);
    return module;
}

QMap<int, QString> ResourceModule::parseStrings(const QByteArray &bytes)
{
    QMap<int, QString> strings;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype tab = line.indexOf('\t');
        if (tab <= 0)
            continue;
        bool number = false;
        const int id = line.left(tab).trimmed().toInt(&number);
        // The first line with an id wins, and later duplicates are dropped.
        if (!number || id < 0 || id > kMaxStringId || strings.contains(id))
            continue;
        // The text is cut in bytes before decoding, so the cap holds for the encoded length.
        strings.insert(id, decodeCp949(cutAtBytes(line.mid(tab + 1), kMaxStringBytes)));
    }
    return strings;
}

std::optional<QString> ResourceModule::string(int id) const
{
    const auto it = m_strings.constFind(id);
    if (it == m_strings.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<QByteArray> ResourceModule::resource(const QString &type, const QString &name) const
{
    QString extension;
    if (type.compare(QLatin1String("JPEG"), Qt::CaseInsensitive) == 0)
        extension = QStringLiteral(".jpg");
    else if (type.compare(QLatin1String("BITMAP"), Qt::CaseInsensitive) == 0)
        extension = QStringLiteral(".bmp");
    if (isNull() || extension.isEmpty() || !isBareName(name))
        return std::nullopt;
    const QDir typeFolder(m_folder + type.toUpper());
    const QString wanted = name + extension;
    const QStringList entries = typeFolder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    // Names match case-insensitively, and the first match in name order decides. A match that is
    // not a file or leads out of the module ends the search with nothing.
    for (const QString &entry : entries) {
        if (entry.compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        const QFileInfo info(typeFolder.filePath(entry));
        // A link may not lead out of the module.
        if (!info.isFile() || !info.canonicalFilePath().startsWith(m_folder))
            return std::nullopt;
        return readBounded(info.canonicalFilePath(), kMaxResourceBytes);
    }
    return std::nullopt;
}
