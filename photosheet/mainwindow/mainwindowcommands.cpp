#include "appkit/common/files.h"
#include "appkit/common/launcher.h"
#include "appkit/common/messageboxes.h"
#include "appkit/common/starttokens.h"
#include "designlib/designer/pages/printprog.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/sheets/setmargin.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/printengine/preview.h"
#include "photosheet/mainwindow/mainwindow.h"
#include "platform/printing/printdevice.h"
#include "platform/printing/printersetup.h"
#include "platform/ui/dialogkit.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kNoPaper =
    QStringLiteral("출력할 용지를 선택하지 않았습니다.\n\n용지 선택 후 다시 해 주십시오.");

QPushButton *addButton(QGridLayout *grid, QWidget *page, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, page);
    b->setObjectName(QLatin1String(name));
    grid->addWidget(b, grid->rowCount(), 0, 1, 2);
    return b;
}

} // namespace

void TfrmPhotoEdit::SetPrinterSetupRunner(PrinterSetupRunner runner)
{
    ::SetPrinterSetupRunner(std::move(runner));
}

void TfrmPhotoEdit::SetPrintDevice(PrintDevice *device)
{
    m_printDevice = device;
    VLPreview->SetPrintDevice(device);
}

void TfrmPhotoEdit::guarded(const std::function<void()> &command)
{
    try {
        command();
    } catch (const std::exception &error) {
        ShowErrorBox(this, QString::fromUtf8(error.what()));
    }
}

void TfrmPhotoEdit::wireCommands()
{
    // The tool pane's title shows the page in use.
    pnToolTitle = new QLabel(pnTool->itemText(pnTool->currentIndex()));
    pnToolTitle->setObjectName(QStringLiteral("pnToolTitle"));
    if (auto *split = qobject_cast<QSplitter *>(pnTool->parentWidget())) {
        auto *pane = new QWidget;
        auto *lay = new QVBoxLayout(pane);
        lay->setContentsMargins(0, 0, 0, 0);
        const int at = split->indexOf(pnTool);
        split->replaceWidget(at, pane);
        lay->addWidget(pnToolTitle);
        lay->addWidget(pnTool, 1);
    }

    auto *grid = qobject_cast<QGridLayout *>(npgPrnSet->layout());
    auto *print1 = addButton(grid, npgPrnSet, "btnPrint1", QStringLiteral("인쇄"));
    auto *apply = addButton(grid, npgPrnSet, "btnApply", QStringLiteral("변경값 적용"));
    auto *setup = addButton(grid, npgPrnSet, "btnPrintSet", QStringLiteral("프린터설정..."));
    auto *margin = addButton(grid, npgPrnSet, "btnSetMargin", QStringLiteral("프린터 여백 조정     ▶"));
    auto *test = addButton(grid, npgPrnSet, "btnTestPrint", QStringLiteral("테스트 인쇄"));
    connect(print1, &QPushButton::clicked, this, [this] { guarded([this] { FilePrintCmdExecute(); }); });
    connect(apply, &QPushButton::clicked, this, [this] { guarded([this] { btnApplyClick(); }); });
    connect(setup, &QPushButton::clicked, this, [this] { guarded([this] { btnPrintSetClick(); }); });
    connect(margin, &QPushButton::clicked, this, [this] { guarded([this] { btnSetMarginClick(); }); });
    connect(test, &QPushButton::clicked, this, [this] { guarded([this] { btnTestPrintClick(); }); });

    const auto changed = [this] { PrintSettingsChanged = true; };
    auto *sheets = npgPrnSet->findChild<QSpinBox *>(QStringLiteral("seSheets"));
    connect(sheets, &QSpinBox::valueChanged, this, changed);
    connect(npgPrnSet->findChild<QDoubleSpinBox *>(QStringLiteral("seLineWidth")),
            &QDoubleSpinBox::valueChanged, this, changed);
    for (const char *name : {"rbImageMode1", "rbImageMode2"})
        connect(npgPrnSet->findChild<QRadioButton *>(QLatin1String(name)), &QRadioButton::clicked, this,
                changed);
    connect(npgPrnSet->findChild<QPushButton *>(QStringLiteral("LineColorPanel")), &QPushButton::clicked,
            this, [this] { guarded([this] { LineColorPanelClick(); }); });
    connect(npgPrnSet->findChild<QCheckBox *>(QStringLiteral("cbPrnLine")), &QCheckBox::clicked, this,
            [this] { guarded([this] { cbPrnLineClick(); }); });

    connect(Action(QStringLiteral("FilePrintCmd")), &QAction::triggered, this,
            [this] { guarded([this] { FilePrintCmdExecute(); }); });
    connect(Action(QStringLiteral("FilePrnPreviewCmd")), &QAction::triggered, this,
            [this] { guarded([this] { ShowPrintPreviewPage(); }); });
    if (QAction *landscape = findChild<QAction *>(QStringLiteral("mmLandsScape")))
        connect(landscape, &QAction::triggered, this,
                [this] { guarded([this] { FileSheetScapeCmdExecute(); }); });
    connect(chkSheet, &QCheckBox::clicked, this, [this] { guarded([this] { chkSheetClick(); }); });
    connect(pnTool, &QToolBox::currentChanged, this, [this] { guarded([this] { pnToolChange(); }); });
    connect(Action(QStringLiteral("FilePrnMFB")), &QAction::triggered, this,
            [this] { guarded([this] { FilePrnMFBExecute(); }); });
    for (QMenu *menu : menuBar()->findChildren<QMenu *>(Qt::FindDirectChildrenOnly)) {
        if (menu->title() == QLatin1String("인쇄")) {
            menu->addAction(Action(QStringLiteral("FilePrnMFB")));
        } else if (menu->title() == QLatin1String("도움말")) {
            QAction *about = menu->addAction(QStringLiteral("Pelorin 정보"));
            about->setObjectName(QStringLiteral("Pelorin1"));
            connect(about, &QAction::triggered, this, [this] { guarded([this] { Pelorin1Click(); }); });
        }
    }
}

void TfrmPhotoEdit::FileSheetScapeCmdExecute()
{
    TVLDesignerModel &m = VLDesigner->Model();
    if (!SheetPrepared)
        return;
    QAction *item = findChild<QAction *>(QStringLiteral("mmLandsScape"));
    OrientationChanging = true;
    // A menu click has toggled the check already; a call from code toggles it here.
    if (sender() != item)
        item->setChecked(!item->isChecked());
    m.SetOrientation(item->isChecked() ? 1 : 0);
    {
        const QSignalBlocker quiet(chkSheet);
        chkSheet->setChecked(item->isChecked());
    }
    m.SetModified(true);
    OrientationChanging = false;
    ShowPaperOrientation();
}

void TfrmPhotoEdit::chkSheetClick()
{
    if (!SheetPrepared)
        return;
    TVLDesignerModel &m = VLDesigner->Model();
    OrientationChanging = true;
    m.SetOrientation(chkSheet->isChecked() ? 1 : 0);
    m.SetModified(true);
    OrientationChanging = false;
    ShowPaperOrientation();
}

void TfrmPhotoEdit::setToolPanelsEnabled(bool on)
{
    for (const char *name : {"pnBasic", "pnImg", "pnEdit"})
        if (auto *panel = findChild<QWidget *>(QLatin1String(name)))
            SetControlEnabled(panel, on);
}

bool TfrmPhotoEdit::ShowPrintPreviewPage()
{
    if (!SheetPrepared) {
        ShowInfoBox(this, kNoPaper);
        return false;
    }
    // The page is shown and laid out before the build: fitting the page
    // measures the preview, and a hidden page keeps its first small size.
    pgDsp->setCurrentWidget(tbDsp2);
    if (QLayout *lay = tbDsp2->layout())
        lay->activate();
    BuildPrintPreview();
    setToolPanelsEnabled(false);
    {
        const QSignalBlocker quietTabs(tbEditImage);
        tbEditImage->setCurrentIndex(1);
    }
    {
        const QSignalBlocker quietPane(pnTool);
        pnTool->setCurrentWidget(npgPrnSet);
    }
    pnToolTitle->setText(pnTool->itemText(pnTool->indexOf(npgPrnSet)));
    return true;
}

void TfrmPhotoEdit::ReturnToDesign(QWidget *page)
{
    setToolPanelsEnabled(true);
    pgDsp->setCurrentWidget(tbDsp1);
    {
        const QSignalBlocker quietTabs(tbEditImage);
        tbEditImage->setCurrentIndex(0);
    }
    {
        const QSignalBlocker quietPane(pnTool);
        pnTool->setCurrentWidget(page);
    }
    pnToolTitle->setText(pnTool->itemText(pnTool->indexOf(page)));
}

void TfrmPhotoEdit::tbEditImageClick()
{
    if (tbEditImage->currentIndex() == 0) {
        ReturnToDesign(npgEditPhoto);
    } else if (!ShowPrintPreviewPage()) {
        const QSignalBlocker quietTabs(tbEditImage);
        tbEditImage->setCurrentIndex(pgDsp->currentWidget() == tbDsp2 ? 1 : 0);
    }
}

void TfrmPhotoEdit::pnToolChange()
{
    QWidget *page = pnTool->currentWidget();
    if (page == npgPrnSet) {
        ShowPrintPreviewPage();
        return;
    }
    pnToolTitle->setText(pnTool->itemText(pnTool->currentIndex()));
    {
        const QSignalBlocker quietTabs(tbEditImage);
        tbEditImage->setCurrentIndex(0);
    }
    pgDsp->setCurrentWidget(tbDsp1);
    setToolPanelsEnabled(true);
}

bool TfrmPhotoEdit::FilePrintCmdExecute()
{
    if (pgDsp->currentWidget() != tbDsp2) {
        ShowPrintPreviewPage();
        return false;
    }
    if (PrintSettingsChanged &&
        AskYesNo(QStringLiteral("인쇄 관련 환경 설정이 변경되었습니다.\r\n변경된 내용을 적용하시겠습니까?")))
        ApplyPrintSettings();
    VLPreview->SetClippingEnabled(ClippingEnabled);
    std::unique_ptr<PrintDevice> fileDevice = preparePrintTarget();
    // The progress window is up from here: the printer's pages are recorded
    // under it, then printed.
    struct Target
    {
        TfrmPhotoEdit &window;
        ~Target() { window.VLPreview->SetPrintDevice(window.m_printDevice); }
    } target{*this};
    const PrintOutcome outcome = PrintWithProgress(this, *VLPreview, [this](PageBuildProgress &progress) {
        VLDesigner->PrintLabelsToPreview(VLPreview->Document(), true, false, true, progress);
    });
    if (outcome == PrintOutcome::Aborted) {
        // Broken off by the user: nothing more printed, nothing to say.
        VLPreview->UpdatePreview();
        return false;
    }
    if (outcome == PrintOutcome::Failed) {
        // The preview stays, so the user can choose another printer.
        sayPrintFailed(QStringLiteral("인쇄하지 못했습니다."));
        return false;
    }
    ReturnToDesign(npgEditPhoto);
    return true;
}

void TfrmPhotoEdit::LineColorPanelClick()
{
    const QColor chosen = QColorDialog::getColor(toQColor(LineColor()), this);
    if (!chosen.isValid())
        return;
    SetLineColor(fromQColor(chosen));
    PrintSettingsChanged = true;
}

void TfrmPhotoEdit::cbPrnLineClick()
{
    PrintOutline = npgPrnSet->findChild<QCheckBox *>(QStringLiteral("cbPrnLine"))->isChecked();
    VLPreview->SetPrintOutline(PrintOutline);
}

void TfrmPhotoEdit::btnApplyClick()
{
    if (PrintSettingsChanged)
        ApplyPrintSettings();
}

void TfrmPhotoEdit::btnPrintSetClick()
{
    QString name = VLPreview->PrinterName();
    QString file = PrintFileName;
    if (!RunPrinterSetup(this, name, file))
        return;
    // The chosen file is kept for every later print while the program runs.
    PrintFileName = file;
    if (!file.isEmpty()) {
        lblCurrPrint->setText(ShortPrinterName(QStringLiteral("PDF: ") + QFileInfo(file).fileName()));
        return;
    }
    // The program's printer, for the test page as for the sheets.
    SetCurrentPrinterName(name);
    const int index = static_cast<int>(VLPreview->GetPrinters().indexOf(name));
    if (index >= 0)
        VLPreview->SetPrinterIndex(index);
    lblCurrPrint->setText(ShortPrinterName(PrinterInUse(name)));
}

void TfrmPhotoEdit::btnSetMarginClick()
{
    TfrmSetMargin dialog(Printers, &VLDesigner->Model(), this);
    // It names where the sheets go, and its test page goes there too: a file
    // chosen with "Print to File" only after asking when it is there.
    dialog.SetPrintDevice(m_printDevice);
    if (!m_printDevice)
        dialog.SetPrintFile(PrintFileName);
    if (DialogKit::runModal(dialog) != QDialog::Accepted)
        return;
    Printers = dialog.Profiles();
}

bool TfrmPhotoEdit::btnTestPrintClick()
{
    // The sheets printed to a chosen file are not replaced without a Yes.
    if (!m_printDevice && !MayWriteTestPageTo(this, PrintFileName))
        return false;
    // The page is A4 upright, whatever the sheet's paper.
    std::unique_ptr<PrintDevice> fileDevice;
    if (!m_printDevice && !PrintFileName.isEmpty())
        fileDevice = QPrinterDevice::pdf(PrintFileName, QSizeF(210, 297));
    PrintDevice *device = fileDevice ? fileDevice.get() : m_printDevice;
    if (!PrintOffsetTestPage(Printers.ActiveLeftMargin(), Printers.ActiveTopMargin(),
                             static_cast<double>(VLDesigner->Model().Print.OutlineWidth), false, device)) {
        sayPrintFailed(QStringLiteral("테스트 문서를 인쇄하지 못했습니다."));
        return false;
    }
    ShowInfoBox(
        this,
        QStringLiteral("테스트문서가 인쇄되었습니다. 인쇄된 테스트 문서를 참고하여 여백을 조정 하십시요."));
    return true;
}

void TfrmPhotoEdit::FileEnvironmentCmdExecute()
{
    ShowSettingsDialog(1);
}

void TfrmPhotoEdit::N18Click()
{
    if (QFile::exists(PhotoHelpDir + QStringLiteral("Pelorin_Web.chm")))
        ShowHelpContents();
}

void TfrmPhotoEdit::Pelorin1Click()
{
    ShowAbout();
}
