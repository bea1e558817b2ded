// Step 4: the print previews, the print options and printing.
#include "album/smallwindows/formwidgets.h"
#include "album/mainwindow/mainwindow.h"
#include "album/printstep/printpieces.h"
#include "appkit/common/messageboxes.h"
#include "designlib/designer/pages/pagebuilder.h"
#include "designlib/designer/sheets/setmargin.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/printengine/measures.h"
#include "designlib/printengine/page.h"
#include "designlib/printengine/pagefurniture.h"
#include "designlib/printengine/preview.h"
#include "platform/core/numbers.h"
#include "platform/printing/printdevice.h"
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

void TfrmMain::fillPrinterMenu(TVLPPreview &preview)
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
        PrinterMenuItems.append(item);
        ppPrinters->addAction(item);
    }
    if (!PrintFileName.isEmpty())
        btnPrLst->setText(fileCaption(PrintFileName));
}

void TfrmMain::ClearPrinterMenu()
{
    // The menu owns its entries and frees them.
    ppPrinters->clear();
    PrinterMenuItems.clear();
}

void TfrmMain::PMenuClick(QAction *item)
{
    btnPrLst->setText(item->text() + kPrinterCaptionGap);
    PrintFileName.clear();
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

void TfrmMain::btnPrLstClick()
{
    ppPrinters->popup(btnPrLst->mapToGlobal(QPoint(0, btnPrLst->height())));
}

void TfrmMain::btnPrinterSetClick()
{
    QString name = PrinterInUse();
    QString file = PrintFileName;
    if (!RunPrinterSetup(this, name, file))
        return;
    // "Print to File" is kept for every later print while the program runs.
    PrintFileName = file;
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

void TfrmMain::btnTestPrintClick()
{
    PrinterProfiles profiles;
    profiles.ActivePrinter = ActivePrinter;
    profiles.Printer1Name = Printer1Name;
    profiles.Printer1LeftMargin = Printer1LeftMargin;
    profiles.Printer1TopMargin = Printer1TopMargin;
    profiles.Printer2Name = Printer2Name;
    profiles.Printer2LeftMargin = Printer2LeftMargin;
    profiles.Printer2TopMargin = Printer2TopMargin;
    TfrmSetMargin dialog(profiles, &DesignStep().vlPgDesigner->Model(), &DesignStep().vlCvDesigner->Model(),
                         DesignStep().pgDesigner->currentWidget() != DesignStep().tbCoverDesigner, this);
    connect(&dialog, &TfrmSetMargin::PreparePrintPreview, this, &TfrmMain::PreparePrintPreview);
    // Its test page goes where the album goes: a file chosen with "Print to
    // File" takes it too (the page is A4 upright).
    std::unique_ptr<PrintDevice> fileDevice;
    if (!PrintFileName.isEmpty()) {
        fileDevice = QPrinterDevice::pdf(PrintFileName, QSizeF(210, 297));
        dialog.SetPrintDevice(fileDevice.get());
    }
    DialogKit::runModal(dialog);
    const PrinterProfiles &kept = dialog.Profiles();
    ActivePrinter = kept.ActivePrinter;
    Printer1Name = kept.Printer1Name;
    Printer1LeftMargin = kept.Printer1LeftMargin;
    Printer1TopMargin = kept.Printer1TopMargin;
    Printer2Name = kept.Printer2Name;
    Printer2LeftMargin = kept.Printer2LeftMargin;
    Printer2TopMargin = kept.Printer2TopMargin;
}

void TfrmMain::BuildShownPreview()
{
    // Entering the step builds one preview; the other, slid into view for
    // the first time, is built then with the stored options rather than
    // shown blank.
    const bool cover = pnDrawBtn3->property("Tag").toInt() == 2;
    TVLPPreview &preview = cover ? *vlCvPreview : *vlPgPreview;
    // A cleared preview holds one empty page; a built one at least the
    // label outlines.
    const TVLPPage *first = preview.GetPageCount() > 0 ? preview.GetPage(1) : nullptr;
    if (pgMain->currentWidget() != tbStep4 || (first && !first->Objects().empty()))
        return;
    preview.SetImagePrintMode(ImagePrintMode);
    SetClippingSwitches(preview, ClippingEnabled, ClippingInner, ClippingOuter);
    preview.SetPrintOutline(false);
    PrintLabelsInto(this, cover ? *DesignStep().vlCvDesigner : *DesignStep().vlPgDesigner, preview, !cover);
    FitWholePage(preview);
    preview.UpdatePreview();
}

void TfrmMain::PreparePrintPreview()
{
    const bool cover = DesignStep().pgDesigner->currentWidget() == DesignStep().tbCoverDesigner;
    TVLDesigner &designer = cover ? *DesignStep().vlCvDesigner : *DesignStep().vlPgDesigner;
    TVLPPreview &preview = cover ? *vlCvPreview : *vlPgPreview;

    // The pages of an earlier preparation go first: choosing the printer
    // and setting the paper each render the shown page again, and a sheet
    // of twelve photos is slow to render for nothing.
    preview.Clear();
    preview.SetImagePrintMode(ImagePrintMode);
    FitWholePage(preview);
    fillPrinterMenu(preview);
    showStoredPrintOptions();
    // Neither sheet shows the engine's header, footer or margin guide, also
    // the one not built yet.
    HidePageFurniture(*vlPgPreview);
    HidePageFurniture(*vlCvPreview);
    // The page sheet is A4, the cover keeps the engine's paper; both lie
    // landscape, so a cover printed before it was ever shown comes out as
    // it would after.
    vlPgPreview->SetPaperSize(TVLPPaperSize::A4);
    for (TVLPPreview *each : {vlPgPreview, vlCvPreview})
        each->SetOrientation(TVLPOrientation::VLPLandscape);
    SetClippingSwitches(preview, ClippingEnabled, ClippingInner, ClippingOuter);
    preview.SetPrintOutline(false);
    // The margin window's offsets move the page sheet only.
    PrintLabelsInto(this, designer, preview, !cover);

    FitWholePage(preview);
    preview.setFocus();
    chkInner->setEnabled(chkClipping->isChecked());
    chkOuter->setEnabled(chkClipping->isChecked());
    PrintOptionsTouched = false;
    preview.UpdatePreview();
}
