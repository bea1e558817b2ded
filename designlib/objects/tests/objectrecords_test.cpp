/*
 * Tests the binary object records: WriteObject and ReadObject with a RecordContext carrying the
 * designer host, the file version and the designer revision. everyKind builds one object of each
 * kind that has a record, with every stored field off its default; most tests write it, read it
 * back and compare the bytes. The records shown start with a 74-byte common part of bounds, brush,
 * pen, flags, group, reserved and label number. The byte-patching tests change kind-specific
 * fields from offset 74 on. Other tests check fields that depend on version and revision, how
 * angles and font sizes are brought into range, and that damaged or hostile bytes end in
 * RecordReadError.
 */
#include "designlib/objects/barcodeobject.h"
#include "designlib/objects/cddisc.h"
#include "designlib/objects/customword.h"
#include "designlib/objects/datalabel.h"
#include "designlib/objects/fxlabel.h"
#include "designlib/objects/gradrect.h"
#include "designlib/objects/image.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/line.h"
#include "designlib/objects/listinglabel.h"
#include "designlib/objects/records/objectrecords.h"
#include "designlib/objects/shapes.h"
#include "designlib/objects/table.h"
#include "designlib/objects/tests/fakedesignhost.h"
#include "designlib/objects/tests/recordbytes.h"
#include "designlib/objects/wordart.h"
#include "designlib/objects/zipbarcode.h"
#include "platform/graphics/tests/samplepictures.h"

#include <gtest/gtest.h>

#include <QtEndian>

#include <functional>
#include <limits>

namespace {

using namespace VLDFileStream;

// Builds the context both WriteObject and ReadObject take; the revision defaults to PhotoSheet.
// The tests pass equal contexts to the writing and reading side of each record.
RecordContext contextFor(DesignHost *host, std::uint16_t version,
                         DesignerRevision revision = DesignerRevision::PhotoSheet)
{
    RecordContext context;
    context.designer = host;
    context.version = version;
    context.revision = revision;
    return context;
}

// Sets every common-record field off its default; the bounds have fractions, so they must survive
// the ten-byte extended numbers exactly.
void setCommonFields(TVLGraphic &object)
{
    object.SetObjectBounds(12.5L, 7.25L, 40, 20.125L);
    object.SetBrush({clYellow, BrushStyle::Cross});
    object.SetPen({clNavy, PenStyle::DashDot, 1});
    object.SetPenWidth(0.3L);
    object.SetMatchBrushColor(true);
    object.SetReserved(-77);
    object.SetLocked(true);
    object.SetLabelNo(10002);
}

// The caption has two lines joined by CR LF and non-ASCII text, and the font name is non-ASCII
// too, so string writing goes beyond ASCII.
void setTextFields(TVLCustomLabel &label)
{
    label.SetCaption(QStringLiteral("가나다\r\nline two"));
    label.SetWordWrap(true);
    label.SetAlignment(TAlignment::taCenter);
    label.SetTransparent(false);
    label.SetColor(clAqua);
    label.SetLayout(TTextLayout::tlBottom);
    label.SetWordWrapGubun(false);
    label.SetWordWrapBase(2);
    label.SetRowDist(1.75L);
    label.SetFont(CanvasFont{clMaroon, QStringLiteral("굴림"), 14, FontBold | FontUnderline, 0});
    // The font style is the byte only some versions and revisions store, as
    // StyleByteIsThereByVersionAndRevisionAlike checks.
    label.SetVLFontStyle(TVLFontStyle::vlfsOutLine);
}

// Angles go through the as-entered setters, which the angle test shows bring values into one turn.
void setTurnedFields(TurnedTextLabel &label)
{
    setTextFields(label);
    label.SetAngleAsEntered(300);
    label.SetRotateAngleAsEntered(330);
    label.SetShowGuide(true);
}

// One object of every kind that has a record, every stored field off its
// default.
std::vector<std::unique_ptr<TVLGraphic>> everyKind(DesignHost *host)
{
    std::vector<std::unique_ptr<TVLGraphic>> objects;
    // Applies the common fields before storing each object and returns a reference to the stored
    // one, so kind-specific setters can follow.
    auto add = [&](std::unique_ptr<TVLGraphic> object) -> TVLGraphic & {
        setCommonFields(*object);
        objects.push_back(std::move(object));
        return *objects.back();
    };
    add(std::make_unique<TVLMemo>(host));
    add(std::make_unique<TVLEllipse>(host));
    // The four plain label kinds share only the text fields; the cast is needed because add
    // returns the base type.
    for (auto *label : {&add(std::make_unique<TVLLabel>(host)), &add(std::make_unique<TVLVLabel>(host)),
                        &add(std::make_unique<TVLDF>(host)), &add(std::make_unique<TVLAutoCD>(host))})
        setTextFields(static_cast<TVLCustomLabel &>(*label));
    auto &fx = static_cast<TVLFxLabel &>(add(std::make_unique<TVLFxLabel>(host)));
    setTextFields(fx);
    fx.SetTokenStr(QStringLiteral("No {SERIALNO}"));
    fx.SetStartNo(7);
    fx.SetEndNo(90);
    fx.SetStepNo(3);
    fx.SetReserved1(-4);
    fx.SetReserved2(9);
    fx.UpdateCaption();
    auto &word = static_cast<TVLCustomWord &>(add(std::make_unique<TVLCustomWord>(host)));
    setTurnedFields(word);
    word.SetCustomWordType(TCustomWordType::ctArc);
    word.SetCWArcDirection(TCWArcDirection::cadCCW);
    auto &art = static_cast<TVLWordArt &>(add(std::make_unique<TVLWordArt>(host)));
    setTurnedFields(art);
    art.SetWordartType(TWordArtType::wtArc);
    art.SetArcDirection(TArcDirection::adCCW);
    art.SetShowShadow(true);
    art.SetShadowColor(clGray);
    art.SetShadowAngle(45);
    art.SetShadowDistance(1.5L);
    art.SetShadow3D(true);
    art.SetShadow3DColor(clLime);
    art.SetTotal3DStep(6);
    auto &line = static_cast<TVLLine &>(add(std::make_unique<TVLLine>(host)));
    line.SetLineDirection(TLineDirection::ldRBLT);
    line.SetArrows(TArrowStyle::asDiamond, TArrowStyle::asSolidArrow, 2.5L, 4);
    auto &rect = static_cast<TVLRect &>(add(std::make_unique<TVLRect>(host)));
    rect.SetRoundWidth(3);
    rect.SetRoundHeight(1.5L);
    auto &grad = static_cast<TVLGradRect &>(add(std::make_unique<TVLGradRect>(host)));
    grad.SetStartColor(clRed);
    grad.SetEndColor(clBlue);
    grad.SetDirection(TGradDirection::gdBottomToTop);
    grad.SetPrecision(37);
    grad.SetShowFrame(true);
    auto &disc = static_cast<TVLCDDisc &>(add(std::make_unique<TVLCDDisc>(host)));
    disc.SetCDLeft(1);
    disc.SetCDTop(2);
    disc.SetCDHeight(3);
    disc.SetCDWidth(4);
    disc.SetCDRWidth(5);
    disc.SetCDRHeight(6);
    disc.SetHoleSize(7);
    disc.SetCDStyle(TCDLayout::cdHRoundRect);
    auto &data = static_cast<TVLData &>(add(std::make_unique<TVLData>(host)));
    setTextFields(data);
    data.SetDataField(QStringLiteral("이름"));
    auto &zip = static_cast<TVLZipBarcode &>(add(std::make_unique<TVLZipBarcode>(host)));
    zip.SetDataGubun(TVLDataGubun::dgField);
    zip.SetDataField(QStringLiteral("zip"));
    zip.SetZipCode(QStringLiteral("135081"));
    zip.SetTransparent(true);
    zip.SetBackColor(clSilver);
    zip.SetBarColor(clNavy);
    auto &table = static_cast<TVLTable &>(add(std::make_unique<TVLTable>(host)));
    table.SetRowCount(3);
    table.SetColCount(2);
    // Row 1 fixed with a size and column 0 opaque in lime, so both kinds of line entry differ from
    // their defaults.
    table.Items().Row(1)->Fixed = true;
    table.Items().Row(1)->Size = 6.5L;
    table.Items().Column(0)->Transparent = false;
    table.Items().Column(0)->Color = clLime;
    auto &barcode = static_cast<TVLBarcode &>(add(std::make_unique<TVLBarcode>(host)));
    barcode.SetDataGubun(TVLDataGubun::dgSerial);
    barcode.TypBarCode = bcCode128;
    barcode.Value = QStringLiteral("ABC-123");
    barcode.ShowLabels = true;
    barcode.Transparent = true;
    barcode.BackgroundColor = clYellow;
    barcode.LinesColor = clNavy;
    barcode.BarFont = CanvasFont{clMaroon, QStringLiteral("Arial"), 9, FontItalic, 0};
    barcode.StartNo = 100;
    barcode.EndNo = 250.5L;
    barcode.StepNo = -2;
    barcode.Prefix = QStringLiteral("P-");
    barcode.Suffix = QStringLiteral("-S");
    barcode.NumberWidth = 6;
    barcode.PaddingZero = true;
    barcode.Angle = 90;
    barcode.StartStopLines = false;
    auto &image = static_cast<TVLImage &>(add(std::make_unique<TVLImage>(host)));
    // A small encoded JPEG gives the image record picture bytes to carry.
    image.SetPicture(Picture::fromBytes(
        PictureKind::Jpeg, samplepictures::encoded(samplepictures::filled(6, 4, Qt::blue), "jpeg"),
        {1, 2, 1, 1, 0}));
    image.SetSizeMode(TVLImage::Stretch);
    image.SetClipArt(true);
    return objects;
}

QByteArray recordOf(const RecordContext &context, const TVLGraphic &object)
{
    // Writes one object into a fresh byte array through bytesOf.
    return bytesOf([&](ByteWriter &out) { WriteObject(out, context, object); });
}

TEST(ObjectRecords, CommonRecordIsTheFieldTableRelativeToTheLabelShape)
{
    FakeDesignHost host;
    host.shape.Left = 10;
    host.shape.Top = 5;
    TVLEllipse ellipse(&host);
    setCommonFields(ellipse);
    ellipse.SetObjectBounds(4, 5, 40, 20.125L); // left of the shape, on its top edge
    ellipse.SetGroupID(7);
    // With the shape at left 10, top 5 and the object at 4, 5, the stored left is -6 and top 0.
    // Then follow width, height, brush colour and style, pen colour and style, pen width,
    // MatchBrushColor, group, reserved, Locked and label number: 74 bytes.
    const QByteArray expected = bytesOf([](ByteWriter &out) {
        out.writeExt(-6);
        out.writeExt(0);
        out.writeExt(40);
        out.writeExt(20.125L);
        out.writeColor(clYellow);
        out.writeUInt8(6);
        out.writeColor(clNavy);
        out.writeUInt8(3);
        out.writeExt(0.3L);
        out.writeUInt8(1);
        out.writeInt32(7);
        out.writeInt32(-77);
        out.writeUInt8(1);
        out.writeInt32(10002);
    });
    const QByteArray record = recordOf(contextFor(&host, 303), ellipse);
    EXPECT_EQ(record.size(), 74);
    EXPECT_EQ(record.toHex(), expected.toHex());

    // The designer was resized: the object comes back at the same place
    // relative to the shape.
    host.shape.Left = 30;
    ByteReader in(record);
    auto read = ReadObject(in, contextFor(&host, 303), TObjectType::otEllipse);
    // The stored left -6 plus the new shape left 30 gives 24; stored top 0 plus the unchanged 5
    // gives 5.
    EXPECT_EQ(read->ObjectLeftMM(), 24);
    EXPECT_EQ(read->ObjectTopMM(), 5);
    EXPECT_EQ(read->PenWidthMM(), 0.3L);
    EXPECT_EQ(read->GroupID(), 0) << "read into a list: no group";
    EXPECT_EQ(read->LabelNo(), 10002);
}

TEST(ObjectRecords, GroupsAreRenumberedOnTheSurfaceAndLabelZeroKeepsTheCreationTag)
{
    FakeDesignHost host;
    TVLRect rect(&host);
    rect.SetGroupID(7);
    rect.SetLabelNo(0);
    const QByteArray record = recordOf(contextFor(&host, 303), rect);
    RecordContext live = contextFor(&host, 303);
    // On live creation, stored group ids pass through mapGroupId and a stored label number of 0 is
    // replaced by the host's tag.
    live.liveCreation = true;
    int lastGroup = 3;
    std::map<int, int> map;
    // With lastGroup at 3, stored 7 becomes 4 on the first read and the map hands back 4 on the
    // second, so objects of one stored group stay together.
    live.mapGroupId = [&](std::int32_t id) {
        if (!map.count(id))
            map[id] = ++lastGroup;
        return map[id];
    };
    for (int i = 0; i < 2; ++i) {
        ByteReader in(record);
        auto read = ReadObject(in, live, TObjectType::otRect);
        EXPECT_EQ(read->GroupID(), 4) << "both objects of stored group 7 share the new number";
        EXPECT_EQ(read->LabelNo(), host.tag);
    }
}

// A designer revision paired with a file version; kRevisions lists the combinations the round-trip
// and angle tests run through, versions on both sides of where the style byte appears.
struct Revision
{
    DesignerRevision revision;
    std::uint16_t version;
};
constexpr Revision kRevisions[] = {{DesignerRevision::PhotoSheet, 303}, {DesignerRevision::PhotoSheet, 302},
                                   {DesignerRevision::PhotoSheet, 301}, {DesignerRevision::PhotoSheet, 299},
                                   {DesignerRevision::Album, 400},      {DesignerRevision::Album, 302}};

TEST(ObjectRecords, EveryKindWritesReadsAndWritesTheSameBytes)
{
    FakeDesignHost host;
    // The shape is moved off the origin so the relative bounds differ from the absolute ones.
    host.shape.Left = 3;
    host.shape.Top = 4;
    for (const Revision &r : kRevisions) {
        const RecordContext context = contextFor(&host, r.version, r.revision);
        for (const auto &object : everyKind(&host)) {
            const QByteArray record = recordOf(context, *object);
            // Another record follows: the reader must stop where this one ends.
            ByteReader in(record + QByteArray("\x5A", 1));
            auto read = ReadObject(in, context, object->ObjectType());
            // The appended byte belongs to no record; the position equal to the record size shows
            // the reader took exactly what was written.
            EXPECT_EQ(in.position(), record.size()) << r.version << " " << int(object->ObjectType());
            // Writing the object read back must give the same bytes, so every field survives at
            // each version and revision.
            EXPECT_EQ(recordOf(context, *read).toHex(), record.toHex())
                << r.version << " " << int(object->ObjectType());
        }
    }
}

TEST(ObjectRecords, StoredAnglesComeBackThroughTheSettersWithinOneTurn)
{
    FakeDesignHost host;
    struct Case
    {
        std::int32_t stored, read;
    };
    // Angles are brought into one turn: 400 gives 40, -30 gives 330, 720 gives 0, and -1000 plus
    // three turns gives 80.
    const Case cases[] = {{400, 40}, {-30, 330}, {720, 0}, {359, 359}, {-1000, 80}};
    for (const Revision &r : kRevisions) {
        const RecordContext context = contextFor(&host, r.version, r.revision);
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << r.version << " angle " << c.stored);
            TVLWordArt art(&host);
            TVLCustomWord word(&host);
            for (TurnedTextLabel *turned :
                 {static_cast<TurnedTextLabel *>(&art), static_cast<TurnedTextLabel *>(&word)}) {
                turned->SetAngleAsEntered(c.stored);
                turned->SetRotateAngleAsEntered(c.stored);
                ByteReader in(recordOf(context, *turned));
                auto read = ReadObject(in, context, turned->ObjectType());
                const auto &back = static_cast<const TurnedTextLabel &>(*read);
                EXPECT_EQ(back.Angle(), c.read);
                EXPECT_EQ(back.RotateAngle(), c.read);
            }
        }
    }
}

TEST(ObjectRecords, StyleByteIsThereByVersionAndRevisionAlike)
{
    FakeDesignHost host;
    struct Case
    {
        Revision at;
        TObjectType kind;
        bool styleByte;
    };
    // Under PhotoSheet the style byte appears for labels from 302, for vertical labels from 303
    // and for word art already at 302. None of the listed kinds has it under Album 302, while a
    // custom word has it at Album 400.
    const Case cases[] = {
        {{DesignerRevision::PhotoSheet, 301}, TObjectType::otLabel, false},
        {{DesignerRevision::PhotoSheet, 302}, TObjectType::otLabel, true},
        {{DesignerRevision::PhotoSheet, 302}, TObjectType::otVLabel, false},
        {{DesignerRevision::PhotoSheet, 303}, TObjectType::otVLabel, true},
        {{DesignerRevision::PhotoSheet, 302}, TObjectType::otWordArt, true},
        {{DesignerRevision::Album, 302}, TObjectType::otLabel, false},
        {{DesignerRevision::Album, 302}, TObjectType::otWordArt, false},
        {{DesignerRevision::Album, 302}, TObjectType::otFxLabel, false},
        {{DesignerRevision::Album, 400}, TObjectType::otCustomWord, true},
    };
    for (const Case &c : cases) {
        for (const auto &object : everyKind(&host)) {
            if (object->ObjectType() != c.kind)
                continue;
            const QByteArray with = recordOf(contextFor(&host, 303), *object);
            const QByteArray record = recordOf(contextFor(&host, c.at.version, c.at.revision), *object);
            // A record without the style byte is one byte shorter than the same object at 303.
            EXPECT_EQ(record.size(), with.size() - (c.styleByte ? 0 : 1)) << c.at.version << int(c.kind);
            // The next record's type byte is never taken for a style.
            ByteReader in(record + QByteArray("\x02", 1));
            auto read = ReadObject(in, contextFor(&host, c.at.version, c.at.revision), c.kind);
            // The trailing 2 must still be unread when no style byte belongs to the record.
            EXPECT_EQ(in.readUInt8(), 2);
            EXPECT_EQ(static_cast<TVLCustomLabel &>(*read).GetVLFontStyle(),
                      c.styleByte ? TVLFontStyle::vlfsOutLine : TVLFontStyle::vlfsNone);
        }
    }
}

TEST(ObjectRecords, PhotoSheetLabelEndingTheStreamWithoutItsStyleByteIsRead)
{
    FakeDesignHost host;
    TVLLabel label(&host);
    setTextFields(label);
    const QByteArray record = recordOf(contextFor(&host, 302), label);
    // A version 302 label cut just before its style byte still reads, with no style and the
    // caption intact.
    ByteReader in(record.left(record.size() - 1));
    auto read = ReadObject(in, contextFor(&host, 302), TObjectType::otLabel);
    EXPECT_EQ(static_cast<TVLLabel &>(*read).GetVLFontStyle(), TVLFontStyle::vlfsNone);
    EXPECT_EQ(static_cast<TVLLabel &>(*read).Caption(), label.Caption());
}

TEST(ObjectRecords, LabelsComeBackWithoutAutoSizeListingsWithIt)
{
    FakeDesignHost host;
    for (bool listing : {false, true}) {
        std::unique_ptr<TVLCustomLabel> label;
        if (listing)
            label = std::make_unique<TVLDF>(&host);
        else
            label = std::make_unique<TVLLabel>(&host);
        setTextFields(*label);
        label->SetAutoSize(true);
        label->SetObjectBounds(1, 2, 33, 11);
        ByteReader in(recordOf(contextFor(&host, 303), *label));
        auto read = ReadObject(in, contextFor(&host, 303), label->ObjectType());
        const auto &back = static_cast<TVLCustomLabel &>(*read);
        // After a round trip a plain label has AutoSize off while a listing has it on; both keep
        // their width and height.
        EXPECT_EQ(back.AutoSize(), listing);
        EXPECT_EQ(back.ObjectWidthMM(), 33);
        EXPECT_EQ(back.ObjectHeightMM(), 11);
    }
}

TEST(ObjectRecords, FunctionLabelIsExpandedForItsStartNumberWithTheDefaultDigitWidth)
{
    FakeDesignHost host;
    TVLFxLabel fx(&host);
    fx.SetTokenStr(QStringLiteral("Seat {SERIALNO}"));
    fx.SetStartNo(42);
    fx.SetNumberWidth(5);
    ByteReader in(recordOf(contextFor(&host, 303), fx));
    auto read = ReadObject(in, contextFor(&host, 303), TObjectType::otFxLabel);
    const auto &back = static_cast<TVLFxLabel &>(*read);
    // The read caption is the token string with start number 42, and the digit width comes back as
    // 1 whatever was set before writing.
    EXPECT_EQ(back.Caption(), QStringLiteral("Seat 42"));
    EXPECT_EQ(back.NumberWidth(), 1);
    EXPECT_TRUE(back.AutoIncrement());
}

// Bytes a file may hold that no writer of ours produces: unknown
// enumerations and Booleans other than 0 and 1 go back out as they came.
TEST(ObjectRecords, RawBytesFromAFileAreWrittenBackAsRead)
{
    const RecordContext context = contextFor(nullptr, 303);
    TVLGradRect grad;
    QByteArray record = recordOf(context, grad);
    // Left, top, width and height take ten bytes each (0 to 39) and the brush colour four, so
    // brush style is 44. Pen style is 49 after four colour bytes, pen width 50 to 59,
    // MatchBrushColor 60, group and reserved 61 to 68, Locked 69. The gradient body starts at 74
    // with two colours, so direction is 82; a four-byte precision puts ShowFrame at 87.
    record[44] = char(200); // brush style
    record[49] = char(99);  // pen style
    record[60] = char(2);   // MatchBrushColor
    record[69] = char(5);   // Locked
    record[82] = char(17);  // gradient direction
    record[87] = char(3);   // ShowFrame
    ByteReader in(record);
    auto read = ReadObject(in, context, TObjectType::otGradRect);
    // Any non-zero byte reads as true, while the raw byte is kept for writing back.
    EXPECT_TRUE(read->MatchBrushColor());
    EXPECT_TRUE(static_cast<TVLGradRect &>(*read).ShowFrame());
    EXPECT_EQ(recordOf(context, *read).toHex(), record.toHex());

    // A flag the user turned off is written as 0.
    read->SetLocked(false);
    EXPECT_EQ(recordOf(context, *read)[69], 0);
}

TEST(ObjectRecords, FontSizeTakesOneByteBelow300OnBothSides)
{
    const CanvasFont font{clRed, QStringLiteral("Arial"), 12, FontItalic, 0};
    RecordContext old = contextFor(nullptr, 299);
    // At version 299 without the wide-font source the size takes one byte, between the name string
    // and the four-byte colour and the style byte.
    const QByteArray bytes = bytesOf([&](ByteWriter &out) { WriteFont(out, font, old); });
    EXPECT_EQ(bytes.toHex(), QByteArray("05000000417269616c0c"
                                        "ff000000"
                                        "02"));
    ByteReader in(bytes);
    EXPECT_EQ(ReadFont(in, old), font);
    EXPECT_TRUE(in.atEnd());
    // Sizes no font can have are held to the largest one.
    for (std::int32_t size : {std::numeric_limits<std::int32_t>::min(), 5000}) {
        ByteReader hostile(bytesOf([&](ByteWriter &out) {
            out.writeString(QStringLiteral("Arial"));
            out.writeInt32(size);
            out.writeColor(clRed);
            out.writeUInt8(0);
        }));
        // The smallest int32 and 5000 both come back at MaxFontPoints in size; abs leaves only the
        // magnitude to check.
        EXPECT_EQ(std::abs(ReadFont(hostile, contextFor(nullptr, 303)).size), MaxFontPoints);
    }
    // The per-label product's wide sizes and every current version: four bytes.
    old.sourceKind = 3;
    old.sourceWideFont = true;
    EXPECT_EQ(bytesOf([&](ByteWriter &out) { WriteFont(out, font, old); }).size(), 4 + 5 + 4 + 4 + 1);
    EXPECT_EQ(bytesOf([&](ByteWriter &out) { WriteFont(out, font, contextFor(nullptr, 303)); }).size(),
              4 + 5 + 4 + 4 + 1);
}

// Every cut of every record, and a few hostile values, end in an error
// that names the record and where it began; nothing is left half-read.
TEST(ObjectRecords, DamagedRecordsSayWhichRecordAndWhere)
{
    FakeDesignHost host;
    const RecordContext context = contextFor(&host, 303, DesignerRevision::Album);
    for (const auto &object : everyKind(&host)) {
        const QByteArray record = recordOf(context, *object);
        // Three bytes ahead of the record are skipped before reading, so the error offset must be
        // 3, where the record began, not 0.
        const QByteArray before("\x01\x02\x03", 3);
        // Every prefix shorter than the whole record must fail, down to a cut at 0 that leaves
        // only the skipped bytes.
        for (int cut = 0; cut < record.size(); ++cut) {
            ByteReader in(before + record.left(cut));
            in.skip(3);
            try {
                ReadObject(in, context, object->ObjectType());
                ADD_FAILURE() << "cut at " << cut << " of type " << int(object->ObjectType());
            } catch (const RecordReadError &e) {
                EXPECT_EQ(e.Offset(), 3);
                // The error names the record kind registered for this object type.
                EXPECT_EQ(e.Record(), QString::fromLatin1(FindObjectRecordKind(object->ObjectType())->name));
            }
        }
    }

    TVLLabel label(&host);
    const QByteArray record = recordOf(context, label);
    auto fails = [&](QByteArray bytes, const char *what) {
        ByteReader in(bytes);
        EXPECT_THROW(ReadObject(in, context, TObjectType::otLabel), RecordReadError) << what;
    };
    QByteArray nan = record;
    const ExtendedBytes quiet = EncodeExtended(std::numeric_limits<Extended>::quiet_NaN());
    // Bytes 20 to 29 are the width; the left at 0 to 9 and the top at 10 to 19 are patched below.
    std::copy(quiet.b, quiet.b + 10, nan.begin() + 20);
    fails(nan, "a width that is not a number");
    QByteArray inf = record;
    const ExtendedBytes infinity = EncodeExtended(std::numeric_limits<Extended>::infinity());
    std::copy(infinity.b, infinity.b + 10, inf.begin());
    fails(inf, "an infinite left");
    QByteArray far = record;
    const ExtendedBytes kilometres = EncodeExtended(1e6L);
    // 1e6 millimetres is a kilometre.
    std::copy(kilometres.b, kilometres.b + 10, far.begin() + 10);
    fails(far, "a top a kilometre away");
    QByteArray negative = record;
    // The caption length is a little-endian four-byte count at 74, so its top byte at 77 set to
    // 0x80 makes it negative and 0x7F makes it about 2 GB.
    negative[74 + 3] = char(0x80); // caption length below 0
    fails(negative, "a negative text length");
    QByteArray huge = record;
    huge[74 + 3] = char(0x7F); // a caption of 2 GB
    fails(huge, "a text longer than the stream");

    ByteReader none(record);
    // A type with no record kind fails on reading; a bare TVLGraphic fails on writing.
    EXPECT_THROW(ReadObject(none, context, TObjectType::otArrow), RecordReadError);
    EXPECT_THROW(recordOf(context, TVLGraphic()), StreamWriteError);
}

TEST(ObjectRecords, TableBodyIsItsCountsAndOneLineEntryPerRowAndColumn)
{
    const RecordContext context = contextFor(nullptr, 303);
    TVLTable table;
    table.SetRowCount(3);
    table.SetColCount(2);
    table.Items().Row(2)->Fixed = true;
    table.Items().Row(2)->Size = 4.25L;
    table.Items().Column(1)->Transparent = false;
    table.Items().Column(1)->Color = clRed;
    const QByteArray record = recordOf(context, table);
    // 3 rows and 2 columns give 5 entries of 16 bytes: a Fixed byte, a ten-byte size, a
    // Transparent byte and a four-byte colour. Rows come first, so entry 2 is row 2 and entry 4 is
    // column 1.
    ASSERT_EQ(record.size(), 74 + 8 + 5 * 16);
    const QByteArray expected = bytesOf([](ByteWriter &out) {
        out.writeInt32(3);
        out.writeInt32(2);
        for (int n = 0; n < 5; ++n) {
            out.writeUInt8(n == 2 ? 1 : 0);
            out.writeExt(n == 2 ? 4.25L : 0);
            out.writeUInt8(n == 4 ? 0 : 1);
            out.writeColor(n == 4 ? clRed : clWhite);
        }
    });
    EXPECT_EQ(record.mid(74).toHex(), expected.toHex());

    ByteReader in(record);
    auto read = ReadObject(in, context, TObjectType::otTable);
    const auto &back = static_cast<TVLTable &>(*read);
    EXPECT_EQ(back.GetRowCount(), 3);
    EXPECT_EQ(back.Items().Row(2)->Size, 4.25L);
    EXPECT_EQ(back.Items().Column(1)->Color, clRed);

    // Counts from a file: never below 0, and every line must be present
    // before the table grows for it.
    auto withCounts = [&](std::uint32_t rows, std::uint32_t cols) {
        // Overwrites the little-endian counts at 74 and 78 of a copy of the record.
        QByteArray bytes = record;
        qToLittleEndian(rows, bytes.data() + 74);
        qToLittleEndian(cols, bytes.data() + 78);
        return bytes;
    };
    for (auto [rows, cols] :
         {std::pair{0xFFFFFFFFu, 2u}, {3u, 0x80000000u}, {6u, 2u}, {0x7FFFFFFFu, 0x7FFFFFFFu}}) {
        ByteReader bad(withCounts(rows, cols));
        EXPECT_THROW(ReadObject(bad, context, TObjectType::otTable), RecordReadError) << rows << " " << cols;
    }
    // More lines than a table holds: the rest are read past, so the next
    // record is still found.
    QByteArray many = withCounts(TVLPTableList::MaxLines + 1, 0).left(74 + 8);
    for (int n = 0; n <= TVLPTableList::MaxLines; ++n)
        many += record.mid(74 + 8, 16);
    ByteReader past(many + "NEXT");
    auto big = ReadObject(past, context, TObjectType::otTable);
    // The table keeps MaxLines rows and the extra entry is read past, leaving the reader at NEXT.
    EXPECT_EQ(static_cast<TVLTable &>(*big).GetRowCount(), TVLPTableList::MaxLines);
    EXPECT_EQ(past.readBytes(4), "NEXT");
}

} // namespace

namespace {

TEST(ObjectRecords, BarcodeBodyIsItsFieldsInOrderAndTakesItsFieldOnReading)
{
    FakeDesignHost host;
    TVLBarcode barcode(&host);
    barcode.SetDataGubun(TVLDataGubun::dgField);
    barcode.SetDataField(QStringLiteral("code"));
    barcode.TypBarCode = bcEan8;
    barcode.Value = QStringLiteral("1234567");
    barcode.BarFont = CanvasFont{clRed, QStringLiteral("A"), 8, FontBold, 0};
    barcode.StartNo = 5;
    barcode.NumberWidth = 3;
    barcode.Angle = 180;
    for (const Revision &r :
         {Revision{DesignerRevision::PhotoSheet, 303}, Revision{DesignerRevision::Album, 400}}) {
        const RecordContext context = contextFor(&host, r.version, r.revision);
        const QByteArray record = recordOf(context, barcode);
        // The same bytes are expected for PhotoSheet 303 and Album 400; fields not set go out at
        // their defaults: zero flags, black colours, end and step 1, empty prefix and suffix.
        const QByteArray expected = bytesOf([&](ByteWriter &out) {
            out.writeUInt8(1);
            out.writeString(QStringLiteral("code"));
            out.writeUInt8(0);
            out.writeString(barcode.Value);
            out.writeUInt8(0);
            out.writeUInt8(0);
            out.writeColor(clBlack);
            out.writeColor(clBlack);
            out.writeString(QStringLiteral("A"));
            out.writeInt32(8);
            out.writeColor(clRed);
            out.writeUInt8(FontBold);
            out.writeExt(5);
            out.writeExt(1);
            out.writeExt(1);
            out.writeString(QString());
            out.writeString(QString());
            out.writeInt32(3);
            out.writeUInt8(0);
            out.writeInt32(180);
            out.writeUInt8(1);
        });
        EXPECT_EQ(record.mid(74).toHex(), expected.toHex());

        // No data set is open: a field-bound barcode shows "x".
        ByteReader in(record);
        auto read = ReadObject(in, context, TObjectType::otBarcode);
        const auto &back = static_cast<TVLBarcode &>(*read);
        EXPECT_EQ(back.Value, QStringLiteral("x"));
        EXPECT_EQ(back.DataField(), QStringLiteral("code"));
        EXPECT_EQ(back.Angle, 180);
        // Reading produces a picture for the barcode.
        EXPECT_NE(back.Picture(), nullptr);
    }
}

TEST(ObjectRecords, BarcodeValuesFromAFileAreKeptOrRefusedNeverTrusted)
{
    const RecordContext context = contextFor(nullptr, 303);
    TVLBarcode barcode;
    barcode.PaddingZero = true;
    QByteArray record = recordOf(context, barcode);
    // The type byte follows the DataGubun byte and the empty data field's four-byte length.
    const int typeAt = 74 + 1 + 4;
    // The record ends with the three numbers, two empty texts, the width,
    // a byte, the angle and a byte.
    const int widthAt = record.size() - 10;
    // Before the width lie two empty strings of four bytes each and three ten-byte numbers, so
    // startAt is the start number and startAt + 10 the end number.
    const int startAt = widthAt - 8 - 30;
    // A type this program has no symbology for is drawn as an error and
    // written back as read; so is a huge digit width, which pads no further
    // than a barcode holds.
    record[typeAt] = char(200);
    qToLittleEndian<std::int32_t>(std::numeric_limits<std::int32_t>::max(), record.data() + widthAt);
    ByteReader in(record);
    auto read = ReadObject(in, context, TObjectType::otBarcode);
    auto &back = static_cast<TVLBarcode &>(*read);
    EXPECT_FALSE(back.Rendered());
    EXPECT_EQ(recordOf(context, back).toHex(), record.toHex());
    // The serial value for 7 is padded only to kMaxBarcodeNumberWidth digits despite the stored
    // width.
    EXPECT_EQ(back.SerialValue(7).size(), kMaxBarcodeNumberWidth);

    // NaN, minus infinity and the largest extended, each placed in the end number, are refused.
    for (Extended hostile :
         {std::numeric_limits<Extended>::quiet_NaN(), -std::numeric_limits<Extended>::infinity(),
          std::numeric_limits<Extended>::max()}) {
        QByteArray bad = record;
        const ExtendedBytes bytes = EncodeExtended(hostile);
        std::copy(bytes.b, bytes.b + 10, bad.begin() + startAt + 10);
        ByteReader badIn(bad);
        EXPECT_THROW(ReadObject(badIn, context, TObjectType::otBarcode), RecordReadError);
    }
}

} // namespace
