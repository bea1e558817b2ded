/*
 * Tests how the text label kinds edit in place and which edit actions they accept, through a
 * TextTestHost that records what the labels ask of the host. Each in-place test builds an
 * EditFixture: a shown designer widget, a label on it, and a line edit that can take the focus.
 * The tests drive the editor by focus events and flushed deferred deletions, then check the
 * label's editing state, caption and handles, and the host's read-only flag, label image renders
 * and dialogs.
 */
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/memobox.h"
#include "designlib/objects/tests/textlabeltesthost.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTextCursor>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A designer widget with a new text label on it, edited in place, and
// another control of the program that can take the focus.
struct EditFixture
{
    // Members are built in declaration order and destroyed in reverse, so the label is built after
    // the host it points to and destroyed before it.
    QWidget designer;
    // A Qt child of the designer, so deleting the designer deletes it.
    QLineEdit *other = new QLineEdit(&designer);
    TextTestHost host;
    TVLLabel label{&host};

    EditFixture()
    {
        designer.resize(400, 300);
        other->setGeometry(300, 250, 80, 20);
        // Showing the designer and making it the active window lets setFocus move the focus and
        // deliver focus events; the focus checks and loseFocus rely on this.
        designer.show();
        QApplication::setActiveWindow(&designer);
        // Editors the label opens get this widget as their parent, as the first test checks.
        host.editorParent = &designer;
        label.SetObjectBounds(10, 10, 50, 10);
    }

    // The focus moves to the other control.
    void loseFocus(TVLMemoBox *)
    {
        // A mouse focus change to another control ends the edit, unlike the activation and popup
        // reasons in LendingTheFocusOutKeepsTheEditOpen.
        other->setFocus(Qt::MouseFocusReason);
        // The editor is released by deferred deletion, so pending DeferredDelete events are
        // flushed before callers test their QPointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

TEST(InPlaceEdit, NewLabelOpensWithThePlaceholderSelected)
{
    const QString placeholder = QString::fromUtf8("내용을 입력하세요");
    // The placeholder and any other caption are both selected whole, so the first key replaces the
    // whole caption.
    for (const QString &caption : {placeholder, QString::fromUtf8("입력")}) {
        EditFixture f;
        f.label.SetCaption(caption);
        // Edit with InPlace answers false even though it opens the editor.
        EXPECT_FALSE(f.label.Edit(EditAction::InPlace));
        TVLMemoBox *editor = f.label.InPlaceEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->parentWidget(), &f.designer);
        EXPECT_EQ(editor->textCursor().selectedText(), caption);
        EXPECT_TRUE(f.label.IsEditing());
        // While the edit is open the host is read-only and only this label's handles are hidden.
        EXPECT_TRUE(f.host.readOnly);
        EXPECT_EQ(f.host.hiddenHandles, QList<TVLGraphic *>{&f.label});
        // The editor covers the label's control box and is 5 pixels taller.
        EXPECT_EQ(editor->geometry(),
                  QRect(f.label.Left(), f.label.Top(), f.label.Width(), f.label.Height() + 5));

        // The first key typed replaces the placeholder.
        editor->textCursor().insertText(QStringLiteral("x"));
        EXPECT_EQ(f.label.Caption(), QStringLiteral("x"));
    }
}

TEST(InPlaceEdit, LineBreakGivesTwoDisplayLinesAndFocusLossEndsTheEdit)
{
    EditFixture f;
    f.label.SetCaption(QStringLiteral("ab"));
    ASSERT_TRUE(f.label.BeginInPlaceEdit(&f.designer, f.label.GetObjectBounds()));
    QPointer<TVLMemoBox> editor = f.label.InPlaceEditor();
    ASSERT_TRUE(editor);
    // Opened by BeginInPlaceEdit directly, nothing is selected, unlike the Edit path in the first
    // test.
    EXPECT_TRUE(editor->textCursor().selectedText().isEmpty());
    QTextCursor cursor = editor->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("\ncd"));
    EXPECT_EQ(f.label.Caption(), QStringLiteral("ab\ncd"));
    EXPECT_EQ(f.label.DisplayLines(), (QStringList{"ab", "cd"}));

    // Hidden while edited: the label paints nothing.
    const QImage hidden = paintObject(f.label, QSize(100, 40), {0, 0});
    // White at (2, 2) means the label drew nothing over the white background.
    EXPECT_EQ(hidden.pixel(2, 2), qRgb(255, 255, 255));

    // Ending the edit deletes the editor, clears read-only, shows the handles again and renders
    // the label image once.
    f.loseFocus(editor);
    EXPECT_FALSE(editor); // released
    EXPECT_FALSE(f.label.IsEditing());
    EXPECT_FALSE(f.host.readOnly);
    EXPECT_EQ(f.host.shownHandles, QList<TVLGraphic *>{&f.label});
    EXPECT_EQ(f.host.labelImageRenders, 1);
    EXPECT_EQ(f.label.Caption(), QStringLiteral("ab\ncd"));
}

TEST(InPlaceEdit, LendingTheFocusOutKeepsTheEditOpen)
{
    EditFixture f;
    ASSERT_TRUE(f.label.BeginInPlaceEdit(&f.designer, f.label.GetObjectBounds()));
    QPointer<TVLMemoBox> editor = f.label.InPlaceEditor();
    ASSERT_TRUE(editor);
    ASSERT_TRUE(editor->hasFocus());
    // Another window, or the editor's own context menu, takes the focus
    // for a while: what the user pastes from the menu must still arrive.
    for (Qt::FocusReason reason : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        // Each reason goes straight to the editor; flushing deletions afterwards makes any
        // scheduled release show in the QPointer.
        QFocusEvent out(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(editor, &out);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(editor) << reason;
        EXPECT_TRUE(f.label.IsEditing()) << reason;
    }
    editor->insertPlainText(QStringLiteral("pasted"));
    EXPECT_EQ(f.label.Caption(), QStringLiteral("pasted"));
    f.loseFocus(editor);
    EXPECT_FALSE(editor);
    EXPECT_FALSE(f.label.IsEditing());
}

TEST(InPlaceEdit, EndActionOnlyActsOnAnOpenEdit)
{
    EditFixture f;
    EXPECT_TRUE(f.label.Edit(EditAction::Create));
    // With no edit open, EndInPlace answers false and renders nothing and shows no handles.
    EXPECT_FALSE(f.label.Edit(EditAction::EndInPlace));
    EXPECT_EQ(f.host.labelImageRenders, 0);
    EXPECT_TRUE(f.host.shownHandles.isEmpty());

    // Ending by the action shows the label; the editor goes on focus loss.
    f.label.Edit(EditAction::InPlace);
    QPointer<TVLMemoBox> editor = f.label.InPlaceEditor();
    ASSERT_TRUE(editor);
    // EndInPlace ends the editing state and read-only mode but the editor lives on until a real
    // focus loss.
    f.label.Edit(EditAction::EndInPlace);
    EXPECT_FALSE(f.label.IsEditing());
    EXPECT_FALSE(f.host.readOnly);
    EXPECT_TRUE(editor);
    f.loseFocus(editor);
    EXPECT_FALSE(editor);
}

TEST(InPlaceEdit, FreeingTheLabelFreesAnOpenEditor)
{
    QWidget designer;
    TextTestHost host;
    QPointer<TVLMemoBox> editor;
    {
        TVLVLabel label(&host);
        // A caption of blanks lays the editor over the rectangle given.
        label.SetCaption(QStringLiteral("  "));
        ASSERT_TRUE(label.BeginInPlaceEdit(&designer, QRect(5, 5, 60, 20)));
        editor = label.InPlaceEditor();
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->geometry(), QRect(5, 5, 60, 20));
        // One edit at a time.
        EXPECT_FALSE(label.BeginInPlaceEdit(&designer, QRect(5, 5, 60, 20)));
    }
    // No deferred deletions were flushed, so the label's destructor deleted the editor itself.
    EXPECT_FALSE(editor);
}

TEST(LabelKinds, KindsAndTheirEditActions)
{
    TextTestHost host;
    TVLLabel label(&host);
    TVLVLabel vlabel(&host);
    TVLMemo memo(&host);
    EXPECT_EQ(label.ObjectType(), TObjectType::otLabel);
    EXPECT_EQ(vlabel.ObjectType(), TObjectType::otVLabel);
    EXPECT_EQ(memo.ObjectType(), TObjectType::otMemo);
    EXPECT_EQ(label.KindName(), QString::fromUtf8("문자열"));
    EXPECT_EQ(vlabel.KindName(), QString::fromUtf8("문자열"));
    EXPECT_EQ(memo.KindName(), QString::fromUtf8("메모"));
    // A new memo's caption is the same text the first test uses as its placeholder.
    EXPECT_EQ(memo.Caption(), QString::fromUtf8("내용을 입력하세요"));
    EXPECT_EQ(label.GetFontName(), QString::fromUtf8("굴림"));
    EXPECT_EQ(label.GetFontSize(), 10);

    // The property dialog's answer is not passed on.
    host.dialogAnswer = true;
    // The dialog answers true, yet Edit with Properties answers false after showing exactly one
    // dialog.
    EXPECT_FALSE(label.Edit(EditAction::Properties));
    EXPECT_EQ(host.dialogs, 1);
    // A note opens nothing.
    EXPECT_TRUE(memo.Edit(EditAction::Properties));
    EXPECT_TRUE(memo.Edit(EditAction::InPlace));
    EXPECT_EQ(host.dialogs, 1);
}
