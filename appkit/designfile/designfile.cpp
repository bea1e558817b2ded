#include "appkit/designfile/designfile.h"

#include "designlib/designer/files/designerpart.h"

#include "appkit/common/files.h"
#include "appkit/common/messageboxes.h"
#include "appkit/common/streamstrings.h"
#include "platform/core/bytestream.h"
#include "platform/core/regularfile.h"
#include "platform/core/savefile.h"
#include "platform/ui/prompter.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <variant>
#include <vector>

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

QString unstoredText()
{
    return QStringLiteral("레이블 디자인을 임시 파일에 저장하지 못해 디자인 파일을 열지 못했습니다.");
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
                          bool *partWritten, std::int32_t count, QList<qint64> *partStarts)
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
        if (partStarts)
            partStarts->append(start);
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
    QList<qint64> starts;
    try {
        bytes = BuildContainer(format, parts, GetFileVersionText(QCoreApplication::applicationFilePath()),
                               &written, options.count, &starts);
    } catch (const std::exception &e) {
        qWarning("design not written: %s", e.what());
        written = false;
    }
    if (!written) {
        QString why = QStringLiteral("디자인을 기록하지 못했습니다.");
        for (const DesignPartIO *part : parts)
            if (const QString failure = part->SaveFailure(); !failure.isEmpty()) {
                why += u'\n' + failure;
                break;
            }
        return fail(why);
    }
    QString reason;
    if (!SaveFileWhole(fileName, bytes, &reason))
        return fail(reason);
    if (options.partStarts)
        *options.partStarts = starts;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        parts[i]->SetModified(options.keepsModified && wasModified[i]);
        // The design's own file from now on; a copy is none.
        if (!options.keepsModified)
            parts[i]->PartLiesIn(fileName, bytes.size(), starts[i]);
    }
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

// Passes every box of a reading on to the user and keeps the answers.
class RecordingPrompter : public Prompter
{
public:
    explicit RecordingPrompter(QList<int> &answers) : m_before(Prompter::current()), m_answers(answers)
    {
        Prompter::setCurrent(this);
    }
    ~RecordingPrompter() override { Prompter::setCurrent(&m_before); }
    Answer ask(QWidget *owner, const QString &caption, const QString &text, Icon icon,
               Buttons buttons) override
    {
        const Answer answer = m_before.ask(owner, caption, text, icon, buttons);
        m_answers.append(int(answer));
        return answer;
    }

private:
    Prompter &m_before;
    QList<int> &m_answers;
};

// The same reading again: the user already saw its boxes, and its questions
// get the answers given then; the log has its notes already.
class ReplayingPrompter : public Prompter
{
public:
    explicit ReplayingPrompter(const QList<int> &answers) : m_before(Prompter::current()), m_answers(answers)
    {
        Prompter::setCurrent(this);
        s_logBefore = qInstallMessageHandler(&quiet);
    }
    ~ReplayingPrompter() override
    {
        qInstallMessageHandler(s_logBefore);
        Prompter::setCurrent(&m_before);
    }
    Answer ask(QWidget *, const QString &, const QString &, Icon, Buttons) override
    {
        return m_next < m_answers.size() ? Answer(m_answers[m_next++]) : Answer::Ok;
    }

private:
    static void quiet(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if (type != QtWarningMsg && s_logBefore)
            s_logBefore(type, context, text);
    }

    static inline QtMessageHandler s_logBefore = nullptr;
    Prompter &m_before;
    const QList<int> &m_answers;
    qsizetype m_next = 0;
};

ReadDesign refusal(LoadResult result, const QString &message, bool clearsDesign = false)
{
    ReadDesign file;
    file.outcome = outcome(result, message);
    file.clearsDesign = clearsDesign;
    return file;
}

// Damaged or of another kind: the old Load clears the designers where the
// format says so.
ReadDesign damaged(const Format &format, const QString &fileName)
{
    return refusal(LoadResult::Refused, FileMessage(damagedText(), fileName), format.clearsOnRefusal);
}

// The parts' stand-ins to read into first; empty when a part has none.
std::vector<std::unique_ptr<DesignPartIO>> scratchParts(const Parts &parts)
{
    std::vector<std::unique_ptr<DesignPartIO>> scratch;
    for (const DesignPartIO *part : parts) {
        std::unique_ptr<DesignPartIO> one = part->Scratch();
        if (!one)
            return {};
        scratch.push_back(std::move(one));
    }
    return scratch;
}

Parts pointers(const std::vector<std::unique_ptr<DesignPartIO>> &owned)
{
    Parts parts;
    for (const auto &part : owned)
        parts.append(part.get());
    return parts;
}

// A file of the two older formats, read by the first designer's stand-in.
ReadDesign readOlder(const Format &format, const Parts &parts, const QString &fileName)
{
    ReadDesign file;
    file.fileName = fileName;
    file.older = true;
    file.outcome = outcome(LoadResult::Older);
    file.outcome.newFileName = WithDesignExtension(format, fileName);
    const std::vector<std::unique_ptr<DesignPartIO>> scratch = scratchParts(parts);
    if (scratch.empty())
        return file;
    file.tried = true;
    RecordingPrompter answers(file.answers);
    // The designer says why it could not read the file.
    if (!scratch.front()->LoadFromFile(fileName))
        return refusal(LoadResult::Failed, {}, true);
    return file;
}

// The head after the signature line: the version (a newer one only when
// the user agrees), the writing program and the part count.  Answers the
// number of parts the index lists, or why the file is not read.
std::variant<int, ReadDesign> readHead(const Format &format, const QString &fileName, ByteReader &in,
                                       QWidget *owner, ReadDesign &file)
{
    in.seek(kSignatureLength + 2);
    file.version = in.readUInt16();
    if (file.version < 100)
        in.seek(kSignatureLength + 2); // no version word: the text starts here
    if (file.version > format.version && !AskYesNoBox(owner, NewerVersionQuestion()))
        return refusal(LoadResult::Declined, {});
    ReadStreamString(in); // the writing program's version, not used
    const std::int32_t count = in.readInt32();
    if (format.partCount != 0) {
        // Another count is another kind of file: its index would not
        // list a part for every designer.
        if (count != format.partCount && (format.linkedCount == 0 || count != format.linkedCount))
            return refusal(LoadResult::Refused, FileMessage(QString::fromUtf8(format.countText), fileName),
                           format.clearsOnRefusal);
    } else if (count < 1 || count > kMaxParts) {
        return damaged(format, fileName);
    }
    return format.partCount != 0 ? format.partCount : count;
}

// The index record closes the file: its length word, then the text.  The
// parts lie back to back after the head and before the index; each must be
// whole there.  A designer reads its part to the end of what it is given,
// so the index alone says where one part ends.  False when it does not
// hold.
bool readIndex(const ByteReader &in, int listed, ReadDesign &file)
{
    const QByteArray &data = file.data;
    const qint64 indexAt = data.size() - kIndexRecord;
    ByteReader indexReader(data);
    indexReader.seek(indexAt);
    if (indexReader.readInt32() != kIndexLength || in.position() > indexAt)
        return false;
    const QString indexText = QString::fromLatin1(data.mid(indexAt + 4, kIndexLength));
    QList<qint64> starts;
    ParseDesignIndex(indexText, listed, starts, file.lengths);
    file.partsAt = in.position();
    qint64 at = file.partsAt;
    for (const qint64 length : std::as_const(file.lengths)) {
        if (length <= 0 || length > indexAt - at)
            return false;
        at += length;
    }
    return true;
}

// Every part to its designer; a count above the designers' goes to the last.
void readParts(const Parts &parts, const ReadDesign &file)
{
    qint64 at = file.partsAt;
    for (qsizetype i = 0; i < file.lengths.size(); ++i) {
        DesignPartIO &part = *parts[std::min<qsizetype>(i, parts.size() - 1)];
        part.SetStreamVersion(file.version);
        // A part of the file's own bytes, not a copy: a designer may keep
        // blocks of it (the labels of a design of large photos) for a while.
        ByteReader partReader(ByteSlice(file.data, at, file.lengths[i]));
        part.LoadFromStream(partReader, file.version);
        part.PartLiesIn(file.fileName, file.data.size(), at);
        part.ClearUndo();
        part.PartLoaded();
        at += file.lengths[i];
    }
}

ReadDesign readContainer(const Format &format, const Parts &parts, ReadDesign file, QWidget *owner)
{
    try {
        // The smallest container: the signature line, a text length, a count
        // and the index record (a file without a version word has no more).
        if (file.data.size() < kSignatureLength + 2 + 4 + 4 + kIndexRecord)
            return damaged(format, file.fileName);
        ByteReader in(file.data);
        std::variant<int, ReadDesign> head = readHead(format, file.fileName, in, owner, file);
        if (auto *stop = std::get_if<ReadDesign>(&head))
            return std::move(*stop);
        if (!readIndex(in, std::get<int>(head), file))
            return damaged(format, file.fileName);
        // Every part read once where it harms nothing: a part that cannot
        // be read leaves the user's design as it is.
        const std::vector<std::unique_ptr<DesignPartIO>> scratch = scratchParts(parts);
        if (!scratch.empty()) {
            readParts(pointers(scratch), file);
            file.tried = true;
        }
    } catch (const std::exception &e) {
        qWarning("design file %s: %s", qUtf8Printable(file.fileName), e.what());
        return refusal(LoadResult::Failed, FileMessage(damagedText(), file.fileName), format.clearsOnRefusal);
    }
    file.outcome = outcome(LoadResult::Loaded);
    return file;
}

} // namespace

ReadDesign Read(const Format &format, const Parts &parts, const QString &fileName, QWidget *owner)
{
    if (parts.isEmpty())
        return refusal(LoadResult::Failed, {});
    // Only a regular file, opened without waiting: a FIFO named by the user
    // would hold the program until something wrote to it, and a folder, a
    // socket or a device is refused at once for what it is.
    const RegularFile source(fileName);
    std::optional<QByteArray> bytes = source.readAll();
    if (!bytes) {
        const QString why = source.isOpen() ? FileFailureReason(EIO) : source.failureReason();
        return refusal(LoadResult::Failed,
                       FileMessage(QStringLiteral("디자인 파일을 열 수 없습니다."), fileName, why));
    }
    ReadDesign file;
    file.fileName = fileName;
    file.data = std::move(*bytes);

    if (file.data.left(kMarkLength).toUpper() != "VELMORA") {
        ShowInfoBox(owner, FileMessage(NotDesignText(), fileName));
        return refusal(LoadResult::NotDesign, FileMessage(NotDesignText(), fileName));
    }
    const QByteArray head32 = file.data.left(32);
    if (format.readsOlderFiles && (head32 == kVersion5Signature || head32.toUpper() == kVersion6Signature))
        return readOlder(format, parts, fileName);
    if (format.foreignSignature && file.data.startsWith(format.foreignSignature))
        return refusal(LoadResult::Refused, FileMessage(QString::fromUtf8(format.foreignText), fileName));
    return readContainer(format, parts, std::move(file), owner);
}

LoadOutcome Apply(const Format &, const Parts &parts, const ReadDesign &file)
{
    const LoadResult result = file.outcome.result;
    if (result != LoadResult::Loaded && result != LoadResult::Older)
        return file.outcome;
    if (file.older) {
        DesignPartIO &first = *parts.front();
        bool read = false;
        if (file.tried) {
            const ReplayingPrompter answers(file.answers);
            read = first.LoadFromFile(file.fileName);
        } else {
            read = first.LoadFromFile(file.fileName);
        }
        if (!read) {
            // Nothing half-read stays; the designer said why.
            clearAll(parts);
            return outcome(LoadResult::Failed);
        }
        // Read in an older format: it must be saved again in this one.
        first.SetModified(true);
        return file.outcome;
    }
    try {
        readParts(parts, file);
    } catch (const StreamWriteError &e) {
        // The file is whole: the designer's folder could not take it.
        qWarning("design file %s: %s", qUtf8Printable(file.fileName), e.what());
        QString why;
        for (const DesignPartIO *part : parts)
            if (why.isEmpty())
                why = part->SaveFailure();
        clearAll(parts);
        return outcome(LoadResult::Failed, FileMessage(unstoredText(), file.fileName, why));
    } catch (const std::exception &e) {
        // Nothing half-read stays.
        qWarning("design file %s: %s", qUtf8Printable(file.fileName), e.what());
        clearAll(parts);
        return outcome(LoadResult::Failed, FileMessage(damagedText(), file.fileName));
    }
    return file.outcome;
}

LoadOutcome Load(const Format &format, const Parts &parts, const QString &fileName, QWidget *owner)
{
    const ReadDesign file = Read(format, parts, fileName, owner);
    switch (file.outcome.result) {
    case LoadResult::Loaded:
    case LoadResult::Older:
        return Apply(format, parts, file);
    case LoadResult::Declined:
        if (format.clearsOnRefusal)
            clearAll(parts);
        else
            for (DesignPartIO *part : parts)
                part->SetModified(false);
        break;
    default:
        if (file.clearsDesign)
            clearAll(parts);
        break;
    }
    return file.outcome;
}

} // namespace DesignFile
