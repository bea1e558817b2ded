#pragma once

#include <QByteArray>
#include <QString>

// Code page 949 (Korean, Unified Hangul Code): the encoding of every text that
// designs, INI files and streams store.  Inside the program text is QString;
// these functions are the only place where it crosses to bytes.

// Decodes CP949 bytes.  A lead byte whose pair the code page does not assign,
// a lead byte cut off at the end and a byte that starts nothing decode to
// one U+FFFD each, and decoding goes on at the next byte; *invalidCount
// (when given) receives how many such replacements were made.
QString decodeCp949(const QByteArray &bytes, int *invalidCount = nullptr);

// Encodes to CP949.  A character the code page cannot hold is written as "?";
// *unmappableCount (when given) receives how many characters were replaced.
QByteArray encodeCp949(const QString &text, int *unmappableCount = nullptr);

// The number of bytes the text takes in CP949 (unmappable characters count as
// the one byte of their "?").  Column widths and cut positions count these
// bytes, not QString units.
int cp949ByteLength(const QString &text);

// True for a byte that starts a two-byte character (0x81..0xFE).
constexpr bool isCp949LeadByte(unsigned char b)
{
    return b >= 0x81 && b <= 0xFE;
}
