// Icon and cursor files and the clipboard's bitmaps.

#include "album/icons/exicon.h"
#include "album/icons/iconblock.h"
#include "platform/core/bytestream.h"
#include "platform/core/savefile.h"

#include <QFile>
#include <limits>

namespace {

constexpr int kHeaderBytes = 6;
constexpr int kEntryBytes = 16;

struct Entry
{
    int width = 0;
    int height = 0;
    quint16 hotX = 0;
    qint16 hotY = 0;
    quint32 size = 0;
    quint32 offset = 0;
};

// Colour count and bits-per-pixel fields of a directory entry.
std::pair<int, int> entryDepth(TPixelFormat format)
{
    switch (format) {
    case TPixelFormat::pf1bit:
        return {2, 0};
    case TPixelFormat::pf4bit:
        return {16, 0};
    case TPixelFormat::pf8bit:
        return {0, 8};
    case TPixelFormat::pf15bit:
    case TPixelFormat::pf16bit:
        return {0, 16};
    case TPixelFormat::pf24bit:
        return {0, 24};
    case TPixelFormat::pf32bit:
        return {0, 32};
    }
    return {0, 0};
}

[[noreturn]] void cannotOpen(const char *what, const QString &fileName, const QString &reason)
{
    throw EIconGraphicError(EIconGraphicError::Kind::FileError,
                            QStringLiteral("%1 \"%2\". %3").arg(QLatin1String(what), fileName, reason));
}

} // namespace

void TExIconCursor::LoadFromStream(ByteReader &in)
{
    ReadImages(in, false);
}

void TExIconCursor::ReadImages(ByteReader &in, bool byName)
{
    QList<std::shared_ptr<TExIconImage>> images;
    try {
        const qint64 start = in.position();
        const qint64 available = in.remaining(); // the blocks are found by seeking
        if (available < kHeaderBytes)
            throw EIconGraphicError::invalidIcon();
        in.readUInt16(); // reserved
        const quint16 type = in.readUInt16();
        const quint16 count = in.readUInt16();
        if (byName && type != 2)
            throw EIconGraphicError::invalidCursor();
        if ((type == 1) != m_isIcon)
            throw EIconGraphicError::invalidIcon();
        if (!m_isIcon && type != 2)
            throw EIconGraphicError::invalidCursor();
        // An object always holds an image, and the directory must fit.
        if (count == 0 || kHeaderBytes + qint64(count) * kEntryBytes > available)
            throw EIconGraphicError::invalidIcon();

        std::vector<Entry> entries(count);
        qint64 total = 0;
        for (Entry &e : entries) {
            e.width = in.readUInt8();
            e.height = in.readUInt8();
            in.skip(2); // colour count, reserved
            e.hotX = in.readUInt16();
            e.hotY = in.readInt16();
            e.size = in.readUInt32();
            e.offset = in.readUInt32();
            if (!m_isIcon && (e.hotY < 0 || qint32(e.offset) < 0))
                throw EIconGraphicError::invalidCursor();
            // Each block lies inside the file, and together they are no
            // more than the file: no entry may make a reader copy the same
            // bytes over and over.
            total += e.size;
            if (qint64(e.offset) + e.size > available || total > available)
                throw EIconGraphicError::invalidIcon();
        }

        qint64 end = in.position() - start;
        for (size_t i = 0; i < entries.size(); ++i) {
            const Entry &e = entries[i];
            in.seek(start + e.offset);
            QByteArray block = in.readBytes(e.size);
            // A PNG image in place of a bitmap block (what current tools
            // write for large sizes) has no pixel format these images know:
            // the file is refused, naming that image.
            if (block.startsWith("\x89PNG"))
                throw EIconGraphicError(EIconGraphicError::Kind::InvalidGraphic,
                                        QString::fromLatin1(kInvalidPixelFormatText) +
                                            QStringLiteral("\n%1번째 이미지(%2 x %3)는 PNG 형식입니다.")
                                                .arg(i + 1)
                                                .arg(e.width ? e.width : 256)
                                                .arg(e.height ? e.height : 256));
            const IconBlockLayout layout = InspectIconBlock(block);
            WriteBlockUInt32(block, kIconHeaderSizeImageField, 0);
            // An odd header height holds the rows its half does: the block
            // says so from here on, on the clipboard and in a file saved.
            WriteBlockUInt32(block, kIconHeaderHeightField, quint32(2 * layout.height));
            auto image = std::make_shared<TExIconImage>(m_isIcon, e.width, e.height, layout.format);
            if (!m_isIcon) {
                image->Memory.resize(4);
                WriteBlockUInt32(image->Memory, 0, quint32(e.hotX) | quint32(quint16(e.hotY)) << 16);
            }
            image->Memory += block;
            images.append(std::move(image));
            end = std::max(end, qint64(e.offset) + e.size);
        }
        in.seek(start + end);
    } catch (const StreamReadError &) {
        throw EIconGraphicError::invalidIcon();
    }
    // Only a file read whole replaces the images.
    Images = std::move(images);
    Current = 0;
    emit changed();
}

void TExIconCursor::SaveToStream(ByteWriter &out) const
{
    if (Images.size() > std::numeric_limits<quint16>::max())
        throw EIconGraphicError::rangeError();
    QByteArray bytes;
    ByteWriter w(&bytes);
    w.writeUInt16(0);
    w.writeUInt16(m_isIcon ? 1 : 2);
    w.writeUInt16(quint16(Images.size()));
    QList<QByteArray> blocks;
    qint64 offset = kHeaderBytes + qint64(Images.size()) * kEntryBytes;
    for (const auto &image : Images) {
        if (!image)
            throw EIconGraphicError::invalidIcon();
        const QByteArray &memory = MemoryOf(*image);
        if (image->Width < 0 || image->Width > 255 || image->Height < 0 || image->Height > 255)
            throw EIconGraphicError::rangeError();
        if (!m_isIcon && memory.size() < 4)
            throw EIconGraphicError::invalidCursor();
        const auto [colours, bits] = entryDepth(image->PixelFormat);
        w.writeUInt8(quint8(image->Width));
        w.writeUInt8(quint8(image->Height));
        w.writeUInt8(quint8(colours));
        w.writeUInt8(0);
        if (m_isIcon) {
            w.writeUInt16(1); // planes
            w.writeUInt16(quint16(bits));
            blocks.append(memory);
        } else {
            // A cursor's entry carries the hotspot instead.
            w.writeUInt32(ReadBlockUInt32(memory, 0));
            blocks.append(memory.mid(4));
        }
        w.writeUInt32(quint32(blocks.last().size()));
        w.writeUInt32(quint32(offset));
        offset += blocks.last().size();
        if (offset > std::numeric_limits<quint32>::max())
            throw EIconGraphicError::rangeError();
    }
    for (const QByteArray &block : blocks)
        w.writeBytes(block);
    out.writeBytes(bytes);
}

void TExIconCursor::SaveToClipboardFormat(QString &format, QByteArray &data, TExPalette &palette) const
{
    const QByteArray block = MemoryOf(CurrentImage()).mid(m_isIcon ? 0 : 4);
    const IconBlockLayout layout = InspectIconBlock(block);
    data = block.left(layout.end);
    WriteBlockUInt32(data, kIconHeaderHeightField, quint32(layout.height));
    format = QString::fromLatin1(kClipboardDibFormat);
    palette.clear();
}

void TExIconCursor::LoadFromClipboardFormat(const QString &format, const QByteArray &data, const TExPalette &)
{
    if (format != QLatin1String(kClipboardDibFormat) || data.isEmpty())
        throw EIconGraphicError::invalidIcon();
    const IconBlockLayout layout = InspectIconBlock(data, IconBlockKind::ClipboardBitmap);
    if (layout.height > std::numeric_limits<qint32>::max() / 2)
        throw EIconGraphicError::invalidIcon();
    // The mask is taken when the data ends exactly after it; its rows are
    // padded to 32 bits as the colour rows are.
    const qint64 maskBytes = layout.maskRowBytes * layout.height;
    QByteArray block = data.left(layout.end);
    if (data.size() == layout.end + maskBytes)
        block += data.mid(layout.end);
    else
        block += QByteArray(maskBytes, '\0');
    WriteBlockUInt32(block, kIconHeaderHeightField, quint32(2 * layout.height));
    WriteBlockUInt32(block, kIconHeaderSizeImageField, 0);
    InspectIconBlock(block);

    const TExIconImage &current = CurrentImage();
    auto image = std::make_shared<TExIconImage>(m_isIcon, layout.width, layout.height, layout.format);
    if (!m_isIcon) // the hotspot stays
        image->Memory = current.Memory.size() >= 4 ? current.Memory.left(4) : QByteArray(4, '\0');
    image->Memory += block;
    ReplaceCurrent(std::move(image));
}

void TExCursor::LoadFromFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        cannotOpen("Cannot open file", fileName, file.errorString());
    ByteReader in(&file);
    ReadImages(in, true);
}

void TExCursor::SaveToFile(const QString &fileName) const
{
    QByteArray bytes;
    ByteWriter out(&bytes);
    SaveToStream(out);
    CheckedSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        cannotOpen("Cannot create file", fileName, file.errorString());
}
