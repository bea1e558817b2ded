/*
 * Gathers the shared path and file helpers: folder lookups from settings and the desktop,
 * splitting of file names, and copying and deleting of single files or of every file that matches
 * a Windows-style mask. Masks go through matchesMask and matching, which lists a folder's
 * non-folder entries. Copies go through copyOne, which writes via CheckedSaveFile and commits, and
 * deletes go through removeOne. Errors inside are raised as std::filesystem exceptions, and
 * CopyFiles and DeleteFiles turn them into a false result.
 */
#include "appkit/common/files.h"

#include "platform/core/savefile.h"
#include "platform/core/settingsstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

const QString kLabelProductKey = QStringLiteral("Software\\Velmora\\Quill Mark");
const QString kBaseDirectoryValue = QStringLiteral("BaseDirectory");

QString withSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

fs::path toPath(const QString &s)
{
    // Paths pass through Qt's file-name encoding in both directions, so names round-trip as the
    // platform stores them.
    return fs::path(QFile::encodeName(s).toStdString());
}

QString fromPath(const fs::path &p)
{
    return QFile::decodeName(p.c_str());
}

bool hasWildcard(const QString &s)
{
    return s.contains(u'*') || s.contains(u'?');
}

// Windows mask rules: "*" any run, "?" one character, letters ignore case,
// and a mask ending in ".*" also matches names without any dot ("*.*" is
// every file).
bool matchesFrom(const QString &name, qsizetype n, const QString &mask, qsizetype m)
{
    // Each star tries every split of the rest of the name, from none of it to all of it: *.TXT
    // against a.txt fails at split 0 and matches at split 1, with case folded.
    while (m < mask.size()) {
        const QChar c = mask[m];
        if (c == u'*') {
            for (qsizetype k = n; k <= name.size(); ++k)
                if (matchesFrom(name, k, mask, m + 1))
                    return true;
            return false;
        }
        if (n >= name.size())
            return false;
        if (c != u'?' && c.toCaseFolded() != name[n].toCaseFolded())
            return false;
        ++n;
        ++m;
    }
    // A used-up mask matches only when the name is used up too.
    return n == name.size();
}

bool matchesMask(const QString &name, const QString &mask)
{
    if (matchesFrom(name, 0, mask, 0))
        return true;
    // The second try drops the trailing .*: *.* fails on readme, which has no dot, and then *
    // matches it.
    return mask.endsWith(QLatin1String(".*")) && !name.contains(u'.') &&
           matchesFrom(name, 0, mask.left(mask.size() - 2), 0);
}

// The entries of a folder whose names match a mask, sub-folders left out;
// a symbolic link is taken as itself, never as the folder it may point to.
QList<fs::path> matching(const fs::path &folder, const QString &mask)
{
    QList<fs::path> out;
    std::error_code ec;
    // The error_code overloads keep the loop from throwing mid-listing; any error ends the loop
    // and is raised once below.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        // symlink_status looks at the entry itself, so a link to a folder stays a candidate.
        if (it->symlink_status(ec).type() == fs::file_type::directory)
            continue;
        if (matchesMask(fromPath(it->path().filename()), mask))
            out.append(it->path());
    }
    if (ec)
        throw fs::filesystem_error("listing failed", folder, ec);
    return out;
}

fs::path freeName(const fs::path &target)
{
    const QString stem = fromPath(target.stem());
    const QString ext = fromPath(target.extension());
    // Numbers count up from 2 and keep the last extension: photo.jpg gives photo (2).jpg and then
    // photo (3).jpg, and a.tar.gz gives a.tar (2).gz. Through symlink_status, even a dangling link
    // counts as taken.
    for (int i = 2;; ++i) {
        const fs::path p =
            target.parent_path() / toPath(QStringLiteral("%1 (%2)%3").arg(stem).arg(i).arg(ext));
        if (!fs::exists(fs::symlink_status(p)))
            return p;
    }
}

void copyOne(const fs::path &source, fs::path target, bool renameOnCollision)
{
    // is_regular_file follows links, so a link to a regular file is copied as its content.
    if (!fs::is_regular_file(source))
        throw fs::filesystem_error("not a file", source, std::make_error_code(std::errc::invalid_argument));
    if (fs::exists(target)) {
        // A renamed target never collides with anything, so the self-copy check is needed only
        // when the target is replaced.
        if (renameOnCollision)
            target = freeName(target);
        else if (fs::equivalent(source, target))
            throw fs::filesystem_error("copy onto itself", source, target,
                                       std::make_error_code(std::errc::file_exists));
    }
    // Missing target folders are made first.
    fs::create_directories(target.parent_path());
    // A link at the target is replaced, never written through: it may
    // point anywhere.
    if (fs::is_symlink(target))
        fs::remove(target);
    QFile in(fromPath(source));
    CheckedSaveFile out(fromPath(target));
    const auto refused = [&] {
        // When the save file reports no errno, the error is given as EIO.
        const int why = out.failureErrno() ? out.failureErrno() : EIO;
        return fs::filesystem_error("copy", source, target, std::error_code(why, std::generic_category()));
    };
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        throw refused();
    // Data moves in 1 MiB blocks; a short write throws before commit is reached.
    QByteArray block(1 << 20, Qt::Uninitialized);
    // read returns -1 on an error, which ends the loop just as end of file does; the error check
    // after the loop tells the two apart.
    for (qint64 n = 0; (n = in.read(block.data(), block.size())) > 0;)
        if (out.write(block.constData(), n) != n)
            throw refused();
    if (in.error() != QFileDevice::NoError || !out.commit())
        throw refused();
    // A program file stays one.
    fs::permissions(target, fs::status(source).permissions());
}

bool removeOne(const fs::path &p, bool toTrash)
{
    // Moves to the trash go through Qt, which finds the desktop trash.
    if (toTrash)
        return QFile::moveToTrash(fromPath(p));
    std::error_code ec;
    // fs::remove returns false when the entry was already gone, and that counts as a failure.
    return fs::remove(p, ec) && !ec;
}

} // namespace

QString programFolder()
{
    return withSlash(QCoreApplication::applicationDirPath());
}

QString GetBaseDirectory()
{
    return GetBaseDirectory(programFolder());
}

QString GetBaseDirectory(const QString &fallback)
{
    QString dir;
    if (auto key = SettingsStore::open(kLabelProductKey, true))
        dir = key->readString(kBaseDirectoryValue);
    // The slash is added before the checks, so the returned folder always ends in one.
    if (!dir.isEmpty())
        dir = withSlash(dir);
    // A relative value would depend on the folder the program was started in.
    if (dir.isEmpty() || QFileInfo(dir).isRelative() || !QFileInfo(dir).isDir())
        return fallback;
    return dir;
}

QString ClipArtParentOf(const QString &programFolder)
{
    QString path = withSlash(programFolder);
    // Adding the slash and then cutting two characters removes it plus at least the last character
    // of the last name, so the loop stops at the slash before that name: /opt/app gives /opt/,
    // /app gives /, and a name with no slash gives /.
    path.chop(2);
    if (path.size() < 1 || !path.contains(u'/'))
        return QStringLiteral("/");
    while (!path.endsWith(u'/'))
        path.chop(1);
    return path;
}

bool MayEmptyFolder(const QString &folder, const QString &documentsDir)
{
    if (folder.isEmpty() || !QDir::isAbsolutePath(folder))
        return false;
    // Paths are cleaned before they are compared, so /home/u/ or /home/u/. still counts as the
    // home folder.
    const QString clean = QDir::cleanPath(folder);
    return clean != QStringLiteral("/") && clean != QDir::cleanPath(QDir::homePath()) &&
           clean != QDir::cleanPath(documentsDir);
}

QString GetShellFolder(const QString &name)
{
    QString folder;
    if (name.compare(QLatin1String("Personal"), Qt::CaseInsensitive) == 0)
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    else if (name.compare(QLatin1String("My Pictures"), Qt::CaseInsensitive) == 0)
        folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // Trailing slashes are cut but a lone / is kept; a name other than the two known ones gives an
    // empty string.
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

QString FileTitle(const QString &fileName)
{
    // The cut comes at the first dot: /x/a.b.c gives a.
    const QString name = fileName.mid(fileName.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.indexOf(u'.');
    return dot < 0 ? QString() : name.left(dot);
}

QString FileExtNoDot(const QString &fileName)
{
    const QString name = fileName.mid(fileName.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return {};
    // report.xlsx gives xlsx and photo.jpeg gives jpe; the xlsx test looks at the whole string,
    // folder included.
    return name.mid(dot + 1, fileName.contains(QLatin1String("xlsx")) ? 4 : 3);
}

QString FileDirOf(const QString &fileName)
{
    const qsizetype slash = fileName.lastIndexOf(u'/');
    if (slash < 0)
        return {};
    // /a gives /, and a bare name gives an empty string.
    return slash == 0 ? QStringLiteral("/") : fileName.left(slash);
}

QString GetFileVersionText(const QString &fileName)
{
    // Canonical paths resolve links and dots; a missing file gives an empty path, hence the
    // emptiness check.
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath();
    const QString asked = QFileInfo(fileName).canonicalFilePath();
    if (!asked.isEmpty() && asked == self)
        return QStringLiteral(VELMORA_FILE_VERSION);
    return QStringLiteral("unknown");
}

bool CopyFiles(const QString &from, const QString &to, bool renameOnCollision)
{
    if (from.isEmpty() || to.isEmpty())
        return false;
    try {
        const QFileInfo source(from);
        const bool mask = hasWildcard(source.fileName());
        const fs::path target = toPath(to);
        if (mask) {
            // A wildcard in the folder part is refused, so only the last part may be a mask.
            if (hasWildcard(source.path()))
                return false;
            const QList<fs::path> files = matching(toPath(source.path()), source.fileName());
            bool ok = true;
            for (const fs::path &f : files) {
                // Matches that are not regular files, such as FIFOs or sockets, are skipped rather
                // than failing the copy.
                if (!fs::is_regular_file(f))
                    continue;
                try {
                    copyOne(f, target / f.filename(), renameOnCollision);
                } catch (const std::exception &) {
                    ok = false;
                }
            }
            return ok;
        }
        const fs::path src = toPath(from);
        // The target is taken as a folder when it ends in / or already is one, and the copy then
        // keeps the source's name.
        if (to.endsWith(u'/') || fs::is_directory(target))
            copyOne(src, target / src.filename(), renameOnCollision);
        else
            copyOne(src, target, renameOnCollision);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

bool DeleteFiles(const QString &path, bool toRecycleBin)
{
    QString p = path;
    // Cutting one trailing slash turns the root into an empty path, which is refused.
    if (p.endsWith(u'/'))
        p.chop(1);
    if (p.isEmpty() || QFileInfo(p).isRelative())
        return false;
    try {
        const QFileInfo info(p);
        if (hasWildcard(info.fileName())) {
            // The folder part must exist and be free of wildcards.
            if (hasWildcard(info.path()) || !QFileInfo(info.path()).isDir())
                return false;
            bool ok = true;
            for (const fs::path &f : matching(toPath(info.path()), info.fileName()))
                ok = removeOne(f, toRecycleBin) && ok;
            return ok;
        }
        // With symlink_status, a link is deleted itself, even one that points to a folder, while a
        // real folder is refused.
        const fs::file_type type = fs::symlink_status(toPath(p)).type();
        if (type == fs::file_type::not_found || type == fs::file_type::directory)
            return false;
        return removeOne(toPath(p), toRecycleBin);
    } catch (const std::exception &) {
        return false;
    }
}
