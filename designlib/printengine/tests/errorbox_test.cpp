/*
 * Checks that VLPShowError builds its text as the class name, " Error...", two carriage returns
 * and the message, and shows it as an information box with an OK button. A widget's owner is the
 * window holding it; a bare name has no owner.
 */
#include "designlib/printengine/errorbox.h"

#include "platform/ui/scriptedprompter.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Declared with Q_OBJECT so the widget's class name is the one expected in the first message.
class TVLPPreview : public QWidget
{
    Q_OBJECT
};

} // namespace

TEST(ErrorBox, ClassNameThenErrorThenTwoCarriageReturns)
{
    ScriptedPrompterGuard guard;
    QWidget window;
    auto *preview = new TVLPPreview;
    preview->setParent(&window);
    VLPShowError(preview, QStringLiteral("Page is out of range."));
    VLPShowError(QStringLiteral("TVLPPrinter"), QStringLiteral("Printer index is out of range."));

    const auto &calls = guard->calls();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].text, QStringLiteral("TVLPPreview Error...\r\rPage is out of range."));
    EXPECT_EQ(calls[0].icon, Prompter::Icon::Information);
    EXPECT_EQ(calls[0].buttons, Prompter::Buttons::Ok);
    EXPECT_EQ(calls[0].owner, &window);
    EXPECT_EQ(calls[1].text, QStringLiteral("TVLPPrinter Error...\r\rPrinter index is out of range."));
    EXPECT_EQ(calls[1].owner, nullptr);
}

#include "errorbox_test.moc"
