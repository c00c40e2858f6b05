#pragma once
// The application's own receivers for the whole run: the desktop's steps of
// the open sequence, the transport's settings file, the application bar's
// "Voice" item and the quit on a signal to end.

#include "base/Port.h"

namespace AppRoot {
[[nodiscard]] Registration install();
}  // namespace AppRoot
