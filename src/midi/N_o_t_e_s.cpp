#include "midi/N_o_t_e_s.h"

#include "midi/MidiLinks.h"

namespace N_o_t_e_s {
void OnLine_test() {
    ON_LINE = false;
    if (auto& arm = midiLinks().armOnLineTimer) arm();
}
}  // namespace N_o_t_e_s
