#pragma once
// The windows the main window's menus open that are built elsewhere: joined
// to the main window's tools port for as long as the registration lives.

#include "base/Port.h"

namespace MainTools {
[[nodiscard]] Registration install();
}  // namespace MainTools
