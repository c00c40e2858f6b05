#pragma once
// Showing and leaving the global view of the main window: the panel takes the
// editing area and asks the instrument for its global settings; leaving it
// parks the panel out of sight and may show the reminder.

#include "base/Port.h"

#include <QRect>

class Glob_Con;
class QWidget;

// How leaving the global view shows its reminder over the window it leaves:
// the globals area installs the modal GlbWarning for the run
// (Globals::install); tests install a recorder.
class GlobalWarningPort {
public:
    virtual ~GlobalWarningPort() = default;
    virtual void showWarning(QWidget* /*over*/) {}
};

namespace GlobalView {
inline constexpr int kParkedTop = -12100;

// Sizes the panel to the editing area, shows it and requests the global dump.
void showGlobal(Glob_Con& panel, const QRect& editingArea);
// Hides the panel; when it was shown and the reminder is on, the reminder is
// shown modally before this returns.
void hideGlobal(Glob_Con& panel);
inline Port<GlobalWarningPort> globalWarningPort;
}  // namespace GlobalView
