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
//                   take them (a stalled server): what waits is dropped, and
//                   whoever waits to hear that it left hears that it did not.
//   SendLedger      joiner and pacer as an output port keeps them, with what
//                   MidiOutput::whenLeft needs: the sends it refused.
//
// "Queued" is a promise, not a delivery: a message has left once the pacer
// handed it to the platform.

#include "base/Timings.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>

// Runs f on a later turn of the event loop (at once when there is none). A
// port's deliveries and its answers to whenLeft come this way: whoever is
// told may send again or end the port, and neither may happen inside a send.
void onLaterTurn(std::function<void()> f);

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
    // What still waits did not leave: those waiting to hear hear so.
    ~MidiSendPacer() override;

    void enqueue(const QByteArray& message);
    // Calls done(true) once every message enqueued so far has left (been
    // handed to the platform): inside this call when none waits, else on a
    // later turn of the event loop. done(false), on a later turn, when the
    // pacer gave up on one of them or ended with them still waiting.
    void whenLeft(std::function<void(bool left)> done);
    int pendingMessages() const { return int(queue_.size()); }
    // How often the platform refused a message (each one was offered again).
    int refusals() const { return refusals_; }
    // Messages dropped because the platform refused them for too long.
    int droppedMessages() const { return dropped_; }

private:
    struct Waiter {
        quint64 upTo;  // left once this many messages have been handed on
        std::function<void(bool)> done;
    };
    void pump();
    // Tells the waiters whose messages have all left, or (dropped) all of them.
    void tellWaiters(bool dropped);

    RawSend send_;
    Budget budget_;
    std::deque<QByteArray> queue_;
    quint64 enqueued_ = 0;
    quint64 handedOn_ = 0;
    std::deque<Waiter> waiters_;
    QTimer timer_;
    QElapsedTimer slice_;
    QElapsedTimer refusedSince_;
    int sliceBytes_ = 0;
    int refusals_ = 0;
    int dropped_ = 0;
};

class SendLedger {
public:
    SendLedger(MidiSendPacer::RawSend send, MidiSendPacer::Budget budget) : pacer_(std::move(send), budget) {}

    // One send's bytes, as MidiOutput::send takes them: joined and queued when
    // the port takes them (`taking`); noted as refused otherwise. Returns taking.
    bool give(const QByteArray& bytes, bool taking);
    // MidiOutput::sendMark and whenLeft: a send refused after the mark, or a
    // SysEx left unfinished, did not leave.
    quint64 mark() const { return given_; }
    // A SysEx is being gathered: its later chunks go where its first went.
    bool gathering() const { return joiner_.gathering(); }
    void whenLeft(quint64 mark, std::function<void(bool left)> done);
    const MidiSendPacer& pacer() const { return pacer_; }

private:
    SysexJoiner joiner_;
    MidiSendPacer pacer_;
    quint64 given_ = 0;
    quint64 lastRefused_ = 0;  // the number of the last send refused; 0 for none
};
