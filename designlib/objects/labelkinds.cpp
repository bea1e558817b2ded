#include "designlib/objects/labelkinds.h"

#include "designlib/objects/memobox.h"
#include "designlib/objects/textlabelhost.h"
#include "designlib/objects/texttable.h"

#include <QTextCursor>

namespace {

constexpr std::uint32_t kTextLabelKind = 13;
constexpr std::uint32_t kTextPlaceholder = 14;
constexpr std::uint32_t kTextMemoKind = 17;
// The editor reaches a little below the object, so its last line shows.
constexpr int kEditorExtraHeight = 5;

} // namespace

// --- in-place editing ---

TVLEditableLabel::TVLEditableLabel(DesignHost *owner) : TVLCustomLabel(owner)
{
    SetKindName(GetLanguageText(kTextLabelKind));
    SetCaption(GetLanguageText(kTextPlaceholder));
}

TVLEditableLabel::~TVLEditableLabel()
{
    // An editor still open goes with its object, silently.
    QObject::disconnect(m_changeConnection);
    QObject::disconnect(m_exitConnection);
    delete m_editor.data();
}

bool TVLEditableLabel::Edit(EditAction action)
{
    switch (action) {
    case EditAction::Create:
        return true;
    case EditAction::Properties:
        if (TextLabelHost *host = TextHost())
            host->editProperties(*this);
        return false;
    case EditAction::InPlace:
        if (TextLabelHost *host = TextHost())
            BeginInPlaceEdit(host->inPlaceEditorParent(), GetObjectBounds());
        return false;
    case EditAction::EndInPlace:
        EndInPlaceEdit();
        return false;
    }
    return false;
}

bool TVLEditableLabel::BeginInPlaceEdit(QWidget *parent, const QRect &pixelRect)
{
    if (!parent || m_editing || m_editor)
        return false;
    m_editing = true; // hides the object
    StyleChanged();
    TextLabelHost *host = TextHost();
    if (host) {
        host->hideHandlesOf(*this);
        // Copy and cut do nothing while the user types.
        host->setReadOnly(true);
    }
    m_editorOffset = pixelRect.topLeft() - QPoint(Left(), Top());

    auto *editor = new TVLMemoBox(parent); // parent-owned; this object deletes it early
    editor->hide();
    editor->setFont(EditorFont());
    m_editor = editor;
    m_changeConnection = QObject::connect(editor, &QPlainTextEdit::textChanged, [this] { memoChange(); });
    m_exitConnection = QObject::connect(editor, &TVLMemoBox::exited, [this, editor] { memoExit(editor); });

    editor->setPlainText(Caption()); // places the editor through memoChange
    PrepareEditor(*editor, pixelRect);
    editor->show();
    editor->setFocus();
    return true;
}

void TVLEditableLabel::PrepareEditor(TVLMemoBox &editor, const QRect &pixelRect)
{
    if (editor.toPlainText() == GetLanguageText(kTextPlaceholder) || editor.toPlainText() == u"입력")
        editor.selectAll(); // the first key typed replaces the placeholder
    else if (Caption().trimmed().isEmpty())
        editor.setGeometry(pixelRect);
}

int TVLEditableLabel::EditorExtraHeight() const
{
    return kEditorExtraHeight;
}

void TVLEditableLabel::placeEditor()
{
    if (m_editor)
        m_editor->setGeometry(Left() + m_editorOffset.x(), Top() + m_editorOffset.y(), Width(),
                              Height() + EditorExtraHeight());
}

void TVLEditableLabel::memoChange()
{
    if (!m_editor)
        return;
    // Emptied first, so the text counts as changed even when it is the same.
    SetCaption(QString());
    SetCaption(m_editor->toPlainText());
    placeEditor();
}

void TVLEditableLabel::EndInPlaceEdit()
{
    if (m_editing)
        memoExit(nullptr);
}

void TVLEditableLabel::memoExit(TVLMemoBox *editor)
{
    TextLabelHost *host = TextHost();
    if (host)
        host->setReadOnly(false);
    m_editing = false;
    StyleChanged();
    if (editor) {
        QObject::disconnect(m_changeConnection);
        QObject::disconnect(m_exitConnection);
        // Released once its focus event has been handled.
        editor->hide();
        editor->deleteLater();
        if (m_editor == editor)
            m_editor.clear();
    }
    if (host)
        host->showHandlesOf(*this);
    InPlaceEditEnded();
}

void TVLEditableLabel::InPlaceEditEnded()
{
    if (TextLabelHost *host = TextHost())
        host->renderCurrentLabelImage();
}

void TVLEditableLabel::PrintTo(TVLPDocument &document, Extended cellLeft, Extended cellTop,
                               Extended clipAdjustX, Extended clipAdjustY)
{
    PrintTextBox(document, cellLeft, cellTop, clipAdjustX, clipAdjustY, Caption());
}

// --- the kinds ---

TVLLabel::TVLLabel(DesignHost *owner) : TVLEditableLabel(owner)
{
    SetObjectType(TObjectType::otLabel);
}

TVLVLabel::TVLVLabel(DesignHost *owner) : TVLEditableLabel(owner)
{
    SetObjectType(TObjectType::otVLabel);
}

TVLMemo::TVLMemo(DesignHost *owner) : TVLCustomLabel(owner)
{
    SetObjectType(TObjectType::otMemo);
    SetKindName(GetLanguageText(kTextMemoKind));
    SetCaption(GetLanguageText(kTextPlaceholder));
}

void TVLMemo::PrintTo(TVLPDocument &, Extended, Extended, Extended, Extended)
{
    // A note is for the designer only: nothing of it reaches a page.
}
