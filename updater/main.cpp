// PelorinUpdate: puts a downloaded update of the photo-sheet program in place
// after it has ended.  Nothing here asks for elevated rights: the programs and
// their data belong to the user.

#include "updater/updaterstart.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    return RunPelorinUpdate(arguments);
}
