/*
 * Gives each test its own settings, data and documents folders inside a temporary folder, plus
 * small file helpers. The constructor saves the two XDG variables, points them into that folder
 * and writes a user-dirs.dirs that sends documents and pictures to docs; the destructor writes the
 * saved values back. path() and the helpers built on it name places inside the same folder.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <utility>
#include <vector>

// A private desktop for one test: settings, data and documents folders in a
// temporary folder, the previous environment put back afterwards.
class PhotoTestEnv
{
public:
    PhotoTestEnv()
    {
        // Saved before they are overwritten, so the destructor can put them back.
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            m_saved.emplace_back(name, qgetenv(name));
        qputenv("XDG_CONFIG_HOME", path("config").toLocal8Bit());
        qputenv("XDG_DATA_HOME", path("data").toLocal8Bit());
        QDir().mkpath(path("config"));
        QDir().mkpath(path("docs"));
        // user-dirs.dirs in the new config folder is where the documents and pictures folders are
        // looked up.
        QFile dirs(path("config/user-dirs.dirs"));
        dirs.open(QIODevice::WriteOnly);
        dirs.write("XDG_DOCUMENTS_DIR=\"" + path("docs").toUtf8() + "\"\nXDG_PICTURES_DIR=\"" +
                   path("docs").toUtf8() + "\"\n");
    }
    ~PhotoTestEnv()
    {
        for (const auto &[name, value] : m_saved)
            qputenv(name, value);
    }
    QString path(const QString &rel) const { return m_dir.path() + u'/' + rel; }
    QString docs() const { return path(QStringLiteral("docs/")); }
    QString photoDir() const { return docs() + QStringLiteral("Velmora/Pelorin/"); }
    QString settingsFile() const { return path(QStringLiteral("config/Velmora/pelorin.ini")); }

private:
    // Destroyed with its contents after the destructor body has restored the variables.
    QTemporaryDir m_dir;
    std::vector<std::pair<const char *, QByteArray>> m_saved;
};

inline QByteArray readAll(const QString &fileName)
{
    QFile f(fileName);
    // An empty array means the file could not be opened or was empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool writeAll(const QString &fileName, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(fileName).path());
    QFile f(fileName);
    // Parent folders are made first; a short write returns false.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
