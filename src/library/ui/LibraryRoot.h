#pragma once
// The library area's receivers for the whole run: the program clipboard the
// shared program commands copy to and paste from. The library is looked up
// at each call, so they may be installed before the open sequence makes it.

#include "base/Port.h"

namespace Library {
[[nodiscard]] Registration installWindows();
}  // namespace Library
