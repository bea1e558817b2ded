// Fuzz target of the icon and cursor pictures: icon files, cursor files
// (from bytes and from a device) and the clipboard's bitmaps.  What is
// read is drawn, its palette made, and written again: writing what was
// read and reading it back must give the same bytes.

#include "album/icons/exicon.h"
#include "album/icons/iconblock.h"
#include "platform/core/bytestream.h"
#include "platform/graphics/canvas.h"
#include "tools/fuzz/targets.h"

#include <QBuffer>
#include <QImage>

namespace {

// Every TPixelFormat in declaration order, so fill leaves an object holding seven images.
constexpr TPixelFormat kFormats[] = {TPixelFormat::pf1bit,  TPixelFormat::pf4bit,  TPixelFormat::pf8bit,
                                     TPixelFormat::pf15bit, TPixelFormat::pf16bit, TPixelFormat::pf24bit,
                                     TPixelFormat::pf32bit};

// The first byte of an input picks how the rest is read.
enum class Reading : unsigned char { Icon, Cursor, CursorDevice, Clipboard, Count };

// Prepends the selector byte; runIcon reduces it modulo Count, so each seed takes exactly the
// reading it was made for.
QByteArray tagged(Reading reading, const QByteArray &bytes)
{
    return QByteArray(1, char(reading)) + bytes;
}

// Pixels on every fifth diagonal are magenta, the colour fill passes as transparent, so every seed
// image has both masked and unmasked pixels.
QImage pattern(int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            image.setPixel(x, y, (x + y) % 5 == 0 ? qRgb(255, 0, 255) : qRgb(x * 9, y * 7, (x * y) % 256));
    return image;
}

// One image of each depth, made by our own classes from a picture with a
// transparent colour.
void fill(TExIconCursor &object, int size)
{
    QList<std::shared_ptr<TExIconImage>> images;
    for (TPixelFormat format : kFormats) {
        // Each pass makes a lone fresh image of one format the current one, so Assign converts the
        // pattern into that depth; the images collected on the way become the object's images at
        // the end.
        object.Images = {std::make_shared<TExIconImage>(object.IsIcon(), size, size, format)};
        object.Current = 0;
        object.Assign(pattern(size), RGB(255, 0, 255));
        images.append(object.Images[0]);
    }
    object.Images = images;
    object.Current = 0;
}

QByteArray savedBytes(const TExIconCursor &object)
{
    QByteArray bytes;
    ByteWriter out(&bytes);
    object.SaveToStream(out);
    return bytes;
}

// For each of the sizes 16 and 20 this yields three stream seeds and, for each of the seven
// images, one clipboard seed. Even indices (1, 8, 16 and 32 bits) add one more seed without the
// mask. Both sizes have 4-byte mask rows: (20 + 31) / 32 * 4 = 4, so 4 * size bytes is the whole
// mask.
std::vector<QByteArray> iconSeeds()
{
    std::vector<QByteArray> seeds;
    TExIcon icon;
    TExCursor cursor;
    for (int size : {16, 20}) {
        fill(icon, size);
        fill(cursor, size);
        seeds.push_back(tagged(Reading::Icon, savedBytes(icon)));
        seeds.push_back(tagged(Reading::Cursor, savedBytes(cursor)));
        seeds.push_back(tagged(Reading::CursorDevice, savedBytes(cursor)));
        for (int i = 0; i < icon.Images.size(); ++i) {
            icon.Current = i;
            QString format;
            QByteArray data;
            TExPalette palette;
            icon.SaveToClipboardFormat(format, data, palette);
            seeds.push_back(tagged(Reading::Clipboard, data));
            if (i % 2 == 0) // without the mask
                seeds.push_back(tagged(Reading::Clipboard, data.left(data.size() - 4 * size)));
        }
    }
    return seeds;
}

// Draws every image and builds its palette, so decoding runs on each block that was read; Current
// is set back to 0 afterwards.
void drawAll(TExIconCursor &object)
{
    QImage target(48, 48, QImage::Format_RGB32);
    target.fill(Qt::white);
    Canvas canvas(&target);
    for (int i = 0; i < object.Images.size(); ++i) {
        object.Current = i;
        object.Draw(canvas, {0, 0, 48, 48});
        object.GetPalette();
    }
    object.Current = 0;
}

bool runIcon(const QByteArray &input)
{
    if (input.isEmpty())
        return false;
    // Any first byte maps to one of the four readings; for example 6 % 4 = 2 gives CursorDevice.
    const auto reading = Reading(quint8(input[0]) % quint8(Reading::Count));
    const QByteArray rest = input.mid(1);
    // Only the Icon reading makes a TExIcon; both cursor readings and the clipboard reading load
    // into a TExCursor.
    std::unique_ptr<TExIconCursor> object;
    if (reading == Reading::Icon)
        object = std::make_unique<TExIcon>();
    else
        object = std::make_unique<TExCursor>();
    try {
        switch (reading) {
        case Reading::Icon:
        case Reading::Cursor: {
            ByteReader in(rest);
            object->LoadFromStream(in);
            break;
        }
        // Same bytes as the Cursor reading, but read through a QIODevice, so the device-backed
        // reader is exercised as well.
        case Reading::CursorDevice: {
            QBuffer buffer;
            buffer.setData(rest);
            buffer.open(QIODevice::ReadOnly);
            ByteReader in(&buffer);
            object->LoadFromStream(in);
            break;
        }
        default:
            object->LoadFromClipboardFormat(QString::fromLatin1(kClipboardDibFormat), rest, {});
        }
    } catch (const EIconGraphicError &) {
        return false;
    }
    if (object->Images.isEmpty())
        throw FuzzFinding{"a file was taken without an image"};
    drawAll(*object);

    QByteArray first;
    try {
        // The first save of what was read; the round trip below needs it to be repeatable byte for
        // byte.
        first = savedBytes(*object);
    } catch (const EIconGraphicError &error) {
        // Only a size the directory cannot hold stops a save of what was read.
        if (error.kind() != EIconGraphicError::Kind::RangeError)
            throw FuzzFinding{"what was read cannot be written"};
        return true;
    }
    std::unique_ptr<TExIconCursor> again;
    // The reload uses the kind the loaded object reports, so an icon's bytes are read back as an
    // icon.
    if (object->IsIcon())
        again = std::make_unique<TExIcon>();
    else
        again = std::make_unique<TExCursor>();
    try {
        ByteReader in(first);
        again->LoadFromStream(in);
    } catch (const EIconGraphicError &) {
        throw FuzzFinding{"what was written does not read back"};
    }
    // Saving must be a fixed point after one pass: reading the saved bytes and saving again gives
    // the same bytes.
    if (savedBytes(*again) != first)
        throw FuzzFinding{"writing what was read back changes the bytes"};

    QString format;
    QByteArray data;
    TExPalette palette;
    object->SaveToClipboardFormat(format, data, palette);
    // The clipboard carries the block up to its mask's end.
    const TExIconImage &image = *object->Images[0];
    // A cursor's Memory holds four bytes before its block, which are kept along with the block up
    // to its mask's end.
    const qsizetype before = image.IsIcon ? 0 : 4;
    // Taken before the reload below, because LoadFromClipboardFormat replaces Images[0].
    const QByteArray memory = image.Memory.left(before + InspectIconBlock(image.Block()).end);
    object->LoadFromClipboardFormat(format, data, palette);
    if (object->Images[0]->Memory != memory)
        throw FuzzFinding{"the clipboard does not carry an image unchanged"};
    return true;
}

} // namespace

std::vector<FuzzTarget> iconFuzzTargets()
{
    // One target named "icons", with its seed generator and its runner.
    return {{"icons", iconSeeds, runIcon}};
}
