#pragma once
// The library area's receivers for the whole run: the category names, the
// SysEx import, the program selection as the road of every program change,
// the write spooler's window, the snapshot list and its window, the rename
// dialog's sources, the program clipboard of the shared commands and the
// received edit buffers asked for the library or the clipboard. The library
// is looked up at each call, so they may be installed before the open
// sequence makes it.

#include "base/Port.h"

namespace Library {
[[nodiscard]] Registration install();
}  // namespace Library
