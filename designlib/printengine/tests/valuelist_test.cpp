/*
 * Checks TVLPExtValueList, a keyed list of integer and string records, against the exact bytes of
 * its serialised block and against reading that block back. Records go in through AddInt, AddStr
 * or the brush, font and pen helpers. They are looked up by exact key, written by WriteTo as one
 * length-prefixed block, and rebuilt by ReadFrom, which must reject malformed blocks and leave the
 * list untouched. Free readers for an older fixed layout of brush, font, pen and length-prefixed
 * metafile bytes are checked too.
 */
#include "designlib/printengine/valuelist.h"

#include "platform/core/bytestream.h"

#include <gtest/gtest.h>

namespace {

// Gives the ten bytes EncodeExtended produces for v, the form the expected blocks use for record
// keys.
QByteArray ext(Extended v)
{
    const ExtendedBytes e = EncodeExtended(v);
    return QByteArray(reinterpret_cast<const char *>(e.b), 10);
}

// Written through ByteWriter so the expected bytes share the byte order WriteTo uses.
QByteArray int32(std::int32_t v)
{
    QByteArray out;
    ByteWriter(&out).writeInt32(v);
    return out;
}

} // namespace

TEST(ValueList, WritesTheBlockByteForByteAndEmptiesItself)
{
    TVLPExtValueList list;
    list.AddInt(10, VLPKey::Constant);
    list.AddStr(QStringLiteral("굴림"), VLPKey::FontName);
    list.AddInt(-7, VLPKey::X1);

    QByteArray expected;
    // The expected block puts both integer records ahead of the string record, not in the order
    // they were added; an integer record is kind 1001, the key as ten bytes, then the value.
    expected += int32(1001) + ext(10.0L) + int32(10);
    expected += int32(1001) + ext(10.03L) + int32(-7);
    // A string record is kind 1002, its key, a byte count, then the bytes; these two characters
    // take four.
    expected += int32(1002) + ext(30.0L) + int32(4) + QByteArray("\xB1\xBC\xB8\xB2");
    // The block is led by its own byte length, which does not count this prefix.
    expected.prepend(int32(static_cast<std::int32_t>(expected.size())));

    QByteArray written;
    ByteWriter out(&written);
    list.WriteTo(out);
    EXPECT_EQ(written.toHex(), expected.toHex());
    EXPECT_TRUE(list.IsEmpty());
}

TEST(ValueList, FindsTheFirstRecordOfAnExactKey)
{
    TVLPExtValueList list;
    list.AddInt(1, VLPKey::X1);
    list.AddInt(2, VLPKey::X1);
    list.AddStr(QStringLiteral("a"), VLPKey::Text);
    EXPECT_EQ(list.FindInt(VLPKey::X1), 1);
    // 10.031 is close to 10.03 but not equal, so lookup needs an exact key, and a miss gives 0.
    EXPECT_EQ(list.FindInt(10.031L), 0);
    EXPECT_EQ(list.FindInt(VLPKey::Text), 0); // a string record is no integer
    EXPECT_EQ(list.FindStr(VLPKey::Text), QStringLiteral("a"));
    EXPECT_TRUE(list.FindStr(VLPKey::FontName).isEmpty());
}

TEST(ValueList, BrushFontAndPenComeBackFromTheirKeys)
{
    TVLPExtValueList list;
    const TVLPBrushRec brush{clRed, 2};
    const TVLPFont font{clBlue, QStringLiteral("Arial"), 12, FontBold | FontUnderline | FontStrikeOut};
    const TVLPPenRec pen{clGreen, 4, 3};
    list.PutBrush(brush);
    list.PutFont(font);
    list.PutPen(pen);
    EXPECT_EQ(VLPGetBrush(list), brush);
    EXPECT_EQ(VLPGetFont(list), font);
    EXPECT_EQ(VLPGetPen(list), pen);
    // The style text holds one letter per flag; when parsing, letters that name no flag are
    // skipped and their order does not matter.
    EXPECT_EQ(list.FindStr(VLPKey::FontStyle), QStringLiteral("BUS"));
    EXPECT_EQ(VLPStyleFromText(QStringLiteral("xSIx")), FontItalic | FontStrikeOut);
}

TEST(ValueList, OlderFixedLayoutReadsRecordsAndRefusesBadLengths)
{
    QByteArray bytes;
    ByteWriter w(&bytes);
    w.writeInt32(clRed);
    w.writeUInt8(1);                       // brush
    w.writeString(QStringLiteral("돋움")); // font name
    w.writeInt32(9);
    w.writeInt32(clBlue);
    w.writeUInt8(FontItalic);
    w.writeInt32(clBlack);
    w.writeUInt8(2);
    w.writeInt32(5); // pen
    VLPWriteMetafile(w, QByteArray("meta"));
    ByteReader r(bytes);
    EXPECT_EQ(VLPReadBrush(r), (TVLPBrushRec{clRed, 1}));
    EXPECT_EQ(VLPReadFont(r), (TVLPFont{clBlue, QStringLiteral("돋움"), 9, FontItalic}));
    EXPECT_EQ(VLPReadPen(r), (TVLPPenRec{clBlack, 2, 5}));
    EXPECT_EQ(VLPReadMetafile(r), QByteArray("meta"));

    // A negative length and a length past the three bytes left both throw.
    for (std::int32_t badLength : {-1, 1000}) {
        ByteReader bad(int32(badLength) + QByteArray("abc"));
        EXPECT_THROW(VLPReadMetafile(bad), StreamReadError) << badLength;
    }
}

TEST(ValueList, ReadsBackWhatItWritesAndRefusesBadBlocks)
{
    TVLPExtValueList list;
    list.AddInt(-5, VLPKey::X1);
    list.AddStr(QStringLiteral("굴림"), VLPKey::FontName);
    QByteArray written;
    ByteWriter out(&written);
    list.WriteTo(out);
    ByteReader in(written + "tail");
    TVLPExtValueList back;
    back.ReadFrom(in);
    EXPECT_EQ(back.FindInt(VLPKey::X1), -5);
    EXPECT_EQ(back.FindStr(VLPKey::FontName), QStringLiteral("굴림"));
    // ReadFrom takes exactly its block, leaving the four bytes of tail unread.
    EXPECT_EQ(in.remaining(), 4);

    const QByteArray record = int32(1001) + ext(10.03L) + int32(7);
    // An integer record is 4 + 10 + 4 = 18 bytes, so a block length of 18 holds one; in the last
    // case those 18 bytes hold only the string's header while its count runs far past the end.
    const QByteArray bad[] = {
        int32(static_cast<std::int32_t>(record.size()) + 1) + record,     // count past the stream
        int32(-1) + record,                                               // negative count
        int32(static_cast<std::int32_t>(record.size()) - 1) + record,     // a record cut by its block
        int32(18) + int32(999) + ext(10.03L) + int32(7),                  // unknown record kind
        int32(18) + int32(1002) + ext(50.0L) + int32(0x7FFFFFFF) + "abc", // string past the block
    };
    for (const QByteArray &bytes : bad) {
        TVLPExtValueList kept;
        kept.AddInt(1, VLPKey::X1);
        ByteReader bin(bytes);
        EXPECT_THROW(kept.ReadFrom(bin), StreamReadError) << bytes.toHex().constData();
        // A failed read leaves the list as it was before the call.
        EXPECT_EQ(kept.FindInt(VLPKey::X1), 1);
    }
}
