#pragma once
// The wait for an edit-buffer dump asked for on behalf of the library, a
// phantom bank, the clipboard, a program file or the Write Program window.
//
// Each kind of request keeps its own deadline, one second after it was made,
// so a request made just before another kind's deadline is never reported
// early, and an earlier request's wait is never stretched by a later one of
// another kind. A request of a kind already waiting asks again for the same
// dump; as any edit-buffer dump serves every waiting kind, the waiting kinds
// then all count from the new request.

#include <QList>
#include <QtGlobal>
#include <array>
#include <optional>

class ReplyWatchdog {
public:
    enum class Kind { Library, Phantom, Copy, Save, Write };
    static constexpr int kKinds = 5;
    static constexpr qint64 kWaitMs = 1000;

    // A request was just sent (its flag is set): starts the deadlines of the
    // kinds newly waiting, or renews the waiting ones when none is new.
    void arm(qint64 nowMs);
    // Milliseconds to the earliest deadline, or -1 when nothing waits.
    qint64 msToNextDeadline(qint64 nowMs) const;
    // The kinds whose deadline has passed with their request unanswered, in
    // the order Library, Phantom, Copy, Save, Write. Their flags are cleared;
    // kinds answered in the meantime are forgotten.
    QList<Kind> expire(qint64 nowMs);
    void reset() { due_.fill(std::nullopt); }

    // The pending-request flag of a kind (owned by the SysEx protocol).
    static bool& flag(Kind kind);

private:
    std::array<std::optional<qint64>, kKinds> due_{};
};
