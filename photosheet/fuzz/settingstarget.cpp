// Fuzz target of the photo-sheet program's settings file: read at start-up
// (every missing value written with its default, then read), and read
// again: the second reading gives the same settings, and every value the
// program does not own keeps what the file held.

#include "appkit/settings/programsettings.h"
#include "photosheet/settings/photosettings.h"
#include "platform/core/settingsstore.h"
#include "tools/fuzz/targets.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cmath>

namespace {

QTemporaryDir &scratch()
{
    static QTemporaryDir dir;
    return dir;
}

// The settings live in the scratch folder for the whole run.
QString settingsFile()
{
    static const QString file = [] {
        qputenv("XDG_CONFIG_HOME", scratch().filePath(QStringLiteral("config")).toLocal8Bit());
        return SettingsStore::fileForKey(kPhotoSettingsKey);
    }();
    return file;
}

QString documents()
{
    return scratch().filePath(QStringLiteral("docs/"));
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The values a file holds, as the store reads them (names as stored).  A
// name that no reader can look up (a split section header, a trailing
// slash) holds nothing the program could keep or lose.
QMap<QString, QString> valuesOf(const QString &file)
{
    QMap<QString, QString> values;
    QSettings settings(file, QSettings::IniFormat);
    for (const QString &key : settings.allKeys())
        if (!key.isEmpty() && settings.contains(key))
            values.insert(key, settings.value(key).toString());
    return values;
}

// What the program writes: a first start, then the printer profiles and
// folders a user changed, and a value of another version of the program.
std::vector<QByteArray> settingsSeeds()
{
    const QString file = settingsFile();
    QFile::remove(file);
    {
        const auto store = SettingsStore::open(kPhotoSettingsKey, true);
        LoadPhotoSettings(store.get(), documents());
    }
    const QByteArray first = readFile(file);
    {
        const auto store = SettingsStore::open(kPhotoSettingsKey, true);
        store->writeString(QStringLiteral("ActivePrinter"), QStringLiteral("Printer2"));
        store->writeFloat(QStringLiteral("Printer2_LeftMargin"), -1.25);
        store->writeString(QStringLiteral("Printer2"), QStringLiteral("사무실 프린터"));
        store->writeString(QStringLiteral("PhotoTempDir"), documents() + QStringLiteral("다른 곳/Temp/"));
        store->writeInteger(QStringLiteral("MaxUndoLevel"), 7);
        store->writeString(QStringLiteral("SomethingNewer"), QStringLiteral("kept"));
    }
    return {first, readFile(file)};
}

bool same(Extended a, Extended b)
{
    return a == b || (std::isnan(static_cast<double>(a)) && std::isnan(static_cast<double>(b)));
}

// Margins that read as "nan" twice are the same margins.
bool sameProfiles(const PrinterProfiles &a, const PrinterProfiles &b)
{
    return a.ActivePrinter == b.ActivePrinter && a.Printer1Name == b.Printer1Name &&
           a.Printer2Name == b.Printer2Name && same(a.Printer1LeftMargin, b.Printer1LeftMargin) &&
           same(a.Printer1TopMargin, b.Printer1TopMargin) &&
           same(a.Printer2LeftMargin, b.Printer2LeftMargin) && same(a.Printer2TopMargin, b.Printer2TopMargin);
}

bool sameSettings(const PhotoSettings &a, const PhotoSettings &b)
{
    return a.PhotoDir == b.PhotoDir && a.PhotoHelpDir == b.PhotoHelpDir && a.PhotoTempDir == b.PhotoTempDir &&
           a.PhotoImageDir == b.PhotoImageDir && a.PhotoTemplateDir == b.PhotoTemplateDir &&
           a.PhotoImgTempDir == b.PhotoImgTempDir && a.DefaultDesignPath == b.DefaultDesignPath &&
           a.ImageSearchDir == b.ImageSearchDir && a.ClipArtDir == b.ClipArtDir &&
           a.MaxUndoLevel == b.MaxUndoLevel && a.MaxImageUndoLevel == b.MaxImageUndoLevel &&
           a.ClipArtDirGubun == b.ClipArtDirGubun && a.ImagePrintMode == b.ImagePrintMode &&
           a.AutoUpdate == b.AutoUpdate && a.ClippingEnabled == b.ClippingEnabled &&
           a.ClippingInner == b.ClippingInner && a.ClippingOuter == b.ClippingOuter &&
           a.ClippingScreenEnabled == b.ClippingScreenEnabled && sameProfiles(a.Printers, b.Printers) &&
           same(a.OutlineWidth, b.OutlineWidth) && a.OutlineColor == b.OutlineColor &&
           a.FromStore == b.FromStore;
}

bool runSettings(const QByteArray &input)
{
    const QString file = settingsFile();
    QDir().mkpath(QFileInfo(file).path());
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(input) != input.size() || !f.flush())
            return false;
        // QSettings keeps a file it has read and reads it again only when
        // its size or its modification time (to the millisecond) changed;
        // two inputs of one size written within a millisecond would read
        // as the first.  Each input gets a time of its own.
        static QDateTime stamp = QDateTime::currentDateTimeUtc().addDays(-1);
        stamp = stamp.addMSecs(7);
        f.setFileTime(stamp, QFileDevice::FileModificationTime);
    }
    const QMap<QString, QString> held = valuesOf(file);
    PhotoSettings first;
    {
        const auto store = SettingsStore::open(kPhotoSettingsKey, false);
        if (!store)
            return false;
        first = LoadPhotoSettings(store.get(), documents());
    }
    const QMap<QString, QString> written = valuesOf(file);
    PhotoSettings second;
    {
        const auto store = SettingsStore::open(kPhotoSettingsKey, false);
        if (!store)
            throw FuzzFinding{"the settings written at start-up cannot be opened again"};
        second = LoadPhotoSettings(store.get(), documents());
    }
    if (!sameSettings(first, second))
        throw FuzzFinding{"the settings read a second time differ from the first reading"};
    // The values the loader writes whatever the file says; every other
    // value the file held is still there as it was.
    static const QStringList rewritten = {QStringLiteral("HomePath"), QStringLiteral("FirstExecute")};
    for (auto it = held.cbegin(); it != held.cend(); ++it)
        if (!rewritten.contains(it.key().section(u'/', -1), Qt::CaseInsensitive) &&
            written.value(it.key()) != it.value())
            throw FuzzFinding{"reading the settings changed a value it did not own"};
    return first.FromStore;
}

} // namespace

std::vector<FuzzTarget> settingsFuzzTargets()
{
    return {{"photosettings", settingsSeeds, runSettings}};
}
