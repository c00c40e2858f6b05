#include "midi/N_o_t_e_s.h"

#include "midi/MidiTransport.h"

namespace N_o_t_e_s {
void OnLine_test() {
    MidiTransport::state().ON_LINE = false;
    MidiTransport::state().offLineForOutput = false;
    onLineTimerPort().armOnLineTimer();
}

bool Output_check() {
    MidiTransport::State& t = MidiTransport::state();
    if (!MidiTransport::outputOpen()) {
        t.offLineForOutput = false;
        return false;
    }
    const bool reaches = MidiTransport::outputReaches();
    if (t.ON_LINE == reaches) return false;
    if (reaches && !t.offLineForOutput) return false;  // off-line by a check: only an answer sets it
    t.ON_LINE = reaches;
    t.offLineForOutput = !reaches;
    return true;
}
}  // namespace N_o_t_e_s
