/*
 * Checks the catalogue reader against a fixed test catalogue and against the sample that ships as
 * a resource. CatalogueTest copies the test file into a private photo folder before each test,
 * with one picture inside the picture folder and one beside it. cat() builds a new PaperCatalogue
 * on each call, and because the catalogue rereads its file, sections appended during a test are
 * seen. The SampleCatalogue tests work from the resource copy instead, covering installation and
 * checking that every listed paper lays out.
 */
#include "photosheet/catalogue/catalogue.h"
#include "photosheet/catalogue/tests/photoenv.h"

#include <QFile>
#include <gtest/gtest.h>
#include <set>

namespace {

class CatalogueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The picture folder must exist before files go into it; cat() looks for PhotoCode.ini in
        // photo/.
        ASSERT_TRUE(QDir().mkpath(env.path("photo/Image")));
        ASSERT_TRUE(
            QFile::copy(QStringLiteral(VL_TEST_DATA "/PhotoCode.ini"), env.path("photo/PhotoCode.ini")));
        writeAll(env.path("photo/Image/sheet.png"), "png");
        // secret.png sits one level above the picture folder, for the test that refuses a path
        // leaving that folder.
        writeAll(env.path("photo/secret.png"), "png");
    }
    PaperCatalogue cat() const { return PaperCatalogue(env.path("photo/"), env.path("photo/Image/")); }
    PhotoTestEnv env;
};

TEST_F(CatalogueTest, ZonesListReadablePapersAndNameTheOthers)
{
    QStringList problems;
    const QList<PaperZoneItem> photo = cat().ReadZone(QStringLiteral("PPX_ZONE"), &problems);
    // Three papers load and exactly one problem is reported, naming BAD-NUMS and its key.
    ASSERT_EQ(photo.size(), 3);
    EXPECT_EQ(photo[0].code, QStringLiteral("사진-A4")); // CP949, trimmed
    // Four labels map to picture 2, and CARD-5's 16 labels map to 5.
    EXPECT_EQ(photo[0].pictureIndex, 2);
    EXPECT_EQ(photo[1].code, QStringLiteral("CARD-5"));
    EXPECT_EQ(photo[1].pictureIndex, 5);
    EXPECT_EQ(photo[2].pictureIndex, -1); // 3 labels: no picture
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].contains(QStringLiteral("BAD-NUMS")));
    EXPECT_TRUE(problems[0].contains(QStringLiteral("LABL_NUMS")));

    // A count far beyond the keys present reads only what is there.
    EXPECT_EQ(cat().ReadZone(QStringLiteral("QRZ_ZONE"), &problems).size(), 2);
    // A section without Cnt gives an empty list.
    EXPECT_TRUE(cat().ReadZone(QStringLiteral("NO_ZONE"), &problems).isEmpty());
    EXPECT_TRUE(cat().HasPaper(QStringLiteral("CARD-5")));
    EXPECT_FALSE(cat().HasPaper(QStringLiteral("NO-SUCH-PAPER")));
}

TEST_F(CatalogueTest, OrdinaryPaperAndItsStatusText)
{
    const TVLSheetInfo s = cat().ReadSheetDefinition(QStringLiteral("사진-A4"));
    EXPECT_EQ(s.LabelStyle, TVLSheetStyle::stRectangle);
    EXPECT_EQ(s.LabelRows * s.LabelCols, 4);
    EXPECT_EQ(s.MixedLabelCnt, 0);
    EXPECT_EQ(s.HoleStyle, TVLHoleStyle::hsNone);
    EXPECT_EQ(s.LabelGubun, QStringLiteral("Labels"));
    // The count 4 is rows times columns; sheet sizes show one decimal and label sizes two.
    EXPECT_EQ(SheetStatusText(s),
              QStringLiteral("A4 사진 4면 (A4 [210.0 x 297.0 mm], Size: 99.00 x 142.50 mm,  Labels: 4)"));
}

TEST_F(CatalogueTest, CodedValuesMapAsTheCatalogueDefines)
{
    const TVLSheetInfo s = cat().ReadSheetDefinition(QStringLiteral("CARD-5"));
    EXPECT_EQ(s.LabelStyle, TVLSheetStyle::stRectangle); // type 5
    EXPECT_EQ(s.LabelGubun, QStringLiteral("Cards"));
    EXPECT_EQ(s.HoleStyle, TVLHoleStyle::hsEllipse);
    EXPECT_EQ(s.HoleLeft, 1.5L);
    EXPECT_EQ(s.SheetColor, 255); // "$" is hex
}

TEST_F(CatalogueTest, FreeLayoutPaperCarriesItsLists)
{
    const TVLSheetInfo s = cat().ReadSheetDefinition(QStringLiteral("FREE-3"));
    EXPECT_EQ(s.LabelStyle, TVLSheetStyle::stFree);
    EXPECT_EQ(s.MixedLabelCnt, 3);
    EXPECT_EQ(s.MixedLabelInfo.LABL_TYPE, QStringLiteral("1/2/3/"));
    EXPECT_EQ(s.MixedLabelInfo.HOLE_WIDT, QStringLiteral("0/0/9/"));
    // A free layout counts its mixed labels, not rows times columns.
    EXPECT_TRUE(SheetStatusText(s).endsWith(QStringLiteral("Labels: 3)")));
}

TEST_F(CatalogueTest, SheetPictureOnlyFromInsideThePictureFolder)
{
    EXPECT_TRUE(cat()
                    .ReadSheetDefinition(QStringLiteral("PIC-IN"))
                    .ImagePath.endsWith(QStringLiteral("/Image/sheet.png")));
    EXPECT_TRUE(cat().ReadSheetDefinition(QStringLiteral("PIC-OUT")).ImagePath.isEmpty());
}

TEST_F(CatalogueTest, NumberThatDoesNotConvertNamesPaperAndKey)
{
    // A missing paper fails like a bad width, because SHET_WIDT is the first number read from an
    // empty section; ADD_FAILURE runs only when nothing is thrown.
    for (const char *code : {"BAD-WIDTH", "NO-SUCH-PAPER"}) {
        try {
            cat().ReadSheetDefinition(QString::fromUtf8(code));
            ADD_FAILURE() << code;
        } catch (const CatalogueError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(code))) << code;
            EXPECT_TRUE(e.message().contains(QStringLiteral("SHET_WIDT"))) << code;
        }
    }
}

TEST_F(CatalogueTest, OnlyAPaperThatReadsAndCanBeLaidOutIsUsable)
{
    // A paper of no rows reads, but cannot be laid out.
    QFile ini(env.path("photo/PhotoCode.ini"));
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("[NO-ROWS]\nSHET_CODE=A4\nSHET_WIDT=210\nSHET_HIGT=297\nSHET_COLR=0\nLABL_TYPE=1\nLABL_CARD=1\n"
              "LABL_NAME=NO-ROWS\nLABL_COLR=0\nLABL_ROWS=0\nLABL_COLS=2\n");
    // Every other key a plain paper reads is written as 0, so NO-ROWS reads without error and
    // fails only CheckSheetInfo.
    for (const char *key : {"MAGN_LEFT", "MAGN_RIGT", "MAGN_TOPX", "MAGN_BOTM", "DIST_ROWS", "DIST_COLS",
                            "ROND_WIDT", "ROND_HIGT", "HOLE_TYPE", "HOLE_LEFT", "HOLE_TOPX", "HOLE_WIDT",
                            "HOLE_HIGT", "HORO_WIDT", "HORO_HIGT", "CLIP_ADJX", "CLIP_ADJY"})
        ini.write(QByteArray(key) + "=0\n");
    ini.close();
    const struct
    {
        const char *code;
        bool usable;
        const char *said; // a part of the problem named
    } cases[] = {
        {"사진-A4", true, ""},
        {"BAD-WIDTH", false, "SHET_WIDT"},
        {"NO-SUCH-PAPER", false, "NO-SUCH-PAPER"},
        {"NO-ROWS", false, "'NO-ROWS' 용지를 쓸 수 없습니다: 라벨의 행이나 열이 없습니다."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        TVLSheetInfo info;
        QString problem;
        EXPECT_EQ(ReadUsablePaper(cat(), QString::fromUtf8(c.code), info, &problem), c.usable);
        EXPECT_TRUE(problem.contains(QString::fromUtf8(c.said))) << problem.toStdString();
        // A problem text is set exactly when the paper is not usable.
        EXPECT_EQ(problem.isEmpty(), c.usable);
    }
}

TEST(SampleCatalogue, PutInPlaceOnceWithItsSheetPicture)
{
    PhotoTestEnv env;
    const QString photo = env.path("photo/"), images = env.path("photo/Image/");
    // The photo folder does not exist yet; the install creates it.
    ASSERT_TRUE(InstallSampleCatalogue(photo, images));
    EXPECT_EQ(readAll(photo + QStringLiteral("PhotoCode.ini")),
              readAll(QStringLiteral(":/pelorin/catalogue/PhotoCode.ini")));
    EXPECT_FALSE(readAll(images + QStringLiteral("cd-sheet.png")).isEmpty());
    // The user's own catalogue stays as it is.
    ASSERT_TRUE(writeAll(photo + QStringLiteral("PhotoCode.ini"), "[PPX_ZONE]\nCnt=0\n"));
    // A second install over the user's own catalogue keeps it byte for byte.
    EXPECT_TRUE(InstallSampleCatalogue(photo, images));
    EXPECT_EQ(readAll(photo + QStringLiteral("PhotoCode.ini")), QByteArray("[PPX_ZONE]\nCnt=0\n"));
    // An empty photo folder name fails.
    EXPECT_FALSE(InstallSampleCatalogue(QString(), images));
}

TEST(SampleCatalogue, EveryPaperReadsAndCanBeLaidOut)
{
    PhotoTestEnv env;
    ASSERT_TRUE(QDir().mkpath(env.path("photo")));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(":/pelorin/catalogue/PhotoCode.ini"), env.path("photo/PhotoCode.ini")));
    const PaperCatalogue cat(env.path("photo/"), env.path("photo/Image/"));
    QStringList problems;
    QList<PaperZoneItem> all = cat.ReadZone(QStringLiteral("PPX_ZONE"), &problems);
    all += cat.ReadZone(QStringLiteral("QRZ_ZONE"), &problems);
    // Both zones of the sample must read without a single problem.
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    std::set<TVLSheetStyle> styles;
    std::set<TVLHoleStyle> holes;
    for (const PaperZoneItem &item : all) {
        const TVLSheetInfo s = cat.ReadSheetDefinition(item.code);
        EXPECT_EQ(CheckSheetInfo(s), SheetInfoFault::None) << item.code.toStdString();
        styles.insert(s.LabelStyle);
        holes.insert(s.HoleStyle);
    }
    // The sample covers four label styles and at least one elliptic hole.
    EXPECT_EQ(styles.size(), 4); // rectangle, ellipse, picture, free layout
    EXPECT_TRUE(holes.count(TVLHoleStyle::hsEllipse));
    // The photo zone is read first, so the first item is that zone's first paper.
    EXPECT_EQ(all.first().code, QStringLiteral("QX-4071"));
}

} // namespace
