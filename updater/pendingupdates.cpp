/*
 * Applies the pending update list, an INI file whose UPDATE section holds PG_CNT and numbered
 * PG_n_NAME, SRCP, TGTP and INFO keys. ApplyPendingList reads the entries, and PendingApplier maps
 * each target token to a folder through TargetFolderOf. That refuses any folder leaving the three
 * program roots, whether by path text or through links. The staged file is then copied from the
 * temporary folder over the target, and the staged copy is deleted. Entries whose copy failed are
 * written back renumbered, and missing or refused ones leave the list. EmptyTempFolder later
 * clears the cleanup folder, sparing the names still pending.
 */
#include "updater/pendingupdates.h"

#include "appkit/common/files.h"
#include "platform/core/inifile.h"
#include "platform/core/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <map>

namespace {

const QString kSection = QStringLiteral("UPDATE");
const QString kCount = QStringLiteral("PG_CNT");
const QString kVersionList = QStringLiteral("Pelorin_Ver.ini");
const QStringList kFields = {QStringLiteral("NAME"), QStringLiteral("SRCP"), QStringLiteral("TGTP"),
                             QStringLiteral("INFO")};

// An empty folder stays empty; "a" becomes "a/", so paths can then be joined by concatenation.
QString withSlash(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

bool isBareName(const QString &name)
{
    // Allows only one path component: ".", "..", either slash, a drive colon and control
    // characters are refused, so the name cannot leave its target folder.
    if (name.isEmpty() || name == u'.' || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 0x20)
            return false;
    return true;
}

// The path with links resolved as far as it exists; the rest appended.
QString resolved(const QString &path)
{
    // E.g. for "/d/Image/out/x" where only "/d/Image/out" exists and links to "/o", the result is
    // "/o/x". If no ancestor exists, the cleaned path comes back unresolved.
    QString existing = QDir::cleanPath(path);
    QString rest;
    while (!QFileInfo::exists(existing)) {
        const qsizetype slash = existing.lastIndexOf(u'/');
        if (slash <= 0)
            return QDir::cleanPath(path);
        rest = existing.mid(slash) + rest;
        existing = existing.left(slash);
    }
    return QDir::cleanPath(QFileInfo(existing).canonicalFilePath() + rest);
}

bool within(const QString &path, const QString &root)
{
    const QString r = QDir::cleanPath(root);
    // Expects cleaned paths. The added "/" keeps "/a/bc" from counting as inside "/a/b"; a root of
    // "/" is used as is.
    return path == r || path.startsWith(r == u'/' ? r : r + u'/');
}

// A folder named with its "/" that is a link itself.
bool isLinkedFolder(const QString &folder)
{
    // Chopped because a path ending in "/" names what a link leads to, and isSymLink would then
    // report false.
    return QFileInfo(folder.endsWith(u'/') ? folder.chopped(1) : folder).isSymLink();
}

struct Entry
{
    int number = 0;
    QString values[4]; // NAME, SRCP, TGTP, INFO
    const QString &name() const { return values[0]; }
};

} // namespace

UpdateFolders UpdateFolders::current()
{
    UpdateFolders f;
    const QString own = programFolder();
    f.docs = withSlash(GetShellFolder(QStringLiteral("Personal")));
    const QString photo = f.docs + QStringLiteral("Velmora/Pelorin/");
    // Documents' Velmora/Pelorin when it is a folder, else the program folder. photoHome is the
    // program folder unless HomePath names an existing absolute folder.
    f.photoData = QFileInfo(photo).isDir() ? photo : own;
    f.albumData = f.docs + QStringLiteral("Velmora/MirevaFolibook/");
    f.photoHome = own;
    if (const auto store = SettingsStore::open(QStringLiteral("Software\\Velmora\\Pelorin"), false)) {
        const QString home = store->readString(QStringLiteral("HomePath")).trimmed();
        if (QDir::isAbsolutePath(home) && QFileInfo(home).isDir())
            f.photoHome = withSlash(QDir::cleanPath(home));
    }
    return f;
}

QString TargetFolderOf(const QString &token, const UpdateFolders &f)
{
    QString folder;
    QString root;
    // A ".." token is a path under photoData with backslashes as separators; e.g. "..Image\" gives
    // photoData/Image/.
    if (token.startsWith(QLatin1String(".."))) {
        QString rest = token.mid(2);
        rest.replace(u'\\', u'/');
        for (const QChar c : rest)
            if (c.unicode() < 0x20)
                return {};
        root = f.photoData;
        folder = QDir::cleanPath(f.photoData + u'/' + rest);
    } else {
        static const struct
        {
            const char *token;
            int root; // 0 program folder, 1 photo data, 2 album data
            const char *sub;
        } rows[] = {
            {"VLHomeDir", 0, ""},        {"VLBaseDir", 1, ""},
            {"VLTempDir", 1, "Temp/"},   {"VLTemplateDir", 1, "Template/"},
            {"VLHelpDir", 1, "Help/"},   {"VLImageDir", 1, "Image/"},
            {"VLABHomeDir", 0, ""},      {"VLABBaseDir", 2, ""},
            {"VLABTempDir", 2, "Temp/"}, {"VLABTemplateDir", 2, "Template/"},
            {"VLABHelpDir", 2, "Help/"}, {"VLABImageDir", 2, "Image/"},
        };
        // Tokens are matched by substring in table order, and the first row contained wins; e.g.
        // "VLHelpDir" gives photoData + "Help/". A token matching no row is refused.
        for (const auto &row : rows) {
            if (!token.contains(QLatin1String(row.token)))
                continue;
            root = row.root == 0 ? f.photoHome : row.root == 1 ? f.photoData : f.albumData;
            folder = root + QLatin1String(row.sub);
            break;
        }
        if (root.isEmpty())
            return {}; // a plain folder path could send a file anywhere
    }
    // The text check catches climbing out: "..\..\x" with photoData "/p/d/" cleans to "/p/x",
    // outside "/p/d". The resolved check catches links: "..Image\out\" is refused when Image/out
    // leads outside. An empty root refuses too.
    if (root.isEmpty() || !within(QDir::cleanPath(folder), QDir::cleanPath(root)) ||
        !within(resolved(folder), resolved(root)))
        return {};
    return withSlash(QDir::cleanPath(folder));
}

namespace {

// The entries of the pending list by number.  The entries present decide how
// far the walk goes, whatever the count says; only a valid count cuts it.
std::map<int, Entry> readEntries(const IniFile &list, bool numeric, int count)
{
    static const QRegularExpression keyPattern(QStringLiteral("^PG_(\\d+)_(NAME|SRCP|TGTP|INFO)$"),
                                               QRegularExpression::CaseInsensitiveOption);
    std::map<int, Entry> entries;
    for (const QString &key : list.keys(kSection)) {
        const auto m = keyPattern.match(key);
        bool ok = false;
        const int number = m.hasMatch() ? m.captured(1).toInt(&ok) : 0;
        // Skipped are keys that fail the pattern, parse to no positive int (digits too long for an
        // int fail) or, with a numeric count, exceed it. With a count of 5, PG_7_NAME is ignored.
        // "PG_01_NAME" and "PG_1_NAME" both land on entry 1.
        if (!ok || number <= 0 || (numeric && count >= 0 && number > count))
            continue;
        Entry &e = entries[number];
        e.number = number;
        // The field is upper-cased because the match ignores case. An entry with only other fields
        // ends up with an empty name.
        e.values[kFields.indexOf(m.captured(2).toUpper())] = list.readString(kSection, key).trimmed();
    }
    return entries;
}

// Why an entry's name or target is refused, empty when both are fine;
// folder: the target folder then.
QString targetRefusal(const Entry &e, const UpdateFolders &f, QString &folder)
{
    if (e.name().isEmpty())
        return QStringLiteral("it names no file");
    if (!isBareName(e.name()))
        return QStringLiteral("the name is not a bare file name");
    folder = TargetFolderOf(e.values[2], f);
    if (folder.isEmpty())
        return QStringLiteral("the target \"%1\" is not one of the program's folders").arg(e.values[2]);
    return {};
}

// Why the staged file is refused, empty when it is a regular file.
QString sourceRefusal(const QFileInfo &src)
{
    // A dangling link fails exists() but passes isSymLink(), so it counts as not a regular file
    // rather than missing.
    if (!src.exists() && !src.isSymLink())
        return QStringLiteral("its file is missing from the temporary folder");
    if (src.isSymLink() || !src.isFile())
        return QStringLiteral("its file in the temporary folder is not a regular file");
    return {};
}

// Applies the entries one by one and keeps the ones that failed for the
// next run.
class PendingApplier
{
public:
    PendingApplier(const UpdateFolders &f, const std::function<void(const QString &)> &log,
                   ApplyResult &result)
        : m_folders(f), m_log(log), m_result(result)
    {
    }

    void applyAll(const std::map<int, Entry> &entries, const std::function<void(int, int)> &progress)
    {
        const int total = static_cast<int>(entries.size());
        int done = 0;
        const Entry *versionList = nullptr;
        for (const auto &[number, e] : entries) {
            // Only the highest-numbered entry is held back, and only if it is the version list; a
            // version list anywhere else is applied in turn.
            const bool last = number == entries.rbegin()->first;
            if (last && e.name().compare(kVersionList, Qt::CaseInsensitive) == 0) {
                versionList = &e; // what it records is true only when everything else is in place
                continue;
            }
            apply(e);
            if (progress)
                progress(++done, total);
        }
        if (versionList) {
            // When the only failures were failed copies, which stay listed, the version list stays
            // with them. When something was missing or dropped, it leaves the list and goes into
            // none of the result's lists.
            if (m_result.complete()) {
                apply(*versionList);
            } else if (m_result.missing.isEmpty() && m_result.dropped.isEmpty()) {
                m_log(QStringLiteral("%1 is kept for the next run").arg(versionList->name()));
                m_kept.append(*versionList);
            } else {
                // What it records will never all be in place from this list.
                m_log(QStringLiteral("%1 is not applied: the update is fetched again at the next check")
                          .arg(versionList->name()));
            }
            if (progress)
                progress(++done, total);
        }
    }

    const QList<Entry> &kept() const { return m_kept; }

private:
    void apply(const Entry &e)
    {
        const QString &name = e.name();
        m_log(name + QStringLiteral(" : ") + e.values[3]);
        QString folder;
        if (const QString why = targetRefusal(e, m_folders, folder); !why.isEmpty())
            return drop(e, why);
        const QString source = m_folders.tempFolder() + name;
        const QFileInfo src(source);
        // A missing file counts as failed and missing but is not kept, so the entry leaves the
        // list.
        if (!src.exists() && !src.isSymLink()) {
            m_log(QStringLiteral("entry %1 (%2) failed: its file is missing from the temporary folder")
                      .arg(e.number)
                      .arg(name));
            m_result.failed.append(name);
            m_result.missing.append(name);
            return;
        }
        if (const QString why = sourceRefusal(src); !why.isEmpty())
            return drop(e, why);
        if (putInPlace(source, src, folder + name)) {
            m_log(name + QStringLiteral("파일이 업데이트 되었습니다."));
            m_result.updated.append(name);
        } else {
            m_result.failed.append(name);
            m_kept.append(e);
        }
    }

    void drop(const Entry &e, const QString &why)
    {
        const QString &name = e.name();
        m_log(QStringLiteral("entry %1 (%2) dropped: %3").arg(e.number).arg(name, why));
        m_result.dropped.append(name.isEmpty() ? QStringLiteral("#%1").arg(e.number) : name);
    }

    // Copies source over target, keeping a replaced file's mode; true when
    // the file is in place.
    bool putInPlace(const QString &source, const QFileInfo &src, const QString &target)
    {
        const QFileInfo old(target);
        // The target is the staged file itself, e.g. when the target folder is the temporary
        // folder. That counts as updated, and the staged file is not deleted.
        if (old.exists() && old.canonicalFilePath() == src.canonicalFilePath())
            return true; // already where it belongs
        if (old.isSymLink() || (old.exists() && !old.isFile())) {
            m_log(QStringLiteral("%1: the target is not a plain file").arg(target));
            return false;
        }
        // A replaced file's mode is restored; a new file keeps what the copy gave it. The staged
        // file is removed only after a successful copy.
        const QFile::Permissions mode = old.exists() ? old.permissions() : QFile::Permissions();
        const bool ok = CopyFiles(source, target, false);
        if (ok && mode)
            QFile::setPermissions(target, mode);
        if (ok)
            QFile::remove(source);
        else
            m_log(QStringLiteral("%1: the copy failed").arg(target));
        return ok;
    }

    // References to the caller's objects, so the applier must not outlive them; in
    // ApplyPendingList it is a local.
    const UpdateFolders &m_folders;
    const std::function<void(const QString &)> &m_log;
    ApplyResult &m_result;
    QList<Entry> m_kept;
};

// The list rewritten with only the kept entries, renumbered from 1.
void writeKept(IniFile &list, const QList<Entry> &kept, ApplyResult &result)
{
    // The whole section is erased, other keys in it too. E.g. kept entries 2 and 5 become PG_1_*
    // and PG_2_* with PG_CNT 2, and pendingNames follows that order.
    list.eraseSection(kSection);
    list.writeString(kSection, kCount, QString::number(kept.size()));
    for (qsizetype k = 0; k < kept.size(); ++k) {
        for (int field = 0; field < 4; ++field)
            list.writeString(kSection, QStringLiteral("PG_%1_%2").arg(k + 1).arg(kFields[field]),
                             kept[k].values[field]);
        result.pendingNames.append(kept[k].name());
    }
}

} // namespace

ApplyResult ApplyPendingList(const UpdateFolders &f, const std::function<void(const QString &)> &log,
                             const std::function<void(int, int)> &progress)
{
    ApplyResult result;
    IniFile list(f.pendingList());
    const QString countText = list.readString(kSection, kCount).trimmed();
    // Only an empty count or exactly "0" leaves the list untouched. " 00" trims to "00", parses as
    // 0 and excludes every entry, so the list is rewritten with PG_CNT 0.
    if (countText.isEmpty() || countText == u'0') {
        result.nothingToDo = true;
        return result;
    }
    bool numeric = false;
    const int count = countText.toInt(&numeric);
    // A count like "abc" or "-2" does not cut the walk; readEntries then takes every entry
    // present.
    if (!numeric || count < 0)
        log(QStringLiteral("PG_CNT \"%1\" is no count: every entry present is applied").arg(countText));

    const std::map<int, Entry> entries = readEntries(list, numeric, count);
    // Files are copied out of the temporary folder and deleted there: a
    // folder that is itself a link would have them taken from, and deleted
    // at, wherever it leads.  Nothing is applied and the list stays for a
    // run from the program's own folder, as the cleanup leaves such a
    // folder alone too.
    if (isLinkedFolder(f.tempFolder())) {
        log(QStringLiteral("%1 is a link: no file is taken from it").arg(f.tempFolder()));
        // Every entry is reported failed and pending, and the list is not rewritten.
        for (const auto &[number, e] : entries) {
            result.failed.append(e.name());
            result.pendingNames.append(e.name());
        }
        return result;
    }
    if (progress)
        progress(0, static_cast<int>(entries.size()));
    log(QStringLiteral("파일을 업데이트 중 입니다."));

    PendingApplier applier(f, log, result);
    applier.applyAll(entries, progress);
    writeKept(list, applier.kept(), result);
    return result;
}

QString UpdateFolders::cleanupFolder() const
{
    const QString documentsTemp = docs + QStringLiteral("Velmora/Pelorin/Temp/");
    return QFileInfo(documentsTemp).isDir() ? documentsTemp : photoHome + QStringLiteral("Temp/");
}

void EmptyTempFolder(const UpdateFolders &f, const QStringList &keep)
{
    const QString temp = f.cleanupFolder();
    if (!QDir::isAbsolutePath(temp) || !QFileInfo(temp).isDir() || isLinkedFolder(temp))
        return;
    const QDir dir(temp);
    // Only regular top-level files, hidden and system ones included, are removed. Links,
    // subfolders and names in keep (compared case-sensitively) stay.
    for (const QFileInfo &file : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (file.isSymLink() || !file.isFile() || keep.contains(file.fileName()))
            continue;
        QFile::remove(file.filePath());
    }
    const QString marker = f.photoHome + QStringLiteral("$.$$$");
    if (QFileInfo(marker).isFile())
        CopyFiles(marker, temp, false);
}
