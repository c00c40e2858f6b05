#include "midi/FrontPanelSends.h"

#include "base/StateReset.h"
#include "midi/MidiTransport.h"

#include <algorithm>
#include <utility>

namespace FrontPanelSends {
namespace {

void lookAgain();

QTimer& lookTimer() {
    return MidiTransport::timer(state().look, kLookMs, [] { lookAgain(); });
}

void forget(int key) {
    std::erase_if(state().kept, [key](const Kept& k) { return k.key == key; });
}

quint64 outputNow() { return MidiTransport::state().outputsOpened; }

// What was kept for an output let go or replaced is let go with it.
void letGoForOtherOutput() {
    State& s = state();
    if (!MidiTransport::outputOpen() || s.output != outputNow()) {
        s.kept.clear();
        s.asking = false;
    }
    s.output = outputNow();
}

// Keeps the control's value for when the output reaches again, in the order
// of the changes.
void keep(Kept kept) {
    State& s = state();
    forget(kept.key);
    const auto at =
        std::find_if(s.kept.begin(), s.kept.end(), [change = kept.change](const Kept& k) { return k.change > change; });
    s.kept.insert(at, std::move(kept));
    if (!lookTimer().isActive()) lookTimer().start();
}

bool stalled() { return MidiTransport::outputOpen() && !MidiTransport::outputReaches(); }

// Sends, and keeps the control when what it sent did not surely leave and
// the control has not changed since, nor the output.
void sendWatched(int key, unsigned long long change, const std::function<void(bool)>& apply,
                 std::function<void()> again) {
    const quint64 mark = MidiTransport::sendMark();
    apply(true);
    if (!MidiTransport::outputOpen()) return;
    MidiTransport::whenLeft(mark, [alive = std::weak_ptr<bool>(state().alive), output = outputNow(), key, change, mark,
                                   again = std::move(again)](SendFate fate) mutable {
        if (fate == SendFate::Left || alive.expired() || output != outputNow()) return;
        const auto last = state().lastChange.find(key);
        if (last == state().lastChange.end() || last->second != change) return;
        keep(Kept{key, change, std::move(again), fate == SendFate::MayHaveLeft, mark});
    });
}

// Everything kept that surely did not leave goes once, in order, each under
// a new number of its own; what may have left waits to be vouched for.
void sendKept() {
    State& s = state();
    std::vector<Kept> going;
    std::vector<Kept> waiting;
    for (Kept& k : s.kept) (k.mayHaveLeft ? waiting : going).push_back(std::move(k));
    s.kept = std::move(waiting);
    for (Kept& k : going) {
        const unsigned long long change = ++s.changes;
        s.lastChange[k.key] = change;
        std::function<void()> again = k.again;
        sendWatched(
            k.key, change, [again](bool) { again(); }, std::move(k.again));
    }
}

// Asks whether the platform has vouched for everything it took so far:
// then what may have left before the question has left. Otherwise it is
// asked again at the next look.
void askAfterMayHaveLeft() {
    State& s = state();
    const bool unsure = std::any_of(s.kept.begin(), s.kept.end(), [](const Kept& k) { return k.mayHaveLeft; });
    if (!unsure || s.asking) return;
    s.asking = true;
    const quint64 mark = MidiTransport::sendMark();
    MidiTransport::whenLeft(mark, [alive = std::weak_ptr<bool>(s.alive), output = outputNow(), mark](SendFate fate) {
        if (alive.expired()) return;
        State& now = state();
        now.asking = false;
        if (fate != SendFate::Left || output != outputNow()) return;
        std::erase_if(now.kept, [mark](const Kept& k) { return k.mayHaveLeft && k.sentAfter < mark; });
    });
}

void lookAgain() {
    // An output let go leaves nothing to come back to: what the next one
    // meets is what a fresh one meets.
    letGoForOtherOutput();
    if (state().kept.empty()) return;
    lookTimer().start();
    if (stalled()) return;
    sendKept();
    askAfterMayHaveLeft();
}

}  // namespace

State& state() {
    static State held;
    return held;
}

void State::reset() {
    delete look.data();
    *this = State{};
}

void change(int key, std::function<void(bool send)> apply, std::function<void()> again) {
    if (!again) again = [apply] { apply(true); };
    State& s = state();
    letGoForOtherOutput();
    forget(key);
    const auto numbered = [&s, key] {
        const unsigned long long number = ++s.changes;
        s.lastChange[key] = number;
        return number;
    };
    if (stalled()) {
        const unsigned long long number = numbered();
        apply(false);
        keep(Kept{key, number, std::move(again)});
        return;
    }
    // What waited goes before what follows it, and is numbered before it:
    // the reply to a selection that waited is shown under this change.
    if (!s.kept.empty()) sendKept();
    sendWatched(key, numbered(), apply, std::move(again));
}

void heard(int key) {
    State& s = state();
    s.lastChange[key] = ++s.changes;
    forget(key);
}

}  // namespace FrontPanelSends

namespace {
StateReset::Entry resetFrontPanelSends{"FrontPanelSends", [] { FrontPanelSends::state().reset(); }};
}  // namespace
