// Moving photos of the thumbnail list onto a folder of the tree.
#include "album/photostep/photostep.h"
#include "album/photostep/thumbbrowser.h"
#include "appkit/common/messageboxes.h"
#include "platform/core/savefile.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QListView>
#include <QTreeView>
#include <algorithm>

namespace {

// A folder the photos may go into: a real folder, reached through no link,
// and not the one the list shows.
bool movableInto(const QString &target, const QString &shown)
{
    const QFileInfo info(target);
    if (target.isEmpty() || !info.isDir() || info.isSymLink())
        return false;
    const QString canonical = info.canonicalFilePath();
    return !canonical.isEmpty() && canonical != QFileInfo(shown).canonicalFilePath();
}

} // namespace

QString TAlbumPhotoStep::GetNodePath(const QModelIndex &node) const
{
    return node.isValid() ? node.data(QFileSystemModel::FilePathRole).toString() : QString();
}

bool TAlbumPhotoStep::tvShellDragOver(const QModelIndex &node, const QObject *source) const
{
    return source == lvThumbnails && node.isValid();
}

void TAlbumPhotoStep::tvShellDragDrop(const QModelIndex &node, const QObject *source)
{
    if (source != lvThumbnails || !node.isValid() || !ThumbBrowser ||
        lvThumbnails->model() != &ThumbBrowser->Model())
        return;
    const QModelIndexList selected = lvThumbnails->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    const int first = std::min_element(selected.begin(), selected.end(), [](const auto &a, const auto &b) {
                          return a.row() < b.row();
                      })->row();
    const QStringList moved = MoveSelectedThumbs(GetNodePath(node));
    if (moved.isEmpty())
        return;
    // Exactly the files that went leave the list, from the last one down,
    // so that the rows still to go keep their numbers.
    ThumbnailModel &model = ThumbBrowser->Model();
    for (int row = model.rowCount() - 1; row >= first; --row)
        if (lvThumbnails->selectionModel()->isRowSelected(row, {}) &&
            moved.contains(model.FileNames().at(row)))
            model.RemoveAt(row);
    SelectThumbAt(first);
    UpdateImageCount();
}

QStringList TAlbumPhotoStep::MoveSelectedThumbs(const QString &folder)
{
    const QString shown = tvShell->currentIndex().data(QFileSystemModel::FilePathRole).toString();
    if (!movableInto(folder, shown))
        return {};
    QList<int> rows;
    for (const QModelIndex &index : lvThumbnails->selectionModel()->selectedIndexes())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    const QDir target(folder);
    QStringList moved, kept;
    for (const int row : rows) {
        const QString name = lvThumbnails->model()->index(row, 0).data(Qt::DisplayRole).toString();
        const QString from = ThumbFilePath(name);
        const QFileInfo source(from);
        // A link is not followed (nor moved), and a file of the same name
        // in the folder is never replaced: the move refuses to. A folder on
        // another disk gets a whole copy before the photo goes.
        if (name.isEmpty() || source.isSymLink() || !source.isFile() || target.exists(name) ||
            !MoveFileWhole(from, target.filePath(name))) {
            kept.append(name);
            continue;
        }
        moved.append(name);
    }
    if (!kept.isEmpty())
        ShowErrorBox(errorParent(),
                     QStringLiteral("다음 파일은 옮기지 못했습니다 (같은 이름의 파일이 있거나 옮길 수 "
                                    "없는 파일입니다):\n%1")
                         .arg(kept.join(u'\n')));
    return moved;
}
