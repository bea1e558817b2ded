#include "designlib/objects/barcode/modules.h"

const char *const kTwoOfFive[10] = {"00110", "10001", "01001", "11000", "00101",
                                    "10100", "01100", "00011", "10010", "01010"};

const char *const kTwoOfFive74210[10] = {"11000", "00011", "00101", "00110", "01001",
                                         "01010", "01100", "10001", "10010", "10100"};

QString WidthsToModules(const char *widths, QChar bar)
{
    QString modules;
    bool isBar = true;
    for (const char *w = widths; *w; ++w) {
        modules += QString(*w - '0', isBar ? bar : QChar(u'0'));
        isBar = !isBar;
    }
    return modules;
}

QString NarrowWideToModules(const char *pattern, int wide, QChar bar)
{
    QString modules;
    bool isBar = true;
    for (const char *element = pattern; *element; ++element) {
        modules += QString(*element == '1' ? wide : 1, isBar ? bar : QChar(u'0'));
        isBar = !isBar;
    }
    return modules;
}

QString BarsToModules(const char *pattern, int wide, QChar bar)
{
    QString modules;
    for (const char *element = pattern; *element; ++element)
        modules += QString(*element == '1' ? wide : 1, bar) + u'0';
    return modules;
}
