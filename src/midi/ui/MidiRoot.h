#pragma once
// The MIDI area's receivers for the whole run: the program model's sends,
// the controls' parameter changes and the front panel's controls on their
// way to the instrument, and the set-up window and global panel the
// transport reaches. Each looks up what it serves when called.

#include "base/Port.h"

namespace Midi {
[[nodiscard]] Registration install();
}  // namespace Midi
