#pragma once
// The one place the editor's parts are joined: every area's receivers, the
// program model's road to the MIDI layer and the desktop's open steps.
// main, the test programs, the gallery and the benchmarks call it before
// App::Event_Open and keep the registration for the run, so that each runs
// with the wiring the editor has. The desktop's seams and the real MIDI
// ports are main's own: tests answer through recorders and memory ports.

#include "base/Port.h"

namespace CompositionRoot {
[[nodiscard]] Registration install();
}  // namespace CompositionRoot
