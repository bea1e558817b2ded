/*
 * Checks that WriteSheetHeader and ReadSheetHeader follow a byte layout set by the stream version
 * and designer revision. They must read back exactly what was written, leave fields the version
 * lacks as they were, and throw RecordReadError at the header's start when the bytes run short.
 * The designer tests drive ReadSheetInfo and WriteSheetInfo on a TVLDesignerModel: the label
 * shape, print settings and data source follow the header, paper that cannot be laid out changes
 * nothing, and objects read back keep their place relative to the shape. The fixture resets
 * designLibState before and after each designer test.
 */
#include "designlib/designer/files/sheetheader.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/designer/surface/designerstate.h"
#include "designlib/objects/datasource.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/records/objectrecords.h"
#include "designlib/objects/shapes.h"
#include "designlib/objects/tests/recordbytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using namespace VLDFileStream;

// Every field gets a distinct value that is not the default, so a field skipped or written in the
// wrong place shows up in the byte comparison. The label name carries the maker prefix that
// writing drops.
SheetInfoHeader filledHeader()
{
    SheetInfoHeader h;
    h.ShapeSheetCode = QStringLiteral("SC-1");
    h.ShapeLabelDescription = QStringLiteral("주소 라벨");
    h.ShapeLabelName = QStringLiteral("VELMORA Address 24");
    TVLSheetInfo &i = h.Info;
    i.LabelName = QStringLiteral("Address 24");
    i.LabelDescription = QStringLiteral("24 labels");
    i.LabelStyle = TVLSheetStyle::stEllipse;
    i.LabelGubun = QStringLiteral("Labels");
    i.SheetCode = QStringLiteral("A4-24");
    i.SheetWidth = 210;
    i.SheetHeight = 297;
    i.RoundWidth = 2;
    i.RoundHeight = 3;
    i.SheetColor = clWhite;
    i.LabelColor = clYellow;
    i.LabelRows = 3;
    i.LabelCols = 8;
    i.LeftMargin = 7.5L;
    i.TopMargin = 12.9L;
    i.RightMargin = 7.5L;
    i.BottomMargin = 12.9L;
    i.DistRows = 2.5L;
    i.DistCols = 0;
    i.ImagePath = QStringLiteral("a4.jpg");
    i.HoleStyle = TVLHoleStyle::hsEllipse;
    i.HoleLeft = 1;
    i.HoleTop = 2;
    i.HoleWidth = 3;
    i.HoleHeight = 4;
    i.HoleRoundWidth = 0.5L;
    i.HoleRoundHeight = 0.25L;
    i.ClipAdjustX = -0.5L;
    i.ClipAdjustY = 0.75L;
    i.ProtectCode = QStringLiteral("PC");
    i.FrameList = QStringLiteral("frame1;frame2");
    h.Orientation = 1;
    h.Data = {QStringLiteral("CSV"), QStringLiteral("list.csv"), 4, -5, QStringLiteral("name")};
    return h;
}

// The header assembled field by field from the layout table.
QByteArray goldenHeader(const SheetInfoHeader &h, bool mixed, bool frames)
{
    // The layout is spelled out with literals where it matters, so the expectation does not come
    // from the same code path as the writer.
    const TVLSheetInfo &i = h.Info;
    return bytesOf([&](ByteWriter &out) {
        out.writeString(h.ShapeSheetCode);
        out.writeString(h.ShapeLabelDescription);
        // The stored name is the one without the maker prefix, whatever the header's raw name
        // holds.
        out.writeString(QStringLiteral("Address 24"));
        out.writeString(i.LabelDescription);
        // The golden layout expects the ellipse style as the single byte 1.
        out.writeUInt8(1);
        out.writeString(i.LabelGubun);
        out.writeString(i.SheetCode);
        // Sheet width, height, round width and round height, in the order filledHeader sets them,
        // each as an Extended.
        for (Extended v : {210.0L, 297.0L, 2.0L, 3.0L})
            out.writeExt(v);
        out.writeColor(clWhite);
        out.writeColor(clYellow);
        // Rows come before columns, each as a 32-bit integer.
        out.writeInt32(3);
        out.writeInt32(8);
        // Left, top, right and bottom margins, then DistRows and DistCols.
        for (Extended v : {7.5L, 12.9L, 7.5L, 12.9L, 2.5L, 0.0L})
            out.writeExt(v);
        out.writeString(QStringLiteral("a4.jpg"));
        out.writeUInt8(1);
        // Hole left, top, width, height, its two round sizes, then the clip adjustments X and Y.
        for (Extended v : {1.0L, 2.0L, 3.0L, 4.0L, 0.5L, 0.25L, -0.5L, 0.75L})
            out.writeExt(v);
        out.writeString(QStringLiteral("PC"));
        // Only versions that carry the mixed-label block write it: a count, then 14 strings. Of
        // these, only MAGN_LEFT is filled in this test, in the second slot.
        if (mixed) {
            out.writeInt32(i.MixedLabelCnt);
            for (int n = 0; n < 14; ++n)
                out.writeString(n == 1 ? i.MixedLabelInfo.MAGN_LEFT : QString());
        }
        out.writeUInt8(1);
        out.writeString(QStringLiteral("CSV"));
        out.writeString(QStringLiteral("list.csv"));
        out.writeInt32(4);
        out.writeInt32(-5);
        out.writeString(QStringLiteral("name"));
        // The frame list closes the header, but only where the case says the version has one.
        if (frames)
            out.writeString(QStringLiteral("frame1;frame2"));
    });
}

TEST(SheetHeader, LayoutFollowsTheVersionAndRevision)
{
    struct Case
    {
        DesignerRevision revision;
        std::uint16_t version;
        int emptySize;
        bool mixed;
        bool frames;
    };
    // In these cases the mixed block accounts for the 60 bytes between 251 and 311. PhotoSheet
    // gains it after 300, Album has it at 303, and from 400 an Album adds 4 more bytes for the
    // frame list, giving 315.
    const Case cases[] = {
        {DesignerRevision::PhotoSheet, 303, 311, true, false},
        {DesignerRevision::PhotoSheet, 301, 311, true, false},
        {DesignerRevision::PhotoSheet, 300, 251, false, false},
        {DesignerRevision::PhotoSheet, 299, 251, false, false},
        {DesignerRevision::Album, 400, 315, true, true},
        {DesignerRevision::Album, 401, 315, true, true},
        {DesignerRevision::Album, 303, 311, true, false},
    };
    for (const Case &c : cases) {
        const QByteArray empty = bytesOf(
            [&](ByteWriter &out) { WriteSheetHeader(out, SheetInfoHeader(), c.version, c.revision); });
        EXPECT_EQ(empty.size(), c.emptySize) << c.version;

        SheetInfoHeader h = filledHeader();
        // Setting one mixed field makes the mixed block's position in the bytes visible.
        h.Info.MixedLabelCnt = 0;
        h.Info.MixedLabelInfo.MAGN_LEFT = QStringLiteral("1.5/2/");
        const QByteArray written =
            bytesOf([&](ByteWriter &out) { WriteSheetHeader(out, h, c.version, c.revision); });
        EXPECT_EQ(written.toHex(), goldenHeader(h, c.mixed, c.frames).toHex()) << c.version;

        // Fields the version lacks keep what the header held before.
        SheetInfoHeader read;
        // A version without the mixed block must leave this value alone; with the block, it is
        // overwritten by the empty string that was written.
        read.Info.MixedLabelInfo.LABL_TYPE = QStringLiteral("kept/");
        ByteReader in(written);
        ReadSheetHeader(in, read, c.version, c.revision);
        // The reader must consume exactly what the writer produced, no more and no less.
        EXPECT_TRUE(in.atEnd());
        EXPECT_EQ(read.Info.LabelName, QStringLiteral("Address 24"));
        EXPECT_EQ(read.Info.MixedLabelInfo.LABL_TYPE, c.mixed ? QString() : QStringLiteral("kept/"));
        EXPECT_EQ(read.Info.FrameList, c.frames ? h.Info.FrameList : QString());
        // Writing what was read reproduces the bytes, so no field is lost on a round trip.
        EXPECT_EQ(
            bytesOf([&](ByteWriter &out) { WriteSheetHeader(out, read, c.version, c.revision); }).toHex(),
            written.toHex());
    }
}

TEST(SheetHeader, OlderSubVersionsLackCategoryClipAdjustmentsAndProtectCode)
{
    // An empty header at 222 is the 299 one (251 bytes); 149 drops the
    // category's 4-byte count, 129 also two Extended and a 4-byte count.
    struct Case
    {
        std::uint16_t version;
        int emptySize;
    };
    // The versions straddle each boundary: 150/149 for the category, 130/129 for the clip
    // adjustments and protect code.
    for (const Case &c : {Case{222, 251}, Case{150, 251}, Case{149, 247}, Case{130, 247}, Case{129, 223}}) {
        EXPECT_EQ(bytesOf([&](ByteWriter &out) {
                      WriteSheetHeader(out, SheetInfoHeader(), c.version, DesignerRevision::PhotoSheet);
                  }).size(),
                  c.emptySize)
            << c.version;
        SheetInfoHeader h = filledHeader();
        // Below 150 the category is not in the stream, so the read header shows "Labels" instead
        // of this value.
        h.Info.LabelGubun = QStringLiteral("CD");
        ByteReader in(bytesOf(
            [&](ByteWriter &out) { WriteSheetHeader(out, h, c.version, DesignerRevision::PhotoSheet); }));
        SheetInfoHeader read;
        // Preset values show that versions below 130 leave these fields untouched.
        read.Info.ClipAdjustX = 3;
        read.Info.ProtectCode = QStringLiteral("kept");
        ReadSheetHeader(in, read, c.version, DesignerRevision::PhotoSheet);
        EXPECT_TRUE(in.atEnd());
        EXPECT_EQ(read.Info.LabelGubun, c.version >= 150 ? h.Info.LabelGubun : QStringLiteral("Labels"));
        EXPECT_EQ(read.Info.ClipAdjustX, c.version >= 130 ? h.Info.ClipAdjustX : 3);
        EXPECT_EQ(read.Info.ProtectCode, c.version >= 130 ? h.Info.ProtectCode : QStringLiteral("kept"));
        // The data fields still land right, whatever the earlier fields dropped.
        EXPECT_EQ(read.Data, h.Data);
    }
}

TEST(SheetHeader, MakerPrefixIsDroppedOnlyAsAWordOfItsOwn)
{
    // The prefix goes only as a whole leading word. Whitespace around the rest is trimmed, and the
    // match is case-sensitive: a glued, later or lower-case prefix stays.
    const std::pair<const char *, const char *> cases[] = {
        {"VELMORA Address 24", "Address 24"},
        {"VELMORA\t  A4 photo \r\n", "A4 photo"},
        {"VELMORA", ""},
        {"VELMORAPHOTO 10", "VELMORAPHOTO 10"},
        {"Photo VELMORA 10", "Photo VELMORA 10"},
        {"velmora 10", "velmora 10"},
        {"", ""},
    };
    for (const auto &[name, stored] : cases)
        EXPECT_EQ(StoredLabelName(QString::fromUtf8(name)), QString::fromUtf8(stored)) << name;
}

TEST(SheetHeader, DamagedHeadersSayWhereTheyBegan)
{
    const QByteArray written = bytesOf(
        [&](ByteWriter &out) { WriteSheetHeader(out, filledHeader(), 303, DesignerRevision::PhotoSheet); });
    // Cuts step by 7 from 0, and each is shorter than the full header, so every read must fail.
    for (int cut = 0; cut < written.size(); cut += 7) {
        SheetInfoHeader h;
        // Two skipped bytes place the header at offset 2. The error must report that offset rather
        // than the point where the bytes ran out.
        ByteReader in(QByteArray("xy") + written.left(cut));
        in.skip(2);
        try {
            ReadSheetHeader(in, h, 303, DesignerRevision::PhotoSheet);
            ADD_FAILURE() << cut;
        } catch (const RecordReadError &e) {
            EXPECT_EQ(e.Offset(), 2);
            // The target header is compared with a default one, so a failed read must leave it
            // exactly as it was.
            EXPECT_EQ(h, SheetInfoHeader()) << "nothing of a damaged header is taken";
        }
    }
}

class SheetInfoOnDesigner : public ::testing::Test
{
protected:
    void SetUp() override { designLibState().Reset(); }
    void TearDown() override { designLibState().Reset(); }

    // Version 303 and PhotoSheet match what WriteSheetInfo writes for a default designer, so saved
    // bytes can be compared with these.
    static QByteArray headerBytes(const SheetInfoHeader &h)
    {
        return bytesOf([&](ByteWriter &out) { WriteSheetHeader(out, h, 303, DesignerRevision::PhotoSheet); });
    }
};

TEST_F(SheetInfoOnDesigner, ReadingLaysOutTheShapeAndTheDataFileMakesASingleLabelDocument)
{
    TVLDesignerModel designer;
    // A nonzero start row shows that a header with a data file resets it to 0.
    designer.Print.StartRow = 3;
    SheetInfoHeader h = filledHeader();
    h.Orientation = 0;
    ByteReader in(headerBytes(h));
    ReadSheetInfo(in, designer);
    EXPECT_EQ(designer.SheetInfo().LabelRows, 3);
    EXPECT_EQ(designer.Sheet().LabelName, QStringLiteral("Address 24"));
    EXPECT_EQ(designer.Sheet().Style(), TVLSheetStyle::stEllipse);
    EXPECT_TRUE(designer.Sheet().Visible());
    EXPECT_EQ(designer.Sheet().Brush().color, clYellow);
    EXPECT_EQ(designer.Sheet().WidthMM(), designer.GetLabelWidth());
    EXPECT_EQ(designer.Sheet().HeightMM(), designer.GetLabelHeight());
    EXPECT_EQ(designer.Print.StartRow, 0);
    EXPECT_TRUE(designer.Print.SingleLabelDocument);
    EXPECT_EQ(designer.DataSourceInfo.DataNumber2, -5);

    // A later header without a data file does not undo it; landscape turns
    // the shape.
    h.Data.DataFileName.clear();
    h.Orientation = 1;
    ByteReader again(headerBytes(h));
    ReadSheetInfo(again, designer);
    EXPECT_TRUE(designer.Print.SingleLabelDocument);
    EXPECT_EQ(designer.Orientation, 1);
    EXPECT_EQ(designer.Sheet().WidthMM(), designer.GetLabelHeight());
    EXPECT_EQ(designer.Sheet().HoleLeft, 2);
    // Turning the hole: with HoleLeft 1 and HoleWidth 3, the new top is label width − 1 − 3, and
    // the old top, 2, becomes the left.
    EXPECT_EQ(designer.Sheet().HoleTop, designer.GetLabelWidth() - 1 - 3);

    // Written back: the data file name only for a single-label document.
    const QByteArray saved = bytesOf([&](ByteWriter &out) { WriteSheetInfo(out, designer); });
    EXPECT_EQ(saved.toHex(), headerBytes(h).toHex());
}

TEST_F(SheetInfoOnDesigner, AlbumNamesItsDataFileWhileTheSourceIsOpen)
{
    TVLDesignerModel album(nullptr, DesignerRevision::Album);
    album.DataSourceInfo.DataFileName = QStringLiteral("guests.csv");
    MemoryDataSource source({QStringLiteral("name")}, {{QStringLiteral("Kim")}});
    album.SetDataSource(&source);
    auto dataFileOf = [&] {
        const QByteArray bytes = bytesOf([&](ByteWriter &out) { WriteSheetInfo(out, album); });
        SheetInfoHeader h;
        ByteReader in(bytes);
        // Version 400 with Album is the layout that carries the frame list.
        ReadSheetHeader(in, h, 400, DesignerRevision::Album);
        EXPECT_TRUE(in.atEnd()) << "the frame list ends the album's header at 400";
        return h.Data.DataFileName;
    };
    EXPECT_EQ(dataFileOf(), QStringLiteral("guests.csv"));
    // While the source is inactive, the album writes an empty data file name.
    source.SetActive(false);
    EXPECT_EQ(dataFileOf(), QString());
    // The source is a local declared after the album, so it is destroyed first; detaching it first
    // keeps the album from holding its address.
    album.SetDataSource(nullptr);
}

TEST_F(SheetInfoOnDesigner, PaperThatCannotBeLaidOutIsRefusedAndChangesNothing)
{
    TVLDesignerModel designer;
    SheetInfoHeader good = filledHeader();
    ByteReader first(headerBytes(good));
    ReadSheetInfo(first, designer);
    // The snapshot taken after a good read is the state that every refused read must keep.
    const TVLSheetInfo before = designer.SheetInfo();

    // The spoilers cover zero width, zero rows, negative columns, a 25 × 21 grid and an infinite
    // height.
    for (auto spoil : std::initializer_list<std::function<void(TVLSheetInfo &)>>{
             [](TVLSheetInfo &i) { i.SheetWidth = 0; }, [](TVLSheetInfo &i) { i.LabelRows = 0; },
             [](TVLSheetInfo &i) { i.LabelCols = -3; },
             [](TVLSheetInfo &i) {
                 i.LabelRows = 25;
                 i.LabelCols = 21;
             },
             [](TVLSheetInfo &i) { i.SheetHeight = std::numeric_limits<Extended>::infinity(); }}) {
        SheetInfoHeader bad = filledHeader();
        spoil(bad.Info);
        // Changing the data kind shows that a refused read applies no part of the header, not even
        // the data source.
        bad.Data.DataKind = QStringLiteral("other");
        ByteReader in(headerBytes(bad));
        EXPECT_THROW(ReadSheetInfo(in, designer), RecordReadError);
        EXPECT_EQ(designer.SheetInfo(), before);
        EXPECT_EQ(designer.DataSourceInfo.DataKind, QStringLiteral("CSV"));
    }
}

// Objects written on one designer come back on another at the same place
// relative to its label shape, whatever its size and zoom, with stored
// groups renumbered for the design they join.
TEST_F(SheetInfoOnDesigner, ObjectsComeBackRelativeToTheRealDesignersShape)
{
    TVLDesignerModel source;
    ByteReader header(headerBytes(filledHeader()));
    ReadSheetInfo(header, source);
    // The label sits 2 mm left of the shape and 3 mm below its top, and the rectangle 1 mm inside.
    // Both are in group 5.
    auto *label = static_cast<TVLLabel *>(source.AddObject(std::make_unique<TVLLabel>(&source)));
    label->SetCaption(QStringLiteral("라벨"));
    label->SetObjectBounds(source.Sheet().LeftMM() - 2, source.Sheet().TopMM() + 3, 30, 8);
    label->SetGroupID(5);
    auto *rect = static_cast<TVLRect *>(source.AddObject(std::make_unique<TVLRect>(&source)));
    rect->SetObjectBounds(source.Sheet().LeftMM() + 1, source.Sheet().TopMM() + 1, 10, 10);
    rect->SetGroupID(5);
    QByteArray stream;
    ByteWriter out(&stream);
    for (TVLGraphic *object : source.Objects())
        WriteObject(out, DesignerRecordContext(source), *object);

    TVLDesignerModel target;
    // A different zoom and client size change the device coordinates, yet the millimetre offsets
    // from the shape must come back the same.
    target.SetZoom(200);
    target.SetClientSize(QSize(900, 700));
    ByteReader sheet(headerBytes(filledHeader()));
    ReadSheetInfo(sheet, target);
    RecordContext live = DesignerRecordContext(target, true);
    // Every stored group id maps to one past the last id in the target, so both objects, stored
    // with 5, join one new group.
    live.mapGroupId = [&](std::int32_t) { return target.LastGroupId() + 1; };
    ByteReader in(stream);
    // Objects must be read in the order they were written, each with its type named by the caller.
    auto readLabel = ReadObject(in, live, TObjectType::otLabel);
    auto readRect = ReadObject(in, live, TObjectType::otRect);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(readLabel->Designer(), &target);
    EXPECT_EQ(readLabel->ObjectLeftMM() - target.Sheet().LeftMM(), -2);
    EXPECT_EQ(readLabel->ObjectTopMM() - target.Sheet().TopMM(), 3);
    EXPECT_EQ(readRect->ObjectLeftMM() - target.Sheet().LeftMM(), 1);
    EXPECT_EQ(static_cast<TVLLabel &>(*readLabel).Caption(), QStringLiteral("라벨"));
    EXPECT_EQ(readLabel->GroupID(), target.LastGroupId() + 1);
    EXPECT_EQ(readRect->GroupID(), readLabel->GroupID());
}

} // namespace
