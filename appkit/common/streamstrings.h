#pragma once

#include "platform/core/bytestream.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <stdexcept>

// A hex text with a pair that is not two hexadecimal digits.
class HexConversionError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The length-prefixed string of design files: a signed 32-bit little-endian
// byte count, then the CP949 bytes.  Returns how many characters CP949 could
// not hold (written as "?").
int WriteStreamString(ByteWriter &stream, const QString &s);
// Throws StreamReadError on a negative count or one larger than what remains.
QString ReadStreamString(ByteReader &stream);

// One byte per pair of hex digits (either case); a trailing odd digit is
// ignored.  Throws HexConversionError on a pair that is not hex.
QByteArray HexToBytes(const QString &hex);

// The bytes of a scrambled hex text, unscrambled with a 16-bit running key.
QByteArray DescrambleHex(const QString &hex, std::uint16_t key);
// The inverse: what DescrambleHex turns back into bytes.  Used to make the
// stored text of a value that should not be readable at a glance.
QString ScrambleToHex(const QByteArray &bytes, std::uint16_t key);
