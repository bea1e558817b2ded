#pragma once

#include "album/photostep/thumbnails.h"

#include <QAbstractListModel>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

// The photo step's thumbnail list: the names and pictures of the folder
// being shown, owned and changed by the GUI thread alone.  Picture i
// belongs to name i, always.
class ThumbnailModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    const QStringList &FileNames() const { return m_names; }
    // The thumbnail of row i; null past the end.
    QPixmap Picture(int row) const;
    void Clear();
    // names and pictures pair up; the pictures become pixmaps here, on the
    // GUI thread.
    void Append(const QStringList &names, const QList<QImage> &pictures);
    void RemoveAt(int row);

private:
    QStringList m_names;
    QList<QPixmap> m_pictures;
};

class ThumbScanner;

// The thumbnail thread: a worker on its own thread lists a folder's picture
// files and has their thumbnails drawn on all cores, handing them over in
// the folder's order in batches of 20 and a last one at the end, each tagged
// with its scan's number.  Browse starts
// a new scan and makes the running one stop after its current file; batches
// of an older scan that still arrive are dropped.  Destroying the browser
// stops the thread (interrupt, quit, wait) before anything goes.
class TThumbBrowser : public QObject
{
    Q_OBJECT

public:
    static constexpr int kBatch = 20;

    explicit TThumbBrowser(QObject *parent = nullptr);
    ~TThumbBrowser() override;

    // The list emptied and folder (no trailing separator needed) scanned.
    void Browse(const QString &folder);
    ThumbnailModel &Model() { return m_model; }
    const QStringList &FileNames() const { return m_model.FileNames(); }
    // Called on the GUI thread after each batch took its place in the list
    // (every 20 files and once when a scan is done; never for a folder
    // that lists nothing).
    std::function<void()> OnProgress;
    // The number of the newest scan.
    int Scan() const { return m_scan.load(); }
    // True from a Browse until its scan has gone through the folder.
    bool Scanning() const { return m_scanning; }
    void Stop();

private:
    void takeBatch(int scan, const QStringList &names, const QList<QImage> &pictures);
    void takeEnd(int scan);

    ThumbnailModel m_model;
    std::atomic<int> m_scan{0};
    bool m_scanning = false;
    QThread m_thread;
    std::unique_ptr<ThumbScanner> m_worker;
};

// The worker that lives on the browser's thread.
class ThumbScanner : public QObject
{
    Q_OBJECT

public:
    explicit ThumbScanner(const std::atomic<int> &newest) : m_newest(newest) {}
    // Scans folder as scan number unless a newer scan was asked for.
    void Scan(int number, const QString &folder);

signals:
    void Batch(int scan, const QStringList &names, const QList<QImage> &pictures);
    // The scan went through its folder (also one that listed nothing).
    void Ended(int scan);

private:
    bool stopped(int number) const;

    const std::atomic<int> &m_newest;
    const FileMasks m_masks;
};
