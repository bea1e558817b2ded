/*
 * Pads text with blanks to a width counted in CP949 bytes, on the right or the left, and never
 * cuts it.
 */
#include "designlib/designer/dialogs/textcolumns.h"

#include "platform/core/cp949.h"

namespace TextColumns {
namespace {

QString blanksFor(const QString &text, int width)
{
    // For width 6 and a text of two ASCII letters and one Korean letter (4 bytes), 2 blanks are
    // added.
    const int missing = width - cp949ByteLength(text);
    return missing > 0 ? QString(missing, QLatin1Char(' ')) : QString();
}

} // namespace

QString padRight(const QString &text, int width)
{
    return text + blanksFor(text, width);
}

QString padLeft(const QString &text, int width)
{
    return blanksFor(text, width) + text;
}

} // namespace TextColumns
