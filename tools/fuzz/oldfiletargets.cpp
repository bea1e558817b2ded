// Fuzz target of the label designer's own design files: each input is a
// whole file opened through the designer's loader, which picks the reader
// by the signature; what was read is drawn, and a damaged file must leave
// the designer consistent.

#include "tools/fuzz/targets.h"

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

// Every layout once: the sixth format at the sub-versions where it
// changes, one design and per label; the native layout the same; the
// fifth format with a group, a polyline and a rectangle.
std::vector<QByteArray> oldFileSeeds()
{
    std::vector<QByteArray> seeds;
    for (std::uint16_t version : {110, 130, 150, 222})
        seeds.push_back(designFile(kVersion6, version, 1, SourceDesign().stream(version)));
    const auto perLabel = [](const char *signature, std::uint16_t version) {
        SourceDesign source;
        return designFile(signature, version, 2,
                          labelBlock(0, source.stream(version, 1)) + labelBlock(1, source.stream(version)) +
                              labelBlock(4, source.stream(version, 1)));
    };
    seeds.push_back(perLabel(kVersion6, 222));
    seeds.push_back(designFile(kNative, 303, 1, SourceDesign().stream(303)));
    seeds.push_back(perLabel(kNative, 303));
    seeds.push_back(version5File(bytesOf([](ByteWriter &out) {
        marker5(out, 2);
        rect5(out);
        polyline5(out, {{0, 0}, {100, 0}, {100, 100}});
        rect5(out);
    })));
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
    designLibState().Reset();
    return read;
}

} // namespace

std::vector<FuzzTarget> oldFileFuzzTargets()
{
    return {{"oldfiles", oldFileSeeds, runOldFile}};
}
