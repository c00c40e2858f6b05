#pragma once
// The desktop's steps of the open sequence: the pictures it builds. The
// application area's install (AppRoot::install) joins them for the run.

#include "base/Port.h"

class QWidget;

namespace DesktopSteps {
[[nodiscard]] Registration install();
// At the launch: App::Event_OpenMidi runs once `painted` (the main window's
// page) has had its first paint.
void openMidiAfterFirstPaint(QWidget& painted);
}  // namespace DesktopSteps
