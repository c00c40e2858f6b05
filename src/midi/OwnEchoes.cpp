#include "midi/OwnEchoes.h"

#include "base/StateReset.h"
#include "midi/MidiTransport.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <utility>

namespace OwnEchoes {
namespace {

// Past this many the oldest go: a device that echoes nothing leaves them all.
constexpr std::size_t kSentKept = 256;

qint64 steadyMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

qint64 now() { return state().clock ? state().clock() : steadyMs(); }

// Whatever left longer ago than an echo takes came back already, or never
// will.
void forgetOld() {
    const qint64 t = now();
    std::erase_if(state().sent, [&](const Sent& e) { return e.leftAtMs && t - *e.leftAtMs > state().longestMs; });
}

Sent* find(quint64 id) {
    for (Sent& e : state().sent)
        if (e.id == id) return &e;
    return nullptr;
}

void note(Sent sent, quint64 mark) {
    forgetOld();
    State& s = state();
    const quint64 id = ++s.lastId;
    sent.id = id;
    s.sent.push_back(std::move(sent));
    if (s.sent.size() > kSentKept) s.sent.pop_front();
    MidiTransport::whenLeft(mark, [id, alive = std::weak_ptr<bool>(s.alive)](SendFate fate) {
        if (alive.expired()) return;
        if (fate == SendFate::NotLeft) {
            std::erase_if(state().sent, [id](const Sent& e) { return e.id == id; });
            return;
        }
        if (Sent* e = find(id)) e->leftAtMs = now();
    });
}

// Takes the oldest message alike, and those of its kind that went before
// it: their echoes would have come first. A message of another kind is not
// told by it: a reply alike to a dump the editor sent is taken for its echo,
// which holds the same, and must not end the wait for a selection's echo.
template <typename Alike>
bool take(Sent::Kind kind, Alike alike, quint64 notAfter = std::numeric_limits<quint64>::max()) {
    forgetOld();
    std::deque<Sent>& sent = state().sent;
    const auto it = std::find_if(sent.begin(), sent.end(),
                                 [&](const Sent& e) { return e.kind == kind && e.id <= notAfter && alike(e); });
    if (it == sent.end()) return false;
    const quint64 upTo = it->id;
    std::erase_if(sent, [&](const Sent& e) { return e.kind == kind && e.id <= upTo; });
    return true;
}

}  // namespace

State& state() {
    static State held;
    return held;
}

void sentSelection(int bank, int program, quint64 mark) {
    note(Sent{Sent::Kind::Selection, bank, program, {}, {}, 0}, mark);
}

void sentNrpn(int number, int value, quint64 mark) { note(Sent{Sent::Kind::Nrpn, number, value, {}, {}, 0}, mark); }

void sentSysex(const QByteArray& message, quint64 mark) { note(Sent{Sent::Kind::Sysex, 0, 0, message, {}, 0}, mark); }

quint64 lastNoted() { return state().lastId; }

void answered(quint64 id) {
    std::erase_if(state().sent, [id](const Sent& e) { return e.id <= id; });
}

bool isBankSelectEcho(int bank) {
    forgetOld();
    const std::deque<Sent>& sent = state().sent;
    const bool starts = std::any_of(
        sent.begin(), sent.end(), [bank](const Sent& e) { return e.kind == Sent::Kind::Selection && e.first == bank; });
    if (starts) state().echoedBank = bank;
    return starts;
}

bool isProgramChangeEcho(int program, int& ownBank) {
    const int bank = std::exchange(state().echoedBank, -1);
    if (bank < 0) return false;
    if (take(Sent::Kind::Selection, [&](const Sent& e) { return e.first == bank && e.second == program; })) return true;
    ownBank = bank;
    return false;
}

bool isNrpnEcho(int number, int value) {
    return take(Sent::Kind::Nrpn, [&](const Sent& e) { return e.first == number && e.second == value; });
}

SysexEcho sysexEcho(const QByteArray& message, quint64 notAfter) {
    const auto alike = [&](const Sent& e) { return e.message == message; };
    if (take(Sent::Kind::Sysex, alike, notAfter))
        return notAfter == std::numeric_limits<quint64>::max() ? SysexEcho::Echo : SysexEcho::Unsure;
    // A reply to a request that went before it, or its echo overtaking that
    // reply: either way it holds what the editor sent, and neither the
    // request nor the echo is taken off.
    const std::deque<Sent>& sent = state().sent;
    const bool later =
        std::any_of(sent.begin(), sent.end(), [&](const Sent& e) { return e.kind == Sent::Kind::Sysex && alike(e); });
    return later ? SysexEcho::Echo : SysexEcho::No;
}

}  // namespace OwnEchoes

namespace {
const StateReset::Entry resetOwnEchoes{"OwnEchoes", [] { OwnEchoes::state().reset(); }};
}  // namespace
