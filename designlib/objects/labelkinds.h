#pragma once

#include "designlib/objects/memobox.h"
#include "designlib/objects/textlabel.h"

#include <QMetaObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

class QWidget;

// A text object the user edits in place: while the edit is open the
// object is hidden and a TVLMemoBox lies over it on the designer's widget,
// its text going straight into the Caption.  The edit ends when the editor
// loses the focus.
class TVLEditableLabel : public TVLCustomLabel
{
public:
    explicit TVLEditableLabel(DesignHost *owner = nullptr);
    ~TVLEditableLabel() override;

    // Action 1 nothing (true); 2 the property dialog; 3 the in-place editor
    // on the designer's widget; 4 ends an open edit.  Only 1 answers true.
    bool Edit(EditAction action) override;
    void PrintTo(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended clipAdjustX,
                 Extended clipAdjustY) override;

    // Opens the editor on parent over pixelRect, the object's rectangle in
    // parent's coordinates.  False when an edit is already open or there is
    // no parent.
    bool BeginInPlaceEdit(QWidget *parent, const QRect &pixelRect);
    // Ends the edit state and shows the object; the editor itself goes
    // when it loses the focus.  Nothing when no edit is open.
    void EndInPlaceEdit();
    bool IsEditing() const { return m_editing; }
    TVLMemoBox *InPlaceEditor() const { return m_editor; }

protected:
    bool Hidden() const override { return m_editing; }
    // How a kind's edit looks and ends: the editor's font (by default the
    // one the object was last drawn with, at its zoomed size), how far it
    // reaches below the object, what is prepared once the text is in, and
    // what follows when the object shows again.
    virtual QFont EditorFont() const { return CanvasQtFont(); }
    virtual int EditorExtraHeight() const;
    virtual void PrepareEditor(TVLMemoBox &editor, const QRect &pixelRect);
    virtual void InPlaceEditEnded();

private:
    void memoChange();
    void memoExit(TVLMemoBox *editor);
    void placeEditor();

    bool m_editing = false;
    QPointer<TVLMemoBox> m_editor;
    QMetaObject::Connection m_changeConnection;
    QMetaObject::Connection m_exitConnection;
    // Editor position less the object's pixel position.
    QPoint m_editorOffset;
};

// The plain text label.
class TVLLabel : public TVLEditableLabel
{
public:
    explicit TVLLabel(DesignHost *owner = nullptr);
};

// The vertical text label: behaves as the text label; only its kind (and
// so its design-file record) differs.
class TVLVLabel : public TVLEditableLabel
{
public:
    explicit TVLVLabel(DesignHost *owner = nullptr);
};

// A design note: shown on the designer and in label images, never printed,
// and not edited (every Edit action answers true and does nothing).
class TVLMemo : public TVLCustomLabel
{
public:
    explicit TVLMemo(DesignHost *owner = nullptr);

    void PrintTo(TVLPDocument &document, Extended cellLeft, Extended cellTop, Extended clipAdjustX,
                 Extended clipAdjustY) override;
};
