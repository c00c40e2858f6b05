#include "midi/ProgramSelection.h"

#include "base/StateReset.h"
#include "midi/FrontPanelSends.h"
#include "midi/MIDI_Module.h"
#include "model/Declaration_Module.h"
#include "model/QRN_program.h"
#include "model/QrNVirCont.h"
#include "model/Zud_2_Module.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace ProgramSelection {
namespace {

bool isParameter(int key) { return key >= 0 && key < Zud_2_Module::ParameterCount; }

// Requests that no instrument answers are forgotten past this many; a hand
// however fast or a cable however slow leaves far fewer waiting.
constexpr std::size_t kAskedKept = 256;

unsigned long long lastChoice() { return FrontPanelSends::state().lastChange[FrontPanel::kBank]; }

// Bank select, program change and the request, noting which change asked;
// answers that number.
unsigned long long sendWithRequest(int bank, int program) {
    std::vector<Asked>& asked = state().asked;
    const unsigned long long change = lastChoice();
    asked.push_back(Asked{bank, program, change});
    if (asked.size() > kAskedKept) asked.erase(asked.begin());
    MIDI_Module::Send_Selection(bank, program);
    return change;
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
    // The number the choice's request last went under: a request sent again
    // (its first send never left) replaces the one that did not go.
    auto sentAs = std::make_shared<unsigned long long>(0);
    FrontPanelSends::change(
        FrontPanel::kBank,
        [bank, program, sentAs, show = std::move(show)](bool send) {
            if (show) show();
            if (send) *sentAs = sendWithRequest(bank, program);
        },
        [bank, program, sentAs] {
            // Sent late, after a stall: the edits made since the choice go
            // behind it and are laid over its reply.
            std::erase_if(state().asked, [&](const Asked& a) { return a.change == *sentAs; });
            *sentAs = sendWithRequest(bank, program);
        });
}

void selectedWithoutSending() { state().quietSelectionAt = FrontPanelSends::state().changes; }

Answer answer(int bank, int program) {
    std::vector<Asked>& asked = state().asked;
    // The oldest request of the slot: the instrument answers in order, one
    // reply each, so the requests sent before it were answered or lost.
    const auto it = std::find_if(asked.begin(), asked.end(),
                                 [&](const Asked& a) { return a.bank == bank && a.program == program; });
    if (it == asked.end()) return {};
    const Asked taken = *it;
    asked.erase(asked.begin(), it + 1);
    const bool last = taken.change == lastChoice() && taken.change > state().quietSelectionAt;
    return Answer{true, !last, taken.change};
}

void keepEditsSince(unsigned long long since, const QRN_program& before, QRN_program& shown) {
    for (const auto& [key, change] : FrontPanelSends::state().lastChange)
        if (change > since && isParameter(key)) copyParameter(key, before, shown);
}

void keepEditsSinceAsked(unsigned long long askedAt, const QRN_program& before, QRN_program& shown) {
    keepEditsSince(std::max({askedAt, lastChoice(), state().quietSelectionAt}), before, shown);
}

void keepEditsOver(const Answer& answer, const QRN_program& before, QRN_program& shown) {
    if (!answer.asked || answer.replaced) return;
    // Changed since the choice: made on the panel (sent after the program
    // change, or kept to go after it) or reported by the instrument. What
    // was changed before it, the program change wiped on the instrument too.
    keepEditsSince(answer.change, before, shown);
}

}  // namespace ProgramSelection

namespace {
StateReset::Entry resetProgramSelection{"ProgramSelection", [] { ProgramSelection::state().reset(); }};
}  // namespace
