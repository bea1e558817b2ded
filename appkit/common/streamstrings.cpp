#include "appkit/common/streamstrings.h"

namespace {

// The running key's step: k := ((k + scrambled byte) * M + A) mod 65536.
// Texts scrambled with other constants do not come back; change both sides
// together.
constexpr std::uint16_t kScrambleMultiplier = 0x5B1D;
constexpr std::uint16_t kScrambleAddend = 0x3A97;

std::uint16_t nextKey(std::uint16_t k, unsigned char scrambled)
{
    return static_cast<std::uint16_t>(
        (static_cast<std::uint32_t>(k + scrambled) * kScrambleMultiplier + kScrambleAddend) & 0xFFFF);
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

int WriteStreamString(ByteWriter &stream, const QString &s)
{
    return stream.writeString(s);
}

QString ReadStreamString(ByteReader &stream)
{
    return stream.readString();
}

QByteArray HexToBytes(const QString &hex)
{
    QByteArray out(hex.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < out.size(); ++i) {
        const int hi = hexDigit(hex[2 * i]);
        const int lo = hexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0)
            throw HexConversionError("'" + hex.mid(2 * i, 2).toStdString() +
                                     "' is not a valid hexadecimal byte");
        out[i] = static_cast<char>(hi * 16 + lo);
    }
    return out;
}

QByteArray DescrambleHex(const QString &hex, std::uint16_t key)
{
    QByteArray bytes = HexToBytes(hex);
    // Every byte is processed, however long the text: a byte-sized counter
    // would stop at 255 and return the rest still scrambled.
    std::uint16_t k = key;
    for (char &b : bytes) {
        const auto scrambled = static_cast<unsigned char>(b);
        b = static_cast<char>(scrambled ^ (k >> 8));
        k = nextKey(k, scrambled);
    }
    return bytes;
}

QString ScrambleToHex(const QByteArray &bytes, std::uint16_t key)
{
    QByteArray out(bytes.size(), Qt::Uninitialized);
    std::uint16_t k = key;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto scrambled = static_cast<unsigned char>(static_cast<unsigned char>(bytes[i]) ^ (k >> 8));
        out[i] = static_cast<char>(scrambled);
        k = nextKey(k, scrambled);
    }
    return QString::fromLatin1(out.toHex().toUpper());
}
