#pragma once
// The application object's own menu bar ("Edit" > "Voice"), shown by
// platforms with an application-wide bar even when no window is open.
#include "base/Port.h"

namespace AppMenu {

// Shows the main window, making it when there is none; always true.
bool _VoiceMenu_Action();

// Binds the bar's "Voice" item to _VoiceMenu_Action for the run, whether
// or not the bar is made yet.
[[nodiscard]] Registration bindVoiceMenu();

}  // namespace AppMenu
