// Design files of the label designer itself rather than of our containers:
// its fifth and sixth formats and its native layout, told apart by the
// signature line.  They are only read; the programs save in their own
// container.
#include "designlib/designer/surface/designermodel.h"

#include "designlib/designer/files/designpart.h"
#include "designlib/designer/files/oldfileload.h"
#include "designlib/designer/files/oldfilestream.h"
#include "designlib/designer/files/sheetheader.h"
#include "designlib/designer/surface/designerstate.h"
#include "designlib/objects/records/recordstream.h"
#include "designlib/objects/texttable.h"
#include "platform/core/bytestream.h"
#include "platform/core/regularfile.h"
#include "platform/core/savefile.h"
#include "platform/ui/prompter.h"

#include <QDir>
#include <QFile>
#include <QMetaMethod>
#include <cerrno>
#include <functional>

namespace {

constexpr qint64 kSignatureSize = 46;
constexpr qint64 kVersion5HeaderAt = 37;
constexpr qint64 kVersion5Unread = 8;
constexpr std::uint16_t kNewestVersion6 = 230;
constexpr std::uint16_t kFirstVersionWord = 100;
constexpr std::uint16_t kFirstModeByte = 200;
constexpr std::int32_t kCommonTag = 1;
constexpr std::int32_t kOwnTag = 10001;

constexpr std::uint32_t kTextNewerDesign = 2;
constexpr std::uint32_t kTextQuestion = 3;
constexpr std::uint32_t kTextNotOurs = 4;
constexpr std::uint32_t kTextNotice = 5;

enum class FileKind : std::uint8_t { NotOurs, Version5, Version6, Native };

FileKind kindOfSignature(const QByteArray &signature)
{
    if (signature.size() < kSignatureSize || signature.left(7).toUpper() != "VELMORA")
        return FileKind::NotOurs;
    const QByteArray first = signature.left(32);
    if (first == "VelmoraQuillMark 5.0 Design File")
        return FileKind::Version5;
    if (first.toUpper() == "VELMORA QUILL MARK 6 DESIGN FILE")
        return FileKind::Version6;
    return FileKind::Native;
}

void notice(const QString &text)
{
    Prompter::current().ask(nullptr, GetLanguageText(kTextNotice), text, Prompter::Icon::Information,
                            Prompter::Buttons::Ok);
}

bool askNewerDesign()
{
    return Prompter::current().ask(nullptr, GetLanguageText(kTextQuestion), GetLanguageText(kTextNewerDesign),
                                   Prompter::Icon::Question,
                                   Prompter::Buttons::YesNo) == Prompter::Answer::Yes;
}

QString shownName(const QString &fileName)
{
    return QDir::toNativeSeparators(fileName);
}

// What the reader found goes to the log, where it helps whoever looks into
// the file; the user is told in the program's own words.
void logDetail(const QString &fileName, const QString &detail)
{
    qWarning("design file %s: %s", qUtf8Printable(shownName(fileName)), qUtf8Printable(detail));
}

// A file read only in part: what was read stays on the designer, and the
// user learns that the rest is missing.
void reportDamage(const QString &fileName, const QString &detail)
{
    logDetail(fileName, detail);
    notice(QStringLiteral("디자인 파일이 손상되어 읽을 수 있는 부분까지만 열었습니다.\n%1")
               .arg(shownName(fileName)));
}

// A file that fails before anything of it was read: the design stays.
void reportUnreadable(const QString &fileName, const QString &detail)
{
    logDetail(fileName, detail);
    notice(QStringLiteral("디자인 파일이 손상되어 열 수 없습니다.\n%1").arg(shownName(fileName)));
}

QString detailOf(const std::exception &e)
{
    return QString::fromStdString(e.what());
}

// The version word after the signature line and its line end.  A value
// below 100 is no version word: the bytes belong to what follows.
std::uint16_t readVersionWord(ByteReader &in)
{
    in.skip(2);
    const qint64 at = in.position();
    const std::uint16_t word = in.readUInt16();
    if (word < kFirstVersionWord)
        in.seek(at);
    return word;
}

bool perLabelMode(int mode)
{
    return mode >= 2 && mode <= 5;
}

// The layout the design takes: the one the program forces, else the file's
// kind of layout.
int layoutModeFor(int forced, int fallback)
{
    return forced >= 1 && forced <= 5 ? forced : fallback;
}

// Puts the page tag and the current label back however the reading of the
// label files ends, so a failed load never leaves objects tagged for the
// wrong label or the surface naming a label it does not show.
class LabelStateGuard
{
public:
    explicit LabelStateGuard(TVLDesignerModel &designer)
        : m_designer(designer), m_pageTag(designer.PageTag), m_currentLabel(designer.CurrentLabel)
    {
    }
    ~LabelStateGuard()
    {
        m_designer.PageTag = m_pageTag;
        m_designer.CurrentLabel = m_currentLabel;
    }
    LabelStateGuard(const LabelStateGuard &) = delete;
    LabelStateGuard &operator=(const LabelStateGuard &) = delete;

private:
    TVLDesignerModel &m_designer;
    int m_pageTag;
    int m_currentLabel;
};

// The common objects and the current label's own from their files onto the
// surface.  A common file that cannot be read costs only the common
// objects: its fault is answered, the label's own objects still come.
template <typename LoadFile> QString loadLabelFiles(TVLDesignerModel &designer, LoadFile loadFile)
{
    const LabelStateGuard guard(designer);
    const int current = designer.CurrentLabel;
    QString commonFault;
    if (designer.LabelContent(0) && designer.CommonObjects) {
        designer.PageTag = kCommonTag;
        try {
            loadFile(designer.LabelFileName(0));
        } catch (const StreamReadError &e) {
            commonFault = QStringLiteral("공통 개체를 읽지 못했습니다: %1").arg(detailOf(e));
        }
    }
    if (designer.LabelContent(current)) {
        designer.PageTag = kOwnTag;
        loadFile(designer.LabelFileName(current));
    }
    return commonFault;
}

// How a layout branch ended: not ok when something could not be read,
// with the detail the user is told (also for a loss that leaves it ok).
struct BranchResult
{
    bool ok = true;
    QString detail;
    // The sheet header was read: the paper is the file's, and whatever
    // objects follow are on it.
    bool headerRead = false;
};

// The label blocks into their files, then the common and current label
// files onto the surface.  Damage among the blocks still lets the labels
// stored before it load.  blocksStored learns how many blocks were stored
// before any file is loaded.
template <typename BlocksStored, typename LoadFile>
BranchResult readPerLabelDesign(TVLDesignerModel &designer, ByteReader &in, BlocksStored blocksStored,
                                LoadFile loadFile)
{
    BranchResult result;
    try {
        ReadLabelBlocks(designer, in);
    } catch (const StreamError &e) {
        result = {false, detailOf(e)};
    }
    // The design was cleared before: every label with content came from a
    // block of this file.
    int stored = 0;
    for (int n = 0; n <= TVLDesignerModel::kMaxLabel; ++n)
        stored += designer.LabelContent(n) ? 1 : 0;
    blocksStored(stored);
    const QString commonFault = loadLabelFiles(designer, loadFile);
    if (!commonFault.isEmpty())
        result.detail =
            result.detail.isEmpty() ? commonFault : result.detail + QLatin1Char('\n') + commonFault;
    return result;
}

// What the native layout and the sixth format read differently.
struct LayoutReaders
{
    std::function<void()> readHeader;
    std::function<void()> readObjects; // one design onto the surface
    std::function<void(const QString &)> loadLabelFile;
    std::function<void(int)> blocksStored;
    std::function<void()> renderLabelImages;
};

// The layout byte (from version 200 on) and the layout it names: one
// design, or per-label blocks.  Any fault ends the read with what was
// read so far on the surface.
BranchResult readLayout(TVLDesignerModel &designer, ByteReader &in, std::uint16_t version,
                        const LayoutReaders &readers)
{
    BranchResult result;
    try {
        const std::uint8_t mode = version >= kFirstModeByte ? in.readUInt8() : 1;
        if (mode == 1) {
            // One design keeps its own layout whatever the program forces,
            // as a design part does: saved per label it would lose its groups.
            designer.LayoutMode = 1;
            readers.readHeader();
            result.headerRead = true;
            readers.readObjects();
            designer.RenderCurrentLabelImage();
        } else if (perLabelMode(mode)) {
            designer.LayoutMode = layoutModeFor(designer.ForcedLayoutMode, 2);
            readers.readHeader();
            result.headerRead = true;
            in.skip(2);
            result = readPerLabelDesign(designer, in, readers.blocksStored, readers.loadLabelFile);
            result.headerRead = true;
            readers.renderLabelImages();
        } else {
            result = {false, QStringLiteral("알 수 없는 레이아웃 %1").arg(mode)};
        }
    } catch (const StreamError &e) {
        result = {false, detailOf(e), result.headerRead};
    }
    return result;
}

// Only a regular file, opened without waiting: a FIFO dropped or named in
// the design's place would hold the designer until something wrote to it.
bool openForReading(QFile &file)
{
    RegularFile checked(file.fileName());
    if (checked.handTo(file))
        return true;
    const QString why = checked.isOpen() ? FileFailureReason(EIO) : checked.failureReason();
    notice(QStringLiteral("디자인 파일을 열 수 없습니다.\n%1\n%2").arg(shownName(file.fileName()), why));
    return false;
}

// The end of every load that replaced the design: unmodified, announced,
// and any damage told.
bool finishLoad(TVLDesignerModel &designer, const QString &fileName, const BranchResult &result)
{
    designer.SetModified(false);
    emit designer.AfterLoadFromFile();
    if (!result.detail.isEmpty())
        reportDamage(fileName, result.detail);
    return result.ok;
}

} // namespace

bool LoadFromFile(TVLDesignerModel &designer, const QString &fileName)
{
    QFile file(fileName);
    if (!openForReading(file))
        return false;
    const QByteArray signature = file.read(kSignatureSize);
    switch (kindOfSignature(signature)) {
    case FileKind::NotOurs:
        notice(GetLanguageText(kTextNotOurs));
        return false;
    case FileKind::Version5:
        file.close();
        return LoadFromFileV5(designer, fileName);
    case FileKind::Version6:
        file.close();
        return LoadFromFileV6(designer, fileName);
    case FileKind::Native:
        break;
    }

    ByteReader in(&file);
    std::uint16_t version = 0;
    try {
        version = readVersionWord(in);
    } catch (const StreamReadError &e) {
        reportUnreadable(fileName, detailOf(e));
        return false;
    }
    // Asked before anything is cleared: No keeps the design the user has.
    if (version > designer.CurrentStreamVersion() && !askNewerDesign())
        return false;

    designer.ClearDesign();
    const qint64 fileSize = file.size();
    designLibState().ReadVersion = version;
    const BranchResult result = readLayout(
        designer, in, version,
        {[&] { VLDFileStream::ReadSheetInfo(in, designer); }, [&] { designer.ReadObjects(in, false); },
         [&designer](const QString &name) { designer.LoadObjectsFromFile(name, false); }, [](int) {},
         [&designer] { designer.RenderLabelImages(); }});
    // The label blocks lie in the file itself, from its start: a label
    // whose file goes away or changes is read from there while the file is
    // as it was.
    designer.LabelBlocksLieIn(fileName, fileSize, 0);
    file.close();
    return finishLoad(designer, fileName, result);
}

bool LoadFromFileV6(TVLDesignerModel &designer, const QString &fileName)
{
    QFile file(fileName);
    if (!openForReading(file))
        return false;
    ByteReader in(&file);
    std::uint16_t version = 0;
    try {
        in.skip(kSignatureSize);
        version = readVersionWord(in);
    } catch (const StreamReadError &e) {
        reportUnreadable(fileName, detailOf(e));
        return false;
    }
    if (version > kNewestVersion6 && !askNewerDesign())
        return false;

    designer.ClearDesign();
    const qint64 fileSize = file.size();
    designLibState().OlderReadVersion = version;
    designer.V6FileVersion = version;
    designer.FileSourceKind = designer.SourceKind;
    // The sixth format never had the free-layout lists of 301 on.
    const auto readHeader = [&] {
        SheetInfoHeader header;
        header.Info = designer.SheetInfo();
        const qint64 start = in.position();
        VLDFileStream::ReadSheetHeader(in, header, std::min<std::uint16_t>(version, 300),
                                       designer.Revision());
        VLDFileStream::ApplySheetHeader(designer, header, start);
    };
    // Every label of the file is in the older code space until it is saved
    // again.
    BranchResult result =
        readLayout(designer, in, version,
                   {readHeader, [&] { designer.ReadObjectsOld(in, false); },
                    [&designer](const QString &name) { designer.LoadObjectsFromFileOld(name, false); },
                    [&designer](int stored) { designer.KeepTypeCodes.fill(false, stored); },
                    [&designer] { designer.RenderLabelImagesOld(); }});
    // As with the fifth format: a file damaged after its header is opened
    // as far as it could be read, and the user is told what is missing.
    if (result.headerRead)
        result.ok = true;
    // Every label file the designer writes from now on is in the current
    // layout, and the album reads its own at the version in force; the
    // files still in the sixth format's are known by their word.  The
    // label images' reader leaves the last label's word in force.
    designLibState().ReadVersion = designer.CurrentStreamVersion();
    designer.LabelBlocksLieIn(fileName, fileSize, 0);
    file.close();
    return finishLoad(designer, fileName, result);
}

bool LoadFromFileV5(TVLDesignerModel &designer, const QString &fileName)
{
    QFile file(fileName);
    if (!openForReading(file))
        return false;
    designer.LiveCreation = true;
    designer.ClearDesign();
    ByteReader in(&file);
    BranchResult result;
    try {
        in.seek(kVersion5HeaderAt);
        VLDOldFileStream::ReadSheetInfo(in, designer);
        in.skip(kVersion5Unread);
        // The records stop at the end, at a kind the format does not know
        // or at damage; what was read before stays and the file counts as
        // opened.  The user learns where it stopped.
        const VLDOldFileStream::RecordsRead read = VLDOldFileStream::ReadRecords(in, designer);
        if (!read.complete)
            result = {true, QStringLiteral("%1개의 개체를 읽은 뒤 %2 위치에서 멈췄습니다: %3")
                                .arg(read.objects)
                                .arg(read.stoppedAt)
                                .arg(read.reason)};
    } catch (const StreamError &e) {
        result = {false, detailOf(e)};
    }
    file.close();
    return finishLoad(designer, fileName, result);
}

// A file dropped on the designer opens here unless the program takes it.
void TVLDesignerModel::HandleDroppedFiles(const QStringList &fileNames)
{
    if (fileNames.isEmpty() || fileNames.first().isEmpty())
        return;
    if (isSignalConnected(QMetaMethod::fromSignal(&TVLDesignerModel::DropFiles)))
        emit DropFiles(fileNames.first());
    else
        LoadFromFile(*this, fileNames.first());
}
