// PelorinUpdate: puts a downloaded update of the photo-sheet program in place
// after it has ended.  Nothing here asks for elevated rights: the programs and
// their data belong to the user.

#include "updater/updaterstart.h"
#include "platform/core/heap.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Before any thread starts: the heap settings hold for every arena.
    PrepareHeap();
    QApplication app(argc, argv);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    return RunPelorinUpdate(arguments);
}
