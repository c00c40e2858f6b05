/*
 * Keeps one deadline per kind of pending edit-buffer request, while each kind's pending flag lives
 * in the MIDI transport state. arm runs after a request is sent, msToNextDeadline tells the caller
 * when to check again, and expire reports and clears the kinds whose wait ran out.
 */
#include "editor/ReplyWatchdog.h"

#include "midi/KLR_MIDI_Module.h"

bool& ReplyWatchdog::flag(Kind kind) {
    MidiTransport::State& t = MidiTransport::state();
    switch (kind) {
        case Kind::Library:
            return t.WRITE_ADD_toLIB;
        case Kind::Phantom:
            return t.WRITE_ADD_toPHAN;
        case Kind::Copy:
            return t.WRITE_ADD_toCOPY;
        case Kind::Save:
            return t.WRITE_ADD_toSAVE;
        case Kind::Write:
            break;
    }
    // Kind::Write breaks out of the switch to here, so every enumerator gets a flag.
    return t.WRITE_ADD_toWRITE;
}

void ReplyWatchdog::arm(qint64 nowMs) {
    bool anyNew = false;
    for (int i = 0; i < kKinds; ++i) {
        if (!flag(Kind(i))) {
            due_[i].reset();  // answered
        } else if (!due_[i]) {
            due_[i] = nowMs + kWaitMs;
            anyNew = true;
        }
    }
    // Only when no kind became newly waiting is this a repeated request; then every waiting kind
    // counts a fresh second from now.
    if (anyNew) return;
    for (auto& d : due_)
        if (d) d = nowMs + kWaitMs;
}

qint64 ReplyWatchdog::msToNextDeadline(qint64 nowMs) const {
    qint64 best = -1;
    for (int i = 0; i < kKinds; ++i) {
        // A kind already answered but not yet expired is skipped, so it cannot shorten the wait.
        if (!due_[i] || !flag(Kind(i))) continue;
        const qint64 left = qMax<qint64>(0, *due_[i] - nowMs);
        if (best < 0 || left < best) best = left;
    }
    return best;
}

QList<ReplyWatchdog::Kind> ReplyWatchdog::expire(qint64 nowMs) {
    QList<Kind> late;
    for (int i = 0; i < kKinds; ++i) {
        if (!due_[i]) continue;
        if (!flag(Kind(i))) {
            due_[i].reset();
        } else if (*due_[i] <= nowMs) {
            late << Kind(i);
            flag(Kind(i)) = false;
            due_[i].reset();
        }
    }
    return late;
}
