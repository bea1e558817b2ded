/*
 * Tests ResourceModule and LoadResourcePicture. The string table is read as the platform's look-up
 * hands strings out. Resource names resolve only inside their type's folder, without regard to
 * case, and a module that is not there acts as null. A picture control changes only when a load
 * succeeds, and the source tree's modules hold what the program needs. Before each test,
 * ModuleFolder writes a module with two strings, a JPEG and an upper-case ".BMP" bitmap, plus a
 * JPEG outside the module.
 */
#include "album/resmodule/resourcemodule.h"

#include "album/resmodule/resourcepicture.h"
#include "album/resmodule/tests/moduletest.h"
#include "appkit/photoedit/picturebox.h"
#include "platform/core/cp949.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using moduletest::writeFile;

TEST(ResourceModule, ReadsTheStringTableAsThePlatformHandsStringsOut)
{
    // 1023 bytes count; a character the cut would split goes whole.
    const QByteArray ascii(1030, 'a');
    // 600 two-byte characters make 1200 bytes. 1023 bytes hold 511 whole characters (1022 bytes),
    // and the 512th would be split by the cut, so it is dropped.
    const QByteArray hangul = encodeCp949(QString(600, QChar(0xAC00))); // two bytes each
    // This table covers a note line, carriage returns to drop, a repeated number where the first
    // line wins, a line without a number, 70000 above kMaxStringId, -1 below zero, an empty text
    // that is still kept, and long texts to cut.
    const QByteArray table = "; a note line\r\n"
                             "1\t 3 \r\n"
                             "2\tfirst\r\n"
                             "2\tsecond of the same number\r\n"
                             "x\tno number\n"
                             "70000\tpast the numbers\n"
                             "-1\tbelow them\n"
                             "3\t\n"
                             "4\t" +
                             ascii +
                             "\n"
                             "5\t" +
                             hangul +
                             "\n"
                             "6\t" +
                             encodeCp949(QStringLiteral("나무 액자")) + "\n";
    const QMap<int, QString> strings = ResourceModule::parseStrings(table);
    EXPECT_EQ(strings.keys(), (QList<int>{1, 2, 3, 4, 5, 6}));
    // Spaces inside a text are kept; trimming is left to the reader of the string.
    EXPECT_EQ(strings[1], " 3 ");
    EXPECT_EQ(strings[2], "first");
    EXPECT_EQ(strings[3], "");
    EXPECT_EQ(strings[4].size(), 1023);
    EXPECT_EQ(strings[5], QString(511, QChar(0xAC00)));
    EXPECT_EQ(strings[6], QStringLiteral("나무 액자"));
}

class ModuleFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = dir.path();
        module = root + "/QuillMark_Kor";
        writeFile(module, "strings.txt", "1\tone\n7\tseven\n");
        writeFile(module, "JPEG/5000_L1_1.jpg", moduletest::jpeg(8, 4, 0x3366CC));
        // The upper-case ".BMP" extension checks that extensions are matched without regard to
        // case.
        writeFile(module, "BITMAP/Frame_A.BMP", moduletest::frameBitmap(20, 20, 4, 4));
        // secret.jpg lies outside the module. It is the target of a link that must not be followed
        // out.
        writeFile(root, "secret.jpg", moduletest::jpeg(8, 4, 0xFF0000));
    }
    QTemporaryDir dir;
    QString root, module;
};

TEST_F(ModuleFolder, NamesResolveInsideTheirFolderOnly)
{
    const ResourceModule m = ResourceModule::load(root, "QuillMark_Kor");
    ASSERT_FALSE(m.isNull());
    EXPECT_EQ(m.string(7), QString("seven"));
    EXPECT_FALSE(m.string(2));
    EXPECT_EQ(m.lastStringId(), 7);

    // A folder named like a resource must be refused, as it is not a regular file.
    QDir(module).mkpath("JPEG/folder.jpg");
    // Two links: one that leaves the module and must be refused, and one inside it that must be
    // accepted. The real path decides, not the link's own place.
    QFile::link(root + "/secret.jpg", module + "/JPEG/outside.jpg");
    QFile::link(module + "/JPEG/5000_L1_1.jpg", module + "/JPEG/inside.jpg");
    const struct
    {
        const char *type, *name;
        bool found;
    } cases[] = {
        {"JPEG", "5000_L1_1", true},     {"jpeg", "5000_l1_1", true},    {"BITMAP", "frame_a", true},
        {"JPEG", "inside", true},        {"JPEG", "outside", false},     {"JPEG", "folder", false},
        {"JPEG", "../../secret", false}, {"JPEG", "..", false},          {"JPEG", "", false},
        {"JPEG", "missing", false},      {"BITMAP", "5000_L1_1", false}, {"ICON", "5000_L1_1", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(m.resource(c.type, c.name).has_value(), c.found) << c.type << " " << c.name;

    // A module that is not there answers nothing, as a null handle does.
    for (const char *name : {"QuillMark_Kor_IEdit", "../QuillMark_Kor", ""}) {
        // A module missing under the root, a name reaching out of the root, and an empty name must
        // all give a null module that answers nothing.
        const ResourceModule missing = ResourceModule::load(root, name);
        EXPECT_TRUE(missing.isNull()) << name;
        EXPECT_FALSE(missing.string(1));
        EXPECT_FALSE(missing.resource("JPEG", "5000_L1_1"));
    }
}

TEST_F(ModuleFolder, ResourcePicturesShowOrLeaveThePictureAsItWas)
{
    const ResourceModule m = ResourceModule::load(root, "QuillMark_Kor");
    PictureBox box;
    EXPECT_TRUE(LoadResourcePicture(m, &box, "5000_L1_1", "JPEG"));
    EXPECT_EQ(box.picture().size(), QSize(8, 4));
    EXPECT_TRUE(LoadResourcePicture(m, &box, "Frame_A", "BMP"));
    EXPECT_EQ(box.picture().size(), QSize(20, 20));

    // The first 40 bytes of a JPEG carry the right signature but cannot decode. bitmap.jpg
    // decodes, but it sniffs as BMP and is refused.
    writeFile(module, "JPEG/broken.jpg", moduletest::jpeg(8, 4, 0).left(40));
    writeFile(module, "JPEG/bitmap.jpg", moduletest::frameBitmap(6, 6, 1, 1));
    for (const auto &[name, kind] : std::initializer_list<std::pair<const char *, const char *>>{
             {"missing", "JPEG"}, {"broken", "JPEG"}, {"bitmap", "JPEG"}, {"5000_L1_1", "GIF"}}) {
        EXPECT_FALSE(LoadResourcePicture(m, &box, name, kind)) << name << " " << kind;
        // The 20 × 20 picture from Frame_A must survive every failed load.
        EXPECT_EQ(box.picture().size(), QSize(20, 20)) << name << " " << kind;
    }
}

TEST(ResourceModule, TheAlbumsOwnModulesHoldWhatTheProgramNeeds)
{
    const ResourceModule pictures = ResourceModule::load(moduletest::sourceModules(), "QuillMark_Kor");
    for (const char *name :
         {"5000_L1_1", "5000_L1_2", "5000_L2_1", "5000_L2_2", "700_LM_Enter", "700_LM_Leaver"}) {
        PictureBox box;
        EXPECT_TRUE(LoadResourcePicture(pictures, &box, name, "JPEG")) << name;
    }
    const ResourceModule frames = ResourceModule::load(moduletest::sourceModules(), "QuillMark_Kor_IEdit");
    // String 1 of the frame module is "4", which is why the frame tests expect ids 2, 3 and 4.
    EXPECT_EQ(frames.string(1)->trimmed(), "4");
}

} // namespace
