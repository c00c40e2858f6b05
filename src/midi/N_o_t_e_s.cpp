/*
 * Keeps the instrument's on-line flag in MidiTransport::state() current. OnLine_test clears it for
 * a check, and watchCheckRequest keeps a check's request that never left so askAgainIfUnsent can
 * resend it. Output_check, called repeatedly, clears or restores the flag as the output stops or
 * starts reaching.
 */
#include "midi/N_o_t_e_s.h"

#include "midi/FrontPanelSends.h"
#include "midi/KLR_MIDI_Module.h"
#include "midi/MidiTransport.h"

#include <utility>

namespace N_o_t_e_s {
void OnLine_test() {
    MidiTransport::state().ON_LINE = false;
    MidiTransport::state().offLineForOutput = false;
    onLineTimerPort().armOnLineTimer();
}

void watchCheckRequest(quint64 mark, int request, std::function<void(SendFate)> told) {
    MidiTransport::State& t = MidiTransport::state();
    // A newer check raises this count, so this watch's callback then keeps nothing.
    const quint64 check = ++t.checks;
    t.unsentCheck = 0;
    MidiTransport::whenLeft(mark, [check, request, output = t.outputsOpened, told = std::move(told)](SendFate fate) {
        if (told) told(fate);
        MidiTransport::State& now = MidiTransport::state();
        // The request is kept only if it never left, no newer check began, no answer came and the
        // same output is still open.
        if (fate == SendFate::Left || now.checks != check || now.ON_LINE || now.outputsOpened != output) return;
        now.unsentCheck = request;
        now.unsentCheckOutput = output;
    });
}

namespace {
// The check's request goes after what the front panel kept, so that the
// edit buffer it brings back holds those changes too.
void askAgainIfUnsent() {
    MidiTransport::State& t = MidiTransport::state();
    if (t.unsentCheck == 0 || !FrontPanelSends::state().kept.empty()) return;
    // Cleared before sending, so the request goes at most once; it is dropped if the output
    // changed or an answer came.
    const int request = std::exchange(t.unsentCheck, 0);
    if (t.unsentCheckOutput == t.outputsOpened && !t.ON_LINE) KLR_MIDI_Module::Dump_Request(request, 0, 0);
}
}  // namespace

bool Output_check() {
    MidiTransport::State& t = MidiTransport::state();
    if (!MidiTransport::outputOpen()) {
        t.offLineForOutput = false;
        return false;
    }
    const bool reaches = MidiTransport::outputReaches();
    if (reaches) askAgainIfUnsent();
    if (t.ON_LINE == reaches) return false;
    if (reaches && !t.offLineForOutput) return false;  // off-line by a check: only an answer sets it
    t.ON_LINE = reaches;
    // Marks that the output, not a check, cleared the flag, so the flag may be set again when it
    // reaches.
    t.offLineForOutput = !reaches;
    return true;
}
}  // namespace N_o_t_e_s
