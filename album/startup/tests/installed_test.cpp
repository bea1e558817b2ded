// The programs as a user gets them: "cmake --install" of the suite's own
// build into a temporary prefix, run from there.  The album program reads
// its frames and menu pictures from the resource modules beside it; nothing
// but the install and the program's own build may put them there.
#include "album/albumfile/tests/albumenv.h"
#include "album/photoedit/editimage.h"
#include "appkit/photoedit/picturebox.h"
#include "platform/graphics/picture.h"
#include "platform/imaging/fileio.h"
#include "platform/imaging/image.h"
#include "platform/imaging/qtedge.h"
#include "platform/ui/scriptedprompter.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QStringList kPrograms = {"Pelorin", "MirevaFolibook", "PelorinUpdate"};

QString run(const QString &program, const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    const bool finished = p.waitForFinished(120000);
    if (exitCode)
        *exitCode = finished && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAll());
}

// The module files in the source tree, relative to resources/album/.
QStringList moduleFiles()
{
    const QDir album(QStringLiteral(VL_SOURCE_DIR "/resources/album"));
    QStringList files;
    for (const char *module : {"QuillMark_Kor", "QuillMark_Kor_IEdit"}) {
        QDirIterator it(album.filePath(QLatin1String(module)), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.append(album.relativeFilePath(it.next()));
    }
    return files;
}

class InstalledPrograms : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_prefix = std::make_unique<QTemporaryDir>();
        int code = 0;
        s_installLog = run(QStringLiteral(VL_CMAKE_COMMAND),
                           {"--install", VL_BINARY_DIR, "--prefix", s_prefix->path()}, &code);
        s_installed = code == 0;
    }
    static void TearDownTestSuite() { s_prefix.reset(); }
    void SetUp() override { ASSERT_TRUE(s_installed) << s_installLog.toStdString(); }

    static QString programDir() { return s_prefix->path() + QStringLiteral("/" VL_INSTALL_PROGRAM_DIR "/"); }

    static inline std::unique_ptr<QTemporaryDir> s_prefix;
    static inline QString s_installLog;
    static inline bool s_installed = false;
};

TEST_F(InstalledPrograms, ThePrefixHoldsTheProgramsTheirLinksAndTheModules)
{
    for (const QString &program : kPrograms) {
        SCOPED_TRACE(program.toStdString());
        const QFileInfo file(programDir() + program);
        EXPECT_TRUE(file.isFile() && file.isExecutable());
        const QFileInfo link(s_prefix->path() + QStringLiteral("/bin/") + program);
        EXPECT_TRUE(link.isSymLink());
        EXPECT_EQ(link.canonicalFilePath(), file.canonicalFilePath());
    }
    for (const QString &file : moduleFiles())
        EXPECT_TRUE(QFileInfo(programDir() + file).isFile()) << file.toStdString();

    // Started through its link, the album program runs from the prefix: with
    // no parameter it ends at once, having written nothing.
    AlbumTestEnv env;
    int code = -1;
    const QString output = run(s_prefix->path() + QStringLiteral("/bin/MirevaFolibook"), {}, &code);
    EXPECT_EQ(code, 0) << output.toStdString();
}

TEST_F(InstalledPrograms, TheInstalledAlbumsEditorListsItsFramesAndShowsItsMenuPictures)
{
    AlbumTestEnv env;
    ScriptedPrompterGuard prompts;
    QImage photo(48, 36, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    // The editor as the album window opens it: its resource folder is the
    // program's own folder.
    TfrmEditImage frm(env.path("docs") + "/", env.path("docs"), programDir());
    imaging::Image image = imaging::fromQImage(photo);
    image.setFormat(imaging::FileFormat::Bmp);
    const Picture bitmap =
        Picture::fromBytes(PictureKind::Bitmap, imaging::encode(image, imaging::FileFormat::Bmp));
    ASSERT_TRUE(frm.HandOver(bitmap));
    frm.setSourcePicture(bitmap);
    frm.ImageFormat = "BMP";
    frm.setWindowState(Qt::WindowNoState);
    frm.resize(1100, 860);
    frm.show();

    // "액자 삽입하기": the list slides in with the module's three frames.
    QTest::mouseClick(frm.MenuLabel(9), Qt::LeftButton, {}, QPoint(40, 10));
    EXPECT_TRUE(QTest::qWaitFor([&] { return frm.FrameListOpen; }, 90000));
    EXPECT_TRUE(prompts->calls().isEmpty()) << "a bitmap is framed without a question";
    ASSERT_EQ(frm.lstEditImg->count(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_FALSE(frm.lstEditImg->item(row)->icon().isNull()) << row;

    // The menu's pictures: the folded header and the picture behind a
    // label under the mouse are the module's.
    frm.btnL1->click();
    EXPECT_EQ(frm.imgL1->picture().size(), QImage(programDir() + "QuillMark_Kor/JPEG/5000_L1_1.jpg").size());
    EXPECT_FALSE(frm.imgL1->picture().isNull());
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(frm.MenuLabel(56), &enter);
    const QImage hovered = frm.MenuPictureForTag(56)->picture();
    EXPECT_FALSE(hovered.isNull());
    EXPECT_EQ(hovered.size(), QImage(programDir() + "QuillMark_Kor/JPEG/700_LM_Leaver.jpg").size());
}

// A build of the album program alone (as ./run makes it) copies the modules
// beside it: building the program runs every copy.
TEST(ProgramBuild, BuildingTheAlbumProgramPutsTheModulesBesideIt)
{
#ifndef VL_NINJA
    GTEST_SKIP() << "the build's own tool is asked, and only Ninja answers";
#else
    const QString commands =
        run(QStringLiteral(VL_NINJA), {"-C", VL_BINARY_DIR, "-t", "commands", "MirevaFolibook"});
    const QString beside = QDir(QStringLiteral(VL_ALBUM_PROGRAM_DIR)).absolutePath() + u'/';
    const QStringList files = moduleFiles();
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files)
        EXPECT_TRUE(commands.contains(beside + file)) << file.toStdString();
#endif
}

} // namespace
