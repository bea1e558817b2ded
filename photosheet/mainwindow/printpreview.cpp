// The print preview of the photo-sheet window: the design laid out on its
// paper with the print settings of npgPrnSet.
#include "photosheet/mainwindow/printpreview.h"

#include "appkit/common/messageboxes.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/objects/barcodeobject.h"
#include "designlib/objects/image.h"
#include "designlib/printengine/headerfooter.h"
#include "designlib/printengine/margins.h"
#include "designlib/printengine/pagefurniture.h"
#include "photosheet/mainwindow/mainwindow.h"
#include "platform/core/settingsstore.h"

#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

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

namespace {

// The preview's pages of the design.  Built again for another page, they
// are laid out with the print settings of the first build (handlers run
// while a build pumps events may have changed them), and the settings in
// force are left as they were.
TVLPPreview::PageSource designPages(TVLDesigner &designer)
{
    return [designer = QPointer<TVLDesigner>(&designer), settings = designer.Model().Print,
            first = true](TVLPPreview &pages) mutable {
        if (!designer)
            return false;
        if (first) {
            first = false;
            return designer->PrintToPreview(pages.Document(), true, false, false);
        }
        TVLPrintSettings &print = designer->Model().Print;
        struct Restore
        {
            TVLPrintSettings &print;
            TVLPrintSettings now;
            ~Restore() { print = now; }
        } restore{print, print};
        print = settings;
        return designer->PrintToPreview(pages.Document(), true, false, false);
    };
}

QString previewTitle(const QString &designFileName)
{
    return QStringLiteral("Velmora Design File [") + QFileInfo(designFileName).fileName() + u']';
}

} // namespace

TColor TfrmPhotoEdit::LineColor() const
{
    const QVariant value = findChild<QPushButton *>(QStringLiteral("LineColorPanel"))->property("tcolor");
    return value.isValid() ? static_cast<TColor>(value.toLongLong()) : OutlineColor;
}

void TfrmPhotoEdit::SetLineColor(TColor color)
{
    auto *panel = findChild<QPushButton *>(QStringLiteral("LineColorPanel"));
    panel->setProperty("tcolor", static_cast<qlonglong>(color));
    panel->setStyleSheet(QStringLiteral("background-color: %1;").arg(toQColor(color).name()));
}

namespace {

struct PrintControls
{
    QRadioButton *mode1;
    QRadioButton *mode2;
    QDoubleSpinBox *lineWidth;
    QSpinBox *sheets;
};

PrintControls printControls(const QWidget &page)
{
    return {page.findChild<QRadioButton *>(QStringLiteral("rbImageMode1")),
            page.findChild<QRadioButton *>(QStringLiteral("rbImageMode2")),
            page.findChild<QDoubleSpinBox *>(QStringLiteral("seLineWidth")),
            page.findChild<QSpinBox *>(QStringLiteral("seSheets"))};
}

// Paper, orientation, clipping and outline of the preview from the design.
void setUpPaper(TfrmPhotoEdit &w, TVLPPreview &preview)
{
    const TVLDesignerModel &m = w.VLDesigner->Model();
    const TVLSheetInfo &info = m.SheetInfo();
    const bool landscape = m.Orientation == 1;
    // The orientation first: the custom size is given upright.
    preview.SetOrientation(landscape ? TVLPOrientation::VLPLandscape : TVLPOrientation::VLPPortrait);
    const TVLPPaperSize size = PreviewPaperFor(info.SheetCode);
    if (size == TVLPPaperSize::Custom) {
        preview.CustomWidth = info.SheetWidth;
        preview.CustomHeight = info.SheetHeight;
    }
    preview.SetPaperSize(size);
    w.PrintPaperText = PrintPaperTextFor(m.Sheet().LabelName, info.SheetCode, landscape);
    preview.SetClippingEnabled(w.ClippingEnabled && (w.ClippingInner || w.ClippingOuter));
    preview.SetClippingInner(w.ClippingInner);
    preview.SetClippingOuter(w.ClippingOuter);
    preview.SetPrintOutline(w.PrintOutline);
}

void showPrintSettings(TfrmPhotoEdit &w)
{
    const PrintControls c = printControls(*w.npgPrnSet);
    if (w.ImagePrintMode == 0)
        c.mode1->setChecked(true);
    else if (w.ImagePrintMode == 1)
        c.mode2->setChecked(true);
    c.lineWidth->setValue(w.OutlineWidth);
    w.SetLineColor(w.OutlineColor);
}

} // namespace

void TfrmPhotoEdit::BuildPrintPreview()
{
    TVLDesignerModel &m = VLDesigner->Model();
    TVLPPreview &preview = *VLPreview;
    HidePageFurniture(preview.Document());
    m.Print.PrintLabelDesigns = true;
    vlPrvLabel->RefreshFromDesigner();
    BuildingPreview = true;
    // A failed or aborted build leaves the window able to build again.
    struct Building
    {
        bool &flag;
        ~Building() { flag = false; }
    } building{BuildingPreview};
    preview.ZoomToFit();
    if (m.Print.QuantityMode != 2)
        m.Print.QuantityMode = 2;
    setUpPaper(*this, preview);
    showPrintSettings(*this);
    if (OldSystemClipsOff(PreviewPass::Build, WindowsVersionFlags, ClippingEnabled, HasClipSensitiveObject(m),
                          0))
        preview.SetClippingEnabled(false);
    preview.SetTitle(previewTitle(DesignFileName));
    // Only the page on show keeps its objects: a run of many sheets is
    // built again for another page rather than held whole.
    preview.BuildShownPage(designPages(*VLDesigner));
    preview.UpdatePreview();
    preview.ZoomToFit();
    PrintSettingsChanged = false;
    BuildingPreview = false;
    preview.SetImagePrintMode(ImagePrintMode);
    QString status =
        QStringLiteral("페이지: %1 of %2").arg(preview.CurrentPageNumber()).arg(preview.GetPageCount());
    if (!PrintPaperText.isEmpty())
        status += QStringLiteral(" [") + PrintPaperText + u']';
    sbInform1->setText(status);
}

void TfrmPhotoEdit::ApplyPrintSettings()
{
    TVLDesignerModel &m = VLDesigner->Model();
    TVLPPreview &preview = *VLPreview;
    const PrintControls c = printControls(*npgPrnSet);
    HidePageFurniture(preview.Document());

    // The user's choice holds for this session even where it cannot be
    // stored; the store only decides whether it is there next time.
    const int mode = c.mode1->isChecked() ? 0 : c.mode2->isChecked() ? 1 : ImagePrintMode;
    const Extended width = c.lineWidth->value();
    const TColor color = LineColor();
    bool stored = false;
    if (auto store = SettingsStore::open(kPhotoSettingsKey, true)) {
        stored = store->writeInteger(QStringLiteral("ImagePrintMode"), mode) &&
                 store->writeFloat(QStringLiteral("LabelOutline_Width"), width) &&
                 store->writeInteger(QStringLiteral("LabelOutline_Color"), static_cast<int>(color));
        if (stored)
            ImagePrintMode = store->readInteger(QStringLiteral("ImagePrintMode"), mode);
    }
    if (!stored)
        ImagePrintMode = mode;
    m.Print.OutlineWidth = width;
    m.Print.OutlineColor = color;
    OutlineWidth = m.Print.OutlineWidth;
    OutlineColor = m.Print.OutlineColor;
    if (!stored)
        ShowErrorBox(this,
                     QStringLiteral("인쇄 설정을 저장할 수 없습니다. 바뀐 설정은 프로그램을 닫을 때까지만 "
                                    "적용됩니다."));

    m.Print.PrintLabelDesigns = true;
    vlPrvLabel->RefreshFromDesigner();
    preview.ZoomToFit();
    setUpPaper(*this, preview);
    m.Print.QuantityMode = 1;
    m.Print.SheetCount = c.sheets->value();
    showPrintSettings(*this);
    preview.SetTitle(previewTitle(DesignFileName));
    VLDesigner->PrintLabelsToPreview(preview.Document(), true, false, false);
    preview.UpdatePreview();
    preview.ZoomToFit();
    PrintSettingsChanged = false;
}
