#pragma once

#include "designlib/objects/objecttype.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QWidget>
#include <functional>

class DesignItem;
class QAction;
class QComboBox;
class QFontComboBox;
class QMenu;
class TfrmEditImage;
class TVLDesigner;
class TVLImage;

// The designers' zoom ends, in per cent: the zoom commands stay disabled
// there.
constexpr int kDesignZoomMin = 40;
constexpr int kDesignZoomMax = 400;

// The alignment code of an alignment command's or popup item's tag.
int AlignCodeOfTag(int tag);

// The album's settings the editing commands read, asked afresh for each
// command: the settings window may change them at any time.
struct DesignCommandSettings
{
    QString tempDir, documentsDir;
    // The folder of the label-making product's picture module.
    QString resourceModule;
    QString clipArtFolder;
    int clipArtDirGubun = 2;
    int maxImageUndoLevel = 50;
};

// What the editing commands ask of the window that holds them.
class DesignCommandsHost
{
public:
    virtual ~DesignCommandsHost() = default;
    // The parent of the commands' boxes, dialogs and pop-ups; the font
    // style buttons are found on it.
    virtual QWidget &CommandWindow() = 0;
    // The page or cover designer whose tab is shown; null with neither.
    virtual TVLDesigner *ShownDesigner() const = 0;
    virtual TVLDesigner &PageDesigner() const = 0;
    virtual TVLDesigner &CoverDesigner() const = 0;
    // One of the window's actions by name; null for none.
    virtual QAction *CommandAction(const QString &name) const = 0;
    virtual QFontComboBox &FontNameBox() const = 0;
    virtual QComboBox &FontSizeBox() const = 0;
    // True while an album is open (it has a file name).
    virtual bool AlbumOpen() const = 0;
    virtual bool DesignStepShown() const = 0;
    virtual DesignCommandSettings CommandSettings() const = 0;
    // The settings window on its clip-art page.
    virtual void AskClipArtFolder() = 0;
    // An object of the shown designer's drawing kind made in this pixel box.
    virtual void InsertObjectIn(int left, int top, int right, int bottom) = 0;
    // The page cells show the page designer's labels again.
    virtual void PagesChanged() = 0;
    // The sheets laid out again for the shown designer's new zoom.
    virtual void DesignerZoomed() = 0;
};

// The design step's editing commands on the shown designer's selection:
// inserting, the photo commands, the font tools, arranging, properties,
// zoom, clip files and the designers' pop-up menus.  The window builds the
// menus and tool bars; BindActions ties its actions to these commands.
class TAlbumDesignCommands : public QObject
{
    Q_OBJECT

public:
    explicit TAlbumDesignCommands(DesignCommandsHost &host);
    ~TAlbumDesignCommands() override;

    // The window's actions run these commands.
    void BindActions();
    // The designers' events and the font tools, once both are made.
    void BindDesigners();
    // The object and designer pop-ups of both designers.
    void BuildPopups();

    // --- action states, zoom (designcommands.cpp)
    void EnableEditActions(bool on);
    void EnableImageActions(bool on);
    void EnableFontActions(bool on);
    QString GetSelectedKindName() const;
    void ViewZoutCmdExecute();
    void ViewZinCmdExecute();
    void ViewZrealCmdExecute();
    // Either designer's copy or cut: there is something to paste.
    void vlPgDesignerChangeClipboard();
    void vlCvDesignerChangeClipboard();

    // --- insert (designcommandsinsert.cpp)
    void DrawToolSelected(int tag);
    // A drawing type the designer set itself: photo and word art are
    // inserted at once.
    void vlPgDesignerAfterDrawObjectTypeChange(TObjectType objectType);
    void vlCvDesignerAfterDrawObjectTypeChange(TObjectType objectType);
    void vlPgDesignerDropFiles(const QString &fileName);
    void vlCvDesignerDropFiles(const QString &fileName);
    // False while a drawing kind the designer set itself is inserted.
    bool ToolSelectEnabled() const { return m_toolSelectEnabled; }

    // --- photo commands (designcommandspicture.cpp)
    void ImageEditCmdExecute();
    void ImageSaveFileCmdExecute();
    void ImageVFlipCmdExecute(int tag);
    void Image90CWCmdExecute(int tag);
    // The object pop-up's "이미지 편집" item for the active designer's
    // selection: shown for one photo or clip art; a GIF photo's is disabled
    // with the licence hint.
    void ShowImageEditItem(QAction *item) const;
    // Runs on the photo editor before it is shown or its command run;
    // tests use it.
    std::function<void(TfrmEditImage &)> PictureEditHook;

    // --- font tools (designcommandstext.cpp)
    void FontNameCmdExecute(int tag);
    // A key typed into the font size box; set to null when it is dropped.
    void CBFontSizeKeyPress(QChar &key);
    // The size of the first selected text or barcode, as the size box
    // shows it; "" without one.
    QString selectedFontSize() const;

    // --- properties, text editing, fit and centre, rulers
    // (designcommandsobject.cpp)
    void EditPropertyCmdExecute();
    void U1Click();
    void ObjSameLabelExecute();
    void objAdjustCenterExecute();
    // sender: the menu item whose check mark toggles; none does nothing.
    void ViewRulerCmdExecute(QAction *sender);

    // --- z-order, grouping, alignment and locking (designcommandsarrange.cpp)
    void BringToFrontCmdExecute();
    void SendToBackCmdExecute();
    void ObjBindCmdExecute();
    void ObjReleaseCmdExecute();
    // tag: 11..14, 21..24 or the popup's 95..102 for the same codes.
    void AlignObjHorzLeftExecute(int tag);
    void ObjLockCmdExecute();

    // --- clip files (designcommandsclipfiles.cpp)
    void FileFileToClipExecute();
    void FileClipToFileExecute();

    // --- the designers' pop-up menus (designcommandspopups.cpp)
    void PMDesignerPopup();
    void PMObjectPopup();
    QMenu *PMDesigner = nullptr, *PMObject = nullptr;
    // One row of a pop-up's table.
    struct PopupRow;

private:
    QWidget *window() const;
    TVLDesigner *ActiveDesigner() const;
    QAction *Action(const QString &name) const;
    // An action's enabled state, set only when it differs; none for a
    // command the window does not have.
    void setActionEnabled(const char *name, bool on);
    // The font style buttons live on the window, not under this object.
    template <typename T> T findChild(const QString &name) const;

    void bindFontTools();
    void afterDrawObjectTypeChange(TObjectType objectType);
    void designerDropFiles(TVLDesigner &designer, const QString &fileName);
    // The active designer's first selected item when it is a picture object.
    TVLImage *firstSelectedPicture() const;
    // The editor's result file into the picture; swapped: the box's width
    // and height change places about its top-left corner.
    bool loadEditResult(TVLDesigner &designer, TVLImage &image, const QString &result, bool swapped);
    // After a change of the shown designer: the cells follow the page
    // designer's.
    void refreshCellsOf(const TVLDesigner *designer);
    void addPopupRow(QMenu *menu, const PopupRow &row);
    void buildObjectPopup();
    void buildDesignerPopup();

    DesignCommandsHost &m_host;
    // The window's font boxes, taken when the designers are bound.
    QFontComboBox *CBFontName = nullptr;
    QComboBox *CBFontSize = nullptr;
    bool m_toolSelectEnabled = true;
};

template <typename T> T TAlbumDesignCommands::findChild(const QString &name) const
{
    return m_host.CommandWindow().findChild<T>(name);
}
