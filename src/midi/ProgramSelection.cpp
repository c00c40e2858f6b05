#include "midi/ProgramSelection.h"

#include "base/StateReset.h"
#include "midi/FrontPanelSends.h"
#include "midi/MIDI_Module.h"
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"
#include "model/QrNVirCont.h"
#include "model/Zud_2_Module.h"

#include <algorithm>
#include <utility>

namespace ProgramSelection {
namespace {

bool isParameter(int key) { return key >= 0 && key < Zud_2_Module::ParameterCount; }

// A request's reply that never came is given up on after this many newer ones.
constexpr std::size_t kAskedKept = 8;

unsigned long long lastChoice() { return FrontPanelSends::state().lastChange[FrontPanel::kBank]; }

// Bank select, program change and the request, noting which change asked.
void sendWithRequest(int bank, int program) {
    std::vector<Asked>& asked = state().asked;
    asked.push_back(Asked{bank, program, lastChoice()});
    if (asked.size() > kAskedKept) asked.erase(asked.begin());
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

Answer answer(int bank, int program) {
    std::vector<Asked>& asked = state().asked;
    // The newest request of the slot: the instrument answers in order, so
    // the older ones of the slot are answered or lost.
    const auto it = std::find_if(asked.rbegin(), asked.rend(),
                                 [&](const Asked& a) { return a.bank == bank && a.program == program; });
    if (it == asked.rend()) return {};
    asked.erase(asked.begin(), it.base());
    return Answer{true, bank != Program_Module::Cur_SBn || program != Program_Module::Cur_SPr};
}

void keepEditsOver(const Answer& answer, const QRN_program& before, QRN_program& shown) {
    if (!answer.asked || answer.replaced) return;
    // Changed since the slot was last chosen (or the instrument reported
    // its selection): made on the panel (sent after the program change, or
    // kept to go after it) or reported by the instrument. What was changed
    // before it, the program change wiped on the instrument too.
    const unsigned long long chosen = lastChoice();
    for (const auto& [key, change] : FrontPanelSends::state().lastChange)
        if (change > chosen && isParameter(key)) copyParameter(key, before, shown);
}

}  // namespace ProgramSelection

namespace {
StateReset::Entry resetProgramSelection{"ProgramSelection", [] { ProgramSelection::state().reset(); }};
}  // namespace
