#pragma once
// What a front-panel change does while the output is stalled.
//
// A change of a control on the front panel (a program parameter, the volume,
// the sequencer's run and record switches, the bank and program selection,
// and a whole program sent to the edit buffer, which goes in order with
// them) goes out at once while the output reaches the instrument. While the output
// is open but reaches nothing (its server stalled, its connection cut), the
// change is shown and kept, not sent: nothing is queued for a server that may
// not come back. A change sent that did not surely leave (refused, dropped,
// or caught in a buffer the server froze with) is kept too. Once the output
// reaches again, the value each kept control holds then goes once, in the
// order the controls were last changed; a control changed again meanwhile
// goes with its newest value only, so no older value arrives after a newer
// one, and the instrument ends holding what the panel shows. A value the
// instrument itself reports for a control ends the wait for it: what it
// reports is newer than what the panel kept.
//
// A value the platform took but did not vouch for (it may have left: a
// server froze with it in its buffer) is not sent again while it may still
// come out: once the output reaches again, the editor waits until the
// platform vouches for everything it took by then, and the value is let go
// then, having left. So nothing goes twice for having waited in a frozen
// buffer.
//
// With no output open nothing is kept, and what was kept is let go: there
// is nothing to come back to. What was kept for one output never goes to
// another: a new output (another port chosen, even in the same turn as the
// old one closed) lets it go, and the old one's late fates decide nothing.

#include "base/Timings.h"

#include <QPointer>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace FrontPanelSends {

// How often kept changes look whether the output reaches again.
inline constexpr int kLookMs = Timings::kHeldChangesLookMs;

// A control whose value waits to go, and how to send it.
struct Kept {
    int key = 0;
    unsigned long long change = 0;  // the number of the control's last change
    std::function<void()> again;
    // Its send was taken by the platform, not vouched for: it waits to be
    // vouched for, not to go again. The output's send mark before that send.
    bool mayHaveLeft = false;
    quint64 sentAfter = 0;
};

struct State {
    // What waits for the output to reach again, by the number of each
    // control's last change, lowest first.
    std::vector<Kept> kept;
    // The number of each control's last change: a fate heard for an older
    // one decides nothing.
    std::map<int, unsigned long long> lastChange;
    unsigned long long changes = 0;
    // The output (MidiTransport's count of outputs opened) what is kept
    // belongs to.
    quint64 output = 0;
    // A question whether what may have left was vouched for is out.
    bool asking = false;
    // Fates heard after a reset belong to no change of this state.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    QPointer<QTimer> look;

    void init() {}
    void reset();
};

State& state();

// A change of the control `key` (a parameter index, or FrontPanel's code of
// a control that is not a parameter): `apply(send)` makes it, sending its
// message when `send` is true; `again` sends the value it made once more
// (when empty, apply(true) does).
void change(int key, std::function<void(bool send)> apply, std::function<void()> again = {});
// The instrument reported the control's value itself: nothing kept for it goes.
void heard(int key);

}  // namespace FrontPanelSends
