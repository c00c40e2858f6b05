#pragma once
// The files area's receivers for the whole run: the program and user-data
// files the shared program commands load and save.

#include "base/Port.h"

namespace Files {
[[nodiscard]] Registration installWindows();
}  // namespace Files
