// Records of the sixth format, assembled field by field as that format laid
// them out, and read at the sub-versions where the layout changes.

#include "designlib/objects/barcodeobject.h"
#include "designlib/objects/image.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/listinglabel.h"
#include "designlib/objects/records/objectrecords.h"
#include "designlib/objects/tests/fakedesignhost.h"
#include "designlib/objects/tests/recordbytes.h"
#include "platform/graphics/tests/samplepictures.h"

#include <gtest/gtest.h>

#include <QBuffer>

namespace {

using namespace VLDFileStream;

RecordContext at(std::uint16_t version)
{
    RecordContext context;
    context.version = version;
    return context;
}

// The common record: bounds (10, 20, 30, 8), brush, pen, match flag, group
// id, then what the sub-version adds.
void writeOldBase(ByteWriter &out, std::uint16_t version)
{
    for (Extended v : {10.0L, 20.0L, 30.0L, 8.0L})
        out.writeExt(v);
    out.writeColor(clYellow); // brush colour
    out.writeUInt8(0);        // brush style
    out.writeColor(clNavy);   // pen colour
    out.writeUInt8(0);        // pen style
    out.writeExt(0.5L);       // pen width
    out.writeUInt8(1);        // MatchBrushColor
    out.writeInt32(0);        // GroupID
    if (version > 142) {
        out.writeInt32(-5); // Reserved
        out.writeUInt8(1);  // Locked
    }
    if (version >= 200)
        out.writeInt32(7); // LabelNo
}

void writeFont(ByteWriter &out)
{
    out.writeString(QStringLiteral("굴림"));
    out.writeUInt8(12); // points
    out.writeColor(clRed);
    out.writeUInt8(1); // bold
}

// A label record: caption, box fields, the wrap block from 220, the font.
QByteArray labelRecord(std::uint16_t version, std::uint8_t autoSize)
{
    return bytesOf([&](ByteWriter &out) {
        writeOldBase(out, version);
        out.writeString(QStringLiteral("옛 글"));
        out.writeUInt8(autoSize);
        out.writeUInt8(1);      // WordWrap
        out.writeUInt8(2);      // Alignment
        out.writeUInt8(0);      // Transparent
        out.writeColor(clAqua); // Color
        out.writeUInt8(1);      // Layout
        if (version >= 220) {
            out.writeUInt8(1);  // WordWrapGubun
            out.writeInt32(3);  // WordWrapBase
            out.writeExt(1.5L); // RowDist
        }
        writeFont(out);
    });
}

std::unique_ptr<TVLGraphic> readWhole(const QByteArray &bytes, std::uint16_t version, TObjectType type)
{
    ByteReader in(bytes);
    auto object = ReadOld6Object(in, at(version), type);
    EXPECT_TRUE(in.atEnd()) << "record of sub-version " << version << " not read to its end";
    return object;
}

TEST(OlderRecords, CommonRecordAndWrapBlockFollowTheSubVersion)
{
    for (std::uint16_t version : {110, 142, 143, 199, 200, 219, 220, 222}) {
        SCOPED_TRACE(version);
        auto object = readWhole(labelRecord(version, 0), version, TObjectType::otLabel);
        auto &label = dynamic_cast<TVLLabel &>(*object);
        EXPECT_EQ(label.Caption(), QStringLiteral("옛 글"));
        EXPECT_EQ(label.ObjectLeftMM(), 10);
        EXPECT_EQ(label.ObjectHeightMM(), 8);
        EXPECT_EQ(label.Locked(), version > 142);
        EXPECT_EQ(label.Reserved(), version > 142 ? -5 : 0);
        EXPECT_EQ(label.LabelNo() == 7, version >= 200);
        EXPECT_EQ(label.WordWrapGubun(), version >= 220);
        EXPECT_EQ(label.WordWrapBase(), version >= 220 ? 3 : 1);
        EXPECT_EQ(label.RowDist(), version >= 220 ? 1.5L : 0);
        EXPECT_EQ(label.Font().size, 12);
        EXPECT_EQ(label.Font().name, QStringLiteral("굴림"));
    }
}

TEST(OlderRecords, LabelTakesAutoSizeOneAsOffOtherTextKindsAsOn)
{
    struct Case
    {
        TObjectType type;
        std::uint8_t byte;
        bool autoSize;
    };
    for (const Case &c : {Case{TObjectType::otLabel, 1, false}, Case{TObjectType::otLabel, 2, true},
                          Case{TObjectType::otLabel, 0, false}, Case{TObjectType::otDF, 1, true}}) {
        auto object = readWhole(labelRecord(222, c.byte), 222, c.type);
        EXPECT_EQ(dynamic_cast<TVLCustomLabel &>(*object).AutoSize(), c.autoSize)
            << int(c.type) << " byte " << int(c.byte);
    }
}

TEST(OlderRecords, BarcodeHasSerialNumbersFrom110AndNoAngle)
{
    for (std::uint16_t version : {109, 110}) {
        const QByteArray record = bytesOf([&](ByteWriter &out) {
            writeOldBase(out, version);
            out.writeUInt8(0);   // DataGubun
            out.writeString({}); // DataField
            out.writeUInt8(static_cast<std::uint8_t>(TTypBarCode::bcCode128));
            out.writeString(QStringLiteral("AB12"));
            out.writeUInt8(1);       // ShowLabels
            out.writeUInt8(0);       // Transparent
            out.writeColor(clWhite); // BackgroundColor
            out.writeColor(clBlack); // LinesColor
            writeFont(out);
            if (version >= 110) {
                out.writeExt(5.0L); // StartNo
                out.writeExt(9.0L); // EndNo
                out.writeExt(1.0L); // StepNo
                out.writeString(QStringLiteral("P"));
                out.writeString(QStringLiteral("S"));
                out.writeInt32(4); // NumberWidth
                out.writeUInt8(1); // PaddingZero
            }
        });
        auto object = readWhole(record, version, TObjectType::otBarcode);
        const auto &barcode = dynamic_cast<TVLBarcode &>(*object);
        EXPECT_EQ(barcode.TypBarCode, TTypBarCode::bcCode128);
        EXPECT_EQ(barcode.Prefix, version >= 110 ? QStringLiteral("P") : QString());
        EXPECT_EQ(barcode.NumberWidth, version >= 110 ? 4 : barcode.NumberWidth);
    }
}

QByteArray pictureBytes()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    samplepictures::filled(4, 3, Qt::blue).save(&buffer, "PNG");
    return bytes;
}

TEST(OlderRecords, PictureRecordCarriesCalendarByteFrom222)
{
    const QByteArray file = pictureBytes();
    for (std::uint16_t version : {221, 222}) {
        const QByteArray record = bytesOf([&](ByteWriter &out) {
            writeOldBase(out, version);
            out.writeUInt8(5); // picture kind: GIF block
            out.writeInt32(2); // sizing mode
            out.writeUInt8(1); // clip art
            if (version >= 222)
                out.writeUInt8(1); // calendar clip art
            out.writeInt32(file.size());
            out.writeBytes(file);
        });
        auto object = readWhole(record, version, TObjectType::otImage);
        const auto &image = dynamic_cast<TVLImage &>(*object);
        EXPECT_TRUE(image.ClipArt());
        EXPECT_EQ(image.CalendarClipArt(), version >= 222);
        EXPECT_EQ(image.SizeMode(), 2);
        EXPECT_EQ(image.KindName(), QStringLiteral("클립아트"));
    }
}

// Up to 130: the absolute end position first; a metafile or JPEG is its
// file bytes up to that position, without a length, and a JPEG's five
// options lie there.  endAt moves the stored position from the file's end.
QByteArray endPositionPicture(std::uint16_t version, std::uint8_t kind, std::int32_t endShift = 0)
{
    const QByteArray file = pictureBytes();
    QByteArray record = bytesOf([&](ByteWriter &out) {
        out.writeInt32(0); // end position, patched below
        writeOldBase(out, version);
        out.writeUInt8(kind);
        out.writeInt32(1); // sizing mode
        if (version >= 120)
            out.writeUInt8(0); // clip art
        out.writeBytes(file);
    });
    const std::int32_t end = record.size() + endShift;
    record.replace(0, 4, bytesOf([&](ByteWriter &out) { out.writeInt32(end); }));
    if (kind == 4)
        record += QByteArray::fromHex("0102010100"); // pixel format .. progressive
    return record;
}

TEST(OlderRecords, PictureUpTo130RunsToItsEndPosition)
{
    for (std::uint16_t version : {119, 130}) {
        for (std::uint8_t kind : {3, 4}) {
            SCOPED_TRACE(testing::Message() << version << " kind " << int(kind));
            const QByteArray record = endPositionPicture(version, kind);
            // A record follows: the reader must stop right before it.
            ByteReader in(record + QByteArray::fromHex("04"));
            auto object = ReadOld6Object(in, at(version), TObjectType::otImage);
            EXPECT_EQ(in.position(), record.size());
            const auto &image = dynamic_cast<TVLImage &>(*object);
            EXPECT_EQ(image.KindName(), QStringLiteral("이미지"));
            EXPECT_EQ(image.SizeMode(), 1);
            EXPECT_EQ(image.GetPicture().bytes(), pictureBytes());
            if (kind == 4)
                EXPECT_EQ(image.GetPicture().jpegOptions().Scale, 2);
        }
    }
}

TEST(OlderRecords, PictureEndPositionOutsideTheRecordIsRefused)
{
    // Before the picture (a backwards jump) or beyond the stream.
    const std::int32_t beforePicture = -static_cast<std::int32_t>(pictureBytes().size()) - 1;
    for (std::int32_t shift : {beforePicture, -1000, 1, 1000}) {
        ByteReader in(endPositionPicture(130, 3, shift));
        EXPECT_THROW(ReadOld6Object(in, at(130), TObjectType::otImage), RecordReadError) << shift;
    }
}

TEST(OlderRecords, KindsAfterTheSixthFormatHaveNoRecord)
{
    ByteReader in(labelRecord(222, 0));
    EXPECT_THROW(ReadOld6Object(in, at(222), TObjectType::otVLabel), RecordReadError);
    EXPECT_TRUE(IsOld6StreamVersion(220));
    EXPECT_FALSE(IsOld6StreamVersion(300));
}

} // namespace
