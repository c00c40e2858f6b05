/*
 * Writes the edit buffer to one instrument slot under a new name and category. toInstrument checks
 * the slot range and the output, stamps the name and category onto EVL_EDIT, and passes it to
 * ProgramTransfer::writeSingle. writeSingle's completion call selects the slot locally and redraws
 * the edit buffer.
 */
#include "banks/WriteProgram.h"

#include "midi/MidiTransport.h"
#include "midi/ProgramTransfer.h"
#include "midi/TransportPorts.h"
#include "model/Declaration_Module.h"
#include "model/ProgramNames.h"

namespace WriteProgram {

bool toInstrument(const QString& name, int category, int bank, int slot, QString* why) {
    auto refuse = [why](const QString& text) {
        if (why) *why = text;
        return false;
    };
    if (bank < 0 || bank > kLastBank || slot < 0 || slot > kLastSlot)
        return refuse(QStringLiteral("Choose a bank and a program to write to."));
    // The output is tested before EVL_EDIT is touched, so a refusal leaves the edit buffer
    // unchanged.
    if (!MidiTransport::outputReaches()) return refuse(ProgramTransfer::notWrittenText(bank, slot));
    auto& edit = Declaration_Module::EVL_EDIT;
    // With no edit buffer yet, a fresh program is made so that the name and category have
    // something to land on.
    if (!edit) edit = std::make_shared<QRN_program>();
    edit->SetNameA(ProgramNames::printableAscii(name));
    edit->SetCat(category);
    ProgramTransfer::writeSingle(*edit, bank, slot, [bank, slot] {
        // The written slot becomes the current program; nothing is sent for it.
        MIDI_Module::selectionPort().selectBankProgram(bank, slot, false);
        if (const ProgramPtr& shown = Declaration_Module::EVL_EDIT) shown->Display_Sound();
    });
    return true;
}

}  // namespace WriteProgram
