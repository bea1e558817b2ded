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
const QString kCoverTakenText = QStringLiteral("이미 앨범 커버에 이미지가 있습니다.\r\n"
                                               "다른 이미지로 바꾸려면 먼저 삭제 버튼으로 커버 이미지를 "
                                               "삭제한 후 다시 추가해 주십시요.");

// A photo whose path the working INI could not take.
QString unrecordedText(const QString &path, const IniFile &ini)
{
    QString text = QStringLiteral("%1\r\n이 사진을 앨범 작업 파일 %2에 기록할 수 없어 추가하지 못했습니다.")
                       .arg(path, ini.fileName());
    if (!ini.failureReason().isEmpty())
        text += QStringLiteral("\r\n") + ini.failureReason();
    return text;
}

// A slot's entry the working INI could not take, so the slot was left as
// it was.
QString unchangedEntryText(const QString &text, const IniFile &ini)
{
    return FileMessage(text, ini.fileName(), ini.failureReason());
}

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

bool TAlbumPhotoStep::MakeWorkingPhoto(int page, const QString &path, QImage &shown)
{
    // Made from the path itself, never from [Page] read back: the working
    // INI holds code page 949, which turns a name's emoji into "?".
    QByteArray jpeg;
    try {
        jpeg = WorkingPhotoBytes(path);
        shown = imaging::toQImage(imaging::decode(jpeg));
    } catch (const WorkingPhotoError &error) {
        ShowErrorBox(errorParent(), error.text());
        return false;
    } catch (const imaging::ImagingError &error) {
        ShowErrorBox(errorParent(), UnreadablePhotoText(path, error));
        return false;
    }
    // [Page] first: a slot whose entry cannot be written would show a
    // photo its page never gets.
    IniFile ini(m_host.PhotoAlbumFolder() + kWorkingIniName);
    const QString key = QString::number(page);
    const QString earlier = ini.readString(kPageSection, key);
    if (!ini.writeString(kPageSection, key, path)) {
        ShowErrorBox(errorParent(), unrecordedText(path, ini));
        return false;
    }
    try {
        SaveWorkingPhoto(jpeg, m_host.PhotoTempFolder() + key + QStringLiteral(".jpg"));
    } catch (const WorkingPhotoError &error) {
        QString text = error.text();
        // The page keeps its earlier photo only when [Page] names it again.
        if (!ini.writeString(kPageSection, key, earlier))
            text += QStringLiteral("\r\n\r\n") +
                    unchangedEntryText(
                        QStringLiteral("앨범 작업 파일에 %1 페이지의 이전 사진을 되돌려 기록하지 못했습니다.")
                            .arg(page),
                        ini);
        ShowErrorBox(errorParent(), text);
        return false;
    }
    return true;
}

void TAlbumPhotoStep::PutPhotoInSlot(int page, const QString &path)
{
    if (page < 1 || page > 12 || path.isEmpty())
        return;
    QImage shown;
    if (!MakeWorkingPhoto(page, path, shown)) {
        // A photo that could not be taken changes nothing: the slot keeps
        // its earlier photo and stays marked for another try.
        MarkSlot(page);
        return;
    }
    imgPgAdd[static_cast<std::size_t>(page - 1)]->SetPicture(shown);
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
        if (ini.readString(kPageSection, QString::number(k)).isEmpty())
            break;
        // The slot empties only with its entry: a photo still named there
        // would come back on its page.
        if (ini.writeString(kPageSection, QString::number(k), QString()))
            imgPgAdd[static_cast<std::size_t>(k - 1)]->SetPicture({});
        else
            ShowErrorBox(
                errorParent(),
                unchangedEntryText(
                    QStringLiteral("앨범 작업 파일에 기록할 수 없어 사진을 삭제하지 못했습니다."), ini));
        break;
    }
    UpdateSlotButtons();
}

void TAlbumPhotoStep::btnSelectImageAdd1Click()
{
    IniFile ini(m_host.PhotoAlbumFolder() + kWorkingIniName);
    CoverPhoto = ini.readString(kCoverSection, QStringLiteral("1"));
    if (!CoverPhoto.isEmpty()) {
        // The cover holds one photo and is not replaced by Add; the user
        // is told how to change it rather than left with a silent button.
        ShowInfoBox(errorParent(), kCoverTakenText);
    } else if (const QString path = ChosenPhotoPath(); !path.isEmpty()) {
        try {
            // The slot shows the cover as small as a page's working
            // photo: a large photo is never decoded whole for it.
            const QImage shown =
                imaging::toQImage(UprightThumbnail(path, kWorkingPhotoWidth, imaging::kMaxSide));
            // Kept now, as the page photos are, for the design step.
            WriteCoverPhoto(path, m_host.PhotoTempFolder() + kCoverPhotoName);
            if (ini.writeString(kCoverSection, QStringLiteral("1"), path))
                imgCvAdd1->SetPicture(shown);
            else
                ShowErrorBox(errorParent(), unrecordedText(path, ini));
        } catch (const imaging::ImagingError &error) {
            ShowErrorBox(errorParent(), UnreadablePhotoText(path, error));
        } catch (const WorkingPhotoError &error) {
            ShowErrorBox(errorParent(), error.text());
        }
    }
    UpdateSlotButtons();
}

void TAlbumPhotoStep::btnSelectImageDelete1Click()
{
    IniFile ini(m_host.PhotoAlbumFolder() + kWorkingIniName);
    if (ini.writeString(kCoverSection, QStringLiteral("1"), QString()))
        imgCvAdd1->SetPicture({});
    else
        ShowErrorBox(
            errorParent(),
            unchangedEntryText(
                QStringLiteral("앨범 작업 파일에 기록할 수 없어 커버 사진을 삭제하지 못했습니다."), ini));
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
    // Read again here: the cover's Add reads it before it writes, so the
    // value it read says nothing of the cover it has just put in.
    CoverPhoto = ini.readString(kCoverSection, QStringLiteral("1"));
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
    // An empty cover has nothing to delete.
    CoverPhoto.clear();
    btnSelectImageDelete1->setEnabled(false);
    const QPixmap add = QPixmap::fromImage(interfacePicture("Add_D"));
    const QPixmap remove = QPixmap::fromImage(interfacePicture("Delete_D"));
    imgSelectImageAdd2->setPixmap(add);
    imgSelectImageDelete2->setPixmap(remove);
    imgSelectImageDelete1->setPixmap(remove);
    if (!formStart)
        return;
    imgSelectImageAdd1->setPixmap(add);
    for (QLabel *arrow : {imgArrow1, imgArrow2})
        arrow->setPixmap(QPixmap::fromImage(interfacePicture("Arrow_R1")));
}
