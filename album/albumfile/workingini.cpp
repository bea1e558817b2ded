#include "album/albumfile/workingini.h"

#include "album/albumfile/albumfolders.h"
#include "platform/core/inifile.h"

int PageOfLabel(int label)
{
    for (std::size_t i = 0; i < kPageLabels.size(); ++i)
        if (kPageLabels[i] == label)
            return static_cast<int>(i) + 1;
    return 0;
}

bool ClearAlbumEntries(const QString &albumDir)
{
    if (albumDir.isEmpty())
        return false;
    IniFile ini(albumDir + kWorkingIniName);
    bool ok = true;
    const auto clear = [&](const QString &section, int key) {
        const QString name = QString::number(key);
        // Each write rewrites the file: leave entries that are empty already.
        if (ini.valueExists(section, name) && ini.readString(section, name).isEmpty())
            return;
        ok = ini.writeString(section, name, QString()) && ok;
    };
    for (int page = 1; page <= 12; ++page)
        clear(QStringLiteral("Page"), page);
    clear(QStringLiteral("Cover"), 1);
    for (int label : kPageLabels)
        clear(QStringLiteral("Frame"), label);
    return ok;
}

namespace {

const QString kFrameSection = QStringLiteral("Frame");
const QString kTurnedFrameEnd = QStringLiteral("_.wmf");

} // namespace

QString AlbumFrameName(const QString &value)
{
    // A name from a file or the INI becomes a path under the template
    // folder: it may name nothing outside it.
    if (value.size() <= kTurnedFrameEnd.size() || !value.endsWith(kTurnedFrameEnd))
        return {};
    if (value.contains(u'/') || value.contains(u'\\') || value.contains(QLatin1String("..")) ||
        value.contains(u'|') || value.contains(u':'))
        return {};
    for (const QChar c : value)
        if (c.category() == QChar::Other_Control)
            return {};
    return value;
}

QString JoinedFrameList(const QString &albumDir)
{
    const IniFile ini(albumDir + kWorkingIniName);
    QStringList values;
    for (int label : kPageLabels) {
        const QString name =
            AlbumFrameName(ini.readString(kFrameSection, QString::number(label), QStringLiteral(" ")));
        values.append(name.isEmpty() ? QStringLiteral("*") : name);
    }
    return values.join(u'|');
}

QStringList SplitFrameValues(const QString &frames)
{
    QStringList values;
    QString rest = frames;
    // Eleven values before a "|" each; the twelfth is what remains.
    for (std::size_t i = 0; i + 1 < kPageLabels.size(); ++i) {
        const qsizetype bar = rest.indexOf(u'|');
        values.append(AlbumFrameName(bar < 0 ? rest : rest.left(bar)));
        rest = bar < 0 ? QString() : rest.mid(bar + 1);
    }
    values.append(AlbumFrameName(rest));
    return values;
}

bool WriteFrameEntries(const QString &albumDir, const QStringList &byPage)
{
    if (albumDir.isEmpty())
        return false;
    IniFile ini(albumDir + kWorkingIniName);
    bool ok = true;
    for (std::size_t i = 0; i < kPageLabels.size(); ++i) {
        const QString key = QString::number(kPageLabels[i]);
        const QString value = AlbumFrameName(byPage.value(static_cast<qsizetype>(i)));
        // Each write rewrites the file: leave entries that hold the value.
        if (ini.valueExists(kFrameSection, key) && ini.readString(kFrameSection, key) == value)
            continue;
        ok = ini.writeString(kFrameSection, key, value) && ok;
    }
    return ok;
}

bool RewriteWorkingIni(const QString &albumDir, QString *why)
{
    // Without an album folder no entry is written.
    if (albumDir.isEmpty())
        return true;
    IniFile ini(albumDir + kWorkingIniName);
    // One of the album's own entries written with the value it holds: the
    // file is rewritten whole, or stays as it was.
    const QString key = QString::number(kPageLabels[0]);
    if (ini.writeString(kFrameSection, key, ini.readString(kFrameSection, key)))
        return true;
    if (why)
        *why = ini.failureReason();
    return false;
}
