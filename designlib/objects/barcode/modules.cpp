/*
 * Turns element patterns into module strings appended to the caller's string. Each helper walks
 * its pattern once per element, alternating bar and space, with bars written in the given code and
 * spaces as '0'.
 */
#include "designlib/objects/barcode/modules.h"

#include <algorithm>

const char *const kTwoOfFive[10] = {"00110", "10001", "01001", "11000", "00101",
                                    "10100", "01100", "00011", "10010", "01010"};

const char *const kTwoOfFive74210[10] = {"11000", "00011", "00101", "00110", "01001",
                                         "01010", "01100", "10001", "10010", "10100"};

namespace {

// Appends the elements of a pattern, bar first, each as wide as width(e)
// says: the string grows once and the modules are written in place.
template <typename Width> void appendElements(QString &modules, const char *pattern, QChar bar, Width width)
{
    // The first pass sums the widths so the string is resized once, and the second fills it in
    // place. For example, "211" appends "1101".
    qsizetype total = 0;
    for (const char *e = pattern; *e; ++e)
        total += width(*e);
    const qsizetype from = modules.size();
    modules.resize(from + total);
    QChar *out = modules.data() + from;
    bool isBar = true;
    for (const char *e = pattern; *e; ++e, isBar = !isBar)
        out = std::fill_n(out, width(*e), isBar ? bar : QChar(u'0'));
}

} // namespace

void AppendWidths(QString &modules, const char *widths, QChar bar)
{
    appendElements(modules, widths, bar, [](char w) { return w - '0'; });
}

void AppendNarrowWide(QString &modules, const char *pattern, int wide, QChar bar)
{
    appendElements(modules, pattern, bar, [wide](char e) { return e == '1' ? wide : 1; });
}

// Unlike the other helpers, this one appends a '0' after every bar, including the last. So "01"
// with wide 3 gives "101110".
void AppendBars(QString &modules, const char *pattern, int wide, QChar bar)
{
    for (const char *element = pattern; *element; ++element) {
        AppendRun(modules, *element == '1' ? wide : 1, bar);
        modules.append(u'0');
    }
}
