#include "designlib/designer/files/designpart.h"

#include "designlib/designer/files/sheetheader.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/designer/surface/designerstate.h"
#include "designlib/objects/records/objectrecords.h"
#include "designlib/objects/records/recordstream.h"
#include "platform/core/bytestream.h"
#include "platform/core/savefile.h"

#include <QtEndian>
#include <algorithm>

namespace {

constexpr std::uint8_t kSingleLayout = 1;
constexpr std::int32_t kCommonTag = 1;
constexpr std::int32_t kOwnTag = 10001;

bool perLabelLayout(int mode)
{
    return mode >= 2 && mode <= 5;
}

// Puts the page tag back however a read that set it ends.
struct PageTagGuard
{
    int &tag;
    int value;
    ~PageTagGuard() { tag = value; }
};

// Restores the label on the surface when a save or load that walks the
// labels stops half-way, so the next save cannot write one label's objects
// into another's file.
class CurrentLabelGuard
{
public:
    // version: the read version the label's own files are in.
    CurrentLabelGuard(TVLDesignerModel &model, std::uint16_t version)
        : m_model(model), m_label(model.CurrentLabel), m_version(version)
    {
    }
    CurrentLabelGuard(const CurrentLabelGuard &) = delete;
    CurrentLabelGuard &operator=(const CurrentLabelGuard &) = delete;
    ~CurrentLabelGuard()
    {
        if (m_dirty)
            restore();
    }
    int label() const { return m_label; }
    // Another label is on the surface from now on.
    void leave() { m_dirty = true; }
    // The remembered label is back, with its common objects.
    void restore()
    {
        m_dirty = false;
        designLibState().ReadVersion = m_version;
        m_model.CurrentLabel = m_label;
        try {
            m_model.LoadCurrentLabel(true, m_model.CommonObjects);
        } catch (const StreamError &) {
            // A label that did not read when it was shown comes back as far
            // as it reads, as it was shown (and a save says so); any other
            // file was written by this designer, and where even that cannot
            // be read the surface stays empty rather than wrong.
        }
    }

private:
    TVLDesignerModel &m_model;
    int m_label;
    std::uint16_t m_version;
    bool m_dirty = false;
};

// Labels whose blocks could not be written: their design is nowhere (its
// file gone or holding other bytes, and the design file no longer holding
// it), or it does not read.
struct LabelFaults
{
    QList<int> lost;
    QList<int> unread;
    bool any() const { return !lost.isEmpty() || !unread.isEmpty(); }
    // In Korean, the labels named in the designer's words.
    QString text(const TVLDesignerModel &designer) const
    {
        const QString notDone = QStringLiteral("디자인을 저장하지 않았습니다.");
        QString said;
        if (!lost.isEmpty())
            said = designer.LostLabelsText(lost, unread.isEmpty() ? notDone : QString());
        if (!unread.isEmpty())
            said += designer.UnreadLabelsText(unread, notDone);
        return said;
    }
};

// A label stream still in the sixth format's layout.
bool inOlderLayout(const LabelStreamBytes &stream)
{
    const QByteArray &bytes = stream.bytes.view();
    return bytes.size() >= 2 &&
           VLDFileStream::IsOld6StreamVersion(qFromLittleEndian<std::uint16_t>(bytes.constData()));
}

// Label n's design in the sixth format's layout (the stream given) read
// onto the surface and written back to its file in the current layout, as
// every label written since is: the label's bytes now.  A label of an
// older design keeps that layout until it is saved, whatever version or
// program it came from; a block in it under the current version would be
// read as what it is not by a reader that takes the part's version.
// Throws what reading the design throws; the surface is the guard's to
// put back.
std::optional<LabelStreamBytes> rewriteOlderLabel(TVLDesignerModel &designer, CurrentLabelGuard &guard, int n,
                                                  const LabelStreamBytes &older)
{
    guard.leave();
    designer.CurrentLabel = n;
    designer.DeleteAllObjects();
    {
        const PageTagGuard restoreTag{designer.PageTag, designer.PageTag};
        designer.PageTag = n == 0 ? kCommonTag : kOwnTag;
        ByteReader in(older.bytes);
        designer.ReadObjectsOld(in, false);
    }
    if (!designer.SaveObjectsToFile(designer.LabelFileName(n), n == 0 ? -1 : -2))
        throw StreamWriteError("label " + std::to_string(n) + " could not be rewritten");
    return designer.LabelBytes(n);
}

// Every label with content as a block: its number, its size and its bytes
// (in the current layout, rewriteOlderLabel); where each lies in the part
// is noted.  Each label's bytes are read once, and checked as they are
// read: a label whose design is nowhere would be written as no label, one
// whose design does not read as what was read of it.  Once a label is at
// fault no block is written, and the rest are only checked, so that all of
// them are said.
LabelFaults writeLabelBlocks(TVLDesignerModel &designer, ByteWriter &out, int count, qint64 partStart)
{
    LabelFaults faults;
    CurrentLabelGuard guard(designer, designer.CurrentStreamVersion());
    for (int i = 0; i <= count; ++i) {
        if (!designer.LabelContent(i))
            continue;
        std::optional<LabelStreamBytes> bytes = designer.LabelBytes(i);
        if (bytes && designer.LabelDoesNotRead(*bytes)) {
            faults.unread << i;
            continue;
        }
        if (bytes && inOlderLayout(*bytes)) {
            try {
                bytes = rewriteOlderLabel(designer, guard, i, *bytes);
            } catch (const StreamReadError &e) {
                qWarning("label %d: %s", i, e.what());
                faults.unread << i;
                continue;
            }
        }
        if (!bytes) {
            faults.lost << i;
            continue;
        }
        if (faults.any())
            continue;
        out.writeInt32(i);
        out.writeInt32(static_cast<std::int32_t>(bytes->bytes.size()));
        designer.NoteLabelBlock(i, out.position() - partStart, bytes->Fingerprint());
        out.writeBytes(bytes->bytes.view());
    }
    return faults;
}

bool pendingConversion(const TVLDesignerModel &designer)
{
    return designer.Revision() != DesignerRevision::Album && designer.ConvertPending &&
           designer.SheetInfo().MixedLabelCnt <= 0;
}

// Labels of designs of 300 to 302 are rewritten in the current layout, so
// every block carries what the current readers expect; those in the sixth
// format's layout are rewritten as their blocks are written.  Answers
// whether any were.
bool rewriteOlderLabels(TVLDesignerModel &designer, int count)
{
    std::uint16_t &readVersion = designLibState().ReadVersion;
    const std::uint16_t current = designer.CurrentStreamVersion();
    auto convert = [&](std::uint16_t readAs) {
        CurrentLabelGuard guard(designer, current);
        for (int i = 1; i <= count; ++i) {
            if (i == guard.label() || !designer.LabelContent(i))
                continue;
            guard.leave();
            designer.CurrentLabel = i;
            readVersion = readAs;
            try {
                designer.LoadCurrentLabel(true, false);
            } catch (const StreamReadError &) {
                designer.SetLabelSaveFailure(LabelFaults{{}, {i}}.text(designer));
                throw;
            }
            readVersion = current;
            if (designer.LabelContent(i) && !designer.SaveObjectsToFile(designer.LabelFileName(i), -2))
                throw StreamWriteError("label " + std::to_string(i) + " could not be rewritten");
        }
        guard.restore();
    };
    // The album's labels without a version word are rewritten once; the
    // explicit version then becomes the current one, so the next save does
    // not read the rewritten files with the old version again.
    const bool unversioned = designer.Revision() == DesignerRevision::Album &&
                             designer.StreamVersion >= 300 && designer.StreamVersion <= 302;
    const bool pending = pendingConversion(designer);
    if (unversioned && !designer.ConvertLabelFiles())
        throw StreamWriteError("the labels of a " + std::to_string(designer.StreamVersion) +
                               " design could not be rewritten");
    if (pending)
        convert(designer.StreamVersion > 0 && designer.StreamVersion <= 0xffff
                    ? static_cast<std::uint16_t>(designer.StreamVersion)
                    : current);
    readVersion = current;
    return unversioned || pending;
}

} // namespace

QString SaveToStream(TVLDesignerModel &designer, ByteWriter &out)
{
    // Only the blocks of this part are where its labels lie once it is in
    // a file.
    designer.BeginLabelBlocks();
    // A design in one layout for every label has nothing per label to
    // carry: the byte 1 is never followed by label blocks.
    if (designer.Print.SingleLabelDocument || designer.LayoutMode == kSingleLayout) {
        SaveSingleDesign(designer, out);
        return QStringLiteral("single design");
    }
    return SavePerLabelDesigns(designer, out);
}

void SaveSingleDesign(TVLDesignerModel &designer, ByteWriter &out)
{
    designLibState().ReadVersion = designer.CurrentStreamVersion();
    out.writeUInt8(kSingleLayout);
    VLDFileStream::WriteSheetInfo(out, designer);
    designer.WriteAllObjects(out);
    designer.SetModified(false);
    designer.ConvertPending = false;
}

QString SavePerLabelDesigns(TVLDesignerModel &designer, ByteWriter &out)
{
    std::uint16_t &readVersion = designLibState().ReadVersion;
    const std::uint16_t loaded = readVersion;
    const std::uint16_t current = designer.CurrentStreamVersion();
    readVersion = current;
    // The label on the surface goes to its files before anything is
    // written: a part without it would lose the label's latest edits.
    if (!designer.SaveCurrentLabel()) {
        readVersion = loaded;
        return {};
    }
    // Nothing is written where a label's design is gone or does not read,
    // and the design file keeps what it holds.  A label read onto the
    // surface to be rewritten would come back empty: said before anything
    // is rewritten.
    if (pendingConversion(designer))
        if (const QList<int> lost = designer.LostLabels(); !lost.isEmpty()) {
            designer.SetLabelSaveFailure(LabelFaults{lost, {}}.text(designer));
            readVersion = loaded;
            return {};
        }
    if (designer.SheetInfo().MixedLabelCnt > 0)
        designer.PrintLabelIndex = 0;
    const int count = designer.PartLabelCount();
    const bool rewritten = rewriteOlderLabels(designer, count);

    const qint64 partStart = out.position();
    out.writeUInt8(static_cast<std::uint8_t>(perLabelLayout(designer.LayoutMode) ? designer.LayoutMode : 2));
    VLDFileStream::WriteSheetInfo(out, designer);
    if (const LabelFaults faults = writeLabelBlocks(designer, out, count, partStart); faults.any()) {
        designer.SetLabelSaveFailure(faults.text(designer));
        // The files not rewritten are still in the version they were read at.
        readVersion = rewritten ? current : loaded;
        throw StreamWriteError("the design of " + std::to_string(faults.lost.size() + faults.unread.size()) +
                               " labels is nowhere or does not read");
    }
    designer.SetModified(false);
    designer.ConvertPending = false;
    return QStringLiteral("per-label design");
}

namespace {

// A part of one design for every label: the header, then its objects.
void loadSingleDesign(TVLDesignerModel &designer, ByteReader &in)
{
    designer.LoadedLayoutMode = kSingleLayout;
    // The part keeps its own layout whatever the program forces: taken
    // as a per-label design it would be saved as label files, which
    // hold no groups, and lose them.
    designer.LayoutMode = kSingleLayout;
    VLDFileStream::ReadSheetInfo(in, designer);
    designer.ReadObjects(in, false);
    designer.RenderCurrentLabelImage();
}

// A per-label part: the header, then every label's block into its file.
void readPerLabelDesign(TVLDesignerModel &designer, ByteReader &in, std::uint8_t layout, int layoutBefore,
                        int version)
{
    // A per-label part is read whatever layout the designer was in, and
    // keeps its own layout unless the program forces one: saved again, it
    // carries the byte it was read with.  Any other byte is a per-label part
    // only to a designer in one of the layouts 3 to 5; to any other it is
    // no design at all, which must not pass for an empty one.
    if (!perLabelLayout(layout) && (layoutBefore < 3 || layoutBefore > 5))
        throw StreamReadError("design part layout " + std::to_string(layout) + " unknown");
    if (designer.ForcedLayoutMode != 0)
        designer.LayoutMode = designer.ForcedLayoutMode;
    else
        designer.LayoutMode = perLabelLayout(layout) ? layout : 2;
    VLDFileStream::ReadSheetInfo(in, designer);
    // A per-label part is no single-label document, whatever data file its
    // header names (the album names its open file in every header): taken
    // for one, it would be saved as one design and lose all other labels.
    designer.Print.SingleLabelDocument = false;
    ReadLabelBlocks(designer, in);
    // Label files of 300 to 302 carry no version word: in the current
    // layout, nothing that later puts the current version in force (a label
    // switch, a clipboard copy) can misread them.
    if (version >= 300 && version <= 302 && !designer.ChecksOnly)
        designer.ConvertLabelFiles();
}

// The surface after a per-label part was read: the common objects and the
// label on show, then every label's image.
void showLoadedLabels(TVLDesignerModel &designer)
{
    const int pageTag = designer.PageTag;
    const PageTagGuard restoreTag{designer.PageTag, pageTag};
    auto loadLabel = [&designer](int label, int tag) {
        designer.PageTag = tag;
        designer.LoadObjectsFromFile(designer.LabelFileName(label), false);
    };
    auto loadCommon = [&] {
        if (!designer.LabelContent(0))
            return;
        try {
            loadLabel(0, kCommonTag);
        } catch (const StreamError &) {
            // The labels' own objects still come: the common ones are lost
            // either way, the rest of the design need not be.
        }
    };
    if (perLabelLayout(designer.LayoutMode)) {
        if (designer.CommonObjects)
            loadCommon();
        if (designer.LabelContent(designer.CurrentLabel))
            loadLabel(designer.CurrentLabel, kOwnTag);
    } else {
        loadCommon();
        const int labels = designer.PartLabelCount();
        for (int i = 1; i <= labels; ++i)
            if (designer.LabelContent(i)) {
                loadLabel(i, kOwnTag);
                break;
            }
    }
    designer.PageTag = pageTag;
    designer.RenderLabelImages();
}

} // namespace

void LoadFromStream(TVLDesignerModel &designer, ByteReader &in, int version)
{
    designer.ClearDesign();
    designer.LoadedLayoutMode = 0;
    // Whatever was read before an error stays; the design counts as
    // unmodified and the listeners hear of the load either way.
    struct Finish
    {
        TVLDesignerModel &model;
        ~Finish()
        {
            model.SetModified(false);
            emit model.AfterLoadFromFile();
        }
    } finish{designer};
    if (version <= 0 || version > 0xffff)
        throw StreamReadError("design part version " + std::to_string(version) + " out of range");
    designLibState().ReadVersion = static_cast<std::uint16_t>(version);

    // The designer's layout before this load: one of the per-label layouts
    // 3 to 5 reads any part but a single design per label.  A forced layout
    // counts even after a single design, which keeps layout 1 on the surface.
    const int layoutBefore = designer.ForcedLayoutMode != 0 ? designer.ForcedLayoutMode : designer.LayoutMode;
    const std::uint8_t layout = in.readUInt8();
    if (layout == kSingleLayout) {
        loadSingleDesign(designer, in);
        return;
    }
    readPerLabelDesign(designer, in, layout, layoutBefore, version);
    showLoadedLabels(designer);
}

void ReadLabelBlocks(TVLDesignerModel &designer, ByteReader &in)
{
    while (!in.atEnd()) {
        const qint64 start = in.position();
        const std::int32_t n = in.readInt32();
        const std::int32_t size = in.readInt32();
        // A number outside the label range or a size past the part's end
        // is damage: nothing of the block is stored.
        if (!designer.LabelInRange(n))
            throw RecordReadError(QStringLiteral("label block"), start,
                                  "label number " + std::to_string(n) + " out of range");
        if (size < 0 || size > in.remaining())
            throw RecordReadError(QStringLiteral("label block"), start,
                                  "size " + std::to_string(size) + " beyond the part");
        // Kept as a part of the bytes read: a design of large photos is not
        // held twice while its labels wait for their files.
        const qint64 at = in.position();
        const ByteSlice bytes = in.readSlice(size);
        // Taken once: what the label's file is to hold, and the fingerprint
        // of the bytes kept in its place meanwhile.
        std::optional<StreamFingerprint> fingerprint;
        if (!designer.ChecksOnly) {
            fingerprint = StreamFingerprint::of(bytes.view());
            designer.NoteLabelBlock(n, at, *fingerprint);
        }
        if (designer.ChecksOnly || designer.KeepsReadLabels) {
            if (!designer.KeepReadLabel(n, bytes, fingerprint))
                throw StreamWriteError("label " + std::to_string(n) + " could not be kept");
            designer.SetLabelContent(n, true);
            continue;
        }
        // A working file of the designer's private folder: a copy of what the
        // part carries, replaced whole without a disk sync; the load fails if
        // one could not be written.
        QString reason;
        if (!SaveWorkingFileWhole(designer.LabelFileName(n), bytes.view(), &reason)) {
            designer.SetLabelSaveFailure(reason);
            throw StreamWriteError("label " + std::to_string(n) + " could not be stored");
        }
        designer.SetLabelContent(n, true);
    }
}
