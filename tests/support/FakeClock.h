#pragma once
// A clock for timers the test drives itself: the QTimers it watches fire at
// the moments their intervals give, in order, as the test moves the time on,
// without the event loop and without waiting. A timer counts from the
// moment the clock first sees it running, so the clock looks again after
// each firing (a timer started by another's action counts from then).

#include <QMetaObject>
#include <QTimer>
#include <map>
#include <vector>

class FakeClock {
public:
    explicit FakeClock(std::vector<QTimer*> timers) : timers_(std::move(timers)) { look(); }

    qint64 now() const { return now_; }

    // Moves the time to `ms`, firing every timer that comes due on the way.
    void advanceTo(qint64 ms) {
        for (;;) {
            QTimer* next = nullptr;
            qint64 due = 0;
            for (QTimer* t : timers_) {
                const auto it = started_.find(t);
                if (it == started_.end()) continue;
                const qint64 at = it->second + t->interval();
                if (at <= ms && (!next || at < due)) next = t, due = at;
            }
            if (!next) break;
            now_ = due;
            if (next->isSingleShot()) {
                next->stop();
                started_.erase(next);
            } else {
                started_[next] = due;
            }
            QMetaObject::invokeMethod(next, "timeout", Qt::DirectConnection);
            look();
        }
        now_ = ms;
    }
    void advanceBy(qint64 ms) { advanceTo(now_ + ms); }

    // Looks at the timers now: one started since (by a MIDI answer the event
    // loop gave, say) counts from now on.
    void look() {
        for (QTimer* t : timers_) {
            if (!t->isActive())
                started_.erase(t);
            else if (!started_.count(t))
                started_[t] = now_;
        }
    }

private:
    std::vector<QTimer*> timers_;
    std::map<QTimer*, qint64> started_;
    qint64 now_ = 0;
};
