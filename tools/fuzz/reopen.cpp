/*
 * Checks that a designer's saved part opens again and settles. The design is saved, reopened on a
 * fresh designer from make, then saved and reopened once more. The first reopening is compared
 * only by object count. The later ones are compared by count, surface records and saved bytes.
 * Each failure throws FuzzFinding.
 */
#include "tools/fuzz/reopen.h"

#include "designlib/designer/files/designpart.h"
#include "designlib/designer/surface/designerstate.h"
#include "platform/core/bytestream.h"
#include "tools/fuzz/targets.h"

#include <cstdio>

namespace {

// The records of the objects on the surface, each label's own and the
// common ones, as an object stream writes them.
QByteArray surfaceRecords(TVLDesignerModel &designer)
{
    QByteArray bytes;
    ByteWriter out(&bytes);
    designer.WriteObjectsOfScope(out, 0);
    return bytes;
}

// The part opened on a fresh designer, showing label.
std::unique_ptr<TVLDesignerModel> reopened(const QByteArray &part, const DesignerMaker &make, int version,
                                           int label)
{
    auto designer = make();
    ByteReader in(part);
    try {
        LoadFromStream(*designer, in, version);
    } catch (const StreamError &e) {
        // The stream error's text goes to stderr before the finding, so the reason stays visible.
        std::fprintf(stderr, "fuzz: %s\n", e.what());
        throw FuzzFinding{"a design saved by the designer does not open again"};
    }
    // The switch is tried only when the reopened designer shows another label.
    if (designer->CurrentLabel != label && !designer->SwitchToLabel(label))
        throw FuzzFinding{"a label of a design saved by the designer cannot be shown"};
    return designer;
}

} // namespace

QByteArray SavedPart(TVLDesignerModel &designer)
{
    QByteArray bytes;
    ByteWriter out(&bytes);
    // An empty result from SaveToStream is taken as nothing saved.
    if (SaveToStream(designer, out).isEmpty())
        throw FuzzFinding{"a design could not be saved"};
    return bytes;
}

void CheckDesignReopens(TVLDesignerModel &designer, const DesignerMaker &make, int version)
{
    // The label and object count are read before the first save and are compared against both
    // reopenings.
    const int label = designer.CurrentLabel;
    const int objects = designer.ObjectCount();
    const QByteArray first = SavedPart(designer);
    const auto second = reopened(first, make, version, label);
    if (second->ObjectCount() != objects)
        throw FuzzFinding{"a design saved by the designer opens with other objects"};
    const QByteArray again = SavedPart(*second);
    const auto third = reopened(again, make, version, label);
    // The third design is compared with the second, not the original, because the first save may
    // change the layout.
    if (third->ObjectCount() != second->ObjectCount() || surfaceRecords(*third) != surfaceRecords(*second))
        throw FuzzFinding{"a design saved twice opens with other objects"};
    if (SavedPart(*third) != again)
        throw FuzzFinding{"a design saved twice does not save the same bytes"};
}
