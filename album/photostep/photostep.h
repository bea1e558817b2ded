#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

class ClickPanel;
class ImageBox;
class QFileSystemModel;
class QFrame;
class QImage;
class QItemSelection;
class QLabel;
class QListView;
class QModelIndex;
class QStatusBar;
class QTimer;
class QTreeView;
class QWidget;
class TThumbBrowser;

// What the photo step needs of the window it lives in.
class PhotoStepHost
{
public:
    // The album's working folder (its INI and pictures) and the temp
    // folder the working photos go to, as the settings have them now.
    virtual QString PhotoAlbumFolder() const = 0;
    virtual QString PhotoTempFolder() const = 0;
    // True while the photo step's page is the one shown.
    virtual bool PhotoStepShown() const = 0;

protected:
    ~PhotoStepHost() = default;
};

// Step 2, choosing photos: the folder tree, the thumbnail list with its
// thread and the overlay over the selected picture, moving photos onto a
// folder, and the twelve page slots and the cover slot the chosen photos
// go into (the working INI's [Page] and [Cover], the working photos in the
// temp folder).
class TAlbumPhotoStep : public QObject
{
    Q_OBJECT

public:
    // statusBar: where the list's image count is shown.
    TAlbumPhotoStep(PhotoStepHost &host, QStatusBar &statusBar);
    ~TAlbumPhotoStep() override;

    // The step's page (tbStep2) with its controls, made once; the caller
    // takes it (photostepform.cpp).
    QWidget *BuildPage();

    // --- the page slots' slide over the cover slot (photostepslide.cpp)
    void pnDrawBtn1Click();
    void pnDrawBack1Resize();
    // True while the page slots stand slid aside, the cover slot shown.
    bool PagesSlidAside() const;
    // The page slots slid aside or back, the handle's caption following.
    void SlidePages(bool aside);
    // The page slots back over the cover slot (a new album, the window's
    // start); the handle's caption and arrows stay.
    void ClosePagesSlide();

    // --- the folder tree, the thumbnail list and its overlay
    // (photostepbrowser.cpp)
    // The thumbnail thread is made and started, and its pictures go to the
    // thumbnail list.
    void StartThumbBrowser();
    // Before the window goes: the thread stopped, the list and the tree
    // no longer reporting to the step.
    void StopThumbBrowser();
    void BrowseFolder();
    void tvShellChange();
    void ThumbnailsProgress();
    void UpdateImageCount();
    void lvThumbnailsChange(const QItemSelection &selected);
    void lvThumbnailsClick();
    // True when the key was taken.
    bool lvThumbnailsKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void lvThumbnailsResize();
    void ImageClick();
    void ImageDblClick();
    void tmrCTimer();
    void ShowThumbPreview(const QString &fileName);
    QString ThumbFilePath(const QString &caption) const;
    void ClearThumbSelection();
    void SelectThumbAt(int index);
    // The row the overlay shows and where the second click on it stands.
    int LastThumbIndex() const { return m_lastThumbIndex; }
    int PreviewClickState() const { return m_previewClickState; }

    // --- moving photos onto a folder (photostepmove.cpp)
    bool tvShellDragOver(const QModelIndex &node, const QObject *source) const;
    void tvShellDragDrop(const QModelIndex &node, const QObject *source);
    QString GetNodePath(const QModelIndex &node) const;
    // The selected files from the first selected one moved into folder;
    // the names of those moved (the others stay where they were).
    QStringList MoveSelectedThumbs(const QString &folder);

    // --- page and cover slots, working photos (photostepslots.cpp)
    void imgPgAdd1Click(int tag);
    void btnSelectImageAdd2Click();
    // A drop on a slot (Tag 1..12, the cover 13): the list's selected item
    // goes into that page slot, marked or not; the cover takes no drop.
    void imgPgAdd1DragDrop(int tag);
    void btnSelectImageDelete2Click();
    void btnSelectImageAdd1Click();
    void btnSelectImageDelete1Click();
    // The working photo of page made from the file at path and [Page]
    // page set to path; shown gets the working photo's pixels.  False,
    // after telling the user why, when the photo cannot be taken: then
    // [Page] and the earlier working photo stay as they were.
    bool MakeWorkingPhoto(int page, const QString &path, QImage &shown);
    // The thumbnail list's chosen photo: the tree's selected folder and the
    // list's selected item ("" when there is none).
    QString ChosenPhotoPath();
    // Puts the file into page slot k (Add and drops); a file that cannot
    // be taken leaves the slot's earlier photo.
    void PutPhotoInSlot(int page, const QString &path);
    void MarkNextEmptySlot();
    void UpdateSlotButtons();
    // Marks slot page (1..12) alone: its frame panel and number red.
    void MarkSlot(int page);
    // Every slot's and the cover's picture emptied.
    void EmptySlots();
    // Slot 1 marked, the page buttons and the cover's Delete off with
    // their disabled pictures; formStart: the cover's Add and the slide
    // handle's pictures too, as the window starts.
    void ShowSlotsEmpty(bool formStart);

    // The cover photo as last read from the working INI; read again after
    // every change of the slots, so the cover's Delete follows the cover.
    QString CoverPhoto;

    QWidget *pnDrawBack1 = nullptr, *pnDraw1 = nullptr;
    ClickPanel *pnDrawBtn1 = nullptr;
    QLabel *lblDraw1 = nullptr, *imgArrow1 = nullptr, *imgArrow2 = nullptr;
    std::unique_ptr<TThumbBrowser> ThumbBrowser;
    QTreeView *tvShell = nullptr;
    QListView *lvThumbnails = nullptr;
    QFileSystemModel *shellFolders = nullptr;
    QFrame *pnThumbDsp = nullptr;
    QLabel *Image = nullptr;
    QTimer *tmrC = nullptr;
    QLabel *sbInformPanel0 = nullptr;
    std::array<ImageBox *, 12> imgPgAdd{};
    std::array<QWidget *, 12> pnAddImage{};
    std::array<QLabel *, 12> lblPgNum{};
    ImageBox *imgCvAdd1 = nullptr;
    ClickPanel *btnSelectImageAdd2 = nullptr, *btnSelectImageDelete2 = nullptr;
    ClickPanel *btnSelectImageAdd1 = nullptr, *btnSelectImageDelete1 = nullptr;
    QLabel *imgSelectImageAdd2 = nullptr, *imgSelectImageDelete2 = nullptr;
    QLabel *imgSelectImageAdd1 = nullptr, *imgSelectImageDelete1 = nullptr;

signals:
    // The browser's caption bar was clicked.
    void ExplorerClicked();

protected:
    // The slots take the drops of thumbnails dragged from the list.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *BuildBrowser(QWidget *parent);
    QWidget *BuildPageSlots(QWidget *parent);
    QWidget *BuildCoverSlot(QWidget *parent);
    // A picture of the album's interface set; an empty one when missing.
    QImage interfacePicture(const char *key) const;
    // The parent of the step's error boxes.
    QWidget *errorParent() const;
    void setUpTree();
    void setUpList();
    void makeOverlay();
    // A picture button of the slot areas, added to buttons.
    ClickPanel *pictureButton(QWidget *area, const char *name, const char *picture, QLabel *&label);

    PhotoStepHost &m_host;
    QStatusBar &m_statusBar;
    // The list's, the overlay's and the tree's events.
    QObject *m_events = nullptr;
    bool m_thumbSelected = false;
    int m_lastThumbIndex = 0;
    int m_previewClickState = 0;
};
