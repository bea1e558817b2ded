/*
 * Builds the photo-sheet program's settings from a settings store, and registers its two design
 * file types with the desktop. LoadPhotoSettings first computes every folder default from
 * DefaultPhotoDir. When a store is given, it then writes the missing values inside one batch and
 * reads each value back over those defaults. RegisterFileTypes writes the text of DesktopEntryText
 * and MimePackageText through writeIfDifferent. It runs a freedesktop refresh tool through
 * runRefresh only when the matching file changed or that tool's cache file is absent.
 */
#include "photosheet/settings/photosettings.h"

#include "appkit/common/files.h"
#include "platform/core/savefile.h"
#include "platform/core/settingsstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

// Returns true without writing when the file already holds exactly these bytes, so an unchanged
// file is left untouched. A file that cannot be opened for reading counts as different. Otherwise
// the parent folders are made and the bytes go through CheckedSaveFile, whose commit result is the
// answer.
bool writeIfDifferent(const QString &fileName, const QByteArray &bytes)
{
    QFile current(fileName);
    if (current.open(QIODevice::ReadOnly) && current.readAll() == bytes)
        return true;
    // mkpath also succeeds when the folder already exists, so only a failure to create it stops
    // the write.
    if (!QDir().mkpath(QFileInfo(fileName).path()))
        return false;
    CheckedSaveFile out(fileName);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(bytes);
    return out.commit();
}

// A desktop entry's Exec value quotes a path with blanks or specials.
QString execQuoted(const QString &path)
{
    // Any one of these characters makes the whole path quoted; a path without them, such as
    // /opt/Pelorin, is returned unchanged.
    static const QString specials = QStringLiteral(" \t\"'\\><~|&;$*?#()`");
    bool quote = false;
    for (QChar c : path)
        quote = quote || specials.contains(c);
    if (!quote)
        return path;
    // Backslash is escaped first, so the backslashes added for quote, backtick and dollar are not
    // doubled by this pass.
    QString q = path;
    q.replace(u'\\', QLatin1String("\\\\"))
        .replace(u'"', QLatin1String("\\\""))
        .replace(u'`', QLatin1String("\\`"))
        .replace(u'$', QLatin1String("\\$"));
    // Desktop entry strings escape the backslash once more.
    q.replace(u'\\', QLatin1String("\\\\"));
    // Example: /opt/a $b has a blank, so it is quoted; $ becomes \$ in the first pass and \\$ in
    // the second, giving "/opt/a \\$b" in double quotes.
    return u'"' + q + u'"';
}

} // namespace

// Plain concatenation, so documentsDir must already end in "/": "/home/u/Documents/" gives
// "/home/u/Documents/Velmora/Pelorin/".
QString DefaultPhotoDir(const QString &documentsDir)
{
    return documentsDir + QStringLiteral("Velmora/Pelorin/");
}

// The folder defaults are set before the null check, so a call without a store still returns
// usable folders, with FromStore not set.
PhotoSettings LoadPhotoSettings(SettingsStore *store, const QString &documentsDir)
{
    PhotoSettings s;
    const QString photo = DefaultPhotoDir(documentsDir);
    s.PhotoDir = photo;
    s.PhotoHelpDir = photo + QStringLiteral("Help/");
    s.PhotoTempDir = photo + QStringLiteral("Temp/");
    s.PhotoImageDir = photo + QStringLiteral("Image/");
    s.PhotoTemplateDir = photo + QStringLiteral("Template/");
    s.PhotoImgTempDir = photo + QStringLiteral("Temp/Img/");
    s.ImageSearchDir = WithSlash(GetShellFolder(QStringLiteral("My Pictures")));
    if (!store)
        return s;
    s.FromStore = true;
    // A first start sets every default here: one write of the file, not one
    // per value.
    store->beginBatch();
    // The destructor ends the batch on every way out of this function after this point, including
    // an exception from a store call, so the begun batch is not left open.
    struct EndBatch
    {
        SettingsStore *store;
        ~EndBatch() { store->endBatch(); }
    } endBatch{store};
    const QString program = QCoreApplication::applicationFilePath();
    // InstallBuild is written only when absent, so it keeps the version that first created the
    // key; HomePath is rewritten on each load.
    if (!store->valueExists(QStringLiteral("InstallBuild")))
        store->writeString(QStringLiteral("InstallBuild"), GetFileVersionText(program));
    store->writeString(QStringLiteral("HomePath"), programFolder());
    // FirstExecute is created as 1 when missing and then set to 2, so after any load the store
    // holds 2; the value read here is discarded.
    store->readOrInitInteger(QStringLiteral("FirstExecute"), 1);
    store->writeInteger(QStringLiteral("FirstExecute"), 2);
    store->readOrInitInteger(QStringLiteral("FirstPrint"), 1);
    if (!store->valueExists(QStringLiteral("PGUpdate")))
        store->writeInteger(QStringLiteral("PGUpdate"), 0);
    // A stored folder replaces the documents-based default computed above; a missing one is given
    // that default.
    s.PhotoDir = ReadFolderSetting(store, QStringLiteral("PhotoDir"), s.PhotoDir);
    s.PhotoHelpDir = ReadFolderSetting(store, QStringLiteral("PhotoHelpDir"), s.PhotoHelpDir);
    s.PhotoTempDir = ReadFolderSetting(store, QStringLiteral("PhotoTempDir"), s.PhotoTempDir);
    s.PhotoImageDir = ReadFolderSetting(store, QStringLiteral("PhotoImageDir"), s.PhotoImageDir);
    s.PhotoTemplateDir = ReadFolderSetting(store, QStringLiteral("PhotoTemplateDir"), s.PhotoTemplateDir);
    s.PhotoImgTempDir = ReadFolderSetting(store, QStringLiteral("PhotoImgTempDir"), s.PhotoImgTempDir);
    s.ImageSearchDir = store->readOrInitString(QStringLiteral("ImageSearchDir"), s.ImageSearchDir);
    // BaseDirectory is seeded from PhotoDir as just read, so it follows a stored PhotoDir rather
    // than the computed default; it is not read back into s.
    if (!store->valueExists(QStringLiteral("BaseDirectory")))
        store->writeString(QStringLiteral("BaseDirectory"), s.PhotoDir);
    s.AutoUpdate = store->readOrInitBool(QStringLiteral("PelorinAutoUpdate"), true);
    // Called inside the same batch, so whatever program values it creates go into the single write
    // as well.
    ReadProgramSettings(*store, s);
    s.ClippingScreenEnabled = store->readOrInitBool(QStringLiteral("ClippingScreenEnabled"), true);
    s.OutlineWidth = store->readOrInitFloat(QStringLiteral("LabelOutline_Width"), 0.1);
    s.OutlineColor = store->readOrInitInteger(QStringLiteral("LabelOutline_Color"), 12632256);
    return s;
}

// %1 takes the path as execQuoted returns it, and %f lets the desktop pass one chosen file. The
// MimeType line names the two types that MimePackageText defines.
QString DesktopEntryText(const QString &programPath)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Velmora Pelorin\n"
                          "Comment=Design and print photo and label sheets\n"
                          "Exec=%1 %f\n"
                          "Terminal=false\n"
                          "Categories=Graphics;Office;\n"
                          "MimeType=application/x-velmora-design;application/x-velmora-album;\n")
        .arg(execQuoted(programPath));
}

// Maps *.dgi and *.mfb to the two types listed in the desktop entry's MimeType line; this is how a
// file with either extension reaches the program.
QString MimePackageText()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"application/x-velmora-design\">\n"
                          "    <comment>Velmora Pelorin</comment>\n"
                          "    <glob pattern=\"*.dgi\"/>\n"
                          "  </mime-type>\n"
                          "  <mime-type type=\"application/x-velmora-album\">\n"
                          "    <comment>Velmora Mireva Folibook</comment>\n"
                          "    <glob pattern=\"*.mfb\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n");
}

namespace {

// Runs a freedesktop refresh tool on folder; "" when it succeeded, else why not.
QString runRefresh(const QString &tool, const QString &folder)
{
    // A tool that is not on the search path is reported rather than treated as success.
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return QStringLiteral("%1: 프로그램이 설치되어 있지 않습니다.").arg(tool);
    QProcess p;
    // Merging the channels lets a failing tool's error output reach the returned text.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, {folder});
    // Waits up to 30 seconds. On a timeout the process is killed and waited for again, so the
    // QProcess object is not destroyed while its child still runs.
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return QStringLiteral("%1: 끝나지 않았습니다.").arg(tool);
    }
    // A crash or a nonzero exit gives the tool name followed by the tool's trimmed output.
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("%1: %2").arg(tool, QString::fromLocal8Bit(p.readAll()).trimmed());
    return {};
}

} // namespace

// Change detection runs before writing: after writeIfDifferent both files match their bytes, so
// comparing later could not tell whether a refresh is due.
bool RegisterFileTypes(const QString &programPath, const QString &dataHome, QString *problem)
{
    const QString home = WithSlash(dataHome);
    const QString entryFile = home + QStringLiteral("applications/velmora-pelorin.desktop");
    const QString packageFile = home + QStringLiteral("mime/packages/velmora-pelorin.xml");
    const QString mimeCache = home + QStringLiteral("mime/mime.cache");
    const QString desktopCache = home + QStringLiteral("applications/mimeinfo.cache");
    // A missing or unreadable file counts as changed, so a first registration always refreshes.
    const auto changedFrom = [](const QString &file, const QByteArray &bytes) {
        QFile current(file);
        return !current.open(QIODevice::ReadOnly) || current.readAll() != bytes;
    };
    const QByteArray entryBytes = DesktopEntryText(programPath).toUtf8();
    const QByteArray packageBytes = MimePackageText().toUtf8();
    const bool entryChanged = changedFrom(entryFile, entryBytes);
    const bool packageChanged = changedFrom(packageFile, packageBytes);
    QStringList problems;
    if (!writeIfDifferent(entryFile, entryBytes))
        problems << QStringLiteral("%1: 쓸 수 없습니다.").arg(entryFile);
    if (!writeIfDifferent(packageFile, packageBytes))
        problems << QStringLiteral("%1: 쓸 수 없습니다.").arg(packageFile);
    // The desktop only sees new types and handlers once its databases are
    // rebuilt from the files.
    if (problems.isEmpty() && (packageChanged || !QFileInfo::exists(mimeCache)))
        if (const QString why =
                runRefresh(QStringLiteral("update-mime-database"), home + QStringLiteral("mime"));
            !why.isEmpty())
            problems << why;
    // Skipped once any earlier step failed, including the MIME refresh. Example: an unwritable
    // entry file leaves one problem line, both refreshes are skipped, and problem gets the heading
    // line followed by that line.
    if (problems.isEmpty() && (entryChanged || !QFileInfo::exists(desktopCache)))
        if (const QString why =
                runRefresh(QStringLiteral("update-desktop-database"), home + QStringLiteral("applications"));
            !why.isEmpty())
            problems << why;
    // problem is optional and is cleared on success, so a caller can reuse one string across
    // calls.
    if (problem)
        *problem = problems.isEmpty()
                       ? QString()
                       : QStringLiteral("파일 형식을 등록하지 못했습니다.\n") + problems.join(u'\n');
    return problems.isEmpty();
}
