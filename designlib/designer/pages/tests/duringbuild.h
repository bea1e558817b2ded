#pragma once

#include "designlib/designer/pages/printprog.h"

#include <QApplication>
#include <QEvent>
#include <functional>

// Runs act once, inside the next page build or print, the moment its
// progress window shows: the build waits there while act runs, so act may
// click, read the window and look at what was printed so far.  Taken from
// the window's own show, not from the events the build lets run: a short
// build lets none run when the last build let them run less than a frame
// before.
inline void DuringNextBuild(QObject *context, std::function<void(TfrmPrintProg &)> act)
{
    class Hook : public QObject
    {
    public:
        Hook(QObject *context, std::function<void(TfrmPrintProg &)> act) : QObject(context), m_act(std::move(act))
        {
            qApp->installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            auto *window = event->type() == QEvent::Show ? qobject_cast<TfrmPrintProg *>(watched) : nullptr;
            if (!window || !m_act || window != TfrmPrintProg::Current())
                return false;
            const std::function<void(TfrmPrintProg &)> act = std::move(m_act);
            m_act = nullptr;
            qApp->removeEventFilter(this);
            act(*window);
            deleteLater();
            return false;
        }

    private:
        std::function<void(TfrmPrintProg &)> m_act;
    };
    new Hook(context, std::move(act));
}
