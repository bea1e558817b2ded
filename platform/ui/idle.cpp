#include "platform/ui/idle.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace {

int g_longWorks = 0;

// How often a waiting piece of work looks again: a user does not see the
// difference, and a long build is not slowed by it.
constexpr int kLookAgainMs = 50;

void runWhenIdle(const QPointer<QObject> &context, std::function<void()> work, int afterMs)
{
    if (!context)
        return;
    QTimer::singleShot(afterMs, context.data(), [context, work = std::move(work)]() mutable {
        if (!context)
            return;
        if (!ProgramIdle()) {
            runWhenIdle(context, std::move(work), kLookAgainMs);
            return;
        }
        work();
    });
}

} // namespace

LongWorkScope::LongWorkScope()
{
    ++g_longWorks;
}

LongWorkScope::~LongWorkScope()
{
    --g_longWorks;
}

bool LongWorkScope::Running()
{
    return g_longWorks > 0;
}

bool ProgramIdle()
{
    if (LongWorkScope::Running())
        return false;
    // Without widgets there is no window to wait for.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return true;
    return !QApplication::activeModalWidget() && !QApplication::activePopupWidget();
}

void WhenIdle(QObject *context, std::function<void()> work)
{
    if (context && work)
        runWhenIdle(context, std::move(work), 0);
}
