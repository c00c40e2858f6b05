#pragma once
// The on-line check: a request clears the flag and arms the top bar's
// 500 ms one-shot; an answer of the instrument sets the flag
// (MidiTransport::state().ON_LINE); when the timer
// fires, the indicator shows "ON-LINE" or "OFF-LINE" from the flag.

#include "base/Port.h"
#include "base/Timings.h"
#include "midi/MidiTransport.h"

#include <functional>

// The top bar's on-line indicator, whose one-shot reads the flag when it fires.
class OnLineTimerPort {
public:
    virtual ~OnLineTimerPort() = default;
    virtual void armOnLineTimer() {}
};

namespace N_o_t_e_s {
inline constexpr int kOnLineCheckMs = Timings::kOnLineCheckMs;
inline Port<OnLineTimerPort> onLineTimerPort;
// Starts a check: the flag is cleared and the check timer armed. Sends nothing.
void OnLine_test();
// Watches the request of the check just started, sent after `mark`: when
// the output did not take it (a stalled server refused it), no answer can
// come, so it goes again once the same output reaches again, unless the
// instrument answered meanwhile. told hears the request's fate.
void watchCheckRequest(quint64 mark, int request, std::function<void(SendFate)> told = {});
// An output that no longer reaches anything (its server gone or stalled, its
// connection cut) cannot bring an answer: the flag is cleared without
// waiting for the next check. When the same output reaches again (the
// server resumed) the flag is set again, unless a check cleared it since.
// A check's request the output did not take goes again then, once what the
// front panel kept has gone before it. True when that changed the flag.
bool Output_check();
}  // namespace N_o_t_e_s
