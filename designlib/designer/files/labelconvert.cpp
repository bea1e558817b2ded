// Label files of designs made at 300 to 302: their streams have no version
// word, so once anything puts the current version in force (selecting a
// label, copying to the clipboard) they would be read at 301, a style byte
// taken for a type byte, and the damage saved with the next label.  They
// are rewritten in the current layout before that can happen.
#include "designlib/designer/surface/designermodel.h"

#include "designlib/designer/surface/designerstate.h"
#include "designlib/objects/records/objectrecords.h"
#include "platform/core/bytestream.h"

namespace {

struct Rewritten
{
    QString name;
    QByteArray bytes;
};

// The words a reader takes for a version word; anything else is the type
// byte and first record byte of an object.
bool hasVersionWord(const QByteArray &raw, int current)
{
    if (raw.size() < 2)
        return false;
    const int word = static_cast<unsigned char>(raw[0]) | static_cast<unsigned char>(raw[1]) << 8;
    return VLDFileStream::IsOld6StreamVersion(static_cast<std::uint16_t>(word)) || word == 303 ||
           word == current;
}

} // namespace

bool TVLDesignerModel::ConvertLabelFiles()
{
    std::uint16_t &version = designLibState().ReadVersion;
    // The version the design was loaded at; a clipboard copy since then
    // may have put the current one in force for reading.
    auto older = [](int v) { return v >= 300 && v <= 302; };
    const int from = older(StreamVersion) ? StreamVersion : version;
    if (!older(from))
        return true;
    std::vector<Rewritten> rewritten;
    for (int n = 0; n <= kMaxLabel; ++n) {
        if (!LabelContent(n))
            continue;
        const QString name = LabelFileName(n);
        const std::optional<LabelStreamBytes> stored = labelFileBytes(name);
        if (!stored)
            continue;
        const QByteArray &raw = stored->bytes.view();
        if (hasVersionWord(raw, CurrentStreamVersion()))
            continue;
        ByteReader in(stored->bytes);
        std::vector<std::unique_ptr<TVLGraphic>> objects;
        version = static_cast<std::uint16_t>(from);
        try {
            ReadObjectList(in, objects);
        } catch (const StreamReadError &) {
            continue; // reported when the label is opened; left as it is
        }
        // The list reader stops at the first group record: the groups
        // follow as they were, their layout is the same in every version.
        const qsizetype groups = in.atEnd() ? raw.size() : in.position() - 1;
        version = CurrentStreamVersion();
        Rewritten r{name, {}};
        ByteWriter out(&r.bytes);
        out.writeUInt16(CurrentStreamVersion());
        try {
            for (const auto &object : objects)
                WriteObject(out, *object);
        } catch (const StreamWriteError &) {
            continue;
        }
        r.bytes.append(raw.mid(groups));
        rewritten.push_back(std::move(r));
    }
    version = static_cast<std::uint16_t>(from);
    // A file rewritten reads right at any version and one not yet rewritten
    // at this one: stopping half way leaves every label readable.
    for (const Rewritten &r : rewritten)
        if (!storeLabelFile(r.name, {ByteSlice(r.bytes), false, std::nullopt}))
            return false;
    SetStreamVersion(CurrentStreamVersion());
    return true;
}
