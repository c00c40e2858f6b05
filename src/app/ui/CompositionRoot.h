#pragma once
// The one place the editor's parts are joined: each area's install function,
// called once, in one order written down here, every receiver it installs
// recorded as that area's (PortCensus). No receiver is installed anywhere
// else for the run; windows install only their own for their lifetime.
// main, the test programs, the gallery and the benchmarks call it before
// App::Event_Open and keep the registration for the run, so that each runs
// with the wiring the editor has. The desktop's seams and the real MIDI
// ports are main's own: tests answer through recorders and memory ports.

#include "base/Port.h"

namespace CompositionRoot {
[[nodiscard]] Registration install();
}  // namespace CompositionRoot
