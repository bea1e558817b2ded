// What a print preview of a design takes from the design, with no window:
// the paper, its text and the clipping exceptions.
#include "photosheet/printing/printpreview.h"

#include "appkit/common/winversion.h"
#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/barcodeobject.h"
#include "designlib/objects/image.h"

TVLPPaperSize PreviewPaperFor(const QString &paperName)
{
    static const std::pair<const char *, TVLPPaperSize> exact[] = {
        {"A3", TVLPPaperSize::A3}, {"A4", TVLPPaperSize::A4}, {"A5", TVLPPaperSize::A5},
        {"A6", TVLPPaperSize::A6}, {"B4", TVLPPaperSize::B4}, {"B5", TVLPPaperSize::B5}};
    for (const auto &[name, size] : exact)
        if (paperName == QLatin1String(name))
            return size;
    if (paperName.compare(QLatin1String("LEGAL"), Qt::CaseInsensitive) == 0)
        return TVLPPaperSize::Legal;
    if (paperName.compare(QLatin1String("LETTER"), Qt::CaseInsensitive) == 0)
        return TVLPPaperSize::Letter;
    return TVLPPaperSize::Custom;
}

QString PrintPaperTextFor(const QString &labelName, const QString &paperName, bool landscape)
{
    return labelName + QStringLiteral(" -") + paperName + u' ' +
           (landscape ? QStringLiteral("가로용지") : QStringLiteral("세로용지"));
}

bool HasClipSensitiveObject(const TVLDesignerModel &model)
{
    for (TVLGraphic *object : model.Objects()) {
        if (dynamic_cast<TVLBarcode *>(object))
            return true;
        if (auto *image = dynamic_cast<TVLImage *>(object);
            image && image->GetPicture().kind() == PictureKind::Metafile)
            return true;
    }
    return false;
}

bool OldSystemClipsOff(PreviewPass pass, std::uint32_t versionFlags, bool clippingEnabled,
                       bool clipSensitiveDesign, int labelsToPrint)
{
    if (!clippingEnabled || !clipSensitiveDesign)
        return false;
    if (pass == PreviewPass::Build)
        return (versionFlags & (kWin9xFamily | kWin95 | kWin98 | kWinME | kWinNT3or4)) != 0;
    // The old exception after "apply" worked around one family's printer
    // drivers; no system this runs on has them, so clipping stays as chosen.
    Q_UNUSED(labelsToPrint);
    return false;
}

QString ShortPrinterName(const QString &name)
{
    return name.size() > 32 ? name.left(29) + QStringLiteral("...") : name;
}
