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

constexpr unsigned kFirstLead = 0x81;
constexpr unsigned kLastLead = 0xFE;
constexpr unsigned kFirstTrail = 0x41;
constexpr unsigned kLastTrail = 0xFE;
constexpr unsigned kTrails = kLastTrail - kFirstTrail + 1;

// The code point of every two-byte sequence the code page assigns (0 for
// a pair it leaves unassigned), lead 0x81..0xFE by trail 0x41..0xFE: asked
// of iconv once, a pair at a time, so iconv decides what is assigned
// while the error rule below stays ours.
class PairTable
{
public:
    PairTable() : m_points((kLastLead - kFirstLead + 1) * kTrails, 0)
    {
        Converter decoder("UTF-32LE", "CP949");
        for (unsigned lead = kFirstLead; lead <= kLastLead; ++lead)
            for (unsigned trail = kFirstTrail; trail <= kLastTrail; ++trail) {
                char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                char32_t out[2] = {};
                char *src = in;
                size_t srcLeft = sizeof in;
                char *dst = reinterpret_cast<char *>(out);
                size_t dstLeft = sizeof out;
                const bool one =
                    iconv(decoder.handle(), &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1) &&
                    srcLeft == 0 && dstLeft == sizeof out - sizeof(char32_t);
                if (one)
                    m_points[index(lead, trail)] = out[0];
            }
    }
    // The code point of lead and trail, 0 when the pair is not assigned.
    char32_t at(unsigned lead, unsigned trail) const
    {
        if (trail < kFirstTrail || trail > kLastTrail)
            return 0;
        return m_points[index(lead, trail)];
    }

private:
    static size_t index(unsigned lead, unsigned trail)
    {
        return (lead - kFirstLead) * kTrails + (trail - kFirstTrail);
    }
    std::vector<char32_t> m_points;
};

const PairTable &pairTable()
{
    static const PairTable table;
    return table;
}

} // namespace

QString decodeCp949(const QByteArray &bytes, int *invalidCount)
{
    int invalid = 0;
    QString result;
    if (isAscii(bytes.constData(), bytes.size())) {
        result = QString::fromLatin1(bytes);
    } else {
        // A lead byte whose pair is not assigned (or that ends the input) is
        // replaced alone and decoding goes on at the byte after it: a trail
        // byte that is ASCII is never swallowed, and an unassigned pair
        // costs one replacement without taking the next character with it.
        // A byte that starts nothing (0x80, 0xFF) is replaced alone too.
        const PairTable &table = pairTable();
        const auto *data = reinterpret_cast<const unsigned char *>(bytes.constData());
        const qsizetype size = bytes.size();
        std::vector<char32_t> out;
        out.reserve(static_cast<size_t>(size));
        for (qsizetype i = 0; i < size;) {
            const unsigned b = data[i];
            if (b < 0x80) {
                out.push_back(b);
                ++i;
                continue;
            }
            const char32_t point =
                isCp949LeadByte(static_cast<unsigned char>(b)) && i + 1 < size ? table.at(b, data[i + 1]) : 0;
            if (point != 0) {
                out.push_back(point);
                i += 2;
            } else {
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
