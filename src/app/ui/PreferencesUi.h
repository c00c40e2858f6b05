#pragma once
// Applies the saved placement of the main window (see set_EditXposition).

class QWidget;

namespace Preferences_Module {
// Sets the window's width, and its left edge and height when the saved
// rectangle allows; the top edge stays where it is.
void set_EditXposition(QWidget* window);
}  // namespace Preferences_Module
