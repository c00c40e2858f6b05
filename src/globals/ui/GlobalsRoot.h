#pragma once
// The globals area's receivers for the whole run: the reminder shown when the
// global view is left.

#include "base/Port.h"

namespace Globals {
[[nodiscard]] Registration install();
}  // namespace Globals
