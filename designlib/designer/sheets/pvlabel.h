#pragma once

#include "designlib/designer/sheets/sheetview.h"
#include "designlib/objects/designhost.h"

#include <QList>
#include <QMenu>
#include <QPointer>

class TVLDesigner;
class TVLDesignerModel;

// The sheet navigator: the whole sheet of a designer at a glance, every
// label in its shape with its hole, the image of every label that has its
// own design, the designer's current label in red, and row numbers.  It
// makes a label the designer's current one (SelectLabel).
class TVLPvLabel : public TVLSheetView
{
    Q_OBJECT

public:
    explicit TVLPvLabel(QWidget *parent = nullptr, DesignerRevision revision = DesignerRevision::PhotoSheet);
    ~TVLPvLabel() override;

    DesignerRevision Revision() const { return m_revision; }

    // The designer whose sheet is shown; forgotten when it is freed.  A
    // label image the designer draws aside shows once it is drawn.
    TVLDesignerModel *Designer() const { return m_designer; }
    void SetDesigner(TVLDesignerModel *designer);
    void SetDesigner(TVLDesigner *designer);

    // The menu of the label commands, popped up where a label is clicked
    // with the right button (after the click made it ContextLabel).  Not
    // owned; one that is destroyed is dropped here.
    QMenu *PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(QMenu *menu) { m_popupMenu = menu; }

    // Releases of the mouse select labels; the hand cursor while true.
    bool AcceptLabelChange() const { return m_acceptLabelChange; }
    void SetAcceptLabelChange(bool value);

    // The designer's current label outlined in red (true); a navigator that
    // stands for one page among others (the album's page cells) marks none.
    bool ShowCurrentLabel() const { return m_showCurrentLabel; }
    void SetShowCurrentLabel(bool value);

    // Markers: on every label with a design of its own, and on the drop
    // target of a drag (copying, moving).  Stored, not repainted.
    const QImage &ContentImage() const { return m_contentImage; }
    void SetContentImage(const QImage &image) { m_contentImage = image; }
    const QImage &CopyImage() const { return m_copyImage; }
    void SetCopyImage(const QImage &image) { m_copyImage = image; }
    const QImage &MoveImage() const { return m_moveImage; }
    void SetMoveImage(const QImage &image) { m_moveImage = image; }

    // An empty A4 paper without labels that takes no label changes;
    // AfterLabelChange(-1).  Names, picture, hole and lists stay.
    void Clear();
    // The designer's sheet, picture and current label, shown afresh.
    void RefreshFromDesigner();
    // The record and picture of another navigator, repainted once.
    void Assign(const TVLPvLabel &source);
    // Makes label n (0 the common design) the designer's current label.
    // Nothing happens for a label off the sheet, for the current label, or
    // when the designer cannot store the label it leaves.
    void SelectLabel(int n);

    // Hit tests in pixels: the free-layout label (1-based, 0 for none)
    // from the shapes the last paint drew, and the label number (-1 none).
    int FreeLabelAtPoint(int x, int y) const;
    int LabelAtPoint(int x, int y) const;

    void Paint(Canvas &canvas) override;

    // Where a free-layout label was drawn, kept for the hit test.
    struct TVLMixPvLabelInfo
    {
        bool drawn = false;
        QString ShapeCode;
        int OffsetY = 0;
        int OffsetX = 0;
        int SheetPixelWidth = 0;
        int SheetPixelHeight = 0;
        Extended Scale = 0;
        Extended Left = 0, Top = 0, Width = 0, Height = 0, RoundWidth = 0, RoundHeight = 0;
    };
    const QList<TVLMixPvLabelInfo> &FreeLabelCache() const { return m_freeLabelCache; }

    // The state of the mouse gestures and label commands, -1 for none:
    // the label last pressed, the drop target and kind of a drag (1 move,
    // 2 copy), the label of the last right click, and the labels a Cut or
    // Copy remembers.
    int PressedLabel = -1;
    int DropTarget = -1;
    int DragKind = -1;
    int ContextLabel = -1;
    int CutSource = -1;
    int CopySource = -1;
    // One mark per grid label (entry k for label k + 1; none on a
    // free-layout sheet); photo-sheet program only.
    QList<bool> SelectionMarks;
    QList<bool> ClipboardMarks;
    // Sizes the mark lists to the grid shown, keeping what fits.
    void ResizeMarks();

    // --- mouse gestures and whole-label commands (pvlabelops.cpp)
    // The navigator's own mouse handlers, fed by its mouse events (x, y in
    // pixels of the control): a click makes a label current, Ctrl and Shift
    // mark labels, and a drag moves a label's design onto another label
    // (copies it when Ctrl is held at the last move).  The album's build
    // keeps no marks.
    void MouseDownHandler(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void MouseMoveHandler(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x, int y);
    void MouseUpHandler(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    // Commands on the label last right-clicked (ContextLabel), photo-sheet
    // program only.  Cut and Copy only remember the label (and the marked
    // labels); Paste transfers the designs.
    void CutLabel();
    void CopyLabel();
    void PasteLabel();
    // The current label's design onto every grid label; with ask, one
    // question first when another label has a design.
    void FillAllLabels(bool ask);
    // Always asks; forgets the design of ContextLabel or of every marked
    // label.
    void DeleteLabel();
    // More than one label marked.
    bool HasMultiSelection() const;
    bool HasMultiClipboard() const;
    // 1 clears SelectionMarks, 2 ClipboardMarks.
    void ClearMarks(int kind);

signals:
    void AfterLabelChange(TVLPvLabel *sender, int labelNo);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // One label's design going to another label.
    struct Transfer
    {
        int from = -1;
        int to = -1;
    };
    int markedCount(const QList<bool> &marks) const;
    void setMark(int label, bool value);
    void markRange(int from, int to);
    QList<Transfer> markedTransfers(const QList<bool> &marks, int first) const;
    void remember(int &source, int &other);
    bool photoCommands() const;
    bool askYes(std::uint32_t text);
    bool storeCurrent(bool toCurrentVersion);
    bool overwrites(const QList<Transfer> &plan, bool keepSource) const;
    QList<Transfer> transfer(QList<Transfer> plan, bool keepSource);
    // One label's design copied (or moved) by the designer; a copy that
    // should have happened and did not goes on missed.
    bool copyLabel(int from, int to, bool keepSource, QList<int> &missed);
    // The user is told of the labels copies missed, and why where a file
    // was the cause.
    void sayMissed(const QList<int> &missed);
    void settleCurrent(const QList<Transfer> &done, bool keepSource, int lead);
    void reloadCurrent();
    void drop(int pressed, int target);

    bool isCurrent(int label) const;
    bool isDropTarget(int label) const;
    bool isMarked(int label) const;
    // The image the designer holds for a label with a design; null if none
    // (or while it is drawn aside).
    QImage designImage(int label) const;
    void paintGrid(Canvas &canvas, const SheetFit &fit);
    void paintGridShapes(Canvas &canvas, const SheetFit &fit, const SheetGrid &grid);
    void paintRowNumbers(Canvas &canvas, const SheetFit &fit, const SheetGrid &grid);
    void paintFree(Canvas &canvas, const SheetFit &fit);
    void paintCommonFrame(Canvas &canvas, const SheetFit &fit);
    void applyMixEntryUpright(int n);

    DesignerRevision m_revision;
    QPointer<TVLDesignerModel> m_designer;
    QMetaObject::Connection m_imageReady;
    bool m_acceptLabelChange = true;
    bool m_showCurrentLabel = true;
    QImage m_contentImage;
    QImage m_copyImage;
    QImage m_moveImage;
    QList<TVLMixPvLabelInfo> m_freeLabelCache;
    QPointer<QMenu> m_popupMenu;
};
