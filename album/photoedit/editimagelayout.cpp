// The album photo editor's window: the tool bar, the left column with the
// menu and the pages "원본이미지" / "편집내용", the body with the frame list
// beside the picture, the status line, and their wiring.
#include "album/photoedit/editimage.h"

#include "appkit/photoedit/picturebox.h"
#include "platform/imaging/imageview.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Colours of the kit's controls, as TColor values (0x00BBGGRR).
QColor fromTColor(unsigned colour)
{
    // Red is taken from the low byte and blue from the third byte. For example, 0x00FF8000 gives
    // red 0, green 0x80 and blue 0xFF.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}
const QColor kBackColour = fromTColor(12756369);
const QColor kSelectionColour = fromTColor(15919574);

// This must stay equal to the item size that itemIcon draws in editimageframes.cpp, so that the
// icons show unscaled.
const QSize kFrameItem(222, 202);

QToolButton *toolButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setAutoRaise(true);
    // Every tool button has the same fixed size. The 48-pixel strip holds the 40-pixel buttons
    // plus the panel's 2-pixel margins and its offset.
    button->setFixedSize(64, 40);
    return button;
}

} // namespace

void TfrmEditImage::createControls()
{
    // The window is one column: the tool bar, then the row with the menu column and the body, then
    // the status line.
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(createToolBar());
    auto *main = new QHBoxLayout;
    main->setSpacing(0);
    auto *left = new QVBoxLayout;
    left->setSpacing(0);
    sbMenu = new QScrollArea(this);
    sbMenu->setObjectName("sbMenu");
    // The menu is built first, because the column's fixed width is taken from the width of the
    // menu widget.
    sbMenu->setWidget(createMenu());
    sbMenu->setWidgetResizable(true);
    sbMenu->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The fixed width is the menu's width plus the vertical scroll bar and 4 pixels. With
    // horizontal scrolling off, the menu only ever scrolls vertically.
    sbMenu->setFixedWidth(sbMenu->widget()->width() + sbMenu->verticalScrollBar()->sizeHint().width() + 4);
    left->addWidget(sbMenu, 1);
    QWidget *info = createInfoPages();
    // The info pages get the same width as the menu, so the left column stays straight.
    info->setFixedWidth(sbMenu->width());
    left->addWidget(info);
    main->addLayout(left);
    // With a stretch of 1, the body takes all the width the left column leaves over.
    main->addWidget(createBody(), 1);
    root->addLayout(main, 1);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName("lblStatus");
    lblStatus->setFrameShape(QFrame::StyledPanel);
    lblStatus->setContentsMargins(6, 2, 6, 2);
    root->addWidget(lblStatus);
}

QWidget *TfrmEditImage::createToolBar()
{
    // The tool buttons sit on a panel centred in the strip.
    auto *strip = new QFrame(this);
    strip->setObjectName("pnTop");
    strip->setFrameShape(QFrame::StyledPanel);
    strip->setFixedHeight(48);
    // pnMenu is not in a layout of the strip. Its size comes from adjustSize over its buttons, and
    // its position from centreMenuPanel.
    pnMenu = new QWidget(strip);
    pnMenu->setObjectName("pnMenu");
    auto *layout = new QHBoxLayout(pnMenu);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(2);
    tbSave = toolButton(pnMenu, "tbSave", QStringLiteral("저장"));
    tbUndo = toolButton(pnMenu, "tbUndo", QStringLiteral("취소"));
    tbCut = toolButton(pnMenu, "tbCut", QStringLiteral("잘라내기"));
    tbZoomIn = toolButton(pnMenu, "tbZoomIn", QStringLiteral("확대"));
    tbZoomOut = toolButton(pnMenu, "tbZoomOut", QStringLiteral("축소"));
    tbZoomReal = toolButton(pnMenu, "tbZoomReal", QStringLiteral("실제"));
    tbClose = toolButton(pnMenu, "tbClose", QStringLiteral("나가기"));
    for (QToolButton *b : {tbSave, tbUndo, tbCut, tbZoomIn, tbZoomOut, tbZoomReal, tbClose})
        layout->addWidget(b);
    pnMenu->adjustSize();
    pnMenu->move(0, 2);
    return strip;
}

QWidget *TfrmEditImage::createInfoPages()
{
    auto *box = new QWidget(this);
    box->setObjectName("pnInfo");
    // The info box has a fixed height, so the menu scroll area above it takes up the rest of the
    // column.
    box->setFixedHeight(220);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    auto *buttons = new QHBoxLayout;
    btnSrcImg = new QToolButton(box);
    btnSrcImg->setObjectName("btnSrcImg");
    btnSrcImg->setText(QStringLiteral("원본이미지"));
    btnEditList = new QToolButton(box);
    btnEditList->setObjectName("btnEditList");
    btnEditList->setText(QStringLiteral("편집내용"));
    btnCamera = new QToolButton(box);
    btnCamera->setObjectName("btnCamera");
    btnCamera->setText(QStringLiteral("디카정보"));
    // The camera button is hidden, but it still belongs to the button group and still has its page
    // in the stack.
    btnCamera->hide();
    // The group is exclusive, so only one page button is checked at a time.
    auto *group = new QButtonGroup(box);
    for (QToolButton *b : {btnSrcImg, btnEditList, btnCamera}) {
        b->setCheckable(true);
        group->addButton(b);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);

    // Pages are added in the order source, edit list, camera, and the buttons select them by
    // widget rather than by index.
    pgInfo = new QStackedWidget(box);
    pgInfo->setObjectName("pgInfo");
    tbSrcImg = new QWidget;
    tbSrcImg->setObjectName("tbSrcImg");
    auto *sourceLayout = new QVBoxLayout(tbSrcImg);
    sourceLayout->setContentsMargins(0, 0, 0, 0);
    imgSrcImg = new PictureBox(tbSrcImg);
    imgSrcImg->setObjectName("imgSrcImg");
    imgSrcImg->setStretch(true);
    imgSrcImg->setCenter(true);
    // A portrait photo stays a portrait in the small preview.
    imgSrcImg->setKeepRatio(true);
    sourceLayout->addWidget(imgSrcImg);
    tbEditList = new QWidget;
    tbEditList->setObjectName("tbEditList");
    auto *listLayout = new QVBoxLayout(tbEditList);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->addWidget(lstImgEdit);
    // No camera information here: the page stays empty.
    tbCamera = new QWidget;
    tbCamera->setObjectName("tbCamera");
    for (QWidget *page : {tbSrcImg, tbEditList, tbCamera})
        pgInfo->addWidget(page);
    layout->addWidget(pgInfo, 1);
    return box;
}

QWidget *TfrmEditImage::createBody()
{
    auto *body = new QWidget(this);
    auto *layout = new QHBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnLstFrame = new QWidget(body);
    pnLstFrame->setObjectName("pnLstFrame");
    // The frame panel starts at width 0, which closes it; tmrDspTimer alone changes its width.
    pnLstFrame->setFixedWidth(0);
    auto *frames = new QVBoxLayout(pnLstFrame);
    frames->setContentsMargins(2, 2, 2, 2);
    lstEditImg = new QListWidget(pnLstFrame);
    lstEditImg->setObjectName("lstEditImg");
    // Icon mode with top-to-bottom flow and no wrapping keeps the previews in a single column that
    // scrolls vertically.
    lstEditImg->setViewMode(QListView::IconMode);
    lstEditImg->setFlow(QListView::TopToBottom);
    lstEditImg->setWrapping(false);
    lstEditImg->setMovement(QListView::Static);
    // The icon size equals the item size, so the icons built by itemIcon are shown at their full
    // size.
    lstEditImg->setIconSize(kFrameItem);
    lstEditImg->setSpacing(2);
    lstEditImg->setSelectionMode(QAbstractItemView::SingleSelection);
    QPalette palette = lstEditImg->palette();
    palette.setColor(QPalette::Base, kBackColour);
    palette.setColor(QPalette::Highlight, kSelectionColour);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    lstEditImg->setPalette(palette);
    lstEditImg->hide();
    frames->addWidget(lstEditImg, 1);
    btnCloseDsp = new QPushButton(QStringLiteral("<<"), pnLstFrame);
    btnCloseDsp->setObjectName("btnCloseDsp");
    btnCloseDsp->hide();
    frames->addWidget(btnCloseDsp);
    layout->addWidget(pnLstFrame);

    // Only the view's viewport gets the background colour; the picture view itself comes from the
    // base class.
    QPalette back = imgBase->viewport()->palette();
    back.setColor(QPalette::Window, kBackColour);
    back.setColor(QPalette::Base, kBackColour);
    imgBase->viewport()->setPalette(back);
    layout->addWidget(imgBase, 1);

    // The timer gets its interval only when the panel starts to slide.
    tmrDsp = new QTimer(this);
    tmrDsp->setObjectName("tmrDsp");
    return body;
}

// Every pointer connected here is set by createControls and its helpers, so this must run after
// them.
void TfrmEditImage::connectControls()
{
    connect(tbSave, &QToolButton::clicked, this, [this] {
        SaveCopy();
        // The save button is repainted straight after saving.
        tbSave->repaint();
    });
    connect(tbUndo, &QToolButton::clicked, this, [this] { PopUndo(true); });
    // The cut button goes through ExecuteCommand with code 5035, which captionOf names "잘라내기".
    connect(tbCut, &QToolButton::clicked, this, [this] { ExecuteCommand(5035); });
    connect(tbZoomIn, &QToolButton::clicked, this, &TfrmEditImage::ZoomIn);
    connect(tbZoomOut, &QToolButton::clicked, this, &TfrmEditImage::ZoomOut);
    connect(tbZoomReal, &QToolButton::clicked, this, &TfrmEditImage::ZoomReal);
    connect(tbClose, &QToolButton::clicked, this, &QDialog::close);
    connect(btnSrcImg, &QToolButton::clicked, this, [this] { pgInfo->setCurrentWidget(tbSrcImg); });
    connect(btnEditList, &QToolButton::clicked, this, [this] { pgInfo->setCurrentWidget(tbEditList); });
    connect(btnCamera, &QToolButton::clicked, this, [this] { pgInfo->setCurrentWidget(tbCamera); });

    connect(btnL1, &QToolButton::clicked, this, &TfrmEditImage::toggleFunGroup);
    connect(btnL2, &QToolButton::clicked, this, &TfrmEditImage::toggleAdvancedGroup);
    // Sub button i toggles sub group i, the same index that showEvent uses.
    QToolButton *const subButtons[] = {btnL2_1, btnL2_2, btnL2_3, btnL2_4};
    for (int i = 0; i < 4; ++i)
        connect(subButtons[i], &QToolButton::clicked, this, [this, i] { toggleSubGroup(i); });
    for (auto it = m_menuLabels.constBegin(); it != m_menuLabels.constEnd(); ++it) {
        // Each label's Tag property is its key in m_menuLabels, and the window's eventFilter
        // receives its events.
        it.value()->setProperty("Tag", it.key());
        it.value()->installEventFilter(this);
    }

    // The clicked row is passed as an index into Frames, which InsertFrameClick keeps aligned with
    // the rows.
    connect(lstEditImg, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { ChooseFrame(lstEditImg->row(item)); });
    connect(btnCloseDsp, &QPushButton::clicked, this, &TfrmEditImage::btnCloseDspClick);
    connect(tmrDsp, &QTimer::timeout, this, &TfrmEditImage::tmrDspTimer);

    // The viewport's mouse events go through eventFilter. Mouse tracking delivers moves without a
    // pressed button, which the floating copy needs.
    imgBase->viewport()->installEventFilter(this);
    imgBase->viewport()->setMouseTracking(true);
    // Marking a region updates the status line and, with it, whether cutting is enabled.
    connect(imgBase, &imaging::ImageView::regionMarked, this, &TfrmEditImage::UpdateStatus);
    // Scrolling moves the picture under the floating copy, so the copy is synced again; false
    // means its size did not change.
    for (QScrollBar *bar : {imgBase->horizontalScrollBar(), imgBase->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] { SyncFloatingCopy(false); });
}
