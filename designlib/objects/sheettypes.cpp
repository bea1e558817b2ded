#include "designlib/objects/sheettypes.h"

#include <charconv>
#include <cmath>

QString MixEntryFailedMark()
{
    return QStringLiteral("melong");
}

bool IsFailedMixEntry(const TVLMixLBLInfo &entry)
{
    return entry.MAGN_LEFT == MixEntryFailedMark();
}

bool MixValueToExtended(const QString &text, Extended &value)
{
    value = 0;
    const QByteArray bytes = text.trimmed().toLatin1();
    if (bytes.isEmpty())
        return false;
    const char *first = bytes.constData();
    const char *last = first + bytes.size();
    Extended parsed = 0;
    const auto [end, error] = std::from_chars(first, last, parsed, std::chars_format::general);
    // A length no paper has (a kilometre and more) would not fit a pixel
    // position at any zoom: it is as bad an entry as a word.
    constexpr Extended kLongestLength = 1e6L;
    if (error != std::errc() || end != last || !std::isfinite(parsed) || std::fabs(parsed) >= kLongestLength)
        return false;
    value = parsed;
    return true;
}
