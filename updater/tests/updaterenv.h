/*
 * Gives each test its own desktop inside a QTemporaryDir. XDG variables point config and data
 * there, a user-dirs file makes docs the documents folder, and pelorin.ini sets HomePath to home,
 * so UpdateFolders::current() resolves into the temporary tree. The accessors end in "/" like
 * UpdateFolders, and the static write and read serve every staged file and check.
 */
#pragma once

#include "updater/pendingupdates.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <utility>
#include <vector>

// A private desktop for one test: documents, settings and the programs'
// folder in a temporary folder; the environment is put back afterwards.
class UpdaterTestEnv
{
public:
    UpdaterTestEnv()
    {
        // The old values are saved before being replaced; the destructor puts them back.
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            m_saved.emplace_back(name, qgetenv(name));
        qputenv("XDG_CONFIG_HOME", path("config").toLocal8Bit());
        qputenv("XDG_DATA_HOME", path("data").toLocal8Bit());
        // The documents' Temp folder exists from the start, so a test must remove it to check the
        // fallback.
        for (const char *dir : {"config/Velmora", "docs/Velmora/Pelorin/Temp", "home"})
            QDir().mkpath(path(dir));
        write(path("config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"" + path("docs").toUtf8() + "\"\n");
        write(path("config/Velmora/pelorin.ini"), "[General]\nHomePath=" + home().toUtf8() + "\n");
    }
    ~UpdaterTestEnv()
    {
        for (const auto &[name, value] : m_saved)
            qputenv(name, value);
    }
    // QTemporaryDir::path() has no trailing slash; rel keeps whatever slash it has.
    QString path(const QString &rel) const { return m_dir.path() + u'/' + rel; }
    QString home() const { return path(QStringLiteral("home/")); }
    QString photoDir() const { return path(QStringLiteral("docs/Velmora/Pelorin/")); }
    QString albumDir() const { return path(QStringLiteral("docs/Velmora/MirevaFolibook/")); }
    QString temp() const { return photoDir() + QStringLiteral("Temp/"); }

    static bool write(const QString &fileName, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(fileName).path());
        QFile f(fileName);
        // False when the file cannot be opened or not every byte was written.
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    static QByteArray read(const QString &fileName)
    {
        QFile f(fileName);
        // A missing file and an empty one both give an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The pending list with the given lines under [UPDATE].
    void writePending(const QByteArray &lines) const
    {
        write(photoDir() + QStringLiteral("Pelorin_Env.ini"), "[UPDATE]\r\n" + lines);
    }

private:
    QTemporaryDir m_dir;
    std::vector<std::pair<const char *, QByteArray>> m_saved;
};
