// Fuzz target of the updater's pending list: the list applied to a desktop
// of its own, with files waiting in the temporary folder, a link inside a
// data folder that leads outside, and files the folders hold already.
// Whatever the list says, nothing outside the program's folders changes,
// what is reported in place is in place, and the list written back keeps
// every other section and reads back the entries kept.

#include "platform/core/inifile.h"
#include "tools/fuzz/targets.h"
#include "updater/pendingupdates.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every path below a folder with what it is.
QMap<QString, QByteArray> treeOf(const QString &folder)
{
    QMap<QString, QByteArray> tree;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QByteArray what = info.isSymLink() ? "link " + info.symLinkTarget().toUtf8()
                                : info.isDir()   ? QByteArray("folder")
                                                 : "file " + readFile(info.filePath());
        tree.insert(QDir(folder).relativeFilePath(info.filePath()), what);
    }
    return tree;
}

// The list as the update client writes it: an entry per file waiting, with
// its archive, target token and description, and a section of another
// program beside it.
std::vector<QByteArray> pendingListSeeds()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Pelorin_Env.ini"));
    {
        IniFile list(path);
        list.writeString(QStringLiteral("OTHER"), QStringLiteral("Kept"), QStringLiteral("값"));
        const QStringList entries[] = {
            {"Pelorin", "PG/Pelorin.zip", "VLHomeDir", "프로그램"},
            {"card.tpl", "AB/card.zip", "VLABTemplateDir", ""},
            {"pic.png", "IMG/pic.zip", "..Image\\", "그림"},
            {"note.txt", "H/note.zip", "VLHelpDir", "help"},
            {"Pelorin_Ver.ini", "PG/Ver.zip", "VLBaseDir", ""},
        };
        int k = 0;
        for (const QStringList &e : entries) {
            ++k;
            list.writeString(QStringLiteral("UPDATE"), QStringLiteral("PG_CNT"), QString::number(k));
            const QStringList fields = {QStringLiteral("NAME"), QStringLiteral("SRCP"),
                                        QStringLiteral("TGTP"), QStringLiteral("INFO")};
            for (int f = 0; f < 4; ++f)
                list.writeString(QStringLiteral("UPDATE"), QStringLiteral("PG_%1_%2").arg(k).arg(fields[f]),
                                 e[f]);
        }
    }
    const QByteArray written = readFile(path);
    // The same list with a target that leads out through the link.
    QByteArray outward = written;
    outward.replace("..Image\\", "..Image\\out\\");
    return {written, outward};
}

bool runPendingList(const QByteArray &input)
{
    QTemporaryDir dir;
    const QString root = dir.path() + u'/';
    UpdateFolders f{root + QStringLiteral("docs/"), root + QStringLiteral("docs/Velmora/Pelorin/"),
                    root + QStringLiteral("docs/Velmora/MirevaFolibook/"), root + QStringLiteral("home/")};
    const QString outside = root + QStringLiteral("outside/");
    writeFile(outside + QStringLiteral("secret.txt"), "outside");
    for (const char *name : {"Pelorin", "card.tpl", "pic.png", "note.txt", "Pelorin_Ver.ini", "a b.txt"})
        writeFile(f.tempFolder() + QString::fromUtf8(name), QByteArray("new ") + name);
    writeFile(f.photoHome + QStringLiteral("Pelorin"), "old program");
    writeFile(f.photoData + QStringLiteral("Help/note.txt"), "old note");
    QDir().mkpath(f.photoData + QStringLiteral("Image"));
    QDir().mkpath(f.albumData);
    QFile::link(root + QStringLiteral("outside"), f.photoData + QStringLiteral("Image/out"));
    QFile::link(outside + QStringLiteral("secret.txt"), f.tempFolder() + QStringLiteral("linked.txt"));
    writeFile(f.pendingList(), input);
    const QMap<QString, QByteArray> outsideBefore = treeOf(outside);
    const QMap<QString, QByteArray> tempBefore = treeOf(f.tempFolder());

    const ApplyResult result = ApplyPendingList(f, [](const QString &) {});

    if (treeOf(outside) != outsideBefore)
        throw FuzzFinding{"the pending list changed a folder outside the program's"};
    const QStringList roots = {QDir::cleanPath(f.photoData), QDir::cleanPath(f.albumData),
                               QDir::cleanPath(f.photoHome)};
    if (QDir(root).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) !=
        QStringList({QStringLiteral("docs"), QStringLiteral("home"), QStringLiteral("outside")}))
        throw FuzzFinding{"the pending list wrote beside the program's folders"};
    for (const QString &name : result.updated) {
        if (QFileInfo::exists(f.tempFolder() + name))
            throw FuzzFinding{"a file put in place is still waiting"};
        const QByteArray expected = tempBefore.value(name);
        // Looked for by its name in every folder, hidden ones too (the
        // target "...zip" is the data folder's ".zip"), the name taken as
        // it is and never as a pattern.
        bool found = false;
        for (const QString &folder : roots) {
            const QMap<QString, QByteArray> tree = treeOf(folder);
            for (auto it = tree.cbegin(); it != tree.cend() && !found; ++it)
                found = QFileInfo(it.key()).fileName() == name && it.value() == expected;
        }
        if (!found)
            throw FuzzFinding{"a file reported in place is nowhere"};
    }
    for (const QString &name : result.pendingNames)
        if (tempBefore.contains(name) && !QFileInfo::exists(f.tempFolder() + name))
            throw FuzzFinding{"a file kept pending lost its source"};
    if (result.nothingToDo) {
        if (readFile(f.pendingList()) != input)
            throw FuzzFinding{"a list with nothing to do was changed"};
        return false;
    }
    // The list written back: the entries kept, numbered from 1, and every
    // other section as it was.
    const IniFile list(f.pendingList());
    if (list.readString(QStringLiteral("UPDATE"), QStringLiteral("PG_CNT")) !=
        QString::number(result.pendingNames.size()))
        throw FuzzFinding{"the list written back does not count its entries"};
    for (qsizetype k = 0; k < result.pendingNames.size(); ++k)
        if (list.readString(QStringLiteral("UPDATE"), QStringLiteral("PG_%1_NAME").arg(k + 1)) !=
            result.pendingNames[k])
            throw FuzzFinding{"the list written back does not name its entries"};
    writeFile(dir.filePath(QStringLiteral("input.ini")), input);
    const IniFile before(dir.filePath(QStringLiteral("input.ini")));
    for (const QString &section : before.sections()) {
        if (section.compare(QStringLiteral("UPDATE"), Qt::CaseInsensitive) == 0)
            continue;
        for (const QString &key : before.keys(section))
            if (list.readString(section, key) != before.readString(section, key))
                throw FuzzFinding{"writing the list back changed another section"};
    }
    return !result.updated.isEmpty();
}

} // namespace

std::vector<FuzzTarget> pendingListFuzzTargets()
{
    return {{"pendinglist", pendingListSeeds, runPendingList}};
}
