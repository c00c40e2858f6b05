#pragma once
// Hands received packets from the platform's MIDI thread to the event loop,
// in arrival order. The platform thread only appends to a locked queue; the
// event loop takes packets out in slices of at most kInputSliceMs and posts
// itself again for the rest, so a burst from the instrument never holds the
// loop (timers, painting) for longer than one slice. A packet is handled to
// its end before the next one starts, even when its handling opens a modal
// window (a nested event loop). That modal window may close the port and so
// destroy the pump while its handler runs: the drain then stops at once,
// touching nothing of the pump.

#include "base/Timings.h"
#include "midi/MidiPort.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <deque>
#include <memory>

class MidiInputPump : public QObject {
public:
    static constexpr int kInputSliceMs = Timings::kInputSliceMs;

    // A slice takes one packet at least, and more while it lasted less than
    // sliceMs: 0 hands each packet a turn of its own.
    explicit MidiInputPump(MidiPacketSink sink, int sliceMs = kInputSliceMs);
    ~MidiInputPump() override;

    // Any thread.
    void push(const QByteArray& packet);

    // Every packet pushed so far was handled: none waits for a later turn.
    bool idle() const;

    // The longest time one slice of packets held the event loop, in microseconds.
    qint64 longestSliceUs() const { return longestSliceUs_; }
    int slices() const { return slices_; }

private:
    void drain();

    MidiPacketSink sink_;
    int sliceMs_;
    mutable QMutex mutex_;
    std::deque<QByteArray> queue_;
    bool scheduled_ = false;
    bool draining_ = false;
    qint64 longestSliceUs_ = 0;
    int slices_ = 0;
    // Cleared by the destructor; a drain holds its own reference across each handler.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
