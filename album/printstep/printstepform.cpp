// Step 4's page: the page preview sliding over the cover preview, and the
// column of printer and option controls beside them.
#include "album/printstep/printpieces.h"
#include "album/printstep/printstep.h"
#include "album/smallwindows/formwidgets.h"
#include "designlib/printengine/preview.h"
#include "platform/core/numbers.h"
#include "platform/ui/named.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Captions of the slide handle: showPreviewChoice puts the page caption on it while the cover
// shows and the cover caption otherwise, so the handle names the preview that sliding would bring
// into view.
const QString kAlbumCoverPreview = QStringLiteral("ALBUM COVER PREVIEW");
const QString kAlbumPagePreview = QStringLiteral("ALBUM PAGE PREVIEW");
// The caption's leading blanks leave room for the printer picture.
const QString kPrintCover = QStringLiteral("          앨범 커버 인쇄");
// The print button's caption while the page preview shows, with the same room for the printer
// picture.
const QString kPrintPages = QStringLiteral("          앨범 페이지 인쇄");

// A button of the column: its field, name, caption and handler.
template <typename Button> struct ButtonRow
{
    // A pointer to the step's member: addButtons stores each new button through it, so the rest of
    // the step reaches the button by that member.
    Button *TAlbumPrintStep::*field;
    const char *name;
    const char *caption;
    // The member slot joined to the button's clicked signal; several rows share
    // markOptionsTouched.
    void (TAlbumPrintStep::*click)();
};

// Laid under the printer pop-up button by buildPrinterButtons.
const ButtonRow<QPushButton> kPrinterButtons[] = {
    {&TAlbumPrintStep::btnPrinterSet, "btnPrinterSet", "프린터 설정", &TAlbumPrintStep::btnPrinterSetClick},
    {&TAlbumPrintStep::btnTestPrint, "btnTestPrint", "프린터 여백조정", &TAlbumPrintStep::btnTestPrintClick},
};
const ButtonRow<QPushButton> kZoomButtons[] = {
    {&TAlbumPrintStep::btnZoomPlus, "btnZoomPlus", "확대", &TAlbumPrintStep::btnZoomPlusClick},
    {&TAlbumPrintStep::btnZoomMinus, "btnZoomMinus", "축소", &TAlbumPrintStep::btnZoomMinusClick},
    {&TAlbumPrintStep::btnZoomToFit, "btnZoomToFit", "맞춤", &TAlbumPrintStep::btnZoomToFitClick},
};
// Both radios get the same group box as parent, so they exclude each other; either click marks the
// options touched, and the print button then asks whether to apply them.
const ButtonRow<QRadioButton> kModeButtons[] = {
    {&TAlbumPrintStep::radDirect, "radDirect", "직접 출력 모드", &TAlbumPrintStep::markOptionsTouched},
    {&TAlbumPrintStep::radMulti, "radMulti", "호환 모드", &TAlbumPrintStep::markOptionsTouched},
};
// chkClippingClick also enables or disables the two side boxes under it.
const ButtonRow<QCheckBox> kClipSwitch[] = {
    {&TAlbumPrintStep::chkClipping, "chkClipping", "클리핑(Clpping) 처리",
     &TAlbumPrintStep::chkClippingClick},
};
const ButtonRow<QCheckBox> kClipSides[] = {
    {&TAlbumPrintStep::chkInner, "chkInner", "안쪽 영역", &TAlbumPrintStep::markOptionsTouched},
    {&TAlbumPrintStep::chkOuter, "chkOuter", "바깥 영역", &TAlbumPrintStep::markOptionsTouched},
};
// Default shows the stored values again; apply stores the shown ones.
const ButtonRow<QPushButton> kOptionButtons[] = {
    {&TAlbumPrintStep::btnDefault, "btnDefault", "기본 값", &TAlbumPrintStep::btnDefaultClick},
    {&TAlbumPrintStep::btnApply, "btnApply", "변경 값 적용", &TAlbumPrintStep::btnApplyClick},
};

// The rows' buttons made on parent, bound and laid into lay, in order.
template <typename Button, std::size_t N>
void addButtons(TAlbumPrintStep &step, QBoxLayout &lay, QWidget *parent, const ButtonRow<Button> (&rows)[N])
{
    for (const ButtonRow<Button> &row : rows) {
        // The captions are narrow UTF-8 literals, so they are converted before use.
        auto *button = named(new Button(QString::fromUtf8(row.caption), parent), row.name);
        step.*row.field = button;
        // The step is the context object, so the connection ends when the step is destroyed; the
        // clicked flag is dropped for the argument-less slots.
        QObject::connect(button, &QAbstractButton::clicked, &step, row.click);
        lay.addWidget(button);
    }
}

} // namespace

// Only references are kept, so host, window, flag and profiles must outlive the step; no widget
// exists until BuildPage runs.
TAlbumPrintStep::TAlbumPrintStep(PrintStepHost &host, QWidget &window, bool &showPrintSetupInfo,
                                 PrinterProfiles &printers)
    : m_host(host), m_window(window), m_showPrintSetupInfo(showPrintSetupInfo), m_printers(printers)
{
}

// Every other method uses the widgets made here, so this must run before Enter, Reset or any
// click.
QWidget *TAlbumPrintStep::BuildPage()
{
    auto *page = named(new QWidget, "tbStep4");
    auto *lay = new QHBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    // The page preview slides aside (to the left) over the cover preview.
    pnCvPreview = named(new QWidget(page), "pnCvPreview");
    auto *coverLay = new QHBoxLayout(pnCvPreview);
    coverLay->setContentsMargins(28, 0, 0, 0);
    vlCvPreview = named(new TVLPPreview(pnCvPreview), "vlCvPreview");
    coverLay->addWidget(vlCvPreview);
    // The page panel is a child of the cover panel but not in its layout: placePagePreview sets
    // its geometry by hand so it can lie over the cover preview.
    pnPgPreview = named(new QFrame(pnCvPreview), "pnPgPreview");
    // A filled background keeps the cover preview from showing through the page panel lying over
    // it.
    pnPgPreview->setAutoFillBackground(true);
    auto *slide = new QHBoxLayout(pnPgPreview);
    slide->setContentsMargins(0, 0, 0, 0);
    slide->setSpacing(0);
    vlPgPreview = named(new TVLPPreview(pnPgPreview), "vlPgPreview");
    // The preview takes all the width the handle leaves; the handle is added after it, so it sits
    // at the panel's right edge.
    slide->addWidget(vlPgPreview, 1);
    pnDrawBtn3 = SlideHandle(pnPgPreview, "pnDrawBtn3", kAlbumCoverPreview, {&imgArrow5, "imgArrow5"},
                             {&lblDraw2, "lblDraw2"}, {&imgArrow6, "imgArrow6"});
    connect(pnDrawBtn3, &ClickPanel::clicked, this, &TAlbumPrintStep::pnDrawBtn3Click);
    slide->addWidget(pnDrawBtn3);
    // No layout moves the page panel, so resizes of the cover panel are caught here to place and
    // fit it again.
    pnCvPreview->installEventFilter(this);
    lay->addWidget(pnCvPreview, 1);
    lay->addWidget(buildPrintPanel(page));
    return page;
}

QWidget *TAlbumPrintStep::buildPrintPanel(QWidget *parent)
{
    pnPrinterSet = named(new QWidget(parent), "pnPrinterSet");
    // A fixed-width column, so a resize only changes the previews' share.
    pnPrinterSet->setFixedWidth(200);
    auto *lay = new QVBoxLayout(pnPrinterSet);
    lay->setContentsMargins(6, 6, 6, 6);
    buildPrinterButtons(*lay);
    lay->addSpacing(8);

    // The zoom of the shown preview; fit stays held down until another zoom.
    auto *zoomRow = new QHBoxLayout;
    addButtons(*this, *zoomRow, pnPrinterSet, kZoomButtons);
    btnZoomToFit->setCheckable(true);
    // Starts held down because Enter fits both previews to the whole page.
    btnZoomToFit->setChecked(true);
    lay->addLayout(zoomRow);
    lay->addSpacing(8);

    buildOptionGroups(*lay);
    auto *optionRow = new QHBoxLayout;
    addButtons(*this, *optionRow, pnPrinterSet, kOptionButtons);
    lay->addLayout(optionRow);

    // The stretch pushes the print button to the bottom of the column.
    lay->addStretch();
    btnPrint = named(new QPushButton(pnPrinterSet), "btnPrint");
    btnPrint->setMinimumHeight(48);
    // Left-aligned so the caption's leading blanks really leave room at the left.
    btnPrint->setStyleSheet(QStringLiteral("text-align: left; font-weight: bold"));
    connect(btnPrint, &QPushButton::clicked, this, &TAlbumPrintStep::btnPrintClick);
    lay->addWidget(btnPrint);
    return pnPrinterSet;
}

void TAlbumPrintStep::buildPrinterButtons(QVBoxLayout &lay)
{
    // buildPrintPanel creates pnPrinterSet before calling this.
    QWidget *panel = pnPrinterSet;
    // fillPrinterMenu and the printer clicks set its caption: a printer name or a file name,
    // followed by blanks that leave room for the arrow.
    btnPrLst = named(new QPushButton(panel), "btnPrLst");
    btnPrLst->setStyleSheet(QStringLiteral("text-align: left; padding-left: 4px"));
    // A layout inside the button pushes the arrow to its right edge.
    auto *arrowLay = new QHBoxLayout(btnPrLst);
    arrowLay->setContentsMargins(0, 0, 4, 0);
    arrowLay->addStretch();
    // The arrow opens the popup as the button does: clicks pass through it.
    imgVArrow = named(new QLabel(QStringLiteral("▼"), btnPrLst), "imgVArrow");
    imgVArrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    arrowLay->addWidget(imgVArrow);
    // btnPrLstClick pops this menu up just below the button.
    ppPrinters = named(new QMenu(panel), "ppPrinters");
    connect(btnPrLst, &QPushButton::clicked, this, &TAlbumPrintStep::btnPrLstClick);
    lay.addWidget(btnPrLst);
    addButtons(*this, lay, panel, kPrinterButtons);
}

void TAlbumPrintStep::buildOptionGroups(QVBoxLayout &lay)
{
    auto *imageGroup = named(new QGroupBox(QStringLiteral("그림 인쇄"), pnPrinterSet), "gbImagePrint");
    addButtons(*this, *new QVBoxLayout(imageGroup), imageGroup, kModeButtons);
    lay.addWidget(imageGroup);

    auto *clipGroup =
        named(new QGroupBox(QStringLiteral("클리핑(Clpping) 처리"), pnPrinterSet), "gbClipping");
    auto *clipLay = new QVBoxLayout(clipGroup);
    addButtons(*this, *clipLay, clipGroup, kClipSwitch);
    // The sides sit under the switch they depend on.
    auto *sides = new QVBoxLayout;
    // The indent shows the sides belong to the switch above them.
    sides->setContentsMargins(16, 0, 0, 0);
    addButtons(*this, *sides, clipGroup, kClipSides);
    clipLay->addLayout(sides);
    lay.addWidget(clipGroup);
}

bool TAlbumPrintStep::eventFilter(QObject *watched, QEvent *event)
{
    // Only resizes of the cover panel matter; every event still goes on to the base filter, so
    // none is consumed.
    if (watched == pnCvPreview && event->type() == QEvent::Resize)
        pnCvPreviewResize();
    return QObject::eventFilter(watched, event);
}

void TAlbumPrintStep::Enter(bool cover)
{
    // Pages of an earlier visit are stale; the preview not built now is
    // built when it is first slid into view.
    vlCvPreview->Clear();
    vlPgPreview->Clear();
    // This builds the preview of whichever design the host shows and clears the options' touched
    // flag.
    PreparePrintPreview();
    showPreviewChoice(cover);
    // Placement reads the Tag that showPreviewChoice has just set, so this order is needed.
    placePagePreview();
    fitBothPreviews();
}

bool TAlbumPrintStep::CoverShown() const
{
    // Tag 2 means the cover shows and 1 the pages; an unset Tag reads 0, which is neither, and
    // shownPreview then returns null.
    return pnDrawBtn3->property("Tag").toInt() == 2;
}

void TAlbumPrintStep::Reset()
{
    ClearPrinterMenu();
    // Reset leaves the page preview as the shown one.
    pnDrawBtn3->setProperty("Tag", 1);
    m_optionsTouched = false;
}

void TAlbumPrintStep::showPreviewChoice(bool cover)
{
    lblDraw2->setText(VerticalText(cover ? kAlbumPagePreview : kAlbumCoverPreview));
    btnPrint->setText(cover ? kPrintCover : kPrintPages);
    // The Tag is the one record of which preview shows; CoverShown and shownPreview both read it.
    pnDrawBtn3->setProperty("Tag", cover ? 2 : 1);
}

void TAlbumPrintStep::pnDrawBtn3Click()
{
    const bool cover = !CoverShown();
    showPreviewChoice(cover);
    const QPixmap picture = QPixmap::fromImage(
        m_host.InterfacePicture(cover ? QStringLiteral("Arrow_R2") : QStringLiteral("Arrow_L2")));
    imgArrow5->setPixmap(picture);
    imgArrow6->setPixmap(picture);
    placePagePreview();
    fitBothPreviews();
    // The newly shown preview is built only if it is still empty.
    BuildShownPreview();
}

void TAlbumPrintStep::placePagePreview()
{
    // Whole, the page preview covers the cover preview; slid aside, only
    // its handle stays in view at the left, the preview as large as ever.
    QRect shown = pnCvPreview->rect();
    if (CoverShown())
        shown.moveLeft(pnDrawBtn3->width() - shown.width());
    pnPgPreview->setGeometry(shown);
}

void TAlbumPrintStep::fitBothPreviews()
{
    FitWholePage(*vlPgPreview);
    FitWholePage(*vlCvPreview);
}

void TAlbumPrintStep::pnCvPreviewResize()
{
    placePagePreview();
    fitBothPreviews();
    // Centres the vertical caption in the handle: a 400-pixel handle and a 120-pixel label give y
    // = 140.
    lblDraw2->move(lblDraw2->x(), static_cast<int>(Round(
                                      static_cast<Extended>(pnDrawBtn3->height() - lblDraw2->height()) / 2)));
}
