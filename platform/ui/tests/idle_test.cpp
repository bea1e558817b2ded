#include "platform/ui/idle.h"

#include <QDialog>
#include <QMenu>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// Work asked to run when the program is idle runs with the next events, and
// waits while long work runs or a modal window or a pop-up is up; it runs
// once, and never after its context went.
TEST(WhenIdle, WaitsForLongWorkModalWindowsAndPopUps)
{
    QWidget owner;
    owner.show();
    struct Blocker
    {
        const char *name;
        std::function<std::function<void()>()> raise; // answers how to end it
    };
    const Blocker blockers[] = {
        {"none", [] { return [] {}; }},
        {"long work",
         [] {
             auto work = std::make_shared<std::optional<LongWorkScope>>(std::in_place);
             return [work] { work->reset(); };
         }},
        {"modal window",
         [&owner] {
             auto dialog = std::make_shared<QDialog>(&owner);
             dialog->setModal(true);
             dialog->show();
             return [dialog] { dialog->close(); };
         }},
        {"pop-up",
         [&owner] {
             auto menu = std::make_shared<QMenu>(&owner);
             menu->addAction(QStringLiteral("하나"));
             menu->popup(owner.mapToGlobal(QPoint(5, 5)));
             return [menu] { menu->close(); };
         }},
    };
    for (const Blocker &blocker : blockers) {
        SCOPED_TRACE(blocker.name);
        int runs = 0;
        const std::function<void()> end = blocker.raise();
        WhenIdle(&owner, [&] { ++runs; });
        EXPECT_EQ(runs, 0); // never at once, inside the caller
        QTest::qWait(150);
        EXPECT_EQ(runs, std::string(blocker.name) == "none" ? 1 : 0);
        EXPECT_EQ(ProgramIdle(), std::string(blocker.name) == "none");
        end();
        QTest::qWait(150);
        EXPECT_EQ(runs, 1);
        EXPECT_TRUE(ProgramIdle());
    }

    int runs = 0;
    {
        QObject context;
        const LongWorkScope work;
        WhenIdle(&context, [&] { ++runs; });
        QTest::qWait(100);
    }
    QTest::qWait(150);
    EXPECT_EQ(runs, 0);
}
