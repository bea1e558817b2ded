// Fuzz target of the design-file container around the designer's part.

#include "tools/fuzz/targets.h"

#include "appkit/designfile/designfile.h"
#include "designlib/designer/files/designerpart.h"
#include "designlib/designer/surface/designermodel.h"
#include "platform/core/bytestream.h"
#include "platform/ui/scriptedprompter.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// One temporary folder per process, made on first use and removed when the static is destroyed at
// exit; every input is written into it.
QTemporaryDir &scratch()
{
    static QTemporaryDir dir;
    return dir;
}

QString writeInput(const QString &name, const QByteArray &bytes)
{
    // Each input is written under the same name, and the path is returned whether or not the write
    // happened.
    const QString path = scratch().filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

// A part that writes and reads its bytes as they are, so the container
// around it can be written without the designer.
class RawPart : public DesignPartIO
{
public:
    // SaveToStream writes these bytes out unchanged, and LoadFromStream replaces them with
    // everything left in the stream.
    QByteArray bytes;
    QString SaveToStream(ByteWriter &out) override
    {
        out.writeBytes(bytes);
        return QStringLiteral("raw");
    }
    void LoadFromStream(ByteReader &in, int) override { bytes = in.readBytes(in.remaining()); }
    bool LoadFromFile(const QString &) override { return false; }
    void SetStreamVersion(int) override {}
    void ClearDesign() override { bytes.clear(); }
    void ClearUndo() override {}
    void SetModified(bool) override {}
    bool Modified() const override { return false; }
};

std::vector<QByteArray> containerSeeds()
{
    std::vector<QByteArray> seeds;
    // A real design on a grid paper, when the build's designer writes its part.
    try {
        // A StreamError while this seed is built drops only this seed; the raw-part seeds below
        // are still made.
        TVLDesignerModel designer;
        TVLSheetInfo paper;
        paper.SheetWidth = 210;
        paper.SheetHeight = 297;
        paper.LabelRows = 2;
        paper.LabelCols = 2;
        designer.SetSheetInfo(paper);
        designer.LayoutMode = 5;
        designer.AddObject(designer.CreateObject(TObjectType::otRect));
        designer.SaveCurrentLabel();
        DesignerPart part(designer);
        seeds.push_back(DesignFile::BuildContainer(DesignFile::kPhotoFormat, {&part},
                                                   QStringLiteral("1.0.0.0"), nullptr));
    } catch (const StreamError &) {
    }
    // Two raw parts, a short one and a 300-byte one, give containers that do not depend on the
    // designer's own format.
    for (const QByteArray &part : {QByteArray("\x05 part bytes"), QByteArray(300, '\x01')}) {
        RawPart raw;
        raw.bytes = part;
        seeds.push_back(
            DesignFile::BuildContainer(DesignFile::kPhotoFormat, {&raw}, QStringLiteral("1.0.0.0"), nullptr));
    }
    return seeds;
}

bool runContainer(const QByteArray &input)
{
    ScriptedPrompterGuard prompts; // questions answered Yes, boxes never block
    // One designer is kept for the whole run and reused by every input, so an input that leaves it
    // modified is caught by the check below.
    static TVLDesignerModel designer;
    DesignerPart part(designer);
    const QString file = writeInput(QStringLiteral("fuzz.dgi"), input);
    const DesignFile::LoadOutcome out = DesignFile::Load(DesignFile::kPhotoFormat, {&part}, file, nullptr);
    using DesignFile::LoadResult;
    // A refused or failed load must leave the designer unmodified. If it does not, FuzzFinding is
    // thrown, and the fuzzing loop reports it and saves the input.
    if ((out.result == LoadResult::Refused || out.result == LoadResult::Failed) && designer.Modified())
        throw FuzzFinding{"a refused design file left a modified design"};
    // Only a full Loaded result counts the input as taken.
    return out.result == LoadResult::Loaded;
}

} // namespace

std::vector<FuzzTarget> containerFuzzTargets()
{
    return {{"designcontainer", containerSeeds, runContainer}};
}
