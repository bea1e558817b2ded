// Downloaded update archives.

#include "platform/net/tests/testzip.h"
#include "platform/net/zipextract.h"
#include "tools/fuzz/targets.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

namespace {

std::vector<QByteArray> zipSeeds()
{
    QTemporaryDir dir;
    std::vector<QByteArray> seeds;
    struct Seed
    {
        QList<TestZipEntry> entries;
        QByteArray renameFrom, renameTo; // a name changed in the written bytes
    };
    const QList<Seed> archives = {
        {{{"Pelorin", QByteArray(3000, 'p')}}, {}, {}},
        {{{"help/", {}, 040755},
          {"help/도움말.html", "<p>안내</p>"},
          {"Pelorin_Ver.ini", "[DGNF_ENV]\r\nPG_CNT=1\r\n"}},
         {},
         {}},
        // Archives to refuse whole: two entries of one name, a file of the
        // folder where the archive needs a folder, a link of the folder on
        // an entry's way.
        {{{"a.txt", "1"}, {"dupA", "2"}, {"dupB", "3"}}, "dupB", "dupA"},
        {{{"a.txt", "1"}, {"Pelorin/x", "2"}}, {}, {}},
        {{{"a.txt", "1"}, {"linked/x", "2"}}, {}, {}},
    };
    for (const Seed &seed : archives) {
        const QString path = dir.path() + "/seed.zip";
        QFile f(path);
        if (!writeTestZip(path, seed.entries) || !f.open(QIODevice::ReadOnly))
            continue;
        QByteArray bytes = f.readAll();
        if (!seed.renameFrom.isEmpty())
            bytes.replace(seed.renameFrom, seed.renameTo);
        seeds.push_back(bytes);
    }
    return seeds;
}

// Every path below a folder with what it is: a file's bytes, a link's
// target, a folder.
QMap<QString, QByteArray> treeOf(const QString &folder)
{
    QMap<QString, QByteArray> tree;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        QByteArray what;
        if (info.isSymLink()) {
            what = "link " + info.symLinkTarget().toUtf8();
        } else if (info.isDir()) {
            what = "folder";
        } else {
            QFile f(info.filePath());
            what = f.open(QIODevice::ReadOnly) ? "file " + f.readAll() : "unreadable";
        }
        tree.insert(QDir(folder).relativeFilePath(info.filePath()), what);
    }
    return tree;
}

// The target folder already holds what an update's folder may: a file of
// a name an archive may use, a file named like a folder, a folder, and a
// link to a folder outside (whose contents must never change).
void prepareTarget(const QString &out, const QString &outside)
{
    QDir().mkpath(out + "/help");
    QDir().mkpath(outside);
    for (const char *name : {"/Pelorin", "/help/도움말.html", "/Pelorin_Ver.ini"}) {
        QFile f(out + QString::fromUtf8(name));
        if (f.open(QIODevice::WriteOnly))
            f.write("before");
    }
    QFile::link(outside, out + "/linked");
    QFile::link(outside, out + "/help/linked");
}

// Whatever the archive holds, nothing appears beside the target folder or
// through a link; a refused archive leaves the folder exactly as it was,
// one taken holds every file it names.
bool runZip(const QByteArray &input)
{
    QTemporaryDir dir;
    const QString archive = dir.path() + "/in.zip";
    QFile f(archive);
    if (!f.open(QIODevice::WriteOnly) || f.write(input) != input.size())
        return false;
    f.close();
    const QString out = dir.path() + "/out";
    const QString outside = dir.path() + "/outside";
    prepareTarget(out, outside);
    const QMap<QString, QByteArray> before = treeOf(out);
    net::ZipLimits limits;
    limits.maxTotalBytes = 64 * 1024 * 1024;
    limits.maxEntryBytes = 16 * 1024 * 1024;
    const net::ZipResult result = net::extractZip(archive, out, limits);
    if (QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot) !=
        QStringList({"in.zip", "out", "outside"}))
        throw FuzzFinding{"an archive wrote beside its folder"};
    if (!QDir(outside).isEmpty())
        throw FuzzFinding{"an archive wrote through a link"};
    const QMap<QString, QByteArray> after = treeOf(out);
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (it.key().section(u'/', -1).startsWith(".unzip-") ||
            (it.value().startsWith("link ") && before.value(it.key()) != it.value()))
            throw FuzzFinding{"an archive left a link or its staging folder"};
    if (!result.ok && after != before)
        throw FuzzFinding{"a refused archive changed the folder"};
    for (const QString &name : result.files)
        if (!QFileInfo(out + u'/' + name).isFile())
            throw FuzzFinding{"a file an archive unpacked is not in place"};
    return result.ok;
}

} // namespace

std::vector<FuzzTarget> netFuzzTargets()
{
    return {{"zip archive", zipSeeds, runZip}};
}
