#include "midi/N_o_t_e_s.h"

namespace N_o_t_e_s {
void OnLine_test() {
    MidiTransport::state().ON_LINE = false;
    onLineTimerPort().armOnLineTimer();
}
}  // namespace N_o_t_e_s
