/*
 * Reads and writes little-endian binary values over an in-memory buffer or a QIODevice, including
 * 32-bit-length-prefixed strings in UTF-8 or CP949 and 10-byte extended floats. ByteSlice lets an
 * in-memory reader hand out sub-ranges that share one buffer instead of copying it. Every read
 * either delivers all the bytes asked for or throws StreamReadError naming the count, the position
 * and what was left. A device write that falls short throws StreamWriteError.
 */
#include "platform/core/bytestream.h"

#include "platform/core/cp949.h"

#include <QIODevice>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <string>

namespace {

// A sequential device gives no size, so a large count is read in pieces and
// memory grows only with bytes that really arrive.
constexpr qint64 kChunk = 64 * 1024;

template <typename T> T fromLE(const char *p)
{
    return qFromLittleEndian<T>(p);
}

template <typename T> void toLE(T v, char *p)
{
    qToLittleEndian<T>(v, p);
}

} // namespace

ByteSlice::ByteSlice(QByteArray bytes) : m_buffer(std::move(bytes)), m_view(m_buffer) {}

ByteSlice::ByteSlice(QByteArray buffer, qsizetype at, qsizetype count) : m_buffer(std::move(buffer))
{
    // Out-of-range values are clamped, not refused: a 10-byte buffer with at 8 and count 5 gives a
    // 2-byte slice.
    at = std::clamp<qsizetype>(at, 0, m_buffer.size());
    count = std::clamp<qsizetype>(count, 0, m_buffer.size() - at);
    // The whole buffer is shared as it is; a part is a view of it.
    m_view = at == 0 && count == m_buffer.size() ? m_buffer
                                                 : QByteArray::fromRawData(m_buffer.constData() + at, count);
}

ByteSlice ByteSlice::slice(qsizetype at, qsizetype count) const
{
    at = std::clamp<qsizetype>(at, 0, size());
    count = std::clamp<qsizetype>(count, 0, size() - at);
    // The view's offset inside the shared buffer is added to at, so a slice of a slice still
    // addresses the original buffer. A view starting at 4, sliced with (2, 3), covers bytes 6 to
    // 8.
    return ByteSlice(m_buffer, m_view.constData() - m_buffer.constData() + at, count);
}

ByteReader::ByteReader(QByteArray data) : m_data(std::move(data)) {}

ByteReader::ByteReader(ByteSlice data) : m_data(std::move(data)) {}

ByteReader::ByteReader(QIODevice *device) : m_device(device) {}

qint64 ByteReader::position() const
{
    return m_device ? m_device->pos() : m_pos;
}

qint64 ByteReader::remaining() const
{
    if (!m_device)
        return m_data.size() - m_pos;
    if (m_device->isSequential())
        return -1;
    // A sequential device reports -1 for unknown. Otherwise the result is the bytes between
    // position and size, never negative.
    return qMax<qint64>(0, m_device->size() - m_device->pos());
}

bool ByteReader::atEnd() const
{
    return m_device ? m_device->atEnd() : m_pos >= m_data.size();
}

void ByteReader::fail(const char *what, qint64 wanted) const
{
    throw StreamReadError(std::string("stream read error: ") + what + " (" + std::to_string(wanted) +
                          " bytes wanted at position " + std::to_string(position()) + ", " +
                          std::to_string(remaining()) + " left)");
}

void ByteReader::seek(qint64 pos)
{
    if (m_device) {
        // Sequential devices cannot seek at all. Seeking exactly to the end is allowed.
        if (m_device->isSequential() || pos < 0 || pos > m_device->size() || !m_device->seek(pos))
            fail("seek outside the data", pos);
        return;
    }
    if (pos < 0 || pos > m_data.size())
        fail("seek outside the data", pos);
    m_pos = pos;
}

void ByteReader::skip(qint64 count)
{
    if (count < 0)
        fail("negative count", count);
    // A sequential device is skipped by reading into a 4 KiB scratch buffer, so skipping past its
    // end throws a short read like any other read.
    if (m_device && m_device->isSequential()) {
        char buf[4096];
        while (count > 0) {
            const qint64 n = qMin<qint64>(count, sizeof buf);
            readExact(buf, n);
            count -= n;
        }
        return;
    }
    if (count > remaining())
        fail("short read", count);
    seek(position() + count);
}

void ByteReader::readExact(char *dst, qint64 count)
{
    if (count < 0)
        fail("negative count", count);
    if (!m_device) {
        if (count > m_data.size() - m_pos)
            fail("short read", count);
        std::memcpy(dst, m_data.view().constData() + m_pos, static_cast<size_t>(count));
        m_pos += count;
        return;
    }
    // On a random-access device, a count beyond what remains fails before anything is read.
    if (!m_device->isSequential() && count > remaining())
        fail("short read", count);
    qint64 done = 0;
    while (done < count) {
        const qint64 n = m_device->read(dst + done, count - done);
        // A read of 0 bytes waits up to 30 seconds for more data. An error, or a wait that fails
        // or times out, throws with the full count wanted.
        if (n <= 0 && !(n == 0 && m_device->waitForReadyRead(30000)))
            fail("short read", count);
        done += qMax<qint64>(0, n);
    }
}

std::int8_t ByteReader::readInt8()
{
    return static_cast<std::int8_t>(readUInt8());
}

std::uint8_t ByteReader::readUInt8()
{
    char c;
    readExact(&c, 1);
    return static_cast<std::uint8_t>(c);
}

std::int16_t ByteReader::readInt16()
{
    char b[2];
    readExact(b, 2);
    return fromLE<std::int16_t>(b);
}

std::uint16_t ByteReader::readUInt16()
{
    char b[2];
    readExact(b, 2);
    return fromLE<std::uint16_t>(b);
}

std::int32_t ByteReader::readInt32()
{
    char b[4];
    readExact(b, 4);
    return fromLE<std::int32_t>(b);
}

std::uint32_t ByteReader::readUInt32()
{
    char b[4];
    readExact(b, 4);
    return fromLE<std::uint32_t>(b);
}

std::int64_t ByteReader::readInt64()
{
    char b[8];
    readExact(b, 8);
    return fromLE<std::int64_t>(b);
}

double ByteReader::readDouble()
{
    // The eight bytes are copied bit for bit into the double, not converted as a number.
    const std::uint64_t bits = static_cast<std::uint64_t>(readInt64());
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

Extended ByteReader::readExt()
{
    unsigned char b[10];
    readExact(reinterpret_cast<char *>(b), 10);
    return DecodeExtended(b);
}

QByteArray ByteReader::readBytes(qint64 count)
{
    if (count < 0)
        fail("negative count", count);
    const qint64 left = remaining();
    // With a known remaining size, the whole result is allocated once after the length check.
    if (left >= 0) {
        if (count > left)
            fail("short read", count);
        QByteArray out(count, Qt::Uninitialized);
        readExact(out.data(), count);
        return out;
    }
    QByteArray out;
    while (out.size() < count) {
        const qint64 n = qMin(kChunk, count - out.size());
        const qsizetype at = out.size();
        out.resize(at + n);
        readExact(out.data() + at, n);
    }
    return out;
}

ByteSlice ByteReader::readSlice(qint64 count)
{
    // A device reader copies the bytes. Only an in-memory reader returns a view sharing its
    // buffer.
    if (m_device)
        return ByteSlice(readBytes(count));
    if (count < 0)
        fail("negative count", count);
    if (count > remaining())
        fail("short read", count);
    ByteSlice out = m_data.slice(m_pos, count);
    m_pos += count;
    return out;
}

QByteArray ByteReader::readStringBytes()
{
    // A string is a little-endian int32 byte count followed by that many bytes, with no
    // terminator.
    const std::int32_t count = readInt32();
    if (count < 0)
        fail("negative string length", count);
    return readBytes(count);
}

QString ByteReader::readString()
{
    if (m_text == StreamText::Utf8)
        return QString::fromUtf8(readStringBytes());
    return decodeCp949(readStringBytes());
}

ByteWriter::ByteWriter(QByteArray *target) : m_target(target) {}

ByteWriter::ByteWriter(QIODevice *device) : m_device(device) {}

qint64 ByteWriter::position() const
{
    return m_target ? m_target->size() : m_device->pos();
}

void ByteWriter::writeBytes(const char *data, qint64 count)
{
    // Zero or negative counts write nothing.
    if (count <= 0)
        return;
    if (m_target) {
        m_target->append(data, count);
        return;
    }
    // A short device write throws with the device's error text. A buffer target just grows.
    if (m_device->write(data, count) != count)
        throw StreamWriteError("stream write error: " + m_device->errorString().toStdString());
}

void ByteWriter::writeBytes(const QByteArray &bytes)
{
    writeBytes(bytes.constData(), bytes.size());
}

void ByteWriter::writeInt8(std::int8_t v)
{
    writeUInt8(static_cast<std::uint8_t>(v));
}

void ByteWriter::writeUInt8(std::uint8_t v)
{
    const char c = static_cast<char>(v);
    writeBytes(&c, 1);
}

void ByteWriter::writeInt16(std::int16_t v)
{
    char b[2];
    toLE(v, b);
    writeBytes(b, 2);
}

void ByteWriter::writeUInt16(std::uint16_t v)
{
    char b[2];
    toLE(v, b);
    writeBytes(b, 2);
}

void ByteWriter::writeInt32(std::int32_t v)
{
    char b[4];
    toLE(v, b);
    writeBytes(b, 4);
}

void ByteWriter::writeUInt32(std::uint32_t v)
{
    char b[4];
    toLE(v, b);
    writeBytes(b, 4);
}

void ByteWriter::writeInt64(std::int64_t v)
{
    char b[8];
    toLE(v, b);
    writeBytes(b, 8);
}

void ByteWriter::writeDouble(double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    writeInt64(static_cast<std::int64_t>(bits));
}

void ByteWriter::writeExt(Extended v)
{
    const ExtendedBytes e = EncodeExtended(v);
    writeBytes(reinterpret_cast<const char *>(e.b), 10);
}

void ByteWriter::writeStringBytes(const QByteArray &bytes)
{
    // An over-long string throws before anything is written, so the count prefix cannot wrap.
    if (bytes.size() > std::numeric_limits<std::int32_t>::max())
        throw StreamWriteError("stream write error: string longer than a 32-bit count can hold");
    writeInt32(static_cast<std::int32_t>(bytes.size()));
    writeBytes(bytes);
}

// Returns how many characters CP949 could not map, and adds them to the writer's running total.
// UTF-8 maps everything, so it returns 0.
int ByteWriter::writeString(const QString &text)
{
    if (m_text == StreamText::Utf8) {
        writeStringBytes(text.toUtf8());
        return 0;
    }
    int unmappable = 0;
    writeStringBytes(encodeCp949(text, &unmappable));
    m_unmappable += unmappable;
    return unmappable;
}
