#include "midi/MidiOutQueue.h"

#include "midi/MidiBytes.h"

#include <QCoreApplication>

using namespace Midi;

QList<QByteArray> SysexJoiner::feed(const QByteArray& bytes) {
    QList<QByteArray> done;
    auto flushShort = [&] {
        if (!shortMessage_.isEmpty()) done.append(shortMessage_);
        shortMessage_.clear();
    };
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (gathering()) {
            if (!isStatus(b)) {
                partial_.append(c);
                if (partial_.size() >= kMaxJoinedSysexBytes) {
                    done.append(partial_);
                    partial_.clear();
                }
            } else if (b == kSysexEnd) {
                partial_.append(c);
                done.append(partial_);
                partial_.clear();
            } else if (b >= kFirstRealTime) {
                done.append(QByteArray(1, c));
            } else {
                // A new status before the F7: the unfinished SysEx is dropped
                // rather than sent as a broken message.
                ++dropped_;
                partial_.clear();
                if (b == kSysexStart)
                    partial_.append(c);
                else
                    shortMessage_.append(c);
            }
            continue;
        }
        if (b == kSysexStart) {
            flushShort();
            partial_.append(c);
        } else if (b == kSysexEnd) {
            flushShort();  // an end with no start belongs to nothing
        } else if (isStatus(b)) {
            flushShort();
            shortMessage_.append(c);
        } else if (!shortMessage_.isEmpty()) {
            shortMessage_.append(c);
        }
        // else: a data byte with no status and no SysEx open: nothing to join it to.
    }
    flushShort();
    return done;
}

void onLaterTurn(std::function<void()> f) {
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(f), Qt::QueuedConnection);
    else
        f();
}

MidiSendPacer::MidiSendPacer(RawSend send, Budget budget, QObject* parent)
    : QObject(parent), send_(std::move(send)), budget_(budget) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { pump(); });
    slice_.start();
}

MidiSendPacer::~MidiSendPacer() {
    timer_.stop();
    tellWaiters(true);
}

void MidiSendPacer::enqueue(const QByteArray& message) {
    if (message.isEmpty()) return;
    queue_.push_back(message);
    ++enqueued_;
    if (!timer_.isActive()) pump();
}

void MidiSendPacer::whenLeft(std::function<void(bool left)> done) {
    if (!done) return;
    if (handedOn_ >= enqueued_) {
        done(true);
        return;
    }
    waiters_.push_back({enqueued_, std::move(done)});
}

void MidiSendPacer::tellWaiters(bool dropped) {
    while (!waiters_.empty() && (dropped || waiters_.front().upTo <= handedOn_)) {
        onLaterTurn([done = std::move(waiters_.front().done), left = !dropped] { done(left); });
        waiters_.pop_front();
    }
}

void MidiSendPacer::pump() {
    if (slice_.elapsed() >= budget_.sliceMs) {
        slice_.restart();
        sliceBytes_ = 0;
    }
    while (!queue_.empty()) {
        const QByteArray& next = queue_.front();
        // A message larger than the whole budget still goes, alone in its slice.
        if (sliceBytes_ > 0 && sliceBytes_ + next.size() > budget_.bytesPerSlice) {
            const int wait = std::max<int>(1, budget_.sliceMs - int(slice_.elapsed()));
            timer_.start(wait);
            break;
        }
        if (!send_(next)) {
            ++refusals_;
            if (!refusedSince_.isValid()) refusedSince_.start();
            if (refusedSince_.elapsed() >= budget_.giveUpMs) {
                // What follows belongs with what was refused (the parts of
                // one change, the programs of one transfer): all of it goes,
                // and whoever waits for it hears that it did not leave.
                dropped_ += int(queue_.size());
                handedOn_ += queue_.size();
                queue_.clear();
                refusedSince_.invalidate();
                tellWaiters(true);
                return;
            }
            timer_.start(budget_.retryMs);
            break;
        }
        refusedSince_.invalidate();
        sliceBytes_ += next.size();
        queue_.pop_front();
        ++handedOn_;
    }
    tellWaiters(false);
}

bool SendLedger::give(const QByteArray& bytes, bool taking) {
    ++given_;
    if (!taking) {
        lastRefused_ = given_;
        return false;
    }
    for (const QByteArray& whole : joiner_.feed(bytes)) pacer_.enqueue(whole);
    return true;
}

void SendLedger::whenLeft(quint64 mark, std::function<void(bool left)> done) {
    if (!done) return;
    if (lastRefused_ > mark || joiner_.gathering()) {
        onLaterTurn([done = std::move(done)] { done(false); });
        return;
    }
    pacer_.whenLeft(std::move(done));
}
