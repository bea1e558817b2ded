/*
 * Checks the window's desktop behaviour through the ShownWindowTest fixture, using its window w
 * and its prompter. The tests cover where the window opens and is restored, the About dialog, help
 * that cannot be opened, and the font button of a text's property dialog. Modal dialogs are driven
 * by a modal runner that shows each dialog and clicks its buttons with QTest, so the real widgets
 * handle the clicks.
 */
#include "appkit/about/about.h"
#include "appkit/common/urlopener.h"
#include "designlib/objects/labelkinds.h"
#include "shownwindow.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace {

class DesktopTest : public ShownWindowTest
{
protected:
    // Resets the URL opener hook, whose lambda in the help test captures that test's locals.
    ~DesktopTest() override { UrlOpener::setOpener(nullptr); }

    static QRect screenRoom() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

TEST_F(DesktopTest, TheWindowOpensOnTheScreenAndWhereItWasLeft)
{
    // The offscreen desktop is smaller than the window's own first size.
    EXPECT_TRUE(screenRoom().contains(w->frameGeometry()))
        << w->frameGeometry().width() << "x" << w->frameGeometry().height();

    // The window is placed here and closed, and a new window must open at exactly this place.
    const QRect left(40, 50, 520, 410);
    w->setGeometry(left);
    QCoreApplication::processEvents();
    ASSERT_TRUE(w->close());
    w = std::make_unique<TfrmPhotoEdit>(QStringList{});
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    EXPECT_EQ(w->geometry(), left);

    // A place remembered from a larger screen is brought onto this one.
    w->setGeometry(QRect(QPoint(3000, 2000), screenRoom().size() * 2));
    ASSERT_TRUE(w->close());
    w = std::make_unique<TfrmPhotoEdit>(QStringList{});
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    EXPECT_TRUE(screenRoom().contains(w->frameGeometry()));
}

TEST_F(DesktopTest, TheAboutWindowClosesByItsOwnButton)
{
    int result = -1;
    bool closed = false;
    // Shows the About dialog and presses its close button, recording whether that hid the dialog
    // and what result it set.
    DialogKit::setModalRunner([&](QDialog &dialog) {
        dialog.show();
        auto *close = dialog.findChild<QPushButton *>(QStringLiteral("btnClose"));
        EXPECT_TRUE(close);
        if (!close)
            return int(QDialog::Rejected);
        EXPECT_EQ(close->text(), QStringLiteral("닫기"));
        QTest::mouseClick(close, Qt::LeftButton);
        closed = !dialog.isVisible();
        result = dialog.result();
        return result;
    });
    w->findChild<QAction *>(QStringLiteral("Pelorin1"))->trigger();
    EXPECT_TRUE(closed);
    EXPECT_EQ(result, int(QDialog::Accepted));
}

TEST_F(DesktopTest, HelpThatCannotOpenSaysSoInABox)
{
    QList<QUrl> tried;
    // Every help URL fails to open, and each one tried is recorded.
    UrlOpener::setOpener([&](const QUrl &url) {
        tried.append(url);
        return false;
    });
    QAction *contents = w->Action(QStringLiteral("HelpContentsCmd"));
    ASSERT_TRUE(contents->isEnabled());
    contents->trigger();
    ASSERT_EQ(tried.size(), 1);
    ASSERT_EQ(prompts->calls().size(), 1);
    const ScriptedPrompter::Call &box = prompts->calls().first();
    EXPECT_EQ(box.owner, w.get());
    EXPECT_EQ(box.icon, Prompter::Icon::Error);
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("도움말을 열 수 없습니다."))) << box.text.toStdString();
    // The message names the file that could not be opened, in the platform's separator form.
    EXPECT_TRUE(box.text.contains(QDir::toNativeSeparators(tried.first().toLocalFile())));
}

// The text's property dialog through the real Qt font dialog: it opens on
// the text's own face and size, and OK there and in the property dialog
// leaves the text and the saved design as they were.
TEST_F(DesktopTest, TheFontButtonKeepsABoldItalicTextsFont)
{
    preparePaper(QStringLiteral("QX-4071"));
    // AddObject takes ownership of the label; the raw pointer is kept to set it up and check it
    // later.
    auto *label = static_cast<TVLLabel *>(m().AddObject(std::make_unique<TVLLabel>(&m())));
    label->SetObjectBounds(m().Sheet().LeftMM() + 2, m().Sheet().TopMM() + 2, 40, 10);
    label->SetCaption(QStringLiteral("굵은 기울임"));
    label->SetLabelNo(m().PageTag);
    // A text box as the designer draws one.
    label->SetAutoSize(false);
    label->SetWordWrap(true);
    CanvasFont font = label->Font();
    font.name = QStringLiteral("NanumGothic");
    font.size = 14;
    font.style = FontBold | FontItalic;
    label->SetFont(font);
    m().ClearSelection();
    m().SelectObject(label);
    // The saved bytes before the dialogs, compared with those after them to show nothing changed.
    const QByteArray before = savedBytes(QStringLiteral("font.dgi"));

    QString shownFamily, shownSize;
    QStringList dialogs;
    DialogKit::setModalRunner([&](QDialog &dialog) {
        dialogs.append(dialog.metaObject()->className());
        dialog.show();
        if (auto *fonts = qobject_cast<QFontDialog *>(&dialog)) {
            const QList<QLineEdit *> edits = fonts->findChildren<QLineEdit *>();
            // The first and third line edits of the Qt font dialog are read as the shown family
            // and size.
            shownFamily = edits.value(0)->text();
            shownSize = edits.value(2)->text();
            QTest::mouseClick(fonts->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        } else {
            // The font button opens the font dialog through this same runner, and OK then confirms
            // the property dialog.
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnFont")), Qt::LeftButton);
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btOk")), Qt::LeftButton);
        }
        return dialog.result();
    });
    w->Action(QStringLiteral("EditPropertyCmd"))->trigger();
    EXPECT_EQ(dialogs, QStringList({"TfrmLabelInfo", "QFontDialog"}));
    // Compared with the family Qt resolves for the requested name, since the face may be
    // substituted.
    EXPECT_EQ(shownFamily, QFontInfo(QFont(QStringLiteral("NanumGothic"))).family());
    EXPECT_EQ(shownSize, QStringLiteral("14"));
    EXPECT_EQ(label->Font(), font);
    const QByteArray after = savedBytes(QStringLiteral("font.dgi"));
    // -1 means there is no differing byte.
    EXPECT_EQ(firstDifference(before, after), -1);
}

} // namespace
