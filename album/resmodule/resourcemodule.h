#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <optional>

// A resource module of the label-making product, as a folder beside the
// program: "strings.txt" (the string table) and one folder per resource
// type ("JPEG/", "BITMAP/") holding one file per named resource.  The
// program only reads from it.
//
// strings.txt is code-page-949 text, one string a line: its number, a tab,
// the text to the end of the line (a carriage return before the line feed
// is dropped).  Lines without a number and a tab are notes; the first line
// of a number counts.  Like the platform's string look-up with its buffer of
// 1024 bytes, a text keeps at most its first 1023 bytes.
//
// A named resource is the file "<type>/<name>.<ext>" (".jpg" for JPEG,
// ".bmp" for BITMAP), matched without regard to case as resource names are.
// Names resolve inside their folder only: a bare name, a regular file whose
// real path stays inside the module, of bounded size.
class ResourceModule
{
public:
    static constexpr int kMaxStringBytes = 1023;
    static constexpr qint64 kMaxTableBytes = 1 << 20;
    static constexpr qint64 kMaxResourceBytes = 32 << 20;
    static constexpr int kMaxStringId = 65535;

    // No module: every look-up fails.
    ResourceModule() = default;
    // The module folder named name inside folder; a folder that is missing
    // gives no module, as a library that cannot be found gives a null handle.
    static ResourceModule load(const QString &folder, const QString &name);
    // The folder the program's own file lies in.
    static QString besideProgram();

    bool isNull() const { return m_folder.isEmpty(); }
    const QString &folder() const { return m_folder; }

    // String id of the table; nothing when the table has no such string.
    std::optional<QString> string(int id) const;
    // The highest number the table holds (0 for none).
    int lastStringId() const { return m_strings.isEmpty() ? 0 : m_strings.lastKey(); }

    // The bytes of a named resource of a type ("JPEG", "BITMAP"); nothing
    // when it is missing, not a regular file inside the module, or too big.
    std::optional<QByteArray> resource(const QString &type, const QString &name) const;

    // The string table's text as the module keeps it.
    static QMap<int, QString> parseStrings(const QByteArray &bytes);

private:
    QString m_folder; // canonical, ending in "/"
    QMap<int, QString> m_strings;
};
