#include "midi/MidiOutQueue.h"

#include "midi/MidiBytes.h"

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

MidiSendPacer::MidiSendPacer(RawSend send, Budget budget, QObject* parent)
    : QObject(parent), send_(std::move(send)), budget_(budget) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { pump(); });
    slice_.start();
}

void MidiSendPacer::enqueue(const QByteArray& message) {
    if (message.isEmpty()) return;
    queue_.push_back(message);
    if (!timer_.isActive()) pump();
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
            return;
        }
        if (!send_(next)) {
            ++refusals_;
            if (!refusedSince_.isValid()) refusedSince_.start();
            if (refusedSince_.elapsed() >= budget_.giveUpMs) {
                // What follows belongs with what was refused (the parts of
                // one change, the programs of one transfer): all of it goes.
                dropped_ += int(queue_.size());
                queue_.clear();
                refusedSince_.invalidate();
                return;
            }
            timer_.start(budget_.retryMs);
            return;
        }
        refusedSince_.invalidate();
        sliceBytes_ += next.size();
        queue_.pop_front();
    }
}
