// Downloaded update archives.

#include "platform/net/tests/testzip.h"
#include "platform/net/zipextract.h"
#include "tools/fuzz/targets.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

namespace {

std::vector<QByteArray> zipSeeds()
{
    QTemporaryDir dir;
    std::vector<QByteArray> seeds;
    const QList<QList<TestZipEntry>> archives = {
        {{"Pelorin", QByteArray(3000, 'p')}},
        {{"help/", {}, 040755},
         {"help/도움말.html", "<p>안내</p>"},
         {"Pelorin_Ver.ini", "[DGNF_ENV]\r\nPG_CNT=1\r\n"}},
    };
    for (const QList<TestZipEntry> &entries : archives) {
        const QString path = dir.path() + "/seed.zip";
        QFile f(path);
        if (writeTestZip(path, entries) && f.open(QIODevice::ReadOnly))
            seeds.push_back(f.readAll());
    }
    return seeds;
}

// Whatever the archive holds, nothing may appear beside the target folder.
bool runZip(const QByteArray &input)
{
    QTemporaryDir dir;
    const QString archive = dir.path() + "/in.zip";
    QFile f(archive);
    if (!f.open(QIODevice::WriteOnly) || f.write(input) != input.size())
        return false;
    f.close();
    QDir(dir.path()).mkdir("out");
    net::ZipLimits limits;
    limits.maxTotalBytes = 64 * 1024 * 1024;
    limits.maxEntryBytes = 16 * 1024 * 1024;
    const net::ZipResult result = net::extractZip(archive, dir.path() + "/out", limits);
    if (QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot) !=
        QStringList({"in.zip", "out"}))
        throw FuzzFinding{"an archive wrote beside its folder"};
    QDirIterator it(dir.path() + "/out",
                    QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        if (it.next(), it.fileInfo().isSymLink() || it.fileName().startsWith(".unzip-"))
            throw FuzzFinding{"an archive left a link or its staging folder"};
    if (!result.ok && !QDir(dir.path() + "/out").isEmpty())
        throw FuzzFinding{"a refused archive left files"};
    return result.ok;
}

} // namespace

std::vector<FuzzTarget> netFuzzTargets()
{
    return {{"zip archive", zipSeeds, runZip}};
}
