#pragma once
// The editor area's receivers for the whole run: the windows the shared
// commands open, the main window's tools and the patch maker's display
// parts, the reply watchdog, the quit's window rectangle and the edit
// buffer's request timer, the computer keyboard's note timer and status.
// Each finds the main window when it is called, so they may be installed
// before it exists and outlive it.

#include "base/Port.h"

namespace Editor {
[[nodiscard]] Registration install();
}  // namespace Editor
