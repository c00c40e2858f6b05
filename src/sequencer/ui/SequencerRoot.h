#pragma once
// The sequencer area's receivers for the whole run: the "Sequencer
// Functions" window the step editor and the closing Poly Sequencer ask for.

#include "base/Port.h"

namespace Sequencer {
[[nodiscard]] Registration install();
}  // namespace Sequencer
