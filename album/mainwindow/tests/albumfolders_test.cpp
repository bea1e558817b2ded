/*
 * Tests the album's folder setup and the helpers around it. Installing into an empty album makes
 * five folders and a private temp folder, and keeps the user's own pictures and INI entries.
 * Interface pictures are looked up through the working INI, and any failed lookup gives a null
 * image. Work files are recognised by name, and only those are deleted, never in home, documents,
 * relative or root folders. The working INI's album sections are emptied while [IMAGE] is kept,
 * and page numbers and labels map both ways.
 */
#include "album/albumfile/albumfolders.h"
#include "album/albumfile/tests/albumenv.h"
#include "album/albumfile/workingini.h"
#include "album/mainwindow/mainwindow.h"
#include "platform/core/inifile.h"
#include "platform/graphics/picture.h"

#include <gtest/gtest.h>

namespace {

// Every folder sits inside the test environment's album folder, so each test installs into its own
// scratch tree.
AlbumFolders foldersOf(const AlbumTestEnv &env)
{
    const QString a = env.albumDir();
    return {a, a + QStringLiteral("Help/"), a + QStringLiteral("Temp/"), a + QStringLiteral("Image/"),
            a + QStringLiteral("Template/")};
}

TEST(AlbumFolders, TheFirstStartMakesTheFoldersAndNamesOurPictures)
{
    AlbumTestEnv env;
    const AlbumFolders f = foldersOf(env);
    // InstallAlbumFiles returns a list of problems; an empty list means every folder and file was
    // set up.
    EXPECT_EQ(InstallAlbumFiles(f), QStringList{});
    for (const QString &folder : {f.album, f.help, f.temp, f.image, f.templ})
        EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
    // The mask covers group and other read and write plus other execute; none may be set, so the
    // temp folder is readable only by its owner. Group execute is not in the mask and is not
    // checked.
    EXPECT_EQ(QFile::permissions(f.temp) & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeOther |
                                            QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions{});

    // Each of the eighteen names must be offered as a key, and after a first install each must
    // load as a non-null picture.
    const QStringList keys = InterfacePictureKeys();
    for (const char *key :
         {"PrvD", "PrvE", "NxtD", "NxtE", "Add_D", "Add_E", "Delete_D", "Delete_E", "Arrow_L1", "Arrow_R1",
          "Arrow_U1", "Arrow_D1", "Arrow_L2", "Arrow_R2", "Step1", "Step2", "Step3", "Step4"}) {
        // Names the failing key in the output, since the loop body checks several things.
        SCOPED_TRACE(key);
        EXPECT_TRUE(keys.contains(QLatin1String(key)));
        const QImage picture = InterfacePicture(f.album, QLatin1String(key));
        EXPECT_FALSE(picture.isNull());
    }
}

// A user entry under [IMAGE] with a backslash path relative to the album, and a foreign file under
// a name the install also uses, must both survive installs.
TEST(AlbumFolders, PicturesAndNamesTheUserHasAreKept)
{
    AlbumTestEnv env;
    const AlbumFolders f = foldersOf(env);
    QImage own(5, 7, QImage::Format_RGB32);
    own.fill(Qt::red);
    QDir().mkpath(f.album + QStringLiteral("Mine"));
    ASSERT_TRUE(own.save(f.album + QStringLiteral("Mine/prev.png")));
    IniFile(f.album + kWorkingIniName)
        .writeString(QStringLiteral("IMAGE"), QStringLiteral("PrvD"), QStringLiteral("Mine\\prev.png"));
    writeAll(f.album + kInterfaceFolder + QStringLiteral("NxtD.svg"), "not ours");

    EXPECT_EQ(InstallAlbumFiles(f), QStringList{});
    // The 5 by 7 size proves the user's picture is served, not an installed one.
    EXPECT_EQ(InterfacePicture(f.album, QStringLiteral("PrvD")).size(), QSize(5, 7));
    EXPECT_EQ(readAll(f.album + kInterfaceFolder + QStringLiteral("NxtD.svg")), "not ours");
    // A second start changes nothing.
    const QByteArray ini = readAll(f.album + kWorkingIniName);
    // Running the install again must leave the INI byte for byte as it was.
    EXPECT_EQ(InstallAlbumFiles(f), QStringList{});
    EXPECT_EQ(readAll(f.album + kWorkingIniName), ini);
}

// leaf01.wmf is pre-written with user content; the install must not overwrite it, and both frame
// sets must then count as complete.
TEST(AlbumFolders, TheSampleFramesAreInstalledCompleteAndAUsersFileIsKept)
{
    AlbumTestEnv env;
    const AlbumFolders f = foldersOf(env);
    QDir().mkpath(f.templ);
    writeAll(f.templ + QStringLiteral("leaf01.wmf"), "mine");
    EXPECT_EQ(InstallAlbumFiles(f), QStringList{});
    EXPECT_EQ(TAlbumDesignStep::CompleteFrameBitmaps(f.templ),
              (QStringList{QStringLiteral("flower01.bmp"), QStringLiteral("leaf01.bmp")}));
    EXPECT_EQ(readAll(f.templ + QStringLiteral("leaf01.wmf")), "mine");
    // Each of our pictures reads; the turned metafile has the upright one's
    // top-left ornament at its top right.
    QList<QImage> images;
    for (const char *name : {"flower01.bmp", "flower01.wmf", "flower01_.wmf"}) {
        SCOPED_TRACE(name);
        const Picture picture = Picture::load(f.templ + QLatin1String(name));
        EXPECT_FALSE(picture.isDamaged());
        images.append(picture.image());
        ASSERT_FALSE(images.last().isNull());
    }
    // Samples alpha at a fraction of the size; for example, 0.095 of a 200-pixel width gives
    // column 19.
    const auto at = [](const QImage &image, double x, double y) {
        return qAlpha(image.pixel(int(x * image.width()), int(y * image.height())));
    };
    // The upright metafile is opaque near its top-left corner; the turned one is clear there and
    // opaque near its top-right, which shows the turn.
    EXPECT_EQ(at(images[1], 0.095, 0.095), 255);
    EXPECT_EQ(at(images[2], 0.095, 0.095), 0);
    EXPECT_EQ(at(images[2], 0.905, 0.095), 255);
    EXPECT_EQ(at(images[1], 0.5, 0.5), 0); // the middle is open for the photo
}

// Each lookup that cannot give a picture must yield a null image: a missing file, an empty value,
// a file that isn't an image, an unknown key and an empty album folder.
TEST(AlbumFolders, AMissingPictureIsAnEmptyOne)
{
    AlbumTestEnv env;
    const AlbumFolders f = foldersOf(env);
    InstallAlbumFiles(f);
    IniFile ini(f.album + kWorkingIniName);
    ini.writeString(QStringLiteral("IMAGE"), QStringLiteral("PrvD"), QStringLiteral("gone.png"));
    ini.writeString(QStringLiteral("IMAGE"), QStringLiteral("NxtD"), QString());
    writeAll(f.album + QStringLiteral("bad.png"), "no picture");
    ini.writeString(QStringLiteral("IMAGE"), QStringLiteral("NxtE"), QStringLiteral("bad.png"));
    for (const char *key : {"PrvD", "NxtD", "NxtE", "NoSuchKey"})
        EXPECT_TRUE(InterfacePicture(f.album, QLatin1String(key)).isNull()) << key;
    EXPECT_TRUE(InterfacePicture(QString(), QStringLiteral("PrvE")).isNull());
}

// A relative temp folder must be refused rather than created under the current directory.
TEST(AlbumFolders, RelativeFoldersAreNotMade)
{
    AlbumTestEnv env;
    AlbumFolders f = foldersOf(env);
    f.temp = QStringLiteral("Temp/");
    // The current directory moves into the scratch tree so a wrongly made folder lands there, and
    // it is restored right after the call.
    const QString cwd = QDir::currentPath();
    QDir().mkpath(env.path(QStringLiteral("cwd")));
    QDir::setCurrent(env.path(QStringLiteral("cwd")));
    const QStringList problems = InstallAlbumFiles(f);
    QDir::setCurrent(cwd);
    // Only the relative folder is reported, and the help folder is still made, so one bad folder
    // does not stop the rest.
    EXPECT_EQ(problems.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(env.path(QStringLiteral("cwd/Temp"))));
    EXPECT_TRUE(QFileInfo(f.help).isDir());
}

// With prefix "00", the table shows numbered jpgs 1 and 12 match but 13 and 01 do not. Case
// matters for "1.JPG" but not for "$.JPG". Timestamp files need all fourteen digits, and
// "NN_nnn.$$$" files must carry the given prefix and three digits.
TEST(AlbumFolders, OnlyTheAlbumsOwnFilesAreItsWorkFiles)
{
    struct Case
    {
        const char *name;
        bool own;
    };
    const Case cases[] = {
        {"1.jpg", true},
        {"12.jpg", true},
        {"13.jpg", false},
        {"01.jpg", false},
        {"cover.pic", true},
        {"cover.jpg", false},
        {"1.JPG", false},
        {"$.$$$", true},
        {"$.001", true},
        {"$.JPG", true},
        {"$c.jpg", false},
        {"zovtemp_0.$$$", true},
        {"zov04.bmp", true},
        {"20240131235959.mfb", true},
        {"20240131235959.$$$", true},
        {"2024013123595.mfb", false},
        {"20240131235959.mfb.bak", false},
        {"00_001.$$$", true},
        {"00_1000.$$$", false},
        {"01_001.$$$", false},
        {"keep.txt", false},
        {"album.mfb", false},
        {"photo.jpg", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsAlbumWorkFile(QString::fromUtf8(c.name), QStringLiteral("00")), c.own) << c.name;
    // An empty prefix must not make a bare "_001.$$$" count as a work file.
    EXPECT_FALSE(IsAlbumWorkFile(QStringLiteral("_001.$$$"), QString()));
}

// fill writes five own files, two foreign ones and an own-named file in a subfolder.
TEST(AlbumFolders, EmptyingDeletesOnlyOwnFilesAndNeverInAForbiddenFolder)
{
    AlbumTestEnv env;
    const QStringList own = {QStringLiteral("1.jpg"), QStringLiteral("$.$$$"), QStringLiteral("zov.bmp"),
                             QStringLiteral("20240101120000.mfb"), QStringLiteral("00_003.$$$")};
    const QStringList foreign = {QStringLiteral("keep.txt"), QStringLiteral("holiday.mfb")};
    const auto fill = [&](const QString &folder) {
        for (const QString &name : own + foreign)
            writeAll(folder + name, "x");
        QDir().mkpath(folder + QStringLiteral("sub"));
        writeAll(folder + QStringLiteral("sub/1.jpg"), "x");
    };

    const QString temp = env.tempDir();
    fill(temp);
    // The count returned is the number deleted, 5 here; the subfolder's file stays, so emptying
    // does not recurse.
    EXPECT_EQ(EmptyAlbumTempFolder(temp, env.docs(), QStringLiteral("00")), own.size());
    for (const QString &name : own)
        EXPECT_FALSE(QFile::exists(temp + name)) << name.toStdString();
    for (const QString &name : foreign)
        EXPECT_TRUE(QFile::exists(temp + name)) << name.toStdString();
    EXPECT_TRUE(QFile::exists(temp + QStringLiteral("sub/1.jpg")));

    // The documents folder is tried with and without its trailing slash, and each forbidden folder
    // must be refused whole, returning 0 and keeping 1.jpg.
    for (const QString &forbidden : {env.home(), env.docs(), env.docs().chopped(1)}) {
        fill(forbidden);
        EXPECT_EQ(EmptyAlbumTempFolder(forbidden, env.docs(), QStringLiteral("00")), 0)
            << forbidden.toStdString();
        // Adds a slash only for the chopped variant, which lacks one.
        EXPECT_TRUE(QFile::exists(forbidden + (forbidden.endsWith(u'/') ? QString() : QStringLiteral("/")) +
                                  QStringLiteral("1.jpg")));
    }
    // An empty path, a relative path and the root are refused without touching anything.
    for (const QString &forbidden : {QString(), QStringLiteral("Temp/"), QStringLiteral("/")})
        EXPECT_EQ(EmptyAlbumTempFolder(forbidden, env.docs(), QStringLiteral("00")), 0)
            << forbidden.toStdString();
}

TEST(WorkingIni, AlbumEntriesAreEmptiedAndOtherSectionsKept)
{
    AlbumTestEnv env;
    QDir().mkpath(env.albumDir());
    IniFile ini(env.albumDir() + kWorkingIniName);
    ini.writeString(QStringLiteral("IMAGE"), QStringLiteral("PrvD"), QStringLiteral("a.png"));
    ini.writeString(QStringLiteral("Page"), QStringLiteral("3"), QStringLiteral("/photos/x.jpg"));
    ini.writeString(QStringLiteral("Cover"), QStringLiteral("1"), QStringLiteral("/photos/c.jpg"));
    ini.writeString(QStringLiteral("Frame"), QStringLiteral("11"), QStringLiteral("rose_.wmf"));
    // Afterwards each Page key 1 to 12 must still exist with an empty value. The default " " means
    // a key that vanished would read " " and fail.
    ASSERT_TRUE(ClearAlbumEntries(env.albumDir()));
    // The IniFile object was read before the clear, so it must reload to see the new file.
    ini.reload();
    for (int k = 1; k <= 12; ++k) {
        EXPECT_TRUE(ini.valueExists(QStringLiteral("Page"), QString::number(k)));
        EXPECT_EQ(ini.readString(QStringLiteral("Page"), QString::number(k), QStringLiteral(" ")), QString());
        EXPECT_EQ(ini.readString(QStringLiteral("Frame"), QString::number(k), QStringLiteral(" ")),
                  QString());
    }
    EXPECT_EQ(ini.readString(QStringLiteral("Cover"), QStringLiteral("1"), QStringLiteral(" ")), QString());
    EXPECT_EQ(ini.readString(QStringLiteral("IMAGE"), QStringLiteral("PrvD")), QStringLiteral("a.png"));
}

TEST(WorkingIni, PagesAndLabelsMapBothWays)
{
    // Label 2 is page 8, label 3 is page 9 and so on; kPageLabels[page - 1] must give the label
    // back.
    const int pageOfLabel[] = {1, 8, 9, 2, 7, 10, 3, 6, 11, 4, 5, 12};
    for (int label = 1; label <= 12; ++label) {
        EXPECT_EQ(PageOfLabel(label), pageOfLabel[label - 1]);
        EXPECT_EQ(kPageLabels[static_cast<std::size_t>(PageOfLabel(label) - 1)], label);
    }
    // Labels outside 1 to 12 map to page 0.
    EXPECT_EQ(PageOfLabel(0), 0);
    EXPECT_EQ(PageOfLabel(13), 0);
}

} // namespace
