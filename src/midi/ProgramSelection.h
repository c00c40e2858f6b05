#pragma once
// The reply road: a program chosen by the user, the requests the editor
// sends the instrument, and which reply answers which.
//
// A choice, whatever was clicked (the programmer row, the bank strip, the
// bank browser, the bank manager's list without Auto Audition, the category
// list, the press that starts a drag, the program search), is a front-panel
// change (FrontPanelSends, under the key of the bank and program buttons):
// shown at once, and sent as bank select, program change and the request of
// the stored program while the output reaches the instrument; kept while it
// reaches nothing, and sent once, with its request, when it reaches again.
//
// What the panel ends with. Once nothing is under way (every reply has come
// or can no longer come, nothing waits in a stalled server), the panel's
// edit buffer and slot are the instrument's, except for values the
// instrument changed without saying so. On the way the panel may show
// something else for a while; it never ends unlike the instrument, and a
// dump is never dropped or taken whole on a guess.
//
// How that holds. The instrument takes what the editor sends in order and
// answers its requests in order, one reply each, or loses one (switched
// off, its cable out): a reply answers one of the requests still waiting,
// and every request that went before that one was answered or lost. No
// request is forgotten by time: a reply can come late by any delay. So the
// editor keeps the requests that went, in the order they went, and:
//   - a program dump names its slot: it answers a waiting request of that
//     slot, the oldest one at the earliest. It is taken for that oldest
//     one, and the requests before it are done with. It holds what the slot
//     held when it was answered, as the writes of the slot that had gone
//     then left it. For the panel (the slot the instrument's edit buffer
//     was loaded from) it must hold what the slot held at that selection;
//     for the mirror, what it holds now. When the waiting requests of the
//     slot went under different writes, it may hold either: it is not
//     shown, and the edit buffer (for the panel) or the slot (for the
//     mirror) is asked for again behind a fence (below). If every one went
//     before the slot's last write, it is stale for the mirror.
//   - an edit-buffer dump names nothing: it answers the oldest waiting
//     request of the edit buffer or a later one. It is shown with the
//     panel's own values of the parameters changed after the oldest laid
//     over it (the instrument got them after it answered, or before, when
//     they are in the dump already: laying over more than needed is
//     harmless, unless it hides a value the instrument changed since). If
//     every waiting request went before the instrument's edit buffer was
//     last replaced whole (a program chosen here or on the instrument, a
//     whole program sent), it is stale and dropped. If the replacement went
//     between the oldest and the newest, it may be from before it or after;
//     if it gives a parameter changed between them another value than the
//     panel did, it may be from before the change reached or after the
//     instrument changed it again. Either way it is not shown, and the edit
//     buffer is asked for again behind a fence.
//   - a fence is the request of a slot nobody waits for: its reply answers
//     it alone, and tells that every request that went before it was
//     answered or lost. What is asked again behind it is then answered
//     without a doubt.
//   - a program dump nobody asked for is the instrument's own, and is shown
//     as such; so is an edit-buffer dump nobody asked for.
// The editor's own messages coming back (an instrument's MIDI thru, a
// merger) are told apart before any of this (OwnEchoes).

#include <QtGlobal>
#include <deque>
#include <functional>
#include <map>

class QRN_program;

namespace ProgramSelection {

// A request that went and waits for its reply.
struct Asked {
    enum class Kind : char { Program, EditBuffer };
    Kind kind = Kind::Program;
    // A program request's slot.
    int bank = 0;
    int program = 0;
    // FrontPanelSends' count of changes when it went: the changes numbered
    // above it reached the instrument after it.
    unsigned long long at = 0;
    // The output it went to (MidiTransport's count of outputs opened).
    quint64 output = 0;
    // How many writes of its slot had gone when it went: its reply holds
    // the slot as those left it.
    unsigned writes = 0;
    // What the editor had sent when it went, as OwnEchoes numbers it: no
    // echo of those comes after its reply.
    quint64 sentUpTo = 0;
    // Its place among all the requests that went, program and edit buffer.
    quint64 seq = 0;
};

struct State {
    // The program requests waiting for their replies, in the order they
    // went (those of the edit buffer wait in Program_Module's state). The
    // bound only keeps requests that no instrument answers from piling up.
    std::deque<Asked> asked;
    // How many requests went: the last one's place.
    quint64 sent = 0;
    // The slot on the panel: chosen, reported by the instrument, written, or
    // shown from a dump nobody asked for.
    int bank = -1;
    int program = -1;
    // The slot whose stored program the instrument's edit buffer was last
    // loaded from by a selection (the editor's, or its own).
    int loadedBank = -1;
    int loadedProgram = -1;
    // The number of the change under which that selection went or was
    // heard, and how many writes of the slot had gone then.
    unsigned long long loadedAt = 0;
    unsigned loadedWrites = 0;
    // How many writes of each slot went (by bank * 16 + program).
    std::map<int, unsigned> writes;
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
// written, echo suppression on).
void selectedWithoutSending(int bank, int program);

// The instrument reports that it selected (bank, program) itself: its edit
// buffer holds that slot's stored program now.
void selectedOnTheInstrument(int bank, int program);

// A program went to the instrument's slot (bank, program): the replies of
// the requests of that slot sent before it may hold what the slot held
// before.
void slotWritten(int bank, int program);

// The parameter `index` of the edit buffer just changed (on the panel or
// reported by the instrument) after FrontPanelSends numbered the change.
void parameterChanged(int index);

// A request of the edit buffer went at FrontPanelSends' count of changes
// `askedAt`: returns its place (Asked::seq). Or the request of that place
// did not leave, and no reply answers it. Two requests can go under one
// count of changes, so the place, not the count, names it.
quint64 editBufferAsked(unsigned long long askedAt);
void editBufferNotAsked(quint64 seq);

// What a program dump of (bank, program) is.
enum class Reply {
    // The stored program the instrument's edit buffer was loaded from:
    // shown, with the changes since laid over, and kept in the mirror.
    OnPanel,
    // The same, but the slot was written since: shown, not kept.
    OnPanelOnly,
    Asked,   // asked for, of another slot: fills the mirror only
    Own,     // nobody asked for it: the instrument's own, shown as such
    Stale,   // every request of it went before its slot was last written: dropped
    Unsure,  // it may hold what the slot held before a write or after: dropped, asked for again
};
// Takes the request the dump answers off the waiting ones.
Reply answer(int bank, int program);

// A program dump for the slot the instrument's edit buffer was loaded from
// was just put into `shown`: the parameters changed since its selection
// keep the panel's values.
void keepEditsSinceSelection(QRN_program& shown);

// What an edit-buffer dump is.
enum class EditReply {
    Shown,   // laid over and shown
    Whole,   // nobody asked for it: the instrument's own, shown as it is
    Stale,   // it predates the instrument's edit buffer now: dropped
    Unsure,  // it may predate it or a change between the requests, or not: dropped,
             // the edit buffer asked for again
};
// Takes the request an edit-buffer dump answers off the waiting ones; for
// Shown, lays the panel's later changes over `dumped`.
EditReply answerEditBuffer(QRN_program& dumped);

// What the editor had sent (OwnEchoes' number) when the oldest waiting
// request that `dump` may answer went; the largest number when none waits.
// The echo of anything sent later comes after that request's reply.
quint64 sentBeforeReplyDue(const QByteArray& dump);

// `dump` may be the reply a waiting request was due, or the echo of one the
// editor sent before that request (OwnEchoes::SysexEcho::Unsure). What it
// would answer is asked for again behind a fence, so that a reply pins it:
// the edit buffer for an edit-buffer dump or the panel's slot, the slot
// otherwise. A program dump that taken would change nothing (on the panel
// for its slot, else in the mirror) is not asked for again: what it shows
// does not hang on the request it answers.
void askAgain(const QByteArray& dump);

}  // namespace ProgramSelection
