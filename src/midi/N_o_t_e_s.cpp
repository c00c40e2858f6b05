#include "midi/N_o_t_e_s.h"

#include "midi/MidiTransport.h"

namespace N_o_t_e_s {
void OnLine_test() {
    MidiTransport::state().ON_LINE = false;
    onLineTimerPort().armOnLineTimer();
}

bool Output_check() {
    if (!MidiTransport::state().ON_LINE || !MidiTransport::outputOpen() || MidiTransport::outputReaches()) return false;
    MidiTransport::state().ON_LINE = false;
    return true;
}
}  // namespace N_o_t_e_s
