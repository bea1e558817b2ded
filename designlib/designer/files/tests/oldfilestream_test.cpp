// Fifth-format design files, assembled field by field as that format laid
// them out.

#include "designlib/designer/files/designpart.h"
#include "designlib/designer/files/oldfilestream.h"
#include "designlib/designer/files/tests/oldfiles.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/line.h"
#include "designlib/objects/tests/recordbytes.h"
#include "platform/graphics/tests/samplepictures.h"

#include <gtest/gtest.h>

#include <QBuffer>

#include <functional>

namespace {

using namespace VLDOldFileStream;

using oldfiles::bounds5;
using oldfiles::header5;
using oldfiles::marker5;
using oldfiles::polyline5;
using oldfiles::rect5;

// Hands the bytes straight to ReadRecords with no signature or sheet header before them, so any
// stoppedAt a test checks counts from the first record.
struct Read
{
    TVLDesignerModel designer;
    RecordsRead result;
    explicit Read(const QByteArray &records)
    {
        ByteReader in(records);
        result = ReadRecords(in, designer);
    }
    // Counts only the objects that are TVLLine; the bool from the cast adds 1 for a line and 0 for
    // any other kind.
    int lines() const
    {
        int n = 0;
        for (TVLGraphic *o : designer.Objects())
            n += dynamic_cast<TVLLine *>(o) != nullptr;
        return n;
    }
};

TEST(OldFileStream, Primitives)
{
    // A count of 1 covers just the NUL, so ReadStr returns an empty string after 4 + 1 bytes and
    // leaves the trailing 0a unread at position 5.
    ByteReader in(QByteArray::fromHex("01000000"
                                      "00"
                                      "0a"));
    EXPECT_EQ(ReadStr(in), QString());
    EXPECT_EQ(in.position(), 5);
    struct Case
    {
        std::int32_t height;
        int points;
    };
    // The pair -13 and 13 shows the sign of a LOGFONT height makes no difference to the points it
    // maps to.
    for (const Case &c : {Case{-13, 10}, Case{13, 10}, Case{70, 48}, Case{100, 100}, Case{96, 72}, Case{5, 4},
                          Case{4, 4}, Case{47, 28}, Case{48, 36}})
        EXPECT_EQ(FontPointsOfHeight(c.height), c.points) << c.height;
    EXPECT_EQ(BarcodeKindOf(38), bcISBN);
    EXPECT_EQ(BarcodeKindOf(12), bc25Coop);
    // A code the table does not hold, such as -1, falls back to bcEan13.
    EXPECT_EQ(BarcodeKindOf(-1), bcEan13);
    // Counts that run past the file are refused, not trusted.
    for (const char *hex : {"ffffffff", "10000000"
                                        "41"}) {
        // "ffffffff" is a count with no bytes after it at all; "10000000" is a count of 16,
        // little-endian as the 01000000 above reads as 1, with a single byte after it.
        ByteReader bad(QByteArray::fromHex(hex));
        EXPECT_THROW(ReadStr(bad), StreamReadError) << hex;
    }
}

TEST(OldFileStream, PolylinesMakeLinesAndGroupsByTheirPoints)
{
    struct Case
    {
        std::vector<std::array<std::int32_t, 2>> points;
        int lines;
        int groups;
    };
    // Three points make two segments bound into one group, two points one ungrouped line, and a
    // lone point neither a line nor a group, yet each read still completes.
    for (const Case &c : {Case{{{0, 0}, {100, 0}, {100, 100}}, 2, 1}, Case{{{0, 0}, {100, 50}}, 1, 0},
                          Case{{{0, 0}}, 0, 0}}) {
        Read read(bytesOf([&](ByteWriter &out) { polyline5(out, c.points); }));
        EXPECT_TRUE(read.result.complete) << read.result.reason.toStdString();
        EXPECT_EQ(read.lines(), c.lines);
        EXPECT_EQ(read.designer.Groups().Count(), c.groups);
    }
    // The points at 100 and 300 tenths of a millimetre are 10 mm and 30 mm, a segment 20 mm long.
    Read one(bytesOf([&](ByteWriter &out) { polyline5(out, {{100, 200}, {300, 200}}); }));
    const TVLGraphic &line = *one.designer.Objects().front();
    EXPECT_EQ(line.ObjectLeftMM(), 5);   // 10 mm less the 5 mm margin
    EXPECT_EQ(line.ObjectWidthMM(), 30); // 20 mm and the margins
    // The pen written as ff0000, red in RGB order, comes back as 0xFF, with red in the lowest
    // byte.
    EXPECT_EQ(line.Pen().color, 0xFF);
}

TEST(OldFileStream, NestedMarkersCloseInnerThenOuter)
{
    Read read(bytesOf([](ByteWriter &out) {
        marker5(out, 2);
        rect5(out);
        marker5(out, 2);
        rect5(out);
        rect5(out);
        rect5(out); // after both groups closed: no group
    }));
    ASSERT_TRUE(read.result.complete);
    const TGroups &groups = read.designer.Groups();
    // The inner group closes first and so is Items(0); the outer one holds the first rectangle and
    // then the inner group as its second member.
    ASSERT_EQ(groups.Count(), 2);
    TGroupInfo *inner = groups.Items(0);
    TGroupInfo *outer = groups.Items(1);
    EXPECT_EQ(inner->Count(), 2);
    EXPECT_EQ(outer->Count(), 2);
    EXPECT_TRUE(outer->Items(0).IsObject());
    EXPECT_EQ(outer->Items(1).Group(), inner);
    // The fourth rectangle comes after both member counts have run out, so it has no top group.
    EXPECT_EQ(groups.FindTopGroup(read.designer.Objects().back()), nullptr);
}

TEST(OldFileStream, DamageEndsTheReadKeepingWhatWasReadAndSaysWhere)
{
    const QByteArray two = bytesOf([](ByteWriter &out) {
        rect5(out);
        rect5(out);
    });
    struct Case
    {
        const char *name;
        QByteArray tail;
        int stopsAfter = 0; // bytes of the tail read before the record that stops
    };
    const Case cases[] = {
        {"unknown kind", bytesOf([](ByteWriter &out) { bounds5(out, 12); })},
        {"negative skip count", bytesOf([](ByteWriter &out) {
             // A kind 5 record: its bounds, eight bytes, then a skip count of -3 that must not
             // move the reader backwards.
             bounds5(out, 5);
             out.writeBytes(QByteArray(8, '\0'));
             out.writeInt32(-3);
         })},
        {"empty group", bytesOf([](ByteWriter &out) { marker5(out, 0); })},
        {"eleven nested groups", bytesOf([](ByteWriter &out) {
             for (int i = 0; i < 11; ++i)
                 marker5(out, 2);
         }),
         10 * 32},
    };
    for (const Case &c : cases) {
        // One good rectangle follows every tail, and the object count of 2 shows that nothing
        // after the damaged record is kept.
        Read read(two + c.tail + bytesOf([](ByteWriter &out) { rect5(out); }));
        EXPECT_FALSE(read.result.complete) << c.name;
        EXPECT_EQ(read.result.stoppedAt, two.size() + c.stopsAfter) << c.name;
        EXPECT_EQ(read.designer.Objects().size(), 2) << c.name;
        EXPECT_FALSE(read.result.reason.isEmpty()) << c.name;
    }
}

TEST(OldFileStream, GroupsLeftOpenKeepTheirMembers)
{
    // The marker claims five members but only two follow; the read still completes and the group
    // keeps the two it got.
    Read read(bytesOf([](ByteWriter &out) {
        marker5(out, 5);
        rect5(out);
        rect5(out);
    }));
    EXPECT_TRUE(read.result.complete);
    ASSERT_EQ(read.designer.Groups().Count(), 1);
    EXPECT_EQ(read.designer.Groups().Items(0)->Count(), 2);
}

TEST(OldFileStream, BitmapHeaderIsBuiltFromTheBitmapsOwnSizes)
{
    for (QImage::Format format : {QImage::Format_RGB888, QImage::Format_Indexed8, QImage::Format_Mono}) {
        QImage image = samplepictures::filled(7, 3, Qt::red).convertToFormat(format);
        QByteArray file;
        QBuffer buffer(&file);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, "BMP"));
        // Cutting off the 14-byte file header and rebuilding it from the DIB must give back the
        // saved file byte for byte, for 24-bit, 8-bit indexed and 1-bit images alike.
        EXPECT_EQ(BitmapFileOf(file.mid(14)).toHex(), file.toHex()) << format;
    }
}

TEST(OldFileStream, HeaderLaysTheLabelsOnA4)
{
    TVLDesignerModel designer;
    const QByteArray header = bytesOf([](ByteWriter &out) { header5(out, 1); });
    ByteReader in(header);
    ReadSheetInfo(in, designer);
    EXPECT_TRUE(in.atEnd());
    const TVLSheetInfo &i = designer.SheetInfo();
    EXPECT_EQ(i.SheetCode, QStringLiteral("A4"));
    EXPECT_EQ(i.LabelName, QStringLiteral("Address"));
    EXPECT_EQ(i.LabelDescription, QStringLiteral("label description"));
    // The 40 and 155 tenths in header5 show up as 4 mm and 15.5 mm, so the right margin is 210 − 4
    // − 198 − 2 = 6 mm and the bottom margin 297 − 15.5 − 266 = 15.5 mm.
    EXPECT_DOUBLE_EQ(double(i.RightMargin), 210 - 4 - 2 * 99.0 - 2);
    EXPECT_DOUBLE_EQ(double(i.BottomMargin), 297 - 15.5 - 7 * 38.0);
    EXPECT_EQ(i.LabelColor, 0xFFFF);
    EXPECT_EQ(i.ProtectCode, QStringLiteral("0000000000"));
    // header5 was given 1 for its last field, and that value arrives as the designer's
    // Orientation.
    EXPECT_EQ(designer.Orientation, 1);
    EXPECT_EQ(designer.DataSourceInfo.DataNumber1, 1);
}

// What a fifth-format design opens with always saves into a design that
// opens again: labels whose size and count need more paper than a design
// holds, and objects the current format could not place, are refused as
// damage, as the current reader refuses such lengths.
TEST(OldFileStream, WhatOpensSavesIntoADesignThatOpensAgain)
{
    // Lays out the same header as header5, except that the count across, the count down and the
    // label width and height are chosen per case.
    const auto header = [](std::int32_t across, std::int32_t down, std::int32_t width, std::int32_t height) {
        return bytesOf([&](ByteWriter &out) {
            out.writeInt32(0);
            oldfiles::str5(out, "desc");
            oldfiles::str5(out, "Address");
            out.writeInt32(across);
            out.writeInt32(down);
            for (std::int32_t v : {width, height, 40, 155, 20, 0, 30, 255, 255, 0, 0, 0, 0, 0, 0})
                out.writeInt32(v);
            oldfiles::str5(out, "label description");
            out.writeInt32(0);
        });
    };
    // Saves the model as a design part, loads it again at version 303, and requires the object
    // count to survive the round trip.
    const auto reopens = [](TVLDesignerModel &designer) {
        QByteArray part;
        ByteWriter out(&part);
        ASSERT_FALSE(SaveToStream(designer, out).isEmpty());
        TVLDesignerModel again;
        ByteReader in(part);
        EXPECT_NO_THROW(LoadFromStream(again, in, 303));
        EXPECT_EQ(again.ObjectCount(), designer.ObjectCount());
    };
    struct HeaderCase
    {
        const char *name;
        QByteArray bytes;
        bool opens;
    };
    // Two labels of 999999 tenths need about 200 m of paper across and seven of 20 m about 140 m
    // down, so both are refused, while one label of 99,999.9 mm across still opens.
    const HeaderCase headers[] = {
        {"two labels across, 99,999.9 mm each", header(2, 7, 999999, 380), false},
        {"seven labels down, 20 m each", header(2, 7, 990, 200000), false},
        {"one label across, 99,999.9 mm", header(1, 7, 999999, 380), true},
        {"a usual sheet", header(2, 7, 990, 380), true},
    };
    for (const HeaderCase &c : headers) {
        SCOPED_TRACE(c.name);
        TVLDesignerModel designer;
        ByteReader in(c.bytes);
        if (!c.opens) {
            EXPECT_THROW(ReadSheetInfo(in, designer), RecordReadError);
            continue;
        }
        ASSERT_NO_THROW(ReadSheetInfo(in, designer));
        reopens(designer);
    }

    struct RecordCase
    {
        const char *name;
        std::function<void(ByteWriter &, Extended shapeLeft)> records;
        bool whole;
    };
    const RecordCase records[] = {
        {"a rectangle 100 m away from the label shape",
         [](ByteWriter &out, Extended shapeLeft) {
             // 100 m on the far side of the shape, whichever side that is.
             const std::int32_t left = shapeLeft >= 0 ? -1000000 : 1000000;
             bounds5(out, 6, {left, 0, left + 100, 100});
             out.writeBytes(QByteArray(16, '\0')); // pen and brush
         },
         false},
        {"a line 99,999 mm long, its box grown by 5 mm on each side",
         [](ByteWriter &out, Extended) {
             polyline5(out, {{0, 0}, {999990, 0}});
         },
         false},
        {"a line 99,989 mm long",
         [](ByteWriter &out, Extended) {
             polyline5(out, {{0, 0}, {999890, 0}});
         },
         true},
    };
    for (const RecordCase &c : records) {
        SCOPED_TRACE(c.name);
        TVLDesignerModel designer;
        const QByteArray head = header(2, 7, 990, 380);
        ByteReader headIn(head);
        ReadSheetInfo(headIn, designer);
        const QByteArray body = bytesOf([&](ByteWriter &out) {
            // The shape's left edge is passed in so that the distant rectangle can be placed on
            // whichever side lies farther from the shape.
            c.records(out, designer.Sheet().LeftMM());
            rect5(out);
        });
        ByteReader in(body);
        const RecordsRead read = ReadRecords(in, designer);
        EXPECT_EQ(read.complete, c.whole);
        if (!c.whole) {
            // The first record is the refused one, so the read stops at offset 0 and the rectangle
            // after it is never read.
            EXPECT_EQ(read.stoppedAt, 0);
            EXPECT_TRUE(read.reason.contains(QStringLiteral("beyond what a design holds")))
                << read.reason.toStdString();
        }
        // A design whose records were cut short by a refusal must still save and open again.
        reopens(designer);
    }
}

} // namespace
