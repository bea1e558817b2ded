// Object streams: a version word, then every object as its type byte and
// record, then the group records.  Design files, the per-label files, the
// internal clipboard and undo snapshots all hold them.
#include "designlib/designer/surface/designermodel.h"

#include "designlib/designer/surface/designerstate.h"
#include "designlib/objects/records/objectrecords.h"
#include "designlib/objects/records/olderrecords.h"
#include "designlib/objects/texttable.h"
#include "platform/core/bytestream.h"
#include "platform/core/savefile.h"
#include "platform/ui/prompter.h"

#include <QFile>

namespace {

constexpr std::uint8_t kGroupItem = static_cast<std::uint8_t>(TObjectType::otGroupInfo);
constexpr std::uint32_t kTextQuestion = 3;
constexpr std::uint32_t kTextNewerDesign = 2;
constexpr std::uint16_t kNewestOlderVersion = 230;

// The version word at the start of a stream, or none (the first byte is a
// type byte already).  Sets ReadVersion (and OlderReadVersion) for the
// read; answers whether ReadVersion goes back afterwards (the album's
// readers always hand the caller's version back).
struct StreamStart
{
    bool restore = false;
    std::uint16_t previous = 0;
};

StreamStart readVersionWord(ByteReader &in, DesignerRevision revision)
{
    DesignLibState &state = designLibState();
    StreamStart start;
    start.previous = state.ReadVersion;
    const qint64 position = in.position();
    const std::uint16_t word = in.remaining() >= 2 ? in.readUInt16() : 0;
    if (VLDFileStream::IsOld6StreamVersion(word)) {
        state.OlderReadVersion = word;
        return start;
    }
    const bool album = revision == DesignerRevision::Album;
    start.restore = album;
    // The album reads every record with the version its caller chose: the
    // word only tells whether there is one.
    if (word == 303 || (album && word == 400)) {
        if (!album && start.previous <= 303)
            state.ReadVersion = 303;
        return start;
    }
    // No version word: records of 301, or 302 while a 302 design is loaded.
    in.seek(position);
    if (album)
        return start;
    if (start.previous != 301 && start.previous != 302)
        state.ReadVersion = 301;
    return start;
}

void endRead(const StreamStart &start)
{
    if (start.restore)
        designLibState().ReadVersion = start.previous;
}

bool hasCurrentRecord(std::uint8_t code)
{
    return code < kGroupItem && FindObjectRecordKind(static_cast<TObjectType>(code));
}

// A kind read in an older stream: the sixth format's record, at the
// stream's sub-version.  The vertical label came after that format: a
// label saved in the current code space carries its current record, at
// the stream's version.
std::unique_ptr<TVLGraphic> readOlder(ByteReader &in, const RecordContext &older, std::uint8_t code)
{
    const auto type = static_cast<TObjectType>(code);
    if (type == TObjectType::otVLabel)
        return VLDFileStream::ReadObject(in, older, type);
    return VLDOld6FileStream::ReadObject(in, older, type);
}

// The kinds of the per-label product's code space after MapOldTypeCode;
// kGroupItem for its group records, -1 for none.
int oldProductKind(std::uint8_t mapped)
{
    using T = TObjectType;
    switch (mapped) {
    case 0:
        return static_cast<int>(T::otLabel);
    case 1:
        return static_cast<int>(T::otMemo);
    case 2:
        return static_cast<int>(T::otLine);
    case 4:
        return static_cast<int>(T::otRect);
    case 5:
        return static_cast<int>(T::otEllipse);
    case 6:
        return static_cast<int>(T::otData);
    case 7:
        return static_cast<int>(T::otBarcode);
    case 8:
        return static_cast<int>(T::otZipBarcode);
    case 9:
        return static_cast<int>(T::otImage);
    case 10:
        return static_cast<int>(T::otWordArt);
    case 11:
        return static_cast<int>(T::otFxLabel);
    case 15:
        return static_cast<int>(T::otGradRect);
    case 16:
        return static_cast<int>(T::otCDDisc);
    case 17:
        return static_cast<int>(T::otDF);
    case 18:
        return static_cast<int>(T::otAutoCD);
    case 19:
        return static_cast<int>(T::otCustomWord);
    case 20:
        return static_cast<int>(T::otTable);
    case 23:
        return kGroupItem;
    default:
        return -1;
    }
}

// The version word a stream begins with, the stream left where it was
// (0 where it has no two bytes).
std::uint16_t peekWord(ByteReader &in)
{
    if (in.remaining() < 2)
        return 0;
    const qint64 at = in.position();
    const std::uint16_t word = in.readUInt16();
    in.seek(at);
    return word;
}

// A stream that begins with the current layout's word: a label file the
// designer wrote itself after an older design was opened.
bool startsWithCurrentWord(ByteReader &in, std::uint16_t current)
{
    const std::uint16_t word = peekWord(in);
    return word == 303 || word == current;
}

// A stream still in the sixth format's layout: a label of an older design
// not written again since, read from its file or from the design file, or
// carried so into a design file.  Whoever asks for its objects gets them
// as the older readers read them, which read the design when it was
// opened: a label reads alike on a switch, in a page or an image, and in
// a save.  No stream without a word begins with such a word.
bool startsWithOlderWord(ByteReader &in)
{
    return VLDFileStream::IsOld6StreamVersion(peekWord(in));
}

// Runs a read or write at the version given, then puts the version in
// force for the older design's other files back.
template <typename Work> auto atVersion(std::uint16_t version, Work work)
{
    struct Restore
    {
        std::uint16_t &version;
        std::uint16_t was;
        ~Restore() { version = was; }
    } restore{designLibState().ReadVersion, designLibState().ReadVersion};
    restore.version = version;
    return work();
}

// Whether an object's label number belongs to a scope (not 0).
bool inScope(int scope, std::int32_t labelNo)
{
    return scope == -2   ? labelNo > 10000
           : scope == -1 ? (labelNo >= 1 && labelNo <= 10000)
                         : labelNo == scope;
}

} // namespace

RecordContext TVLDesignerModel::recordContext(bool liveCreation)
{
    RecordContext context;
    context.version = designLibState().ReadVersion;
    context.revision = m_revision;
    context.sourceKind = static_cast<std::uint8_t>(SourceKind);
    context.sourceWideFont = SourceWideFont;
    context.designer = this;
    context.liveCreation = liveCreation;
    if (liveCreation)
        context.mapGroupId = [this](std::int32_t id) { return MapGroupId(id); };
    return context;
}

// --- writers

void TVLDesignerModel::WriteObject(ByteWriter &out, const TVLGraphic &object)
{
    out.writeUInt8(static_cast<std::uint8_t>(object.ObjectType()));
    VLDFileStream::WriteObject(out, recordContext(false), object);
    // The label has now been written in the current code space.
    const int index = CurrentLabel - 1;
    if (SourceKind == 3 && KeepTypeCodes.size() > 1 && designLibState().ReadVersion <= 222 && index >= 0 &&
        index < KeepTypeCodes.size())
        KeepTypeCodes[index] = true;
}

void TVLDesignerModel::WriteAllObjects(ByteWriter &out)
{
    designLibState().ReadVersion = CurrentStreamVersion();
    out.writeUInt16(CurrentStreamVersion());
    for (const auto &object : m_objects)
        WriteObject(out, *object);
    for (int i = 0; i < m_groups.Count(); ++i)
        if (m_groups.Items(i)->ParentId() == 0)
            WriteGroup(out, *m_groups.Items(i));
}

QList<TVLGraphic *> TVLDesignerModel::WriteSelection(ByteWriter &out)
{
    QSet<const TVLGraphic *> chosen;
    for (auto it = m_selection.crbegin(); it != m_selection.crend(); ++it) {
        if (it->IsGroup())
            for (TVLGraphic *object : it->Group()->GetObjects())
                chosen.insert(object);
        else if (it->IsObject())
            chosen.insert(it->Object());
    }
    designLibState().ReadVersion = CurrentStreamVersion();
    out.writeUInt16(CurrentStreamVersion());
    QList<TVLGraphic *> written;
    for (const auto &object : m_objects)
        if (chosen.contains(object.get())) {
            WriteObject(out, *object);
            written.append(object.get());
        }
    for (const DesignItem &item : m_selection)
        if (item.IsGroup())
            WriteGroup(out, *item.Group());
    return written;
}

void TVLDesignerModel::WriteObjectsOfScope(ByteWriter &out, int scope)
{
    if (scope == 0) {
        WriteAllObjects(out);
        return;
    }
    std::uint16_t &version = designLibState().ReadVersion;
    if (version < 300) {
        out.writeUInt16(version);
    } else if (version >= 303) {
        version = CurrentStreamVersion();
        out.writeUInt16(version);
    }
    for (const auto &object : m_objects)
        if (inScope(scope, object->LabelNo()))
            WriteObject(out, *object);
}

void TVLDesignerModel::WriteGroupsOfScope(ByteWriter &out, int scope)
{
    // Each top-level group as far as it holds objects of the scope: its
    // nested groups without such objects are left out, and a group shared
    // with another scope is written in each, with the objects there.
    auto holdsScope = [scope](const TGroupInfo *group) {
        const QList<TVLGraphic *> objects = group->GetObjects();
        return std::any_of(objects.begin(), objects.end(),
                           [scope](const TVLGraphic *o) { return inScope(scope, o->LabelNo()); });
    };
    for (int i = 0; i < m_groups.Count(); ++i) {
        const TGroupInfo *top = m_groups.Items(i);
        if (top->ParentId() != 0 || !holdsScope(top))
            continue;
        QList<TGroupInfo *> groups = top->GetSubGroups();
        groups.removeIf([&](const TGroupInfo *g) { return !holdsScope(g); });
        groups.append(const_cast<TGroupInfo *>(top));
        out.writeUInt8(kGroupItem);
        out.writeInt32(static_cast<std::int32_t>(groups.size()));
        for (const TGroupInfo *g : groups) {
            out.writeInt32(g->Id());
            out.writeInt32(g->ParentId());
        }
    }
}

void TVLDesignerModel::WriteGroup(ByteWriter &out, const TGroupInfo &group)
{
    QList<TGroupInfo *> groups = group.GetSubGroups();
    groups.append(const_cast<TGroupInfo *>(&group));
    out.writeUInt8(kGroupItem);
    out.writeInt32(static_cast<std::int32_t>(groups.size()));
    for (const TGroupInfo *g : groups) {
        out.writeInt32(g->Id());
        out.writeInt32(g->ParentId());
    }
}

bool TVLDesignerModel::SaveObjectsToFile(const QString &fileName, int scope)
{
    // The files are the designer's own: never in an older layout, which
    // has no room for the kinds, sizes and styles that came since, however
    // old the design that was opened.  The older readers take them by
    // their word.  The groups go with the objects (the whole design's
    // writer has them already): a label's groups survive switching and
    // saving.
    auto write = [&](ByteWriter &out) {
        if (designLibState().ReadVersion < 300)
            atVersion(CurrentStreamVersion(), [&] { WriteObjectsOfScope(out, scope); });
        else
            WriteObjectsOfScope(out, scope);
        if (scope != 0)
            WriteGroupsOfScope(out, scope);
    };
    QByteArray bytes;
    ByteWriter out(&bytes);
    QByteArray whole;
    try {
        write(out);
        // Texts code page 949 cannot hold are kept whole beside the file
        // for as long as the designer runs: the label comes back as the
        // user left it, and only saving the design changes them.
        if (out.unmappableCount() > 0) {
            ByteWriter wholeOut(&whole);
            wholeOut.setText(StreamText::Utf8);
            write(wholeOut);
        }
    } catch (const StreamWriteError &e) {
        // An object without a record: no half-written label.  Nothing the
        // user could change; the log says which.
        qWarning("label file not written: %s", e.what());
        m_labelSaveFailure.clear();
        return false;
    }
    // Written beside the old file and renamed over it once whole, so a full
    // disc never leaves half a label behind (or held in memory meanwhile).
    const LabelStreamBytes written{ByteSlice(bytes), false, StreamFingerprint::of(bytes)};
    if (!storeLabelFile(fileName, written))
        return false;
    KeepWholeTexts(fileName, *written.fingerprint, whole);
    return true;
}

// --- readers

template <typename ReadItems>
QList<TVLGraphic *> TVLDesignerModel::readOntoSurface(ByteReader &in, bool select, LabelNoOnRead labelNo,
                                                      ReadItems readItems)
{
    m_groupIdMap.emplace();
    QList<TVLGraphic *> read;
    // Whatever was read stays on the surface, also when a record fails.
    auto place = [&] {
        for (TVLGraphic *object : read)
            if (labelNo == LabelNoOnRead::PageTag)
                object->SetLabelNo(PageTag);
        if (select) {
            ClearSelection();
            for (TVLGraphic *object : read)
                SelectObject(object);
        }
        m_groupIdMap.reset();
    };
    try {
        readItems([&](std::unique_ptr<TVLGraphic> object) { read.append(AddObject(std::move(object))); });
    } catch (...) {
        place();
        throw;
    }
    place();
    SetModified(true);
    return read;
}

namespace {

// The items of a stream in the current code space: onGroup is called at a
// group item (after its type byte) and answers whether reading goes on;
// onObject takes every object read.
template <typename MakeContext, typename OnGroup, typename OnObject>
void readItems(ByteReader &in, DesignerRevision revision, MakeContext makeContext, OnGroup onGroup,
               OnObject onObject)
{
    const StreamStart start = readVersionWord(in, revision);
    const RecordContext current = makeContext();
    try {
        while (!in.atEnd()) {
            const std::uint8_t code = in.readUInt8();
            if (code == kGroupItem) {
                if (!onGroup())
                    break;
                continue;
            }
            // A byte of no kind with a record (a creation mode, the 2D
            // barcode) is passed over: the next byte is taken as a type
            // byte.
            if (!hasCurrentRecord(code))
                continue;
            onObject(VLDFileStream::ReadObject(in, current, static_cast<TObjectType>(code)));
        }
    } catch (...) {
        endRead(start);
        throw;
    }
    endRead(start);
}

} // namespace

QList<TVLGraphic *> TVLDesignerModel::ReadObjects(ByteReader &in, bool select, LabelNoOnRead labelNo)
{
    if (startsWithOlderWord(in))
        return ReadObjectsOld(in, select);
    return readOntoSurface(in, select, labelNo, [&](auto add) {
        readItems(
            in, m_revision, [this] { return recordContext(true); },
            [&] {
                ReadGroups(in);
                return true;
            },
            add);
    });
}

void TVLDesignerModel::ReadObjectList(ByteReader &in, std::vector<std::unique_ptr<TVLGraphic>> &list)
{
    // The version in force stays, as after any stream with a word.
    if (startsWithOlderWord(in)) {
        designLibState().OlderReadVersion = peekWord(in);
        atVersion(designLibState().ReadVersion, [&] { ReadObjectListOld(in, list); });
        return;
    }
    readItems(
        in, m_revision, [this] { return recordContext(false); }, [] { return false; },
        [&](std::unique_ptr<TVLGraphic> object) { list.push_back(std::move(object)); });
}

void TVLDesignerModel::FollowStreamStart(const QByteArray &stream) const
{
    // Only the version word counts: ReadObjectList changes nothing else of
    // the library's state.
    ByteReader in(stream.left(2));
    endRead(readVersionWord(in, m_revision));
}

std::uint8_t TVLDesignerModel::MapOldTypeCode(std::uint8_t code, std::uint16_t olderVersion)
{
    code &= 0x7f;
    if (olderVersion < 222) {
        // Before 222 the kinds from 13 on were stored one lower, and 23
        // already meant the group item.
        if (code <= 12)
            return code;
        if (code <= 21)
            return static_cast<std::uint8_t>(code + 1);
        return code == 23 ? 23 : 24;
    }
    if (code <= 21)
        return code;
    if (code == 23)
        return 22;
    if (code == 24)
        return 23;
    return 24;
}

namespace {

// Where the type bytes of an older stream lead: a kind, a group record,
// or nothing known (-1).
struct OlderDispatch
{
    int sourceKind;
    bool keepTypeCodes;
    bool listReader; // ReadObjectListOld's table rather than ReadObjectsOld's
    bool album;

    int kindOf(std::uint8_t code) const
    {
        // The photo-sheet revision maps every older file as one of 222 or
        // later; the album tells the older layout from the version read.
        if (sourceKind == 3 && !keepTypeCodes)
            return oldProductKind(TVLDesignerModel::MapOldTypeCode(
                code, album ? designLibState().OlderReadVersion : std::uint16_t{222}));
        if (code == kGroupItem || (sourceKind != 3 && !listReader && !album && code == 19))
            return kGroupItem;
        if (sourceKind != 3 && !knownBefore300(code))
            return -1;
        return hasCurrentRecord(code) ? code : -1;
    }
    bool knownBefore300(std::uint8_t code) const
    {
        // The kinds this library stored before 300; the list reader takes
        // every kind up to 21 but creation modes and the 2D barcode.
        if (listReader)
            return code <= 21 && code != 3 && code != 12 && code != 13 && code != 16 && code != 17;
        return code <= 15 && code != 3 && code != 12 && code != 13;
    }
};

bool askNewerDesign()
{
    return Prompter::current().ask(nullptr, GetLanguageText(kTextQuestion), GetLanguageText(kTextNewerDesign),
                                   Prompter::Icon::Question,
                                   Prompter::Buttons::YesNo) == Prompter::Answer::Yes;
}

} // namespace

QList<TVLGraphic *> TVLDesignerModel::ReadObjectsOld(ByteReader &in, bool select)
{
    if (startsWithCurrentWord(in, CurrentStreamVersion()))
        return atVersion(CurrentStreamVersion(), [&] { return ReadObjects(in, select); });
    const int label = CurrentLabel - 1;
    const OlderDispatch dispatch{SourceKind,
                                 label >= 0 && label < KeepTypeCodes.size() && KeepTypeCodes[label], false,
                                 m_revision == DesignerRevision::Album};
    return readOntoSurface(in, select, LabelNoOnRead::PageTag, [&](auto add) {
        designLibState().OlderReadVersion = in.readUInt16();
        if (designLibState().OlderReadVersion > kNewestOlderVersion && !askNewerDesign())
            return;
        RecordContext older = recordContext(true);
        older.version = designLibState().OlderReadVersion;
        while (!in.atEnd()) {
            const std::uint8_t code = in.readUInt8();
            const int kind = dispatch.kindOf(code);
            if (kind < 0)
                continue; // no record: the byte alone is passed over
            if (kind == kGroupItem)
                ReadGroups(in);
            else
                add(readOlder(in, older, static_cast<std::uint8_t>(kind)));
        }
    });
}

void TVLDesignerModel::ReadObjectListOld(ByteReader &in, std::vector<std::unique_ptr<TVLGraphic>> &list)
{
    if (startsWithCurrentWord(in, CurrentStreamVersion())) {
        atVersion(CurrentStreamVersion(), [&] { ReadObjectList(in, list); });
        return;
    }
    const int label = CurrentLabel - 1;
    const OlderDispatch dispatch{SourceKind,
                                 label >= 0 && label < KeepTypeCodes.size() && KeepTypeCodes[label], true,
                                 m_revision == DesignerRevision::Album};
    designLibState().ReadVersion = in.readUInt16();
    if (designLibState().ReadVersion > CurrentStreamVersion() && !askNewerDesign())
        return;
    RecordContext older = recordContext(false);
    older.version = designLibState().ReadVersion;
    while (!in.atEnd()) {
        const std::uint8_t code = in.readUInt8();
        const int kind = dispatch.kindOf(code);
        if (kind == kGroupItem)
            break;
        if (kind < 0)
            continue; // no record: the byte alone is passed over
        list.push_back(readOlder(in, older, static_cast<std::uint8_t>(kind)));
    }
}

bool TVLDesignerModel::LoadObjectsFromFile(const QString &fileName, bool select)
{
    std::optional<ByteReader> in = OpenLabelFile(fileName);
    if (!in)
        return false;
    ReadObjects(*in, select);
    return true;
}

bool TVLDesignerModel::LoadObjectsFromFileOld(const QString &fileName, bool select)
{
    std::optional<ByteReader> in = OpenLabelFile(fileName);
    if (!in)
        return false;
    ReadObjectsOld(*in, select);
    return true;
}

void TVLDesignerModel::ReadGroups(ByteReader &in)
{
    const qint64 start = in.position();
    const std::int32_t n = in.readInt32();
    if (n < 0 || n > in.remaining() / 8)
        throw RecordReadError(QStringLiteral("group"), start,
                              "count of " + std::to_string(n) + " beyond the stream");
    QList<GroupRecord> records;
    records.reserve(n);
    for (std::int32_t i = 0; i < n; ++i) {
        const std::int32_t id = in.readInt32();
        const std::int32_t parent = in.readInt32();
        // Number 0 means "no group": a group under it would take in every
        // loose object of the design.
        if (id == 0)
            continue;
        records.append({MapGroupId(id), parent == 0 ? 0 : MapGroupId(parent)});
    }
    m_groups.AddFromRecords(records, Objects());
}

std::int32_t TVLDesignerModel::MapGroupId(std::int32_t storedId)
{
    if (m_groupIdMap) {
        const auto it = m_groupIdMap->constFind(storedId);
        if (it != m_groupIdMap->constEnd())
            return it.value();
    }
    ++m_lastGroupId;
    if (m_groupIdMap)
        m_groupIdMap->insert(storedId, m_lastGroupId);
    return m_lastGroupId;
}
