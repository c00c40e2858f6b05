#pragma once
// The banks area's receivers for the whole run: what the bank manager's
// commands reach outside it (the library's file import, the OS updater).

#include "base/Port.h"

namespace Banks {
[[nodiscard]] Registration installWindows();
}  // namespace Banks
