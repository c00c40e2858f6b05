#pragma once
// The editor's own messages coming back. An instrument's MIDI thru, or a
// merger in front of the editor's input, sends the editor what the editor
// sent. An echo changes nothing on the instrument, and taken for the
// instrument's word it would put an older value, another slot or a whole
// program back on the panel after a newer change.
//
// An echo comes back in the order its messages went, and soon: before the
// reply to any request sent after it, and within Timings::kEchoLongestMs of
// the moment the message surely left (the time a stalled output holds it
// back does not count; one that never left has no echo). So what the editor sends that the input would act on (bank
// select and program change, NRPNs, dumps) is noted, oldest first, and a
// message that comes in alike to one of them is its echo: it and those of
// its kind that went before it are done with (a dump, which a reply may
// match byte for byte, is told apart by sysexEcho). A selection is one echo of its two messages:
// the bank select waits for its program change, and when the program
// change tells another program, the bank select was the instrument's own.

#include "base/Timings.h"

#include <QByteArray>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace OwnEchoes {

struct Sent {
    enum class Kind : char { Selection, Nrpn, Sysex };
    Kind kind = Kind::Selection;
    int first = 0;   // the bank, or the NRPN's number
    int second = 0;  // the program, or the NRPN's value
    QByteArray message;
    // When it surely left (the echo is counted from there); unset while it
    // may be held back on its way.
    std::optional<qint64> leftAtMs;
    quint64 id = 0;
};

struct State {
    // What went, oldest first.
    std::deque<Sent> sent;
    // A bank select taken for the start of an echoed selection, waiting for
    // its program change; -1 for none.
    int echoedBank = -1;
    quint64 lastId = 0;
    // The fates heard after a reset belong to no message of this state.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    // The clock (milliseconds) and the longest an echo takes.
    std::function<qint64()> clock;
    qint64 longestMs = Timings::kEchoLongestMs;

    void init() {}
    void reset() { *this = State{}; }
};

State& state();

// The editor sent a selection, an NRPN, a SysEx message, after taking the
// output's send mark `mark` (MidiTransport::sendMark).
void sentSelection(int bank, int program, quint64 mark);
void sentNrpn(int number, int value, quint64 mark);
void sentSysex(const QByteArray& message, quint64 mark);

// The id the message noted last was given (0 before any): a request's,
// taken right after it was sent.
quint64 lastNoted();
// A reply came that answers the request noted as `id`: the instrument got
// everything noted up to it before it answered, and any echo of those came
// before the reply.
void answered(quint64 id);

// A bank select came in: true when it starts the echo of a selection the
// editor sent; it then waits for its program change.
bool isBankSelectEcho(int bank);
// A program change came in: true when it ends the echo of a selection.
// Otherwise, when a bank select waited for it, `ownBank` is set to that
// bank: the instrument's own selection.
bool isProgramChangeEcho(int program, int& ownBank);
bool isNrpnEcho(int number, int value);
// What a SysEx message that came in is to what the editor sent.
enum class SysexEcho : char {
    No,      // alike to nothing the editor sent: the instrument's word
    Echo,    // it holds only what the editor sent: dropped
    Unsure,  // the echo, or the reply that holds the same: dropped, asked for again
};
// `notAfter` is OwnEchoes' number when the oldest request the message may
// answer went (the largest number when none waits). Alike to one noted up to
// it, the message is that one's echo, which would come before the reply,
// or, where nothing echoes, the reply itself, holding what the editor sent:
// the echo is taken off either way (no echo of it can come after that
// reply), and the message is not shown; the request is left waiting and
// what it asked for is asked for again. With no request waiting, it is the
// echo. Alike only to a later one, it may be that reply, or the echo
// overtaking it on a quicker road: it is dropped, and neither the request
// nor the echo is taken off.
SysexEcho sysexEcho(const QByteArray& message, quint64 notAfter);

}  // namespace OwnEchoes
