#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <utility>
#include <vector>

// A private desktop for one test: settings, data, runtime, home and
// documents folders in a temporary folder, the previous environment put
// back afterwards.
class AlbumTestEnv
{
public:
    AlbumTestEnv()
    {
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "HOME"})
            m_saved.emplace_back(name, qgetenv(name));
        for (const char *folder : {"config", "data", "docs", "home", "run"})
            QDir().mkpath(path(QLatin1String(folder)));
        QFile::setPermissions(path("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_CONFIG_HOME", path("config").toLocal8Bit());
        qputenv("XDG_DATA_HOME", path("data").toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", path("run").toLocal8Bit());
        // The home folder too: the tests empty folders and must never reach
        // the real one.
        qputenv("HOME", path("home").toLocal8Bit());
        QFile dirs(path("config/user-dirs.dirs"));
        dirs.open(QIODevice::WriteOnly);
        dirs.write("XDG_DOCUMENTS_DIR=\"" + path("docs").toUtf8() + "\"\nXDG_PICTURES_DIR=\"" +
                   path("docs").toUtf8() + "\"\n");
    }
    ~AlbumTestEnv()
    {
        for (const auto &[name, value] : m_saved)
            qputenv(name, value);
    }
    QString path(const QString &rel) const { return m_dir.path() + u'/' + rel; }
    QString docs() const { return path(QStringLiteral("docs/")); }
    QString home() const { return path(QStringLiteral("home/")); }
    QString albumDir() const { return docs() + QStringLiteral("Velmora/MirevaFolibook/"); }
    QString tempDir() const { return albumDir() + QStringLiteral("Temp/"); }
    QString settingsFile() const { return path(QStringLiteral("config/Velmora/mireva folibook.ini")); }

private:
    QTemporaryDir m_dir;
    std::vector<std::pair<const char *, QByteArray>> m_saved;
};

inline QByteArray readAll(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A folder removed as a cleaner of temporary folders removes it: only an
// existing absolute folder other than the root.  An empty or relative name
// would be the test's own working folder, and is refused.
inline bool removeFolder(const QString &folder)
{
    const QString clean = QDir::cleanPath(folder);
    if (folder.isEmpty() || !QDir::isAbsolutePath(clean) || clean == QStringLiteral("/") ||
        !QFileInfo(clean).isDir())
        return false;
    return QDir(clean).removeRecursively();
}

inline bool writeAll(const QString &fileName, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(fileName).path());
    QFile f(fileName);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Saves a grab when VL_GRAB_DIR names a folder (to look at the windows);
// answers whether the picture holds more than one colour.
inline bool keepGrab(const QImage &image, const QString &name)
{
    const QString dir = qEnvironmentVariable("VL_GRAB_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        image.save(dir + u'/' + name + QStringLiteral(".png"));
    }
    if (image.isNull())
        return false;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}
