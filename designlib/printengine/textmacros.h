#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>

class PrintObjectHost;

// The page macros of headers, footers and text objects, case-sensitive:
// "{DATE}" the date in the locale's long format, "{TIME}" the time as
// 24-hour "hh:mm", "{PAGE}" pageNumber, "{NUMPAGES}" the host's page count
// (1 without a host: a drawing outside any preview is a page of its own).
// Each macro is replaced everywhere before the next one is looked for.
QString VLPExpandMacros(const PrintObjectHost *preview, const QString &text, std::int32_t pageNumber);

// The clock behind {DATE} and {TIME}: the system's local time unless set;
// an empty function restores it.  Tests fix the time with it.
void VLPSetMacroClock(std::function<QDateTime()> clock);
