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
// reply is shown with those parameters as the panel holds them
// (keepEditsOver): the panel ends as the instrument, whichever of the
// reply and the changes came first.

#include <functional>

class QRN_program;

namespace ProgramSelection {

struct State {
    // The slot whose request went last, and the number of the front-panel
    // change that sent it (FrontPanelSends' count); -1 when none waits for
    // its reply.
    int bank = -1;
    int program = -1;
    unsigned long long change = 0;

    void init() {}
    void reset() { *this = State{}; }
};

State& state();

// The user chose (bank, program): show() loads and shows it, then it goes
// to the instrument as the front panel's changes go.
void choose(int bank, int program, std::function<void()> show);

// A program dump for (bank, program) was just put into the edit buffer
// `shown` over `before`: when it answers the last selection's request, the
// parameters changed since that selection keep the values `before` held.
void keepEditsOver(int bank, int program, const QRN_program& before, QRN_program& shown);

}  // namespace ProgramSelection
