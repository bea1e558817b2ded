// Fuzz target of the object stream: a whole stream read onto a designer,
// then copied, deleted and brought back by undo, and written once more.

#include "tools/fuzz/targets.h"

#include "designlib/designer/files/designpart.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/designer/surface/designerstate.h"
#include "designlib/objects/records/objectrecords.h"
#include "designlib/objects/shapes.h"
#include "platform/core/bytestream.h"

namespace {

// The first byte of an input picks the designer and the version in force.
struct StreamReading
{
    DesignerRevision revision;
    std::uint16_t version;
};
constexpr StreamReading kStreamReadings[] = {{DesignerRevision::PhotoSheet, 303},
                                             {DesignerRevision::PhotoSheet, 302},
                                             {DesignerRevision::PhotoSheet, 301},
                                             {DesignerRevision::Album, 400}};
constexpr int kStreamReadingCount = sizeof kStreamReadings / sizeof kStreamReadings[0];

QByteArray streamOf(TVLDesignerModel &designer, int scope)
{
    QByteArray bytes;
    ByteWriter out(&bytes);
    designer.WriteObjectsOfScope(out, scope);
    return bytes;
}

// Seeds: every kind once, two of them grouped, at each reading, with the
// version word and without.
std::vector<QByteArray> objectStreamSeeds()
{
    std::vector<QByteArray> seeds;
    for (int r = 0; r < kStreamReadingCount; ++r) {
        designLibState().Reset();
        TVLDesignerModel designer(nullptr, kStreamReadings[r].revision);
        for (int code = 0; code < static_cast<int>(TObjectType::otGroupInfo); ++code)
            if (const ObjectRecordKind *kind = FindObjectRecordKind(static_cast<TObjectType>(code))) {
                auto object = kind->create(&designer);
                object->SetObjectBounds(5 + code, 5, 30, 12);
                designer.AddObject(std::move(object));
            }
        designer.SelectObject(designer.Objects()[0]);
        designer.SelectObject(designer.Objects()[1]);
        designer.GroupSelection();
        designLibState().ReadVersion = kStreamReadings[r].version;
        const QByteArray tag(1, char(r));
        seeds.push_back(tag + streamOf(designer, 0));
        designLibState().ReadVersion = kStreamReadings[r].version;
        seeds.push_back(tag + streamOf(designer, -2));
    }
    designLibState().Reset();
    return seeds;
}

bool runObjectStream(const QByteArray &input)
{
    if (input.isEmpty())
        return false;
    const StreamReading &at = kStreamReadings[static_cast<unsigned char>(input[0]) % kStreamReadingCount];
    designLibState().Reset();
    TVLDesignerModel designer(nullptr, at.revision);
    designer.SetMaxUndoLevel(4);
    designer.LabelImages = false; // label images have their own tests; files cost time here
    designLibState().ReadVersion = at.version;
    const QByteArray stream = input.mid(1);
    bool took = true;
    try {
        ByteReader in(stream);
        designer.ReadObjects(in, true);
    } catch (const StreamReadError &) {
        took = false; // what was read stays, and must hold together
    }
    try {
        ByteReader in(stream);
        std::vector<std::unique_ptr<TVLGraphic>> list;
        designLibState().ReadVersion = at.version;
        designer.ReadObjectList(in, list);
    } catch (const StreamReadError &) {
    }

    const int count = designer.ObjectCount();
    for (int i = 0; i < designer.Groups().Count(); ++i)
        if (designer.Groups().Items(i)->ContainsGroup(designer.Groups().Items(i)))
            throw FuzzFinding{"a group read contains itself"};

    // Copy, cut and undo: the design comes back whole.
    designer.SelectAll();
    designer.CopySelection();
    designer.DeleteSelection();
    if (designer.ObjectCount() != 0)
        throw FuzzFinding{"deleting the whole selection left objects"};
    designer.Undo();
    if (designer.ObjectCount() != count)
        throw FuzzFinding{"undo of a deletion did not bring every object back"};
    designer.Paste(true);
    if (designer.ObjectCount() != 2 * count)
        throw FuzzFinding{"a paste did not add one copy of each object"};

    // What the designer holds is written and read back the same.
    const QByteArray written = streamOf(designer, 0);
    TVLDesignerModel again(nullptr, at.revision);
    ByteReader in(written);
    again.ReadObjects(in, false);
    if (again.ObjectCount() != designer.ObjectCount())
        throw FuzzFinding{"a stream written by the designer does not read back"};
    designer.DeleteAllObjects();
    designLibState().Reset();
    return took;
}

QByteArray partOf(TVLDesignerModel &designer)
{
    QByteArray bytes;
    ByteWriter out(&bytes);
    if (SaveToStream(designer, out).isEmpty())
        throw FuzzFinding{"a design part could not be written"};
    return bytes;
}

TVLDesignerModel &partDesigner(std::unique_ptr<TVLDesignerModel> &holder, DesignerRevision revision)
{
    holder = std::make_unique<TVLDesignerModel>(nullptr, revision);
    holder->LabelImages = false;
    holder->ForcedLayoutMode = 5;
    return *holder;
}

// Seeds: a per-label part with common objects and two labels, and a
// single-design part, for each designer.
std::vector<QByteArray> designPartSeeds()
{
    std::vector<QByteArray> seeds;
    for (int r : {0, 3}) {
        designLibState().Reset();
        std::unique_ptr<TVLDesignerModel> holder;
        TVLDesignerModel &designer = partDesigner(holder, kStreamReadings[r].revision);
        TVLSheetInfo info;
        info.SheetWidth = 100;
        info.SheetHeight = 60;
        info.LabelRows = 2;
        info.LabelCols = 2;
        designer.SetSheetInfo(info);
        for (int n : {1, 3}) {
            designer.SwitchToLabel(n);
            auto own = std::make_unique<TVLRect>(&designer);
            own->SetObjectBounds(5 + n, 5, 10, 8);
            designer.AddObject(std::move(own));
        }
        auto common = std::make_unique<TVLEllipse>(&designer);
        common->SetObjectBounds(2, 2, 6, 6);
        designer.AddObject(std::move(common))->SetLabelNo(1);
        const QByteArray tag(1, char(r));
        seeds.push_back(tag + partOf(designer));
        designer.LayoutMode = 1;
        seeds.push_back(tag + partOf(designer));
    }
    designLibState().Reset();
    return seeds;
}

// A part read onto a designer is written, and what was written reads back
// with the same objects on the surface.  From the second write on the
// bytes stay the same: the first may still change the layout (a header
// naming a data file makes a single design; the album names its file only
// while it is open).
bool runDesignPart(const QByteArray &input)
{
    if (input.isEmpty())
        return false;
    const StreamReading &at = kStreamReadings[static_cast<unsigned char>(input[0]) % kStreamReadingCount];
    const int version = at.revision == DesignerRevision::Album ? 400 : 303;
    designLibState().Reset();
    std::unique_ptr<TVLDesignerModel> holder;
    TVLDesignerModel *designer = &partDesigner(holder, at.revision);
    try {
        ByteReader in(input.mid(1));
        LoadFromStream(*designer, in, version);
    } catch (const StreamError &) {
        designLibState().Reset();
        return false;
    }
    QByteArray written;
    for (int round = 0; round < 2; ++round) {
        written = partOf(*designer);
        const int objects = designer->ObjectCount();
        std::unique_ptr<TVLDesignerModel> next;
        TVLDesignerModel &again = partDesigner(next, at.revision);
        ByteReader in(written);
        LoadFromStream(again, in, version);
        if (again.ObjectCount() != objects)
            throw FuzzFinding{"a design part written by the designer reads back other objects"};
        holder = std::move(next);
        designer = holder.get();
    }
    if (partOf(*designer) != written)
        throw FuzzFinding{"a design part written by the designer does not read back the same"};
    designLibState().Reset();
    return true;
}

} // namespace

std::vector<FuzzTarget> streamFuzzTargets()
{
    return {{"objectstream", objectStreamSeeds, runObjectStream},
            {"designpart", designPartSeeds, runDesignPart}};
}
