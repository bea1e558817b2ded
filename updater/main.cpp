// PelorinUpdate: puts a downloaded update of the photo-sheet program in place
// after it has ended.  Nothing here asks for elevated rights: the programs and
// their data belong to the user.

#include "updater/frmphotoupdate.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelorin Update"));
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    auto *form = new TfrmPhotoUpdate(arguments);
    form->show();
    return QApplication::exec();
}
