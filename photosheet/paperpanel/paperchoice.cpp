/*
 * Builds and drives the paper choice page: two list bars filled from the catalogue's zones, a
 * preview sheet, and two check boxes. A single click records a paper code and loads that paper
 * into the preview and the status bar. A double click reads the paper first. It then closes the
 * open design through the host, unless chkChangeSheet is both enabled and checked. After that it
 * shows the paper, copies it into the designer model through PrepareSheetPreview and
 * ApplySheetToDesigner, and marks the sheet prepared. SetLandscape acts only after a paper is
 * prepared, and each change of paper or orientation tells the shared settings panel to resync its
 * navigator.
 */
#include "photosheet/paperpanel/paperchoice.h"

#include "appkit/common/messageboxes.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/sheets/pvsheet.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/sheetpicture.h"
#include "photosheet/catalogue/catalogue.h"
#include "photosheet/paperpanel/paperhost.h"
#include "photosheet/paperpanel/papersettings.h"
#include "photosheet/settings/folders.h"
#include "platform/ui/named.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSvgRenderer>
#include <QVBoxLayout>

namespace {

// The zone bars' pictures by label count: 1, 2, 4, 6, 12, 16 labels.
QIcon zoneIcon(int index)
{
    // Index i picks files[i]; any index outside 0..5 returns a null icon instead of reading past
    // the array, so a paper with an unknown picture index gets an item without a picture.
    static const char *files[] = {"labels1", "labels2", "labels4", "labels6", "labels12", "labels16"};
    if (index < 0 || index > 5)
        return {};
    QSvgRenderer svg(QStringLiteral(":/pelorin/zone/%1.svg").arg(QLatin1String(files[index])));
    // The SVG is drawn into a fixed 48×48 transparent pixmap; buildZoneBar sets the bars to show
    // it at 32×32.
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    svg.render(&p);
    return QIcon(pm);
}

} // namespace

// The window is the QObject parent, so the panel is deleted with it; host and settings are held by
// reference and must outlive it.
TPaperChoicePanel::TPaperChoicePanel(PaperPanelHost &host, QWidget &window, TPaperSettingsPanel &settings)
    : QObject(&window), m_host(host), m_window(window), m_settings(settings)
{
}

QListWidget *TPaperChoicePanel::buildZoneBar(const char *name)
{
    auto *bar = named(new QListWidget, name);
    bar->setIconSize(QSize(32, 32));
    bar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    connect(bar, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // fillZone pads each item's text with leading spaces, so trimmed() recovers the bare code:
        // ten spaces plus "QX-4012" gives "QX-4012".
        RunGuarded(&m_window, [&] { ZoneItemClicked(item->text().trimmed()); });
    });
    connect(bar, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        RunGuarded(&m_window, [&] { ZoneItemDoubleClicked(item->text().trimmed()); });
    });
    return bar;
}

QWidget *TPaperChoicePanel::BuildPage()
{
    // Every widget pointer member is assigned here, so any method that uses pnPPZ, shtPre or the
    // check boxes needs BuildPage to have run first.
    npgSelectSheet = named(new QWidget, "npgSelectSheet");
    auto *lay = new QVBoxLayout(npgSelectSheet);
    lay->addWidget(new QLabel(QStringLiteral("Photo Paper Zone"), npgSelectSheet));
    pnPPZ = buildZoneBar("pnPPZ");
    // The stretch factors 2, 1, 1 give the photo bar twice the height of the brand bar and of the
    // preview.
    lay->addWidget(pnPPZ, 2);
    lay->addWidget(new QLabel(QStringLiteral("Mireva Print Photo Zone"), npgSelectSheet));
    pnQRZ = buildZoneBar("pnQRZ");
    lay->addWidget(pnQRZ, 1);
    shtPre = named(new TVLPvSheet(npgSelectSheet), "shtPre");
    shtPre->setMinimumHeight(160);
    shtPre->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lay->addWidget(shtPre, 1);
    chkChangeSheet = named(new QCheckBox(QStringLiteral("용지변경"), npgSelectSheet), "chkChangeSheet");
    // The box stays disabled until SetSheetPrepared(true) or KeepDesignForNextPaper enables it.
    chkChangeSheet->setEnabled(false);
    chkSheet = named(new QCheckBox(QStringLiteral("가로용지"), npgSelectSheet), "chkSheet");
    lay->addWidget(chkChangeSheet);
    lay->addWidget(chkSheet);
    // Qt emits clicked only for a user click or click(), not for setChecked, so ShowDesignPaper
    // and ForgetDesignPaper can set the box without running SetLandscape.
    connect(chkSheet, &QCheckBox::clicked, this,
            [this] { RunGuarded(&m_window, [this] { chkSheetClick(); }); });
    return npgSelectSheet;
}

QStringList TPaperChoicePanel::fillZone(QListWidget *bar, const QList<PaperZoneItem> &items)
{
    // The bar is cleared first, so a reload replaces its items instead of appending; the codes
    // come back in the zone's order.
    bar->clear();
    QStringList codes;
    for (const PaperZoneItem &item : items) {
        // The bar, passed as parent, owns the item; the test's Qt::MatchEndsWith search depends on
        // the code coming last in the text.
        new QListWidgetItem(zoneIcon(item.pictureIndex), QString(10, u' ') + item.code, bar);
        codes.append(item.code);
    }
    return codes;
}

PaperCatalogue TPaperChoicePanel::catalogue() const
{
    const PhotoFolders &f = m_host.Folders();
    // A new catalogue is built on each call from the host's current folders.
    return PaperCatalogue(f.PhotoDir, f.PhotoImageDir);
}

void TPaperChoicePanel::LoadPaperZones(QStringList *problems)
{
    const PaperCatalogue cat = catalogue();
    // Both reads add to the same problems list; only the photo zone's codes are kept, and the
    // brand zone's are dropped.
    m_photoZoneCodes = fillZone(pnPPZ, cat.ReadZone(QLatin1String(PaperCatalogue::kPhotoZone), problems));
    fillZone(pnQRZ, cat.ReadZone(QLatin1String(PaperCatalogue::kBrandZone), problems));
}

bool TPaperChoicePanel::readPaper(const QString &code, TVLSheetInfo &info)
{
    QString problem;
    // The message box is shown here, so callers only check the result and do not report the
    // problem again.
    if (ReadUsablePaper(catalogue(), code, info, &problem))
        return true;
    ShowErrorBox(&m_window, problem);
    return false;
}

void TPaperChoicePanel::ShowPaper(const TVLSheetInfo &info)
{
    // The clear, sheet info and picture updates sit between auto-repaint off and on, so the
    // preview repaints with the whole new paper.
    shtPre->SetAutoRepaint(false);
    shtPre->Clear();
    shtPre->SetSheetInfo(info);
    // A picture is loaded only for image-style papers; otherwise an empty QImage replaces any
    // picture from the previous paper.
    shtPre->SetPicture(info.LabelStyle == TVLSheetStyle::stImage
                           ? LoadSheetPicture(m_host.Folders().PhotoImageDir, info.ImagePath)
                           : QImage());
    shtPre->SetAutoRepaint(true);
    // A paper with mixed labels (MixedLabelCnt > 0) cannot be turned, so the landscape box is
    // disabled for it.
    chkSheet->setEnabled(info.MixedLabelCnt <= 0);
    m_host.ShowStatus(SheetStatusText(info));
}

bool TPaperChoicePanel::LoadSheetDefinition(const QString &code)
{
    TVLSheetInfo info;
    if (!readPaper(code, info))
        return false;
    ShowPaper(info);
    return true;
}

bool TPaperChoicePanel::ApplySheetToDesigner()
{
    TVLDesignerModel &m = m_host.Designer().Model();
    // For an ordinary paper, a zero or negative count, the preview's mixed-label count and list
    // are reset to 0 and empty before the info is copied.
    if (shtPre->SheetInfo().MixedLabelCnt <= 0) {
        shtPre->SetMixedLabelCnt(0);
        shtPre->SetMixedLabelInfo({});
    }
    const TVLSheetInfo info = shtPre->SheetInfo();
    // On a fault the method returns before the sheet, print start or orientation is touched, and
    // the error names the paper.
    if (const SheetInfoFault fault = m.SetSheetInfo(info); fault != SheetInfoFault::None) {
        ShowErrorBox(&m_window, UnusablePaperText(info.LabelName, fault));
        return false;
    }
    m.Print.StartRow = 0;
    m.Print.StartCol = 0;
    TVLSheet &sheet = m.Sheet();
    sheet.SetStyle(info.LabelStyle);
    sheet.SetVisible(true);
    // The brush is copied, its color changed and written back, so its other fields stay as they
    // were.
    CanvasBrush brush = sheet.Brush();
    brush.color = info.LabelColor;
    sheet.SetBrush(brush);
    chkSheet->setEnabled(info.MixedLabelCnt <= 0);
    sheet.SheetCode = info.SheetCode;
    sheet.LabelDescription = info.LabelDescription;
    sheet.LabelName = info.LabelName;
    // The orientation comes from chkSheet's current state, so a landscape choice carries over to
    // the new paper.
    m.SetOrientation(chkSheet->isChecked() ? 1 : 0);
    m_settings.ShowPaperOrientation();
    return true;
}

void TPaperChoicePanel::refreshLabels()
{
    TVLDesignerModel &m = m_host.Designer().Model();
    m.LayoutMode = 5;
    if (m.SourceKind != 5)
        m.SourceKind = 0;
    // Label 1 current and stored; the images follow each label's own
    // stored design, which this does not change.
    if (m.CurrentLabel != 1)
        m.SwitchToLabel(1);
    else
        m.SaveCurrentLabel();
}

void TPaperChoicePanel::PrepareSheetPreview()
{
    TVLDesigner &designer = m_host.Designer();
    // Either scroll bar may be null, so each is checked before being reset to 0.
    for (QScrollBar *bar : {designer.horizontalScrollBar(), designer.verticalScrollBar()})
        if (bar)
            bar->setValue(0);
    TVLDesignerModel &m = designer.Model();
    // With no paper clicked yet, the designer is left alone and only the label 1 selection below
    // runs.
    if (!m_currentSheetCode.isEmpty()) {
        refreshLabels();
        // ApplySheetToDesigner has already shown the error, so this returns before rendering,
        // naming or refreshing the navigator.
        if (!ApplySheetToDesigner())
            return;
        m.RenderLabelImages();
        // The image box is synced before the navigator refreshes, so the labels it shows were
        // drawn for its size.
        m_settings.SyncNavigatorImageBox();
        m_settings.vlPrvLabel->RefreshFromDesigner();
        // A design kept through a change of paper keeps its name, so Save
        // still writes where it came from.
        m_host.NameNewDesign();
    }
    // The navigator selects label 1 only when the model is not already on it.
    if (m.CurrentLabel != 1)
        m_settings.vlPrvLabel->SelectLabel(1);
}

void TPaperChoicePanel::ZoneItemClicked(const QString &code)
{
    // The code is stored before the read, so it changes even when the paper then fails to load.
    m_currentSheetCode = code;
    LoadSheetDefinition(code);
}

void TPaperChoicePanel::ZoneItemDoubleClicked(const QString &code)
{
    // A paper that cannot be used costs the open design nothing.
    TVLSheetInfo info;
    // The paper is read before the host is asked to close anything, so an unusable paper leaves
    // the open design as it is.
    if (!readPaper(code, info))
        return;
    // A checked box that is disabled does not keep the design.
    const bool keepDesign = chkChangeSheet->isEnabled() && chkChangeSheet->isChecked();
    // The host is asked only when a sheet is visible. If it returns false, nothing below runs, and
    // the previous paper and code stay.
    if (!keepDesign && m_host.Designer().Model().Sheet().Visible() && !m_host.CloseForNewPaper())
        return;
    m_currentSheetCode = code;
    ShowPaper(info);
    PrepareSheetPreview();
    m_host.PaperPrepared();
    // This enables chkChangeSheet, so the next double click can keep the design.
    SetSheetPrepared(true);
}

void TPaperChoicePanel::SetSheetPrepared(bool prepared)
{
    m_prepared = prepared;
    chkChangeSheet->setEnabled(prepared);
}

void TPaperChoicePanel::KeepDesignForNextPaper()
{
    // This enables and checks the box even before any paper is prepared.
    chkChangeSheet->setEnabled(true);
    chkChangeSheet->setChecked(true);
}

void TPaperChoicePanel::SetLandscape(bool landscape)
{
    // Before a paper is prepared this does nothing, and neither the model nor the check box
    // changes.
    if (!m_prepared)
        return;
    TVLDesignerModel &m = m_host.Designer().Model();
    // The flag is true only while SetOrientation runs and the check box is set to match.
    m_orientationChanging = true;
    m.SetOrientation(landscape ? 1 : 0);
    {
        // The blocker silences chkSheet's signals while it is set, and lets them through again at
        // the end of the block.
        const QSignalBlocker quiet(chkSheet);
        chkSheet->setChecked(landscape);
    }
    m.SetModified(true);
    m_orientationChanging = false;
    m_settings.ShowPaperOrientation();
}

void TPaperChoicePanel::chkSheetClick()
{
    SetLandscape(chkSheet->isChecked());
}

void TPaperChoicePanel::ShowDesignPaper()
{
    TVLDesignerModel &m = m_host.Designer().Model();
    // The sheet counts as prepared whether or not the catalogue knows the paper.
    SetSheetPrepared(true);
    // The print start preview shows the design's paper: as this catalogue
    // describes it when it knows it, else as the design itself stores it
    // (its labels, not the start paper's, are the start positions).
    const QString code = m.Sheet().LabelName;
    // If the catalogue lacks the code, or loading it fails after showing an error, the design's
    // own sheet info is shown; m_currentSheetCode changes only on success.
    if (catalogue().HasPaper(code) && LoadSheetDefinition(code))
        m_currentSheetCode = code;
    else
        ShowPaper(m.SheetInfo());
    // Orientation 1 checks the box; setChecked does not emit clicked, so the model is not turned
    // again.
    chkSheet->setChecked(m.Orientation == 1);
}

void TPaperChoicePanel::ForgetDesignPaper()
{
    shtPre->SetMixedLabelCnt(0);
    shtPre->SetMixedLabelInfo({});
    // The model's orientation is reset only when the box was checked.
    if (chkSheet->isChecked()) {
        chkSheet->setChecked(false);
        m_host.Designer().Model().SetOrientation(0);
    }
}
