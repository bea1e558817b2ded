#include "platform/core/bytestream.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryFile>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

QByteArray hex(const char *h)
{
    return QByteArray::fromHex(h);
}

} // namespace

TEST(ByteStream, WritesLittleEndianFieldsAndReadsThemBack)
{
    QByteArray out;
    ByteWriter w(&out);
    w.writeInt8(-2);
    w.writeUInt8(0xAB);
    w.writeInt16(-2);
    w.writeUInt16(0x1234);
    w.writeInt32(-2);
    w.writeUInt32(0xDEADBEEF);
    w.writeColor(clNone);
    w.writeExt(1.0L);
    w.writeString(QStringLiteral("굴림"));
    w.writeString(QString());
    w.writeBool(true);
    w.writeDouble(0.5);
    w.writeInt64(-3);
    EXPECT_EQ(out.toHex(), QByteArray("fe"
                                      "ab"
                                      "feff"
                                      "3412"
                                      "feffffff"
                                      "efbeadde"
                                      "ffffff1f"
                                      "0000000000000080ff3f"
                                      "04000000b1bcb8b2"
                                      "00000000"
                                      "01"
                                      "000000000000e03f"
                                      "fdffffffffffffff"));

    ByteReader r(out);
    EXPECT_EQ(r.readInt8(), -2);
    EXPECT_EQ(r.readUInt8(), 0xAB);
    EXPECT_EQ(r.readInt16(), -2);
    EXPECT_EQ(r.readUInt16(), 0x1234);
    EXPECT_EQ(r.readInt32(), -2);
    EXPECT_EQ(r.readUInt32(), 0xDEADBEEFu);
    EXPECT_EQ(r.readColor(), clNone);
    EXPECT_EQ(r.readExt(), 1.0L);
    EXPECT_EQ(r.readString(), QStringLiteral("굴림"));
    EXPECT_EQ(r.readString(), QString());
    EXPECT_TRUE(r.readBool());
    EXPECT_EQ(r.readDouble(), 0.5);
    EXPECT_EQ(r.readInt64(), -3);
    EXPECT_TRUE(r.atEnd());
    EXPECT_EQ(r.remaining(), 0);
}

TEST(ByteStream, WriterReportsCharactersOutsideTheCodePage)
{
    QByteArray out;
    ByteWriter w(&out);
    EXPECT_EQ(w.writeString(QStringLiteral("a\u0101b")), 1);
    EXPECT_EQ(out, hex("03000000") + "a?b");
    // The count runs on: ā above, then é and the emoji (★ and 가 are in
    // the set).
    EXPECT_EQ(w.writeString(QStringLiteral("é★😀가")), 2);
    EXPECT_EQ(w.unmappableCount(), 3);
}

TEST(ByteStream, StreamsThatStayInTheProcessKeepEveryCharacter)
{
    const QString text = QStringLiteral("Café ★ 😀 가나");
    QByteArray bytes;
    ByteWriter w(&bytes);
    w.setText(StreamText::Utf8);
    EXPECT_EQ(w.writeString(text), 0);
    EXPECT_EQ(w.unmappableCount(), 0);
    ByteReader r(bytes);
    r.setText(StreamText::Utf8);
    EXPECT_EQ(r.readString(), text);
    EXPECT_TRUE(r.atEnd());
}

// Every bad input must fail with StreamReadError, whatever the source: bytes
// in memory, a file, or a sequential device whose size is unknown.
class ByteReaderSource : public ::testing::TestWithParam<int>
{
protected:
    void check(const QByteArray &data, const std::function<void(ByteReader &)> &read)
    {
        switch (GetParam()) {
        case 0: {
            // Copy into an exactly sized buffer so the sanitizer sees any overrun.
            ByteReader r(QByteArray(data.constData(), data.size()));
            EXPECT_THROW(read(r), StreamReadError) << data.toHex().constData();
            EXPECT_LE(r.position(), data.size());
            break;
        }
        case 1: {
            QTemporaryFile file;
            ASSERT_TRUE(file.open());
            file.write(data);
            file.seek(0);
            ByteReader r(&file);
            EXPECT_THROW(read(r), StreamReadError) << data.toHex().constData();
            break;
        }
        default: {
            // A pipe: sequential, its size unknown until the writer closes it.
            int fds[2];
            ASSERT_EQ(pipe(fds), 0);
            ASSERT_EQ(::write(fds[1], data.constData(), data.size()), data.size());
            ::close(fds[1]);
            QFile pipeEnd;
            ASSERT_TRUE(pipeEnd.open(fds[0], QIODevice::ReadOnly, QFileDevice::AutoCloseHandle));
            ASSERT_TRUE(pipeEnd.isSequential());
            ByteReader r(&pipeEnd);
            EXPECT_EQ(r.remaining(), -1);
            EXPECT_THROW(read(r), StreamReadError) << data.toHex().constData();
        }
        }
    }
};

TEST_P(ByteReaderSource, ShortOrImpossibleReadsThrow)
{
    struct Case
    {
        const char *bytes;
        std::function<void(ByteReader &)> read;
    };
    const Case cases[] = {
        {"", [](ByteReader &r) { r.readUInt8(); }},
        {"01", [](ByteReader &r) { r.readInt16(); }},
        {"010203", [](ByteReader &r) { r.readInt32(); }},
        {"01020304050607", [](ByteReader &r) { r.readDouble(); }},
        {"000000000000008000", [](ByteReader &r) { r.readExt(); }},
        {"0500", [](ByteReader &r) { r.readString(); }},             // a cut count
        {"05000000b1bcb8b2", [](ByteReader &r) { r.readString(); }}, // count past the end
        {"ffffffff41", [](ByteReader &r) { r.readString(); }},       // negative count
        {"ffffff7f41", [](ByteReader &r) { r.readString(); }},       // a 2 GiB count on 1 byte
        {"4142", [](ByteReader &r) { r.readBytes(3); }},
        {"4142", [](ByteReader &r) { r.readBytes(-1); }},
        {"4142", [](ByteReader &r) { r.skip(3); }},
        {"4142", [](ByteReader &r) { r.readSlice(3); }},
        {"4142", [](ByteReader &r) { r.readSlice(-1); }},
    };
    for (const Case &c : cases)
        check(hex(c.bytes), c.read);
}

INSTANTIATE_TEST_SUITE_P(AllSources, ByteReaderSource, ::testing::Values(0, 1, 2));

TEST(ByteStream, FailedReadLeavesPositionAtTheFieldAndSeekIsBounded)
{
    ByteReader r(hex("0102"));
    EXPECT_EQ(r.readUInt8(), 1);
    EXPECT_THROW(r.readInt16(), StreamReadError);
    EXPECT_EQ(r.position(), 1);
    EXPECT_THROW(r.seek(3), StreamReadError);
    EXPECT_THROW(r.seek(-1), StreamReadError);
    r.seek(0);
    EXPECT_EQ(r.readUInt16(), 0x0201);
}

// A reader over part of a buffer reads that part alone, and the slices it
// gives share the buffer: they hold it after everyone else let go, and they
// cost no copy of their bytes.
TEST(ByteStream, ASliceReadsItsPartAloneAndHoldsItsBufferWithoutACopy)
{
    ByteSlice block;
    const char *at = nullptr;
    {
        QByteArray buffer = hex("aa02000000414243bb");
        at = buffer.constData();
        ByteReader r(ByteSlice(buffer, 1, 7));
        EXPECT_EQ(r.remaining(), 7);
        EXPECT_EQ(r.readInt32(), 2);
        const qint64 before = r.position();
        EXPECT_THROW(r.readSlice(4), StreamReadError); // the buffer's last byte is not the reader's
        EXPECT_EQ(r.position(), before);
        block = r.readSlice(3);
        EXPECT_TRUE(r.atEnd());
        buffer.fill('x'); // the buffer is written to: a copy of its own for the writer
    }
    EXPECT_EQ(block.view(), QByteArray("ABC"));
    EXPECT_EQ(block.view().constData(), at + 5);
    EXPECT_EQ(block.slice(1, 5).view(), QByteArray("BC"));
    ByteReader again(block);
    EXPECT_EQ(again.readBytes(3), QByteArray("ABC"));
    // Read from a device, the bytes are the reader's own.
    QBuffer device;
    device.setData(hex("414243"));
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    ByteReader fromDevice(&device);
    EXPECT_EQ(fromDevice.readSlice(2).view(), QByteArray("AB"));
}

TEST(ByteStream, ReadsAndWritesThroughADevice)
{
    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::ReadWrite));
    ByteWriter w(&buffer);
    w.writeInt32(7);
    w.writeString(QStringLiteral("바탕"));
    buffer.seek(0);
    ByteReader r(&buffer);
    EXPECT_EQ(r.remaining(), 4 + 4 + 4);
    EXPECT_EQ(r.readInt32(), 7);
    EXPECT_EQ(r.readString(), QStringLiteral("바탕"));
    EXPECT_TRUE(r.atEnd());

    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    ByteWriter refused(&readOnly);
    EXPECT_THROW(refused.writeInt32(1), StreamWriteError);
}
