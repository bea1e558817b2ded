#include "designlib/objects/mp3foldersetting.h"

#include "platform/core/settingsstore.h"

namespace {

const QString kMP3Path = QStringLiteral("MP3Path");
const QString kMP3PathSave = QStringLiteral("MP3PathSave");

} // namespace

QString MP3FolderSetting::keyPath()
{
    return QStringLiteral("Software\\Velmora\\Tessaly");
}

MP3FolderSetting MP3FolderSetting::read()
{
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
    const std::unique_ptr<SettingsStore> key = SettingsStore::open(keyPath(), true);
    if (!key)
        return false;
    const bool pathWritten = key->writeString(kMP3Path, save ? folder : QString());
    return key->writeBool(kMP3PathSave, save) && pathWritten;
}
