#include "midi/MidiInputPump.h"

#include <QElapsedTimer>
#include <QMutexLocker>

MidiInputPump::MidiInputPump(MidiPacketSink sink, int sliceMs) : sink_(std::move(sink)), sliceMs_(sliceMs) {}

MidiInputPump::~MidiInputPump() { *alive_ = false; }

void MidiInputPump::push(const QByteArray& packet) {
    {
        QMutexLocker lock(&mutex_);
        queue_.push_back(packet);
        if (scheduled_) return;
        scheduled_ = true;
    }
    QMetaObject::invokeMethod(
        this, [this] { drain(); }, Qt::QueuedConnection);
}

bool MidiInputPump::idle() const {
    QMutexLocker lock(&mutex_);
    return queue_.empty() && !scheduled_ && !draining_;
}

void MidiInputPump::drain() {
    // A modal window opened while a packet is handled runs a nested event
    // loop, which would hand the next packet to the parser in the middle of
    // the first. The packets wait instead; the outer drain takes them up
    // when the first packet is done.
    if (draining_) return;
    draining_ = true;
    QElapsedTimer slice;
    slice.start();
    ++slices_;
    bool tookOne = false;
    for (;;) {
        QByteArray packet;
        {
            QMutexLocker lock(&mutex_);
            if (queue_.empty()) {
                scheduled_ = false;
                break;
            }
            if (tookOne && slice.elapsed() >= sliceMs_) {
                // The rest waits for the next turn of the loop, after timers and painting.
                QMetaObject::invokeMethod(
                    this, [this] { drain(); }, Qt::QueuedConnection);
                break;
            }
            packet = std::move(queue_.front());
            queue_.pop_front();
            tookOne = true;
        }
        if (sink_) {
            const std::shared_ptr<bool> alive = alive_;
            // The handler runs on a copy: the pump, and its sink with it, may be gone when it returns.
            const MidiPacketSink sink = sink_;
            try {
                sink(packet);
            } catch (...) {
                // A packet whose handling failed is dropped; the ones after it still arrive.
            }
            if (!*alive) return;
        }
    }
    draining_ = false;
    longestSliceUs_ = std::max(longestSliceUs_, slice.nsecsElapsed() / 1000);
}
