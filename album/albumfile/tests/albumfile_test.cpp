// The album design file below the window: its bytes, the round trip, the
// count of a linked page, newer versions, hostile files and the frame list.
#include "album/albumfile/albumfile.h"
#include "album/albumfile/albumfolders.h"
#include "album/albumfile/tests/albumenv.h"
#include "album/albumfile/tests/albumfixtures.h"
#include "album/albumfile/workingini.h"
#include "appkit/common/files.h"
#include "appkit/common/messageboxes.h"
#include "designlib/objects/datasource.h"
#include "platform/core/bytestream.h"
#include "platform/core/inifile.h"
#include "platform/ui/scriptedprompter.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

using DesignFile::LoadResult;

// The message for a wrong part count or signature, compared through FileMessage with the file's
// name.
const QString kNotAlbum = QStringLiteral("앨범 디자인 파일이 아닙니다.");

// The page and cover designers of an album, each in its own folder.
struct Album
{
    Album()
    {
        // Layout mode 5 is what byte 65 of a written album reads back as for the unlinked page.
        for (TVLDesignerModel *d : {&page, &cover}) {
            d->LayoutMode = 5;
            d->ForcedLayoutMode = 5;
        }
    }
    TVLDesignerModel page{nullptr, DesignerRevision::Album};
    TVLDesignerModel cover{nullptr, DesignerRevision::Album};
    // What the designers hold, as the album writes it.
    QByteArray bytes(const QString &scratch)
    {
        // marksSaved is false, so the modified flags must come through unchanged, and two Albums'
        // bytes can be compared without changing their state.
        const bool pageModified = page.Modified(), coverModified = cover.Modified();
        EXPECT_TRUE(AlbumFile::Write(page, cover, scratch, false));
        EXPECT_EQ(page.Modified(), pageModified);
        EXPECT_EQ(cover.Modified(), coverModified);
        return readAll(scratch);
    }
};

// A 32-bit value in ByteWriter's encoding, the one the header and trailer fields use.
QByteArray int32(std::int32_t v)
{
    QByteArray b;
    ByteWriter(&b).writeInt32(v);
    return b;
}

QByteArray withIndex(QByteArray file, const QByteArray &index)
{
    // The last 256 bytes are the index text. They are replaced by index padded with spaces to 256;
    // the length field before them stays.
    file.chop(256);
    return file + index.leftJustified(256, ' ');
}

class AlbumFileTest : public ::testing::Test
{
protected:
    QString file(const char *name) const { return env.path(QLatin1String(name)); }
    // A private desktop per test keeps the documents, album and home folders away from the user's
    // own.
    AlbumTestEnv env;
    // Scripted answers stand in for every question, and the calls are recorded for counting.
    ScriptedPrompterGuard prompts;
};

TEST_F(AlbumFileTest, AlbumLayoutWithTheFrameListInThePagePart)
{
    Album a;
    fillAlbum(a.page, a.cover);
    const QString frames = JoinedFrameList(env.albumDir());
    EXPECT_EQ(frames, QStringLiteral("*|*|*|*|*|*|*|*|*|*|*|*"));
    a.page.SetFrameList(frames);
    ASSERT_TRUE(AlbumFile::Write(a.page, a.cover, file("a.mfb"), true));
    EXPECT_FALSE(a.page.Modified());
    EXPECT_FALSE(a.cover.Modified());

    const QByteArray b = readAll(file("a.mfb"));
    // The header's version text comes from the test program itself, so the expected bytes hold
    // only for 1.0.0.0.
    ASSERT_EQ(GetFileVersionText(QCoreApplication::applicationFilePath()), QStringLiteral("1.0.0.0"));
    // A 48-byte signature line with CRLF, then the version number, the length-prefixed version
    // text, and the part count at 61.
    EXPECT_EQ(b.left(48), QByteArray("Velmora Mireva Folibook Pro  Design File      \r\n"));
    EXPECT_EQ(b.mid(48, 2), QByteArray("\x90\x01", 2)); // 400
    EXPECT_EQ(b.mid(50, 11), int32(7) + "1.0.0.0");
    // Part count 2, page and cover: the page names no linked data file.
    EXPECT_EQ(b.mid(61, 4), int32(2));
    // The 260-byte trailer is the index length 256 followed by the 256-byte index.
    EXPECT_EQ(b.mid(b.size() - 260, 4), int32(256));
    // The page part at 65, the cover right after it, the index left-aligned.
    const QByteArray index = b.right(256);
    // "a/b/" split on '/' leaves a trailing empty entry, hence three.
    const QList<QByteArray> entries = index.trimmed().split('/');
    ASSERT_EQ(entries.size(), 3);
    const qint64 a1 = entries[0].split(',').value(1).toLongLong();
    const qint64 b1 = entries[1].split(',').value(1).toLongLong();
    // The 65-byte header puts the page at 65 and the cover at 65 + a1.
    EXPECT_EQ(
        index,
        (QStringLiteral("65,%1/%2,%3/").arg(a1).arg(65 + a1).arg(b1).toLatin1().leftJustified(256, ' ')));
    // Header, both parts and trailer add up to the whole file, with nothing between them.
    EXPECT_EQ(65 + a1 + b1 + 260, b.size());
    EXPECT_EQ(b.at(65), 5); // the per-label layout of the album's designers
    // The frame list sits in the page part as a 32-bit length followed by its Latin-1 text.
    EXPECT_TRUE(b.mid(65, a1).contains(int32(frames.size()) + frames.toLatin1()));

    // Read back: the page carries the list, the cover nothing.
    Album back;
    ASSERT_EQ(AlbumFile::Read(back.page, back.cover, file("a.mfb"), nullptr).result, LoadResult::Loaded);
    EXPECT_EQ(back.page.SheetInfo().FrameList, frames);
    EXPECT_TRUE(back.cover.SheetInfo().FrameList.isEmpty());
}

// Write, Read and Write again give equal bytes, so the read keeps all the write stores; no
// question is asked on the way.
TEST_F(AlbumFileTest, SaveReadSaveGivesTheSameBytes)
{
    Album a;
    fillAlbum(a.page, a.cover);
    a.page.SetFrameList(QStringLiteral("rose_.wmf|*|*|*|*|*|*|*|*|*|*|leaf_.wmf"));
    a.page.DataSourceInfo.DataNumber2 = 17; // set to 0 by every save
    const QByteArray first = a.bytes(file("a.mfb"));
    EXPECT_EQ(a.page.DataSourceInfo.DataNumber2, 0);
    Album back;
    ASSERT_EQ(AlbumFile::Read(back.page, back.cover, file("a.mfb"), nullptr).result, LoadResult::Loaded);
    EXPECT_EQ(back.page.SheetInfo().FrameList, a.page.SheetInfo().FrameList);
    EXPECT_EQ(back.bytes(file("b.mfb")), first);
    EXPECT_TRUE(prompts->calls().isEmpty());
}

TEST_F(AlbumFileTest, APageLinkedToADataFileCounts1000AndReadsBack)
{
    Album a;
    fillAlbum(a.page, a.cover);
    MemoryDataSource source({QStringLiteral("이름")}, {{QStringLiteral("하나")}});
    a.page.SetDataSource(&source);
    a.page.DataSourceInfo.DataFileName = QStringLiteral("/data/주소록.csv");
    ASSERT_TRUE(AlbumFile::NamesLinkedDataFile(a.page));
    EXPECT_FALSE(AlbumFile::NamesLinkedDataFile(a.cover));
    const QByteArray b = a.bytes(file("linked.mfb"));
    // Count 1000 at offset 61 instead of 2.
    EXPECT_EQ(b.mid(61, 4), int32(1000));
    // Unlinked, the same byte is 5.
    EXPECT_EQ(b.at(65), 1); // one design for every label
    Album back;
    ASSERT_EQ(AlbumFile::Read(back.page, back.cover, file("linked.mfb"), nullptr).result, LoadResult::Loaded);
    EXPECT_EQ(back.page.DataSourceInfo.DataFileName, QStringLiteral("/data/주소록.csv"));
    EXPECT_EQ(back.cover.ObjectCount(), 1);

    // Without its source open the page names no file: two parts again.
    source.SetActive(false);
    // NamesLinkedDataFile needs an active source as well as a file name.
    EXPECT_EQ(a.bytes(file("unlinked.mfb")).mid(61, 4), int32(2));
    a.page.SetDataSource(nullptr);
}

// Version 401 is newer than 400: the reader asks once, Yes loads and No declines. A lower-case
// signature loads without any question.
TEST_F(AlbumFileTest, NewerVersionsAskAndTheSignatureIgnoresCase)
{
    Album a;
    fillAlbum(a.page, a.cover);
    const QByteArray good = a.bytes(file("a.mfb"));
    QByteArray v401 = good;
    // Raising the low version byte from 0x90 to 0x91 turns 400 into 401.
    v401[48] = char(0x91); // 401
    QByteArray lower = good;
    lower.replace(0, 7, "velmora");
    struct Case
    {
        const char *name;
        QByteArray bytes;
        Prompter::Answer answer;
        LoadResult result;
        int questions;
    } cases[] = {{"401 read", v401, Prompter::Answer::Yes, LoadResult::Loaded, 1},
                 {"401 declined", v401, Prompter::Answer::No, LoadResult::Declined, 1},
                 {"lower case", lower, Prompter::Answer::Yes, LoadResult::Loaded, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeAll(file("v.mfb"), c.bytes);
        Album other;
        fillAlbum(other.page, other.cover);
        // One scripted answer per case, so the question count and outcome belong to that case
        // alone.
        prompts->clear();
        prompts->enqueue(c.answer);
        EXPECT_EQ(AlbumFile::Read(other.page, other.cover, file("v.mfb"), nullptr).result, c.result);
        EXPECT_EQ(prompts->calls().size(), c.questions);
        // Declined: the designs stay, no longer counted as unsaved.
        EXPECT_FALSE(other.page.Modified());
        EXPECT_FALSE(other.cover.Modified());
        // fillAlbum's single cover object is there in every case, loaded or kept.
        EXPECT_EQ(other.cover.ObjectCount(), 1);
    }
}

// Each damaged file must be refused without a question. Both designers must stay modified with
// their designs byte for byte as before, and the file on disk must stay unchanged.
TEST_F(AlbumFileTest, HostileFilesAreRefusedWithTheDesignersAndTheFileUntouched)
{
    Album a;
    fillAlbum(a.page, a.cover);
    const QByteArray good = a.bytes(file("good.mfb"));
    const QByteArray trailer = good.right(260);
    MemoryDataSource source({QStringLiteral("이름")}, {{QStringLiteral("하나")}});
    a.page.SetDataSource(&source);
    a.page.DataSourceInfo.DataFileName = QStringLiteral("/data/a.csv");
    const QByteArray linked = a.bytes(file("linked.mfb"));
    a.page.SetDataSource(nullptr);
    const QByteArray index = good.right(256).trimmed();
    // Only the part count at 61 changes; 0, 1, 3 and -1 each read as no album.
    const auto withCount = [&](std::int32_t count) { return QByteArray(good).replace(61, 4, int32(count)); };
    // A design of the photo-sheet program: its container with one part.
    QByteArray photo = QByteArray(DesignFile::kPhotoSignature).leftJustified(46, ' ') + "\r\n" +
                       QByteArray("\x2f\x01", 2) + int32(7) + "1.0.0.0" + int32(1) + good.mid(65, 40);
    photo += int32(256) + QByteArray("65,40/").leftJustified(256, ' ');
    struct Case
    {
        const char *name;
        QByteArray bytes;
        QString message;
    } cases[] = {
        {"count 0", withCount(0), kNotAlbum},
        {"count 1", withCount(1), kNotAlbum},
        {"count 3", withCount(3), kNotAlbum},
        {"count -1", withCount(-1), kNotAlbum},
        {"a photo-sheet design", photo, kNotAlbum},
        {"truncated", good.left(good.size() - 100), {}},
        {"truncated in the header", good.left(63), {}},
        {"truncated at count 1000", linked.left(linked.size() - 7), {}},
        {"truncated index at count 1000", linked.left(linked.size() - 260) + trailer.left(200), {}},
        {"index not a number", withIndex(good, "65,1x/70,3/"), {}},
        {"index without the cover", withIndex(good, index.left(index.indexOf('/') + 1)), {}},
        {"index empty", withIndex(good, ""), {}},
        {"length 0", withIndex(good, "65,0/" + index.mid(index.indexOf('/') + 1)), {}},
        {"length negative", withIndex(good, "65,-4/65,9/"), {}},
        {"lengths past the index", withIndex(good, "65,1/66," + QByteArray::number(good.size()) + "/"), {}},
        {"huge length", withIndex(good, "65,99999999999999999999/65,1/"), {}},
        {"no index record", good.left(good.size() - 260) + QByteArray(260, ' '), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeAll(file("bad.mfb"), c.bytes);
        Album other;
        fillAlbum(other.page, other.cover);
        // A frame list of its own, so any touch of the page shows in its bytes.
        other.page.SetFrameList(QStringLiteral("mine"));
        const QByteArray before = other.bytes(file("before.mfb"));
        prompts->clear();
        const DesignFile::LoadOutcome out =
            AlbumFile::Read(other.page, other.cover, file("bad.mfb"), nullptr);
        EXPECT_NE(out.result, LoadResult::Loaded);
        // Every refusal carries a message, and the five bad-kind cases carry exactly kNotAlbum.
        EXPECT_FALSE(out.message.isEmpty());
        if (!c.message.isEmpty()) {
            EXPECT_EQ(out.message, FileMessage(c.message, file("bad.mfb")));
        }
        EXPECT_TRUE(prompts->calls().isEmpty());
        // A refused read clears no modified flag, unlike a declined newer version.
        EXPECT_TRUE(other.page.Modified());
        EXPECT_TRUE(other.cover.Modified());
        EXPECT_EQ(other.bytes(file("after.mfb")), before);
        // Reading never rewrites the file it reads, even a damaged one.
        EXPECT_EQ(readAll(file("bad.mfb")), c.bytes);
    }
}

TEST_F(AlbumFileTest, APartTheDesignerCannotReadLeavesNothingHalfRead)
{
    Album a;
    fillAlbum(a.page, a.cover);
    QByteArray b = a.bytes(file("a.mfb"));
    // The first text of the page part's sheet header claims more bytes than
    // the file holds.
    b.replace(66, 4, QByteArray::fromHex("FFFFFF7F"));
    writeAll(file("a.mfb"), b);
    // The part is read into a designer of its kind first: the damage is
    // found there, and the album that is open stays whole.
    Album other;
    fillAlbum(other.page, other.cover);
    const QByteArray before = other.bytes(file("before.mfb"));
    // Marked modified, so that a failed read is seen to keep the flag.
    other.page.SetModified(true);
    const DesignFile::LoadOutcome out = AlbumFile::Read(other.page, other.cover, file("a.mfb"), nullptr);
    // Failed with the damaged-design message, not NotDesign: the header and index were sound.
    EXPECT_EQ(out.result, LoadResult::Failed);
    EXPECT_EQ(out.message,
              FileMessage(QStringLiteral("디자인 파일이 손상되어 열 수 없습니다."), file("a.mfb")));
    EXPECT_TRUE(other.page.Modified());
    EXPECT_EQ(other.bytes(file("after.mfb")), before);
}

TEST_F(AlbumFileTest, AFailingPartKeepsTheOldFileAndTheUnsavedWork)
{
    writeAll(file("keep.mfb"), "the old album");
    Album a;
    fillAlbum(a.page, a.cover);
    // The cover's label file cannot be written, so its part is not.
    a.cover.TempDir = env.path(QStringLiteral("gone/"));
    QString error;
    // Even with marksSaved true, a failed save sets error, keeps the old bytes and clears neither
    // modified flag.
    EXPECT_FALSE(AlbumFile::Write(a.page, a.cover, file("keep.mfb"), true, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readAll(file("keep.mfb")), QByteArray("the old album"));
    EXPECT_TRUE(a.page.Modified());
    EXPECT_TRUE(a.cover.Modified());
}

TEST_F(AlbumFileTest, TheIndexReadsOnlyTheEntriesOfTheCount)
{
    QList<qint64> starts, lengths;
    // With count 2 the third entry and the surrounding spaces are ignored: two starts, two
    // lengths.
    ParseSectionIndex(QStringLiteral(" 65,100/165,20/185,9/ "), 2, starts, lengths);
    EXPECT_EQ(starts, (QList<qint64>{65, 165}));
    EXPECT_EQ(lengths, (QList<qint64>{100, 20}));
}

// In these cases a name is kept only when something comes before "_.wmf" and it holds no path
// part, drive, '|' or line break. Every other value gives an empty string.
TEST(AlbumFrames, OnlyBareTurnedFrameNamesAreKept)
{
    struct Case
    {
        QString value, kept;
    } cases[] = {
        {QStringLiteral("flower01_.wmf"), QStringLiteral("flower01_.wmf")},
        {QStringLiteral("꽃 액자_.wmf"), QStringLiteral("꽃 액자_.wmf")},
        {QStringLiteral("flower01.wmf"), {}},
        {QStringLiteral("_.wmf"), {}},
        {QStringLiteral("*"), {}},
        {QStringLiteral("../../etc/x_.wmf"), {}},
        {QStringLiteral("..x_.wmf"), {}},
        {QStringLiteral("/tmp/x_.wmf"), {}},
        {QStringLiteral("sub\\x_.wmf"), {}},
        {QStringLiteral("C:x_.wmf"), {}},
        {QStringLiteral("a|b_.wmf"), {}},
        {QStringLiteral("a\nb_.wmf"), {}},
        {QString(), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AlbumFrameName(c.value), c.kept) << c.value.toStdString();
}

// SplitFrameValues always gives twelve values. '*' and names that are not bare become empty, a
// short list is padded, and a long one leaves its rest in the twelfth value.
TEST(AlbumFrames, AFrameListSplitsIntoTwelveValuesByPage)
{
    const QStringList none(12, QString());
    QStringList two = none;
    two[0] = QStringLiteral("a_.wmf");
    two[11] = QStringLiteral("b_.wmf");
    struct Case
    {
        QString list;
        QStringList values;
    } cases[] = {
        {QStringLiteral("*|*|*|*|*|*|*|*|*|*|*|*"), none},
        {QStringLiteral("a_.wmf|*|*|*|*|*|*|*|*|*|*|b_.wmf"), two},
        {QString(), none},
        {QStringLiteral("a_.wmf"),
         [] {
             QStringList v(12, QString());
             v[0] = QStringLiteral("a_.wmf");
             return v;
         }()},
        // More than twelve: the twelfth is what remains, no bare name.
        {QStringLiteral("a_.wmf|*|*|*|*|*|*|*|*|*|*|b_.wmf|c_.wmf"),
         [&] {
             QStringList v = two;
             v[11].clear();
             return v;
         }()},
        {QStringLiteral("../a_.wmf|*|*|*|*|*|*|*|*|*|*|/b_.wmf"), none},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SplitFrameValues(c.list), c.values) << c.list.toStdString();
}

// [Frame] keys are labels, not pages: WriteFrameEntries moves each page's value to its label's
// key, and JoinedFrameList brings them back in page order.
TEST(AlbumFrames, TheWorkingIniJoinsAndTakesTheFramesByLabel)
{
    AlbumTestEnv env;
    QDir().mkpath(env.albumDir());
    QStringList byPage(12, QString());
    byPage[0] = QStringLiteral("one_.wmf");  // page 1 on label 1
    byPage[4] = QStringLiteral("five_.wmf"); // page 5 on label 11
    byPage[7] = QStringLiteral("../x_.wmf"); // page 8 on label 2: no name of ours
    ASSERT_TRUE(WriteFrameEntries(env.albumDir(), byPage));
    const IniFile ini(env.albumDir() + kWorkingIniName);
    EXPECT_EQ(ini.readString(QStringLiteral("Frame"), QStringLiteral("1")), QStringLiteral("one_.wmf"));
    EXPECT_EQ(ini.readString(QStringLiteral("Frame"), QStringLiteral("11")), QStringLiteral("five_.wmf"));
    // Label 2's key is written but empty: a value that is no bare name is stored as nothing.
    EXPECT_TRUE(ini.valueExists(QStringLiteral("Frame"), QStringLiteral("2")));
    EXPECT_EQ(ini.readString(QStringLiteral("Frame"), QStringLiteral("2")), QString());
    // Pages 1 and 5 come back in page order, and page 8's rejected value reads as '*'.
    EXPECT_EQ(JoinedFrameList(env.albumDir()), QStringLiteral("one_.wmf|*|*|*|five_.wmf|*|*|*|*|*|*|*"));

    // A value put there by hand that is no bare name is no frame.
    IniFile(env.albumDir() + kWorkingIniName)
        .writeString(QStringLiteral("Frame"), QStringLiteral("12"), QStringLiteral("/etc/passwd_.wmf"));
    EXPECT_TRUE(JoinedFrameList(env.albumDir()).endsWith(QStringLiteral("|*")));
}

} // namespace
