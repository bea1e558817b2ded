#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// An INI data file (catalogue, update lists, album working file) read and
// written with the rules of the Windows profile functions, which the files
// were made for:
//  - CP949 text; section and key names compare case-insensitively;
//  - keys and values are trimmed; a value in matching quotes loses them;
//  - the first matching key wins (also across repeated sections);
//  - lines starting with ";" are comments; a key before any section is ignored;
//  - a missing file reads as empty, and reading never creates it.
// The whole file is read once, at construction.  Each write rewrites the file
// at once, atomically, keeping every line it did not change byte for byte
// (comments, unknown lines, text in other encodings).
class IniFile
{
public:
    explicit IniFile(QString fileName);

    const QString &fileName() const { return m_fileName; }
    // Reads the file again (a missing file gives an empty one).
    void reload();

    QStringList sections() const;
    // The keys of a section, in file order, each once.
    QStringList keys(const QString &section) const;
    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;

    QString readString(const QString &section, const QString &key, const QString &def = {}) const;
    // Decimal, or hex with "$" or "0x"; anything else gives def.
    int readInteger(const QString &section, const QString &key, int def = 0) const;
    // Stored as an integer: 0 is false, any other integer true, other text def.
    bool readBool(const QString &section, const QString &key, bool def = false) const;
    // A decimal number with "." as separator; anything else gives def.
    double readFloat(const QString &section, const QString &key, double def = 0) const;

    // Each write returns false when the file could not be replaced (the file
    // on disk then stays as it was), when a name or value would break the
    // line structure (a line break, or "=" or a leading "[" / ";" in a key),
    // or when a new section or key name has characters CP949 cannot hold (it
    // would not read back).  A key that exists keeps its name's bytes.
    bool writeString(const QString &section, const QString &key, const QString &value);
    bool writeInteger(const QString &section, const QString &key, int value);
    bool writeBool(const QString &section, const QString &key, bool value);
    bool deleteKey(const QString &section, const QString &key);
    bool eraseSection(const QString &section);
    // Why the last write could not replace the file (a full disk), in
    // Korean; empty after a write that did.
    const QString &failureReason() const { return m_failureReason; }

private:
    enum class Kind { Other, Section, Key };
    struct Line
    {
        QByteArray raw; // without its line break
        QByteArray eol; // the line break as the file has it; empty for a new line or the last one
        Kind kind = Kind::Other;
        QString name;  // section or key name, trimmed
        QString value; // key value, trimmed and unquoted
    };

    static Line parse(const QByteArray &raw, const QByteArray &eol = {});
    int findKey(const QString &section, const QString &key) const;
    bool save(const QList<Line> &lines);

    QString m_fileName;
    QString m_failureReason;
    QList<Line> m_lines;
    QByteArray m_eol = "\r\n";
    bool m_endsWithEol = true;
};
