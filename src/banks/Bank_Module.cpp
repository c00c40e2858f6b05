#include "banks/Bank_Module.h"

#include "base/StateReset.h"
#include "midi/MidiDeclarations.h"
#include "midi/ProgramTransfer.h"
#include "model/Declaration_Module.h"

namespace Bank_Module {

namespace {
StateReset::Entry resetState{"Bank_Module", [] {
                                 Exch_Bn_A = Exch_Bn_B = -1;
                                 Exch_Pr_A = Exch_Pr_B = 0;
                                 EXCH_PROG_A.reset();
                                 EXCH_PROG_B.reset();
                                 dragprg_OBJ = false;
                                 DIMMER_PRX = false;
                             }};

bool instrumentSlot(int bank, int program) { return bank >= 0 && bank <= 31 && program >= 0 && program <= 15; }
}  // namespace

void Exchange_SetSource_A(int bank, int program) {
    Exch_Bn_A = bank;
    Exch_Pr_A = program;
}

void Exchange_SetSource_B(int bank, int program) {
    Exch_Bn_B = bank;
    Exch_Pr_B = program;
}

bool is_Exchange_Ready() {
    // Both ends are checked before anything is read or written: a row under
    // the rows of a grid, or a spare row of the mirror, is no slot to write.
    if (!instrumentSlot(Exch_Bn_A, Exch_Pr_A) || !instrumentSlot(Exch_Bn_B, Exch_Pr_B)) return false;
    if (Exch_Bn_A == Exch_Bn_B && Exch_Pr_A == Exch_Pr_B) return false;
    return Declaration_Module::mirrorSlot(Exch_Bn_A, Exch_Pr_A) && Declaration_Module::mirrorSlot(Exch_Bn_B, Exch_Pr_B);
}

void Exchange_Execute() {
    if (!is_Exchange_Ready()) return;
    const int bankA = Exch_Bn_A, progA = Exch_Pr_A, bankB = Exch_Bn_B, progB = Exch_Pr_B;
    const ProgramPtr slotA = Declaration_Module::mirrorSlot(bankA, progA);
    const ProgramPtr slotB = Declaration_Module::mirrorSlot(bankB, progB);
    EXCH_PROG_A = std::make_shared<QRN_program>();
    EXCH_PROG_A->CopyFrom(*slotA);
    EXCH_PROG_B = std::make_shared<QRN_program>();
    EXCH_PROG_B->CopyFrom(*slotB);
    // Whoever still holds a slot's object sees the exchanged data, and the
    // write gives the slot an object of its own; both only once the write
    // has left, so a slot whose write did not go keeps its program. The way
    // back goes only once the first write has left.
    const ProgramPtr toB = EXCH_PROG_A, toA = EXCH_PROG_B;
    ProgramTransfer::writeEach({{toB, bankB, progB}, {toA, bankA, progA}},
                               [slotA, slotB, toA, toB](const ProgramTransfer::Write& w) {
                                   if (w.program == toB)
                                       slotB->CopyFrom(*toB);
                                   else
                                       slotA->CopyFrom(*toA);
                               });
    Exch_Bn_A = Exch_Bn_B = Exch_Pr_A = Exch_Pr_B = -1;
}

void set_PRX_DIMMER(bool dim) {
    if (!MidiTransport::state().MACX) return;
    DIMMER_PRX = dim;
    dimmerPort().dimPanel(dim);
}

}  // namespace Bank_Module
