// Per-label designs: the label on the surface is written to its file when
// it is left and read back when it is entered; the common objects have a
// file of their own.  The files live in the designer's private folder.
#include "designlib/designer/surface/designermodel.h"

#include "designlib/designer/surface/designerstate.h"
#include "designlib/objects/texttable.h"
#include "platform/core/bytestream.h"
#include "platform/core/regularfile.h"
#include "platform/core/savefile.h"
#include "platform/ui/idle.h"
#include "platform/ui/prompter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>

namespace {

constexpr std::uint32_t kTextNotice = 5;
constexpr std::int32_t kCommonLast = 10000;
// Long enough for the window to show the design first; a user takes longer
// than this to do anything with it.
constexpr int kAfterReadMs = 300;
// A folder that had no room is tried again this often, without a word.
constexpr int kRetryMs = 5000;

void report(const QString &text)
{
    Prompter::current().ask(nullptr, GetLanguageText(kTextNotice), text, Prompter::Icon::Information,
                            Prompter::Buttons::Ok);
}

} // namespace

QString TVLDesignerModel::LabelFileName(int n) const
{
    // Never a relative name: without the private folder there is no file.
    if (!LabelInRange(n) || !TempDir.startsWith(u'/'))
        return {};
    // Asked for several times per label whenever labels are read or drawn:
    // put together without a format.  Labels run to 500, three digits.
    const char16_t digits[] = {static_cast<char16_t>(u'0' + n / 100),
                               static_cast<char16_t>(u'0' + n / 10 % 10),
                               static_cast<char16_t>(u'0' + n % 10)};
    QString name;
    name.reserve(TempDir.size() + TempPrefix.size() + 8);
    name.append(TempDir).append(TempPrefix).append(u'_').append(QStringView(digits, 3)).append(u".$$$");
    return name;
}

std::optional<LabelStreamBytes> TVLDesignerModel::LabelFileStream(const QString &fileName) const
{
    if (fileName.isEmpty())
        return std::nullopt;
    // A label file is as large as the photos on the label.  It is read
    // whole, so that each field is not a trip to the file system, only by
    // the reader of its objects, and let go when they are read: nothing
    // here keeps it (the label images keep its fingerprint).
    std::optional<LabelStreamBytes> stream = labelFileBytes(fileName);
    if (!stream)
        return std::nullopt;
    const auto kept = m_wholeTexts.find(fileName);
    if (kept != m_wholeTexts.end() && kept->second.written == stream->Fingerprint()) {
        stream->bytes = ByteSlice(kept->second.whole);
        stream->wholeTexts = true;
        stream->fingerprint = kept->second.wholeFingerprint;
    }
    return stream;
}

std::optional<LabelStreamBytes> TVLDesignerModel::labelFileBytes(const QString &fileName) const
{
    if (const auto kept = m_keptLabels.find(fileName); kept != m_keptLabels.end())
        return LabelStreamBytes{kept->second.bytes, false, kept->second.fingerprint};
    // A designer that only checks never reads the disk: its labels' names
    // are only names.
    if (ChecksOnly || m_staleLabelFiles.contains(fileName))
        return std::nullopt;
    const auto holds = m_labelHolds.find(fileName);
    const bool known = holds != m_labelHolds.end();
    // Only a regular file: a FIFO in its place would hold the designer
    // until something wrote to it.
    if (std::optional<QByteArray> bytes = RegularFile(fileName).readAll()) {
        LabelStreamBytes read{ByteSlice(std::move(*bytes)), false, std::nullopt};
        if (!known)
            return read;
        // Only what the designer wrote there is the label: a file cut short,
        // another label's file put in its place or a damaged one is no more
        // the label than a file gone (a disk fault, another program, a user).
        read.fingerprint = StreamFingerprint::of(read.bytes.view());
        if (*read.fingerprint == holds->second)
            return read;
    }
    // The design file still has the label while it is what that file holds.
    if (!known)
        return std::nullopt;
    std::optional<ByteSlice> origin = m_origin.read(fileName, holds->second);
    if (!origin)
        return std::nullopt;
    return LabelStreamBytes{std::move(*origin), false, holds->second};
}

bool TVLDesignerModel::hasLabelFile(const QString &fileName) const
{
    if (m_keptLabels.contains(fileName))
        return true;
    if (ChecksOnly || m_staleLabelFiles.contains(fileName))
        return false;
    // A file the designer knows nothing of is taken as it is.
    if (!m_labelHolds.contains(fileName))
        return RegularFile(fileName).isOpen();
    return labelFileBytes(fileName).has_value();
}

void TVLDesignerModel::NoteLabelBlock(int n, qint64 atInPart, const StreamFingerprint &fingerprint)
{
    const QString name = LabelFileName(n);
    if (name.isEmpty())
        return;
    m_origin.addBlock(name, atInPart, fingerprint);
    m_labelHolds[name] = fingerprint;
}

void TVLDesignerModel::LabelBlocksLieIn(const QString &fileName, qint64 fileSize, qint64 partAt)
{
    m_origin.commitPart(fileName, fileSize, partAt);
    releaseLabelsInDesignFile();
}

void TVLDesignerModel::releaseLabelsInDesignFile()
{
    // Those still to go to their files stay until they are there.
    std::erase_if(m_keptLabels, [this](const auto &kept) {
        return kept.second.inFile && kept.second.fingerprint &&
               m_origin.holds(kept.first, *kept.second.fingerprint);
    });
}

QList<int> TVLDesignerModel::LostLabels() const
{
    QList<int> lost;
    for (int n = 0; n <= kMaxLabel; ++n)
        if (LabelLost(n))
            lost.append(n);
    return lost;
}

QString TVLDesignerModel::LabelNames(const QList<int> &labels) const
{
    if (m_labelWords.names)
        return m_labelWords.names(labels);
    QStringList names;
    for (const int n : labels)
        names << (n == 0 ? QStringLiteral("공통 개체") : QString::number(n));
    return QStringLiteral("레이블 ") + names.join(QStringLiteral(", "));
}

QString TVLDesignerModel::LostLabelsText(const QList<int> &labels, const QString &notDone) const
{
    return LostDesignsText(LabelNames(labels), notDone);
}

QString TVLDesignerModel::LostDesignsText(const QString &names, const QString &notDone)
{
    return QStringLiteral("%1의 디자인을 담은 임시 파일이 없어졌거나 다른 내용으로 바뀌었고 디자인 파일에도 "
                          "그 내용이 없습니다. ")
               .arg(names) +
           notDone;
}

void TVLDesignerModel::labelFileWritten(const QString &fileName, const LabelStreamBytes &stream)
{
    m_staleLabelFiles.erase(fileName);
    m_labelFilesWritten.insert(fileName);
    const StreamFingerprint written = stream.Fingerprint();
    m_labelHolds[fileName] = written;
    // The file is only the session's copy, which a cleaner of temporary
    // folders or a user tidying up may take away or change: a label the
    // design file does not hold as it is now stays in memory as well.
    if (m_origin.holds(fileName, written))
        m_keptLabels.erase(fileName);
    else
        m_keptLabels.insert_or_assign(fileName, KeptBytes{stream.bytes, written, true});
}

std::optional<ByteReader> TVLDesignerModel::OpenLabelFile(const QString &fileName) const
{
    std::optional<LabelStreamBytes> stream = LabelFileStream(fileName);
    if (!stream)
        return std::nullopt;
    return labelReader(*stream);
}

ByteReader TVLDesignerModel::labelReader(const LabelStreamBytes &stream)
{
    ByteReader in(stream.bytes);
    if (stream.wholeTexts)
        in.setText(StreamText::Utf8);
    return in;
}

bool TVLDesignerModel::KeepReadLabel(int n, const ByteSlice &bytes,
                                     const std::optional<StreamFingerprint> &fingerprint)
{
    if (!ChecksOnly) {
        // Without a private folder there is no file to write it to later.
        const QString name = LabelFileName(n);
        if (name.isEmpty())
            return false;
        // What its file is to hold once they are written.
        const StreamFingerprint &holds = m_labelHolds[name] =
            fingerprint ? *fingerprint : StreamFingerprint::of(bytes.view());
        m_keptLabels[name] = {bytes, holds, false};
        storeKeptLabelsLater(kAfterReadMs);
        return true;
    }
    // Only the labels a read shows: the common objects, the current label,
    // and the first label where the layout shows that one.  A block can
    // hold photos, and every other one is only checked whole.
    const bool first = n > 0 && (m_checkedFirstLabel == 0 || n < m_checkedFirstLabel);
    if (first) {
        if (m_checkedFirstLabel > 0 && m_checkedFirstLabel != CurrentLabel)
            m_keptLabels.erase(LabelFileName(m_checkedFirstLabel));
        m_checkedFirstLabel = n;
    }
    if (n == 0 || n == CurrentLabel || first)
        m_keptLabels[LabelFileName(n)] = {bytes, fingerprint, false};
    return true;
}

const ByteSlice *TVLDesignerModel::KeptLabel(int n) const
{
    const auto kept = m_keptLabels.find(LabelFileName(n));
    return kept == m_keptLabels.end() || kept->second.inFile ? nullptr : &kept->second.bytes;
}

int TVLDesignerModel::KeptLabelCount() const
{
    return static_cast<int>(std::count_if(m_keptLabels.begin(), m_keptLabels.end(),
                                          [](const auto &kept) { return !kept.second.inFile; }));
}

bool TVLDesignerModel::HoldsLabel(int n) const
{
    return LabelContent(n) && m_keptLabels.contains(LabelFileName(n));
}

bool TVLDesignerModel::StoreKeptLabels()
{
    if (m_keptStore)
        m_keptStore->stop();
    if (storeKeptLabels(-1) == StoreTurn::Failed)
        return false;
    m_heldLabelsTold = false;
    return true;
}

void TVLDesignerModel::storeKeptLabelsLater(int afterMs)
{
    if (!m_keptStore) {
        m_keptStore = std::make_unique<QTimer>();
        m_keptStore->setSingleShot(true);
        connect(m_keptStore.get(), &QTimer::timeout, this, &TVLDesignerModel::storeKeptLabelsTurn);
    }
    if (!m_keptStore->isActive())
        m_keptStore->start(afterMs);
}

void TVLDesignerModel::storeKeptLabelsTurn()
{
    // A turn writes for about this long, so that a design of large photos
    // never holds the window still.
    constexpr qint64 kTurnMs = 10;
    // Nothing is written while the user waits for a build or answers a box:
    // a write that fails then would raise a box inside them, where the
    // build's window takes every key and click and nobody could close it.
    constexpr int kWaitMs = 50;
    if (!ProgramIdle()) {
        m_keptStore->start(kWaitMs);
        return;
    }
    switch (storeKeptLabels(kTurnMs)) {
    case StoreTurn::More:
        m_keptStore->start(0);
        break;
    case StoreTurn::Failed:
        tellHeldLabelsOnce();
        m_keptStore->start(kRetryMs);
        break;
    case StoreTurn::Done:
        m_heldLabelsTold = false;
        break;
    }
}

bool TVLDesignerModel::storeLabelFile(const QString &fileName, const LabelStreamBytes &stream)
{
    if (fileName.isEmpty())
        return false;
    const ByteSlice &bytes = stream.bytes;
    if (MakeLabelFolder && !QFileInfo(TempDir).isDir())
        MakeLabelFolder();
    if (SaveWorkingFileWhole(fileName, bytes.view(), &m_labelSaveFailure)) {
        m_labelSaveFailure.clear();
        labelFileWritten(fileName, stream);
        return true;
    }
    if (!KeepsReadLabels || ChecksOnly)
        return false;
    // Read from memory until its file is written: the label is as whole as
    // if the file had been.
    const StreamFingerprint &holds = m_labelHolds[fileName] = stream.Fingerprint();
    m_keptLabels[fileName] = {bytes, holds, false};
    tellHeldLabelsOnce();
    storeKeptLabelsLater(kRetryMs);
    return true;
}

void TVLDesignerModel::tellHeldLabelsOnce()
{
    if (m_heldLabelsTold)
        return;
    m_heldLabelsTold = true;
    // The design is whole in memory and can be saved, unless labels whose
    // files went with the folder are nowhere else any more: then no save
    // is promised.
    const QString notWritten = QStringLiteral("레이블 디자인을 임시 파일에 저장하지 못했습니다. ");
    const QList<int> lost = LostLabels();
    const QString text = UnsavedLabelText(
        lost.isEmpty()
            ? notWritten + QStringLiteral("디자인은 그대로 있으며 디자인 파일로 저장할 수 있습니다.")
            : notWritten +
                  LostLabelsText(lost, QStringLiteral("이 레이블이 있는 디자인은 저장할 수 없습니다.")));
    // Said when the user can answer: not inside a build or over another box.
    WhenIdle(this, [text] { report(text); });
}

TVLDesignerModel::StoreTurn TVLDesignerModel::storeKeptLabels(qint64 turnMs)
{
    QElapsedTimer turn;
    turn.start();
    const auto over = [&] { return turnMs >= 0 && turn.elapsed() >= turnMs; };
    const auto unwritten = [this] {
        return std::find_if(m_keptLabels.begin(), m_keptLabels.end(),
                            [](const auto &kept) { return !kept.second.inFile; });
    };
    for (auto next = unwritten(); next != m_keptLabels.end(); next = unwritten()) {
        if (over())
            return StoreTurn::More;
        // Kept until its file is whole: a full disk or a folder gone loses
        // nothing.
        const QString name = next->first;
        const LabelStreamBytes stream{next->second.bytes, false, next->second.fingerprint};
        if (!SaveWorkingFileWhole(name, stream.bytes.view(), &m_labelSaveFailure))
            return StoreTurn::Failed;
        m_labelSaveFailure.clear();
        labelFileWritten(name, stream);
    }
    // One that will not go stays on the list, so it is never read.
    for (auto stale = m_staleLabelFiles.begin(); stale != m_staleLabelFiles.end();) {
        if (over())
            return StoreTurn::More;
        if (QFile::remove(*stale) || !QFile::exists(*stale))
            stale = m_staleLabelFiles.erase(stale);
        else
            ++stale;
    }
    return StoreTurn::Done;
}

void TVLDesignerModel::KeepWholeTexts(const QString &fileName, const StreamFingerprint &written,
                                      const QByteArray &whole)
{
    if (whole.isEmpty())
        m_wholeTexts.erase(fileName);
    else
        m_wholeTexts[fileName] = {written, whole, StreamFingerprint::of(whole)};
}

void TVLDesignerModel::SetLabelContent(int n, bool value)
{
    if (LabelInRange(n))
        m_labelContent[static_cast<std::size_t>(n)] = value;
}

bool TVLDesignerModel::SaveCurrentLabel()
{
    return saveCurrentLabel(true);
}

bool TVLDesignerModel::saveCurrentLabel(bool renderImage)
{
    if (!LabelInRange(CurrentLabel))
        return false;
    if (keepsUnreadLabel())
        return true;
    auto any = [this](auto inScope) {
        return std::any_of(m_objects.begin(), m_objects.end(),
                           [&](const auto &object) { return inScope(object->LabelNo()); });
    };
    // A flag changes only once its file is written: a file that could not
    // be written leaves the earlier file and flag in force.
    auto save = [this](int label, int scope, bool has) {
        if (has && !SaveObjectsToFile(LabelFileName(label), scope))
            return false;
        SetLabelContent(label, has);
        return true;
    };
    if (CurrentLabel == 0)
        return save(0, 0, !m_objects.empty());
    if (CommonObjects && !save(0, -1, any([](std::int32_t n) { return n >= 1 && n <= kCommonLast; })))
        return false;
    const bool own = any([](std::int32_t n) { return n > kCommonLast; });
    const bool before = LabelContent(CurrentLabel);
    if (own && renderImage) {
        // Set first: drawing the image would otherwise save the label again.
        SetLabelContent(CurrentLabel, true);
        RenderCurrentLabelImage();
    }
    if (!save(CurrentLabel, -2, own)) {
        SetLabelContent(CurrentLabel, before);
        return false;
    }
    return true;
}

TVLDesignerModel::LabelFilesRead TVLDesignerModel::readLabelFiles(int n, bool withCommon) const
{
    LabelFilesRead files;
    const auto read = [&](int label, std::optional<LabelStreamBytes> &stream) {
        if (!LabelContent(label))
            return;
        stream = LabelFileStream(LabelFileName(label));
        if (!stream && !ChecksOnly)
            files.lost << label;
    };
    if (!LabelInRange(n))
        return files;
    if (n == 0 || withCommon)
        read(0, files.common);
    if (n != 0)
        read(n, files.own);
    return files;
}

void TVLDesignerModel::loadLabelFiles(const LabelFilesRead &files, bool clear)
{
    const bool modified = m_modified;
    if (clear)
        DeleteAllObjects();
    const int pageTag = PageTag;
    auto readFile = [this](const std::optional<LabelStreamBytes> &stream, int tag, bool older) {
        if (!stream)
            return;
        PageTag = tag;
        ByteReader in = labelReader(*stream);
        if (older)
            ReadObjectsOld(in, false);
        else
            ReadObjects(in, false);
    };
    auto restore = [&] {
        PageTag = pageTag;
        SetModified(modified);
        ClearUndo();
    };
    try {
        readFile(files.common, 1, false);
        readFile(files.own, kCommonLast + 1, designLibState().ReadVersion < 300);
    } catch (...) {
        restore();
        noteUnreadLabel(files);
        throw;
    }
    restore();
    m_unreadSurface.reset();
}

void TVLDesignerModel::LoadCurrentLabel(bool clear, bool withCommon)
{
    loadLabelFiles(readLabelFiles(CurrentLabel, withCommon), clear);
}

bool TVLDesignerModel::SwitchToLabel(int n, const std::function<void()> &beforeLoad)
{
    if (!LabelInRange(n))
        return false;
    // A design saved as one design for every label has no labels of its
    // own: the label becomes current and the surface keeps the design,
    // which a save writes whole.
    if (LayoutMode == 1 || Print.SingleLabelDocument) {
        CurrentLabel = n;
        if (beforeLoad)
            beforeLoad();
        return true;
    }
    if (!SaveCurrentLabel()) {
        report(UnstoredLabelText(QStringLiteral("다른 %1로 옮기지 않았습니다.").arg(LabelKind())));
        return false;
    }
    // Read once, before anything changes: a label whose design is gone
    // would show empty, and a save would then store it so; the surface
    // keeps the label it has.
    const LabelFilesRead files = readLabelFiles(n, CommonObjects);
    if (!files.lost.isEmpty()) {
        report(LostLabelsText(files.lost, QStringLiteral("그 %1로 옮기지 않았습니다.").arg(LabelKind())) +
               u'\n' + QDir::toNativeSeparators(TempDir));
        return false;
    }
    CurrentLabel = n;
    if (beforeLoad)
        beforeLoad();
    try {
        loadLabelFiles(files, true);
    } catch (const StreamReadError &e) {
        report(UnreadLabelText(n, e));
    }
    return true;
}

QString TVLDesignerModel::UnsavedLabelText(const QString &notDone) const
{
    QString text =
        notDone + u'\n' + (TempDir.isEmpty() ? QStringLiteral("-") : QDir::toNativeSeparators(TempDir));
    if (!m_labelSaveFailure.isEmpty())
        text += u'\n' + m_labelSaveFailure;
    return text;
}

QString TVLDesignerModel::UnstoredLabelText(const QString &notDone) const
{
    return UnsavedLabelText(QStringLiteral("%1 디자인을 임시 파일에 저장하지 못해 ").arg(LabelKind()) +
                            notDone);
}

QString TVLDesignerModel::UnreadLabelText(int n, const std::exception &fault) const
{
    qWarning("label %d: %s", n, fault.what());
    return QStringLiteral("%1의 디자인을 읽지 못했습니다.").arg(LabelNames({n}));
}

namespace {

using ObjectList = std::vector<std::unique_ptr<TVLGraphic>>;

} // namespace

ObjectList TVLDesignerModel::LoadLabelObjectList(int n, bool withCommon, QList<int> *lost)
{
    ObjectList list;
    // Each file read once: what is read is what is listed.
    const LabelFilesRead files = readLabelFiles(n, withCommon);
    if (lost)
        *lost << files.lost;
    if (files.common) {
        ByteReader in = labelReader(*files.common);
        ReadObjectList(in, list);
    }
    if (files.own) {
        ByteReader in = labelReader(*files.own);
        if (designLibState().ReadVersion < 300)
            ReadObjectListOld(in, list);
        else
            ReadObjectList(in, list);
    }
    return list;
}

ObjectList TVLDesignerModel::LoadLabelObjects(int n, bool withCommon)
{
    ObjectList list;
    if (!LabelInRange(n))
        return list;
    if ((n == 0 || withCommon) && LabelContent(0))
        if (std::optional<ByteReader> in = OpenLabelFile(LabelFileName(0)))
            ReadObjectListOld(*in, list);
    if (n != 0 && LabelContent(n))
        if (std::optional<ByteReader> in = OpenLabelFile(LabelFileName(n)))
            ReadObjectListOld(*in, list);
    return list;
}

void TVLDesignerModel::ResetLabels()
{
    std::fill(m_labelContent.begin(), m_labelContent.end(), false);
    m_labelImages.clear();
    m_imageSources.clear();
    m_pendingImages.clear();
    m_wholeTexts.clear();
    m_keptLabels.clear();
    m_labelHolds.clear();
    m_asideLabels.clear();
    m_origin.clear();
    m_unreadStreams.clear();
    m_unreadSurface.reset();
    m_heldLabelsTold = false;
    m_checkedFirstLabel = 0;
    // Where the user waits for the next design, the files this designer
    // wrote go after it shows, and count as no files meanwhile.
    if (KeepsReadLabels) {
        // The wait starts again with the next design.
        if (m_keptStore)
            m_keptStore->stop();
        m_staleLabelFiles.merge(m_labelFilesWritten);
        m_labelFilesWritten.clear();
        if (!m_staleLabelFiles.empty())
            storeKeptLabelsLater(kAfterReadMs);
        return;
    }
    m_labelFilesWritten.clear();
    // A designer that only checks wrote nothing.
    if (ChecksOnly || TempDir.isEmpty() || !QDir::isAbsolutePath(TempDir))
        return;
    // Only the label files of this designer, by their exact pattern.
    const QRegularExpression own(QRegularExpression::anchoredPattern(QRegularExpression::escape(TempPrefix) +
                                                                     QStringLiteral("_\\d{3}\\.\\$\\$\\$")));
    QDir folder(TempDir);
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden))
        if (own.match(name).hasMatch())
            folder.remove(name);
}

void TVLDesignerModel::ClearDesign()
{
    m_sheet->SetMixLBLCount(0);
    m_sheet->SetVisible(false);
    DeleteAllObjects();
    ClearUndo();
    CurrentLabel = 1;
    PageTag = kCommonLast + 1;
    // A data link belongs to the design it came with; the next design
    // decides for itself whether it is a single-label document.
    Print.SingleLabelDocument = false;
    // The files of the last design go too: no label of the new one may
    // read them.
    ResetLabels();
}

bool TVLDesignerModel::CopyLabel(int from, int to, bool keepSource)
{
    if (from == -1)
        from = CurrentLabel;
    // A label copied onto itself is already there; as a move it would be
    // left without content.
    if (from == to || !LabelInRange(from) || !LabelInRange(to) || !LabelContent(from))
        return false;
    const QString sourceName = LabelFileName(from);
    const std::optional<LabelStreamBytes> bytes = labelFileBytes(sourceName);
    if (!bytes) {
        qWarning("label %d: its design could not be read to copy it", from);
        return false;
    }
    const QString target = LabelFileName(to);
    if (!storeLabelFile(target, *bytes))
        return false;
    // The texts kept whole go with the copy.
    const auto kept = m_wholeTexts.find(sourceName);
    if (kept != m_wholeTexts.end())
        m_wholeTexts[target] = kept->second;
    else
        m_wholeTexts.erase(target);
    SetModified(true);
    SetLabelContent(from, keepSource);
    SetLabelContent(to, true);
    // The copy is the picture the source's files give, until they change.
    m_labelImages[to] = LabelImage(from);
    forgetImageSource(to);
    if (const auto held = m_imageSources.find(from); held != m_imageSources.end())
        m_imageSources[to] = held->second;
    return true;
}

void TVLDesignerModel::SetStreamVersion(int version)
{
    if (version == 0) {
        designLibState().ReadVersion = CurrentStreamVersion();
        return;
    }
    if (version < 0 || version > 0xffff)
        return;
    StreamVersion = version;
    designLibState().ReadVersion = static_cast<std::uint16_t>(version);
    // The album keeps no mark: its explicit version alone calls for the
    // conversion when the design is saved.
    if (version >= 300 && version <= 302 && m_revision == DesignerRevision::PhotoSheet)
        ConvertPending = true;
}

void TVLDesignerModel::SetOrientation(int value)
{
    if (Tag == 0 && m_revision == DesignerRevision::PhotoSheet)
        return;
    Orientation = value;
    const QString p = m_sheetInfo.ImagePath.trimmed();
    const QImage portrait = p.isEmpty() ? QImage() : LoadSheetPicture(p);
    QImage landscape;
    if (!portrait.isNull() && p.size() >= 4)
        landscape = LoadSheetPicture(p.left(p.size() - 4) + QLatin1Char('_') + p.right(4));
    const bool regular = m_sheetInfo.MixedLabelCnt <= 0;
    const MixLabelEntry e = ParseMixLabelEntry(GetMixLabelInfo(m_mixLabelIndex));
    // The label upright, from the paper record or the mixed sheet's entry.
    struct Shape
    {
        Extended width, height, roundWidth, roundHeight;
        Extended holeLeft, holeTop, holeWidth, holeHeight, holeRoundWidth, holeRoundHeight;
    };
    const TVLSheetInfo &i = m_sheetInfo;
    Shape shape =
        regular ? Shape{GetLabelWidth(), GetLabelHeight(), i.RoundWidth, i.RoundHeight,    i.HoleLeft,
                        i.HoleTop,       i.HoleWidth,      i.HoleHeight, i.HoleRoundWidth, i.HoleRoundHeight}
                : Shape{e.width,   e.height,    e.roundWidth, e.roundHeight,    e.holeLeft,
                        e.holeTop, e.holeWidth, e.holeHeight, e.holeRoundWidth, e.holeRoundHeight};
    if (value == 1) {
        const Shape up = shape;
        // A regular hole turns with the label: its top is measured from the
        // turned label's bottom.  A mixed entry's values are only exchanged.
        shape = {up.height,          up.width,
                 up.roundHeight,     up.roundWidth,
                 up.holeTop,         regular ? up.width - up.holeLeft - up.holeWidth : up.holeLeft,
                 up.holeHeight,      up.holeWidth,
                 up.holeRoundHeight, up.holeRoundWidth};
    }
    TVLSheet &s = *m_sheet;
    if (regular || !e.failed) {
        s.SetWidth(MMToUnits(shape.width, m_rulerUnit));
        s.SetHeight(MMToUnits(shape.height, m_rulerUnit));
        s.SetRoundWidth(MMToUnits(shape.roundWidth, m_rulerUnit));
        s.SetRoundHeight(MMToUnits(shape.roundHeight, m_rulerUnit));
        s.HoleLeft = shape.holeLeft;
        s.HoleTop = shape.holeTop;
        s.HoleWidth = shape.holeWidth;
        s.HoleHeight = shape.holeHeight;
        s.HoleRoundWidth = shape.holeRoundWidth;
        s.HoleRoundHeight = shape.holeRoundHeight;
    }
    const bool image = s.Style() == TVLSheetStyle::stImage;
    if (value == 1) {
        s.SetPicture(SheetPictureSide::Landscape);
        s.SetPicture_L(!image ? QImage() : !landscape.isNull() ? landscape : portrait);
    } else {
        s.SetPicture(SheetPictureSide::Portrait);
        if (!image)
            s.SetPicture_P(QImage());
        else if (!portrait.isNull())
            s.SetPicture_P(portrait);
    }
    if (designLibState().ReadVersion < 300)
        RenderLabelImagesOld();
    else
        RenderLabelImages();
}

int TVLDesignerModel::PartLabelCount() const
{
    const std::int64_t count = m_sheetInfo.MixedLabelCnt > 0
                                   ? m_sheetInfo.MixedLabelCnt
                                   : std::int64_t{m_sheetInfo.LabelRows} * m_sheetInfo.LabelCols;
    return static_cast<int>(std::clamp<std::int64_t>(count, 0, kMaxLabel));
}
