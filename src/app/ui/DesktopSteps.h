#pragma once
// The desktop's steps of the open sequence: the pictures it builds and the
// windows it joins to the core. Whoever runs App::Event_Open with windows
// (main, the test programs, the gallery, the benchmarks) installs them first
// and keeps the registration for the run.

#include "base/Port.h"

class QWidget;

namespace DesktopSteps {
[[nodiscard]] Registration install();
// At the launch: App::Event_OpenMidi runs once `painted` (the main window's
// page) has had its first paint.
void openMidiAfterFirstPaint(QWidget& painted);
}  // namespace DesktopSteps
