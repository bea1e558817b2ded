// Fuzz target of the label designer's own design files: each input is a
// whole file opened through the designer's loader, which picks the reader
// by the signature; what was read is drawn, and a damaged file must leave
// the designer consistent.

#include "tools/fuzz/targets.h"

#include "designlib/designer/files/designpart.h"
#include "designlib/designer/files/oldfileload.h"
#include "designlib/designer/files/tests/oldfiles.h"
#include "designlib/designer/surface/designerstate.h"
#include "platform/graphics/canvas.h"
#include "platform/ui/scriptedprompter.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

using namespace oldfiles;

// Every hand-made older file the tests open (the fifth format with groups
// and with an early stop, the sixth at the sub-versions where it changes,
// its two picture layouts, per label, with type bytes of no kind, cut
// short), and the native layout as one design and per label.
std::vector<QByteArray> oldFileSeeds()
{
    std::vector<QByteArray> seeds;
    for (const HandMadeFile &f : handMadeOlderFiles())
        seeds.push_back(f.bytes);
    seeds.push_back(designFile(kVersion6, 130, 1, SourceDesign().stream(130)));
    SourceDesign source;
    seeds.push_back(designFile(kNative, 303, 1, source.stream(303)));
    seeds.push_back(designFile(kNative, 303, 2,
                               labelBlock(0, source.stream(303, 1)) + labelBlock(1, source.stream(303)) +
                                   labelBlock(4, source.stream(303, 1))));
    designLibState().Reset();
    return seeds;
}

bool runOldFile(const QByteArray &input)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("design.vld"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(input) != input.size())
            return false;
    }
    designLibState().Reset();
    // Every question answered Yes: the newer versions are read too.
    ScriptedPrompterGuard prompts;
    TVLDesignerModel designer;
    designer.SetImageBoxSize(200, 200);
    const bool read = LoadFromFile(designer, path);
    if (designer.PageTag != 10001 || designer.CurrentLabel != 1)
        throw FuzzFinding{"a load left the page tag or the current label changed"};
    if (!read && prompts->calls().isEmpty())
        throw FuzzFinding{"a file that was not read was not reported"};
    for (int n = 0; n <= TVLDesignerModel::kMaxLabel; ++n)
        if (designer.LabelContent(n) && !QFile::exists(designer.LabelFileName(n)))
            throw FuzzFinding{"a label has content but no file"};
    QImage image(160, 120, QImage::Format_RGB32);
    Canvas canvas(&image);
    for (TVLGraphic *object : designer.Objects())
        object->Paint(canvas);
    // What the user does next: another label and back, then a save in the
    // program's own layout.
    if (read && designer.SwitchToLabel(2) && designer.SwitchToLabel(1)) {
        QByteArray part;
        ByteWriter out(&part);
        try {
            SaveToStream(designer, out);
        } catch (const StreamError &) {
            // A label that cannot be read back is refused, not saved wrong.
        }
    }
    designLibState().Reset();
    return read;
}

} // namespace

std::vector<FuzzTarget> oldFileFuzzTargets()
{
    return {{"oldfiles", oldFileSeeds, runOldFile}};
}
