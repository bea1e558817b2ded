// The step wizard: transitions, the album sheets and the slide handles.
#include "album/albumfile/albumfolders.h"
#include "album/albumfile/workingini.h"
#include "album/mainwindow/mainwindow.h"
#include "album/smallwindows/formwidgets.h"
#include "album/smallwindows/smallwindows.h"
#include "appkit/common/messageboxes.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/sheets/pvsheet.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/sheetinfo.h"
#include "platform/core/inifile.h"
#include "platform/core/numbers.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QToolBar>

namespace {

const QString kAlbumCoverDesign = QStringLiteral("ALBUM COVER DESIGN");
const QString kAlbumPageDesign = QStringLiteral("ALBUM PAGE DESIGN");
// The label outline of the page sheet in the print step.
constexpr TColor kPrintOutlineColor = 0xC8C8C8;

// One sheet definition, from the sheet preview's cleared state.
struct SheetFields
{
    const char *code;
    Extended width, height;
    const char *gubun, *name, *description;
    int rows, cols;
    Extended left, right, top, bottom, distRows, distCols;
};

void fillSheet(TVLPvSheet &sheet, const SheetFields &f)
{
    sheet.Clear();
    TVLSheetInfo i = sheet.SheetInfo();
    i.SheetCode = QString::fromUtf8(f.code);
    i.SheetWidth = f.width;
    i.SheetHeight = f.height;
    i.LabelGubun = QString::fromUtf8(f.gubun);
    i.LabelName = QString::fromUtf8(f.name);
    i.LabelDescription = QString::fromUtf8(f.description);
    i.LabelRows = f.rows;
    i.LabelCols = f.cols;
    i.LeftMargin = f.left;
    i.RightMargin = f.right;
    i.TopMargin = f.top;
    i.BottomMargin = f.bottom;
    i.DistRows = f.distRows;
    i.DistCols = f.distCols;
    i.SheetColor = clWhite;
    i.LabelColor = clWhite;
    i.LabelStyle = TVLSheetStyle::stRectangle;
    i.RoundWidth = i.RoundHeight = 0;
    i.HoleStyle = TVLHoleStyle::hsNone;
    i.HoleLeft = i.HoleTop = i.HoleWidth = i.HoleHeight = i.HoleRoundWidth = i.HoleRoundHeight = 0;
    i.ClipAdjustX = i.ClipAdjustY = 0;
    i.ProtectCode = QStringLiteral("0");
    sheet.SetSheetInfo(i);
}

// The designer takes the whole record (the frame list riding in it is
// emptied too), shows the label shape in the label colour and names it.
void applySheet(TVLDesignerModel &m, const TVLSheetInfo &info, int orientation)
{
    m.SetSheetInfo(info);
    TVLSheet &sheet = m.Sheet();
    sheet.SetStyle(info.LabelStyle);
    sheet.SetVisible(true);
    CanvasBrush brush = sheet.Brush();
    brush.color = info.LabelColor;
    sheet.SetBrush(brush);
    sheet.SheetCode = info.SheetCode;
    sheet.LabelDescription = info.LabelDescription;
    sheet.LabelName = info.LabelName;
    m.SetOrientation(orientation);
}

// The texts of one box, a blank line between them.
QString joined(const QString &first, const QString &second)
{
    return first.isEmpty() || second.isEmpty() ? first + second : first + QStringLiteral("\n\n") + second;
}

} // namespace

void TfrmMain::SetStepButtons(bool prevOn, bool nextOn)
{
    const auto set = [this](ClickPanel *button, QLabel *picture, QLabel *caption, bool on, const char *onKey,
                            const char *offKey) {
        button->setEnabled(on);
        QPalette p = caption->palette();
        p.setColor(QPalette::WindowText, on ? Qt::black : Qt::gray);
        p.setColor(QPalette::Disabled, QPalette::WindowText, Qt::gray);
        caption->setPalette(p);
        const Qt::CursorShape cursor = on ? Qt::PointingHandCursor : Qt::ArrowCursor;
        for (QWidget *w : {static_cast<QWidget *>(button), static_cast<QWidget *>(picture),
                           static_cast<QWidget *>(caption)})
            w->setCursor(cursor);
        picture->setPixmap(QPixmap::fromImage(InterfacePicture(QLatin1String(on ? onKey : offKey))));
    };
    set(btnPrev, imgPrev, lblPrev, prevOn, "PrvE", "PrvD");
    set(btnNext, imgNext, lblNext, nextOn, "NxtE", "NxtD");
}

void TfrmMain::UpdateStepButtons()
{
    QWidget *step = pgMain->currentWidget();
    if (step == tbStep2) {
        SetStepButtons(false, true);
    } else if (step == tbStep3) {
        SetStepButtons(true, true);
        DesignStep().CBFontName->setCurrentText(QStringLiteral("바탕"));
    } else if (step == tbStep4) {
        SetStepButtons(true, false);
    } else {
        SetStepButtons(false, false);
    }
}

void TfrmMain::SetupAlbumSheets()
{
    fillSheet(*DesignStep().shtPreAb,
              {"A4", 210, 297, "Labels", "0000", "앨범 제작 용지", 3, 4, 5, 5, 5, 22, 10, 10});
    fillSheet(*DesignStep().shtPreCv,
              {"사용자 정의", 109, 213, "Covers", "0001", "커버 제작 용지", 1, 1, 0, 0, 20, 0, 0, 0});
}

void TfrmMain::SetupThumbnailSheet()
{
    fillSheet(*DesignStep().ThumbSheet(),
              {"TP", 60, 60, "Labels", "TEMP", "앨범 제작 임시", 1, 1, 9, 9, 9, 9, 0, 0});
}

void TfrmMain::LayOutSheets()
{
    SetupAlbumSheets();
    SetupThumbnailSheet();
    ApplySheetsToDesigners();
}

void TfrmMain::ApplySheetsToDesigners()
{
    applySheet(DesignStep().vlPgDesigner->Model(), DesignStep().shtPreAb->SheetInfo(), 0);
    for (int k = 1; k <= 12; ++k)
        applySheet(*DesignStep().PageThumbDesigner(k), DesignStep().ThumbSheet()->SheetInfo(), 0);
    applySheet(DesignStep().vlCvDesigner->Model(), DesignStep().shtPreCv->SheetInfo(), 1);
    // The label pictures line up with the navigators that show them: the
    // cells' designers and the cover designer with their own, the page
    // designer's at the cells' label size.  Set once the papers are in
    // place, which the scales come from.
    const auto boxOf = [](const QWidget *navigator) {
        return QSize(std::max(1, navigator->width() - 3), std::max(1, navigator->height() - 3));
    };
    const QSize cell = boxOf(DesignStep().VLPvLbl[0]);
    for (int k = 1; k <= 12; ++k)
        DesignStep().PageThumbDesigner(k)->SetImageBoxSize(cell.width(), cell.height());
    const QSize pagePictures = DesignStep().PagePictureBox(cell);
    DesignStep().vlPgDesigner->Model().SetImageBoxSize(pagePictures.width(), pagePictures.height());
    const QSize cover = boxOf(DesignStep().vlCvPvLbl);
    DesignStep().vlCvDesigner->Model().SetImageBoxSize(cover.width(), cover.height());
    DesignStep().RestoreCellPictures();
}

TfrmMain::BusyWindow TfrmMain::ShowBusyWindow(const QString &caption, const QString &firstWord)
{
    auto busy = std::make_unique<BusyNotice>(this);
    TfrmPreviewSet &window = busy->Window();
    window.lblInform3->hide();
    window.setWindowTitle(caption);
    window.lblInform2->setText(firstWord);
    window.show();
    // The page builder's progress window comes up centred on this window:
    // the busy window stands just above it, so that both can be read.
    const QRect area = geometry();
    const int progressHalf = 60;
    window.move(area.center().x() - window.frameGeometry().width() / 2,
                std::max(area.top(), area.center().y() - progressHalf - window.frameGeometry().height() - 4));
    window.repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return busy;
}

void TfrmMain::afterStepChange(bool prev)
{
    RefreshPageThumbnails();
    UpdateStepButtons();
    if (prev)
        UpdateActions();
    ShowStepHelp();
    ClearCellMarks();
    // Page 1 after every step change that went through; the page that stays
    // open where the print step could not be entered.
    const int page = PageOfLabel(DesignStep().vlPgDesigner->Model().CurrentLabel);
    DesignStep().shpLbl[static_cast<std::size_t>(page >= 1 ? page - 1 : 0)]->SetPenColor(clRed);
}

void TfrmMain::btnNextClick()
{
    QStringList missing;
    QString failed;
    if (pgMain->currentWidget() == tbStep2)
        missing = enterDesignFromPhotos();
    else if (pgMain->currentWidget() == tbStep3)
        failed = enterPrintStep();
    afterStepChange(false);
    // Said once the step stands, with the pages it is about.
    ReportMissingPhotos(missing);
    if (!failed.isEmpty())
        ShowErrorBox(this, failed);
}

void TfrmMain::btnPrevClick()
{
    QString unrestored;
    if (pgMain->currentWidget() == tbStep3) {
        switch (AskYesNoCancelBox(
            this, QStringLiteral("현재까지 작업한 내용이 모두 지워집니다.\r\n저장후 이동하시겠습니까?"))) {
        case 1:
            // The designs are cleared only once they are stored: a failed
            // or cancelled save keeps the design step as it is.
            if (!FileSaveCmdExecute())
                return;
            break;
        case 2:
            break;
        default:
            return;
        }
        leaveDesignForPhotos();
    } else if (pgMain->currentWidget() == tbStep4) {
        unrestored = leavePrintStep();
    }
    afterStepChange(true);
    // Said once the design step stands, with the pages it is about and the
    // busy window gone.
    if (!unrestored.isEmpty())
        ShowErrorBox(this, unrestored);
}

QStringList TfrmMain::enterDesignFromPhotos()
{
    pgMain->setCurrentWidget(tbStep3);
    SetupAlbumSheets();
    SetupThumbnailSheet();
    ApplySheetsToDesigners();
    DesignStep().RefreshNavigators();
    RefreshPageThumbnails();
    const QStringList missing = PlacePhotosOnPages();
    DesignStep().ShowCoverDesigner(PhotoStep().PagesSlidAside());
    Action(QStringLiteral("FontNameCmd"))->setEnabled(false);
    UpdateActions();
    return missing;
}

QString TfrmMain::enterPrintStep()
{
    const BusyWindow busy =
        ShowBusyWindow(QStringLiteral("미리보기를 위한 환경 설정 중..."), QStringLiteral("미리보기를"));
    // Nothing is written for a step that cannot be entered: a working folder
    // that cannot be made again, or a page the print would leave blank.
    if (const QString problem = MakeWorkingFolders(); !problem.isEmpty())
        return joined(QStringLiteral("인쇄 단계로 넘어가지 않았습니다. 모든 페이지는 그대로 있습니다.\n") +
                          problem,
                      busy->TakeNotices());
    if (const QString lost = PrintStep().LostPagesText(); !lost.isEmpty())
        return joined(lost, busy->TakeNotices());
    const QString noTempDesign = SaveTempDesign();
    pgMain->setCurrentWidget(tbStep4);
    if (const QString refused = PrintStep().TurnMiddleColumn(); !refused.isEmpty()) {
        // The design step stays, its pages as they were; the temp design
        // lives only while the print step shows, so what kept it from
        // being made is not said beside the refusal.
        pgMain->setCurrentWidget(tbStep3);
        removeTempDesign();
        return joined(refused, busy->TakeNotices());
    }
    TVLDesignerModel &m = DesignStep().vlPgDesigner->Model();
    m.Print.OutlineColor = kPrintOutlineColor;
    DesignStep().SelectFirstLabel();
    m.SetOrientation(1);
    PrintStep().Enter(DesignStep().CoverShown());
    UpdateActions();
    DesignCommands().EnableEditActions(false);
    DesignCommands().EnableImageActions(false);
    DesignCommands().EnableFontActions(false);
    tbrZoom->hide();
    return joined(noTempDesign, busy->TakeNotices());
}

void TfrmMain::leaveDesignForPhotos()
{
    DesignStep().vlPgDesigner->Model().ClearDesign();
    DesignStep().vlCvDesigner->Model().ClearDesign();
    DesignStep().vlPgPvLbl->Clear();
    DesignStep().vlCvPvLbl->Clear();
    for (TVLPvLabel *cell : DesignStep().VLPvLbl)
        cell->Clear();
    for (int k = 1; k <= 12; ++k)
        DesignStep().PageThumbDesigner(k)->ClearDesign();
    PrintStep().ForgetUprightLabels();
    pgMain->setCurrentWidget(tbStep2);
    PhotoStep().SlidePages(DesignStep().CoverShown());
    // The photos stay in their slots; the frames go with the pages.
    IniFile ini(AlbumDir + kWorkingIniName);
    for (int label : kPageLabels)
        ini.writeString(QStringLiteral("Frame"), QString::number(label), QString());
}

QString TfrmMain::leavePrintStep()
{
    const BusyWindow busy =
        ShowBusyWindow(QStringLiteral("앨범편집을 위한 환경 설정 중..."), QStringLiteral("앨범편집을"));
    removeTempDesign();
    // The upright pages come back from memory whatever a cleaner took; their
    // files, only copies, go back into the working folder made again.
    MakeWorkingFolders();
    pgMain->setCurrentWidget(tbStep3);
    DesignStep().vlPgDesigner->Model().SetOrientation(0);
    const QString unrestored = PrintStep().RestoreMiddleColumn();
    DesignStep().SelectFirstLabel();
    DesignStep().ShowCoverDesigner(PrintStep().CoverShown());
    tbrZoom->show();
    PrintStep().ClearPrinterMenu();
    return joined(unrestored, busy->TakeNotices());
}

void TfrmMain::removeTempDesign()
{
    if (!TempDesignFile.isEmpty() && QFile::exists(TempDesignFile))
        QFile::remove(TempDesignFile);
    TempDesignBytes.clear();
}

void TfrmMain::tbPageDesignerResize()
{
    // The print step holds the turned pages in landscape: applying the
    // sheets there would stand them upright and the print would go wrong.
    if (pgMain->currentWidget() == tbStep4 || DesignStep().shtPreAb->SheetInfo().SheetWidth <= 0)
        return;
    ApplySheetsToDesigners();
}

bool TfrmMain::CoverDesignShown() const
{
    return DesignStep().pgDesigner->currentWidget() == DesignStep().tbCoverDesigner;
}

bool TfrmMain::PrintStepShown() const
{
    return pgMain->currentWidget() == tbStep4;
}
