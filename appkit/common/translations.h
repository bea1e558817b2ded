#pragma once

// The programs speak Korean: the texts Qt itself shows (standard buttons of
// message boxes, the file, print, colour and font dialogs, the context
// menus of edit boxes) are loaded in Korean too, so one language shows.
// Installs once per process; false when Qt's Korean catalogue is missing
// (the texts then stay Qt's English ones).
bool InstallKoreanTranslations();
