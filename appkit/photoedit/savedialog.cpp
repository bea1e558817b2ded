/*
 * Runs a non-native Qt save dialog built from the object's fields and, on accept, writes the
 * chosen path back into FileName. The '|'-separated Filter is turned into Qt name filters by
 * nameFilters before the dialog opens.
 */
#include "appkit/photoedit/savedialog.h"

#include <QFileDialog>

QStringList TSaveDialog::nameFilters(const QString &filter)
{
    QStringList out;
    const QStringList parts = filter.split('|');
    // Parts pair a name with a pattern; a lone last part is ignored, and empty names are dropped.
    // For example, 'A|*.a|B|*.b|' gives A and B.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].isEmpty())
            out << parts[i];
    return out;
}

bool TSaveDialog::Execute(QWidget *owner)
{
    QFileDialog dialog(owner);
    dialog.setObjectName("SaveDialog");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Overwriting is asked by the editor in its own words.
    dialog.setOptions(QFileDialog::DontConfirmOverwrite | QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(InitialDir);
    dialog.setDefaultSuffix(DefaultExt.toLower());
    const QStringList filters = nameFilters(Filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // FilterIndex counts from 1, and an index of 0 or one past the list falls back to the
        // first filter.
        dialog.selectNameFilter(filters.value(FilterIndex - 1, filters.first()));
    }
    if (!FileName.isEmpty())
        dialog.selectFile(FileName);
    // Cancel, or no file selected, leaves FileName as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = dialog.selectedFiles().first();
    return true;
}
