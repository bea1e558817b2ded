#pragma once

#include <QList>
#include <QObject>
#include <cstdint>
#include <functional>
#include <initializer_list>

class ColorSelectPanel;
class DesignItem;
class QAction;
class QComboBox;
class QFontComboBox;
class QGridLayout;
class QMenu;
class QRadioButton;
class QToolButton;
class TfrmImageEdit;
class TVLCustomLabel;
class TVLDesigner;
class TVLGraphic;
class TVLImage;
enum class TObjectType : std::uint8_t;
struct PhotoFolders;

// What the photo and object commands need of the window around them.
class EditPanelHost
{
public:
    // The design surface whose selection the commands change.
    virtual TVLDesigner &Designer() const = 0;
    // The window's command of that name (its menus and tool bars carry it).
    virtual QAction *Action(const QString &name) const = 0;
    // The temporary folder the photo editor works in, the documents folder
    // its "저장" starts in.
    virtual const PhotoFolders &Folders() const = 0;

protected:
    ~EditPanelHost() = default;
};

// The photo and object section of the tool pane (npgEditPhoto, "사진인쇄관련
// 편집") and the commands on the designer's selection it and the window's
// menus run: editing, order, groups, lock, fit and alignment of objects; the
// text's face, size, style and alignment; colours; the photo editor, turns,
// flips and saving a picture; the objects' pop-up menu.  After every change
// of the selection the panel switches each command on exactly where it acts.
class TEditPanel : public QObject
{
    Q_OBJECT

public:
    // window: the owner of the commands' dialogs and message boxes.
    TEditPanel(EditPanelHost &host, QWidget &window);

    // The section's page with its controls, made once; the caller places it
    // (editpanelform.cpp).
    QWidget *BuildPage();
    // The objects' pop-up menu, made once and given to the designer.
    QMenu *BuildObjectPopup();
    // The window's commands tied to this panel's handlers.
    void BindActions();

    // --- what the commands' states show (editpanelstates.cpp)
    // After every change of the designer's selection.
    void ShowSelection(const QList<DesignItem> &objects, int count);
    void EnableImageActions(bool on);
    void EnableFontActions(bool on);
    // The alignment buttons and commands for that many selected objects.
    void EnableAlignButtons(int count);
    // The kind name the properties item shows for the one selected object:
    // "화살표 " for a line with heads, "둥근사각형 " for a rounded rectangle,
    // else the object's own; "" unless exactly one object is selected.
    QString SelectedObjectKindName() const;
    // Before the objects' pop-up opens.
    void PMObjectPopup();

    // --- editing, order, groups and alignment (editpanelcommands.cpp)
    void EditCancelCmdExecute();
    void EditCutCmdExecute();
    void EditCopyCmdExecute();
    void EditPasteCmdExecute();
    void EditDeleteCmdExecute();
    void EditSelectAllCmdExecute();
    void EditPropertyCmdExecute();
    // The one selected text edited in place.
    void U1Click();
    void EditInsertSymbolCmdExecute();
    void tbBringToFrontClick();
    void tbSendToBackClick();
    void tbObjBindClick();
    void tbObjReleaseClick();
    void ObjLockCmdExecute();
    void tbObjAdjustCenterClick();
    void tbObjSameLabelClick();
    // The alignment buttons (Tags 95..102) and menu items (the codes).
    void tbObjHorzLeftClick(QObject *sender);

    // --- text and colour (editpaneltext.cpp)
    // sender Tag 1 the font name, 2 the size, anything else the style buttons.
    void FontNameCmdExecute(QObject *sender);
    // Horizontal: 0 left, 1 centre, 2 right; vertical: 0 top, 1 centre, 2 bottom.
    void FontHArCmdExecute(int which);
    void FontVArCmdExecute(int which);
    void radTranClick();
    void radLineClick();
    void pnColorSelectColorChange();
    // The colour panel is on while the target it colours is.
    void UpdateColourPanel();

    // --- pictures (editpanelpicture.cpp)
    void ImageEditCmdExecute();
    void ImageSaveFileCmdExecute();
    // sender Tag 50 horizontal, 51 vertical.
    void ImageVFlipCmdExecute(QObject *sender);
    // sender Tag 63 clockwise, 64 counter-clockwise.
    void Image90CWCmdExecute(QObject *sender);
    // The photo editor's undo depth.
    void SetMaxImageUndoLevel(int levels) { m_maxImageUndoLevel = levels; }
    int MaxImageUndoLevel() const { return m_maxImageUndoLevel; }
    // The photo editor before it runs (modal or quick); tests use it.
    static void SetImageEditHook(std::function<void(TfrmImageEdit &)> hook);

    // Components the code addresses (objectNames as the fields).
    QWidget *npgEditPhoto = nullptr;
    QFontComboBox *CBFontName = nullptr;
    QComboBox *CBFontSize = nullptr;
    QRadioButton *radFont = nullptr, *radLine = nullptr, *radFill = nullptr;
    QToolButton *radTran = nullptr;
    ColorSelectPanel *pnColorSelect = nullptr;
    QMenu *pmObject = nullptr;

private:
    using Command = void (TEditPanel::*)();
    // --- the page (editpanelform.cpp)
    QWidget *buildObjectGroup(QWidget *page);
    void addAlignButtons(QWidget *box, QGridLayout *grid);
    QWidget *buildFontGroup(QWidget *page);
    void addFontBoxes(QWidget *box, QGridLayout *grid);
    void addFontStyleButtons(QWidget *box, QGridLayout *grid);
    void addTextAlignButtons(QWidget *box, QGridLayout *grid);
    QWidget *buildColourGroup(QWidget *page);
    QAction *addMenuCommand(QMenu *menu, const char *name, const QString &text, Command command);
    void addObjectAlignMenu();
    // A pop-up item that runs a window command is on exactly with it.
    void followAction(QAction *item, const char *command);
    void bindCommand(const char *actionName, Command command);
    void bindSenderCommands();
    // Runs a command; an error it leaves unhandled ends in the error box.
    void guarded(const std::function<void()> &command);

    // --- states (editpanelstates.cpp)
    QAction *action(const char *name) const;
    QToolButton *tool(const char *name) const;
    void enableActions(std::initializer_list<const char *> names, bool on);
    void enableToolButtons(std::initializer_list<const char *> names, bool on);
    void showObjectSelection(const QList<DesignItem> &objects, int count, TVLGraphic *first,
                             bool fontToolsOn);
    void enableObjectCommands(int count, TVLGraphic *first);
    void enableColourTargets(TObjectType kind);
    void showLabelFont(TVLCustomLabel *label, TObjectType kind, bool fontToolsOn);
    void showLabelAlignment(const TVLCustomLabel &label);
    void showEmptySelection(const QList<DesignItem> &objects, int count, bool fontToolsOn);
    void switchFontToolsOff();

    // --- the selection (editpanelcommands.cpp)
    // The first selected design object; null when nothing or a group comes first.
    TVLGraphic *firstObject() const;
    QList<TVLGraphic *> otherObjects() const;
    void assignToOthers(TVLGraphic *first, int flags, bool (*takes)(const TVLGraphic *));

    // --- pictures (editpanelpicture.cpp)
    bool quickPictureCommand(TVLImage &image, int code);
    // quarterTurn: the box turns with the picture instead of fitting it.
    bool loadEditedPicture(TVLImage &image, const QString &resultFile, bool quarterTurn = false);

    EditPanelHost &m_host;
    QWidget &m_window;
    int m_maxImageUndoLevel = 50;
    // True while the font tools show a text's attributes, not the user's choice.
    bool m_showingFont = false;
};
