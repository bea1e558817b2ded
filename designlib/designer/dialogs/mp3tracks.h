#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

// One track of the MP3 list: number, title, artist and time texts.
struct TCDContent
{
    QString Number;
    QString Title;
    QString Artist;
    QString Time;
};

// Title and artist of a file's version 1 tag (the last 128 bytes, or the
// whole of a shorter file): the 30-byte fields up to their first zero byte,
// decoded from code page 949.  Without a "TAG" mark: the base name and
// "Non Artist".
struct ID3v1Tag
{
    QString Title;
    QString Artist;
};
ID3v1Tag ReadID3v1(const QString &path, const QString &baseName);

// The name up to its first point, without surrounding blanks.
QString Mp3BaseName(const QString &fileName);

// minutes:seconds:hundredths of a length in milliseconds ("4:05:12").
QString Mp3TimeText(std::int64_t ms);

// The record of track index (from 0) of a file, with the tag's fall-backs.
TCDContent MakeTrack(int index, const QString &fileName, const ID3v1Tag &tag, std::int64_t lengthMs);

// The list as the memo shows it: a heading, a separator as wide as the
// longest title and artist with 18 to spare, one line per track with the
// chosen columns padded to the longest entry (widths in code-page bytes).
QStringList LayoutTrackList(const QList<TCDContent> &tracks, bool title, bool artist, bool time);
