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

// Keeps the control's value for when the output reaches again, in the order
// of the changes.
void keep(int key, unsigned long long change, std::function<void()> again) {
    State& s = state();
    forget(key);
    const auto at = std::find_if(s.kept.begin(), s.kept.end(), [change](const Kept& k) { return k.change > change; });
    s.kept.insert(at, Kept{key, change, std::move(again)});
    if (!lookTimer().isActive()) lookTimer().start();
}

bool stalled() { return MidiTransport::outputOpen() && !MidiTransport::outputReaches(); }

// Sends, and keeps the control when what it sent did not surely leave and
// the control has not changed since.
void sendWatched(int key, unsigned long long change, const std::function<void(bool)>& apply,
                 std::function<void()> again) {
    const quint64 mark = MidiTransport::sendMark();
    apply(true);
    if (!MidiTransport::outputOpen()) return;
    MidiTransport::whenLeft(mark, [alive = std::weak_ptr<bool>(state().alive), key, change,
                                   again = std::move(again)](SendFate fate) mutable {
        if (fate == SendFate::Left || alive.expired()) return;
        const auto last = state().lastChange.find(key);
        if (last == state().lastChange.end() || last->second != change) return;
        keep(key, change, std::move(again));
    });
}

// Everything kept goes once, in order, each under a new number of its own.
void sendKept() {
    State& s = state();
    std::vector<Kept> going = std::exchange(s.kept, {});
    for (std::size_t i = 0; i < going.size(); ++i) {
        Kept& k = going[i];
        s.goingAfter.clear();
        for (std::size_t j = i + 1; j < going.size(); ++j) s.goingAfter.push_back(going[j].key);
        const unsigned long long change = ++s.changes;
        s.lastChange[k.key] = change;
        std::function<void()> again = k.again;
        sendWatched(
            k.key, change, [again](bool) { again(); }, std::move(k.again));
    }
    s.goingAfter.clear();
}

void lookAgain() {
    // An output let go leaves nothing to come back to: what the next one
    // meets is what a fresh one meets.
    if (!MidiTransport::outputOpen()) state().kept.clear();
    if (state().kept.empty()) return;
    if (stalled()) {
        lookTimer().start();
        return;
    }
    sendKept();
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
    const unsigned long long number = ++s.changes;
    s.lastChange[key] = number;
    forget(key);
    if (stalled()) {
        apply(false);
        keep(key, number, std::move(again));
        return;
    }
    // What waited goes before what follows it.
    if (!s.kept.empty()) sendKept();
    sendWatched(key, number, apply, std::move(again));
}

bool followedBy(const std::function<bool(int key)>& which) {
    const std::vector<int>& after = state().goingAfter;
    return std::any_of(after.begin(), after.end(), which);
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
