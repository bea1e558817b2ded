// The thumbnail thread and the list it fills.
#include "album/mainwindow/thumbbrowser.h"

#include <QDir>
#include <QFileInfo>

int ThumbnailModel::rowCount(const QModelIndex &parent) const
{
    // The model is a flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : static_cast<int>(m_names.size());
}

QVariant ThumbnailModel::data(const QModelIndex &index, int role) const
{
    // m_names and m_pictures grow and shrink together, so a row that passes this check is valid in
    // both.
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
    // A row out of range gives a null pixmap instead of failing.
    return row >= 0 && row < m_pictures.size() ? m_pictures.at(row) : QPixmap();
}

void ThumbnailModel::Clear()
{
    // An empty model returns early, so no reset is signalled.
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
    // With 3 rows present and 2 names, rows 3 to 4 are announced. Pictures missing from a shorter
    // list are filled with the placeholder.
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
    // From here on the worker runs on m_thread. Its Batch and Ended signals are queued back to
    // this object's thread.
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
    // Bumping m_scan makes takeBatch and takeEnd drop anything still queued from earlier scans.
    // The worker is deleted only after wait returns.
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
    // Each browse gets a new number. If scan 4 is running, Browse makes 5, and batches still
    // tagged 4 are ignored by takeBatch.
    const int number = ++m_scan;
    m_model.Clear();
    m_scanning = true;
    ThumbScanner *worker = m_worker.get();
    // Scan is queued, so it runs on the worker's thread after any earlier scan has returned.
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
    // A scan stops once a newer number is current or its thread has been asked to stop.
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
    // An empty folder path or a folder without files emits only Ended, with no Batch.
    if (entries.isEmpty()) {
        emit Ended(number);
        return;
    }
    QStringList names;
    QList<QImage> pictures;
    for (const QFileInfo &entry : entries) {
        if (stopped(number))
            return;
        if (!entry.isFile() || !m_masks.MatchesFileMask(entry.fileName()))
            continue;
        const QImage thumbnail = MakeThumbnail(entry.filePath());
        names.append(entry.fileName());
        pictures.append(thumbnail.isNull() ? ThumbnailPlaceholder() : thumbnail);
        // Results go out in batches of kBatch. With 2 * kBatch + 5 matching files the batches are
        // kBatch, kBatch and 5.
        if (names.size() == TThumbBrowser::kBatch) {
            emit Batch(number, names, pictures);
            names.clear();
            pictures.clear();
        }
    }
    // A scan overtaken during its last file emits nothing. Otherwise the remainder is sent,
    // possibly empty, and Append ignores an empty list.
    if (stopped(number))
        return;
    emit Batch(number, names, pictures);
    emit Ended(number);
}
