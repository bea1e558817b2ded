#pragma once

#include "platform/core/numbers.h"
#include "platform/core/tcolor.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <stdexcept>

class QIODevice;

// How the texts of a stream are held.  Files, INI values and everything
// another program reads are CP949; a stream that never leaves the process
// (the clipboard, undo steps, a label's texts kept beside its file) may
// keep every character as UTF-8.
enum class StreamText : std::uint8_t { Cp949, Utf8 };

// Design files and their containers are little-endian byte streams written
// field by field.  Everything read comes from files the user picks, so every
// read is checked against what is left and fails with a StreamReadError
// instead of reading on.

class StreamError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A read that needs more bytes than remain, or a count that cannot be right.
class StreamReadError : public StreamError
{
public:
    using StreamError::StreamError;
};

// The device refused bytes.
class StreamWriteError : public StreamError
{
public:
    using StreamError::StreamError;
};

// Bytes inside a larger buffer, held without a copy of them (QByteArray's
// mid() and sliced() copy in Qt 6): the buffer lives as long as any slice of
// it, so the parts of a large read can be kept at no cost in memory.
class ByteSlice
{
public:
    ByteSlice() = default;
    // All of bytes.
    explicit ByteSlice(QByteArray bytes);
    // count bytes of buffer from at, both held to the buffer.
    ByteSlice(QByteArray buffer, qsizetype at, qsizetype count);

    // The bytes as an array that does not own them: valid while this slice
    // (or a copy of it) lives, and never kept beyond it.
    const QByteArray &view() const { return m_view; }
    qsizetype size() const { return m_view.size(); }
    // count bytes of this slice from at, in the same buffer.
    ByteSlice slice(qsizetype at, qsizetype count) const;

private:
    QByteArray m_buffer;
    QByteArray m_view;
};

class ByteReader
{
public:
    // Reads from a copy of the bytes (QByteArray shares, so this is cheap).
    explicit ByteReader(QByteArray data);
    // Reads the slice, holding its buffer for as long as the reader lives.
    explicit ByteReader(ByteSlice data);
    // Reads from an open device at its current position; the device must
    // outlive the reader.
    explicit ByteReader(QIODevice *device);

    // Bytes read so far (or the device position).
    qint64 position() const;
    // Bytes left; -1 for a sequential device, where it is unknown.
    qint64 remaining() const;
    bool atEnd() const;
    // Moves to an absolute position inside the data; throws when outside it
    // or when the device is sequential.
    void seek(qint64 pos);
    void skip(qint64 count);

    std::int8_t readInt8();
    std::uint8_t readUInt8();
    std::int16_t readInt16();
    std::uint16_t readUInt16();
    std::int32_t readInt32();
    std::uint32_t readUInt32();
    std::int64_t readInt64();
    bool readBool() { return readUInt8() != 0; } // one byte, anything but 0 is true
    double readDouble();                         // 8-byte IEEE
    TColor readColor() { return readInt32(); }
    Extended readExt(); // the 10-byte image of numbers.h

    // Exactly count bytes.
    QByteArray readBytes(qint64 count);
    // The same without a copy where the reader reads from memory: a slice
    // of its bytes.
    ByteSlice readSlice(qint64 count);
    // A signed 32-bit byte count, then that many CP949 bytes.  A negative
    // count, or one larger than what remains, throws.
    QByteArray readStringBytes();
    QString readString();
    // Cp949 unless set; readString decodes by it.
    void setText(StreamText text) { m_text = text; }

private:
    void readExact(char *dst, qint64 count);
    [[noreturn]] void fail(const char *what, qint64 wanted) const;

    ByteSlice m_data;
    qint64 m_pos = 0;
    QIODevice *m_device = nullptr;
    StreamText m_text = StreamText::Cp949;
};

class ByteWriter
{
public:
    // Appends to *target; it must outlive the writer.
    explicit ByteWriter(QByteArray *target);
    // Writes to an open device at its current position.
    explicit ByteWriter(QIODevice *device);

    void writeInt8(std::int8_t v);
    void writeUInt8(std::uint8_t v);
    void writeInt16(std::int16_t v);
    void writeUInt16(std::uint16_t v);
    void writeInt32(std::int32_t v);
    void writeUInt32(std::uint32_t v);
    void writeInt64(std::int64_t v);
    void writeBool(bool v) { writeUInt8(v ? 1 : 0); }
    void writeDouble(double v);
    void writeColor(TColor c) { writeInt32(c); }
    void writeExt(Extended v);

    void writeBytes(const QByteArray &bytes);
    void writeBytes(const char *data, qint64 count);
    // The signed 32-bit byte count, then the bytes.
    void writeStringBytes(const QByteArray &bytes);
    // Characters CP949 lacks are written as "?"; returns how many there were.
    int writeString(const QString &text);
    // Cp949 unless set; writeString encodes by it.
    void setText(StreamText text) { m_text = text; }
    // The characters written as "?" by this writer so far.
    int unmappableCount() const { return m_unmappable; }
    // Where the next byte goes: the target's size, or the device position.
    qint64 position() const;

private:
    QByteArray *m_target = nullptr;
    QIODevice *m_device = nullptr;
    StreamText m_text = StreamText::Cp949;
    int m_unmappable = 0;
};
