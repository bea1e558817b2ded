#pragma once

// Design files of the label designer's own formats, assembled as it laid
// them out: the signature line, the version word and layout byte, then
// headers and records from our writers where the layouts coincide, and
// the fifth format's records field by field.

#include "designlib/designer/files/sheetheader.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/image.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/records/objectrecords.h"
#include "designlib/objects/records/pictureblocks.h"
#include "designlib/objects/shapes.h"
#include "designlib/objects/tests/recordbytes.h"
#include "platform/core/bytestream.h"
#include "platform/graphics/tests/samplepictures.h"

#include <QByteArray>
#include <QList>
#include <array>
#include <vector>

namespace oldfiles {

inline constexpr char kVersion5[] = "VelmoraQuillMark 5.0 Design File";
inline constexpr char kVersion6[] = "VELMORA QUILL MARK 6 DESIGN FILE";
inline constexpr char kNative[] = "VELMORA QUILL MARK DESIGN FILE";

// The 46-byte signature line, blank-padded.
inline QByteArray signatureLine(const QByteArray &text)
{
    return text.leftJustified(46, ' ', true);
}

// 2 labels across and 3 down on a 100 × 100 mm paper, 40 × 25 mm each.
inline SheetInfoHeader sheetHeader()
{
    SheetInfoHeader h;
    h.ShapeSheetCode = QStringLiteral("P-6");
    h.ShapeLabelName = QStringLiteral("주소 6");
    h.Info.LabelName = h.ShapeLabelName;
    h.Info.LabelGubun = QStringLiteral("Cat");
    h.Info.SheetCode = QStringLiteral("P-6");
    h.Info.SheetWidth = 100;
    h.Info.SheetHeight = 100;
    h.Info.LabelRows = 2;
    h.Info.LabelCols = 3;
    h.Info.LeftMargin = h.Info.RightMargin = 10;
    h.Info.TopMargin = h.Info.BottomMargin = 12.5L;
    h.Info.ClipAdjustX = 0.5L;
    h.Info.ProtectCode = QStringLiteral("1234");
    h.Info.HoleStyle = TVLHoleStyle::hsNone;
    h.Info.LabelColor = clYellow;
    return h;
}

// A rectangle at (2, 3) and a label at (5, 6) on a designer's label shape,
// written as the items of an object stream at any version our writers know.
struct SourceDesign
{
    SourceDesign()
    {
        model.SetScreenDpi(96);
        model.Sheet().SetVisible(true);
        model.Sheet().SetWidth(40);
        model.Sheet().SetHeight(25);
        auto rect = std::make_unique<TVLRect>(&model);
        rect->SetObjectBounds(model.Sheet().LeftMM() + 2, model.Sheet().TopMM() + 3, 10, 4);
        model.AddObject(std::move(rect));
        auto label = std::make_unique<TVLLabel>(&model);
        label->SetObjectBounds(model.Sheet().LeftMM() + 5, model.Sheet().TopMM() + 6, 20, 5);
        label->SetCaption(QStringLiteral("옛 라벨"));
        model.AddObject(std::move(label));
    }
    // Type byte and record of each object, at the version.
    QByteArray items(std::uint16_t version, int count = 2)
    {
        return bytesOf([&](ByteWriter &out) {
            RecordContext context;
            context.version = version;
            context.designer = &model;
            for (int i = 0; i < count; ++i) {
                const TVLGraphic &object = *model.Objects()[i];
                out.writeUInt8(static_cast<std::uint8_t>(object.ObjectType()));
                VLDFileStream::WriteObject(out, context, object);
            }
        });
    }
    // An object stream: the version word, then the items.
    QByteArray stream(std::uint16_t version, int count = 2)
    {
        return bytesOf([&](ByteWriter &out) { out.writeUInt16(version); }) + items(version, count);
    }
    TVLDesignerModel model;
};

// int32 label number, int32 size, the bytes.
inline QByteArray labelBlock(std::int32_t label, const QByteArray &bytes)
{
    return bytesOf([&](ByteWriter &out) {
        out.writeInt32(label);
        out.writeInt32(static_cast<std::int32_t>(bytes.size()));
        out.writeBytes(bytes);
    });
}

// Signature line; CR LF; the version word (left out when version is below
// 100, as files without one have it); the layout byte from 200; the sheet
// header at the version; for the per-label modes two unused bytes; body.
inline QByteArray designFile(const char *signature, std::uint16_t version, std::uint8_t mode,
                             const QByteArray &body, DesignerRevision revision = DesignerRevision::PhotoSheet)
{
    return bytesOf([&](ByteWriter &out) {
        out.writeBytes(signatureLine(signature));
        out.writeBytes("\r\n", 2);
        if (version >= 100)
            out.writeUInt16(version);
        if (version >= 200)
            out.writeUInt8(mode);
        VLDFileStream::WriteSheetHeader(out, sheetHeader(), version, revision);
        if (mode >= 2 && mode <= 5)
            out.writeUInt16(0);
        out.writeBytes(body);
    });
}

// A JPEG of 8 × 6 pixels, blue unless said otherwise.
inline QByteArray sampleJpeg(const QColor &colour = Qt::blue)
{
    return samplepictures::encoded(samplepictures::filled(8, 6, colour), "jpeg");
}

// The sixth format's picture item (type byte and record) holding the JPEG
// (sampleJpeg() unless given) with the display options 24-bit, quarter
// scale.  Up to 130 the record starts with the absolute stream position
// where the JPEG's bytes end, which have no length of their own; recordAt
// is where the record (after its type byte) lies in the stream.  Later the
// JPEG is a block with its length.
inline QByteArray pictureItem6(TVLDesignerModel &model, std::uint16_t version, qint64 recordAt,
                               const QByteArray &jpeg = sampleJpeg())
{
    TVLImage image(&model);
    image.SetObjectBounds(model.Sheet().LeftMM() + 15, model.Sheet().TopMM() + 3, 8, 6);
    RecordContext context;
    context.version = version;
    context.designer = &model;
    const bool endPosition = version <= 130;
    QByteArray record = bytesOf([&](ByteWriter &out) {
        if (endPosition)
            out.writeInt32(0); // patched below
        VLDFileStream::WriteObjectBase(out, context, image);
        out.writeUInt8(4); // JPEG
        out.writeInt32(2); // sizing mode
        if (version >= 120)
            out.writeUInt8(0); // clip art
        if (!endPosition && version >= 222)
            out.writeUInt8(0); // calendar clip art
        if (endPosition)
            out.writeBytes(jpeg);
        else
            VLDFileStream::WritePictureBlock(out, jpeg);
    });
    if (endPosition)
        record.replace(0, 4, bytesOf([&](ByteWriter &out) {
                           out.writeInt32(static_cast<std::int32_t>(recordAt + record.size()));
                       }));
    record += QByteArray::fromHex("0002000000");
    return QByteArray(1, static_cast<char>(TObjectType::otImage)) + record;
}

// A sixth-format file of one design: the JPEG picture, then a rectangle.
inline QByteArray pictureDesign6(std::uint16_t version)
{
    SourceDesign source;
    const qint64 streamAt = designFile(kVersion6, version, 1, {}).size();
    const QByteArray word = bytesOf([&](ByteWriter &out) { out.writeUInt16(version); });
    return designFile(kVersion6, version, 1,
                      word + pictureItem6(source.model, version, streamAt + word.size() + 1) +
                          source.items(version, 1));
}

// --- designs of every kind of content in every label

// The label n of such a design holds a picture of its own colour, a
// rectangle and a text naming it; 0 names the common objects.
inline QColor labelColour(int n)
{
    return QColor::fromHsv(n * 50 % 360, 220, 200);
}
inline QString labelCaption(int n)
{
    return n == 0 ? QStringLiteral("공통 개체") : QStringLiteral("레이블 %1").arg(n);
}

// Label n's object stream at the version, as the sixth format holds it: the
// version word, the JPEG picture, the rectangle and the text of
// SourceDesign.  streamAt: where the stream lies in what is read, which a
// picture up to 130 records.
inline QByteArray pictureLabelStream6(std::uint16_t version, int n, qint64 streamAt = 0)
{
    SourceDesign source;
    static_cast<TVLLabel &>(*source.model.Objects()[1]).SetCaption(labelCaption(n));
    const QByteArray word = bytesOf([&](ByteWriter &out) { out.writeUInt16(version); });
    return word +
           pictureItem6(source.model, version, streamAt + word.size() + 1, sampleJpeg(labelColour(n))) +
           source.items(version);
}

// A sixth-format design in the layout: one design (1) holding label 1's
// objects, or the common objects and labels 1 to labels in blocks of their
// own (2 to 5, from version 200).
inline QByteArray pictureLabelsDesign6(std::uint16_t version, std::uint8_t layout, int labels = 6)
{
    if (layout == 1) {
        const qint64 streamAt = designFile(kVersion6, version, 1, {}).size();
        return designFile(kVersion6, version, 1, pictureLabelStream6(version, 1, streamAt));
    }
    QByteArray blocks;
    for (int n = 0; n <= labels; ++n)
        blocks += labelBlock(n, pictureLabelStream6(version, n));
    return designFile(kVersion6, version, layout, blocks);
}

// --- the fifth format

// A byte count including a NUL, the text, the NUL.
inline void str5(ByteWriter &out, const QByteArray &text)
{
    out.writeInt32(static_cast<std::int32_t>(text.size() + 1));
    out.writeBytes(text);
    out.writeUInt8(0);
}

// The bounds in tenths of a millimetre and the record kind.
inline void bounds5(ByteWriter &out, std::int32_t kind, std::array<std::int32_t, 4> b = {100, 200, 400, 300})
{
    for (std::int32_t v : b)
        out.writeInt32(v);
    out.writeInt32(kind);
}

// A polyline (kind 4) through the points, pen 3 tenths wide.
inline void polyline5(ByteWriter &out, const std::vector<std::array<std::int32_t, 2>> &points)
{
    bounds5(out, 4);
    out.writeBytes(QByteArray::fromHex("ff0000")); // RGB red
    out.writeBytes(QByteArray(5, '\0'));
    out.writeInt32(static_cast<std::int32_t>(points.size()));
    out.writeInt32(3);
    for (auto [x, y] : points) {
        out.writeInt32(x);
        out.writeInt32(y);
    }
}

// A rectangle (kind 6): bounds, pen, brush.
inline void rect5(ByteWriter &out)
{
    bounds5(out, 6);
    out.writeBytes(QByteArray::fromHex("000080"
                                       "00")); // pen colour, skipped byte
    out.writeInt32(5);                         // pen width
    out.writeBytes(QByteArray::fromHex("00ff00"
                                       "00")); // brush colour, mode
    out.writeInt32(0);                         // pattern
}

// A group marker (kind 99) over the next members.
inline void marker5(ByteWriter &out, std::int32_t members)
{
    bounds5(out, 99);
    out.writeBytes(QByteArray(8, '\0'));
    out.writeInt32(members);
}

// A text (kind 2) in black, left aligned, of 10 points: bounds, colour,
// the caption's length, the font as a LOGFONT, background, alignment, the
// caption and its NUL.
inline void text5(ByteWriter &out, const QByteArray &caption)
{
    bounds5(out, 2, {100, 500, 600, 700});
    out.writeBytes(QByteArray(3 + 5, '\0'));
    out.writeInt32(static_cast<std::int32_t>(caption.size()));
    out.writeInt32(-13); // height
    out.writeBytes(QByteArray(12, '\0'));
    out.writeInt32(400); // weight
    out.writeBytes(QByteArray(3 + 5, '\0'));
    out.writeBytes(QByteArray("Arial").leftJustified(32, '\0'));
    out.writeBytes(QByteArray::fromHex("ffffff"
                                       "80")); // background, transparent
    out.writeBytes(QByteArray(8, '\0'));
    out.writeInt32(0); // left aligned
    out.writeBytes(QByteArray(8, '\0'));
    out.writeBytes(caption);
    out.writeUInt8(0);
}

// A green bitmap of 8 × 6 pixels as a file; the fifth format holds it
// without the file header.
inline QByteArray sampleBitmap()
{
    return samplepictures::encoded(
        samplepictures::filled(8, 6, Qt::green).convertToFormat(QImage::Format_RGB888), "bmp");
}

// A picture (kind 10) holding a device-independent bitmap ('f').
inline void picture5(ByteWriter &out, const QByteArray &bitmapFile)
{
    const QByteArray dib = bitmapFile.mid(14);
    bounds5(out, 10, {700, 200, 900, 400});
    out.writeInt32(0);
    out.writeUInt8('f');
    out.writeBytes(QByteArray(7, '\0'));
    out.writeInt32(static_cast<std::int32_t>(dib.size()));
    out.writeInt32(0);
    out.writeBytes(dib);
}

// The fifth format's sheet header: no data link, 2 × 7 labels of
// 99 × 38 mm on A4.
inline void header5(ByteWriter &out, std::int32_t landscape = 0)
{
    out.writeInt32(0); // no data link
    str5(out, "desc");
    str5(out, "Address");
    out.writeInt32(2); // across
    out.writeInt32(7); // down
    for (std::int32_t v : {990, 380, 40, 155, 20, 0, 30, 255, 255, 0, 0, 0, 0, 0, 0})
        out.writeInt32(v);
    str5(out, "label description");
    out.writeInt32(landscape);
}

// The signature (32 bytes) and five more, the header at 37, eight unread
// bytes, the records.
inline QByteArray version5File(const QByteArray &records, const QByteArray &signature = kVersion5)
{
    return bytesOf([&](ByteWriter &out) {
        out.writeBytes(signature.leftJustified(37, ' ', true));
        header5(out);
        out.writeBytes(QByteArray(8, '\x5A'));
        out.writeBytes(records);
    });
}

// --- the hand-made older files, by name

struct HandMadeFile
{
    const char *name;
    QByteArray bytes;
    int objects;  // on the surface once opened (label 1 and the common ones)
    bool damaged; // opened as far as it could be read, and the user told
};

// Every hand-made file of the older formats the program opens through its
// container: the tests open each, and the fuzz loop starts from them.
inline std::vector<HandMadeFile> handMadeOlderFiles()
{
    std::vector<HandMadeFile> files;
    files.push_back({"fifth format, a group of a rectangle and a polyline, a rectangle",
                     version5File(bytesOf([](ByteWriter &out) {
                         marker5(out, 2);
                         rect5(out);
                         polyline5(out, {{0, 0}, {100, 0}, {100, 100}});
                         rect5(out);
                     })),
                     4, false});
    files.push_back({"fifth format stopping at a kind it does not know",
                     version5File(bytesOf([](ByteWriter &out) {
                         rect5(out);
                         bounds5(out, 12);
                         rect5(out);
                     })),
                     1, true});
    for (std::uint16_t version : {110, 150, 222})
        files.push_back({"sixth format, one design",
                         designFile(kVersion6, version, 1, SourceDesign().stream(version)), 2, false});
    files.push_back({"sixth format 120, a JPEG up to the end position", pictureDesign6(120), 2, false});
    files.push_back({"sixth format 222, a JPEG block", pictureDesign6(222), 2, false});
    files.push_back(
        {"sixth format 230 per label, a picture in every label", pictureLabelsDesign6(230, 2), 6, false});
    {
        SourceDesign source;
        const QByteArray word = bytesOf([](ByteWriter &out) { out.writeUInt16(222); });
        files.push_back({"sixth format per label",
                         designFile(kVersion6, 222, 2,
                                    labelBlock(0, source.stream(222, 1)) + labelBlock(1, source.stream(222)) +
                                        labelBlock(2, source.stream(222))),
                         3, false});
        // Type bytes without a record between the items are passed over.
        files.push_back({"sixth format per label, bytes of no kind between the records",
                         designFile(kVersion6, 222, 2,
                                    labelBlock(0, source.stream(222, 1)) +
                                        labelBlock(1, word + QByteArray::fromHex("03") +
                                                          source.items(222, 1) + QByteArray::fromHex("1011") +
                                                          source.items(222) + QByteArray::fromHex("16")) +
                                        labelBlock(2, source.stream(222))),
                         4, false});
        files.push_back({"sixth format cut short in a record",
                         designFile(kVersion6, 222, 1, source.stream(222).chopped(5)), 1, true});
    }
    return files;
}

} // namespace oldfiles
