#include "photosheet/startup/startup.h"
#include "platform/core/fonts.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelorin"));
    installFontSubstitutes();
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    return RunPelorin(arguments);
}
