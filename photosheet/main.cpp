#include "photosheet/startup/startup.h"
#include "platform/core/heap.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // Before any thread starts: the heap settings hold for every arena.
    PrepareHeap();
    QApplication app(argc, argv);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    return RunPelorin(arguments);
}
