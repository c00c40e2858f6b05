#pragma once
// The one event a change of the edit buffer makes: "parameter N now holds V"
// (every index, voice and sequencer alike) and "the whole program changed".
// The edit buffer's store publishes it once per change; any number of views
// subscribe (today the editor page, the patch maker and the Poly Sequencer
// window) and each keeps the returned registration for as long as it lives. A view never writes through another view's
// control: it writes through EditRoad::write or a control of its own, and hears the result here.
//
// A subscriber may leave, or another join, while a notification is under way:
// one that left is not called again, one that joined hears the next change.

#include "base/Port.h"

#include <functional>

namespace ParameterEvents {

using ParameterHandler = std::function<void(int index, int value)>;
using ProgramHandler = std::function<void()>;

// Either handler may be empty. The registration unsubscribes when it ends,
// also when it ends inside a notification.
[[nodiscard]] Registration subscribe(ParameterHandler onParameter, ProgramHandler onProgram = {});

// Called by the edit buffer's store only.
void publishParameter(int index, int value);
void publishProgram();

}  // namespace ParameterEvents
