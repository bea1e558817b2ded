// Step 4's column of printer controls beside the previews.
#include "album/mainwindow/mainwindow.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Sets the widget's object name and hands back the same pointer, so creating, naming and storing a
// widget fit in one expression; the names are what style-sheet selectors such as "#pnAddImage1"
// match against.
template <typename T> T *named(T *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

} // namespace

QWidget *TfrmMain::buildPrintPanel(QWidget *parent)
{
    pnPrinterSet = named(new QWidget(parent), "pnPrinterSet");
    // The column keeps 200 pixels however the window is resized; the previews beside it take any
    // extra width.
    pnPrinterSet->setFixedWidth(200);
    auto *lay = new QVBoxLayout(pnPrinterSet);
    lay->setContentsMargins(6, 6, 6, 6);

    btnPrLst = named(new QPushButton(pnPrinterSet), "btnPrLst");
    // The caption sits at the left so that it does not collide with the arrow, which the stretch
    // in the button's own layout pushes to the right edge.
    btnPrLst->setStyleSheet(QStringLiteral("text-align: left; padding-left: 4px"));
    auto *arrowLay = new QHBoxLayout(btnPrLst);
    arrowLay->setContentsMargins(0, 0, 4, 0);
    arrowLay->addStretch();
    // The arrow opens the popup as the button does: clicks pass through it.
    imgVArrow = named(new QLabel(QStringLiteral("▼"), btnPrLst), "imgVArrow");
    imgVArrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    arrowLay->addWidget(imgVArrow);
    // The printer menu is created empty and owned by the panel; nothing in this function fills it.
    ppPrinters = named(new QMenu(pnPrinterSet), "ppPrinters");
    connect(btnPrLst, &QPushButton::clicked, this, &TfrmMain::btnPrLstClick);
    lay->addWidget(btnPrLst);

    btnPrinterSet = named(new QPushButton(QStringLiteral("프린터 설정"), pnPrinterSet), "btnPrinterSet");
    connect(btnPrinterSet, &QPushButton::clicked, this, &TfrmMain::btnPrinterSetClick);
    lay->addWidget(btnPrinterSet);
    btnTestPrint = named(new QPushButton(QStringLiteral("프린터 여백조정"), pnPrinterSet), "btnTestPrint");
    connect(btnTestPrint, &QPushButton::clicked, this, &TfrmMain::btnTestPrintClick);
    lay->addWidget(btnTestPrint);
    lay->addSpacing(8);

    // The zoom of the shown preview; fit stays held down until another zoom.
    auto *zoomRow = new QHBoxLayout;
    btnZoomPlus = named(new QPushButton(QStringLiteral("확대"), pnPrinterSet), "btnZoomPlus");
    btnZoomMinus = named(new QPushButton(QStringLiteral("축소"), pnPrinterSet), "btnZoomMinus");
    btnZoomToFit = named(new QPushButton(QStringLiteral("맞춤"), pnPrinterSet), "btnZoomToFit");
    // Only fit keeps a checked state; plus and minus are plain push buttons, and fit starts
    // checked.
    btnZoomToFit->setCheckable(true);
    btnZoomToFit->setChecked(true);
    // The order of this list is the left-to-right order of the row: plus, minus, fit.
    for (QPushButton *b : {btnZoomPlus, btnZoomMinus, btnZoomToFit})
        zoomRow->addWidget(b);
    connect(btnZoomPlus, &QPushButton::clicked, this, &TfrmMain::btnZoomPlusClick);
    connect(btnZoomMinus, &QPushButton::clicked, this, &TfrmMain::btnZoomMinusClick);
    connect(btnZoomToFit, &QPushButton::clicked, this, &TfrmMain::btnZoomToFitClick);
    lay->addLayout(zoomRow);
    lay->addSpacing(8);

    auto *imageGroup = named(new QGroupBox(QStringLiteral("그림 인쇄"), pnPrinterSet), "gbImagePrint");
    auto *imageLay = new QVBoxLayout(imageGroup);
    // Both radio buttons share the group box as parent, so Qt makes them mutually exclusive;
    // neither is checked here.
    radDirect = named(new QRadioButton(QStringLiteral("직접 출력 모드"), imageGroup), "radDirect");
    radMulti = named(new QRadioButton(QStringLiteral("호환 모드"), imageGroup), "radMulti");
    imageLay->addWidget(radDirect);
    imageLay->addWidget(radMulti);
    // Connected to clicked rather than toggled, so a setChecked call from code does not run these
    // handlers; only a user's click does.
    connect(radDirect, &QRadioButton::clicked, this, &TfrmMain::radDirectClick);
    connect(radMulti, &QRadioButton::clicked, this, &TfrmMain::radMultiClick);
    lay->addWidget(imageGroup);

    auto *clipGroup =
        named(new QGroupBox(QStringLiteral("클리핑(Clpping) 처리"), pnPrinterSet), "gbClipping");
    auto *clipLay = new QVBoxLayout(clipGroup);
    chkClipping = named(new QCheckBox(QStringLiteral("클리핑(Clpping) 처리"), clipGroup), "chkClipping");
    chkInner = named(new QCheckBox(QStringLiteral("안쪽 영역"), clipGroup), "chkInner");
    chkOuter = named(new QCheckBox(QStringLiteral("바깥 영역"), clipGroup), "chkOuter");
    clipLay->addWidget(chkClipping);
    // The sides sit under the switch they depend on.
    auto *sides = new QVBoxLayout;
    // The 16-pixel left margin indents the two side boxes under the main clipping box.
    sides->setContentsMargins(16, 0, 0, 0);
    sides->addWidget(chkInner);
    sides->addWidget(chkOuter);
    clipLay->addLayout(sides);
    // As with the radio buttons, clicked fires only on user clicks, so setting these boxes from
    // code triggers no handler.
    connect(chkClipping, &QCheckBox::clicked, this, &TfrmMain::chkClippingClick);
    connect(chkInner, &QCheckBox::clicked, this, &TfrmMain::chkInnerClick);
    connect(chkOuter, &QCheckBox::clicked, this, &TfrmMain::chkOuterClick);
    lay->addWidget(clipGroup);

    auto *optionRow = new QHBoxLayout;
    btnDefault = named(new QPushButton(QStringLiteral("기본 값"), pnPrinterSet), "btnDefault");
    btnApply = named(new QPushButton(QStringLiteral("변경 값 적용"), pnPrinterSet), "btnApply");
    optionRow->addWidget(btnDefault);
    optionRow->addWidget(btnApply);
    connect(btnDefault, &QPushButton::clicked, this, &TfrmMain::btnDefaultClick);
    connect(btnApply, &QPushButton::clicked, this, &TfrmMain::btnApplyClick);
    lay->addLayout(optionRow);

    // The stretch takes up the spare height, so the print button always sits at the bottom of the
    // column.
    lay->addStretch();
    // The caption's leading blanks leave room for the printer picture.
    btnPrint = named(new QPushButton(PrintButtonCaption, pnPrinterSet), "btnPrint");
    // At least 48 pixels tall, leaving room for the printer picture that the caption's leading
    // blanks make space for.
    btnPrint->setMinimumHeight(48);
    btnPrint->setStyleSheet(QStringLiteral("text-align: left; font-weight: bold"));
    connect(btnPrint, &QPushButton::clicked, this, &TfrmMain::btnPrintClick);
    lay->addWidget(btnPrint);
    // The panel is owned by the parent passed in; the caller only places it in its own layout.
    return pnPrinterSet;
}
