#pragma once

#include "platform/graphics/canvasrecords.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <array>
#include <memory>

class ClickPanel;
class DesignItem;
class ColorSelectPanel;
class QAction;
class QComboBox;
class QFontComboBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QToolBar;
class QWidget;
class ShapeFrame;
class TVLDesigner;
class TVLGraphic;
class TVLDesignerModel;
class TVLPvLabel;
class TVLPvSheet;
class TVLRuler;

// What the design step asks of the window around it.
class DesignStepHost
{
public:
    // A command of the window by name; null for one it does not have.
    virtual QAction *Action(const QString &name) const = 0;
    // A picture the working INI's [IMAGE] names; an empty one when missing.
    virtual QImage InterfacePicture(const QString &key) const = 0;
    // The working INI's folder and the folder of the frame templates.
    virtual QString AlbumFolder() const = 0;
    virtual QString TemplateFolder() const = 0;
    // Either designer's modified state changed: the save command follows it.
    virtual void DesignModified(bool modified) = 0;
    // The album and cell sheets set afresh and given to the designers.
    virtual void LayOutSheets() = 0;
    // Every cell takes its page's picture again.
    virtual void RefreshPageThumbnails() = 0;
    // True while the print step holds the page designer: its pages turned
    // and lying landscape for the print, pictures no cell may show.
    virtual bool PrintStepShown() const = 0;
    // Every cell frame black.
    virtual void ClearCellMarks() = 0;
    virtual void EnableFontActions(bool on) = 0;

protected:
    ~DesignStepHost() = default;
};

// Step 3, designing: the page and cover designers with their rulers and
// sheets, the cover navigator, the twelve page cells (each the one label of
// an invisible designer of its own), the font row, the frame picker, and
// the page frames that cut, copy, paste and delete carry in the working
// INI's [Frame].
class TAlbumDesignStep : public QObject
{
    Q_OBJECT

public:
    explicit TAlbumDesignStep(DesignStepHost &host);
    ~TAlbumDesignStep() override;

    // The step's page ("tbStep3"), built once.
    QWidget *BuildPage();

    // The page or cover designer whose tab is shown; null with neither.
    TVLDesigner *ActiveDesigner() const;
    // The twelve cell designers (k = 1..12) and the sheet they show.
    TVLDesignerModel *PageThumbDesigner(int k) const;
    TVLPvSheet *ThumbSheet() const { return m_thumbSheet.get(); }
    // The cell designers and their sheet made afresh; BindCells gives them
    // to the cells.
    void MakeThumbDesigners();
    void BindCells();
    // The cells let go of their designers (before these are replaced).
    void ReleaseCells();
    // The cells let go of their designers, and these go (the window closes).
    void FreeThumbDesigners();
    void RefreshNavigators();
    // The designers' layout, shared clipboard and events, the navigators
    // and cells bound to them.
    void SetUpDesigners(const std::shared_ptr<QByteArray> &clipboard);
    // Every designer one design per label, as the album's files hold them.
    void SetPerLabelLayout();

    // --- the slide of the page cells (designstepslide.cpp)
    // True while the cells are slid down and the cover designer shows.
    bool CoverShown() const;
    // The cover designer with the cells slid down, or the page designer
    // with the cells up.
    void ShowCoverDesigner(bool cover);
    void pnDrawBtn2Click();

    // --- page cells and designer events (designstepcells.cpp)
    void vlPgDesignerAfterUndoInfoChange(int count);
    void vlCvDesignerAfterUndoInfoChange(int count);
    void vlPgDesignerChangeModified();
    void vlCvDesignerChangeModified();
    void vlPgDesignerAfterSelectedChange(const QList<DesignItem> &objects, int count);
    // The other designer is shown: the commands take its undo steps and
    // its selection, as they act on it.
    void ShownDesignerChanged();
    void VLPvLbl1Click(int tag);
    void pnColorSelectColorChange();
    void InsertObjectAt(int left, int top, int right, int bottom);
    void ShowFontState(const CanvasFont &font);
    // The font row and the colour panel as the first selected object of
    // the shown designer reads now (after an undo gave it back its font).
    void ShowSelectionFont(TVLDesigner &designer);
    // The step as the window starts: its slide handle's pictures, the font
    // colour off, cell 1 marked and label 1 current, the frame picker
    // closed, files taken by drops.
    void ShowAtStart();
    // The page label being edited, 1 when the step is entered.
    int CurrentLabel() const { return m_currentLabel; }
    void SelectFirstLabel();

    // --- the cells' pictures (designstepcellpictures.cpp)
    // The page designer's label-picture box for cells of this box: its
    // label pictures come out the size of the cells' label.
    QSize PagePictureBox(const QSize &cellBox) const;
    // A page's picture as its cell shows it: the size of the cell's label.
    QImage CellPicture(int page, const QImage &pagePicture) const;
    // The cells' pictures copied again after their designers drew them.
    void RestoreCellPictures();
    // Every cell takes its page's picture again.
    void RefreshCells();

    // --- the frame picker (designstepframes.cpp)
    void VLFrameCmdExecute();
    void btnCloseDspClick();
    void LoadFrameList();
    void lstSelectFrameItemSelected(int nIndex);
    // The bitmaps of the folder whose ".wmf" and "_.wmf" both lie beside
    // them, by name.
    static QStringList CompleteFrameBitmaps(const QString &folder);

    // --- undo, cut, copy, paste and delete with the page's frame entries
    // (designstepclipboard.cpp).  [Frame] of the working INI names, per
    // page label, the frame the label shows.
    void EditCancelCmdExecute();
    void EditCutCmdExecute();
    void EditCopyCmdExecute();
    void EditPasteCmdExecute();
    void EditDeleteCmdExecute();
    // The page designer's key, before the designer acts on it.
    void vlPgDesignerKeyDown(int key, Qt::KeyboardModifiers modifiers);
    // The [Frame] name of the frame the clipboard holds; "" for none.
    const QString &FrameClip() const { return m_frameClip; }
    void ForgetFrameClip() { m_frameClip.clear(); }

    // Components the code addresses (objectNames as the fields).
    QStackedWidget *pgDesigner = nullptr;
    QWidget *tbPageDesigner = nullptr, *tbCoverDesigner = nullptr;
    TVLDesigner *vlPgDesigner = nullptr, *vlCvDesigner = nullptr;
    TVLRuler *vlPgRulerTop = nullptr, *vlPgRulerLeft = nullptr, *vlCvRulerTop = nullptr,
             *vlCvRulerLeft = nullptr;
    TVLPvSheet *shtPreAb = nullptr, *shtPreCv = nullptr;
    TVLPvLabel *vlPgPvLbl = nullptr, *vlCvPvLbl = nullptr;
    std::array<TVLPvLabel *, 12> VLPvLbl{};
    std::array<ShapeFrame *, 12> shpLbl{};
    QWidget *pnDrawBack2 = nullptr, *pnDraw2 = nullptr;
    ClickPanel *pnDrawBtn2 = nullptr;
    QLabel *lblDrawBtn2 = nullptr, *imgArrow3 = nullptr, *imgArrow4 = nullptr;
    QWidget *pnAlbumFrame = nullptr;
    QListWidget *lstSelectFrame = nullptr;
    QPushButton *btnCloseDsp = nullptr;
    QFontComboBox *CBFontName = nullptr;
    QComboBox *CBFontSize = nullptr;
    ColorSelectPanel *pnColorSelect = nullptr;

protected:
    // Keeps the slide as large as its back (designstepslide.cpp).
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // --- the page (designstepform.cpp)
    QHBoxLayout *buildFontRow(QWidget *page);
    QToolBar *buildDesignBar(QWidget *page);
    QWidget *buildDesigners(QWidget *page);
    QWidget *buildCoverColumn(QWidget *page);
    QWidget *buildDesignerTab(const char *name, TVLDesigner *&designer, TVLRuler *&top, TVLRuler *&left,
                              TVLPvSheet *&sheet, const char *sheetName);
    QWidget *buildPageCells(QWidget *parent);
    void bindDesignerEvents();
    // The frame picker inside pnAlbumFrame (designstepframes.cpp).
    void buildFramePicker();
    // The designer area changed width with the frame picker.
    void frameAreaResized();

    // --- cell helpers (designstepcells.cpp)
    // An action's enabled state, set only when it differs; none for a
    // command the window does not have.
    void setActionEnabled(const char *name, bool on);
    // The cell of the page designer's current label takes its picture.
    void updateCell();
    // The cell of the page on the label takes the page designer's picture
    // of it (designstepcellpictures.cpp).
    void showPageInCell(int label);
    // False while the print step holds the page designer: the cells keep
    // the pages as designed, whatever the way back meets.
    bool cellsFollowPages() const;
    // The font row and the colour panel for the first selected object.
    void showFont(const TVLGraphic *first);
    // After a designer's undo list changed from last to count steps.
    void followUndo(TVLDesigner &designer, int &last, int count);
    void designerModifiedChanged(TVLDesigner &designer, TVLPvLabel &navigator, bool cells);

    // --- frame entry helpers (designstepclipboard.cpp)
    // Before a copy or cut on the designer: the frame clip takes the
    // label's frame when the first item is a frame, else nothing; a cut of
    // a frame empties the label's entry.
    void noteClipFrames(TVLDesigner &designer, bool cut);
    // Before the page designer's paste: a frame on the clipboard replaces
    // the label's frames.
    void replaceFrameForPaste();
    // Before the page designer's delete: the entry goes with its frame.
    void noteDeletedFrames();
    // The label's entry named after the frame it shows, or emptied.
    void syncFrameEntry();
    // The [Frame] name of a frame picture: the template folder's frame
    // whose metafiles hold these bytes; "" for none.
    QString frameNameOf(const QByteArray &picture) const;

    DesignStepHost &m_host;
    QWidget *m_page = nullptr;
    int m_currentLabel = 1;
    // The designers' undo steps as last told, to tell an undo from a new step.
    int m_pageUndoCount = 0;
    int m_coverUndoCount = 0;
    QString m_frameClip;
    // The frame picker's bitmaps in the list's order (file names).
    QStringList flstTemp;
    std::array<std::unique_ptr<TVLDesignerModel>, 12> m_pageThumbDesigners;
    std::unique_ptr<TVLPvSheet> m_thumbSheet;
};
