#pragma once
// The banks area's receivers for the whole run: what the bank manager's
// commands reach outside it (the library's file import, the OS updater, the
// category view's names), the word a file read for the bank loader ends in
// while that window is not built, the bank manager's lists, drops and
// transfers, the transmit window, the bank receive in progress, and the
// received edit buffers asked for a phantom slot or the Write Program window.

#include "base/Port.h"

namespace Banks {
[[nodiscard]] Registration install();
}  // namespace Banks
