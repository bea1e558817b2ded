// The controls of the photo editor and their wiring.
#include "photosheet/photoedit/imageedit.h"

#include "appkit/photoedit/editorcommands.h"
#include "appkit/photoedit/picturebox.h"
#include "platform/imaging/imageview.h"
#include "platform/ui/named.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Every button made here is flat until hovered (auto-raise). A default QSize is invalid, so only
// callers that pass a size get a fixed size with the text under the icon.
QToolButton *makeButton(QWidget *parent, const char *name, const QString &caption, QSize size = {})
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setAutoRaise(true);
    if (size.isValid()) {
        b->setFixedSize(size);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    }
    return b;
}

// A command's control: its label and code from the editors' command table.
QString commandLabel(int code)
{
    // The result of FindEditorCommand is used without a check, so code must be one that the
    // command table holds. sheetLabel is decoded as UTF-8.
    return QString::fromUtf8(FindEditorCommand(code)->sheetLabel);
}

QToolButton *makeCommandButton(QWidget *parent, const char *name, int code, QSize size)
{
    QToolButton *b = makeButton(parent, name, commandLabel(code), size);
    // CommandClick reads this Code property and passes it, together with the button's text, to
    // runTableCode.
    b->setProperty("Code", code);
    return b;
}

// A bar of the detail page: a header that folds its items away.  Items
// given by their command code carry it as "Code".
QWidget *makeBar(QWidget *parent, const char *name, const QString &caption, const char *itemPrefix,
                 const QStringList &items, int firstTag = -1, const QList<int> &codes = {})
{
    auto *bar = new QWidget(parent);
    bar->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(0);
    // The header starts checked, so the bar opens unfolded. Unchecking it hides the body through
    // the toggled connection below.
    auto *header = new QToolButton(bar);
    header->setObjectName(QLatin1String(name) + "Header");
    header->setText(caption);
    header->setCheckable(true);
    header->setChecked(true);
    header->setArrowType(Qt::DownArrow);
    header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header->setStyleSheet(
        "QToolButton { font-weight: bold; background: #dde4ee; border: none; padding: 4px; }");
    layout->addWidget(header);
    auto *body = new QWidget(bar);
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(12, 2, 0, 2);
    bodyLayout->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto *item = new QPushButton(items[i], body);
        // Items are named itemPrefix plus their index, such as pnImgAreaItems0 to pnImgAreaItems5.
        // connectControls finds the area bar's items by these names.
        item->setObjectName(QLatin1String(itemPrefix) + QString::number(i));
        item->setFlat(true);
        item->setCursor(Qt::PointingHandCursor);
        item->setStyleSheet("QPushButton { text-align: left; padding: 3px; border: none; }"
                            "QPushButton:hover { color: #1a4f9c; text-decoration: underline; }");
        // With firstTag 15, the six area items get Tags 15 to 20, the same values as the basic
        // page's area buttons, so SetRegionTool handles both alike.
        if (firstTag >= 0)
            item->setProperty("Tag", firstTag + i);
        // Codes pair with items by index. Items beyond the end of codes carry no Code, and
        // connectControls connects to CommandClick only the items that do.
        if (i < codes.size())
            item->setProperty("Code", codes[i]);
        bodyLayout->addWidget(item);
    }
    layout->addWidget(body);
    // body is the context object, so the connection ends with the bar. The arrow points right
    // while the bar is folded.
    QObject::connect(header, &QToolButton::toggled, body, [header, body](bool open) {
        body->setVisible(open);
        header->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    });
    return bar;
}

QWidget *makeCommandBar(QWidget *parent, const char *name, const QString &caption, const char *itemPrefix,
                        const QList<int> &codes, int firstTag = -1)
{
    // Labels come from the same table as the codes, so item i shows the label of codes[i].
    QStringList labels;
    for (int code : codes)
        labels << commandLabel(code);
    return makeBar(parent, name, caption, itemPrefix, labels, firstTag, codes);
}

} // namespace

void TfrmImageEdit::createControls()
{
    setWindowTitle(QStringLiteral("사진편집"));
    resize(1032, 795);
    // The window opens maximised; resize sets the size it returns to when restored.
    setWindowState(windowState() | Qt::WindowMaximized);
    setSizeGripEnabled(true);

    // The tool strip sits on top, then a row holding the fixed-width tool pane and the display.
    // The display takes all spare width, and that row takes all spare height (stretch 1).
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(createToolStrip());
    auto *main = new QHBoxLayout;
    main->setSpacing(0);
    main->addWidget(createToolPane());
    main->addWidget(createDisplay(), 1);
    root->addLayout(main, 1);
}

QWidget *TfrmImageEdit::createToolStrip()
{
    auto *strip = new QFrame(this);
    strip->setObjectName("pnTop");
    strip->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QHBoxLayout(strip);
    layout->setContentsMargins(4, 2, 4, 2);
    // All seven strip buttons share the 64x40 size, which also puts their text under the icon.
    const QSize size(64, 40);
    btnClose = makeButton(strip, "btnClose", QStringLiteral("나가기"), size);
    btnReturnOrg = makeButton(strip, "btnReturnOrg", QStringLiteral("원본으로"), size);
    btnReturnOrg->setToolTip(QStringLiteral("원본으로 되돌리기"));
    btnSave = makeButton(strip, "btnSave", QStringLiteral("저장"), size);
    btnUndo = makeButton(strip, "btnUndo", QStringLiteral("취소"), size);
    btnZoomIn = makeButton(strip, "btnZoomIn", QStringLiteral("확대"), size);
    btnZoomOut = makeButton(strip, "btnZoomOut", QStringLiteral("축소"), size);
    btnZoomReal = makeButton(strip, "btnZoomReal", QStringLiteral("실제"), size);
    for (QToolButton *b : {btnClose, btnReturnOrg, btnSave, btnUndo, btnZoomIn, btnZoomOut, btnZoomReal})
        layout->addWidget(b);
    layout->addStretch(1);
    return strip;
}

QWidget *TfrmImageEdit::createToolPane()
{
    auto *pane = new QWidget(this);
    pane->setObjectName("pnLeft");
    // Fixed at 300 pixels so that only the picture display absorbs window resizes.
    pane->setFixedWidth(300);
    auto *layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    pnToolTitle = new QLabel(pane);
    pnToolTitle->setObjectName("pnToolTitle");
    pnToolTitle->setStyleSheet(
        "QLabel { font-weight: bold; background: #4a5f7e; color: white; padding: 6px; }");
    layout->addWidget(pnToolTitle);

    pnTool = new QToolBox(pane);
    pnTool->setObjectName("pnTool");
    npgImgEdit = new QWidget;
    npgImgEdit->setObjectName("npgImgEdit");
    auto *editLayout = new QVBoxLayout(npgImgEdit);
    editLayout->setContentsMargins(0, 0, 0, 0);
    tbEditImage = new QTabBar(npgImgEdit);
    tbEditImage->setObjectName("tbEditImage");
    tbEditImage->addTab(QStringLiteral("단순 보정"));
    // Tab data 1 and 2 are the values tbEditImageClick reads to pick the basic or the detail page.
    tbEditImage->setTabData(0, 1);
    tbEditImage->addTab(QStringLiteral("미세 조정"));
    tbEditImage->setTabData(1, 2);
    editLayout->addWidget(tbEditImage);
    pgEdit = new QStackedWidget(npgImgEdit);
    pgEdit->setObjectName("pgEdit");
    tbEditBasic = createBasicPage();
    tbEditDetail = createDetailPage();
    // Basic is added first and detail second, the order tbEditImageChange relies on when it maps
    // index 1 to the detail page.
    pgEdit->addWidget(tbEditBasic);
    pgEdit->addWidget(tbEditDetail);
    editLayout->addWidget(pgEdit, 1);
    pnTool->addItem(npgImgEdit, QStringLiteral("이미지 편집"));

    npgImgInform = new QWidget;
    npgImgInform->setObjectName("npgImgInform");
    auto *informLayout = new QVBoxLayout(npgImgInform);
    informLayout->setContentsMargins(2, 2, 2, 2);
    auto *camera = new QGroupBox(QStringLiteral("카메라 정보"), npgImgInform);
    camera->setObjectName("gbCamera");
    auto *cameraLayout = new QVBoxLayout(camera);
    cameraLayout->setContentsMargins(2, 2, 2, 2);
    // 37 rows of 2 columns, read-only. FormShow writes the file name and size into rows 0 and 1
    // before calling FillPhotoInfoGrid.
    sgPhotoInform = new QTableWidget(37, 2, camera);
    sgPhotoInform->setObjectName("sgPhotoInform");
    sgPhotoInform->horizontalHeader()->hide();
    sgPhotoInform->verticalHeader()->hide();
    sgPhotoInform->horizontalHeader()->setDefaultSectionSize(134);
    sgPhotoInform->verticalHeader()->setDefaultSectionSize(18);
    sgPhotoInform->verticalHeader()->setMinimumSectionSize(18);
    sgPhotoInform->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cameraLayout->addWidget(sgPhotoInform);
    informLayout->addWidget(camera, 3);
    auto *history = new QGroupBox(QStringLiteral("편집내용"), npgImgInform);
    history->setObjectName("gbHistory");
    auto *historyLayout = new QVBoxLayout(history);
    historyLayout->setContentsMargins(2, 2, 2, 2);
    // Adding lstImgEdit to this layout reparents it into the history group, so it must already be
    // constructed when createToolPane runs.
    historyLayout->addWidget(lstImgEdit);
    informLayout->addWidget(history, 1);
    pnTool->addItem(npgImgInform, QStringLiteral("이미지 정보"));
    layout->addWidget(pnTool, 1);
    // Set by hand because connectControls, which links currentChanged to pnToolChange, runs only
    // after the items are added.
    pnToolTitle->setText(pnTool->itemText(0));
    return pane;
}

QWidget *TfrmImageEdit::createBasicPage()
{
    auto *page = new QWidget;
    page->setObjectName("tbEditBasic");
    auto *layout = new QVBoxLayout(page);
    auto *grid = new QGridLayout;
    grid->setSpacing(4);
    // Seven large command buttons and two short ones, each taking its caption and Code from the
    // command table through makeCommandButton.
    const QSize big(126, 70), small(126, 30);
    btnClear = makeCommandButton(page, "btnClear", 5001, big);
    btnBright = makeCommandButton(page, "btnBright", 5008, big);
    btnOldPhoto = makeCommandButton(page, "btnOldPhoto", 5010, big);
    btnGray = makeCommandButton(page, "btnGray", 5011, big);
    btnFilm = makeCommandButton(page, "btnFilm", 5002, big);
    btnSimple = makeCommandButton(page, "btnSimple", 5003, big);
    btnRedEye = makeCommandButton(page, "btnRedEye", 5012, big);
    btnImageCut = makeCommandButton(page, "btnImageCut", 5035, small);
    btnResize = makeCommandButton(page, "btnResize", 5034, small);
    const QToolButton *order[] = {btnClear,  btnBright, btnOldPhoto, btnGray,  btnFilm,
                                  btnSimple, btnRedEye, btnImageCut, btnResize};
    // The two short buttons share the last row.
    for (int i = 0; i < 9; ++i) {
        auto *b = const_cast<QToolButton *>(order[i]);
        // Undoes the auto-raise that makeButton set, so these command buttons are always drawn
        // raised.
        b->setAutoRaise(false);
        // The first seven buttons fill two columns row by row, and the two short ones share row 4.
        // For example, i=6 (btnRedEye) goes to row 3, column 0, and i=7 and i=8 go to row 4,
        // columns 0 and 1.
        grid->addWidget(b, i < 7 ? i / 2 : 4, i < 7 ? i % 2 : i - 7);
    }
    layout->addLayout(grid);

    gbArea = new QGroupBox(QStringLiteral("영역선택"), page);
    gbArea->setObjectName("gbArea");
    auto *area = new QGridLayout(gbArea);
    const QSize tool(82, 26);
    btnANone = makeButton(gbArea, "btnANone", QStringLiteral("없음"), tool);
    btnARect = makeButton(gbArea, "btnARect", QStringLiteral("사각형"), tool);
    btnARoundRect = makeButton(gbArea, "btnARoundRect", QStringLiteral("둥근 사각형"), tool);
    btnAEllipse = makeButton(gbArea, "btnAEllipse", QStringLiteral("타원"), tool);
    btnAFreeHand = makeButton(gbArea, "btnAFreeHand", QStringLiteral("자유곡선"), tool);
    btnARelease = makeButton(gbArea, "btnARelease", QStringLiteral("선택영역 해제"), tool);
    // Tags 15 to 20 are the values SetRegionTool maps to None, Rectangle, Ellipse, RoundRect,
    // FreeHand and release. The rounded rectangle gets 18 and the ellipse 17, although the grid
    // places them in the other order.
    const std::pair<QToolButton *, int> tags[] = {{btnANone, 15},    {btnARect, 16},     {btnARoundRect, 18},
                                                  {btnAEllipse, 17}, {btnAFreeHand, 19}, {btnARelease, 20}};
    for (int i = 0; i < 6; ++i) {
        auto [b, tag] = tags[i];
        b->setProperty("Tag", tag);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // The release button (Tag 20) is an action rather than a tool, so it never shows as
        // checked.
        b->setCheckable(tag != 20);
        // Three buttons per row: i=4 (btnAFreeHand) goes to row 1, column 1.
        area->addWidget(b, i / 3, i % 3);
    }
    layout->addWidget(gbArea);
    layout->addStretch(1);
    return page;
}

QWidget *TfrmImageEdit::createDetailPage()
{
    auto *page = new QWidget;
    page->setObjectName("tbEditDetail");
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(page);
    scroll->setObjectName("sbDetail");
    // widgetResizable lets the bars widen with the pane, while a tall stack of bars scrolls
    // vertically.
    scroll->setWidgetResizable(true);
    auto *bars = new QWidget;
    auto *layout = new QVBoxLayout(bars);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    // These items get Tags 15 to 20 and no codes. connectControls wires them to SetRegionTool by
    // name, not to CommandClick.
    layout->addWidget(
        makeBar(bars, "pnImgArea", QStringLiteral("영역선택"), "pnImgAreaItems",
                {QStringLiteral("없슴"), QStringLiteral("사각형"), QStringLiteral("타원"),
                 QStringLiteral("둥근 사각형"), QStringLiteral("자유곡선"), QStringLiteral("선택영역 해제")},
                15));
    // These items carry both Tags 100 to 105 and Codes; the connections in connectControls use
    // only their Code.
    layout->addWidget(makeCommandBar(bars, "pnImage", QStringLiteral("이미지"), "pnImageItems",
                                     {5026, 5027, 5029, 5030, 5032, 5033}, 100));
    // The remaining bars carry Codes only. Each code must be in the command table, since
    // makeCommandBar looks up its label there.
    layout->addWidget(
        makeCommandBar(bars, "pnColor", QStringLiteral("색상(Color)"), "pnColorItems",
                       {5054, 5055, 5056, 5057, 5058, 5059, 5060, 5062, 5063, 5065, 5066, 5067, 5068, 5069}));
    layout->addWidget(makeCommandBar(bars, "pnImageProcessing", QStringLiteral("Image Processing"),
                                     "pnImageProcessingItems",
                                     {5037, 5038, 5039, 5040, 5041, 5042, 5043, 5044}));
    layout->addWidget(makeCommandBar(bars, "pnFilter", QStringLiteral("Spatil Filter"), "pnFilterItems",
                                     {5046, 5047, 5048, 5049, 5050, 5051, 5052}));
    layout->addStretch(1);
    scroll->setWidget(bars);
    outer->addWidget(scroll);
    return page;
}

QWidget *TfrmImageEdit::createDisplay()
{
    auto *body = new QWidget(this);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *strip = new QFrame(body);
    strip->setObjectName("pnDspButtons");
    auto *stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(4, 2, 4, 2);
    btnOrgImg = makeButton(strip, "btnOrgImg", QStringLiteral("원본 이미지"));
    btnEditImg = makeButton(strip, "btnEditImg", QStringLiteral("편집 및 미리보기"));
    btnCmpImg = makeButton(strip, "btnCmpImg", QStringLiteral("원본과 비교"));
    // A QButtonGroup is exclusive by default, so the setChecked call in btnOrgImgClick and the
    // other page handlers also unchecks the other two buttons.
    auto *group = new QButtonGroup(strip);
    for (QToolButton *b : {btnOrgImg, btnEditImg, btnCmpImg}) {
        b->setCheckable(true);
        b->setMinimumWidth(110);
        group->addButton(b);
        stripLayout->addWidget(b);
    }
    stripLayout->addStretch(1);
    layout->addWidget(strip);

    // The original, the picture being edited and the two side by side.
    pgDsp = named(new QStackedWidget(body), "pgDsp");
    tbDsp1 = named(new QWidget, "tbDsp1");
    auto *originalLayout = new QVBoxLayout(tbDsp1);
    originalLayout->setContentsMargins(0, 0, 0, 0);
    auto *originalScroll = named(new QScrollArea(tbDsp1), "sbSrcImg");
    imgSrcImg = named(new PictureBox, "imgSrcImg");
    // widgetResizable is false, so the original keeps its own size and scrolls when it is larger
    // than the view.
    originalScroll->setWidget(imgSrcImg);
    originalScroll->setWidgetResizable(false);
    originalLayout->addWidget(originalScroll);

    tbDsp2 = named(new QWidget, "tbDsp2");
    auto *editLayout = new QVBoxLayout(tbDsp2);
    editLayout->setContentsMargins(0, 0, 0, 0);
    // imgBase, the picture being edited, is not created in this file; it is only placed on the
    // edit page here.
    editLayout->addWidget(imgBase);

    tbDsp3 = named(new QWidget, "tbDsp3");
    imgCOrg = named(new PictureBox(tbDsp3), "imgCOrg");
    // The comparison page has no layout. Both boxes sit at fixed positions and sizes, and each
    // stretches its picture to fit and centers it.
    imgCOrg->setGeometry(13, 120, 325, 417);
    imgCPrv = named(new PictureBox(tbDsp3), "imgCPrv");
    imgCPrv->setGeometry(376, 120, 325, 417);
    for (PictureBox *box : {imgCOrg, imgCPrv}) {
        box->setStretch(true);
        box->setCenter(true);
    }
    // Pages are switched by widget pointer, so the order here matters only for which page shows
    // first: tbDsp1, the first one added.
    pgDsp->addWidget(tbDsp1);
    pgDsp->addWidget(tbDsp2);
    pgDsp->addWidget(tbDsp3);
    layout->addWidget(pgDsp, 1);
    return body;
}

void TfrmImageEdit::connectControls()
{
    // The exit button closes the dialog directly; no handler of this class runs for it.
    connect(btnClose, &QToolButton::clicked, this, &QDialog::close);
    // The tool bar's and the display strip's buttons, each its handler.
    const std::pair<QToolButton *, void (TfrmImageEdit::*)()> buttons[] = {
        {btnReturnOrg, &TfrmImageEdit::btnReturnOrgClick}, {btnSave, &TfrmImageEdit::btnSaveClick},
        {btnUndo, &TfrmImageEdit::btnUndoClick},           {btnZoomIn, &TfrmImageEdit::btnZoomInClick},
        {btnZoomOut, &TfrmImageEdit::btnZoomOutClick},     {btnZoomReal, &TfrmImageEdit::btnZoomRealClick},
        {btnOrgImg, &TfrmImageEdit::btnOrgImgClick},       {btnEditImg, &TfrmImageEdit::btnEditImgClick},
        {btnCmpImg, &TfrmImageEdit::btnCmpImgClick}};
    // The handlers take no arguments, so clicked's checked argument is dropped.
    for (const auto &[button, handler] : buttons)
        connect(button, &QToolButton::clicked, this, handler);
    // Both tab signals are connected: currentChanged follows index changes, while tabBarClicked
    // also fires on a click of the tab that is already current.
    connect(tbEditImage, &QTabBar::currentChanged, this, &TfrmImageEdit::tbEditImageChange);
    connect(tbEditImage, &QTabBar::tabBarClicked, this, &TfrmImageEdit::tbEditImageClick);
    connect(pnTool, &QToolBox::currentChanged, this, &TfrmImageEdit::pnToolChange);

    // Each of the basic page's command buttons passes itself, so CommandClick can read its Code
    // and caption.
    for (QToolButton *b :
         {btnClear, btnBright, btnOldPhoto, btnGray, btnFilm, btnSimple, btnRedEye, btnImageCut, btnResize})
        connect(b, &QToolButton::clicked, this, [this, b] { CommandClick(b); });
    // The area tools pass their Tag, the buttons and the bar items alike.
    for (QToolButton *b : {btnANone, btnARect, btnARoundRect, btnAEllipse, btnAFreeHand, btnARelease})
        connect(b, &QToolButton::clicked, this, [this, b] { SetRegionTool(b->property("Tag").toInt()); });
    // findChildren searches the whole detail page, including the bars inside the scroll area. Only
    // items with a Code are connected, which leaves out the area bar's items.
    for (QPushButton *item : tbEditDetail->findChildren<QPushButton *>())
        if (item->property("Code").isValid())
            connect(item, &QPushButton::clicked, this, [this, item] { CommandClick(item); });
    // The area bar's six items, found by the names makeBar gave them; a name that is not found is
    // skipped.
    for (int i = 0; i < 6; ++i)
        if (auto *item = tbEditDetail->findChild<QPushButton *>("pnImgAreaItems" + QString::number(i)))
            connect(item, &QPushButton::clicked, this,
                    [this, item] { SetRegionTool(item->property("Tag").toInt()); });
}
