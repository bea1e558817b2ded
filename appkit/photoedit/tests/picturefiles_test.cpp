/*
 * Tests of the picture-file helpers: the editor format and save filter for each picture kind,
 * which dropped file names are taken, and the save-as flow. The save test replaces the save-dialog
 * runner with a lambda that returns a chosen target, and scripts the prompter's answers to check
 * the overwrite question and the failure message. RunnerGuard clears the runner at the end of its
 * scope, so tests that follow use the real dialog again.
 */
#include "appkit/photoedit/picturefiles.h"

#include "platform/imaging/fileio.h"
#include "platform/imaging/image.h"
#include "platform/ui/scriptedprompter.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString &name)
{
    QFile f(name);
    // A file that cannot be opened reads as "<missing>", which compares unequal to any picture's
    // bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

struct RunnerGuard
{
    ~RunnerGuard() { SetPictureSaveDialogRunner(nullptr); }
};

} // namespace

TEST(PictureFiles, EditorTypeFollowsThePictureKind)
{
    // PNG, icon and no picture have no editor format and give an empty string.
    const std::pair<PictureKind, const char *> cases[] = {
        {PictureKind::Bitmap, "BMP"}, {PictureKind::Metafile, "WMF"}, {PictureKind::Jpeg, "JPG"},
        {PictureKind::Gif, "GIF"},    {PictureKind::Png, ""},         {PictureKind::Icon, ""},
        {PictureKind::None, ""},
    };
    for (const auto &[kind, format] : cases)
        EXPECT_EQ(EditorFormatOf(kind), QLatin1String(format)) << int(kind);
}

TEST(PictureFiles, SaveFilterFollowsThePictureKind)
{
    // Each kind has its default extension and its "Name (*.ext)|*.ext|" filter.
    const struct
    {
        PictureKind kind;
        const char *ext;
        const char *filter;
    } cases[] = {
        {PictureKind::Bitmap, "BMP", "Bitmaps (*.bmp)|*.bmp|"},
        {PictureKind::Jpeg, "JPG", "JPEG Image File (*.jpg)|*.jpg|"},
        {PictureKind::Gif, "GIF", "CompuServe GIF Image (*.gif)|*.gif|"},
        {PictureKind::Icon, "ICO", "Icons (*.ico)|*.ico|"},
        {PictureKind::Metafile, "WMF", "Metafiles (*.wmf)|*.wmf"},
        {PictureKind::Png, "PNG", "PNG Image File (*.png)|*.png|"},
    };
    for (const auto &c : cases) {
        const auto filter = PictureSaveFilterOf(c.kind);
        ASSERT_TRUE(filter.has_value()) << c.ext;
        EXPECT_EQ(filter->ext, QLatin1String(c.ext));
        EXPECT_EQ(filter->filter, QLatin1String(c.filter));
    }
    // With no picture there is no filter.
    EXPECT_FALSE(PictureSaveFilterOf(PictureKind::None).has_value());
    // Pairs separated by "|" become the names alone joined by ";;", with the pattern halves
    // dropped.
    EXPECT_EQ(QtNameFilters(QStringLiteral("Bitmaps (*.bmp)|*.bmp|Icons (*.ico)|*.ico|")),
              QStringLiteral("Bitmaps (*.bmp);;Icons (*.ico)"));
}

// b.wmfx is taken because only its first three letters "wmf" count; b.jpeg gives "jpe" and is
// refused, as are png, a name without an extension and b.tar.gz.
TEST(PictureFiles, DroppedFilesAreJudgedByTheirExtensionsFirstThreeLetters)
{
    const struct
    {
        const char *name;
        bool taken;
    } cases[] = {
        {"/a/b.bmp", true},  {"/a/b.JPG", true},  {"/a/b.gif", true},     {"/a/b.ico", true},
        {"/a/b.emf", true},  {"/a/b.wmf", true},  {"/a/b.wmfx", true},    {"/a/b.jpeg", false},
        {"/a/b.png", false}, {"/a/noext", false}, {"/a/b.tar.gz", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsDroppablePictureFile(QString::fromUtf8(c.name)), c.taken) << c.name;
}

TEST(PictureFiles, SavingAsksBeforeReplacingAndSaysAFailedWrite)
{
    QTemporaryDir dir;
    ScriptedPrompterGuard prompts;
    RunnerGuard guard;
    const QString png = dir.filePath(QStringLiteral("shot.png"));
    // A real PNG file, so the loaded picture has the PNG kind.
    imaging::save(imaging::blankImage(6, 4, clGreen), png, imaging::FileFormat::Png);
    const Picture picture = Picture::load(png);

    // A target without an extension; the file is written as "copy.png".
    QString target = dir.filePath(QStringLiteral("copy"));
    QString offered;
    SetPictureSaveDialogRunner([&](QWidget *, const QString &filter, const QString &) {
        offered = filter;
        return target;
    });
    const PictureSaveFilter fallback{QStringLiteral("JPG"), QStringLiteral("JPEG Image File (*.jpg)|*.jpg|")};
    EXPECT_TRUE(SavePictureAs(nullptr, picture, fallback));
    // The dialog offers the picture's own PNG filter, not the JPG fallback.
    EXPECT_EQ(offered, QStringLiteral("PNG Image File (*.png)|*.png|"));
    EXPECT_EQ(readAll(target + QStringLiteral(".png")), picture.bytes());
    // No file existed, so nothing is asked.
    EXPECT_TRUE(prompts->calls().isEmpty());

    // An existing file: replaced only after Yes.
    QFile old(target + QStringLiteral(".png"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // Answering No leaves the existing file untouched and the save returns false.
    prompts->enqueue(Prompter::Answer::No);
    EXPECT_FALSE(SavePictureAs(nullptr, picture, fallback));
    EXPECT_EQ(readAll(target + QStringLiteral(".png")), QByteArray("old"));
    ASSERT_EQ(prompts->calls().size(), 1);
    // The question names only the file, not its folder.
    EXPECT_EQ(prompts->calls().first().text,
              QStringLiteral("이미 'copy.png' 파일이 있습니다.  기존 파일을 이 파일로 바꾸시겠습니까?"));
    prompts->enqueue(Prompter::Answer::Yes);
    EXPECT_TRUE(SavePictureAs(nullptr, picture, fallback));
    EXPECT_EQ(readAll(target + QStringLiteral(".png")), picture.bytes());

    // A folder that is not there: nothing written, and the failure said.
    prompts->clear();
    // The target sits in the missing folder "gone", so the write fails.
    target = dir.filePath(QStringLiteral("gone/copy.png"));
    EXPECT_FALSE(SavePictureAs(nullptr, picture, fallback));
    ASSERT_EQ(prompts->calls().size(), 1);
    // The message starts with the full target path in quotes.
    EXPECT_TRUE(prompts->calls().first().text.startsWith(QStringLiteral("'") + target +
                                                         QStringLiteral("' 파일을 저장하지 못했습니다.")));
    EXPECT_FALSE(QFile::exists(target));
}
