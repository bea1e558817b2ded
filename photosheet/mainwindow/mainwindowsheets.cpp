#include "appkit/common/messageboxes.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/sheets/pvsheet.h"
#include "designlib/designer/sheets/sheetgeometry.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/sheetpicture.h"
#include "photosheet/mainwindow/mainwindow.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QToolBox>

PaperCatalogue TfrmPhotoEdit::catalogue() const
{
    return PaperCatalogue(PhotoDir, PhotoImageDir);
}

void TfrmPhotoEdit::LoadPaperZones()
{
    const PaperCatalogue cat = catalogue();
    fillZone(pnPPZ, cat.ReadZone(QLatin1String(PaperCatalogue::kPhotoZone), &m_problems), PhotoZoneCodes);
    fillZone(pnQRZ, cat.ReadZone(QLatin1String(PaperCatalogue::kBrandZone), &m_problems), QrzZoneCodes);
}

bool TfrmPhotoEdit::readPaper(const QString &code, TVLSheetInfo &info)
{
    QString problem;
    if (ReadUsablePaper(catalogue(), code, info, &problem))
        return true;
    ShowErrorBox(this, problem);
    return false;
}

void TfrmPhotoEdit::showPaper(const TVLSheetInfo &info)
{
    shtPre->SetAutoRepaint(false);
    shtPre->Clear();
    shtPre->SetSheetInfo(info);
    shtPre->SetPicture(info.LabelStyle == TVLSheetStyle::stImage
                           ? LoadSheetPicture(PhotoImageDir, info.ImagePath)
                           : QImage());
    shtPre->SetAutoRepaint(true);
    chkSheet->setEnabled(info.MixedLabelCnt <= 0);
    sbInform1->setText(SheetStatusText(info));
}

bool TfrmPhotoEdit::LoadSheetDefinition(const QString &code)
{
    TVLSheetInfo info;
    if (!readPaper(code, info))
        return false;
    showPaper(info);
    return true;
}

bool TfrmPhotoEdit::ApplySheetToDesigner()
{
    TVLDesignerModel &m = VLDesigner->Model();
    if (shtPre->SheetInfo().MixedLabelCnt <= 0) {
        shtPre->SetMixedLabelCnt(0);
        shtPre->SetMixedLabelInfo({});
    }
    const TVLSheetInfo info = shtPre->SheetInfo();
    if (const SheetInfoFault fault = m.SetSheetInfo(info); fault != SheetInfoFault::None) {
        ShowErrorBox(this, UnusablePaperText(info.LabelName, fault));
        return false;
    }
    m.Print.StartRow = 0;
    m.Print.StartCol = 0;
    TVLSheet &sheet = m.Sheet();
    sheet.SetStyle(info.LabelStyle);
    sheet.SetVisible(true);
    CanvasBrush brush = sheet.Brush();
    brush.color = info.LabelColor;
    sheet.SetBrush(brush);
    chkSheet->setEnabled(info.MixedLabelCnt <= 0);
    sheet.SheetCode = info.SheetCode;
    sheet.LabelDescription = info.LabelDescription;
    sheet.LabelName = info.LabelName;
    m.SetOrientation(chkSheet->isChecked() ? 1 : 0);
    ShowPaperOrientation();
    return true;
}

void TfrmPhotoEdit::PrepareSheetPreview()
{
    if (QScrollBar *h = VLDesigner->horizontalScrollBar())
        h->setValue(0);
    if (QScrollBar *v = VLDesigner->verticalScrollBar())
        v->setValue(0);
    TVLDesignerModel &m = VLDesigner->Model();
    if (!CurrentSheetCode.isEmpty()) {
        m.LayoutMode = 5;
        if (m.SourceKind != 5)
            m.SourceKind = 0;
        // Label 1 current and stored; the images follow each label's own
        // stored design, which this does not change.
        if (m.CurrentLabel != 1)
            m.SwitchToLabel(1);
        else
            m.SaveCurrentLabel();
        if (!ApplySheetToDesigner())
            return;
        m.RenderLabelImages();
        SyncNavigatorImageBox();
        vlPrvLabel->RefreshFromDesigner();
        // A design kept through a change of paper keeps its name, so Save
        // still writes where it came from.
        if (DesignFileName.isEmpty())
            DesignFileName = DefaultDesignPath + QStringLiteral("새 디자인.dgi");
    }
    if (m.CurrentLabel != 1)
        vlPrvLabel->SelectLabel(1);
}

void TfrmPhotoEdit::SyncNavigatorImageBox()
{
    // The label images only line up with the navigator's labels when they
    // are drawn for the box it lays the paper out in, less the shadow.
    const QSize box = vlPrvLabel->LayoutSize();
    if (box.width() <= SheetFit::kShadow || box.height() <= SheetFit::kShadow)
        return;
    VLDesigner->Model().SetImageBoxSize(box.width() - SheetFit::kShadow, box.height() - SheetFit::kShadow);
    vlPrvLabel->update();
}

void TfrmPhotoEdit::ShowPaperOrientation()
{
    // A landscape design lies on a landscape page: the navigator shows the
    // paper turned as it prints, its label images upright, and the status
    // bar the turned sizes.
    TVLDesignerModel &m = VLDesigner->Model();
    const bool landscape = m.Sheet().Visible() && m.Orientation == 1;
    vlPrvLabel->SetTurned(landscape);
    SyncNavigatorImageBox();
    if (m.Sheet().Visible()) {
        sbInform1->setText(SheetStatusText(landscape ? TurnedSheetInfo(m.SheetInfo()) : m.SheetInfo()));
        return;
    }
    // Without a design there is no paper to show: the empty one the
    // navigator keeps takes its own background, shadow and all, until the
    // next design brings its paper.
    vlPrvLabel->SetSheetColor(vlPrvLabel->Color());
    vlPrvLabel->SetShadowColor(vlPrvLabel->Color());
}

void TfrmPhotoEdit::ZoneItemClicked(const QString &code)
{
    CurrentSheetCode = code;
    LoadSheetDefinition(code);
}

void TfrmPhotoEdit::ZoneItemDoubleClicked(const QString &code)
{
    // A paper that cannot be used costs the open design nothing.
    TVLSheetInfo info;
    if (!readPaper(code, info))
        return;
    const bool keepDesign = chkChangeSheet->isEnabled() && chkChangeSheet->isChecked();
    if (!keepDesign && VLDesigner->Model().Sheet().Visible()) {
        FileCloseCmdExecute();
        if (CloseAnswer == 3) {
            CloseAnswer = 0;
            return;
        }
        CloseAnswer = 0;
    }
    CurrentSheetCode = code;
    showPaper(info);
    PrepareSheetPreview();
    UpdateFileActions();
    UpdateCaption();
    pnTool->setCurrentWidget(npgEditPhoto);
    SheetPrepared = true;
    chkChangeSheet->setEnabled(true);
}
