#include "banks/WriteProgram.h"

#include "base/ViewHooks.h"
#include "midi/MidiTransport.h"
#include "midi/TransportPorts.h"
#include "midi/ZZZZZ.h"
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
    if (!MidiTransport::outputOpen()) return refuse(QStringLiteral("No MIDI output is open. Nothing sent."));
    auto& edit = Declaration_Module::EVL_EDIT;
    if (!edit) edit = std::make_shared<QRN_program>();
    edit->SetNameA(ProgramNames::printableAscii(name));
    edit->SetCat(category);
    ZZZZZ::Send_Write_Program(*edit, bank, slot, true);
    View::port().refreshBankGrids(bank);
    // The written slot becomes the current program; nothing is sent for it.
    MIDI_Module::selectionPort().selectBankProgram(bank, slot, false);
    if (edit) edit->Display_Sound();
    return true;
}

}  // namespace WriteProgram
