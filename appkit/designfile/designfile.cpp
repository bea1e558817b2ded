#include "appkit/designfile/designfile.h"

#include "designlib/designer/files/designerpart.h"

#include "appkit/common/files.h"
#include "appkit/common/messageboxes.h"
#include "appkit/common/streamstrings.h"
#include "platform/core/bytestream.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <variant>

namespace DesignFile {

namespace {

constexpr qint64 kIndexRecord = 4 + kIndexLength;
constexpr int kMarkLength = 7; // "VELMORA", every design file's first bytes
// The index holds at most 256 bytes and an entry takes at least four
// ("0,1/"), so no container names more parts than this.
constexpr int kMaxParts = kIndexLength / 4;

QByteArray signatureLine(const Format &format)
{
    QByteArray line(format.signature);
    line = line.leftJustified(kSignatureLength, ' ');
    return line + "\r\n";
}

LoadOutcome outcome(LoadResult result, const QString &message = {})
{
    return {result, message, {}};
}

void clearAll(const Parts &parts)
{
    for (DesignPartIO *part : parts) {
        part->ClearDesign();
        part->SetModified(false);
    }
}

QString damagedText()
{
    return QStringLiteral("디자인 파일이 손상되어 열 수 없습니다.");
}

} // namespace

QString NotDesignText()
{
    return QStringLiteral("Velmora 디자인 파일이 아닙니다.");
}

QString NewerVersionQuestion()
{
    return QStringLiteral("해당 디자인파일은 더 최신의 퀼마크 프로그램으로 제작된 것입니다.\r"
                          "계속 진행하면 치명적인 오류가 발생할 수도 있습니다.\r계속 진행할까요?");
}

void ParseDesignIndex(const QString &indexText, int count, QList<qint64> &starts, QList<qint64> &lengths)
{
    starts = QList<qint64>(count, 0);
    lengths = QList<qint64>(count, 0);
    QString rest = indexText.trimmed();
    for (int i = 0; i < count; ++i) {
        const qsizetype slash = rest.indexOf(u'/');
        if (slash < 0)
            break;
        const QString piece = rest.left(slash);
        rest = rest.mid(slash + 1);
        const qsizetype comma = piece.indexOf(u',');
        if (comma < 0)
            continue;
        bool okStart = false;
        bool okLength = false;
        starts[i] = piece.left(comma).trimmed().toLongLong(&okStart);
        lengths[i] = piece.mid(comma + 1).trimmed().toLongLong(&okLength);
        if (!okStart || !okLength)
            throw StreamReadError("design index entry is not a number");
    }
}

QByteArray BuildContainer(const Format &format, const Parts &parts, const QString &programVersion,
                          bool *partWritten, std::int32_t count)
{
    QByteArray bytes;
    ByteWriter out(&bytes);
    out.writeBytes(signatureLine(format));
    out.writeUInt16(format.version);
    WriteStreamString(out, programVersion);
    out.writeInt32(count != 0 ? count : static_cast<std::int32_t>(parts.size()));
    bool written = true;
    QString index;
    for (DesignPartIO *part : parts) {
        const qint64 start = bytes.size();
        written = !part->SaveToStream(out).isEmpty() && written;
        index += QStringLiteral("%1,%2/").arg(start).arg(bytes.size() - start);
    }
    if (partWritten)
        *partWritten = written;
    WriteStreamString(out, (written ? index : QString()).leftJustified(kIndexLength, u' '));
    return bytes;
}

bool Save(const Format &format, const Parts &parts, const QString &fileName, QString *error,
          const SaveOptions &options)
{
    // A designer clears its modified flag once it wrote its part; a design
    // that did not reach the disk must still count as unsaved.
    QList<bool> wasModified;
    for (const DesignPartIO *part : parts)
        wasModified.append(part->Modified());
    auto fail = [&](const QString &why) {
        for (qsizetype i = 0; i < parts.size(); ++i)
            parts[i]->SetModified(wasModified[i]);
        if (error)
            *error = why;
        return false;
    };
    bool written = false;
    QByteArray bytes;
    try {
        bytes = BuildContainer(format, parts, GetFileVersionText(QCoreApplication::applicationFilePath()),
                               &written, options.count);
    } catch (const std::exception &e) {
        return fail(QString::fromLocal8Bit(e.what()));
    }
    if (!written)
        return fail(QStringLiteral("디자인을 기록하지 못했습니다."));
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return fail(file.errorString());
    if (file.write(bytes) != bytes.size() || !file.commit())
        return fail(file.errorString());
    for (qsizetype i = 0; i < parts.size(); ++i)
        parts[i]->SetModified(options.keepsModified && wasModified[i]);
    return true;
}

QString WithDesignExtension(const Format &format, const QString &fileName)
{
    const QFileInfo info(fileName);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString base = dot > 0 ? name.left(dot) : name;
    const QString folder = fileName.left(fileName.size() - name.size());
    return folder + base + QLatin1String(format.extension);
}

namespace {

// Where the parts of a container lie, as its head and index say.
struct ContainerLayout
{
    std::uint16_t version = 0;
    qint64 partsAt = 0;    // the first part's first byte
    QList<qint64> lengths; // one per part the index lists
};

// Damaged or of another kind: the designers are cleared where the format
// says so.
LoadOutcome refuse(const Format &format, const Parts &parts, const QString &why)
{
    if (format.clearsOnRefusal)
        clearAll(parts);
    return outcome(LoadResult::Refused, why);
}

// A file of the two older formats, read by the first designer.
LoadOutcome loadOlder(const Format &format, const Parts &parts, const QString &fileName)
{
    DesignPartIO &first = *parts.front();
    if (!first.LoadFromFile(fileName)) {
        // Nothing half-read stays; the designer said why.
        clearAll(parts);
        return outcome(LoadResult::Failed);
    }
    // Read in an older format: it must be saved again in this one.
    first.SetModified(true);
    LoadOutcome older = outcome(LoadResult::Older);
    older.newFileName = WithDesignExtension(format, fileName);
    return older;
}

// The head after the signature line: the version (a newer one only when
// the user agrees), the writing program and the part count.  Answers the
// number of parts the index lists, or the outcome that ends the load.
std::variant<int, LoadOutcome> readHead(const Format &format, const Parts &parts, ByteReader &in,
                                        QWidget *owner, ContainerLayout &layout)
{
    in.seek(kSignatureLength + 2);
    layout.version = in.readUInt16();
    if (layout.version < 100)
        in.seek(kSignatureLength + 2); // no version word: the text starts here
    if (layout.version > format.version && !AskYesNoBox(owner, NewerVersionQuestion())) {
        if (format.clearsOnRefusal)
            clearAll(parts);
        else
            for (DesignPartIO *part : parts)
                part->SetModified(false);
        return outcome(LoadResult::Declined);
    }
    ReadStreamString(in); // the writing program's version, not used
    const std::int32_t count = in.readInt32();
    if (format.partCount != 0) {
        // Another count is another kind of file: its index would not
        // list a part for every designer.
        if (count != format.partCount && (format.linkedCount == 0 || count != format.linkedCount))
            return refuse(format, parts, QString::fromUtf8(format.countText));
    } else if (count < 1 || count > kMaxParts) {
        return refuse(format, parts, damagedText());
    }
    return format.partCount != 0 ? format.partCount : count;
}

// The index record closes the file: its length word, then the text.  The
// parts lie back to back after the head and before the index; each must be
// whole there.  A designer reads its part to the end of what it is given,
// so the index alone says where one part ends.  False when it does not
// hold.
bool readIndex(const QByteArray &data, const ByteReader &in, int listed, ContainerLayout &layout)
{
    const qint64 indexAt = data.size() - kIndexRecord;
    ByteReader indexReader(data);
    indexReader.seek(indexAt);
    if (indexReader.readInt32() != kIndexLength || in.position() > indexAt)
        return false;
    const QString indexText = QString::fromLatin1(data.mid(indexAt + 4, kIndexLength));
    QList<qint64> starts;
    ParseDesignIndex(indexText, listed, starts, layout.lengths);
    layout.partsAt = in.position();
    qint64 at = layout.partsAt;
    for (const qint64 length : std::as_const(layout.lengths)) {
        if (length <= 0 || length > indexAt - at)
            return false;
        at += length;
    }
    return true;
}

// Every part to its designer; a count above the designers' goes to the last.
void readParts(const Parts &parts, const QByteArray &data, const ContainerLayout &layout)
{
    qint64 at = layout.partsAt;
    for (qsizetype i = 0; i < layout.lengths.size(); ++i) {
        DesignPartIO &part = *parts[std::min<qsizetype>(i, parts.size() - 1)];
        part.SetStreamVersion(layout.version);
        ByteReader partReader(data.mid(at, layout.lengths[i]));
        part.LoadFromStream(partReader, layout.version);
        part.ClearUndo();
        part.PartLoaded();
        at += layout.lengths[i];
    }
}

LoadOutcome loadContainer(const Format &format, const Parts &parts, const QByteArray &data, QWidget *owner)
{
    // Until the first part is read the designers hold what they held.
    bool touched = false;
    try {
        // The smallest container: the signature line, a text length, a count
        // and the index record (a file without a version word has no more).
        if (data.size() < kSignatureLength + 2 + 4 + 4 + kIndexRecord)
            return refuse(format, parts, damagedText());
        ByteReader in(data);
        ContainerLayout layout;
        const std::variant<int, LoadOutcome> head = readHead(format, parts, in, owner, layout);
        if (const auto *stop = std::get_if<LoadOutcome>(&head))
            return *stop;
        if (!readIndex(data, in, std::get<int>(head), layout))
            return refuse(format, parts, damagedText());
        touched = true;
        readParts(parts, data, layout);
    } catch (const std::exception &) {
        // Nothing half-read stays; an index that could not be read touched
        // nothing.
        if (touched || format.clearsOnRefusal)
            clearAll(parts);
        return outcome(LoadResult::Failed, damagedText());
    }
    return outcome(LoadResult::Loaded);
}

} // namespace

LoadOutcome Load(const Format &format, const Parts &parts, const QString &fileName, QWidget *owner)
{
    if (parts.isEmpty())
        return outcome(LoadResult::Failed);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return outcome(LoadResult::Failed,
                       QStringLiteral("파일을 열 수 없습니다: %1").arg(file.errorString()));
    const QByteArray data = file.readAll();
    file.close();

    if (data.left(kMarkLength).toUpper() != "VELMORA") {
        ShowInfoBox(owner, NotDesignText());
        return outcome(LoadResult::NotDesign, NotDesignText());
    }
    const QByteArray head32 = data.left(32);
    if (format.readsOlderFiles && (head32 == kVersion5Signature || head32.toUpper() == kVersion6Signature))
        return loadOlder(format, parts, fileName);
    if (format.foreignSignature && data.startsWith(format.foreignSignature))
        return outcome(LoadResult::Refused, QString::fromUtf8(format.foreignText));
    return loadContainer(format, parts, data, owner);
}

} // namespace DesignFile
