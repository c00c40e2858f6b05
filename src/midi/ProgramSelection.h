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
// A program dump names its slot, and what the instrument stores in a slot
// does not depend on which request asked for it: a reply for the slot on
// the panel is shown, whichever request it answers, with every parameter
// changed since the last selection laid over it as the panel made it. The
// instrument got those changes after its program change, so the panel ends
// as the instrument however replies come: late, in a pile, twice, or never
// for a request that went before. Only a reply asked for before its slot
// was written is stale, and dropped. The reply for another slot that was
// asked for only fills the mirror; a dump nobody asked for is the
// instrument's own and is shown as such.
//
// An edit-buffer dump names nothing, and the instrument answers in order:
// it answers the oldest request still waiting (Program_Module). Over it go
// the panel's own values of the parameters changed after that request, as
// they were kept when they changed; a dump asked for before the instrument's
// edit buffer was replaced whole (a program chosen, a program sent to the
// edit buffer) holds nothing of what the instrument now holds.

#include <QtGlobal>
#include <functional>
#include <map>
#include <vector>

class QRN_program;

namespace ProgramSelection {

// A request that went and waits for its reply: its slot, the number of the
// front-panel change that sent it (FrontPanelSends' count), and the output
// it went to (MidiTransport's count of outputs opened).
struct Asked {
    int bank = 0;
    int program = 0;
    unsigned long long change = 0;
    quint64 output = 0;
    // The slot was written after the request went: its reply holds what the
    // slot held before.
    bool beforeWrite = false;
};

struct State {
    // The program requests waiting for their replies, oldest first. A reply
    // takes the oldest of its slot off, and those sent before it, which the
    // instrument answered already or lost; the bound only keeps requests that
    // no instrument answers from piling up.
    std::vector<Asked> asked;
    // The slot on the panel: chosen, reported by the instrument, written, or
    // shown from a dump nobody asked for.
    int bank = -1;
    int program = -1;
    // The number of the change at which the instrument's edit buffer was
    // last replaced whole by a program the editor sent to it.
    unsigned long long wholeProgramSentAt = 0;
    // The value the panel gave each parameter at its last change (a control
    // moved, or a value the instrument reported), kept when it changed: what
    // is laid over a dump is never read back from a panel an earlier dump
    // replaced.
    std::map<int, int> changedValues;

    void init() {}
    void reset() { *this = State{}; }
};

State& state();

// The user chose (bank, program): show() loads and shows it, then it goes
// to the instrument as the front panel's changes go.
void choose(int bank, int program, std::function<void()> show);

// A program became the current one without anything sent for it (a slot
// written, a selection the instrument reported, echo suppression on).
void selectedWithoutSending(int bank, int program);

// A program went to the instrument's slot (bank, program): the replies of
// the requests of that slot sent before it hold what the slot held before.
void slotWritten(int bank, int program);

// A program went to the instrument's edit buffer, replacing it whole.
void wholeProgramSent();

// The instrument reports a selection of (bank, program): true when it is
// the editor's own selection coming back (an instrument or a MIDI merger
// that echoes what it gets), the slot on the panel whose request still
// waits, which changes nothing on the instrument.
bool isEchoOfOwnSelection(int bank, int program);

// The parameter `index` of the edit buffer just changed (on the panel or
// reported by the instrument) after FrontPanelSends numbered the change.
void parameterChanged(int index);

// What a program dump of (bank, program) is.
enum class Reply {
    OnPanel,  // for the slot on the panel: shown, with the changes since its selection laid over it
    Asked,    // asked for, of another slot: fills the mirror only
    Own,      // nobody asked for it: the instrument's own, shown as such
    Stale,    // asked for before its slot was written: holds what the slot no longer holds
};
// Takes the request the dump answers off the waiting ones.
Reply answer(int bank, int program);

// A program dump for the slot on the panel was just put into `shown`: the
// parameters changed since the last selection keep the panel's values.
void keepEditsSinceSelection(QRN_program& shown);

// An edit-buffer dump answering the request that went at change `askedAt`
// was just put into `shown`: the parameters changed after it keep the
// panel's values. False when the dump predates the instrument's edit buffer
// now (a selection or a whole program went after it): it is not shown.
bool keepEditsSinceAsked(unsigned long long askedAt, QRN_program& shown);

}  // namespace ProgramSelection
