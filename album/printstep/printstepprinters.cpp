// Step 4's previews and printers: preparing and building the previews, the
// printer pop-up, the printer set-up and the margin window.
#include "album/printstep/printpieces.h"
#include "album/printstep/printstep.h"
#include "appkit/common/messageboxes.h"
#include "designlib/designer/pages/pagebuilder.h"
#include "designlib/designer/sheets/setmargin.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/printengine/measures.h"
#include "designlib/printengine/page.h"
#include "designlib/printengine/pagefurniture.h"
#include "designlib/printengine/preview.h"
#include "platform/core/numbers.h"
#include "platform/printing/printersetup.h"
#include "platform/ui/dialogkit.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>

namespace {

// Six blanks after the printer's name leave room for the popup's arrow.
const QString kPrinterCaptionGap = QStringLiteral("      ");

QString sameName(const QString &name)
{
    return name.trimmed().toUpper();
}

// What the printer button shows for a file printed to.
QString fileCaption(const QString &file)
{
    return QStringLiteral("PDF: ") + QFileInfo(file).fileName() + kPrinterCaptionGap;
}

// The preview prints on the named printer when its list holds it.
void selectPrinter(TVLPPreview &preview, const QString &name)
{
    const QStringList &names = preview.GetPrinters();
    for (int i = 0; i < names.size(); ++i)
        if (sameName(names[i]) == sameName(name)) {
            preview.SetPrinterIndex(i);
            return;
        }
}

} // namespace

void TAlbumPrintStep::fillPrinterMenu(TVLPPreview &preview)
{
    // Emptied first: every preparation (the margin window's OK runs one
    // again) would otherwise list each printer once more.
    ClearPrinterMenu();
    btnPrLst->setText(QString());
    const QStringList names = preview.GetPrinters();
    const QString current = PrinterInUse();
    for (int i = 0; i < names.size(); ++i) {
        auto *item = new QAction(names[i], ppPrinters);
        item->setProperty("Tag", i);
        connect(item, &QAction::triggered, this, [this, item] { PMenuClick(item); });
        if (sameName(names[i]) == sameName(current)) {
            btnPrLst->setText(names[i] + kPrinterCaptionGap);
            preview.SetPrinterIndex(i);
        }
        m_printerMenuItems.append(item);
        ppPrinters->addAction(item);
    }
    if (!m_printFileName.isEmpty())
        btnPrLst->setText(fileCaption(m_printFileName));
}

void TAlbumPrintStep::ClearPrinterMenu()
{
    // The menu owns its entries and frees them.
    ppPrinters->clear();
    m_printerMenuItems.clear();
}

void TAlbumPrintStep::PMenuClick(QAction *item)
{
    btnPrLst->setText(item->text() + kPrinterCaptionGap);
    m_printFileName.clear();
    const int index = item->property("Tag").toInt();
    // One printer for the program: both previews print on it, whichever shows.
    for (TVLPPreview *preview : {vlPgPreview, vlCvPreview})
        if (index < preview->GetPrinters().size())
            preview->SetPrinterIndex(index);
    for (const QString &name : SystemPrinterNames())
        if (sameName(name) == sameName(item->text())) {
            SetCurrentPrinterName(name);
            break;
        }
}

void TAlbumPrintStep::btnPrLstClick()
{
    ppPrinters->popup(btnPrLst->mapToGlobal(QPoint(0, btnPrLst->height())));
}

void TAlbumPrintStep::btnPrinterSetClick()
{
    QString name = PrinterInUse();
    QString file = m_printFileName;
    if (!RunPrinterSetup(&m_window, name, file))
        return;
    // "Print to File" is kept for every later print while the program runs.
    m_printFileName = file;
    if (!file.isEmpty()) {
        btnPrLst->setText(fileCaption(file));
        return;
    }
    if (name.isEmpty())
        return;
    SetCurrentPrinterName(name);
    for (TVLPPreview *preview : {vlPgPreview, vlCvPreview})
        selectPrinter(*preview, name);
    btnPrLst->setText(name + kPrinterCaptionGap);
}

void TAlbumPrintStep::btnTestPrintClick()
{
    TfrmSetMargin dialog(m_printers, &m_host.PageDesigner().Model(), &m_host.CoverDesigner().Model(),
                         !m_host.CoverDesignShown(), &m_window);
    connect(&dialog, &TfrmSetMargin::PreparePrintPreview, this, &TAlbumPrintStep::PreparePrintPreview);
    // It names where the album goes, and its test page goes there too: a
    // file chosen with "Print to File" only after asking when it is there.
    dialog.SetPrintFile(m_printFileName);
    DialogKit::runModal(dialog);
    m_printers = dialog.Profiles();
}

void TAlbumPrintStep::BuildShownPreview()
{
    // Entering the step builds one preview; the other, slid into view for
    // the first time, is built then with the stored options rather than
    // shown blank.
    const bool cover = CoverShown();
    TVLPPreview &preview = cover ? *vlCvPreview : *vlPgPreview;
    // A cleared preview holds one empty page; a built one at least the
    // label outlines.
    const TVLPPage *first = preview.GetPageCount() > 0 ? preview.GetPage(1) : nullptr;
    if (!m_host.PrintStepShown() || (first && !first->Objects().empty()))
        return;
    preview.SetImagePrintMode(m_options.ImagePrintMode);
    SetClippingSwitches(preview, m_options);
    preview.SetPrintOutline(false);
    PrintLabelsInto(&m_window, cover ? m_host.CoverDesigner() : m_host.PageDesigner(), preview, !cover,
                    btnPrint);
    FitWholePage(preview);
    preview.UpdatePreview();
}

void TAlbumPrintStep::PreparePrintPreview()
{
    const bool cover = m_host.CoverDesignShown();
    TVLDesigner &designer = cover ? m_host.CoverDesigner() : m_host.PageDesigner();
    TVLPPreview &preview = cover ? *vlCvPreview : *vlPgPreview;

    // The pages of an earlier preparation go first: choosing the printer
    // and setting the paper each render the shown page again, and a sheet
    // of twelve photos is slow to render for nothing.
    preview.Clear();
    preview.SetImagePrintMode(m_options.ImagePrintMode);
    FitWholePage(preview);
    fillPrinterMenu(preview);
    showStoredPrintOptions();
    // Neither sheet shows the engine's header, footer or margin guide, also
    // the one not built yet.
    HidePageFurniture(vlPgPreview->Document());
    HidePageFurniture(vlCvPreview->Document());
    // The page sheet is A4, the cover keeps the engine's paper; both lie
    // landscape, so a cover printed before it was ever shown comes out as
    // it would after.
    vlPgPreview->SetPaperSize(TVLPPaperSize::A4);
    for (TVLPPreview *each : {vlPgPreview, vlCvPreview})
        each->SetOrientation(TVLPOrientation::VLPLandscape);
    SetClippingSwitches(preview, m_options);
    preview.SetPrintOutline(false);
    // The margin window's offsets move the page sheet only.
    PrintLabelsInto(&m_window, designer, preview, !cover, btnPrint);

    FitWholePage(preview);
    preview.setFocus();
    enableClippingSides();
    m_optionsTouched = false;
    preview.UpdatePreview();
}
