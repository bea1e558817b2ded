#pragma once

class QWidget;
class SettingsStore;

// Where the main window opens: the last place the user left it, fitted to
// the screen the desktop offers, or a size that fits it (no store: the
// default size).
void PlaceWindow(QWidget &window, const SettingsStore *store);
// The window's place kept for the next start.
void SaveWindowPlace(const QWidget &window);
