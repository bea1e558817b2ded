/*
 * Keeps an INI file as its raw lines, each with its own line break and its parsed kind, name and
 * value, so a write changes one line and writes every other byte back as it was read. reload reads
 * and splits the file; reads search the lines, comparing trimmed section and key names
 * case-insensitively. Every write builds a new line list, saves it whole through SaveFileWhole and
 * replaces m_lines only when that succeeds, so a failed save leaves both the file and the object
 * as they were, with the reason in m_failureReason.
 */
#include "platform/core/inifile.h"
#include "platform/core/savefile.h"

#include "platform/core/cp949.h"

#include <QFile>

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool breaksLine(const QString &s)
{
    return s.contains(u'\n') || s.contains(u'\r');
}

// Refuses any key that would not parse back as the same key: empty, line-breaking, holding "="
// (which ends the name) or starting like a section or a comment.
bool validKey(const QString &key)
{
    const QString k = key.trimmed();
    return !k.isEmpty() && !breaksLine(k) && !k.contains(u'=') && !k.startsWith(u'[') && !k.startsWith(u';');
}

// A "]" would end the name early when the header is parsed again.
bool validSection(const QString &section)
{
    return !section.trimmed().isEmpty() && !breaksLine(section) && !section.contains(u']');
}

} // namespace

IniFile::IniFile(QString fileName) : m_fileName(std::move(fileName))
{
    reload();
}

// The kind comes from the decoded, trimmed text; a line that is neither section nor key keeps the
// default kind and is only carried along. Example: ` Key = "a b" ` gives name Key and value a b.
IniFile::Line IniFile::parse(const QByteArray &raw, const QByteArray &eol)
{
    Line line;
    line.raw = raw;
    line.eol = eol;
    const QString text = decodeCp949(raw).trimmed();
    if (text.startsWith(u'[')) {
        const qsizetype close = text.indexOf(u']');
        line.kind = Kind::Section;
        // Without a "]" the name runs to the end of the line.
        line.name = (close < 0 ? text.mid(1) : text.mid(1, close - 1)).trimmed();
        return line;
    }
    if (text.startsWith(u';'))
        return line;
    const qsizetype eq = text.indexOf(u'=');
    // No "=", or "=" first, names no key.
    if (eq <= 0)
        return line;
    line.kind = Kind::Key;
    line.name = text.left(eq).trimmed();
    QString value = text.mid(eq + 1).trimmed();
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    line.value = value;
    return line;
}

void IniFile::reload()
{
    m_lines.clear();
    // A missing or empty file leaves no lines, and keys added later are written with CRLF and a
    // final break.
    m_eol = "\r\n";
    m_endsWithEol = true;
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray data = file.readAll();
    if (data.isEmpty())
        return;
    const qsizetype firstLf = data.indexOf('\n');
    // The first line's break decides the break of added lines: "a\r\nb" gives CRLF, "a\nb" gives
    // LF.
    if (firstLf >= 0)
        m_eol = (firstLf > 0 && data[firstLf - 1] == '\r') ? "\r\n" : "\n";
    m_endsWithEol = data.endsWith('\n');
    qsizetype start = 0;
    while (start < data.size()) {
        const qsizetype end = data.indexOf('\n', start);
        if (end < 0) {
            // The last line without a break keeps every byte, a CR included.
            m_lines.append(parse(data.mid(start)));
            break;
        }
        const bool crlf = end > start && data[end - 1] == '\r';
        const qsizetype cut = crlf ? end - 1 : end;
        // Each line keeps its own break, so a file of mixed breaks is written back unchanged.
        m_lines.append(parse(data.mid(start, cut - start), crlf ? QByteArrayLiteral("\r\n") : "\n"));
        start = end + 1;
    }
}

// A name used by several headers is listed once, in the spelling it first has.
QStringList IniFile::sections() const
{
    QStringList out;
    for (const Line &l : m_lines)
        if (l.kind == Kind::Section && !out.contains(l.name, Qt::CaseInsensitive))
            out.append(l.name);
    return out;
}

// Keys before the first header are never listed; a section named twice lists the keys of both.
QStringList IniFile::keys(const QString &section) const
{
    const QString sec = section.trimmed();
    QStringList out;
    bool inside = false;
    for (const Line &l : m_lines) {
        if (l.kind == Kind::Section)
            inside = sameName(l.name, sec);
        else if (inside && l.kind == Kind::Key && !out.contains(l.name, Qt::CaseInsensitive))
            out.append(l.name);
    }
    return out;
}

bool IniFile::sectionExists(const QString &section) const
{
    const QString name = section.trimmed();
    for (const Line &l : m_lines)
        if (l.kind == Kind::Section && sameName(l.name, name))
            return true;
    return false;
}

// The index of the first matching key over every header of that name, or -1.
int IniFile::findKey(const QString &section, const QString &key) const
{
    const QString sec = section.trimmed();
    const QString k = key.trimmed();
    bool inside = false;
    for (int i = 0; i < m_lines.size(); ++i) {
        const Line &l = m_lines[i];
        if (l.kind == Kind::Section)
            inside = sameName(l.name, sec);
        else if (inside && l.kind == Kind::Key && sameName(l.name, k))
            return i;
    }
    return -1;
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    return findKey(section, key) >= 0;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    const int i = findKey(section, key);
    return i < 0 ? def : m_lines[i].value;
}

// "$1F" and "0x1F" both read as 31; a value that does not parse, a missing key included, gives
// def.
int IniFile::readInteger(const QString &section, const QString &key, int def) const
{
    const QString s = readString(section, key);
    bool ok = false;
    int v = 0;
    if (s.startsWith(u'$'))
        v = s.mid(1).toInt(&ok, 16);
    else if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        v = s.mid(2).toInt(&ok, 16);
    else
        v = s.toInt(&ok, 10);
    return ok ? v : def;
}

// Any nonzero integer is true; a value that is not an integer gives def.
bool IniFile::readBool(const QString &section, const QString &key, bool def) const
{
    return readInteger(section, key, def ? 1 : 0) != 0;
}

double IniFile::readFloat(const QString &section, const QString &key, double def) const
{
    bool ok = false;
    const double v = readString(section, key).toDouble(&ok);
    return ok ? v : def;
}

bool IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // A rejected name or value returns false before anything is written.
    if (!validSection(section) || !validKey(key) || breaksLine(value))
        return false;
    // A copy, so m_lines stays as it was unless save succeeds.
    QList<Line> lines = m_lines;
    const int at = findKey(section, key);
    if (at >= 0) {
        // The key keeps its own bytes (they may not be valid CP949, and
        // re-encoding its decoded name would rename it); "=" is never the
        // second byte of a character, so the first one ends the name.  The
        // blanks around the name go, as they always did.
        const Line &old = lines[at];
        const auto blank = [&](qsizetype i) { return old.raw[i] == ' ' || old.raw[i] == '\t'; };
        qsizetype from = 0;
        qsizetype to = old.raw.indexOf('=');
        while (blank(from))
            ++from;
        while (to > from && blank(to - 1))
            --to;
        // Example: "  Name \t= old" becomes "Name=new", with the old line's break.
        lines[at] = parse(old.raw.mid(from, to - from) + '=' + encodeCp949(value), old.eol);
        return save(lines);
    }
    int keyUnmappable = 0;
    int sectionUnmappable = 0;
    const QByteArray keyBytes = encodeCp949(key.trimmed(), &keyUnmappable);
    const QByteArray sectionBytes = encodeCp949(section.trimmed(), &sectionUnmappable);
    // A "?" written for an unmappable character would make a different name, so such names are
    // refused.
    if (keyUnmappable > 0 || sectionUnmappable > 0)
        return false;
    const Line newLine = parse(keyBytes + '=' + encodeCp949(value));
    // After the last key of the first matching section.
    int sectionLine = -1;
    int insertAt = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].kind == Kind::Section) {
            if (sectionLine >= 0)
                break;
            if (sameName(lines[i].name, section.trimmed()))
                sectionLine = insertAt = i;
        } else if (sectionLine >= 0 && lines[i].kind == Kind::Key) {
            insertAt = i;
        }
    }
    if (sectionLine >= 0) {
        lines.insert(insertAt + 1, newLine);
    } else {
        // With no such section, header and key are appended at the end and take the file's break.
        lines.append(parse('[' + sectionBytes + ']'));
        lines.append(newLine);
    }
    return save(lines);
}

bool IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    return writeString(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    return writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::deleteKey(const QString &section, const QString &key)
{
    const int at = findKey(section, key);
    // A missing key counts as deleted, with nothing written; only the first match is removed.
    if (at < 0)
        return true;
    QList<Line> lines = m_lines;
    lines.removeAt(at);
    return save(lines);
}

bool IniFile::eraseSection(const QString &section)
{
    if (!sectionExists(section))
        return true;
    QList<Line> lines;
    bool dropping = false;
    for (const Line &l : m_lines) {
        // Every header of that name is dropped together with all lines up to the next header;
        // lines before the first header are kept.
        if (l.kind == Kind::Section)
            dropping = sameName(l.name, section.trimmed());
        if (!dropping)
            lines.append(l);
    }
    return save(lines);
}

bool IniFile::save(const QList<Line> &lines)
{
    QByteArray data;
    for (int i = 0; i < lines.size(); ++i) {
        data += lines[i].raw;
        // Lines without a break of their own (new ones, or a last line read without one) get the
        // file's break, except the last line of a file that did not end with one.
        if (!lines[i].eol.isEmpty())
            data += lines[i].eol;
        else if (i + 1 < lines.size() || m_endsWithEol)
            data += m_eol;
    }
    // A write that stops short (a full disk) keeps the earlier file whole.
    m_failureReason.clear();
    if (!SaveFileWhole(m_fileName, data, &m_failureReason))
        return false;
    m_lines = lines;
    return true;
}
