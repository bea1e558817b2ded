/*
 * Turns MP3 files into track records and lays them out as text for the list memo. ReadID3v1 takes
 * title and artist from a version 1 tag, or falls back to the base name and a fixed artist.
 * MakeTrack trims those values, falls back again when they are empty, and formats the length.
 * LayoutTrackList pads the chosen columns by their code-page 949 byte lengths so that multibyte
 * text lines up.
 */
#include "designlib/designer/dialogs/mp3tracks.h"

#include "designlib/designer/dialogs/textcolumns.h"
#include "platform/core/cp949.h"

#include <QFile>
#include <algorithm>

namespace {

// The size of the tag at the end of the file and of each text field in it.
constexpr qint64 kTagSize = 128;
constexpr int kFieldSize = 30;
const QString kNoArtist = QStringLiteral("Non Artist");

QString tagField(const QByteArray &tag, int offset)
{
    QByteArray field = tag.mid(offset, kFieldSize);
    // The field ends at its first zero byte; without one, all 30 bytes are decoded.
    const int end = field.indexOf('\0');
    if (end >= 0)
        field.truncate(end);
    return decodeCp949(field);
}

} // namespace

ID3v1Tag ReadID3v1(const QString &path, const QString &baseName)
{
    const ID3v1Tag none{baseName, kNoArtist};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return none;
    const qint64 size = file.size();
    // A file of 128 bytes or fewer is read from its start.
    if (size > kTagSize && !file.seek(size - kTagSize))
        return none;
    const QByteArray tag = file.read(kTagSize);
    if (!tag.startsWith("TAG"))
        return none;
    // The title follows the three-byte mark at offset 3, and the artist follows the title at 3 +
    // 30 = 33.
    return {tagField(tag, 3), tagField(tag, 33)};
}

QString Mp3BaseName(const QString &fileName)
{
    // Cuts at the first point, so "a.b.mp3" gives "a".
    const int point = fileName.indexOf(QLatin1Char('.'));
    return (point >= 0 ? fileName.left(point) : fileName).trimmed();
}

QString Mp3TimeText(std::int64_t ms)
{
    // Negative lengths show as 0:00:00.
    ms = std::max<std::int64_t>(ms, 0);
    const QString minutes = QString::number(ms / 60000);
    const QString seconds = QStringLiteral("%1").arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'));
    // Keeps two digits of the milliseconds. For 245123 ms: minutes 4, seconds 05, and "123" cut to
    // "12", giving "4:05:12". A value of 7 becomes "07".
    QString third = QString::number(ms % 1000);
    if (third.size() == 1)
        third.prepend(QLatin1Char('0'));
    else if (third.size() == 3)
        third.truncate(2);
    return minutes + QLatin1Char(':') + seconds + QLatin1Char(':') + third;
}

TCDContent MakeTrack(int index, const QString &fileName, const ID3v1Tag &tag, std::int64_t lengthMs)
{
    TCDContent track;
    track.Number = QString::number(index + 1);
    track.Title = tag.Title.trimmed();
    // The fallback is the file's base name, not the tag reader's.
    if (track.Title.isEmpty())
        track.Title = Mp3BaseName(fileName);
    track.Artist = tag.Artist.trimmed();
    if (track.Artist.isEmpty())
        track.Artist = kNoArtist;
    track.Time = Mp3TimeText(lengthMs).trimmed();
    return track;
}

QStringList LayoutTrackList(const QList<TCDContent> &tracks, bool title, bool artist, bool time)
{
    using namespace TextColumns;
    int maxT = 0;
    int maxA = 0;
    for (const TCDContent &track : tracks) {
        // Widths are code-page byte counts of the trimmed strings.
        maxA = std::max(maxA, cp949ByteLength(track.Artist.trimmed()));
        maxT = std::max(maxT, cp949ByteLength(track.Title.trimmed()));
    }
    // For a longest title of 10 bytes and a longest artist of 6, the separator is 34 equals signs.
    QStringList lines{QStringLiteral("MP3 Files"), QString(), QString(maxT + maxA + 18, QLatin1Char('=')),
                      QString()};
    for (const TCDContent &track : tracks) {
        // With no column chosen, each track still gets an empty line.
        if (!title && !artist && !time) {
            lines << QString();
            continue;
        }
        // "1" becomes " 1. " so the points of 1 to 9 line up with 10 on.
        const QString number = padLeft(track.Number, 2) + QStringLiteral(". ");
        const QString t = title ? track.Title : QString();
        const QString a = artist ? track.Artist : QString();
        const QString m = time ? track.Time : QString();
        QString main;
        int width = 0;
        if (title && artist) {
            main = t + QStringLiteral(" / ") + a;
            width = maxT + maxA + 3;
        } else if (title) {
            main = t;
            width = maxT;
        } else {
            main = a;
            width = maxA;
        }
        QString line = padLeft(number, 3) + QLatin1Char(' ') + padRight(main, width);
        // Only a list of titles, with or without artists, ends without the time column.
        const bool timeColumn = !(title && !time);
        if (timeColumn)
            line += QLatin1Char(' ') + padRight(m, 8);
        lines << line;
    }
    return lines;
}
