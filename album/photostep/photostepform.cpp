// The photo step's controls: the folder tree and thumbnail list, the page
// slots with their buttons and the cover slot.
#include "album/albumfile/albumfolders.h"
#include "album/photostep/photostep.h"
#include "album/photostep/thumbbrowser.h"
#include "album/smallwindows/formwidgets.h"
#include "platform/ui/named.h"

#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

// Keeps references to the host and the status bar. No widgets exist yet: BuildPage creates them,
// and until then every widget pointer of the step is unset.
TAlbumPhotoStep::TAlbumPhotoStep(PhotoStepHost &host, QStatusBar &statusBar)
    : m_host(host), m_statusBar(statusBar)
{
    setObjectName(QStringLiteral("PhotoStep"));
}

TAlbumPhotoStep::~TAlbumPhotoStep()
{
    StopThumbBrowser();
}

QImage TAlbumPhotoStep::interfacePicture(const char *key) const
{
    // Looks up an interface picture by key in the host's photo album folder. The slide and slot
    // code swap keys such as "Arrow_R1" and "Delete_D" in this way.
    return InterfacePicture(m_host.PhotoAlbumFolder(), QLatin1String(key));
}

QWidget *TAlbumPhotoStep::errorParent() const
{
    // tvShell stays null until BuildBrowser has run. Message boxes raised before then get no
    // parent; afterwards they belong to the tree's top-level window.
    return tvShell ? tvShell->window() : nullptr;
}

QWidget *TAlbumPhotoStep::BuildPage()
{
    auto *page = named(new QWidget, "tbStep2");
    auto *split = new QSplitter(page);
    // The browser is created with the splitter as its parent, and QSplitter takes such children in
    // as panes. The browser, made first, becomes pane 0 and pnDrawBack1 becomes pane 1, so the
    // returned widget is not needed here.
    BuildBrowser(split);

    // The page slots slide aside (to the right) over the cover slot.
    pnDrawBack1 = named(new QWidget(split), "pnDrawBack1");
    // This layout holds only the cover slot. pnDraw1 is its child but stays outside the layout, so
    // it lies over the cover and is placed by hand.
    auto *back = new QHBoxLayout(pnDrawBack1);
    // Slid aside, the pages leave their handle at the right edge: the
    // cover slot keeps clear of it.
    back->setContentsMargins(0, 0, 32, 0);
    back->addWidget(BuildCoverSlot(pnDrawBack1));
    pnDraw1 = named(new QFrame(pnDrawBack1), "pnDraw1");
    pnDraw1->setAutoFillBackground(true);
    auto *slide = new QHBoxLayout(pnDraw1);
    slide->setContentsMargins(0, 0, 0, 0);
    slide->setSpacing(0);
    pnDrawBtn1 = SlideHandle(pnDraw1, "pnDrawBtn1", QStringLiteral("ALBUM COVER DESIGN"),
                             {&imgArrow1, "imgArrow1"}, {&lblDraw1, "lblDraw1"}, {&imgArrow2, "imgArrow2"});
    connect(pnDrawBtn1, &ClickPanel::clicked, this, &TAlbumPhotoStep::pnDrawBtn1Click);
    slide->addWidget(pnDrawBtn1);
    slide->addWidget(BuildPageSlots(pnDraw1), 1);
    // pnDraw1 is not managed by a layout, so nothing sizes it on its own. The filter keeps it as
    // large as pnDrawBack1 on every resize.
    pnDrawBack1->installEventFilter(this);

    // Pane 1, the slide area, takes any extra width. The browser starts at 300 of the initial
    // 1000.
    split->setStretchFactor(1, 1);
    split->setSizes({300, 700});
    auto *lay = new QVBoxLayout(page);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(split);
    return page;
}

QWidget *TAlbumPhotoStep::BuildBrowser(QWidget *parent)
{
    auto *browser = new QWidget(parent);
    auto *left = new QVBoxLayout(browser);
    left->setContentsMargins(0, 0, 0, 0);
    auto *caption = named(new ClickPanel(browser), "pnExplorer");
    auto *captionLay = new QHBoxLayout(caption);
    captionLay->setContentsMargins(6, 2, 6, 2);
    captionLay->addWidget(new QLabel(QStringLiteral("윈도우 탐색기"), caption));
    connect(caption, &ClickPanel::clicked, this, &TAlbumPhotoStep::ExplorerClicked);
    left->addWidget(caption);
    auto *lists = new QSplitter(Qt::Vertical, browser);
    // The lists splitter also adopts its children in order: the tree sits on top and the thumbnail
    // list below, and stretch factor 1 gives the list the spare height.
    tvShell = named(new QTreeView(lists), "tvShell");
    lvThumbnails = named(new QListView(lists), "lvThumbnails");
    lvThumbnails->setViewMode(QListView::IconMode);
    // Several thumbnails can be selected. A drop onto a tree folder moves all of them, while the
    // slot code takes only the first selected one.
    lvThumbnails->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lists->setStretchFactor(1, 1);
    left->addWidget(lists, 1);
    return browser;
}

// The label comes back through the reference so that later code can swap the button's picture, for
// example between enabled and disabled icons, without looking it up.
ClickPanel *TAlbumPhotoStep::pictureButton(QWidget *area, const char *name, const char *picture,
                                           QLabel *&label)
{
    auto *b = named(new ClickPanel(area), name);
    b->setCursor(Qt::PointingHandCursor);
    auto *bl = new QHBoxLayout(b);
    bl->setContentsMargins(2, 2, 2, 2);
    label = named(new QLabel(b), picture);
    label->setAlignment(Qt::AlignCenter);
    label->setFixedSize(32, 32);
    bl->addWidget(label);
    return b;
}

QWidget *TAlbumPhotoStep::BuildPageSlots(QWidget *parent)
{
    auto *area = named(new QWidget(parent), "pnPageSlots");
    auto *lay = new QVBoxLayout(area);
    auto *grid = new QGridLayout;
    grid->setSpacing(8);
    // Twelve slots fill a grid of three rows of four. Slot k goes to row (k-1)/4 and column
    // (k-1)%4: k=5 gives row 1, column 0, and k=12 gives row 2, column 3. The arrays are indexed
    // k-1.
    for (int k = 1; k <= 12; ++k) {
        auto *frame = named(new QFrame(area), QStringLiteral("pnAddImage%1").arg(k));
        frame->setFrameShape(QFrame::Box);
        frame->setLineWidth(2);
        auto *cell = new QVBoxLayout(frame);
        cell->setContentsMargins(3, 3, 3, 3);
        auto *image = named(new ImageBox(frame), QStringLiteral("imgPgAdd%1").arg(k));
        // The Tag property marks this box as a drop target for eventFilter and gives the slot
        // number that the drop handler receives.
        image->setProperty("Tag", k);
        image->setMinimumSize(72, 72);
        image->setStyleSheet(QStringLiteral("background: white"));
        auto *number = named(new QLabel(QString::number(k), frame), QStringLiteral("lblPgNum%1").arg(k));
        number->setAlignment(Qt::AlignCenter);
        cell->addWidget(image, 1);
        cell->addWidget(number);
        grid->addWidget(frame, (k - 1) / 4, (k - 1) % 4);
        pnAddImage[k - 1] = frame;
        imgPgAdd[k - 1] = image;
        lblPgNum[k - 1] = number;
        // k is captured by value, so each slot reports its own number when clicked.
        connect(image, &ImageBox::clicked, this, [this, k] { imgPgAdd1Click(k); });
        // Thumbnails dragged from the list drop onto the slots.
        image->setAcceptDrops(true);
        image->installEventFilter(this);
    }
    lay->addLayout(grid, 1);

    auto *buttons = new QHBoxLayout;
    btnSelectImageAdd2 = pictureButton(area, "btnSelectImageAdd2", "imgSelectImageAdd2", imgSelectImageAdd2);
    btnSelectImageAdd2->setToolTip(QStringLiteral("이미지 추가"));
    btnSelectImageDelete2 =
        pictureButton(area, "btnSelectImageDelete2", "imgSelectImageDelete2", imgSelectImageDelete2);
    btnSelectImageDelete2->setToolTip(QStringLiteral("추가된 이미지 삭제"));
    buttons->addWidget(btnSelectImageAdd2);
    buttons->addWidget(btnSelectImageDelete2);
    connect(btnSelectImageAdd2, &ClickPanel::clicked, this, &TAlbumPhotoStep::btnSelectImageAdd2Click);
    connect(btnSelectImageDelete2, &ClickPanel::clicked, this, &TAlbumPhotoStep::btnSelectImageDelete2Click);
    auto *notice = named(new QLabel(QStringLiteral("* 이미지 추가 시 가로 800px로 자동 조절 됩니다.\r\n"
                                                   "(이미지의 크기에 따라 다소 시간이 걸릴 수 있습니다.)"),
                                    area),
                         "lblNotice");
    notice->setStyleSheet(QStringLiteral("color: #5a5a5a"));
    buttons->addWidget(notice, 1);
    lay->addLayout(buttons);
    return area;
}

QWidget *TAlbumPhotoStep::BuildCoverSlot(QWidget *parent)
{
    auto *area = named(new QWidget(parent), "pnCoverSlot");
    auto *lay = new QVBoxLayout(area);
    auto *title = new QLabel(QStringLiteral("앨범 커버"), area);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    lay->addWidget(title);
    imgCvAdd1 = named(new ImageBox(area), "imgCvAdd1");
    // With Tag 13 the filter treats the cover like a slot: it takes drags and passes 13 to the
    // drop handler, which places photos only for tags 1 to 12.
    imgCvAdd1->setProperty("Tag", 13);
    imgCvAdd1->setAcceptDrops(true);
    imgCvAdd1->installEventFilter(this);
    imgCvAdd1->setStyleSheet(QStringLiteral("background: white; border: 2px solid black"));
    lay->addWidget(imgCvAdd1, 1);
    auto *buttons = new QHBoxLayout;
    btnSelectImageAdd1 = pictureButton(area, "btnSelectImageAdd1", "imgSelectImageAdd1", imgSelectImageAdd1);
    btnSelectImageDelete1 =
        pictureButton(area, "btnSelectImageDelete1", "imgSelectImageDelete1", imgSelectImageDelete1);
    buttons->addWidget(btnSelectImageAdd1);
    buttons->addWidget(btnSelectImageDelete1);
    buttons->addStretch();
    lay->addLayout(buttons);
    connect(btnSelectImageAdd1, &ClickPanel::clicked, this, &TAlbumPhotoStep::btnSelectImageAdd1Click);
    connect(btnSelectImageDelete1, &ClickPanel::clicked, this, &TAlbumPhotoStep::btnSelectImageDelete1Click);
    return area;
}

bool TAlbumPhotoStep::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pnDrawBack1 && event->type() == QEvent::Resize) {
        // The slide panel is as large as its back; where it stands is the
        // slide handle's business.
        pnDraw1->resize(pnDrawBack1->size());
        // When the pages are slid aside, this puts them back at the new right edge so that only
        // the handle stays visible.
        pnDrawBack1Resize();
        // The resize is not consumed, so pnDrawBack1 keeps its own resize handling.
        return QObject::eventFilter(watched, event);
    }
    auto *slot = qobject_cast<ImageBox *>(watched);
    // Only image boxes that carry a Tag, meaning the twelve slots and the cover, get drag
    // handling. Every other watched object passes through unchanged.
    if (!slot || !slot->property("Tag").isValid())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
        // Every drag is welcome; what lands is decided on the drop.
        static_cast<QDropEvent *>(event)->acceptProposedAction();
        // Returning true keeps the ImageBox from handling the drag itself.
        return true;
    case QEvent::Drop:
        static_cast<QDropEvent *>(event)->acceptProposedAction();
        // The slot number goes to the drop handler, which takes the list's selected item rather
        // than the drag's own data.
        imgPgAdd1DragDrop(slot->property("Tag").toInt());
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}
