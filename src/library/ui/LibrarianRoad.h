#pragma once
// Joins the librarian to the editor for the run: the program selection as
// the road of every program change, the write spooler's window, the snapshot
// list and its window.

#include "base/Port.h"

namespace LibrarianRoad {
[[nodiscard]] Registration install();
}  // namespace LibrarianRoad
