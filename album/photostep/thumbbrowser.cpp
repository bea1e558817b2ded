// The thumbnail thread and the list it fills.
#include "album/photostep/thumbbrowser.h"

#include "platform/core/cores.h"

#include <QDir>
#include <QFileInfo>
#include <QThreadPool>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace {

// Draws the thumbnails of a scan's files on a pool of the usable cores, a
// few files ahead of the one handed on next; Take gives them back in the
// files' order whatever order they were drawn in.  Destroying it drops the
// files not started and waits for those being drawn, so a stopped scan ends
// after the current file of each worker.
class OrderedThumbnails
{
public:
    explicit OrderedThumbnails(QStringList paths)
        : m_paths(std::move(paths)), m_pictures(size_t(m_paths.size())),
          m_ready(size_t(m_paths.size()), false)
    {
        const int workers = UsableCores();
        m_pool.setMaxThreadCount(workers);
        m_ahead = 2 * workers;
    }
    ~OrderedThumbnails()
    {
        m_pool.clear();
        m_pool.waitForDone();
    }
    OrderedThumbnails(const OrderedThumbnails &) = delete;
    OrderedThumbnails &operator=(const OrderedThumbnails &) = delete;

    // The thumbnail of file i (null when it gave none), once drawn; files
    // are taken in order, each once.
    QImage Take(int i)
    {
        for (const int end = std::min<int>(i + m_ahead, int(m_paths.size())); m_started < end; ++m_started)
            m_pool.start([this, file = m_started] { draw(file); });
        QImage picture;
        {
            std::unique_lock<std::mutex> hold(m_lock);
            m_drawn.wait(hold, [&] { return bool(m_ready[size_t(i)]); });
            picture = std::move(m_pictures[size_t(i)]);
        }
        if (!picture.isNull())
            return picture;
        // The picture decoders report damage through one list for the whole
        // process: a damaged file's report can make a sound file drawn beside
        // it fail, or be cleared by it. A damaged JPEG is drawn alone here
        // (left out of the pool), and a file that gave nothing is drawn
        // again alone.
        m_pool.waitForDone();
        return MakeThumbnail(m_paths.at(i));
    }

private:
    void draw(int i)
    {
        QImage picture = MustDrawAlone(m_paths.at(i)) ? QImage() : MakeThumbnail(m_paths.at(i));
        const std::lock_guard<std::mutex> hold(m_lock);
        m_pictures[size_t(i)] = std::move(picture);
        m_ready[size_t(i)] = true;
        m_drawn.notify_one();
    }

    const QStringList m_paths;
    std::vector<QImage> m_pictures;
    std::vector<bool> m_ready;
    std::mutex m_lock;
    std::condition_variable m_drawn;
    int m_started = 0;
    int m_ahead = 1;
    // Last, so that its workers are gone before what they write to.
    QThreadPool m_pool;
};

} // namespace

int ThumbnailModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_names.size());
}

QVariant ThumbnailModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_names.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return m_names.at(index.row());
    case Qt::DecorationRole:
        return m_pictures.at(index.row());
    default:
        return {};
    }
}

Qt::ItemFlags ThumbnailModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

QPixmap ThumbnailModel::Picture(int row) const
{
    return row >= 0 && row < m_pictures.size() ? m_pictures.at(row) : QPixmap();
}

void ThumbnailModel::Clear()
{
    if (m_names.isEmpty())
        return;
    beginResetModel();
    m_names.clear();
    m_pictures.clear();
    endResetModel();
}

void ThumbnailModel::Append(const QStringList &names, const QList<QImage> &pictures)
{
    if (names.isEmpty())
        return;
    const auto first = static_cast<int>(m_names.size());
    beginInsertRows({}, first, first + static_cast<int>(names.size()) - 1);
    for (qsizetype i = 0; i < names.size(); ++i) {
        m_names.append(names.at(i));
        m_pictures.append(QPixmap::fromImage(i < pictures.size() ? pictures.at(i) : ThumbnailPlaceholder()));
    }
    endInsertRows();
}

void ThumbnailModel::RemoveAt(int row)
{
    if (row < 0 || row >= m_names.size())
        return;
    beginRemoveRows({}, row, row);
    m_names.removeAt(row);
    m_pictures.removeAt(row);
    endRemoveRows();
}

TThumbBrowser::TThumbBrowser(QObject *parent)
    : QObject(parent), m_worker(std::make_unique<ThumbScanner>(m_scan))
{
    m_thread.setObjectName(QStringLiteral("TThumbBrowser"));
    m_worker->moveToThread(&m_thread);
    connect(m_worker.get(), &ThumbScanner::Batch, this, &TThumbBrowser::takeBatch, Qt::QueuedConnection);
    connect(m_worker.get(), &ThumbScanner::Ended, this, &TThumbBrowser::takeEnd, Qt::QueuedConnection);
    m_thread.start();
}

TThumbBrowser::~TThumbBrowser()
{
    Stop();
}

void TThumbBrowser::Stop()
{
    if (!m_worker)
        return;
    ++m_scan;
    m_scanning = false;
    m_thread.requestInterruption();
    m_thread.quit();
    m_thread.wait();
    // The thread is gone, so its worker may go from here.
    m_worker.reset();
}

void TThumbBrowser::Browse(const QString &folder)
{
    if (!m_worker)
        return;
    const int number = ++m_scan;
    m_model.Clear();
    m_scanning = true;
    ThumbScanner *worker = m_worker.get();
    QMetaObject::invokeMethod(
        worker, [worker, number, folder] { worker->Scan(number, folder); }, Qt::QueuedConnection);
}

void TThumbBrowser::takeBatch(int scan, const QStringList &names, const QList<QImage> &pictures)
{
    if (scan != m_scan.load())
        return;
    m_model.Append(names, pictures);
    if (OnProgress)
        OnProgress();
}

void TThumbBrowser::takeEnd(int scan)
{
    if (scan == m_scan.load())
        m_scanning = false;
}

bool ThumbScanner::stopped(int number) const
{
    return m_newest.load() != number || QThread::currentThread()->isInterruptionRequested();
}

void ThumbScanner::Scan(int number, const QString &folder)
{
    if (stopped(number))
        return;
    // Regular files and links to them, hidden ones too; folders (also one
    // named like a picture), devices and pipes are never opened.
    const QFileInfoList entries =
        folder.isEmpty() ? QFileInfoList()
                         : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                                                      QDir::Name | QDir::IgnoreCase);
    if (entries.isEmpty()) {
        emit Ended(number);
        return;
    }
    QStringList files;
    for (const QFileInfo &entry : entries)
        if (entry.isFile() && m_masks.MatchesFileMask(entry.fileName()))
            files.append(entry.filePath());
    // Drawn on all cores, handed on in the folder's order.
    OrderedThumbnails thumbnails(files);
    QStringList names;
    QList<QImage> pictures;
    for (int i = 0; i < files.size(); ++i) {
        if (stopped(number))
            return;
        const QImage thumbnail = thumbnails.Take(i);
        names.append(QFileInfo(files.at(i)).fileName());
        pictures.append(thumbnail.isNull() ? ThumbnailPlaceholder() : thumbnail);
        if (names.size() == TThumbBrowser::kBatch) {
            emit Batch(number, names, pictures);
            names.clear();
            pictures.clear();
        }
    }
    if (stopped(number))
        return;
    emit Batch(number, names, pictures);
    emit Ended(number);
}
