#include "midi/ProgramSelection.h"

#include "base/StateReset.h"
#include "midi/FrontPanelSends.h"
#include "midi/MIDI_Module.h"
#include "model/QRN_program.h"
#include "model/QrNVirCont.h"
#include "model/Zud_2_Module.h"

#include <utility>

namespace ProgramSelection {
namespace {

bool isParameter(int key) { return key >= 0 && key < Zud_2_Module::ParameterCount; }

// Bank select, program change and the request, noting which change asked.
void sendWithRequest(int bank, int program) {
    State& s = state();
    s.bank = bank;
    s.program = program;
    s.change = FrontPanelSends::state().lastChange[FrontPanel::kBank];
    MIDI_Module::Send_Selection(bank, program);
}

// The parameter's value from one program into another: the three 16-bit
// values keep their high byte apart from the low one.
void copyParameter(int index, const QRN_program& from, QRN_program& to) {
    switch (index) {
        case 2:
            to.set_PitchFine_1(from.get_PitchFine_1());
            return;
        case 3:
            to.set_PitchFine_2(from.get_PitchFine_2());
            return;
        case 27:
            to.set_CutOff(from.get_CutOff());
            return;
        default:
            to.setByte(index, from.byteAt(index));
    }
}

}  // namespace

State& state() {
    static State held;
    return held;
}

void choose(int bank, int program, std::function<void()> show) {
    FrontPanelSends::change(
        FrontPanel::kBank,
        [bank, program, show = std::move(show)](bool send) {
            if (show) show();
            if (send) sendWithRequest(bank, program);
        },
        [bank, program] {
            // Sent late, after a stall: the stored program the request brings
            // would come after the edits made since the selection, which go
            // behind it; then the edit buffer keeps what the panel shows, and
            // nothing is asked.
            if (FrontPanelSends::followedBy(isParameter))
                MIDI_Module::Send_BankProgram(bank, program);
            else
                sendWithRequest(bank, program);
        });
}

void keepEditsOver(int bank, int program, const QRN_program& before, QRN_program& shown) {
    State& s = state();
    if (bank != s.bank || program != s.program) return;
    const unsigned long long asked = s.change;
    s = State{};
    // Changed since the request went: made on the panel (sent after the
    // program change, or kept to go after it) or reported by the instrument.
    for (const auto& [key, change] : FrontPanelSends::state().lastChange)
        if (change > asked && isParameter(key)) copyParameter(key, before, shown);
}

}  // namespace ProgramSelection

namespace {
StateReset::Entry resetProgramSelection{"ProgramSelection", [] { ProgramSelection::state().reset(); }};
}  // namespace
