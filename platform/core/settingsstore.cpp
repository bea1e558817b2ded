#include "platform/core/settingsstore.h"

#include "platform/core/savefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// The maker's branch: its keys are stored under their last names alone.
const QStringList kVendorBranch = {QStringLiteral("software"), QStringLiteral("velmora")};

// Splits a registry key path into its names; empty parts (leading, doubled
// or trailing separators) drop out.
QStringList keyParts(const QString &keyPath)
{
    QStringList parts;
    for (const QString &p : QString(keyPath).replace(u'/', u'\\').split(u'\\'))
        if (!p.trimmed().isEmpty())
            parts.append(p.trimmed().toLower());
    return parts;
}

// One key name as part of a file name: letters and digits of any script,
// blank, "-" and "_" stay; everything else (separators, dots, "%", control
// characters) becomes %XX of its UTF-8 bytes.  So no key path can leave the
// folder, and two different paths never share a file (a key of the
// maker's branch and its short form aside, which are the same key).
QString safePart(const QString &part)
{
    QString out;
    for (char32_t cp : part.toUcs4()) {
        const bool plain = cp < 0x80 ? ((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') ||
                                        (cp >= '0' && cp <= '9') || cp == ' ' || cp == '-' || cp == '_')
                                     : QChar::isLetterOrNumber(cp);
        const QString ch = QString::fromUcs4(&cp, 1);
        if (plain) {
            out += ch;
            continue;
        }
        for (char b : ch.toUtf8())
            out +=
                QStringLiteral("%%1").arg(static_cast<unsigned char>(b), 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

// Value names are case-insensitive in the registry; QSettings keys are not,
// and "/" or "\" would make QSettings groups.
QString escapeValueName(const QString &name)
{
    QString out = name;
    out.replace(u'%', QLatin1String("%25"))
        .replace(u'/', QLatin1String("%2F"))
        .replace(u'\\', QLatin1String("%5C"));
    return out;
}

} // namespace

QString SettingsStore::rootFolder()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty() || QFileInfo(base).isRelative())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/Velmora");
}

QString SettingsStore::fileForKey(const QString &keyPath)
{
    QStringList parts = keyParts(keyPath);
    if (parts.size() > 2 && parts.mid(0, 2) == kVendorBranch)
        parts = parts.mid(2);
    if (parts.isEmpty())
        return {};
    QStringList safe;
    for (const QString &p : parts)
        safe.append(safePart(p));
    return rootFolder() + u'/' + safe.join(u'.') + QStringLiteral(".ini");
}

bool SettingsStore::keyExists(const QString &keyPath)
{
    const QString file = fileForKey(keyPath);
    return !file.isEmpty() && QFileInfo(file).isFile();
}

std::unique_ptr<SettingsStore> SettingsStore::open(const QString &keyPath, bool create)
{
    const QString file = fileForKey(keyPath);
    if (file.isEmpty())
        return nullptr;
    if (!QFileInfo(file).isFile()) {
        if (!create || !QDir().mkpath(rootFolder()))
            return nullptr;
        QFile touch(file);
        if (!touch.open(QIODevice::WriteOnly | QIODevice::Append))
            return nullptr;
    }
    return std::unique_ptr<SettingsStore>(new SettingsStore(file));
}

SettingsStore::SettingsStore(const QString &fileName)
    : m_fileName(fileName), m_settings(std::make_unique<QSettings>(fileName, QSettings::IniFormat))
{
}

SettingsStore::~SettingsStore()
{
    if (m_batchDepth > 0)
        m_settings->sync();
}

void SettingsStore::syncNow() const
{
    if (m_batchDepth == 0)
        m_settings->sync();
}

namespace {

QByteArray fileBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Whether bytes hold what the settings hold, value for value.  They are
// read from a copy of their own: settings of the same file share what they
// read, and would answer from memory.
bool holdsAll(const QByteArray &bytes, const QSettings &settings)
{
    const QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("check.ini"));
    if (!dir.isValid() || !SaveWorkingFileWhole(copy, bytes))
        return false;
    const QSettings onDisk(copy, QSettings::IniFormat);
    const QStringList keys = settings.allKeys();
    if (onDisk.allKeys().size() != keys.size())
        return false;
    for (const QString &key : keys)
        if (onDisk.value(key) != settings.value(key))
            return false;
    return true;
}

// Writes what is pending; false unless the file holds every value after.
// QSettings writes the whole file anew and takes a write that stopped at
// the end of a full disk for done: the file then ends where the disk did,
// every value after it lost, and no error said.  The file as it was goes
// back then, and the values are read again from it.
bool syncWhole(const QString &fileName, std::unique_ptr<QSettings> &settings)
{
    const QByteArray before = fileBytes(fileName);
    settings->sync();
    if (settings->status() != QSettings::NoError)
        return false;
    if (holdsAll(fileBytes(fileName), *settings))
        return true;
    SaveFileWhole(fileName, before);
    settings.reset();
    settings = std::make_unique<QSettings>(fileName, QSettings::IniFormat);
    return false;
}

} // namespace

void SettingsStore::beginBatch()
{
    ++m_batchDepth;
}

bool SettingsStore::endBatch()
{
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return m_settings->status() == QSettings::NoError;
    return syncWhole(m_fileName, m_settings);
}

QStringList SettingsStore::valueNames() const
{
    syncNow(); // pick up what another program wrote meanwhile
    QStringList names;
    for (QString key : m_settings->childKeys())
        names.append(key.replace(QLatin1String("%5C"), QLatin1String("\\"))
                         .replace(QLatin1String("%2F"), QLatin1String("/"))
                         .replace(QLatin1String("%25"), QLatin1String("%")));
    return names;
}

QString SettingsStore::storedName(const QString &name) const
{
    const QString escaped = escapeValueName(name);
    syncNow();
    for (const QString &key : m_settings->childKeys())
        if (key.compare(escaped, Qt::CaseInsensitive) == 0)
            return key;
    return {};
}

bool SettingsStore::valueExists(const QString &name) const
{
    return !storedName(name).isEmpty();
}

bool SettingsStore::deleteValue(const QString &name)
{
    const QString key = storedName(name);
    if (key.isEmpty())
        return false;
    m_settings->remove(key);
    return m_batchDepth > 0 ? m_settings->status() == QSettings::NoError : syncWhole(m_fileName, m_settings);
}

QString SettingsStore::readString(const QString &name, const QString &def) const
{
    const QString key = storedName(name);
    return key.isEmpty() ? def : m_settings->value(key).toString();
}

int SettingsStore::readInteger(const QString &name, int def) const
{
    const QString key = storedName(name);
    bool ok = false;
    const int v = key.isEmpty() ? 0 : m_settings->value(key).toString().trimmed().toInt(&ok);
    return ok ? v : def;
}

bool SettingsStore::readBool(const QString &name, bool def) const
{
    const QString key = storedName(name);
    if (key.isEmpty())
        return def;
    const QString s = m_settings->value(key).toString().trimmed();
    if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const int v = s.toInt(&ok);
    return ok ? v != 0 : def;
}

double SettingsStore::readFloat(const QString &name, double def) const
{
    const QString key = storedName(name);
    bool ok = false;
    const double v = key.isEmpty() ? 0 : m_settings->value(key).toString().trimmed().toDouble(&ok);
    return ok ? v : def;
}

bool SettingsStore::write(const QString &name, const QString &value)
{
    if (name.isEmpty())
        return false;
    QString key = storedName(name);
    if (key.isEmpty())
        key = escapeValueName(name);
    m_settings->setValue(key, value);
    return m_batchDepth > 0 ? m_settings->status() == QSettings::NoError : syncWhole(m_fileName, m_settings);
}

// Every value is stored as text, so the files read the same whatever Qt
// version wrote them and a person can check them.
bool SettingsStore::writeString(const QString &name, const QString &value)
{
    return write(name, value);
}

bool SettingsStore::writeInteger(const QString &name, int value)
{
    return write(name, QString::number(value));
}

bool SettingsStore::writeBool(const QString &name, bool value)
{
    return write(name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

bool SettingsStore::writeFloat(const QString &name, double value)
{
    return write(name, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

QString SettingsStore::readOrInitString(const QString &name, const QString &def)
{
    if (!valueExists(name))
        writeString(name, def);
    return readString(name, def);
}

int SettingsStore::readOrInitInteger(const QString &name, int def)
{
    if (!valueExists(name))
        writeInteger(name, def);
    return readInteger(name, def);
}

bool SettingsStore::readOrInitBool(const QString &name, bool def)
{
    if (!valueExists(name))
        writeBool(name, def);
    return readBool(name, def);
}

double SettingsStore::readOrInitFloat(const QString &name, double def)
{
    if (!valueExists(name))
        writeFloat(name, def);
    return readFloat(name, def);
}
