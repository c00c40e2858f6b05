#include "banks/Bank_Module.h"

#include "base/StateReset.h"
#include "midi/MidiDeclarations.h"

namespace Bank_Module {

namespace {
StateReset::Entry resetState{"Bank_Module", [] {
                                 dragprg_OBJ = false;
                                 DIMMER_PRX = false;
                             }};
}  // namespace

void set_PRX_DIMMER(bool dim) {
    // Only the packet road dims. The road is chosen before any window is
    // made, so nothing was dimmed on the other one.
    if (!MidiTransport::state().MACX) return;
    DIMMER_PRX = dim;
    dimmerPort().dimPanel(dim);
}

}  // namespace Bank_Module
