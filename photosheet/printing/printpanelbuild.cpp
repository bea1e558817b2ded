// The print preview built from the design with the section's settings.
#include "appkit/common/messageboxes.h"
#include "appkit/settings/programsettings.h"
#include "designlib/designer/pages/printprog.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/printengine/pagefurniture.h"
#include "designlib/printengine/preview.h"
#include "photosheet/printing/printpanel.h"
#include "photosheet/printing/printpreview.h"
#include "platform/core/settingsstore.h"

#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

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

template <typename Control> Control *control(const QWidget &page, const char *name)
{
    return page.findChild<Control *>(QLatin1String(name));
}

} // namespace

QString TPrintPanel::previewTitle() const
{
    return QStringLiteral("Velmora Design File [") + QFileInfo(m_host.DesignFileName()).fileName() + u']';
}

// Paper, orientation, clipping and outline of the preview from the design.
void TPrintPanel::setUpPaper()
{
    const TVLDesignerModel &m = m_host.Designer().Model();
    const TVLSheetInfo &info = m.SheetInfo();
    const bool landscape = m.Orientation == 1;
    // The orientation first: the custom size is given upright.
    VLPreview->SetOrientation(landscape ? TVLPOrientation::VLPLandscape : TVLPOrientation::VLPPortrait);
    const TVLPPaperSize size = PreviewPaperFor(info.SheetCode);
    if (size == TVLPPaperSize::Custom) {
        VLPreview->CustomWidth = info.SheetWidth;
        VLPreview->CustomHeight = info.SheetHeight;
    }
    VLPreview->SetPaperSize(size);
    m_paperText = PrintPaperTextFor(m.Sheet().LabelName, info.SheetCode, landscape);
    VLPreview->SetClippingEnabled(m_clippingEnabled && (m_clippingInner || m_clippingOuter));
    VLPreview->SetClippingInner(m_clippingInner);
    VLPreview->SetClippingOuter(m_clippingOuter);
    VLPreview->SetPrintOutline(m_printOutline);
}

void TPrintPanel::showPrintSettings()
{
    if (m_imagePrintMode == 0)
        control<QRadioButton>(*npgPrnSet, "rbImageMode1")->setChecked(true);
    else if (m_imagePrintMode == 1)
        control<QRadioButton>(*npgPrnSet, "rbImageMode2")->setChecked(true);
    control<QDoubleSpinBox>(*npgPrnSet, "seLineWidth")->setValue(m_outlineWidth);
    SetLineColor(m_outlineColor);
}

void TPrintPanel::AddPrintButton(QAbstractButton *button)
{
    m_printButtons.append(button);
}

void TPrintPanel::keepingPrintClicks(const std::function<void()> &build)
{
    KeptClicks printAsked(m_printButtons);
    build();
    // The window's tool bar rests while the preview shows: the section's
    // own button prints.
    if (!m_host.Designer().Model().Print.PrintAborted)
        printAsked.Deliver(btnPrint1);
}

void TPrintPanel::BuildPrintPreview()
{
    keepingPrintClicks([this] { buildPreview(); });
}

void TPrintPanel::buildPreview()
{
    TVLDesigner &designer = m_host.Designer();
    TVLDesignerModel &m = designer.Model();
    TVLPPreview &preview = *VLPreview;
    HidePageFurniture(preview.Document());
    m.Print.PrintLabelDesigns = true;
    m_host.RefreshNavigator();
    m_building = true;
    // A failed or aborted build leaves the panel able to build again.
    struct Building
    {
        bool &flag;
        ~Building() { flag = false; }
    } building{m_building};
    preview.ZoomToFit();
    if (m.Print.QuantityMode != 2)
        m.Print.QuantityMode = 2;
    setUpPaper();
    showPrintSettings();
    if (OldSystemClipsOff(PreviewPass::Build, m_versionFlags, m_clippingEnabled, HasClipSensitiveObject(m),
                          0))
        preview.SetClippingEnabled(false);
    preview.SetTitle(previewTitle());
    // Only the page on show keeps its objects: a run of many sheets is
    // built again for another page rather than held whole.
    preview.BuildShownPage(designPages(designer));
    preview.UpdatePreview();
    preview.ZoomToFit();
    m_settingsChanged = false;
    m_building = false;
    preview.SetImagePrintMode(m_imagePrintMode);
    QString status =
        QStringLiteral("페이지: %1 of %2").arg(preview.CurrentPageNumber()).arg(preview.GetPageCount());
    if (!m_paperText.isEmpty())
        status += QStringLiteral(" [") + m_paperText + u']';
    m_host.ShowStatus(status);
}

void TPrintPanel::storePrintSettings()
{
    TVLDesignerModel &m = m_host.Designer().Model();
    // The user's choice holds for this session even where it cannot be
    // stored; the store only decides whether it is there next time.
    const int mode = control<QRadioButton>(*npgPrnSet, "rbImageMode1")->isChecked()   ? 0
                     : control<QRadioButton>(*npgPrnSet, "rbImageMode2")->isChecked() ? 1
                                                                                      : m_imagePrintMode;
    const Extended width = control<QDoubleSpinBox>(*npgPrnSet, "seLineWidth")->value();
    const TColor color = LineColor();
    bool stored = false;
    if (auto store = SettingsStore::open(kPhotoSettingsKey, true)) {
        stored = store->writeInteger(QStringLiteral("ImagePrintMode"), mode) &&
                 store->writeFloat(QStringLiteral("LabelOutline_Width"), width) &&
                 store->writeInteger(QStringLiteral("LabelOutline_Color"), static_cast<int>(color));
        if (stored)
            m_imagePrintMode = store->readInteger(QStringLiteral("ImagePrintMode"), mode);
    }
    if (!stored)
        m_imagePrintMode = mode;
    m.Print.OutlineWidth = width;
    m.Print.OutlineColor = color;
    m_outlineWidth = m.Print.OutlineWidth;
    m_outlineColor = m.Print.OutlineColor;
    if (!stored)
        ShowErrorBox(&m_window,
                     QStringLiteral("인쇄 설정을 저장할 수 없습니다. 바뀐 설정은 프로그램을 닫을 때까지만 "
                                    "적용됩니다."));
}

void TPrintPanel::ApplyPrintSettings()
{
    TVLDesigner &designer = m_host.Designer();
    TVLDesignerModel &m = designer.Model();
    TVLPPreview &preview = *VLPreview;
    HidePageFurniture(preview.Document());
    storePrintSettings();
    m.Print.PrintLabelDesigns = true;
    m_host.RefreshNavigator();
    preview.ZoomToFit();
    setUpPaper();
    m.Print.QuantityMode = 1;
    m.Print.SheetCount = control<QSpinBox>(*npgPrnSet, "seSheets")->value();
    showPrintSettings();
    preview.SetTitle(previewTitle());
    designer.PrintLabelsToPreview(preview.Document(), true, false, false);
    preview.UpdatePreview();
    preview.ZoomToFit();
    m_settingsChanged = false;
}

void TPrintPanel::VLPreviewNewPage()
{
    VLPreviewPageChange(VLPreview->CurrentPageNumber());
}

void TPrintPanel::VLPreviewPageChange(int pageNum)
{
    if (!m_windowActivated)
        return;
    QString text = QStringLiteral("페이지: %1 of %2").arg(pageNum).arg(VLPreview->GetPageCount());
    if (!m_paperText.isEmpty())
        text += QStringLiteral(" [") + m_paperText + u']';
    m_host.ShowStatus(text);
}
