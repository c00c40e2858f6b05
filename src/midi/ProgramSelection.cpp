#include "midi/ProgramSelection.h"

#include "base/StateReset.h"
#include "midi/FrontPanelSends.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiTransport.h"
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

quint64 outputNow() { return MidiTransport::state().outputsOpened; }

// Requests sent to an output let go can no longer be answered.
void forgetOtherOutputs() {
    std::erase_if(state().asked, [now = outputNow()](const Asked& a) { return a.output != now; });
}

// Bank select, program change and the request, noting which change asked;
// answers that number.
unsigned long long sendWithRequest(int bank, int program) {
    forgetOtherOutputs();
    std::vector<Asked>& asked = state().asked;
    const unsigned long long change = lastChoice();
    asked.push_back(Asked{bank, program, change, outputNow(), false});
    if (asked.size() > kAskedKept) asked.erase(asked.begin());
    MIDI_Module::Send_Selection(bank, program);
    return change;
}

// A parameter's value in a program: the three 16-bit values keep their high
// byte apart from the low one.
int valueOf(int index, const QRN_program& program) {
    switch (index) {
        case 2:
            return program.get_PitchFine_1();
        case 3:
            return program.get_PitchFine_2();
        case 27:
            return program.get_CutOff();
        default:
            return program.byteAt(index);
    }
}

void setValue(int index, int value, QRN_program& program) {
    switch (index) {
        case 2:
            program.set_PitchFine_1(value);
            return;
        case 3:
            program.set_PitchFine_2(value);
            return;
        case 27:
            program.set_CutOff(value);
            return;
        default:
            program.setByte(index, value);
    }
}

// The parameters changed after the change `since` take the values the panel
// gave them then.
void keepEditsAfter(unsigned long long since, QRN_program& shown) {
    const std::map<int, int>& values = state().changedValues;
    for (const auto& [key, change] : FrontPanelSends::state().lastChange) {
        if (change <= since || !isParameter(key)) continue;
        if (const auto kept = values.find(key); kept != values.end()) setValue(key, kept->second, shown);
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
            state().bank = bank;
            state().program = program;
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

void selectedWithoutSending(int bank, int program) {
    state().bank = bank;
    state().program = program;
}

void slotWritten(int bank, int program) {
    for (Asked& a : state().asked)
        if (a.bank == bank && a.program == program) a.beforeWrite = true;
}

void wholeProgramSent() { state().wholeProgramSentAt = ++FrontPanelSends::state().changes; }

bool isEchoOfOwnSelection(int bank, int program) {
    if (bank != state().bank || program != state().program) return false;
    const std::vector<Asked>& asked = state().asked;
    return std::any_of(asked.begin(), asked.end(), [&](const Asked& a) {
        return a.bank == bank && a.program == program && a.change == lastChoice() && a.output == outputNow();
    });
}

void parameterChanged(int index) {
    if (!isParameter(index) || !Declaration_Module::EVL_EDIT) return;
    state().changedValues[index] = valueOf(index, *Declaration_Module::EVL_EDIT);
}

Reply answer(int bank, int program) {
    forgetOtherOutputs();
    std::vector<Asked>& asked = state().asked;
    // The oldest request of the slot: the instrument answers in order, one
    // reply each, so the requests sent before it were answered or lost.
    const auto it = std::find_if(asked.begin(), asked.end(),
                                 [&](const Asked& a) { return a.bank == bank && a.program == program; });
    const bool wasAsked = it != asked.end();
    const bool beforeWrite = wasAsked && it->beforeWrite;
    if (wasAsked) asked.erase(asked.begin(), it + 1);
    if (beforeWrite) return Reply::Stale;
    const bool onPanel = bank == state().bank && program == state().program;
    // A program sent to the edit buffer after the selection replaced it on
    // the instrument: the stored program is no longer what it plays.
    if (onPanel && lastChoice() >= state().wholeProgramSentAt) return Reply::OnPanel;
    return wasAsked ? Reply::Asked : Reply::Own;
}

void keepEditsSinceSelection(QRN_program& shown) { keepEditsAfter(lastChoice(), shown); }

bool keepEditsSinceAsked(unsigned long long askedAt, QRN_program& shown) {
    if (askedAt < std::max(lastChoice(), state().wholeProgramSentAt)) return false;
    keepEditsAfter(askedAt, shown);
    return true;
}

}  // namespace ProgramSelection

namespace {
StateReset::Entry resetProgramSelection{"ProgramSelection", [] { ProgramSelection::state().reset(); }};
}  // namespace
