#include "designlib/objects/mp3foldersetting.h"

#include "platform/core/settingsstore.h"

#include <QtGlobal>
#include <optional>

namespace {

const QString kMP3Path = QStringLiteral("MP3Path");
const QString kMP3PathSave = QStringLiteral("MP3PathSave");

// A choice the settings store could not take, with the file it was meant
// for: kept for the rest of the run, so the next dialog still starts from
// it.  The user is not troubled with a box for a remembered folder.
struct Unsaved
{
    QString file;
    MP3FolderSetting setting;
};

std::optional<Unsaved> &unsaved()
{
    static std::optional<Unsaved> value;
    return value;
}

} // namespace

QString MP3FolderSetting::keyPath()
{
    return QStringLiteral("Software\\Velmora\\Tessaly");
}

MP3FolderSetting MP3FolderSetting::read()
{
    if (unsaved() && unsaved()->file == SettingsStore::fileForKey(keyPath()))
        return unsaved()->setting;
    MP3FolderSetting setting;
    const std::unique_ptr<SettingsStore> key = SettingsStore::open(keyPath(), false);
    if (!key || !key->valueExists(kMP3PathSave))
        return setting;
    setting.MP3PathSave = key->readBool(kMP3PathSave);
    setting.MP3Path = key->readString(kMP3Path);
    // A kept flag without a folder keeps nothing.
    if (setting.MP3Path.isEmpty())
        setting.MP3PathSave = false;
    return setting;
}

bool MP3FolderSetting::write(const QString &folder, bool save)
{
    MP3FolderSetting setting;
    setting.MP3Path = save ? folder : QString();
    setting.MP3PathSave = save && !setting.MP3Path.isEmpty();
    const std::unique_ptr<SettingsStore> key = SettingsStore::open(keyPath(), true);
    bool written = false;
    if (key) {
        const bool pathWritten = key->writeString(kMP3Path, setting.MP3Path);
        written = key->writeBool(kMP3PathSave, save) && pathWritten;
    }
    const QString file = SettingsStore::fileForKey(keyPath());
    if (written) {
        unsaved().reset();
        return true;
    }
    unsaved() = Unsaved{file, setting};
    qWarning("MP3 folder setting kept in memory only: %s cannot be written", qUtf8Printable(file));
    return false;
}
