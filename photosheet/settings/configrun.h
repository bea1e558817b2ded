#pragma once

#include "photosheet/settings/config.h"
#include "photosheet/settings/folders.h"

#include <functional>

class QWidget;

// What the settings window starts from besides the settings key: the
// designer's editing values and the window's own.
struct ConfigStart
{
    EditingSettings editing;
    ClipArtPlace clipArt;
    bool autoUpdate = true;
    // Where the manual update downloads to.
    QString updateWorkDir;
};

// What the window takes back.  stored: "확인" wrote the values (the clip-art
// place follows a choice the user made); the update flags whatever the
// answer, as a manual update may have downloaded files.
struct ConfigResult
{
    bool stored = false;
    TfrmConfig::Stored values;
    ClipArtPlace clipArt;
    bool updatePending = false;
    bool restartAfterUpdate = false;
};

// The settings window filled from start, on the general page (1) or the
// clip-art page (2), shown modally.  programParent: the installation's
// parent folder, ending in "/".
ConfigResult RunSettingsDialog(QWidget *owner, const ConfigStart &start, int page,
                               const QString &programParent);

// Runs on the filled window just before it is shown; tests drive it here.
void SetSettingsDialogHook(std::function<void(TfrmConfig &)> hook);
