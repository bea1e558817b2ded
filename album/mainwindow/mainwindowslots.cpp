// Step 2: the photo slots and the working photos.
#include "album/albumfile/albumfolders.h"
#include "album/smallwindows/formwidgets.h"
#include "album/mainwindow/mainwindow.h"
#include "album/albumfile/workingini.h"
#include "album/albumfile/workingphoto.h"
#include "appkit/common/messageboxes.h"
#include "platform/core/inifile.h"
#include "platform/imaging/fileio.h"
#include "platform/imaging/qtedge.h"

#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QTreeView>

namespace {

// In the working ini, the Page section holds a photo path under each of the keys "1" to "12", and
// the Cover section holds one under "1".
const QString kPageSection = QStringLiteral("Page");
const QString kCoverSection = QStringLiteral("Cover");

} // namespace

void TfrmMain::MarkSlot(int page)
{
    // Exactly one slot ends up red and has its Marked property true when page is in 1..12; any
    // other value turns all twelve black and unmarked.
    for (int k = 1; k <= 12; ++k) {
        const bool marked = k == page;
        pnAddImage[static_cast<std::size_t>(k - 1)]->setStyleSheet(
            marked ? QStringLiteral("#pnAddImage%1 { border: 2px solid red }").arg(k)
                   : QStringLiteral("#pnAddImage%1 { border: 2px solid black }").arg(k));
        lblPgNum[static_cast<std::size_t>(k - 1)]->setStyleSheet(marked ? QStringLiteral("color: red")
                                                                        : QStringLiteral("color: gray"));
        pnAddImage[static_cast<std::size_t>(k - 1)]->setProperty("Marked", marked);
    }
}

void TfrmMain::imgPgAdd1Click(int tag)
{
    MarkSlot(tag);
}

// Builds the path from the folder selected in the tree and the chosen thumbnail's display text,
// which is used as the file name.
QString TfrmMain::ChosenPhotoPath()
{
    QAbstractItemModel *items = lvThumbnails->model();
    if (!items || items->rowCount() == 0)
        return {};
    // With no selection, the last-used row is selected, clamped to the list: LastThumbIndex 20
    // with 8 rows selects row 7; the very first time it starts at 0 and resets PreviewClickState.
    if (!lvThumbnails->selectionModel()->hasSelection()) {
        if (LastThumbIndex < 0) {
            LastThumbIndex = 0;
            PreviewClickState = 0;
        }
        lvThumbnails->setCurrentIndex(items->index(std::min(LastThumbIndex, items->rowCount() - 1), 0));
    }
    const QModelIndexList selected = lvThumbnails->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return {};
    const QString folder = tvShell->currentIndex().data(QFileSystemModel::FilePathRole).toString();
    const QString caption = selected.first().data(Qt::DisplayRole).toString();
    if (folder.isEmpty() || caption.isEmpty())
        return {};
    // Avoids a doubled slash: "C:/pics/" and "a.jpg" give "C:/pics/a.jpg", as do "C:/pics" and
    // "a.jpg".
    return folder.endsWith(u'/') ? folder + caption : folder + u'/' + caption;
}

// The working photo for page 3 is written to TempDir + "3.jpg". It returns false silently for an
// empty slot, and with an error box when writing fails.
bool TfrmMain::MakeWorkingPhoto(int page)
{
    const QString path = IniFile(AlbumDir + kWorkingIniName).readString(kPageSection, QString::number(page));
    if (path.isEmpty())
        return false;
    try {
        WriteWorkingPhoto(path, TempDir + QString::number(page) + QStringLiteral(".jpg"));
    } catch (const WorkingPhotoError &error) {
        ShowErrorBox(this, error.text());
        return false;
    }
    return true;
}

void TfrmMain::PutPhotoInSlot(int page, const QString &path)
{
    if (page < 1 || page > 12 || path.isEmpty())
        return;
    IniFile ini(AlbumDir + kWorkingIniName);
    // The path is written before MakeWorkingPhoto runs, because that function reads the slot's
    // path back from the ini.
    ini.writeString(kPageSection, QString::number(page), path);
    ImageBox *slot = imgPgAdd[static_cast<std::size_t>(page - 1)];
    bool shown = MakeWorkingPhoto(page);
    if (shown) {
        try {
            slot->SetPicture(
                imaging::toQImage(imaging::load(TempDir + QString::number(page) + QStringLiteral(".jpg"))));
        } catch (const imaging::ImagingError &error) {
            ShowErrorBox(this, error.text());
            shown = false;
        }
    }
    if (!shown) {
        // A slot without its working photo is no filled slot: it stays
        // empty and marked for another try.
        ini.writeString(kPageSection, QString::number(page), QString());
        slot->SetPicture({});
        MarkSlot(page);
        return;
    }
    // On success the mark moves to the first empty slot, or back to slot 1 once all twelve are
    // filled.
    MarkNextEmptySlot();
}

void TfrmMain::btnSelectImageAdd2Click()
{
    const QString path = ChosenPhotoPath();
    // Only the first marked slot receives the photo; an empty path makes PutPhotoInSlot do
    // nothing.
    for (int k = 1; k <= 12; ++k) {
        if (pnAddImage[static_cast<std::size_t>(k - 1)]->property("Marked").toBool()) {
            PutPhotoInSlot(k, path);
            break;
        }
    }
    UpdateSlotButtons();
}

void TfrmMain::imgPgAdd1DragDrop(int tag)
{
    // The dragged item is the list's selected one; the drag's own data is
    // not consulted.
    if (tag >= 1 && tag <= 12)
        PutPhotoInSlot(tag, ChosenPhotoPath());
    UpdateSlotButtons();
}

void TfrmMain::btnSelectImageDelete2Click()
{
    IniFile ini(AlbumDir + kWorkingIniName);
    for (int k = 1; k <= 12; ++k) {
        // Only the first marked slot is considered; if it is already empty, nothing changes, and
        // the loop stops either way.
        if (!pnAddImage[static_cast<std::size_t>(k - 1)]->property("Marked").toBool())
            continue;
        if (!ini.readString(kPageSection, QString::number(k)).isEmpty()) {
            imgPgAdd[static_cast<std::size_t>(k - 1)]->SetPicture({});
            ini.writeString(kPageSection, QString::number(k), QString());
        }
        break;
    }
    UpdateSlotButtons();
}

void TfrmMain::btnSelectImageAdd1Click()
{
    IniFile ini(AlbumDir + kWorkingIniName);
    CoverPhoto = ini.readString(kCoverSection, QStringLiteral("1"));
    // A cover is added only while the Cover entry is empty. The entry is written only after the
    // picture has loaded, so a load error leaves the cover empty.
    if (CoverPhoto.isEmpty()) {
        const QString path = ChosenPhotoPath();
        if (!path.isEmpty()) {
            try {
                imgCvAdd1->SetPicture(imaging::toQImage(LoadUpright(path)));
                ini.writeString(kCoverSection, QStringLiteral("1"), path);
            } catch (const imaging::ImagingError &error) {
                ShowErrorBox(this, error.text());
            }
        }
    }
    UpdateSlotButtons();
}

void TfrmMain::btnSelectImageDelete1Click()
{
    imgCvAdd1->SetPicture({});
    IniFile(AlbumDir + kWorkingIniName).writeString(kCoverSection, QStringLiteral("1"), QString());
    UpdateSlotButtons();
}

void TfrmMain::MarkNextEmptySlot()
{
    // Scans slots 1 to 12 for the first empty Page entry; if all are filled, slot 1 is marked.
    const IniFile ini(AlbumDir + kWorkingIniName);
    for (int k = 1; k <= 12; ++k) {
        if (ini.readString(kPageSection, QString::number(k)).isEmpty()) {
            MarkSlot(k);
            return;
        }
    }
    MarkSlot(1);
}

void TfrmMain::UpdateSlotButtons()
{
    const IniFile ini(AlbumDir + kWorkingIniName);
    bool anyPage = false;
    // The scan stops at the first filled slot; one photo is enough to enable the delete button.
    for (int k = 1; k <= 12 && !anyPage; ++k)
        anyPage = !ini.readString(kPageSection, QString::number(k)).isEmpty();
    // Enables or disables a button and swaps its picture between the enabled and disabled
    // versions.
    const auto show = [this](ClickPanel *button, QLabel *picture, bool on) {
        button->setEnabled(on);
        picture->setPixmap(QPixmap::fromImage(
            InterfacePicture(on ? QStringLiteral("Delete_E") : QStringLiteral("Delete_D"))));
    };
    show(btnSelectImageDelete2, imgSelectImageDelete2, anyPage);
    // CoverPhoto as last read: a cover just added shows only once it is
    // read again.
    show(btnSelectImageDelete1, imgSelectImageDelete1, !CoverPhoto.isEmpty());
}
