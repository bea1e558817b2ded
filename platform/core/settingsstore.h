#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QSettings;

// The per-user registry of the programs: one INI file (QSettings) per
// registry key path, under $XDG_CONFIG_HOME/Velmora/ (~/.config/Velmora/ when
// the variable is unset or relative).  "Software\Velmora\Pelorin" is stored as
// "pelorin.ini"; a key outside the maker's branch keeps its whole path in the
// file name ("software.microsoft.windows.ini").  Key paths and value names
// compare case-insensitively, as registry names do.  Every write is synced at
// once, so another program reading the key sees it; only a batch (many
// defaults set together) reaches the disk at its end, in one write.
class SettingsStore
{
public:
    // Opens a key.  With create the key (its file) is made when missing;
    // without it a missing key gives nullptr.  nullptr also when the key path
    // names nothing ("", "\\") or its file cannot be made.
    static std::unique_ptr<SettingsStore> open(const QString &keyPath, bool create = true);
    static bool keyExists(const QString &keyPath);

    // The folder of all keys and the file of one key (whether it exists or not).
    static QString rootFolder();
    static QString fileForKey(const QString &keyPath);

    ~SettingsStore();
    SettingsStore(const SettingsStore &) = delete;
    SettingsStore &operator=(const SettingsStore &) = delete;

    const QString &fileName() const { return m_fileName; }
    QStringList valueNames() const;
    bool valueExists(const QString &name) const;
    bool deleteValue(const QString &name);

    // A missing value, or one that does not convert, gives def.
    QString readString(const QString &name, const QString &def = {}) const;
    int readInteger(const QString &name, int def = 0) const;
    bool readBool(const QString &name, bool def = false) const;
    double readFloat(const QString &name, double def = 0) const;

    // Each write is on disk when it returns; false when it could not be.
    bool writeString(const QString &name, const QString &value);
    bool writeInteger(const QString &name, int value);
    bool writeBool(const QString &name, bool value);
    bool writeFloat(const QString &name, double value);

    // Writes from beginBatch to the matching endBatch reach the disk together
    // at endBatch, which is false when they could not; reads in between see
    // them.  Batches nest: the outermost end writes.
    void beginBatch();
    bool endBatch();

    // The stored value; when absent, def is written first and returned.
    QString readOrInitString(const QString &name, const QString &def);
    int readOrInitInteger(const QString &name, int def);
    bool readOrInitBool(const QString &name, bool def);
    double readOrInitFloat(const QString &name, double def);

private:
    explicit SettingsStore(const QString &fileName);
    QString storedName(const QString &name) const;
    bool write(const QString &name, const QString &value);
    // Writes what is pending and reads what another program wrote, unless a
    // batch is open.
    void syncNow() const;

    QString m_fileName;
    std::unique_ptr<QSettings> m_settings;
    int m_batchDepth = 0;
};
