#include "midi/ProgramSelection.h"

#include "base/StateReset.h"
#include "midi/FrontPanelSends.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/MIDI_Module.h"
#include "midi/MidiTransport.h"
#include "midi/OwnEchoes.h"
#include "midi/Program_Module.h"
#include "model/Declaration_Module.h"
#include "model/KLR_Zip.h"
#include "model/QRN_program.h"
#include "model/QrNVirCont.h"
#include "model/Zud_2_Module.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

namespace ProgramSelection {
namespace {

using Kind = Asked::Kind;

bool isParameter(int key) { return key >= 0 && key < Zud_2_Module::ParameterCount; }

// Requests that no instrument answers are forgotten past this many; a hand
// however fast or a cable however slow leaves far fewer waiting.
constexpr std::size_t kAskedKept = 256;
constexpr int kBanks = 32;
constexpr int kPrograms = 16;

unsigned long long lastChoice() { return FrontPanelSends::state().lastChange[FrontPanel::kBank]; }
// The number under which a whole program last went to the edit buffer.
unsigned long long lastWholeProgram() { return FrontPanelSends::state().lastChange[FrontPanel::kEditBuffer]; }
unsigned long long changesNow() { return FrontPanelSends::state().changes; }

quint64 outputNow() { return MidiTransport::state().outputsOpened; }

std::deque<Asked>& waitingOf(Kind kind) {
    return kind == Kind::Program ? state().asked : Program_Module::state().editAsked;
}

// Requests sent to an output let go can no longer be answered.
void forgetOtherOutputs() {
    for (Kind kind : {Kind::Program, Kind::EditBuffer})
        std::erase_if(waitingOf(kind), [now = outputNow()](const Asked& a) { return a.output != now; });
}

// A reply answered the request that went as `seq`, or a later one: the
// instrument answers in order, so that one and every request that went
// before it were answered or lost.
void doneUpTo(quint64 seq) {
    for (Kind kind : {Kind::Program, Kind::EditBuffer})
        std::erase_if(waitingOf(kind), [seq](const Asked& a) { return a.seq <= seq; });
}

// Noted right after the request went.
void note(Asked asked) {
    asked.sentUpTo = OwnEchoes::lastNoted();
    asked.seq = ++state().sent;
    std::deque<Asked>& waiting = waitingOf(asked.kind);
    waiting.push_back(asked);
    if (waiting.size() > kAskedKept) waiting.pop_front();
}

unsigned writesOf(int bank, int program) {
    const auto it = state().writes.find(bank * kPrograms + program);
    return it == state().writes.end() ? 0 : it->second;
}

void noteProgramRequest(int bank, int program, unsigned long long at) {
    note(Asked{Kind::Program, bank, program, at, outputNow(), writesOf(bank, program)});
}

bool waitedFor(int bank, int program) {
    const std::deque<Asked>& waiting = state().asked;
    return std::any_of(waiting.begin(), waiting.end(),
                       [&](const Asked& a) { return a.bank == bank && a.program == program; });
}

bool isLoaded(int bank, int program) { return bank == state().loadedBank && program == state().loadedProgram; }

// The instrument's edit buffer holds the stored program of the slot it was
// last loaded from, with the changes since (no whole program went after),
// and the panel shows that selection (no other was chosen since, kept while
// the output reaches nothing).
bool holdsLoadedSlot(int bank, int program) {
    return isLoaded(bank, program) && state().loadedAt == lastChoice() && lastChoice() >= lastWholeProgram();
}

// The stored program of (bank, program) asked for, and noted.
void askProgram(int bank, int program) {
    const unsigned long long at = changesNow();
    KLR_MIDI_Module::Dump_Request(KLR_MIDI_Module::kRequestProgram, bank, program);
    noteProgramRequest(bank, program, at);
}

// A fence: the request of a slot that nobody waits for and that is not on
// the panel. Its reply can answer nothing else.
void sendFence() {
    for (int bank = 0; bank < kBanks; ++bank)
        for (int program = 0; program < kPrograms; ++program) {
            if (waitedFor(bank, program) || isLoaded(bank, program) ||
                (bank == state().bank && program == state().program))
                continue;
            askProgram(bank, program);
            return;
        }
}

// The edit buffer asked for again behind a fence, so that its reply
// answers without a doubt.
void askEditBufferAgain() {
    sendFence();
    KLR_MIDI_Module::Dump_Request(KLR_MIDI_Module::kRequestEdit, 0, 0);
}

// The instrument's edit buffer is loaded from (bank, program) by the
// selection numbered lastChoice() now.
void loadedFrom(int bank, int program) {
    state().loadedBank = bank;
    state().loadedProgram = program;
    state().loadedAt = lastChoice();
    state().loadedWrites = writesOf(bank, program);
}

// Bank select, program change and the request, noting which change asked;
// answers that number.
unsigned long long sendWithRequest(int bank, int program) {
    forgetOtherOutputs();
    loadedFrom(bank, program);
    const unsigned long long at = lastChoice();
    MIDI_Module::Send_Selection(bank, program);
    noteProgramRequest(bank, program, at);
    return at;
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

// A parameter changed after the request `after` and before `upTo`, to which
// `dumped` gives another value than the panel did: a reply to the first,
// made before the change reached the instrument, or to the second, made
// after the instrument changed it again without a word.
bool differsOnChangeBetween(unsigned long long after, unsigned long long upTo, const QRN_program& dumped) {
    const std::map<int, int>& values = state().changedValues;
    for (const auto& [key, change] : FrontPanelSends::state().lastChange) {
        if (change <= after || change > upTo || !isParameter(key)) continue;
        if (const auto kept = values.find(key); kept != values.end() && valueOf(key, dumped) != kept->second)
            return true;
    }
    return false;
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
        // Sent late, after a stall, under the number of its new send: the
        // edits made since the choice go behind it and are laid over its
        // reply.
        [bank, program, sentAs] {
            std::erase_if(state().asked,
                          [&](const Asked& a) { return a.bank == bank && a.program == program && a.at == *sentAs; });
            *sentAs = sendWithRequest(bank, program);
        });
}

void selectedWithoutSending(int bank, int program) {
    state().bank = bank;
    state().program = program;
}

void selectedOnTheInstrument(int bank, int program) {
    selectedWithoutSending(bank, program);
    loadedFrom(bank, program);
}

void slotWritten(int bank, int program) { ++state().writes[bank * kPrograms + program]; }

void parameterChanged(int index) {
    if (!isParameter(index) || !Declaration_Module::EVL_EDIT) return;
    state().changedValues[index] = valueOf(index, *Declaration_Module::EVL_EDIT);
}

quint64 editBufferAsked(unsigned long long askedAt) {
    forgetOtherOutputs();
    note(Asked{Kind::EditBuffer, 0, 0, askedAt, outputNow(), 0});
    return state().sent;
}

void editBufferNotAsked(quint64 seq) {
    std::erase_if(Program_Module::state().editAsked, [seq](const Asked& a) { return a.seq == seq; });
}

namespace {
constexpr int kCommandAt = 3;
constexpr char kProgramDump = 0x02;
constexpr char kEditDump = 0x03;
char commandOf(const QByteArray& dump) { return dump.size() > kCommandAt + 2 ? dump.at(kCommandAt) : 0; }
}  // namespace

quint64 sentBeforeReplyDue(const QByteArray& dump) {
    constexpr quint64 kNone = std::numeric_limits<quint64>::max();
    const char command = commandOf(dump);
    forgetOtherOutputs();
    if (command == kEditDump) {
        const std::deque<Asked>& waiting = Program_Module::state().editAsked;
        return waiting.empty() ? kNone : waiting.front().sentUpTo;
    }
    if (command != kProgramDump) return kNone;
    const std::deque<Asked>& waiting = state().asked;
    const auto it = std::find_if(waiting.begin(), waiting.end(), [&](const Asked& a) {
        return a.bank == dump.at(kCommandAt + 1) && a.program == dump.at(kCommandAt + 2);
    });
    return it == waiting.end() ? kNone : it->sentUpTo;
}

void askAgain(const QByteArray& dump) {
    const char command = commandOf(dump);
    if (command == kEditDump) {
        // Even when it holds what the panel shows: the next edit-buffer dump
        // is laid over with the changes made after the request it answers,
        // and a request left waiting that this dump did answer would lay
        // the panel's values over what the instrument changed since.
        askEditBufferAgain();
    } else if (command == kProgramDump && dump.size() == KLR_Zip::ProgramDumpSize) {
        const int bank = dump.at(kCommandAt + 1), program = dump.at(kCommandAt + 2);
        if (bank < 0 || bank >= kBanks || program < 0 || program >= kPrograms) return;
        QRN_program dumped;
        dumped.SetData(KLR_Zip::UnPackData(dump));
        // For the panel, the edit buffer itself: a stored program shown after
        // it would put back what the instrument changed in it since.
        if (holdsLoadedSlot(bank, program)) {
            keepEditsSinceSelection(dumped);
            const auto& shown = Declaration_Module::EVL_EDIT;
            if (!shown || dumped.Data != shown->Data) askEditBufferAgain();
            return;
        }
        const auto& held = Declaration_Module::TX5_PROG[size_t(bank)][size_t(program)];
        if (held && dumped.Data == held->Data) return;
        sendFence();
        askProgram(bank, program);
    }
}

Reply answer(int bank, int program) {
    forgetOtherOutputs();
    const std::deque<Asked>& waiting = state().asked;
    const auto ofSlot = [&](const Asked& a) { return a.bank == bank && a.program == program; };
    const auto first = std::find_if(waiting.begin(), waiting.end(), ofSlot);
    const bool onPanel = holdsLoadedSlot(bank, program);
    const unsigned now = writesOf(bank, program);
    if (first == waiting.end()) return onPanel && state().loadedWrites == now ? Reply::OnPanel : Reply::Own;
    // Under which writes of the slot the waiting requests went.
    bool allNow = true, noneNow = true, allLoaded = true;
    for (auto it = first; it != waiting.end(); ++it) {
        if (!ofSlot(*it)) continue;
        allNow = allNow && it->writes == now;
        noneNow = noneNow && it->writes != now;
        allLoaded = allLoaded && it->writes == state().loadedWrites;
    }
    OwnEchoes::answered(first->sentUpTo);
    // The instrument answers in order: what went before the oldest request
    // this dump can answer was answered or lost.
    doneUpTo(first->seq);
    if (onPanel && allLoaded) return allNow ? Reply::OnPanel : Reply::OnPanelOnly;
    if (onPanel) {
        askEditBufferAgain();
        return Reply::Unsure;
    }
    if (allNow) return Reply::Asked;
    if (noneNow) return Reply::Stale;
    sendFence();
    askProgram(bank, program);
    return Reply::Unsure;
}

void keepEditsSinceSelection(QRN_program& shown) { keepEditsAfter(lastChoice(), shown); }

EditReply answerEditBuffer(QRN_program& dumped) {
    forgetOtherOutputs();
    const std::deque<Asked>& waiting = Program_Module::state().editAsked;
    if (waiting.empty()) return EditReply::Whole;
    OwnEchoes::answered(waiting.front().sentUpTo);
    const unsigned long long oldest = waiting.front().at;
    const unsigned long long newest = waiting.back().at;
    doneUpTo(waiting.front().seq);
    const unsigned long long replaced = std::max(lastChoice(), lastWholeProgram());
    if (newest < replaced) return EditReply::Stale;
    // Laid over with the changes made after the oldest request, the dump is
    // right as that request's reply and harmless as a later one's, unless
    // it gives a parameter changed between them another value than the
    // panel did: as a later one's reply, that value is the instrument's own
    // change since and must show. Which one it answers is then asked behind
    // a fence.
    if (oldest >= replaced && !differsOnChangeBetween(oldest, newest, dumped)) {
        keepEditsAfter(oldest, dumped);
        return EditReply::Shown;
    }
    askEditBufferAgain();
    return EditReply::Unsure;
}

}  // namespace ProgramSelection

namespace {
StateReset::Entry resetProgramSelection{"ProgramSelection", [] { ProgramSelection::state().reset(); }};
}  // namespace
