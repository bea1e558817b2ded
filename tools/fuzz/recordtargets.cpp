// Fuzz targets of the design-file records: object records of every kind in
// both revisions, the sheet header, and picture blocks.

#include "tools/fuzz/targets.h"

#include "tools/fuzz/reopen.h"

#include "designlib/designer/files/oldfilestream.h"
#include "designlib/designer/files/sheetheader.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/designer/surface/designerstate.h"
#include "designlib/objects/image.h"
#include "designlib/objects/records/objectrecords.h"
#include "designlib/objects/records/pictureblocks.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/tests/samplepictures.h"
#include "platform/ui/scriptedprompter.h"

#include <QBuffer>
#include <QImage>
#include <functional>

namespace {

using namespace VLDFileStream;

// The first byte of an input picks the version and revision it is read at.
struct ReadingAt
{
    DesignerRevision revision;
    std::uint16_t version;
};
constexpr ReadingAt kReadings[] = {{DesignerRevision::PhotoSheet, 303}, {DesignerRevision::PhotoSheet, 302},
                                   {DesignerRevision::PhotoSheet, 301}, {DesignerRevision::PhotoSheet, 299},
                                   {DesignerRevision::Album, 400},      {DesignerRevision::Album, 302},
                                   {DesignerRevision::PhotoSheet, 149}, {DesignerRevision::PhotoSheet, 129}};
constexpr int kReadingCount = sizeof kReadings / sizeof kReadings[0];

QByteArray bytesOf(const std::function<void(ByteWriter &)> &write)
{
    QByteArray bytes;
    ByteWriter out(&bytes);
    write(out);
    return bytes;
}

RecordContext contextOf(const ReadingAt &at, DesignHost *host)
{
    RecordContext context;
    context.version = at.version;
    context.revision = at.revision;
    context.designer = host;
    return context;
}

// An object read is painted and drawn as printed.
void drawObject(TVLGraphic &object)
{
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    Canvas canvas(&image);
    object.Paint(canvas);
    object.DrawToCanvas(canvas, 2);
}

// The type bytes that have a record.
std::vector<TObjectType> recordTypes()
{
    std::vector<TObjectType> types;
    for (int code = 0; code <= static_cast<int>(TObjectType::otNone); ++code)
        if (FindObjectRecordKind(static_cast<TObjectType>(code)))
            types.push_back(static_cast<TObjectType>(code));
    return types;
}

// Input: reading byte, type byte, record.  Seeds: every kind's default
// object at every reading, and picture objects holding a picture of each
// kind with a length and without.
std::vector<QByteArray> objectRecordSeeds()
{
    std::vector<QByteArray> seeds;
    auto seed = [&](int r, const TVLGraphic &object) {
        const QByteArray record =
            bytesOf([&](ByteWriter &out) { WriteObject(out, contextOf(kReadings[r], nullptr), object); });
        seeds.push_back(QByteArray(1, char(r)) + QByteArray(1, char(object.ObjectType())) + record);
    };
    const QImage small = samplepictures::filled(5, 3, Qt::darkGreen);
    for (int r = 0; r < kReadingCount; ++r) {
        for (TObjectType type : recordTypes()) {
            auto object = FindObjectRecordKind(type)->create(nullptr);
            object->SetObjectBounds(5, 5, 30, 12);
            seed(r, *object);
        }
        for (auto [kind, format] : {std::pair{PictureKind::Png, "png"},
                                    {PictureKind::Bitmap, "bmp"},
                                    {PictureKind::Icon, "ico"},
                                    {PictureKind::Jpeg, "jpeg"}}) {
            TVLImage image;
            image.SetObjectBounds(5, 5, 30, 12);
            image.SetPicture(Picture::fromBytes(kind, samplepictures::encoded(small, format)));
            seed(r, image);
        }
    }
    return seeds;
}

// A record read is drawn, then written, read and written again: the two
// writes must agree.
bool runObjectRecord(const QByteArray &input)
{
    if (input.size() < 2)
        return false;
    const ReadingAt &at = kReadings[static_cast<unsigned char>(input[0]) % kReadingCount];
    const auto type = static_cast<TObjectType>(static_cast<unsigned char>(input[1]));
    TVLDesignerModel designer(nullptr, at.revision);
    const RecordContext context = contextOf(at, &designer);
    ByteReader in(input.mid(2));
    std::unique_ptr<TVLGraphic> object;
    try {
        object = ReadObject(in, context, type);
    } catch (const RecordReadError &) {
        return false;
    }
    drawObject(*object);
    const QByteArray first = bytesOf([&](ByteWriter &out) { WriteObject(out, context, *object); });
    ByteReader again(first);
    auto reread = ReadObject(again, context, type);
    if (!again.atEnd())
        throw FuzzFinding{"a record written is not read to its end"};
    if (bytesOf([&](ByteWriter &out) { WriteObject(out, context, *reread); }) != first)
        throw FuzzFinding{"a record read back writes other bytes"};
    return true;
}

// Input: sub-version byte, type byte, a record of the sixth format.  Seeds:
// our writers at those sub-versions, whose layout is that format's but for
// the barcode's last fields and the picture record.
constexpr std::uint16_t kOld6Versions[] = {110, 129, 130, 142, 143, 200, 219, 220, 222};
constexpr int kOld6Count = sizeof kOld6Versions / sizeof kOld6Versions[0];

std::vector<QByteArray> old6RecordSeeds()
{
    std::vector<QByteArray> seeds;
    for (int v = 0; v < kOld6Count; ++v) {
        for (TObjectType type : recordTypes()) {
            auto object = FindObjectRecordKind(type)->create(nullptr);
            object->SetObjectBounds(5, 5, 30, 12);
            const ReadingAt at{DesignerRevision::PhotoSheet, kOld6Versions[v]};
            seeds.push_back(
                QByteArray(1, char(v)) + QByteArray(1, char(type)) +
                bytesOf([&](ByteWriter &out) { WriteObject(out, contextOf(at, nullptr), *object); }));
        }
    }
    return seeds;
}

// A record read is drawn, and saves as a current record that reads back
// and writes the same bytes.
bool runOld6Record(const QByteArray &input)
{
    if (input.size() < 2)
        return false;
    const ReadingAt at{DesignerRevision::PhotoSheet,
                       kOld6Versions[static_cast<unsigned char>(input[0]) % kOld6Count]};
    TVLDesignerModel designer(nullptr, at.revision);
    ByteReader in(input.mid(2));
    std::unique_ptr<TVLGraphic> object;
    try {
        object = ReadOld6Object(in, contextOf(at, &designer),
                                static_cast<TObjectType>(static_cast<unsigned char>(input[1])));
    } catch (const RecordReadError &) {
        return false;
    }
    drawObject(*object);
    const RecordContext current = contextOf({DesignerRevision::PhotoSheet, 303}, &designer);
    const QByteArray saved = bytesOf([&](ByteWriter &out) { WriteObject(out, current, *object); });
    ByteReader again(saved);
    std::unique_ptr<TVLGraphic> reread;
    try {
        reread = ReadObject(again, current, object->ObjectType());
    } catch (const RecordReadError &) {
        throw FuzzFinding{"a record of the sixth format saves as a record that does not read back"};
    }
    if (!again.atEnd() || bytesOf([&](ByteWriter &out) { WriteObject(out, current, *reread); }) != saved)
        throw FuzzFinding{"a record of the sixth format saves as a record that reads back other"};
    return true;
}

// Input: a fifth-format header and its object records.  Seeds: a sheet of
// 2 by 7 labels holding a grouped rectangle and polyline, a rounded
// rectangle, a skipped record and a picture.
std::vector<QByteArray> old5FileSeeds()
{
    auto str5 = [](ByteWriter &out, const QByteArray &text) {
        out.writeInt32(text.size() + 1);
        out.writeBytes(text);
        out.writeUInt8(0);
    };
    auto record = [](ByteWriter &out, std::int32_t kind) {
        for (std::int32_t v : {100, 200, 400, 300, kind})
            out.writeInt32(v);
    };
    auto penAndBrush = [](ByteWriter &out) {
        out.writeBytes(QByteArray::fromHex("00008000"));
        out.writeInt32(5);
        out.writeBytes(QByteArray::fromHex("00ff0000"));
        out.writeInt32(2);
    };
    const QByteArray header = bytesOf([&](ByteWriter &out) {
        out.writeInt32(1);
        str5(out, "list.dat");
        str5(out, "");
        out.writeBytes(QByteArray(5, '\0'));
        str5(out, "desc");
        str5(out, "Address");
        out.writeInt32(2);
        out.writeInt32(7);
        for (std::int32_t v : {990, 380, 40, 155, 20, 0, 30, 255, 255, 0, 10, 10, 50, 50, 5})
            out.writeInt32(v);
        str5(out, "label description");
        out.writeInt32(0);
    });
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    samplepictures::filled(5, 3, Qt::darkGreen).convertToFormat(QImage::Format_Indexed8).save(&buffer, "BMP");
    const QByteArray records = bytesOf([&](ByteWriter &out) {
        record(out, 99);
        out.writeBytes(QByteArray(8, '\0'));
        out.writeInt32(2);
        record(out, 6);
        penAndBrush(out);
        record(out, 4);
        out.writeBytes(QByteArray(8, '\0'));
        out.writeInt32(3);
        out.writeInt32(3);
        for (std::int32_t v : {0, 0, 100, 0, 100, 100})
            out.writeInt32(v);
        record(out, 7);
        penAndBrush(out);
        out.writeInt32(40);
        out.writeInt32(40);
        record(out, 5);
        out.writeBytes(QByteArray(8, '\0'));
        out.writeInt32(1);
        out.writeBytes(QByteArray(12, '\0'));
        record(out, 10);
        out.writeBytes(QByteArray::fromHex("00000000"
                                           "66"
                                           "00"
                                           "00"
                                           "0000000000"));
        out.writeInt32(bmp.size() - 14);
        out.writeInt32(0);
        out.writeBytes(bmp.mid(14));
    });
    return {header + records};
}

// The photo-sheet program's designer, without label images (they have
// their own tests and cost time here).
std::unique_ptr<TVLDesignerModel> photoDesigner()
{
    auto designer = std::make_unique<TVLDesignerModel>();
    designer->LabelImages = false;
    designer->LayoutMode = 5;
    designer->ForcedLayoutMode = 5;
    return designer;
}

// What was read is drawn, and saves into a design that opens again.
bool runOld5File(const QByteArray &input)
{
    designLibState().Reset();
    ScriptedPrompterGuard prompts; // a label that cannot be read is told, not asked
    const auto designer = photoDesigner();
    designer->LiveCreation = true;
    ByteReader in(input);
    try {
        VLDOldFileStream::ReadSheetInfo(in, *designer);
    } catch (const RecordReadError &) {
        return false;
    }
    VLDOldFileStream::ReadRecords(in, *designer);
    QImage image(120, 80, QImage::Format_RGB32);
    Canvas canvas(&image);
    for (TVLGraphic *object : designer->Objects())
        object->Paint(canvas);
    CheckDesignReopens(*designer, photoDesigner, 303);
    designLibState().Reset();
    return true;
}

// Input: reading byte, header.
std::vector<QByteArray> sheetHeaderSeeds()
{
    std::vector<QByteArray> seeds;
    SheetInfoHeader h;
    h.ShapeLabelName = QStringLiteral("VELMORA 주소 24");
    h.Info.SheetWidth = 210;
    h.Info.SheetHeight = 297;
    h.Info.LabelRows = 3;
    h.Info.LabelCols = 8;
    h.Info.MixedLabelInfo.LABL_TYPE = QStringLiteral("1/2/");
    h.Data.DataFileName = QStringLiteral("list.csv");
    for (int r = 0; r < kReadingCount; ++r)
        seeds.push_back(QByteArray(1, char(r)) + bytesOf([&](ByteWriter &out) {
                            WriteSheetHeader(out, h, kReadings[r].version, kReadings[r].revision);
                        }));
    return seeds;
}

// A header read goes onto a designer; what a designer took is written back
// and reads the same.
bool runSheetHeader(const QByteArray &input)
{
    if (input.isEmpty())
        return false;
    const ReadingAt &at = kReadings[static_cast<unsigned char>(input[0]) % kReadingCount];
    designLibState().ReadVersion = at.version;
    TVLDesignerModel designer(nullptr, at.revision);
    designLibState().ReadVersion = at.version;
    ByteReader in(input.mid(1));
    try {
        ReadSheetInfo(in, designer);
    } catch (const RecordReadError &) {
        designLibState().Reset();
        return false;
    }
    const QByteArray first = bytesOf([&](ByteWriter &out) { WriteSheetInfo(out, designer); });
    SheetInfoHeader h;
    ByteReader again(first);
    ReadSheetHeader(again, h, at.version, at.revision);
    if (!again.atEnd() ||
        bytesOf([&](ByteWriter &out) { WriteSheetHeader(out, h, at.version, at.revision); }) != first)
        throw FuzzFinding{"a header written by the designer does not read back"};
    designLibState().Reset();
    return true;
}

// Input: a picture record body (kind byte first), read with the per-label
// product's calendar byte when the second byte is odd.
std::vector<QByteArray> pictureBlockSeeds()
{
    const QImage image = samplepictures::filled(9, 5, QColor(10, 200, 90));
    std::vector<QByteArray> seeds;
    for (const char *format : {"BMP", "ICO", "JPEG", "PNG"}) {
        const QByteArray bytes = samplepictures::encoded(image, format);
        PictureRecordBody body;
        body.Picture.Kind = format[0] == 'B'   ? StoredPictureKind::Bitmap
                            : format[0] == 'I' ? StoredPictureKind::Icon
                            : format[0] == 'J' ? StoredPictureKind::Jpeg
                                               : StoredPictureKind::Png;
        body.Picture.Bytes = bytes;
        seeds.push_back(bytesOf([&](ByteWriter &out) { WritePictureBody(out, RecordContext(), body); }));
    }
    return seeds;
}

bool runPictureBlock(const QByteArray &input)
{
    RecordContext context;
    if (input.size() > 1 && (input[1] & 1)) {
        context.sourceKind = 3;
        context.version = 250;
    }
    ByteReader in(input);
    PictureRecordBody body;
    try {
        body = ReadPictureBody(in, context);
    } catch (const StreamReadError &) {
        return false;
    }
    const QByteArray written = bytesOf([&](ByteWriter &out) { WritePictureBody(out, context, body); });
    ByteReader again(written);
    if (ReadPictureBody(again, context).Picture != body.Picture || !again.atEnd())
        throw FuzzFinding{"a picture block does not read back as written"};
    // The picture object's holder decodes it and stores it back unchanged.
    const Picture picture = PictureOf(body.Picture);
    picture.image();
    if (StoredPictureOf(picture) != body.Picture)
        throw FuzzFinding{"a picture read is not stored back as its bytes"};
    return true;
}

} // namespace

std::vector<FuzzTarget> recordFuzzTargets()
{
    return {{"objectrecords", objectRecordSeeds, runObjectRecord},
            {"sheetheader", sheetHeaderSeeds, runSheetHeader},
            {"pictureblocks", pictureBlockSeeds, runPictureBlock},
            {"old6records", old6RecordSeeds, runOld6Record},
            {"old5file", old5FileSeeds, runOld5File}};
}
