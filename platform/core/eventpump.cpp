#include "platform/core/eventpump.h"

#include <QCoreApplication>
#include <QElapsedTimer>

void PumpEvents()
{
    if (!QCoreApplication::instance())
        return;
    thread_local QElapsedTimer sinceLast;
    if (sinceLast.isValid() && !sinceLast.hasExpired(kEventFrameMs))
        return;
    QCoreApplication::processEvents();
    sinceLast.start();
}
