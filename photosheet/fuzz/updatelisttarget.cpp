// Fuzz target of the update client's version list: a server's list, as
// the client reads it after the download, walked section by section
// against the local list.  No download can succeed here, so nothing may be
// fetched, listed for the updater or recorded as current.

#include "photosheet/update/updateclient.h"
#include "platform/core/inifile.h"
#include "tools/fuzz/targets.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// An address every download fails on at once: a scheme the client does not
// fetch, so the walk meets no network.
const QString kRoot = QStringLiteral("ftp://updates.invalid/");
constexpr int kMaxSections = 50;
constexpr int kFewEntries = 20;

QTemporaryDir &scratch()
{
    static QTemporaryDir dir;
    return dir;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The local list the program keeps: a program section and a help section.
QByteArray localList()
{
    return QByteArrayLiteral(
        "[DGNF_ENV]\r\nSRC_ROOT=\r\nPG_DATE=20240101\r\n"
        "[PG_MAIN]\r\nCNT=2\r\n"
        "1_NAME=Pelorin\r\n1_VERX=1.2.9\r\n1_DATE=20240101\r\n1_SRCP=PG/Pelorin.zip\r\n"
        "1_TGTP=VLHomeDir\r\n1_INFO=program\r\n"
        "2_NAME=PelorinUpdate\r\n2_VERX=1.0\r\n2_DATE=20240101\r\n2_SRCP=PG/Update.zip\r\n"
        "2_TGTP=VLHomeDir\r\n2_INFO=updater\r\n"
        "[PG_HELP]\r\nCNT=1\r\n1_NAME=help.html\r\n1_VERX=3\r\n1_DATE=20240101\r\n");
}

// A server's list as the update server's writer lays it out: newer
// versions of the program and the updater, a help page below the data
// folder, an entry that stays as it is.
std::vector<QByteArray> versionListSeeds()
{
    const QString path = scratch().filePath(QStringLiteral("seed.ini"));
    QFile::remove(path);
    IniFile ini(path);
    const auto env = QStringLiteral("DGNF_ENV");
    ini.writeString(env, QStringLiteral("PG_UPDATE"), QStringLiteral("OK"));
    ini.writeString(env, QStringLiteral("PG_DATE"), QStringLiteral("20240301"));
    ini.writeString(env, QStringLiteral("PG_CNT"), QStringLiteral("2"));
    ini.writeString(env, QStringLiteral("PG_1"), QStringLiteral("PG_MAIN"));
    ini.writeString(env, QStringLiteral("PG_2"), QStringLiteral("PG_HELP"));
    const auto entry = [&](const QString &section, int j, const QStringList &values) {
        static const QStringList keys = {QStringLiteral("_NAME"), QStringLiteral("_VERX"),
                                         QStringLiteral("_DATE"), QStringLiteral("_SRCP"),
                                         QStringLiteral("_TGTP"), QStringLiteral("_INFO")};
        for (int k = 0; k < keys.size(); ++k)
            ini.writeString(section, QString::number(j) + keys[k], values[k]);
    };
    ini.writeString(QStringLiteral("PG_MAIN"), QStringLiteral("CNT"), QStringLiteral("3"));
    entry(QStringLiteral("PG_MAIN"), 1,
          {"Pelorin", "1.2.10", "20240101", "PG/Pelorin.zip", "VLHomeDir", "새 프로그램"});
    entry(QStringLiteral("PG_MAIN"), 2,
          {"PelorinUpdate", "1.1", "20240301", "PG/Update.zip", "VLHomeDir", "updater"});
    entry(QStringLiteral("PG_MAIN"), 3, {"Pelorin_Ver.ini", "1", "20240301", "PG/Ver.zip", "VLBaseDir", ""});
    ini.writeString(QStringLiteral("PG_HELP"), QStringLiteral("CNT"), QStringLiteral("1"));
    entry(QStringLiteral("PG_HELP"), 1,
          {"help.html", "4", "20240301", "HELP/help.zip", "..Help\\", "도움말"});
    return {readFile(path)};
}

// Every value of the local list but the sections' counts, which every walk
// writes.
QMap<QString, QString> valuesBesideCounts(const QString &path)
{
    QMap<QString, QString> values;
    const IniFile ini(path);
    for (const QString &section : ini.sections())
        for (const QString &key : ini.keys(section))
            if (key.compare(QStringLiteral("CNT"), Qt::CaseInsensitive) != 0)
                values.insert(section.toUpper() + u'/' + key.toUpper(), ini.readString(section, key));
    return values;
}

bool runVersionList(const QByteArray &input)
{
    const QString photo = scratch().filePath(QStringLiteral("photo/"));
    const QString work = scratch().filePath(QStringLiteral("work/"));
    QDir(photo).removeRecursively();
    QDir(work).removeRecursively();
    QDir().mkpath(photo);
    QDir().mkpath(work);
    const QString localName = photo + QStringLiteral("Pelorin_Ver.ini");
    const QString serverName = work + QStringLiteral("Pelorin_Ver.ini");
    writeFile(localName, localList());
    writeFile(serverName, input);
    const QMap<QString, QString> before = valuesBesideCounts(localName);

    UpdateClient client;
    client.PhotoDir = photo;
    client.UpdateWorkDir = work;
    IniFile server(serverName);
    IniFile local(localName);
    bool ok = false;
    const int count = qBound(
        0, server.readString(QStringLiteral("DGNF_ENV"), QStringLiteral("PG_CNT")).trimmed().toInt(&ok),
        kMaxSections);
    bool fetched = false;
    for (int i = 1; i <= count; ++i) {
        const QString section =
            server.readString(QStringLiteral("DGNF_ENV"), QStringLiteral("PG_%1").arg(i)).trimmed();
        fetched = client.UpdateSectionAuto(kRoot, section, server, local) || fetched;
    }
    if (fetched)
        throw FuzzFinding{"a section was fetched without a download"};
    if (valuesBesideCounts(localName) != before)
        throw FuzzFinding{"the local list changed for entries that were not fetched"};
    if (QFile::exists(photo + QStringLiteral("Pelorin_Env.ini")))
        throw FuzzFinding{"an entry went to the updater without a download"};
    if (QDir(work).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot) !=
        QStringList{QStringLiteral("Pelorin_Ver.ini")})
        throw FuzzFinding{"the walk left files in the work folder"};

    // The manual walk over a fresh local list: whatever it records, the
    // list reads again.  It rewrites the list for every key of every entry
    // it copies, so here it walks only sections of a few entries.
    writeFile(localName, localList());
    IniFile manualLocal(localName);
    for (int i = 1; i <= count; ++i) {
        const QString section =
            server.readString(QStringLiteral("DGNF_ENV"), QStringLiteral("PG_%1").arg(i)).trimmed();
        if (server.readString(section, QStringLiteral("CNT")).trimmed().toInt() <= kFewEntries)
            client.UpdateSectionManual(kRoot, section, server, manualLocal);
    }
    IniFile(localName).sections();
    return ok && count > 0;
}

} // namespace

std::vector<FuzzTarget> updateListFuzzTargets()
{
    return {{"versionlist", versionListSeeds, runVersionList}};
}
