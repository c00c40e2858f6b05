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

MidiSendPacer::MidiSendPacer(RawSend send, Budget budget, Vouched vouched, QObject* parent)
    : QObject(parent), send_(std::move(send)), budget_(budget), vouched_(std::move(vouched)) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { pump(); });
    look_.setSingleShot(true);
    connect(&look_, &QTimer::timeout, this, [this] { tellWaiters(false); });
    slice_.start();
}

MidiSendPacer::~MidiSendPacer() {
    timer_.stop();
    look_.stop();
    tellWaiters(true);
}

void MidiSendPacer::enqueue(const QByteArray& message) {
    if (message.isEmpty()) return;
    queue_.push_back(message);
    ++enqueued_;
    if (!timer_.isActive()) pump();
}

void MidiSendPacer::whenLeft(std::function<void(SendFate)> done) {
    if (!done) return;
    if (waiters_.empty() && handedOn_ >= enqueued_ && vouchedUpTo() >= taken_) {
        done(SendFate::Left);
        return;
    }
    Waiter& w = waiters_.emplace_back();
    w.upTo = enqueued_;
    w.done = std::move(done);
    tellWaiters(false);
}

void MidiSendPacer::tellWaiters(bool ending) {
    // One reading for the loop: it is taken after every hand-on so far, and
    // an answer told here sends nothing before the loop ends (it comes on a
    // later turn), so no waiter is told from a reading older than its messages.
    const quint64 vouched = waiters_.empty() ? 0 : vouchedUpTo();
    while (!waiters_.empty()) {
        Waiter& w = waiters_.front();
        if (!w.lost && !w.handed && w.upTo <= handedOn_) {
            w.handed = true;
            w.takenUpTo = taken_;
            w.handedSince.start();
        }
        SendFate fate = SendFate::NotLeft;
        if (w.lost) {
            fate = SendFate::NotLeft;
        } else if (!w.handed) {
            if (!ending) break;
        } else if (w.takenUpTo <= vouched) {
            fate = SendFate::Left;
        } else if (ending || w.handedSince.elapsed() >= budget_.giveUpMs) {
            fate = SendFate::MayHaveLeft;
        } else {
            break;
        }
        onLaterTurn([done = std::move(w.done), fate] { done(fate); });
        waiters_.pop_front();
    }
    if (!waiters_.empty() && waiters_.front().handed) {
        if (!look_.isActive()) look_.start(budget_.lookMs);
    } else {
        look_.stop();
    }
}

void MidiSendPacer::drop() {
    // What follows belongs with what could not go (the parts of one change,
    // the programs of one transfer): all of it goes, and whoever waits for
    // it hears that it did not leave.
    for (Waiter& w : waiters_)
        if (w.upTo > handedOn_) w.lost = true;
    droppedCount_ += int(queue_.size());
    handedOn_ += queue_.size();
    queue_.clear();
    refusedSince_.invalidate();
    timer_.stop();
    if (dropped_) dropped_();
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
        const Offer offer = send_(next);
        if (offer == Offer::Failed) {
            drop();
            break;
        }
        if (offer == Offer::Refused) {
            ++refusals_;
            if (!refusedSince_.isValid()) refusedSince_.start();
            if (refusedSince_.elapsed() >= budget_.giveUpMs)
                drop();
            else
                timer_.start(budget_.retryMs);
            break;
        }
        refusedSince_.invalidate();
        sliceBytes_ += next.size();
        queue_.pop_front();
        ++handedOn_;
        ++taken_;
    }
    tellWaiters(false);
}

SendLedger::SendLedger(MidiSendPacer::RawSend send, MidiSendPacer::Budget budget, MidiSendPacer::Vouched vouched)
    : pacer_(std::move(send), budget, std::move(vouched)) {
    pacer_.onDropped([this] { lastLost_ = given_; });
}

bool SendLedger::give(const QByteArray& bytes, bool taking) {
    ++given_;
    if (!taking) {
        lastLost_ = given_;
        return false;
    }
    for (const QByteArray& whole : joiner_.feed(bytes)) pacer_.enqueue(whole);
    return true;
}

void SendLedger::whenLeft(quint64 mark, std::function<void(SendFate)> done) {
    if (!done) return;
    if (lastLost_ > mark || joiner_.gathering()) {
        onLaterTurn([done = std::move(done)] { done(SendFate::NotLeft); });
        return;
    }
    pacer_.whenLeft(std::move(done));
}
