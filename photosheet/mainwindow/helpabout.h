#pragma once

#include "appkit/about/about.h"

#include <QObject>

class QAction;
class QWidget;
class THtmHelp;

// The window's help pages, its help component (F1 and the contents) and
// the about window.
class TProgramHelp : public QObject
{
    Q_OBJECT

public:
    explicit TProgramHelp(QWidget &window);

    // Makes the help pages available in helpDir and binds the help
    // component to them; contents, the command that shows them, is on
    // exactly while there are pages to show.
    void SetUp(const QString &helpDir, QAction *contents);
    void ShowContents();
    void ShowAbout();
    // What this program's about window shows.
    static AboutProgram AboutWindowProgram();
    // Copies our help pages into helpDir when its help file is missing;
    // false when they could not be put there.
    static bool InstallHelpPages(const QString &helpDir);

    THtmHelp *helpVelmora = nullptr;

private:
    QWidget &m_window;
};
