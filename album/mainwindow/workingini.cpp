/*
 * Maps page labels to page numbers and blanks the album's entries in its working ini file.
 */
#include "album/mainwindow/workingini.h"

#include "album/mainwindow/albumfolders.h"
#include "platform/core/inifile.h"

// Returns the label's position in kPageLabels counted from 1, so the first label gives page 1; a
// label not in the table gives 0.
int PageOfLabel(int label)
{
    for (std::size_t i = 0; i < kPageLabels.size(); ++i)
        if (kPageLabels[i] == label)
            return static_cast<int>(i) + 1;
    return 0;
}

bool ClearAlbumEntries(const QString &albumDir)
{
    // No album folder means there is no file to touch, and this counts as a failure.
    if (albumDir.isEmpty())
        return false;
    IniFile ini(albumDir + kWorkingIniName);
    bool ok = true;
    const auto clear = [&](const QString &section, int key) {
        const QString name = QString::number(key);
        // Each write rewrites the file: leave entries that are empty already.
        if (ini.valueExists(section, name) && ini.readString(section, name).isEmpty())
            return;
        // The write comes before the && so that every entry is still tried after one write fails;
        // ok only records that some write failed.
        ok = ini.writeString(section, name, QString()) && ok;
    };
    // Page entries 1 to 12 are blanked, then the single cover entry, then one frame entry for each
    // page label.
    for (int page = 1; page <= 12; ++page)
        clear(QStringLiteral("Page"), page);
    clear(QStringLiteral("Cover"), 1);
    for (int label : kPageLabels)
        clear(QStringLiteral("Frame"), label);
    return ok;
}
