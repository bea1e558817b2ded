#pragma once

#include <QObject>
#include <functional>

// Long work the user waits for while it lets events run (a page build, a
// print): its own window takes all input meanwhile, so nothing that waits
// for the user may start from a handler the work runs.  Marked for the
// object's lifetime; works may nest.
class LongWorkScope
{
public:
    LongWorkScope();
    ~LongWorkScope();
    LongWorkScope(const LongWorkScope &) = delete;
    LongWorkScope &operator=(const LongWorkScope &) = delete;

    static bool Running();
};

// Whether the program waits for the user: no long work runs and no modal
// window or pop-up is up.  Only then may something the user did not ask for
// (a deferred write, a kept click, its notice) run and show a box.
bool ProgramIdle();

// Runs work from the event loop once the program is idle: with the next
// events when it is, else as soon as it is.  Nothing when context goes
// first.
void WhenIdle(QObject *context, std::function<void()> work);
