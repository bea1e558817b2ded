#include "platform/core/inifile.h"

#include "platform/core/cp949.h"
#include "platform/core/savefile.h"
#include "platform/testmain/fulldisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

const QString kFixture = QStringLiteral(VL_TEST_DATA "/catalogue.ini");

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class IniFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("catalogue.ini"));
        ASSERT_TRUE(QFile::copy(kFixture, path));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        original = readAll(path);
    }

    QTemporaryDir dir;
    QString path;
    QByteArray original;
};

} // namespace

TEST(IniFile, ReadsWithProfileRules)
{
    const IniFile ini(kFixture);
    struct Case
    {
        const char *section;
        const char *key;
        const char *expected; // "<def>" marks "not found"
    };
    const Case cases[] = {
        {"PPX_ZONE", "Cnt", "2"},              // trimmed around key and value
        {"ppx_zone", "CNT", "2"},              // names ignore case
        {"PPX_ZONE", "cnt", "2"},              // first match wins over the repeated section
        {"PPX_ZONE", "1", "QX-4071"},          // first of two equal keys
        {"PPX_ZONE", "2", "QX-4072"},          // a key only in the repeated section
        {"QX-4071", "LABL_NAME", "사진 라벨"}, // CP949, inner blank kept
        {"QX-4071", "Quoted", "  둘레  "},     // quotes go, what they enclose stays
        {"QX-4071", "EmptyVal", ""},           // present and empty
        {"QX-4071", "NoEquals line", "<def>"}, // a line without "=" is no key
        {"QX-4071", "Cnt", "<def>"},           // keys belong to their section
        {"Missing", "Cnt", "<def>"},
        {"Empty", "anything", "<def>"},
    };
    for (const Case &c : cases) {
        const QString got =
            ini.readString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QStringLiteral("<def>"));
        EXPECT_EQ(got, QString::fromUtf8(c.expected)) << c.section << "/" << c.key;
    }
    EXPECT_TRUE(ini.valueExists(QStringLiteral("qx-4071"), QStringLiteral("emptyval")));
    EXPECT_FALSE(ini.valueExists(QStringLiteral("QX-4071"), QStringLiteral("Missing")));
    EXPECT_EQ(ini.sections(), (QStringList{"PPX_ZONE", "QX-4071", "Empty"}));
    EXPECT_EQ(ini.keys(QStringLiteral("ppx_zone")), (QStringList{"Cnt", "1", "2"}));
    // Section names are trimmed for keys() as for every other lookup.
    EXPECT_EQ(ini.keys(QStringLiteral(" ppx_zone ")), (QStringList{"Cnt", "1", "2"}));
    EXPECT_TRUE(ini.sectionExists(QStringLiteral("empty")));
}

TEST(IniFile, TypedReadsFallBackToTheDefault)
{
    const IniFile ini(kFixture);
    const QString s = QStringLiteral("QX-4071");
    EXPECT_EQ(ini.readInteger(QStringLiteral("PPX_ZONE"), QStringLiteral("Cnt"), -1), 2);
    EXPECT_EQ(ini.readInteger(s, QStringLiteral("LABL_COLR"), -1), 255);
    EXPECT_EQ(ini.readInteger(s, QStringLiteral("LABL_ROWS"), -1), 12);
    EXPECT_EQ(ini.readInteger(s, QStringLiteral("LABL_BAD"), -1), -1);
    EXPECT_EQ(ini.readInteger(s, QStringLiteral("EmptyVal"), -1), -1);
    EXPECT_EQ(ini.readInteger(s, QStringLiteral("Missing"), 7), 7);
    EXPECT_DOUBLE_EQ(ini.readFloat(s, QStringLiteral("SHET_WIDT"), -1), 210.5);
    EXPECT_DOUBLE_EQ(ini.readFloat(s, QStringLiteral("LABL_BAD"), -1), -1);
    EXPECT_TRUE(ini.readBool(s, QStringLiteral("LABL_COLR"), false));
    EXPECT_TRUE(ini.readBool(s, QStringLiteral("LABL_BAD"), true));
    EXPECT_FALSE(ini.readBool(s, QStringLiteral("Missing"), false));
}

TEST(IniFile, MissingFileReadsEmptyAndIsNotCreated)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("none.ini"));
    const IniFile ini(path);
    EXPECT_EQ(ini.readString(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_TRUE(ini.sections().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(IniFileTest, WritesKeepEveryOtherLineByteForByte)
{
    IniFile ini(path);
    ASSERT_TRUE(
        ini.writeString(QStringLiteral("qx-4071"), QStringLiteral("labl_name"), QStringLiteral("새 이름")));
    ASSERT_TRUE(ini.writeInteger(QStringLiteral("PPX_ZONE"), QStringLiteral("3"), 5));
    ASSERT_TRUE(ini.writeBool(QStringLiteral("New"), QStringLiteral("Flag"), true));

    QByteArray expected = original;
    expected.replace(encodeCp949(QStringLiteral("LABL_NAME =  사진 라벨  ")),
                     encodeCp949(QStringLiteral("LABL_NAME=새 이름")));
    // A new key goes after the last key of the first matching section.
    expected.replace(encodeCp949(QStringLiteral("  1 = 두번째는 무시\r\n")),
                     encodeCp949(QStringLiteral("  1 = 두번째는 무시\r\n3=5\r\n")));
    expected += "[New]\r\nFlag=1\r\n";
    EXPECT_EQ(readAll(path), expected);

    const IniFile again(path);
    EXPECT_EQ(again.readString(QStringLiteral("QX-4071"), QStringLiteral("LABL_NAME")),
              QStringLiteral("새 이름"));
    EXPECT_EQ(again.readInteger(QStringLiteral("ppx_zone"), QStringLiteral("3")), 5);
    EXPECT_TRUE(again.readBool(QStringLiteral("new"), QStringLiteral("flag")));
}

TEST_F(IniFileTest, DeletesKeysAndSections)
{
    IniFile ini(path);
    ASSERT_TRUE(ini.deleteKey(QStringLiteral("PPX_ZONE"), QStringLiteral("Cnt")));
    // The repeated section's key now comes first.
    EXPECT_EQ(ini.readString(QStringLiteral("PPX_ZONE"), QStringLiteral("Cnt")), QStringLiteral("99"));
    ASSERT_TRUE(ini.eraseSection(QStringLiteral("ppx_zone")));
    const IniFile again(path);
    EXPECT_FALSE(again.sectionExists(QStringLiteral("PPX_ZONE")));
    EXPECT_TRUE(again.valueExists(QStringLiteral("QX-4071"), QStringLiteral("SHET_WIDT")));
    EXPECT_TRUE(readAll(path).startsWith(encodeCp949(QStringLiteral("; 종이 목록\r\n[QX-4071]"))));
}

TEST_F(IniFileTest, RefusedWritesLeaveTheFileAsItWas)
{
    IniFile ini(path);
    // Text that would add lines or keys of its own is refused.
    EXPECT_FALSE(
        ini.writeString(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("x\r\n[Evil]\r\nk=v")));
    EXPECT_FALSE(ini.writeString(QStringLiteral("A"), QStringLiteral("K=v"), QStringLiteral("x")));
    EXPECT_FALSE(ini.writeString(QStringLiteral("A]x"), QStringLiteral("K"), QStringLiteral("x")));
    EXPECT_FALSE(ini.writeString(QStringLiteral(""), QStringLiteral("K"), QStringLiteral("x")));
    EXPECT_EQ(readAll(path), original);

    // A folder that is not there: nothing is written, the object keeps its values.
    IniFile nowhere(dir.filePath(QStringLiteral("missing/sub.ini")));
    EXPECT_FALSE(nowhere.writeString(QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("x")));
    EXPECT_FALSE(nowhere.valueExists(QStringLiteral("A"), QStringLiteral("K")));
}

// Names keep their bytes: a key that is not valid CP949 takes a new value
// and still reads back under the name it reads as; a new name the code page
// cannot hold is refused rather than written as "?".  Lines left alone keep
// every byte, a lone CR before a break or at the very end included.
TEST(IniFile, WritesKeepNameBytesAndLoneCarriageReturns)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("raw.ini"));
    const QByteArray original = QByteArray("[S]\r\nk\xA2\xE8=old\r\nother=1\r\r\n; note\r");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(original);
    }
    IniFile ini(path);
    const QString name = ini.keys(QStringLiteral("S")).value(0);
    ASSERT_EQ(name, QStringLiteral("k\uFFFD\uFFFD")); // an unassigned pair: each byte replaced
    ASSERT_TRUE(ini.writeString(QStringLiteral("S"), name, QStringLiteral("new")));
    EXPECT_EQ(readAll(path), QByteArray("[S]\r\nk\xA2\xE8=new\r\nother=1\r\r\n; note\r"));
    EXPECT_EQ(IniFile(path).readString(QStringLiteral("S"), name), QStringLiteral("new"));

    EXPECT_FALSE(ini.writeString(QStringLiteral("S"), QStringLiteral("tag\U000E0041"), QStringLiteral("x")));
    EXPECT_FALSE(ini.writeString(QStringLiteral("ộ"), QStringLiteral("k"), QStringLiteral("x")));
    ASSERT_TRUE(ini.writeString(QStringLiteral("S"), QStringLiteral("added"), QStringLiteral("2")));
    EXPECT_EQ(readAll(path), QByteArray("[S]\r\nk\xA2\xE8=new\r\nother=1\r\r\nadded=2\r\n; note\r"));
}

TEST_F(IniFileTest, AFullDiskKeepsTheEarlierFileWholeAndSaysWhy)
{
    IniFile ini(path);
    // The new value would carry the file past what fits.
    const QString big(2 * original.size(), u'x');
    {
        FullDisk disk(original.size() + 10);
        EXPECT_FALSE(ini.writeString(QStringLiteral("New"), QStringLiteral("Big"), big));
    }
    EXPECT_EQ(ini.failureReason(), FileFailureReason(EFBIG));
    EXPECT_EQ(readAll(path), original);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("catalogue.ini")});
    // What the file holds is what the object reads: the value never landed.
    EXPECT_FALSE(ini.valueExists(QStringLiteral("New"), QStringLiteral("Big")));

    EXPECT_TRUE(ini.writeString(QStringLiteral("New"), QStringLiteral("Big"), big));
    EXPECT_TRUE(ini.failureReason().isEmpty());
    EXPECT_EQ(IniFile(path).readString(QStringLiteral("New"), QStringLiteral("Big")), big);
}
