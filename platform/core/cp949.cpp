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

} // namespace

QString decodeCp949(const QByteArray &bytes, int *invalidCount)
{
    int invalid = 0;
    QString result;
    if (isAscii(bytes.constData(), bytes.size())) {
        result = QString::fromLatin1(bytes);
    } else {
        iconv_t cd = toUcs4();
        std::vector<char32_t> out(static_cast<size_t>(bytes.size()) + 1);
        char *in = const_cast<char *>(bytes.constData());
        size_t inLeft = static_cast<size_t>(bytes.size());
        char *dst = reinterpret_cast<char *>(out.data());
        size_t dstLeft = out.size() * sizeof(char32_t);
        while (inLeft > 0) {
            if (iconv(cd, &in, &inLeft, &dst, &dstLeft) != static_cast<size_t>(-1))
                break;
            if (errno == E2BIG) // cannot happen: one code point per input byte at most
                break;
            // EILSEQ: an invalid byte; EINVAL: a lead byte cut off at the end.
            // Either way replace one byte and go on; iconv never reads past inLeft.
            *reinterpret_cast<char32_t *>(dst) = 0xFFFD;
            dst += sizeof(char32_t);
            dstLeft -= sizeof(char32_t);
            ++in;
            --inLeft;
            ++invalid;
        }
        const auto count = static_cast<qsizetype>((reinterpret_cast<char32_t *>(dst) - out.data()));
        result = QString::fromUcs4(out.data(), count);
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
        const QList<uint> ucs4 = text.toUcs4();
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
