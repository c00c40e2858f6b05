#pragma once
// The computer keyboard's player joined to the windows for the run: the key
// hook every window offers its keys to, and the application-wide record of
// which keys are down.

#include "base/Port.h"

namespace Perform {
[[nodiscard]] Registration install();
}  // namespace Perform
