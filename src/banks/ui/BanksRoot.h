#pragma once
// The banks area's receivers for the whole run: what the bank manager's
// commands reach outside it (the library's file import, the OS updater, the
// category view's names) and the word a file read for the bank loader ends
// in while that window is not built.

#include "base/Port.h"

namespace Banks {
[[nodiscard]] Registration installWindows();
}  // namespace Banks
