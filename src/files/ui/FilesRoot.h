#pragma once
// The files area's receivers for the whole run: the program and user-data
// files the shared program commands load and save, and the program file a
// received edit buffer is saved as.

#include "base/Port.h"

namespace Files {
[[nodiscard]] Registration install();
}  // namespace Files
