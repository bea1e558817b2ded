/*
 * Starts the album program: it sets up the application and font substitutes, then runs it with the
 * arguments after the program name.
 */
#include "album/startup/startup.h"
#include "platform/core/fonts.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("MirevaFolibook"));
    installFontSubstitutes();
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    return RunMirevaFolibook(arguments);
}
