/*
 * Checks the design container that DesignFile::Save and Load write and read for the photo-sheet
 * program. The container holds a padded signature line, a 16-bit version word, the program's
 * version text, a part count, the designer parts and a fixed-size index of start,length entries.
 * FakePart stands in for a designer part: it writes fixed bytes and records what it is given, so
 * each test sees what the container passed to the part and whether the modified flag was kept. The
 * header and container helpers build files by hand with ByteWriter, so versions, counts and index
 * entries can take any value, including broken ones.
 */
#include "appkit/common/files.h"
#include "appkit/common/messageboxes.h"
#include "appkit/designfile/designfile.h"
#include "designlib/designer/files/designerpart.h"
#include "photosheet/catalogue/tests/photoenv.h"
#include "platform/core/bytestream.h"
#include "platform/ui/scriptedprompter.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace DesignFile;

namespace {

// A designer part that writes fixed bytes and keeps what it read.
class FakePart : public DesignPartIO
{
public:
    // The default part, 64 bytes long; LoadFromStream replaces it with what it read, so a reloaded
    // part saves the same bytes again.
    QByteArray bytes = QByteArray("designer part ") + QByteArray(50, 'x');
    QByteArray loaded;
    // Counts of stream loads, design clears and old-format file loads, checked by the refusal and
    // older-format tests.
    int loads = 0, clears = 0, oldLoads = 0;
    bool modified = true;
    // When false, the part writes only its first 3 bytes and returns an empty string, which the
    // failed-save test expects Save to treat as failure.
    bool writes = true;
    bool oldResult = true;
    // Makes LoadFromStream read one byte past the end of the part, standing for a part that cannot
    // be read.
    bool throwOnLoad = false;
    QList<int> versions;

    // Clears the modified flag itself, so a test can see whether a failed save sets it back to
    // true.
    QString SaveToStream(ByteWriter &out) override
    {
        modified = false; // as the designer does once its part is out
        out.writeBytes(bytes.left(writes ? bytes.size() : 3));
        return writes ? QStringLiteral("written") : QString();
    }
    void LoadFromStream(ByteReader &in, int version) override
    {
        ++loads;
        versions.append(version);
        if (throwOnLoad)
            in.readBytes(in.remaining() + 1);
        // Takes every remaining byte as the part, so the part's length comes only from how much
        // the container hands over.
        loaded = in.readBytes(in.remaining());
        bytes = loaded;
    }
    bool LoadFromFile(const QString &) override
    {
        // Older formats are read through this call, and oldResult decides whether that read
        // succeeds.
        ++oldLoads;
        return oldResult;
    }
    void SetStreamVersion(int) override {}
    void ClearDesign() override
    {
        ++clears;
        loaded.clear();
    }
    void ClearUndo() override {}
    void SetModified(bool v) override { modified = v; }
    bool Modified() const override { return modified; }
};

// The photo-sheet program's files, one designer to a file.
bool Save(DesignPartIO &part, const QString &fileName, QString *error = nullptr)
{
    return DesignFile::Save(kPhotoFormat, {&part}, fileName, error);
}

LoadOutcome Load(DesignPartIO &part, const QString &fileName, QWidget *owner)
{
    return DesignFile::Load(kPhotoFormat, {&part}, fileName, owner);
}

QByteArray header(std::uint16_t version, std::int32_t count, const QByteArray &programVersion = "1.0")
{
    // The signature is padded with spaces to the signature length and followed by CRLF; in these
    // tests that line is 48 bytes.
    QByteArray b = QByteArray(kPhotoSignature).leftJustified(kSignatureLength, ' ') + "\r\n";
    ByteWriter w(&b);
    // Version word, then the program version text with its 4-byte length, then the part count;
    // with the default text "1.0" the header is 48 + 2 + 7 + 4 = 61 bytes.
    w.writeUInt16(version);
    w.writeStringBytes(programVersion);
    w.writeInt32(count);
    return b;
}

QByteArray container(std::uint16_t version, std::int32_t count, const QByteArray &part,
                     const QByteArray &index)
{
    QByteArray b = header(version, count) + part;
    ByteWriter w(&b);
    // Padded to the fixed index length and written with its length prefix, so the index always
    // takes the same room after the parts.
    w.writeStringBytes(index.leftJustified(kIndexLength, ' '));
    return b;
}

class DesignFileTest : public ::testing::Test
{
protected:
    QString file(const char *name) const { return env.path(name); }
    PhotoTestEnv env;
    ScriptedPrompterGuard prompts;
    FakePart part;
};

TEST_F(DesignFileTest, SavedDesignHasItsLayoutAndIndex)
{
    ASSERT_TRUE(Save(part, file("a.dgi")));
    const QByteArray b = readAll(file("a.dgi"));
    // n is the length of the program's own version text, which Save writes into the header.
    const qint64 n = GetFileVersionText(QCoreApplication::applicationFilePath()).toUtf8().size();
    const qint64 L = part.bytes.size();
    // The 48-byte signature line, 2-byte version, version text with its 4-byte length, 4-byte
    // count, the part, and an index of 4 + 256 bytes.
    ASSERT_EQ(b.size(), 48 + 2 + (4 + n) + 4 + L + 260);
    EXPECT_TRUE(b.startsWith("Velmora Quill Mark 7 Design File              \r\n"));
    EXPECT_EQ(b.mid(48, 2), QByteArray("\x2f\x01", 2)); // 303
    // The part starts at 48 + 2 + 4 + n + 4 = 58 + n, so for n = 3 and the 64-byte default part
    // the index reads 61,64/.
    EXPECT_EQ(b.mid(b.size() - 256).trimmed(), QStringLiteral("%1,%2/").arg(58 + n).arg(L).toLatin1());
    EXPECT_FALSE(part.modified);
}

TEST_F(DesignFileTest, SaveOpenSaveGivesTheSameBytes)
{
    ASSERT_TRUE(Save(part, file("a.dgi")));
    FakePart reader;
    // Emptied so that only the loaded bytes can make the second file match the first.
    reader.bytes.clear();
    ASSERT_EQ(Load(reader, file("a.dgi"), nullptr).result, LoadResult::Loaded);
    // The stored version 303 reaches the part on load.
    EXPECT_EQ(reader.versions, QList<int>{303});
    ASSERT_TRUE(Save(reader, file("b.dgi")));
    EXPECT_EQ(readAll(file("a.dgi")), readAll(file("b.dgi")));
}

TEST_F(DesignFileTest, FailedSaveKeepsTheOldFileAndTheUnsavedDesign)
{
    writeAll(file("keep.dgi"), "the old design");
    part.writes = false;
    QString error;
    EXPECT_FALSE(Save(part, file("keep.dgi"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(part.modified);
    EXPECT_EQ(readAll(file("keep.dgi")), QByteArray("the old design"));

    // The part was written but the file could not be: still unsaved.
    part.writes = true;
    part.modified = true;
    EXPECT_FALSE(Save(part, file("no such folder/new.dgi"), &error));
    EXPECT_TRUE(part.modified);
}

TEST_F(DesignFileTest, VersionsAndTheNewerVersionQuestion)
{
    const QByteArray p = "0123456789";
    // Each row: the file's version, the scripted answer to the newer-version question, the
    // expected outcome and how many questions are asked.
    struct Case
    {
        std::uint16_t version;
        Prompter::Answer answer;
        LoadResult result;
        int questions;
    } cases[] = {{303, Prompter::Answer::Yes, LoadResult::Loaded, 0},
                 {304, Prompter::Answer::Yes, LoadResult::Loaded, 1},
                 {304, Prompter::Answer::No, LoadResult::Declined, 1},
                 {400, Prompter::Answer::No, LoadResult::Declined, 1}};
    for (const Case &c : cases) {
        const QByteArray bytes =
            container(c.version, 1, p, QByteArray::number(header(c.version, 1).size()) + ",10/");
        writeAll(file("v.dgi"), bytes);
        prompts->clear();
        prompts->enqueue(c.answer);
        FakePart reader;
        EXPECT_EQ(Load(reader, file("v.dgi"), nullptr).result, c.result) << c.version;
        EXPECT_EQ(prompts->calls().size(), c.questions) << c.version;
        EXPECT_EQ(reader.loaded, c.result == LoadResult::Loaded ? p : QByteArray()) << c.version;
    }

    // Below 100 there is no version word: the program's version text starts
    // where it would be.
    QByteArray old = QByteArray(kPhotoSignature).leftJustified(kSignatureLength, ' ') + "\r\n";
    ByteWriter w(&old);
    w.writeInt32(99); // read as version 99, then as the text's length
    old += QByteArray(99, 'v');
    w.writeInt32(1);
    // The part starts after the signature line, the 4-byte length, 99 text bytes and the 4-byte
    // count.
    const qint64 start = old.size();
    old += p;
    w.writeStringBytes(QByteArray::number(start).append(",10/").leftJustified(kIndexLength, ' '));
    writeAll(file("old.dgi"), old);
    prompts->clear();
    FakePart reader;
    EXPECT_EQ(Load(reader, file("old.dgi"), nullptr).result, LoadResult::Loaded);
    EXPECT_TRUE(prompts->calls().isEmpty());
    // The part is told version 99: the first two bytes of the little-endian 32-bit 99 read as a
    // 16-bit 99.
    EXPECT_EQ(reader.versions, QList<int>{99});
    EXPECT_EQ(reader.loaded, p);
}

TEST_F(DesignFileTest, HostileFilesAreRefusedClearedAndLeftAlone)
{
    const QByteArray p = "0123456789";
    // The size of a version 303 header with one part, which is where the part starts in every
    // case.
    const QByteArray at = QByteArray::number(header(303, 1).size());
    const QByteArray good = container(303, 1, p, at + ",10/");
    struct Case
    {
        const char *name;
        QByteArray bytes;
        LoadResult result;
    } cases[] = {
        {"truncated", good.left(good.size() - 100), LoadResult::Refused},
        {"header only", good.left(60), LoadResult::Refused},
        {"length 0", container(303, 1, p, at + ",0/"), LoadResult::Refused},
        {"length negative", container(303, 1, p, at + ",-5/"), LoadResult::Refused},
        {"length too long", container(303, 1, p, at + ",11/"), LoadResult::Refused},
        {"length not a number", container(303, 1, p, at + ",1O/"), LoadResult::Failed},
        {"no index entry", container(303, 1, p, ""), LoadResult::Refused},
        {"count 0", container(303, 0, p, at + ",10/"), LoadResult::Refused},
        {"count 1000", container(303, 1000, p, at + ",10/"), LoadResult::Refused},
        {"count huge", container(303, 0x7fffffff, p, at + ",10/"), LoadResult::Refused},
        {"count negative", container(303, -1, p, at + ",10/"), LoadResult::Refused},
        {"two parts, one missing", container(303, 2, p, at + ",10/"), LoadResult::Refused},
        {"unreadable part", container(303, 1, p, at + ",10/"), LoadResult::Failed},
    };
    // Refused are: cut-off files, lengths of 0, below 0 or past the end, counts of 0, 1000, the
    // largest int or -1, and a second entry whose length stays 0. A length written with a letter
    // O, or a part that fails to read, ends as Failed.
    for (const Case &c : cases) {
        writeAll(file("bad.dgi"), c.bytes);
        FakePart reader;
        // Only the unreadable case reads past the end of its part.
        reader.throwOnLoad = QByteArray(c.name) == "unreadable part";
        prompts->clear();
        const LoadOutcome out = Load(reader, file("bad.dgi"), nullptr);
        EXPECT_EQ(out.result, c.result) << c.name;
        EXPECT_FALSE(out.message.isEmpty()) << c.name;
        // Whatever the cause, the part is cleared at least once and left unmodified and empty, and
        // the file keeps every byte as written.
        EXPECT_GE(reader.clears, 1) << c.name;
        EXPECT_FALSE(reader.modified) << c.name;
        EXPECT_TRUE(reader.loaded.isEmpty()) << c.name;
        EXPECT_EQ(readAll(file("bad.dgi")), c.bytes) << c.name;
    }
}

TEST_F(DesignFileTest, ForeignFilesAndOlderFormats)
{
    // Not the maker's: said so, nothing changes.
    writeAll(file("x.dgi"), "PNG not a design");
    FakePart reader;
    // A file without a known signature gives NotDesign with one message and never clears the
    // design.
    EXPECT_EQ(Load(reader, file("x.dgi"), nullptr).result, LoadResult::NotDesign);
    ASSERT_EQ(prompts->calls().size(), 1);
    EXPECT_EQ(prompts->calls()[0].text,
              FileMessage(QStringLiteral("Velmora 디자인 파일이 아닙니다."), file("x.dgi")));
    EXPECT_EQ(reader.clears, 0);

    // The album's containers also start with the maker's name.
    writeAll(file("album.mfb"), QByteArray(kAlbumSignature) + "      \r\n" + QByteArray(400, '\0'));
    // An album container is refused before any part is loaded.
    EXPECT_EQ(Load(reader, file("album.mfb"), nullptr).result, LoadResult::Refused);
    EXPECT_EQ(reader.loads, 0);

    // Older formats go to the designer and come back to be saved as ".dgi".
    struct Case
    {
        const char *signature;
        const char *name;
        bool read;
        LoadResult result;
        const char *newName;
    } cases[] = {
        {kVersion5Signature, "old.v5", true, LoadResult::Older, "old.dgi"},
        {"Velmora Quill Mark 6 Design File", "my.design.dg6", true, LoadResult::Older, "my.design.dgi"},
        {kVersion6Signature, "x.q", true, LoadResult::Older, "x.dgi"},
        {kVersion6Signature, "broken.dg6", false, LoadResult::Failed, ""}};
    for (const Case &c : cases) {
        writeAll(file(c.name), QByteArray(c.signature) + QByteArray(100, ' '));
        FakePart old;
        old.oldResult = c.read;
        const LoadOutcome out = Load(old, file(c.name), nullptr);
        EXPECT_EQ(out.result, c.result) << c.name;
        EXPECT_EQ(old.oldLoads, 1) << c.name;
        // A successful old read leaves the design modified, so it still counts as unsaved under
        // its .dgi name.
        EXPECT_EQ(old.modified, c.read) << c.name;
        EXPECT_EQ(out.newFileName, *c.newName ? file(c.newName) : QString()) << c.name;
    }
}

TEST(DesignIndex, ParsesEntriesAndLeavesMissingOnesAtZero)
{
    QList<qint64> s, l;
    // Only the requested count of entries is taken, so 9,9 is ignored, and spaces around entries
    // are skipped.
    ParseDesignIndex(QStringLiteral("  58,100/158,20/ 9,9/  "), 2, s, l);
    EXPECT_EQ(s, (QList<qint64>{58, 158}));
    EXPECT_EQ(l, (QList<qint64>{100, 20}));
    // Asked for 3 entries with only one present, the missing lengths are 0.
    ParseDesignIndex(QStringLiteral("58,100/"), 3, s, l);
    EXPECT_EQ(l, (QList<qint64>{100, 0, 0}));
    // An entry with no comma gives length 0, and parsing goes on to the next entry.
    ParseDesignIndex(QStringLiteral("58/70,1/"), 2, s, l);
    EXPECT_EQ(l, (QList<qint64>{0, 1}));
    // A start that is not a number throws StreamReadError.
    EXPECT_THROW(ParseDesignIndex(QStringLiteral("5x,1/"), 1, s, l), StreamReadError);
}

} // namespace
