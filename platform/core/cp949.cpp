#include "platform/core/cp949.h"

#include <QList>
#include <cerrno>
#include <iconv.h>
#include <stdexcept>
#include <vector>

namespace {

// One conversion descriptor per direction and thread: opening one loads the
// gconv module, which is far too slow to repeat for every short string.
class Converter
{
public:
    Converter(const char *to, const char *from) : m_cd(iconv_open(to, from))
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    iconv_t handle()
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr); // back to the initial state
        return m_cd;
    }

private:
    iconv_t m_cd;
};

iconv_t toUcs4()
{
    thread_local Converter c("UTF-32LE", "CP949");
    return c.handle();
}

iconv_t fromUcs4()
{
    thread_local Converter c("CP949", "UTF-32LE");
    return c.handle();
}

bool isAscii(const char *p, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (static_cast<unsigned char>(p[i]) >= 0x80)
            return false;
    return true;
}

constexpr bool isTrailByte(unsigned char b)
{
    return (b >= 0x41 && b <= 0x5A) || (b >= 0x61 && b <= 0x7A) || (b >= 0x81 && b <= 0xFE);
}

// The length of the well-formed sequence at p (a plain byte, or a lead byte
// with a byte that may follow it), 0 when none starts there.
int sequenceLength(const unsigned char *p, qsizetype left)
{
    if (p[0] < 0x80)
        return 1;
    if (isCp949LeadByte(p[0]) && left >= 2 && isTrailByte(p[1]))
        return 2;
    return 0;
}

// Converts exactly [in, in + n) and appends it; false (with nothing
// appended) when iconv refuses any of it.  iconv is never trusted with
// where an error lies: glibc consumes an unassigned pair whole before it
// reports it, so its input pointer says nothing about the next character.
bool convertExactly(const char *in, size_t n, std::vector<char32_t> &out)
{
    const size_t before = out.size();
    out.resize(before + n);
    char *src = const_cast<char *>(in);
    size_t srcLeft = n;
    char *dst = reinterpret_cast<char *>(out.data() + before);
    size_t dstLeft = n * sizeof(char32_t);
    const bool ok =
        iconv(toUcs4(), &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1) && srcLeft == 0;
    out.resize(ok ? before + (n * sizeof(char32_t) - dstLeft) / sizeof(char32_t) : before);
    return ok;
}

} // namespace

QString decodeCp949(const QByteArray &bytes, int *invalidCount)
{
    int invalid = 0;
    QString result;
    if (isAscii(bytes.constData(), bytes.size())) {
        result = QString::fromLatin1(bytes);
    } else {
        const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
        const qsizetype size = bytes.size();
        std::vector<char32_t> out;
        out.reserve(static_cast<size_t>(size));
        qsizetype i = 0;
        while (i < size) {
            // A run of well-formed sequences goes to iconv in one call; only
            // when iconv refuses some of it is the run taken apart.
            qsizetype end = i;
            while (end < size) {
                const int n = sequenceLength(data + end, size - end);
                if (n == 0)
                    break;
                end += n;
            }
            if (end > i && !convertExactly(bytes.constData() + i, static_cast<size_t>(end - i), out)) {
                for (qsizetype at = i; at < end;) {
                    const int n = sequenceLength(data + at, end - at);
                    if (!convertExactly(bytes.constData() + at, static_cast<size_t>(n), out)) {
                        out.push_back(0xFFFD); // an unassigned pair: one replacement for both bytes
                        ++invalid;
                    }
                    at += n;
                }
            }
            i = end;
            if (i < size) {
                // A byte that starts no character, or a lead byte without
                // its trail (cut off, or followed by a byte that cannot
                // follow it): that byte alone is replaced.
                out.push_back(0xFFFD);
                ++invalid;
                ++i;
            }
        }
        result = QString::fromUcs4(out.data(), static_cast<qsizetype>(out.size()));
    }
    if (invalidCount)
        *invalidCount = invalid;
    return result;
}

QByteArray encodeCp949(const QString &text, int *unmappableCount)
{
    int unmappable = 0;
    QByteArray result;
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        result = text.toLatin1();
    } else {
        // Lone surrogates become U+FFFD here, which CP949 lacks: they end up as "?".
        QList<uint> ucs4 = text.toUcs4();
        // iconv drops the tag characters without a word; they are as
        // unmappable as any other character the code page lacks.
        for (uint &c : ucs4)
            if (c >= 0xE0000 && c <= 0xE007F)
                c = 0xFFFD;
        iconv_t cd = fromUcs4();
        result.resize(ucs4.size() * 2);
        char *in = reinterpret_cast<char *>(const_cast<uint *>(ucs4.constData()));
        size_t inLeft = static_cast<size_t>(ucs4.size()) * sizeof(uint);
        char *dst = result.data();
        size_t dstLeft = static_cast<size_t>(result.size());
        while (inLeft > 0) {
            if (iconv(cd, &in, &inLeft, &dst, &dstLeft) != static_cast<size_t>(-1))
                break;
            if (errno != EILSEQ && errno != EINVAL) // two bytes per character always suffice
                break;
            *dst++ = '?';
            --dstLeft;
            in += sizeof(uint);
            inLeft -= sizeof(uint);
            ++unmappable;
        }
        result.truncate(dst - result.data());
    }
    if (unmappableCount)
        *unmappableCount = unmappable;
    return result;
}

int cp949ByteLength(const QString &text)
{
    return static_cast<int>(encodeCp949(text).size());
}
