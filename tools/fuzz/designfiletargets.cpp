// Fuzz targets of whole design files as the photo-sheet program opens them
// (its container, with the older formats handed to the designer) and of
// the per-label files a design keeps its labels in.  What opens must save
// into a design that opens again with the same objects.

#include "tools/fuzz/targets.h"

#include "tools/fuzz/reopen.h"

#include "appkit/designfile/designfile.h"
#include "designlib/designer/files/designerpart.h"
#include "designlib/designer/files/designpart.h"
#include "designlib/designer/files/tests/oldfiles.h"
#include "designlib/designer/surface/designerstate.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/shapes.h"
#include "platform/core/bytestream.h"
#include "platform/ui/scriptedprompter.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

QTemporaryDir &scratch()
{
    static QTemporaryDir dir;
    return dir;
}

QString writeInput(const QString &name, const QByteArray &bytes)
{
    const QString path = scratch().filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
    return path;
}

// The designer as the photo-sheet program sets it up: every design per
// label unless a file says otherwise, no label images (they have their own
// tests and cost time here).
std::unique_ptr<TVLDesignerModel> photoDesigner()
{
    auto designer = std::make_unique<TVLDesignerModel>();
    designer->LabelImages = false;
    designer->LayoutMode = 5;
    designer->ForcedLayoutMode = 5;
    designer->Tag = 1;
    return designer;
}

TVLSheetInfo gridPaper()
{
    TVLSheetInfo paper;
    paper.SheetWidth = 210;
    paper.SheetHeight = 297;
    paper.LabelRows = 2;
    paper.LabelCols = 3;
    paper.LeftMargin = paper.RightMargin = 10;
    paper.TopMargin = paper.BottomMargin = 12;
    return paper;
}

template <typename T> TVLGraphic *place(TVLDesignerModel &designer, Extended x, Extended y)
{
    auto object = std::make_unique<T>(&designer);
    object->SetObjectBounds(designer.Sheet().LeftMM() + x, designer.Sheet().TopMM() + y, 12, 6);
    return designer.AddObject(std::move(object));
}

QByteArray containerOf(TVLDesignerModel &designer)
{
    DesignerPart part(designer);
    return DesignFile::BuildContainer(DesignFile::kPhotoFormat, {&part}, QStringLiteral("1.0.0.0"), nullptr);
}

// Our own writers' files: a per-label design with common objects on a grid
// paper and on a free-layout paper, one design with a group, one linked to
// a data file; and the older formats the program hands to the designer.
std::vector<QByteArray> photoFileSeeds()
{
    std::vector<QByteArray> seeds;
    designLibState().Reset();
    for (bool free : {false, true}) {
        auto designer = photoDesigner();
        TVLSheetInfo paper = gridPaper();
        if (free) {
            paper.MixedLabelCnt = 2;
            paper.MixedLabelInfo.LABL_TYPE = QStringLiteral("0/1/");
            paper.MixedLabelInfo.MAGN_LEFT = QStringLiteral("10/60/");
            paper.MixedLabelInfo.MAGN_TOPX = QStringLiteral("10/10/");
            paper.MixedLabelInfo.LABL_WIDT = QStringLiteral("40/50/");
            paper.MixedLabelInfo.LABL_HIGT = QStringLiteral("30/30/");
        }
        designer->SetSheetInfo(paper);
        place<TVLEllipse>(*designer, 1, 1)->SetLabelNo(1);
        place<TVLRect>(*designer, 3, 4);
        designer->SwitchToLabel(2);
        auto *label = static_cast<TVLLabel *>(place<TVLLabel>(*designer, 2, 8));
        label->SetCaption(QStringLiteral("라벨 2"));
        seeds.push_back(containerOf(*designer));
    }
    for (bool linked : {false, true}) {
        auto designer = photoDesigner();
        designer->SetSheetInfo(gridPaper());
        designer->LayoutMode = 1;
        designer->SelectObject(place<TVLRect>(*designer, 1, 1));
        designer->SelectObject(place<TVLEllipse>(*designer, 8, 2));
        designer->GroupSelection();
        place<TVLLabel>(*designer, 2, 10);
        if (linked) {
            designer->DataSourceInfo.DataFileName = QStringLiteral("list.csv");
            designer->Print.SingleLabelDocument = true;
        }
        seeds.push_back(containerOf(*designer));
    }
    designLibState().Reset();
    using namespace oldfiles;
    seeds.push_back(designFile(kVersion6, 222, 1, SourceDesign().stream(222)));
    {
        SourceDesign source;
        seeds.push_back(designFile(kVersion6, 222, 2,
                                   labelBlock(0, source.stream(222, 1)) + labelBlock(1, source.stream(222))));
    }
    seeds.push_back(version5File(bytesOf([](ByteWriter &out) {
        marker5(out, 2);
        rect5(out);
        polyline5(out, {{0, 0}, {100, 0}, {100, 100}});
        rect5(out);
    })));
    designLibState().Reset();
    return seeds;
}

// A file opened through the container and the designer, as File > Open
// does; what opened saves, as File > Save does, into a file that opens
// again with the same objects, and into the same bytes from then on.
bool runPhotoFile(const QByteArray &input)
{
    designLibState().Reset();
    ScriptedPrompterGuard prompts; // questions answered Yes, boxes never block
    const QString name = writeInput(QStringLiteral("design.dgi"), input);
    const auto designer = photoDesigner();
    DesignerPart part(*designer);
    using DesignFile::LoadResult;
    const LoadResult result = DesignFile::Load(DesignFile::kPhotoFormat, {&part}, name, nullptr).result;
    if (result != LoadResult::Loaded && result != LoadResult::Older) {
        if (designer->Modified())
            throw FuzzFinding{"a design file not opened left a modified design"};
        designLibState().Reset();
        return false;
    }
    CheckDesignReopens(*designer, photoDesigner, 303);
    // The container around the part opens again too.
    const QByteArray saved = containerOf(*designer);
    const auto again = photoDesigner();
    DesignerPart againPart(*again);
    const QString savedName = writeInput(QStringLiteral("saved.dgi"), saved);
    if (DesignFile::Load(DesignFile::kPhotoFormat, {&againPart}, savedName, nullptr).result !=
        LoadResult::Loaded)
        throw FuzzFinding{"a design file saved by the program does not open again"};
    if (again->ObjectCount() != designer->ObjectCount())
        throw FuzzFinding{"a design file saved by the program opens with other objects"};
    designLibState().Reset();
    return true;
}

// The readings a label file is met at: the version the design was opened
// with (the newest, one of the three without a version word, or the sixth
// format's).
constexpr std::uint16_t kLabelFileVersions[] = {303, 302, 301, 300, 222};
constexpr int kLabelFileVersionCount = sizeof kLabelFileVersions / sizeof kLabelFileVersions[0];

// Input: version byte, then the file of label 2.  Seeds: a label's own
// objects and the common ones as our writer stores them at each version.
std::vector<QByteArray> labelFileSeeds()
{
    std::vector<QByteArray> seeds;
    for (int v = 0; v < kLabelFileVersionCount; ++v) {
        designLibState().Reset();
        auto designer = photoDesigner();
        designer->SetSheetInfo(gridPaper());
        auto *label = static_cast<TVLLabel *>(place<TVLLabel>(*designer, 2, 3));
        label->SetCaption(QStringLiteral("가나 label"));
        place<TVLRect>(*designer, 5, 5);
        place<TVLEllipse>(*designer, 1, 1)->SetLabelNo(1);
        for (int scope : {-2, -1}) {
            designLibState().ReadVersion = kLabelFileVersions[v];
            QByteArray bytes;
            ByteWriter out(&bytes);
            designer->WriteObjectsOfScope(out, scope);
            seeds.push_back(QByteArray(1, char(v)) + bytes);
        }
    }
    designLibState().Reset();
    return seeds;
}

// The file becomes label 2's of a design opened at the version; the label
// is chosen as the navigator chooses it (older files rewritten first).
// What it shows saves into a design that opens again with it.
bool runLabelFile(const QByteArray &input)
{
    if (input.isEmpty())
        return false;
    designLibState().Reset();
    ScriptedPrompterGuard prompts;
    const std::uint16_t version =
        kLabelFileVersions[static_cast<unsigned char>(input[0]) % kLabelFileVersionCount];
    auto designer = photoDesigner();
    designer->SetSheetInfo(gridPaper());
    designer->SetStreamVersion(version);
    designLibState().ReadVersion = version;
    {
        QFile file(designer->LabelFileName(2));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        file.write(input.mid(1));
    }
    designer->SetLabelContent(2, true);
    if (!designer->ConvertLabelFiles())
        throw FuzzFinding{"the label files could not be rewritten"};
    designer->SetStreamVersion(designer->CurrentStreamVersion());
    designer->SwitchToLabel(2);
    const bool shown = prompts->calls().isEmpty();
    if (designer->CurrentLabel != 2)
        throw FuzzFinding{"choosing a label did not make it current"};
    // A label that does not read is never saved as what was read of it:
    // the save refuses.
    if (const auto bytes = designer->LabelBytes(2); bytes && designer->LabelDoesNotRead(*bytes)) {
        QByteArray part;
        ByteWriter out(&part);
        try {
            SaveToStream(*designer, out);
        } catch (const StreamWriteError &) {
            designLibState().Reset();
            return shown;
        }
        throw FuzzFinding{"a label that does not read was saved"};
    }
    CheckDesignReopens(*designer, photoDesigner, 303);
    designLibState().Reset();
    return shown;
}

} // namespace

std::vector<FuzzTarget> designFileFuzzTargets()
{
    return {{"photofiles", photoFileSeeds, runPhotoFile}, {"labelfiles", labelFileSeeds, runLabelFile}};
}
