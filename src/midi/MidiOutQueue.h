#pragma once
// What a real output port does between the transport and the platform:
//
//   SysexJoiner     the transport cuts a long SysEx into chunks (3 or 12
//                   bytes on one road, 128 on the other); a MIDI server
//                   wants whole messages (ALSA refuses a SysEx without its
//                   F7, JACK carries each send as one event). The joiner
//                   gathers the chunks again, so the instrument always gets
//                   one whole, unchanged message.
//   MidiSendPacer   the platform's output buffer is small and a full buffer
//                   drops silently (JACK) or refuses (ALSA). The pacer keeps
//                   the messages in order, hands over at most a budget of
//                   bytes per time slice and retries a refused message after
//                   a pause. It never sleeps: a QTimer on the event loop. A
//                   platform that refuses for longer than giveUpMs will not
//                   take them (a stalled server): what waits is dropped.

#include "base/Timings.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>

class SysexJoiner {
public:
    // A SysEx that grows past this is handed on as it stands, so that a
    // missing F7 cannot make the buffer grow without end.
    static constexpr int kMaxJoinedSysexBytes = 1 << 20;

    // Takes the bytes of one send and returns the messages it completed, in
    // order: whole SysEx messages, short messages as given, real-time bytes
    // met inside a SysEx on their own. Data bytes with no message to belong
    // to are dropped.
    QList<QByteArray> feed(const QByteArray& bytes);
    bool gathering() const { return !partial_.isEmpty(); }
    int droppedMessages() const { return dropped_; }

private:
    QByteArray partial_;
    QByteArray shortMessage_;
    int dropped_ = 0;
};

class MidiSendPacer : public QObject {
public:
    // Hands one whole message to the platform; false when it was refused
    // and must be offered again later.
    using RawSend = std::function<bool(const QByteArray&)>;
    struct Budget {
        int bytesPerSlice = 4096;
        int sliceMs = 50;
        int retryMs = 20;
        int giveUpMs = Timings::kMidiSendGiveUpMs;
    };

    MidiSendPacer(RawSend send, Budget budget, QObject* parent = nullptr);

    void enqueue(const QByteArray& message);
    int pendingMessages() const { return int(queue_.size()); }
    // How often the platform refused a message (each one was offered again).
    int refusals() const { return refusals_; }
    // Messages dropped because the platform refused them for too long.
    int droppedMessages() const { return dropped_; }

private:
    void pump();

    RawSend send_;
    Budget budget_;
    std::deque<QByteArray> queue_;
    QTimer timer_;
    QElapsedTimer slice_;
    QElapsedTimer refusedSince_;
    int sliceBytes_ = 0;
    int refusals_ = 0;
    int dropped_ = 0;
};
