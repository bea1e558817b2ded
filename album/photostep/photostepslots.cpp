// The photo step's page and cover slots and the working photos.
#include "album/albumfile/albumfolders.h"
#include "album/albumfile/workingini.h"
#include "album/albumfile/workingphoto.h"
#include "album/photostep/photostep.h"
#include "album/smallwindows/formwidgets.h"
#include "appkit/common/messageboxes.h"
#include "platform/core/inifile.h"
#include "platform/imaging/fileio.h"
#include "platform/imaging/qtedge.h"

#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QTreeView>

namespace {

const QString kPageSection = QStringLiteral("Page");
const QString kCoverSection = QStringLiteral("Cover");

} // namespace

void TAlbumPhotoStep::MarkSlot(int page)
{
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

void TAlbumPhotoStep::imgPgAdd1Click(int tag)
{
    MarkSlot(tag);
}

QString TAlbumPhotoStep::ChosenPhotoPath()
{
    QAbstractItemModel *items = lvThumbnails->model();
    if (!items || items->rowCount() == 0)
        return {};
    if (!lvThumbnails->selectionModel()->hasSelection()) {
        if (m_lastThumbIndex < 0) {
            m_lastThumbIndex = 0;
            m_previewClickState = 0;
        }
        lvThumbnails->setCurrentIndex(items->index(std::min(m_lastThumbIndex, items->rowCount() - 1), 0));
    }
    const QModelIndexList selected = lvThumbnails->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return {};
    const QString folder = tvShell->currentIndex().data(QFileSystemModel::FilePathRole).toString();
    const QString caption = selected.first().data(Qt::DisplayRole).toString();
    if (folder.isEmpty() || caption.isEmpty())
        return {};
    return folder.endsWith(u'/') ? folder + caption : folder + u'/' + caption;
}

bool TAlbumPhotoStep::MakeWorkingPhoto(int page)
{
    const QString path =
        IniFile(m_host.PhotoAlbumFolder() + kWorkingIniName).readString(kPageSection, QString::number(page));
    if (path.isEmpty())
        return false;
    try {
        WriteWorkingPhoto(path, m_host.PhotoTempFolder() + QString::number(page) + QStringLiteral(".jpg"));
    } catch (const WorkingPhotoError &error) {
        ShowErrorBox(errorParent(), error.text());
        return false;
    }
    return true;
}

void TAlbumPhotoStep::PutPhotoInSlot(int page, const QString &path)
{
    if (page < 1 || page > 12 || path.isEmpty())
        return;
    IniFile ini(m_host.PhotoAlbumFolder() + kWorkingIniName);
    ini.writeString(kPageSection, QString::number(page), path);
    ImageBox *slot = imgPgAdd[static_cast<std::size_t>(page - 1)];
    bool shown = MakeWorkingPhoto(page);
    if (shown) {
        try {
            slot->SetPicture(imaging::toQImage(
                imaging::load(m_host.PhotoTempFolder() + QString::number(page) + QStringLiteral(".jpg"))));
        } catch (const imaging::ImagingError &error) {
            ShowErrorBox(errorParent(), error.text());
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
    MarkNextEmptySlot();
}

void TAlbumPhotoStep::btnSelectImageAdd2Click()
{
    const QString path = ChosenPhotoPath();
    for (int k = 1; k <= 12; ++k) {
        if (pnAddImage[static_cast<std::size_t>(k - 1)]->property("Marked").toBool()) {
            PutPhotoInSlot(k, path);
            break;
        }
    }
    UpdateSlotButtons();
}

void TAlbumPhotoStep::imgPgAdd1DragDrop(int tag)
{
    // The dragged item is the list's selected one; the drag's own data is
    // not consulted.
    if (tag >= 1 && tag <= 12)
        PutPhotoInSlot(tag, ChosenPhotoPath());
    UpdateSlotButtons();
}

void TAlbumPhotoStep::btnSelectImageDelete2Click()
{
    IniFile ini(m_host.PhotoAlbumFolder() + kWorkingIniName);
    for (int k = 1; k <= 12; ++k) {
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

void TAlbumPhotoStep::btnSelectImageAdd1Click()
{
    IniFile ini(m_host.PhotoAlbumFolder() + kWorkingIniName);
    CoverPhoto = ini.readString(kCoverSection, QStringLiteral("1"));
    if (CoverPhoto.isEmpty()) {
        const QString path = ChosenPhotoPath();
        if (!path.isEmpty()) {
            try {
                // The slot shows the cover as small as a page's working
                // photo: a large photo is never decoded whole for it.
                const QImage shown =
                    imaging::toQImage(UprightThumbnail(path, kWorkingPhotoWidth, imaging::kMaxSide));
                // Kept now, as the page photos are, for the design step.
                WriteCoverPhoto(path, m_host.PhotoTempFolder() + kCoverPhotoName);
                imgCvAdd1->SetPicture(shown);
                ini.writeString(kCoverSection, QStringLiteral("1"), path);
            } catch (const imaging::ImagingError &error) {
                ShowErrorBox(errorParent(), UnreadablePhotoText(path, error));
            } catch (const WorkingPhotoError &error) {
                ShowErrorBox(errorParent(), error.text());
            }
        }
    }
    UpdateSlotButtons();
}

void TAlbumPhotoStep::btnSelectImageDelete1Click()
{
    imgCvAdd1->SetPicture({});
    IniFile(m_host.PhotoAlbumFolder() + kWorkingIniName)
        .writeString(kCoverSection, QStringLiteral("1"), QString());
    UpdateSlotButtons();
}

void TAlbumPhotoStep::MarkNextEmptySlot()
{
    const IniFile ini(m_host.PhotoAlbumFolder() + kWorkingIniName);
    for (int k = 1; k <= 12; ++k) {
        if (ini.readString(kPageSection, QString::number(k)).isEmpty()) {
            MarkSlot(k);
            return;
        }
    }
    MarkSlot(1);
}

void TAlbumPhotoStep::UpdateSlotButtons()
{
    const IniFile ini(m_host.PhotoAlbumFolder() + kWorkingIniName);
    bool anyPage = false;
    for (int k = 1; k <= 12 && !anyPage; ++k)
        anyPage = !ini.readString(kPageSection, QString::number(k)).isEmpty();
    const auto show = [this](ClickPanel *button, QLabel *picture, bool on) {
        button->setEnabled(on);
        picture->setPixmap(QPixmap::fromImage(interfacePicture(on ? "Delete_E" : "Delete_D")));
    };
    show(btnSelectImageDelete2, imgSelectImageDelete2, anyPage);
    // CoverPhoto as last read: a cover just added shows only once it is
    // read again.
    show(btnSelectImageDelete1, imgSelectImageDelete1, !CoverPhoto.isEmpty());
}

void TAlbumPhotoStep::EmptySlots()
{
    for (ImageBox *slot : imgPgAdd)
        slot->SetPicture({});
    imgCvAdd1->SetPicture({});
}

void TAlbumPhotoStep::ShowSlotsEmpty(bool formStart)
{
    MarkSlot(1);
    btnSelectImageAdd2->setEnabled(false);
    btnSelectImageDelete2->setEnabled(false);
    const QPixmap add = QPixmap::fromImage(interfacePicture("Add_D"));
    const QPixmap remove = QPixmap::fromImage(interfacePicture("Delete_D"));
    imgSelectImageAdd2->setPixmap(add);
    imgSelectImageDelete2->setPixmap(remove);
    if (!formStart)
        return;
    imgSelectImageAdd1->setPixmap(add);
    imgSelectImageDelete1->setPixmap(remove);
    for (QLabel *arrow : {imgArrow1, imgArrow2})
        arrow->setPixmap(QPixmap::fromImage(interfacePicture("Arrow_R1")));
}
