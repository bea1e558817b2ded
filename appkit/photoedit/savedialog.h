#pragma once

#include <QString>

class QWidget;

// The save dialog of the photo editor: the caller sets the start folder, the
// default extension, the filter ("Name (*.ext)|*.ext|" pairs) and its index,
// runs it, and reads the chosen file name.  The dialog asks nothing about
// existing files; the editor does.  Tests replace Execute.
class TSaveDialog
{
public:
    virtual ~TSaveDialog() = default;

    QString InitialDir;
    QString DefaultExt;
    QString Filter;
    int FilterIndex = 1;
    QString FileName;

    // True when the user chose a file; FileName then holds its path.
    virtual bool Execute(QWidget *owner);

    // The filter as the name filters of a Qt file dialog.
    static QStringList nameFilters(const QString &filter);
};
