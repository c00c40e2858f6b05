#pragma once
// Applies the saved placement of the main window (see Preferences_Module::set_EditXposition).

class QWidget;

namespace PreferencesUi {
// Sets the window's width, and its place and height when the saved
// rectangle allows.
void set_EditXposition(QWidget* window);
}  // namespace PreferencesUi
