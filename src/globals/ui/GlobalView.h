#pragma once
// Showing and leaving the global view of the main window: the panel takes the
// editing area and asks the instrument for its global settings; leaving it
// parks the panel out of sight and may show the reminder.

#include <QRect>
#include <functional>

class Glob_Con;

namespace P3_FunctionsModule {
inline constexpr int kParkedTop = -12100;

// Sizes the panel to the editing area, shows it and requests the global dump.
void showGlobal(Glob_Con& panel, const QRect& editingArea);
// Hides the panel; when it was shown and the reminder is on, the reminder is
// shown modally before this returns.
void hideGlobal(Glob_Con& panel);
// How the reminder is shown (a modal GlbWarning by default); tests replace it.
inline std::function<void()> showWarning;
}  // namespace P3_FunctionsModule
