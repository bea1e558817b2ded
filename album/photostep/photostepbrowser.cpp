// The photo step's folder tree and thumbnail list: the tree shows folders
// only, the list the thumbnails the thumbnail thread hands over, with the
// overlay that shows the selected picture, adds it on a second click and
// drags it onto a page slot.
#include "album/photostep/photostep.h"
#include "album/photostep/thumbbrowser.h"
#include "album/smallwindows/formwidgets.h"

#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMimeData>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <optional>

namespace {

// The list's, the overlay's and the tree's events, passed to the step's
// handlers; everything else goes on to the controls.
class PhotoStepEvents : public QObject
{
public:
    // Parented to the step, so it goes with the step unless StopThumbBrowser deletes it first.
    explicit PhotoStepEvents(TAlbumPhotoStep &main) : QObject(&main), m_main(main) {}

protected:
    // Returning true swallows the event; only the list's key presses that the step takes and the
    // overlay's mouse and tree drag events are swallowed.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_main.lvThumbnails)
            return listEvent(event);
        // Returns false even on a release, so the list still handles the click itself.
        if (watched == m_main.lvThumbnails->viewport()) {
            if (event->type() == QEvent::MouseButtonRelease &&
                static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                // The list chose on the press: the selection is already
                // what the click made it.
                m_main.lvThumbnailsClick();
            return false;
        }
        if (watched == m_main.Image)
            return overlayEvent(event);
        if (watched == m_main.tvShell->viewport())
            return treeEvent(event);
        return false;
    }

private:
    // A resize only repositions the overlay; the list still lays itself out.
    bool listEvent(QEvent *event)
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            return m_main.lvThumbnailsKeyDown(key->key(), key->modifiers());
        }
        if (event->type() == QEvent::Resize)
            m_main.lvThumbnailsResize();
        return false;
    }

    // Every mouse press, move, double click and release on the overlay is swallowed, so the list
    // under it never sees them. A left press records where the drag may start.
    bool overlayEvent(QEvent *event)
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::LeftButton)
                m_pressedAt = mouse->position().toPoint();
            return true;
        }
        case QEvent::MouseMove: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // For example, with a drag distance of 10, a press at (5, 5) and a move to (9, 12)
            // give 4 + 7 = 11, which starts the drag. Resetting m_pressedAt allows only one drag
            // per press.
            if ((mouse->buttons() & Qt::LeftButton) && m_pressedAt &&
                (mouse->position().toPoint() - *m_pressedAt).manhattanLength() >=
                    QApplication::startDragDistance()) {
                m_pressedAt.reset();
                dragPicture();
            }
            return true;
        }
        // Qt sends press, release, double click, release: the first release has already called
        // ImageClick, and the second is skipped here.
        case QEvent::MouseButtonDblClick:
            m_pressedAt.reset();
            // The release that ends a double click is no click of its own.
            m_skipRelease = true;
            m_main.ImageDblClick();
            return true;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
                return true;
            m_pressedAt.reset();
            if (m_skipRelease)
                m_skipRelease = false;
            else
                m_main.ImageClick();
            return true;
        default:
            return false;
        }
    }

    // The overlay's picture onto a page slot: the slot takes the list's
    // selected item, whatever the drag carries.
    void dragPicture()
    {
        // The MIME type carries an empty payload; the drag takes ownership of the data, and exec
        // blocks until the drop ends.
        auto *drag = new QDrag(m_main.Image);
        auto mime = std::make_unique<QMimeData>();
        mime->setData(QStringLiteral("application/x-mireva-thumbnail"), QByteArray());
        drag->setMimeData(mime.release());
        drag->setPixmap(m_main.Image->pixmap());
        drag->exec(Qt::CopyAction);
    }

    // Returning true keeps the tree's own drag and drop handling out; tvShellDragOver decides,
    // from the node under the cursor and the drag's source, whether a drop is offered.
    bool treeEvent(QEvent *event)
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *drag = static_cast<QDropEvent *>(event);
            const QModelIndex node = m_main.tvShell->indexAt(drag->position().toPoint());
            if (m_main.tvShellDragOver(node, drag->source())) {
                drag->setDropAction(Qt::CopyAction);
                drag->accept();
            } else {
                drag->ignore();
            }
            return true;
        }
        case QEvent::Drop: {
            auto *drop = static_cast<QDropEvent *>(event);
            const QModelIndex node = m_main.tvShell->indexAt(drop->position().toPoint());
            // A copy to the list's eyes: the step itself takes out of
            // the list exactly the files that moved.
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            m_main.tvShellDragDrop(node, drop->source());
            return true;
        }
        default:
            return false;
        }
    }

    TAlbumPhotoStep &m_main;
    std::optional<QPoint> m_pressedAt;
    bool m_skipRelease = false;
};

// The rows of the list's selection, lowest first.
QList<int> selectedRows(const QListView &list)
{
    QList<int> rows;
    if (!list.selectionModel())
        return rows;
    for (const QModelIndex &index : list.selectionModel()->selectedIndexes())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

// Zero when the list has no model.
int itemCount(const QListView &list)
{
    return list.model() ? list.model()->rowCount() : 0;
}

} // namespace

// The views must already exist, since BuildPage makes them. ThumbBrowser comes first because
// setUpList takes its model. The event filter is installed last, after makeOverlay has made Image.
void TAlbumPhotoStep::StartThumbBrowser()
{
    ThumbBrowser = std::make_unique<TThumbBrowser>();
    ThumbBrowser->OnProgress = [this] { ThumbnailsProgress(); };
    setUpTree();
    setUpList();
    makeOverlay();

    // The window owns the timer and the tree's model, as it owns the views:
    // both outlive the views as the window goes.
    tmrC = new QTimer(tvShell->window());
    tmrC->setObjectName(QStringLiteral("tmrC"));
    tmrC->setSingleShot(true);
    // The 500 ms window in which a click on the overlay after a click on the list adds the photo.
    tmrC->setInterval(500);
    connect(tmrC, &QTimer::timeout, this, &TAlbumPhotoStep::tmrCTimer);

    sbInformPanel0 = new QLabel(&m_statusBar);
    sbInformPanel0->setObjectName(QStringLiteral("sbInformPanel0"));
    // A stretch of 1 lets the count take the bar's spare width.
    m_statusBar.addWidget(sbInformPanel0, 1);

    m_events = new PhotoStepEvents(*this);
    m_events->setObjectName(QStringLiteral("photoStepEvents"));
    for (QObject *watched :
         std::initializer_list<QObject *>{lvThumbnails, lvThumbnails->viewport(), Image, tvShell->viewport()})
        watched->installEventFilter(m_events);
}

void TAlbumPhotoStep::setUpTree()
{
    // Folders only (hidden ones not), from the file system's root, the
    // home folder chosen.
    shellFolders = new QFileSystemModel(tvShell->window());
    shellFolders->setObjectName(QStringLiteral("shellFolders"));
    shellFolders->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    shellFolders->setReadOnly(true);
    shellFolders->setRootPath(QDir::rootPath());
    tvShell->setModel(shellFolders);
    // Only the name column stays visible.
    for (int column = 1; column < shellFolders->columnCount(); ++column)
        tvShell->hideColumn(column);
    tvShell->header()->hide();
    tvShell->setContextMenuPolicy(Qt::NoContextMenu);
    tvShell->setAcceptDrops(true);
    tvShell->viewport()->setAcceptDrops(true);
    // The home folder is made current before currentChanged is connected, so the start does not
    // browse it through tvShellChange.
    const QModelIndex home = shellFolders->index(QDir::homePath());
    tvShell->setCurrentIndex(home);
    tvShell->scrollTo(home);
    connect(tvShell->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &now, const QModelIndex &before) {
                // Ignores change signals that leave the same index current.
                if (now != before)
                    tvShellChange();
            });
}

// With kThumbSide at 64, each grid cell is 90 by 90, which leaves room for the elided caption
// under the icon.
void TAlbumPhotoStep::setUpList()
{
    // The thread's names and pictures, 64-pixel thumbnails.
    lvThumbnails->setModel(&ThumbBrowser->Model());
    lvThumbnails->setViewMode(QListView::IconMode);
    lvThumbnails->setMovement(QListView::Static);
    lvThumbnails->setResizeMode(QListView::Adjust);
    lvThumbnails->setWrapping(true);
    lvThumbnails->setUniformItemSizes(true);
    lvThumbnails->setIconSize(QSize(kThumbSide, kThumbSide));
    lvThumbnails->setGridSize(QSize(kThumbSide + 26, kThumbSide + 26));
    lvThumbnails->setTextElideMode(Qt::ElideMiddle);
    lvThumbnails->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvThumbnails->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvThumbnails->setDragEnabled(true);
    lvThumbnails->setDragDropMode(QAbstractItemView::DragOnly);
    // Only the newly selected part of the selection is passed on, not the deselected one.
    connect(lvThumbnails->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection &selected, const QItemSelection &) { lvThumbnailsChange(selected); });
    // Rows that arrive may move the selected one: the overlay follows.
    connect(&ThumbBrowser->Model(), &QAbstractItemModel::rowsInserted, this,
            [this] { lvThumbnailsResize(); });
}

void TAlbumPhotoStep::makeOverlay()
{
    // Over the selected item.
    pnThumbDsp = new QFrame(lvThumbnails->viewport());
    // A child of the list's viewport, so visualRect coordinates place it directly over an item; it
    // stays hidden until something is selected.
    pnThumbDsp->setObjectName(QStringLiteral("pnThumbDsp"));
    pnThumbDsp->setFrameShape(QFrame::Box);
    pnThumbDsp->setAutoFillBackground(true);
    auto *overlay = new QHBoxLayout(pnThumbDsp);
    overlay->setContentsMargins(0, 0, 0, 0);
    Image = new QLabel(pnThumbDsp);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setAlignment(Qt::AlignCenter);
    Image->setCursor(Qt::PointingHandCursor);
    overlay->addWidget(Image);
    pnThumbDsp->hide();
}

void TAlbumPhotoStep::StopThumbBrowser()
{
    // The filter goes first, so no further list or tree events reach the step while it is torn
    // down.
    delete m_events;
    m_events = nullptr;
    for (QAbstractItemView *view : std::initializer_list<QAbstractItemView *>{tvShell, lvThumbnails})
        if (view && view->selectionModel())
            disconnect(view->selectionModel(), nullptr, this, nullptr);
    if (tmrC)
        tmrC->stop();
    // The list is detached from the model before ThumbBrowser, which holds that model, is
    // destroyed.
    if (ThumbBrowser && lvThumbnails && lvThumbnails->model() == &ThumbBrowser->Model())
        lvThumbnails->setModel(nullptr);
    ThumbBrowser.reset();
}

void TAlbumPhotoStep::tvShellChange()
{
    // BrowseFolder can change the list's selection, and lvThumbnailsChange then sets the flag;
    // only when nothing was selected is the page Add turned off. The cover Add is left as it was.
    m_thumbSelected = false;
    BrowseFolder();
    if (m_thumbSelected)
        return;
    btnSelectImageAdd2->setEnabled(false);
    imgSelectImageAdd2->setPixmap(QPixmap::fromImage(interfacePicture("Add_D")));
}

void TAlbumPhotoStep::BrowseFolder()
{
    // The overlay is hidden before the list is refilled, so it does not stand over an item of the
    // old folder.
    if (pnThumbDsp)
        pnThumbDsp->hide();
    if (!ThumbBrowser)
        return;
    ThumbBrowser->Browse(tvShell->currentIndex().data(QFileSystemModel::FilePathRole).toString());
    UpdateImageCount();
}

void TAlbumPhotoStep::ThumbnailsProgress()
{
    // The batch is in the list already; no events are pumped here.
    lvThumbnails->viewport()->update();
    UpdateImageCount();
}

void TAlbumPhotoStep::UpdateImageCount()
{
    if (!sbInformPanel0)
        return;
    // The count belongs to the photo step's list; the thread may report
    // while another step shows.
    if (!m_host.PhotoStepShown()) {
        sbInformPanel0->clear();
        return;
    }
    const QList<int> rows = selectedRows(*lvThumbnails);
    const int count = itemCount(*lvThumbnails);
    // With 30 items and rows 4 and 7 selected, the text shows 30 and 5, the lowest selected row
    // plus one.
    sbInformPanel0->setText(
        rows.isEmpty() ? QStringLiteral("이미지 %1개        ").arg(count)
                       : QStringLiteral("이미지 %1개 중 %2번째        ").arg(count).arg(rows.first() + 1));
}

void TAlbumPhotoStep::lvThumbnailsChange(const QItemSelection &selected)
{
    const QModelIndexList indexes = selected.indexes();
    if (!indexes.isEmpty()) {
        const QModelIndex current = lvThumbnails->currentIndex();
        // The current index is preferred when it is among the new selection; otherwise the first
        // new index is used.
        const QModelIndex item = indexes.contains(current) ? current : indexes.first();
        m_lastThumbIndex = item.row();
        const QPixmap picture = qvariant_cast<QPixmap>(item.data(Qt::DecorationRole));
        if (!picture.isNull()) {
            Image->setPixmap(picture);
            Image->setScaledContents(false);
        } else {
            // No decoration pixmap yet: a thumbnail is made from the file, found by its caption in
            // the tree's current folder.
            ShowThumbPreview(ThumbFilePath(item.data(Qt::DisplayRole).toString()));
        }
        pnThumbDsp->show();
        pnThumbDsp->raise();
        lvThumbnailsResize();
        UpdateImageCount();
    } else {
        pnThumbDsp->hide();
        UpdateImageCount();
    }
    // Both branches end here, so both Add buttons are enabled with their Add_E pictures, even when
    // the selection was emptied.
    m_thumbSelected = true;
    const QPixmap add = QPixmap::fromImage(interfacePicture("Add_E"));
    btnSelectImageAdd1->setEnabled(true);
    btnSelectImageAdd2->setEnabled(true);
    imgSelectImageAdd1->setPixmap(add);
    imgSelectImageAdd2->setPixmap(add);
}

void TAlbumPhotoStep::lvThumbnailsResize()
{
    if (!pnThumbDsp || !pnThumbDsp->isVisible() || !lvThumbnails->model())
        return;
    const QModelIndex item = lvThumbnails->model()->index(m_lastThumbIndex, 0);
    if (!item.isValid())
        return;
    const QRect place = lvThumbnails->visualRect(item);
    const QPixmap picture = Image->pixmap();
    // The overlay takes the item's width and the pixmap's height plus 4 (a 64-pixel-high pixmap
    // gives 68), or 80 with no pixmap.
    const int height = picture.isNull() ? 80 : picture.height() + 4;
    pnThumbDsp->setGeometry(place.left(), place.top(), place.width(), height);
}

void TAlbumPhotoStep::ShowThumbPreview(const QString &fileName)
{
    const QImage picture = MakeThumbnail(fileName);
    // The placeholder is shown when MakeThumbnail gives a null image.
    Image->setPixmap(QPixmap::fromImage(picture.isNull() ? ThumbnailPlaceholder() : picture));
}

QString TAlbumPhotoStep::ThumbFilePath(const QString &caption) const
{
    const QString folder = tvShell->currentIndex().data(QFileSystemModel::FilePathRole).toString();
    // A folder that already ends in a slash, such as the root "/", gets no second one: "/a.jpg".
    return folder.endsWith(u'/') ? folder + caption : folder + u'/' + caption;
}

bool TAlbumPhotoStep::lvThumbnailsKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_F2) {
        // Names are not edited here.
        QApplication::beep();
        return true;
    }
    // All other keys go to the list untouched.
    if (key != Qt::Key_Left && key != Qt::Key_Right)
        return false;
    const QModelIndex focused = lvThumbnails->currentIndex();
    if (!focused.isValid())
        return false;
    const int row = focused.row();
    const int next = key == Qt::Key_Left ? row - 1 : row + 1;
    if (next < 0 || next >= itemCount(*lvThumbnails))
        return false;
    // Within a row the list moves on its own; from a row's end the key
    // goes on to the row before or after.
    const QModelIndex neighbour = lvThumbnails->model()->index(next, 0);
    // Left and Right are taken only when the neighbour sits on another visual row. For example,
    // Right on the last item of a row moves to the first item of the next. Past the first or last
    // item, the key goes back to the list.
    if (lvThumbnails->visualRect(neighbour).top() == lvThumbnails->visualRect(focused).top())
        return false;
    if (!(modifiers & Qt::ShiftModifier))
        ClearThumbSelection();
    // Select adds the neighbour; with Shift held, the earlier selection stays and is extended.
    lvThumbnails->selectionModel()->setCurrentIndex(neighbour, QItemSelectionModel::Select);
    lvThumbnails->scrollTo(neighbour);
    return true;
}

void TAlbumPhotoStep::ClearThumbSelection()
{
    if (lvThumbnails->selectionModel())
        lvThumbnails->selectionModel()->clearSelection();
}

void TAlbumPhotoStep::SelectThumbAt(int index)
{
    ClearThumbSelection();
    const int count = itemCount(*lvThumbnails);
    if (count == 0)
        return;
    // The index is clamped to the last row: 5 items and index 9 select row 4.
    const QModelIndex item = lvThumbnails->model()->index(std::min(index, count - 1), 0);
    lvThumbnails->selectionModel()->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
    lvThumbnails->scrollTo(item);
    lvThumbnails->setFocus();
}

void TAlbumPhotoStep::lvThumbnailsClick()
{
    // A click on the list's empty area clears an extended selection; the last shown row, clamped
    // into range, is selected again.
    if (selectedRows(*lvThumbnails).isEmpty()) {
        const int count = itemCount(*lvThumbnails);
        if (count == 0)
            return;
        if (m_lastThumbIndex < 0)
            m_lastThumbIndex = 0;
        const QModelIndex item = lvThumbnails->model()->index(std::min(m_lastThumbIndex, count - 1), 0);
        lvThumbnails->selectionModel()->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
        return;
    }
    // A click on a selected item opens the window for an overlay click to add the photo.
    tmrC->start();
    m_previewClickState = 1;
}

void TAlbumPhotoStep::ImageClick()
{
    // State 1 (the list was clicked within the last 500 ms) adds the photo and moves to 2; any
    // other state returns to 0.
    if (m_previewClickState == 1) {
        btnSelectImageAdd2Click();
        m_previewClickState = 2;
    } else {
        m_previewClickState = 0;
    }
}

void TAlbumPhotoStep::ImageDblClick()
{
    // The photo is not added twice when the first click of the pair already added it (state 2).
    if (m_previewClickState != 2)
        btnSelectImageAdd2Click();
    m_previewClickState = 0;
}

void TAlbumPhotoStep::tmrCTimer()
{
    // When the window closes, a later single click on the overlay no longer adds the photo.
    m_previewClickState = 0;
    tmrC->stop();
}
