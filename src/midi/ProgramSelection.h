#pragma once
// The one road of a program chosen by the user, whatever was clicked: the
// programmer row, the bank strip, the bank browser, the bank manager, the
// library lists, the press that starts a drag, the program search.
//
// The choice is a front-panel change (FrontPanelSends, under the key of the
// bank and program buttons): shown at once, and sent as bank select,
// program change and the request of the stored program while the output
// reaches the instrument; kept while it reaches nothing, and sent once when
// it reaches again, then with the request only when no parameter change
// made after the choice goes behind it.
//
// The reply to the request is the stored program; parameter changes made
// after the choice reached the instrument after its program change, so the
// reply is shown with those parameters as the panel holds them: the panel
// ends as the instrument, whichever of the reply and the changes came
// first. The reply to the request of a choice another slot replaced
// (chosen since, written, or reported by the instrument) is not shown at
// all: the instrument holds the newer one.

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
    // The requests waiting for their replies, oldest first; only the last
    // few are kept, as an older one is answered or lost long since.
    std::vector<Asked> asked;

    void init() {}
    void reset() { *this = State{}; }
};

State& state();

// The user chose (bank, program): show() loads and shows it, then it goes
// to the instrument as the front panel's changes go.
void choose(int bank, int program, std::function<void()> show);

// What a program dump of (bank, program) answers.
struct Answer {
    bool asked = false;     // the request of a choice
    bool replaced = false;  // of a choice another slot replaced since: not to be shown
};
// Takes the request the dump answers off the waiting ones.
Answer answer(int bank, int program);

// A dump that answers a choice's request (`answer`) was just put into the
// edit buffer `shown` over `before`: the parameters changed since the slot
// was chosen keep the values `before` held.
void keepEditsOver(const Answer& answer, const QRN_program& before, QRN_program& shown);

}  // namespace ProgramSelection
