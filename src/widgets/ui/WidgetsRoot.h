#pragma once
// The windows' base's receivers for the whole run: the command menus the
// shared buttons' codes reach.

#include "base/Port.h"

namespace Widgets {
[[nodiscard]] Registration install();
}  // namespace Widgets
