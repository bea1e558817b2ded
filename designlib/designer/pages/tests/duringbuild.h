#pragma once

#include "designlib/designer/pages/printprog.h"

#include <QTimer>
#include <functional>

// Runs act once, inside the next page build or print, the moment its
// progress window is up: the build waits there while act runs, so act may
// click, read the window and look at what was printed so far.
inline void DuringNextBuild(QObject *context, std::function<void(TfrmPrintProg &)> act)
{
    QTimer::singleShot(0, context, [context, act = std::move(act)]() mutable {
        if (TfrmPrintProg *window = TfrmPrintProg::Current())
            act(*window);
        else
            DuringNextBuild(context, std::move(act));
    });
}
