#pragma once
// The one road of a program chosen by the user, whatever was clicked: the
// programmer row, the bank strip, the bank browser, the bank manager's list
// (without Auto Audition), the category list, the press that starts a drag,
// the program search.
//
// The choice is a front-panel change (FrontPanelSends, under the key of the
// bank and program buttons): shown at once, and sent as bank select,
// program change and the request of the stored program while the output
// reaches the instrument; kept while it reaches nothing, and sent once, with
// its request, when it reaches again.
//
// The instrument answers its requests in order, one reply each: a reply
// answers the oldest request of its slot still waiting. Only the reply to
// the last choice is shown, with every parameter changed since that choice
// as the panel holds it: those changes reached the instrument after its
// program change, so the panel ends as the instrument, whichever of the
// reply and the changes came first. The reply to any other request (a choice
// made again or replaced since: another chosen, a slot written, a selection
// the instrument reported) only fills the mirror. A dump nobody asked for is
// the instrument's own and is shown as such.

#include <functional>
#include <vector>

class QRN_program;

namespace ProgramSelection {

// A request that went and waits for its reply: its slot, and the number
// of the front-panel change that sent it (FrontPanelSends' count).
struct Asked {
    int bank = 0;
    int program = 0;
    unsigned long long change = 0;
};

struct State {
    // The requests waiting for their replies, oldest first. A reply takes its
    // own off and those sent before it, which the instrument answered
    // already or lost; the bound only keeps requests that no instrument
    // answers from piling up.
    std::vector<Asked> asked;
    // The count of front-panel changes when a selection that sends nothing
    // (a slot written) last replaced the choice: the replies to requests
    // sent before it are not shown.
    unsigned long long quietSelectionAt = 0;

    void init() {}
    void reset() { *this = State{}; }
};

State& state();

// The user chose (bank, program): show() loads and shows it, then it goes
// to the instrument as the front panel's changes go.
void choose(int bank, int program, std::function<void()> show);

// A program became the current one without anything sent for it (a slot
// written): the replies still to come for earlier choices are not shown.
void selectedWithoutSending();

// What a program dump of (bank, program) answers.
struct Answer {
    bool asked = false;             // the request of a choice
    bool replaced = false;          // of a request other than the last choice's: not to be shown
    unsigned long long change = 0;  // the number of the change that sent the request
};
// Takes the request the dump answers off the waiting ones.
Answer answer(int bank, int program);

// The parameters changed after FrontPanelSends' change number `since` keep
// in `shown` the values `before` held: a dump asked for before those changes
// went does not hold them, though the instrument does.
void keepEditsSince(unsigned long long since, const QRN_program& before, QRN_program& shown);
// As keepEditsSince for the dump of the edit buffer asked for at `askedAt`,
// but only the changes after the last selection too: the program change
// wiped those before it on the instrument.
void keepEditsSinceAsked(unsigned long long askedAt, const QRN_program& before, QRN_program& shown);

// A dump that answers the last choice's request (`answer`) was just put into
// the edit buffer `shown` over `before`: the parameters changed since that
// choice keep the values `before` held.
void keepEditsOver(const Answer& answer, const QRN_program& before, QRN_program& shown);

}  // namespace ProgramSelection
