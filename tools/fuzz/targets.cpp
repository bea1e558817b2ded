/*
 * Builds the list of fuzz targets: each local target pairs a seed generator, which writes valid
 * inputs through the program's own writers or sample files, with a run function that reads a
 * mutated input, then draws or rewrites what was read and checks invariants. Where a reader can
 * throw StreamReadError or HexConversionError, the run function catches it and returns false as a
 * refusal; a broken invariant throws FuzzFinding instead. Several targets pick an object kind or
 * reader from the input's first byte modulo a fixed count, so their seeds put that selector byte
 * in front of the record. fuzzTargets assembles the local targets once and appends the targets
 * returned by the other target lists.
 */
#include "tools/fuzz/targets.h"

#include "appkit/common/streamstrings.h"
#include "designlib/designer/dialogs/mp3tracks.h"
#include "designlib/printengine/graphicobject.h"
#include "designlib/printengine/recordedpicture.h"
#include "designlib/printengine/shapes.h"
#include "designlib/printengine/tableshape.h"
#include "designlib/printengine/textobjects.h"
#include "platform/core/bytestream.h"
#include "platform/core/cp949.h"
#include "platform/core/inifile.h"
#include "platform/graphics/canvas.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/tests/samplemetafiles.h"
#include "platform/graphics/tests/samplepictures.h"
#include "platform/graphics/windowsmetafile.h"
#include "platform/imaging/limits.h"
#include "platform/imaging/tests/bigphotos.h"
#include "platform/media/mp3length.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace {

// Twelve kinds; runOldLayout indexes this array with the first input byte modulo its size, and
// oldLayoutSeeds writes each index as that byte, so the order here fixes what every old-layout
// seed means.
constexpr VLPTypeCode kKinds[] = {VLPTypeCode::Text,       VLPTypeCode::TextBox,  VLPTypeCode::Line,
                                  VLPTypeCode::Arrow,      VLPTypeCode::Ellipse,  VLPTypeCode::Rectangle,
                                  VLPTypeCode::RoundRect,  VLPTypeCode::GradRect, VLPTypeCode::Table,
                                  VLPTypeCode::ZipBarcode, VLPTypeCode::WordArt,  VLPTypeCode::Graphic};

const TVLPBrushRec kBrush{clRed, 1};
const TVLPPenRec kPen{clBlue, 0, 3};
const TVLPFont kFont{clGreen, QStringLiteral("굴림"), 11, FontBold | FontItalic};

// The fields no reader sets, given values that make drawing do real work:
// a table with fixed and free rows and columns, a gradient with many steps.
std::unique_ptr<TVLPBaseObject> makeObject(VLPTypeCode code)
{
    // VLPCreateObject may yield null for a code it does not know; the dynamic_casts below then
    // both give null and the null object is returned as is, which runValueList checks for.
    auto object = VLPCreateObject(static_cast<std::int32_t>(code));
    if (auto *table = dynamic_cast<TVLPTableShape *>(object.get())) {
        table->SetRowCount(3);
        table->SetColCount(2);
        table->Items.Row(0)->Fixed = true;
        table->Items.Row(0)->Size = 5;
        table->Items.Column(1)->Transparent = false;
    } else if (auto *gradient = dynamic_cast<TVLPGradRectShape *>(object.get())) {
        // Steps is set to the largest signed 32-bit value, so drawing the gradient gets the
        // largest step count this field can hold.
        gradient->Steps = 0x7FFFFFFF;
        gradient->EndColor = clBlue;
    }
    return object;
}

// Every object read is drawn at screen and printer resolution onto a small
// page, as a preview and a print job would.
void draw(TVLPBaseObject &object)
{
    // Each object is drawn twice, once per resolution, on a fresh white 160 by 160 image, so both
    // scale paths of Draw run on the same loaded state.
    for (int dpi : {96, 600}) {
        QImage image(160, 160, QImage::Format_RGB32);
        image.fill(Qt::white);
        Canvas canvas(&image);
        canvas.setDpi(dpi);
        canvas.setPageRect({0, 0, 160, 160});
        object.Draw(canvas, dpi, nullptr, QPoint(0, 0));
    }
}

// Draws a loaded WMF, EMF or recording onto a white 120 by 120 image through a plain QPainter,
// without the Canvas that draw uses.
void drawPicture(const MetafilePicture &picture)
{
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    picture.draw(painter, QRect(0, 0, 120, 120));
}

// Runs the given writer callback against a fresh byte array and returns what it wrote, so seeds
// can be built from the program's own SaveToStream and record writers.
QByteArray bytesOf(const std::function<void(ByteWriter &)> &write)
{
    QByteArray bytes;
    ByteWriter out(&bytes);
    write(out);
    return bytes;
}

void writeBox(ByteWriter &w)
{
    // Four 32-bit values that open most old records; oldLayout writes them before the brush, pen
    // or picture fields.
    for (std::int32_t v : {1000, 2000, 6000, 4000})
        w.writeInt32(v);
}
void writeBrush(ByteWriter &w)
{
    // Field order here, and in writeFont and writePen below, must match the order the old-layout
    // readers consume, or every later field of a seed is read out of place.
    w.writeInt32(kBrush.Color);
    w.writeUInt8(kBrush.Style);
}
void writeFont(ByteWriter &w)
{
    w.writeString(kFont.Name);
    w.writeInt32(kFont.Size);
    w.writeInt32(kFont.Color);
    w.writeUInt8(kFont.Style);
}
void writePen(ByteWriter &w)
{
    w.writeInt32(kPen.Color);
    w.writeUInt8(kPen.Style);
    w.writeInt32(kPen.Width);
}

QByteArray smallBitmapFile()
{
    // Produces bitmap bytes by saving a 3 by 2 graphic through SaveToStream, then dropping the
    // leading part.
    TVLPGraphicObject graphic;
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(qRgb(10, 200, 30));
    graphic.Bitmap = std::make_unique<QImage>(image);
    QByteArray bytes = bytesOf([&](ByteWriter &w) { graphic.SaveToStream(w); });
    ByteReader in(bytes);
    // Reads a 32-bit count and skips that many bytes, so position() then points past that count
    // and its bytes; the remainder is what the old Graphic record carries and what valueListSeeds
    // decodes as BMP.
    in.skip(in.readInt32());
    return bytes.mid(in.position());
}

// A recording of a few objects of different kinds, one of them a picture.
QByteArray sampleRecording()
{
    // A 120 by 90 recording at 96 dpi; toBytes gives the input runPictures feeds to
    // RecordedPicture::fromBytes when the selector byte picks case 2.
    RecordedPicture picture(QSize(120, 90), 96);
    for (VLPTypeCode code : {VLPTypeCode::Rectangle, VLPTypeCode::Line, VLPTypeCode::TextBox}) {
        auto object = makeObject(code);
        object->X1 = 100;
        object->Y1 = 200;
        // Whichever of the two casts matches decides the fields set: a simple shape gets a second
        // corner and a brush, a text box gets a second corner, a mixed-script text and a font.
        if (auto *shape = dynamic_cast<TVLPSimpleShape *>(object.get())) {
            shape->X2 = 2000;
            shape->Y2 = 1500;
            shape->Brush = kBrush;
        } else if (auto *text = dynamic_cast<TVLPTextBoxObject *>(object.get())) {
            text->X2 = 3000;
            text->Y2 = 2000;
            text->Text = QStringLiteral("가나 abc");
            text->Font = kFont;
        }
        picture.add(std::move(object));
    }
    auto graphic = std::make_unique<TVLPGraphicObject>();
    graphic->X2 = 1000;
    graphic->Y2 = 1000;
    graphic->Metafile = WindowsMetafile::fromBytes(samplemetafiles::redSquareWmf());
    picture.add(std::move(graphic));
    return picture.toBytes();
}

// Writes the old record layout that LoadFromOldStream reads for the given kind, without any
// selector byte.
QByteArray oldLayout(VLPTypeCode code)
{
    return bytesOf([code](ByteWriter &w) {
        switch (code) {
        // Text and WordArt share a layout that opens with two 32-bit values rather than the four
        // of writeBox.
        case VLPTypeCode::Text:
        case VLPTypeCode::WordArt:
            w.writeInt32(500);
            w.writeInt32(700);
            writeBrush(w);
            writeFont(w);
            w.writeString(QStringLiteral("글자 text"));
            break;
        case VLPTypeCode::TextBox:
            writeBox(w);
            writeBrush(w);
            writeFont(w);
            writePen(w);
            w.writeString(QStringLiteral("두 줄|text that wraps"));
            // The 32-bit value after the text is written as 1; the text itself holds a '|' between
            // its two parts.
            w.writeInt32(1);
            break;
        case VLPTypeCode::Line:
        case VLPTypeCode::Arrow:
            writeBox(w);
            writePen(w);
            break;
        case VLPTypeCode::Graphic:
            writeBox(w);
            // A 1 before the bitmap bytes here, while pictureSeeds writes 0 before metafile bytes,
            // so both branches of the Graphic reader get a seed.
            w.writeUInt8(1);
            w.writeBytes(smallBitmapFile());
            break;
        // Ellipse, Rectangle, RoundRect, GradRect, Table and ZipBarcode all take this box, brush
        // and pen layout.
        default:
            writeBox(w);
            writeBrush(w);
            writePen(w);
            break;
        }
    });
}

// Old layout: the first byte picks the kind, the rest is its record.
std::vector<QByteArray> oldLayoutSeeds()
{
    std::vector<QByteArray> seeds;
    // Index i as the selector byte maps back to kKinds[i] through runOldLayout's modulo, e.g. byte
    // 8 gives 8 % 12 = 8, the Table kind.
    for (std::size_t i = 0; i < std::size(kKinds); ++i)
        seeds.push_back(QByteArray(1, static_cast<char>(i)) + oldLayout(kKinds[i]));
    // The table record that once overflowed the row arithmetic.
    seeds.push_back(QByteArray::fromHex("08000000000000008000000000ffffff7fffffff0000000000000001000000"));
    return seeds;
}

bool runOldLayout(const QByteArray &input)
{
    // An empty input has no selector byte and is refused.
    if (input.isEmpty())
        return false;
    // Any byte value works as a selector: byte 13 gives 13 % 12 = 1, a TextBox.
    auto object = makeObject(kKinds[static_cast<unsigned char>(input[0]) % std::size(kKinds)]);
    ByteReader in(input.mid(1));
    try {
        // Only StreamReadError counts as a refusal; any other exception from reading or drawing
        // leaves the run and is reported.
        object->LoadFromOldStream(in);
    } catch (const StreamReadError &) {
        return false;
    }
    draw(*object);
    return true;
}

// Value lists: each kind written by its own SaveToStream.
std::vector<QByteArray> valueListSeeds()
{
    std::vector<QByteArray> seeds;
    for (VLPTypeCode code : kKinds) {
        auto object = makeObject(code);
        // The graphic gets a non-empty area and a bitmap decoded from the BMP bytes before its old
        // record is loaded.
        if (auto *graphic = dynamic_cast<TVLPGraphicObject *>(object.get())) {
            graphic->X2 = 3000;
            graphic->Y2 = 3000;
            graphic->Bitmap = std::make_unique<QImage>(QImage::fromData(smallBitmapFile(), "BMP"));
        }
        ByteReader in(oldLayout(code));
        // Outside any try: a record written by oldLayout that its own reader refuses makes seed
        // building throw rather than give a broken seed.
        object->LoadFromOldStream(in);
        seeds.push_back(bytesOf([&](ByteWriter &w) { object->SaveToStream(w); }));
    }
    return seeds;
}

bool runValueList(const QByteArray &input)
{
    ByteReader in(input);
    try {
        TVLPExtValueList values;
        values.ReadFrom(in);
        // The kind comes from the value list itself, so a value list naming an unknown type code
        // ends here with false.
        auto object = makeObject(static_cast<VLPTypeCode>(values.FindInt(VLPKey::TypeCode)));
        if (!object)
            return false;
        object->LoadFromValues(values);
        // A graphic's picture follows the value list in the same stream, so it must be read after
        // ReadFrom has consumed the list.
        if (auto *graphic = dynamic_cast<TVLPGraphicObject *>(object.get()))
            graphic->LoadPictureFrom(in);
        draw(*object);
        return true;
    } catch (const StreamReadError &) {
        return false;
    }
}

// Pictures: the first byte picks the reader (0 a graphic object's old
// record, 1 WMF/EMF bytes, 2 a recording), the rest is its input.
std::vector<QByteArray> pictureSeeds()
{
    // The recording is used twice: wrapped as a graphic's metafile bytes and, under selector 2, on
    // its own.
    const QByteArray wmf = samplemetafiles::redSquareWmf();
    const QByteArray emf = samplemetafiles::redSquareEmf();
    const QByteArray recording = sampleRecording();
    const auto graphicRecord = [](const QByteArray &metafile) {
        return bytesOf([&](ByteWriter &w) {
            writeBox(w);
            w.writeUInt8(0);
            w.writeStringBytes(metafile);
        });
    };
    // Selector bytes 0, 1 and 2 match runPictures's modulo 3; case 0 gets both the bitmap and the
    // metafile form of a graphic record.
    return {
        QByteArray(1, 0) + oldLayout(VLPTypeCode::Graphic),
        QByteArray(1, 0) + graphicRecord(wmf),
        QByteArray(1, 0) + graphicRecord(recording),
        QByteArray(1, 1) + wmf,
        QByteArray(1, 1) + emf,
        QByteArray(1, 1) + wmf.mid(22), // without the placeable header
        QByteArray(1, 2) + recording,
    };
}

// A design's picture: the first byte picks the kind, the rest is the file.
std::vector<QByteArray> designPictureSeeds()
{
    const QImage image = samplepictures::filled(24, 16, Qt::red);
    // Encodes the same 24 by 16 red image in each raster format, so the seeds differ only in the
    // format.
    const auto encoded = [&image](const char *format) { return samplepictures::encoded(image, format); };
    const auto seed = [](PictureKind kind, const QByteArray &bytes) {
        return QByteArray(1, static_cast<char>(kind)) + bytes;
    };
    return {
        seed(PictureKind::Bitmap, encoded("bmp")),
        seed(PictureKind::Icon, encoded("ico")),
        seed(PictureKind::Metafile, samplemetafiles::redSquareEmf()),
        seed(PictureKind::Jpeg, encoded("jpeg")),
        seed(PictureKind::Png, encoded("png")),
        seed(PictureKind::Gif, samplepictures::redGif()),
        // A frame too large to decode whole: the shrinking decoder's way.
        seed(PictureKind::Jpeg, imaging::test::jpegClaiming(8000, 5000)),
    };
}

bool runDesignPicture(const QByteArray &input)
{
    if (input.isEmpty())
        return false;
    const QByteArray rest = input.mid(1);
    // The selector is taken modulo 7, e.g. byte 9 selects kind 2.
    const auto kind = static_cast<PictureKind>(static_cast<unsigned char>(input[0]) % 7);
    const Picture picture = Picture::fromBytes(kind, rest);
    QImage target(120, 120, QImage::Format_RGB32);
    target.fill(Qt::white);
    {
        Canvas canvas(&target);
        picture.draw(canvas, {0, 0, 120, 120});
    }
    // Whatever the decoder does, the picture must keep the exact bytes it was given.
    if (picture.bytes() != rest)
        throw FuzzFinding{"a picture changed the bytes it keeps"};
    const QSize size = picture.size();
    // Checked after drawing, so the size is the one decoding actually settled on.
    if (size.width() > imaging::kMaxSide || size.height() > imaging::kMaxSide)
        throw FuzzFinding{"a picture passed the size limit"};
    const QImage pixels = picture.image();
    // The product is formed in 64 bits, since two sides such as 50000 by 50000 give 2.5 billion,
    // past the range of int.
    if (static_cast<qint64>(pixels.width()) * pixels.height() > Picture::MaxDecodedPixels)
        throw FuzzFinding{"a picture holds more pixels than it decodes with"};
    // True only when the bytes gave a picture that is neither empty nor marked damaged.
    return !picture.isEmpty() && !picture.isDamaged();
}

bool runPictures(const QByteArray &input)
{
    if (input.isEmpty())
        return false;
    const QByteArray rest = input.mid(1);
    try {
        // Byte 4 gives 4 % 3 = 1, the metafile reader.
        switch (static_cast<unsigned char>(input[0]) % 3) {
        case 0: {
            TVLPGraphicObject graphic;
            ByteReader in(rest);
            graphic.LoadFromOldStream(in);
            draw(graphic);
            // The record was taken only if it yielded a bitmap or a metafile.
            return graphic.Bitmap || graphic.Metafile;
        }
        case 1:
            // fromBytes reports bytes it does not accept as an empty result, which counts as a
            // refusal here.
            if (const auto picture = WindowsMetafile::fromBytes(rest)) {
                drawPicture(*picture);
                return true;
            }
            return false;
        // Only value 2 reaches here.
        default:
            drawPicture(*RecordedPicture::fromBytes(rest));
            return true;
        }
    } catch (const StreamReadError &) {
        return false;
    }
}

// INI: read every value, write one back and a new one, read again: what
// was written must read back, and every line a write does not write keeps
// its bytes.
std::vector<QByteArray> iniSeeds()
{
    QFile fixture(QStringLiteral(VL_SOURCE_DIR "/platform/core/tests/data/catalogue.ini"));
    fixture.open(QIODevice::ReadOnly);
    // Next to the fixture: a seed with CR line ends, a stray CR, a last line without a break and
    // non-ASCII key bytes, and one with two sections whose names differ only in case, each holding
    // the same key.
    return {fixture.readAll(), QByteArray("[S]\r\nk\xA2\xE8=v\r\nx=1\r\r\n; end\r"),
            QByteArray("[A]\nname = '값'\n[a]\nname=2")};
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // An unreadable file gives an empty array, which oneStretchChanged then compares against the
    // input.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// after differs from before in one stretch of lines at most, where before
// holds no more than `removed` lines (a value rewritten in place); every
// other line keeps its bytes, but a last line without a break may gain the
// line end the lines after it need.
bool oneStretchChanged(const QByteArray &before, const QByteArray &after, qsizetype removed)
{
    // Splitting on '\n' leaves each line's '\r', if any, in place, so the comparison is
    // byte-exact; a text ending in '\n' gives a last empty element.
    const QList<QByteArray> a = before.split('\n');
    const QList<QByteArray> b = after.split('\n');
    const bool openEnd = !before.endsWith('\n');
    const auto same = [&](qsizetype i, qsizetype j) {
        // Only the last line of an unterminated text may match a line that added '\r', e.g. before
        // "k=v" and after "k=v\r\n[Fuzz]\r\n…": b[0] is "k=v\r", so it counts as unchanged.
        return a[i] == b[j] || (openEnd && i + 1 == a.size() && b[j] == a[i] + '\r');
    };
    qsizetype head = 0;
    while (head < a.size() && head < b.size() && same(head, head))
        ++head;
    qsizetype tail = 0;
    // The tail is bounded by what head left on both sides, so the same line is never counted as
    // both head and tail.
    while (tail < a.size() - head && tail < b.size() - head && same(a.size() - 1 - tail, b.size() - 1 - tail))
        ++tail;
    // Trace: before "a\nb\nc\n" is [a,b,c,""], after "a\nX\nc\n" is [a,X,c,""]; head 1, tail 2,
    // leaving 4 − 1 − 2 = 1 changed line, allowed when removed is 1.
    return a.size() - head - tail <= removed;
}

bool runIni(const QByteArray &input)
{
    // One directory for the whole run; every call rewrites the same file.
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fuzz.ini"));
    {
        // The scope closes the file before IniFile opens the path, so IniFile sees all of the
        // input; Truncate removes a longer earlier input's tail.
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(input);
    }
    IniFile ini(path);
    QString section;
    QString key;
    // Every value is read as string, integer and float; the first key met is the one rewritten
    // below.
    for (const QString &s : ini.sections()) {
        for (const QString &k : ini.keys(s)) {
            ini.readString(s, k);
            ini.readInteger(s, k);
            ini.readFloat(s, k);
            if (key.isEmpty()) {
                section = s;
                key = k;
            }
        }
    }
    // Each write keeps every line it does not write.
    const QString value = QStringLiteral("새 값 1");
    // Nothing is rewritten when the input holds no key or writeString reports failure; then no
    // line of the input may change at all.
    const bool wroteOld = !key.isEmpty() && ini.writeString(section, key, value);
    const QByteArray afterOld = fileBytes(path);
    if (!oneStretchChanged(input, afterOld, wroteOld ? 1 : 0))
        throw FuzzFinding{"a value written changed another line"};
    const bool wroteNew = ini.writeString(QStringLiteral("Fuzz"), QStringLiteral("added"), value);
    // Adding a key may only insert lines: removed is 0.
    if (!oneStretchChanged(afterOld, fileBytes(path), 0))
        throw FuzzFinding{"a key added changed another line"};
    // A second IniFile opened on the path checks what reached the file.
    const IniFile again(path);
    if (wroteOld && again.readString(section, key) != value)
        throw FuzzFinding{"a value written under an existing key does not read back"};
    if (wroteNew && again.readString(QStringLiteral("Fuzz"), QStringLiteral("added")) != value)
        throw FuzzFinding{"a new key does not read back"};
    // True only when an existing key was rewritten.
    return wroteOld;
}

// CP949: every decoded text encodes to the byte count the helper gives, and
// a text without unmappable characters decodes back to itself.
std::vector<QByteArray> cp949Seeds()
{
    return {encodeCp949(QStringLiteral("굴림 돋움 바탕 Arial 똠방각하 ①②")), QByteArray::fromHex("A2E841B1"),
            QByteArray::fromHex("8C63C941FE")};
}

bool runCp949(const QByteArray &input)
{
    int invalid = 0;
    // invalid receives how many byte sequences could not be decoded.
    const QString text = decodeCp949(input, &invalid);
    // Each undecodable sequence must become exactly one U+FFFD, no more and no less.
    if (invalid != text.count(QChar(0xFFFD)))
        throw FuzzFinding{"the invalid count differs from the replacement characters"};
    int unmappable = 0;
    const QByteArray bytes = encodeCp949(text, &unmappable);
    // cp949ByteLength must agree with the encoder even for unmappable characters.
    if (cp949ByteLength(text) != bytes.size())
        throw FuzzFinding{"the byte length differs from the encoded size"};
    // A round trip is required only when every character could be encoded.
    if (unmappable == 0 && decodeCp949(bytes) != text)
        throw FuzzFinding{"a text does not survive encoding and decoding"};
    // True when every byte of the input decoded.
    return invalid == 0;
}

// Stream strings and hex texts, as design files and settings hold them.
std::vector<QByteArray> streamStringSeeds()
{
    QByteArray bytes;
    ByteWriter w(&bytes);
    WriteStreamString(w, QStringLiteral("사진 라벨"));
    WriteStreamString(w, QString());
    WriteStreamString(w, QStringLiteral("plain"));
    return {bytes, ScrambleToHex(QByteArray("secret \x01\xFF"), 0x1234).toLatin1()};
}

bool runStreamStrings(const QByteArray &input)
{
    ByteReader in(input);
    bool whole = true;
    try {
        // Reads strings back to back until the input ends; a partial string at the end throws and
        // marks the input as not whole.
        while (!in.atEnd())
            ReadStreamString(in);
    } catch (const StreamReadError &) {
        whole = false;
    }
    const QString hex = QString::fromLatin1(input);
    try {
        // The key comes from the input size, truncated to 16 bits: a size of 10 gives 79190,
        // stored as 79190 − 65536 = 13654.
        const auto key = static_cast<std::uint16_t>(input.size() * 7919);
        const QByteArray plain = DescrambleHex(hex, key);
        // HexConversionError from any of these calls is a refusal; FuzzFinding is not caught and
        // leaves the run.
        if (DescrambleHex(ScrambleToHex(plain, key), key) != plain)
            throw FuzzFinding{"scrambling does not undo descrambling"};
        HexToBytes(hex);
    } catch (const HexConversionError &) {
    }
    return whole;
}

// MP3 files of a track list: the version 1 tag and the playing time, both
// read from a file.
std::vector<QByteArray> mp3Seeds()
{
    // Three silent MPEG-1 layer III frames (128 kbit/s, 44.1 kHz) and a tag.
    QByteArray frame = QByteArray::fromHex("FFFB9000");
    // Pads each frame to 417 bytes, the length 144 × 128000 / 44100 gives when rounded down.
    frame += QByteArray(417 - frame.size(), '\0');
    QByteArray tag(128, '\0');
    tag.replace(0, 3, "TAG");
    // Two Hangul syllables take two CP949 bytes each, so replacing 4 bytes keeps the tag at 128
    // bytes.
    tag.replace(3, 4, encodeCp949(QStringLiteral("봄날")));
    tag.replace(33, 6, "Artist");
    // One seed with frames before the tag and one with the tag alone, giving a file with no
    // playing time.
    return {frame.repeated(3) + tag, tag};
}

bool runMp3(const QByteArray &input)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath("track.mp3");
    QFile file(path);
    // A file not written whole is refused before any reader runs.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input) != input.size())
        return false;
    file.close();
    const ID3v1Tag tag = ReadID3v1(path, QStringLiteral("track"));
    // ID3v1 title and artist fields are 30 bytes each, so no decoded field may encode longer.
    if (cp949ByteLength(tag.Title) > 30 || cp949ByteLength(tag.Artist) > 30)
        throw FuzzFinding{"a tag field is longer than its 30 bytes"};
    const std::int64_t length = Mp3LengthMs(path);
    if (length < 0)
        throw FuzzFinding{"a negative playing time"};
    // True when a playing time was found.
    return length > 0;
}

} // namespace

const std::vector<FuzzTarget> &fuzzTargets()
{
    // Built once on first call; the local targets come first, then each other list is appended in
    // the order below.
    static const std::vector<FuzzTarget> targets = [] {
        std::vector<FuzzTarget> all = {
            {"oldlayout", oldLayoutSeeds, runOldLayout},
            {"valuelist", valueListSeeds, runValueList},
            {"pictures", pictureSeeds, runPictures},
            {"designpictures", designPictureSeeds, runDesignPicture},
            {"ini", iniSeeds, runIni},
            {"cp949", cp949Seeds, runCp949},
            {"streamstrings", streamStringSeeds, runStreamStrings},
            {"mp3", mp3Seeds, runMp3},
        };
        for (const FuzzTarget &target : recordFuzzTargets())
            all.push_back(target);
        for (const FuzzTarget &target : streamFuzzTargets())
            all.push_back(target);
        for (const FuzzTarget &target : containerFuzzTargets())
            all.push_back(target);
        for (const FuzzTarget &target : catalogueFuzzTargets())
            all.push_back(target);
        for (const FuzzTarget &target : exifFuzzTargets())
            all.push_back(target);
        for (const FuzzTarget &target : oldFileFuzzTargets())
            all.push_back(target);
        for (const FuzzTarget &target : netFuzzTargets())
            all.push_back(target);
        for (const FuzzTarget &target : iconFuzzTargets())
            all.push_back(target);
        for (const FuzzTarget &target : albumFuzzTargets())
            all.push_back(target);
        for (const FuzzTarget &target : albumThumbnailFuzzTargets())
            all.push_back(target);
        for (const FuzzTarget &target : designFileFuzzTargets())
            all.push_back(target);
        // These three lists are appended in their own order, before the album resource targets.
        for (const auto &more : {updateListFuzzTargets(), settingsFuzzTargets(), pendingListFuzzTargets()})
            for (const FuzzTarget &target : more)
                all.push_back(target);
        for (const FuzzTarget &target : albumResourceFuzzTargets())
            all.push_back(target);
        return all;
    }();
    return targets;
}
