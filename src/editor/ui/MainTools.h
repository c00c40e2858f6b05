#pragma once
// The patch maker, the Poly Sequencer, the template windows, the preferences
// and the about box, registered by name for as long as the registration
// lives; and the patch maker's display parts.

#include "base/Port.h"

namespace MainTools {
[[nodiscard]] Registration install();
}  // namespace MainTools
