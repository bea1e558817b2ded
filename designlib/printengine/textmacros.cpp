/*
 * Expands the page macros of printed text. A replaceable clock lets tests fix the date and time.
 * VLPSetMacroClock stores the clock function in a function-local static, and now() reads it on
 * every expansion.
 */
#include "designlib/printengine/textmacros.h"

#include "designlib/printengine/printobject.h"

#include <QLocale>

namespace {

std::function<QDateTime()> &macroClock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

QDateTime now()
{
    const auto &clock = macroClock();
    // An empty function falls back to the system's local time.
    return clock ? clock() : QDateTime::currentDateTime();
}

} // namespace

void VLPSetMacroClock(std::function<QDateTime()> clock)
{
    macroClock() = std::move(clock);
}

QString VLPExpandMacros(const PrintObjectHost *preview, const QString &text, std::int32_t pageNumber)
{
    QString result = text;
    // Replacing every occurrence at once gives what replacing the first one
    // over and over gives: no replacement can contain a macro.
    if (result.contains(u"{DATE}") || result.contains(u"{TIME}")) {
        // The clock is read only when one of the two macros is present. It is read once, so {DATE}
        // and {TIME} in one text come from the same instant.
        const QDateTime time = now();
        result.replace(QStringLiteral("{DATE}"), QLocale().toString(time.date(), QLocale::LongFormat));
        result.replace(QStringLiteral("{TIME}"), time.time().toString(QStringLiteral("hh:mm")));
    }
    result.replace(QStringLiteral("{PAGE}"), QString::number(pageNumber));
    if (result.contains(u"{NUMPAGES}"))
        result.replace(QStringLiteral("{NUMPAGES}"), QString::number(preview ? preview->pageCount() : 1));
    return result;
}
