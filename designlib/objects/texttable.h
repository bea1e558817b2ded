#pragma once

#include <QString>
#include <cstdint>

// The design library's user-interface texts by number: message boxes, dialog
// captions, object kind names, progress texts and the default font name (1).
// Numbers without an entry give an empty text, never an error.
void GetLanguageText(std::uint32_t number, QString &text);
QString GetLanguageText(std::uint32_t number);
