// Which texts a design file would change.  Design files, like everything
// another program reads, hold code page 949; a character it lacks is
// stored as "?".  The designer finds the objects so the program can tell
// the user before it writes.
#include "designlib/designer/surface/designermodel.h"

#include "designlib/designer/surface/designerstate.h"
#include "designlib/objects/barcodeobject.h"
#include "designlib/objects/records/objectrecords.h"
#include "designlib/objects/textlabel.h"
#include "platform/core/bytestream.h"

#include <algorithm>

namespace {

constexpr std::int32_t kCommonLast = 10000;

// What the object shows of its texts, for the user to recognise it.
QString shownText(const TVLGraphic &object)
{
    if (const auto *text = dynamic_cast<const TVLCustomLabel *>(&object))
        return text->Caption();
    if (const auto *barcode = dynamic_cast<const TVLBarcode *>(&object))
        return barcode->Value;
    return {};
}

} // namespace

QList<UnstorableText> TVLDesignerModel::UnstorableTexts()
{
    // The version in force stays as it is: reading the labels' own files
    // must not change how an older design's other files are read.
    std::uint16_t &version = designLibState().ReadVersion;
    const std::uint16_t inForce = version;
    RecordContext context = recordContext(false);
    context.version = CurrentStreamVersion();
    auto loses = [&](const TVLGraphic &object) {
        QByteArray scratch;
        ByteWriter out(&scratch);
        try {
            VLDFileStream::WriteObject(out, context, object);
        } catch (const StreamWriteError &) {
            return false; // no record, no texts written
        }
        return out.unmappableCount() > 0;
    };
    const bool perLabel = !Print.SingleLabelDocument && LayoutMode != 1;
    QList<UnstorableText> found;
    auto note = [&](int label, const TVLGraphic &object) {
        if (loses(object))
            found.append({perLabel ? label : -1, object.KindName(), shownText(object)});
    };
    for (const auto &object : m_objects) {
        const std::int32_t n = object->LabelNo();
        note(CurrentLabel != 0 && n >= 1 && n <= kCommonLast ? 0 : CurrentLabel, *object);
    }
    if (perLabel) {
        // The other labels lie in their files; only those that kept texts
        // whole beside them can lose any.
        const bool commonShown = CurrentLabel == 0 || CommonObjects;
        for (int n = 0; n <= kMaxLabel; ++n) {
            if (n == CurrentLabel || (n == 0 && commonShown) || !LabelContent(n) ||
                !m_wholeTexts.contains(LabelFileName(n)))
                continue;
            std::optional<ByteReader> in = OpenLabelFile(LabelFileName(n));
            if (!in)
                continue;
            std::vector<std::unique_ptr<TVLGraphic>> objects;
            try {
                ReadObjectList(*in, objects);
            } catch (const StreamReadError &) {
                // A label that cannot be read is told when it is opened.
            }
            version = inForce;
            for (const auto &object : objects)
                note(n, *object);
        }
        std::stable_sort(found.begin(), found.end(),
                         [](const UnstorableText &a, const UnstorableText &b) { return a.label < b.label; });
    }
    version = inForce;
    return found;
}
