#pragma once
// The windows of the folders without an install function of their own (the
// sequencer's, the patch maker's) and the about box, registered by name for
// as long as the registration lives; and the patch maker's display parts.

#include "base/Port.h"

namespace MainTools {
[[nodiscard]] Registration install();
}  // namespace MainTools
