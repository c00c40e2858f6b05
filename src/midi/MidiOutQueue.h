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
//                   take them (a stalled server), and one that fails a
//                   message cannot take it at all: what waits is dropped,
//                   and whoever waits to hear that it left hears that it did
//                   not. What the platform took has left only once the
//                   platform vouches for it (its buffer emptied since); one
//                   it does not vouch for within giveUpMs may have left.
//   SendLedger      joiner and pacer as an output port keeps them, with what
//                   MidiOutput::whenLeft needs: the sends it refused.
//
// "Queued" is a promise, not a delivery, and so is "taken" while the
// platform's buffer may still hold it.

#include "base/Timings.h"
#include "midi/MidiPort.h"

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
    // What the platform did with one whole message offered to it.
    enum class Offer {
        Taken,    // handed on
        Refused,  // no room now: offered again later
        Failed,   // it cannot go at all: dropped with what waits behind it
    };
    using RawSend = std::function<Offer(const QByteArray&)>;
    // How many of the messages the platform took (counted as RawSend
    // answered Taken, from the first) it has surely passed on: its buffer
    // has been emptied after them. Null: each one as soon as it was taken.
    using Vouched = std::function<quint64()>;
    struct Budget {
        int bytesPerSlice = 4096;
        int sliceMs = 50;
        int retryMs = 20;
        int giveUpMs = Timings::kMidiSendGiveUpMs;
        // How often the platform is asked again while a message it took
        // waits to be vouched for.
        int lookMs = Timings::kMidiDrainLookMs;
    };

    MidiSendPacer(RawSend send, Budget budget, Vouched vouched = {}, QObject* parent = nullptr);
    // What still waits did not leave, and what was taken without being
    // vouched for may have: those waiting to hear hear so.
    ~MidiSendPacer() override;

    void enqueue(const QByteArray& message);
    // Tells done what became of every message enqueued so far: Left once
    // all were taken and vouched for (inside this call when that is so
    // already and nobody waits before), else on a later turn of the event
    // loop; NotLeft when one of them was dropped or the pacer ended with it
    // still queued; MayHaveLeft when all were taken but the platform did not
    // vouch for them within giveUpMs, or the pacer ended first. Each answer
    // rests on a reading of Vouched taken after its messages were handed on.
    void whenLeft(std::function<void(SendFate)> done);
    // How long the platform may refuse a message, or leave one it took
    // unvouched for, from now on: what already waits is judged by it too.
    void setGiveUpMs(int ms) { budget_.giveUpMs = ms; }
    // Called whenever the pacer drops what waits.
    void onDropped(std::function<void()> dropped) { dropped_ = std::move(dropped); }
    int pendingMessages() const { return int(queue_.size()); }
    // How often the platform refused a message (each one was offered again).
    int refusals() const { return refusals_; }
    // Messages dropped because the platform refused them for too long or
    // failed them.
    int droppedMessages() const { return droppedCount_; }

private:
    struct Waiter {
        quint64 upTo = 0;  // its messages: the first upTo enqueued
        std::function<void(SendFate)> done;
        bool lost = false;      // one of them was dropped
        bool handed = false;    // all of them handed on: from then on it waits to be vouched for
        quint64 takenUpTo = 0;  // how many taken when they were: vouched once Vouched says as many
        QElapsedTimer handedSince;
    };
    void pump();
    // What waits goes: its waiters did not leave.
    void drop();
    // Tells the waiters whose fate is known, in order; `ending` tells the rest too.
    void tellWaiters(bool ending);
    quint64 vouchedUpTo() const { return vouched_ ? vouched_() : taken_; }

    RawSend send_;
    Budget budget_;
    Vouched vouched_;
    std::function<void()> dropped_;
    std::deque<QByteArray> queue_;
    quint64 enqueued_ = 0;
    quint64 handedOn_ = 0;  // taken or dropped
    quint64 taken_ = 0;
    std::deque<Waiter> waiters_;
    QTimer timer_;
    QTimer look_;
    QElapsedTimer slice_;
    QElapsedTimer refusedSince_;
    int sliceBytes_ = 0;
    int refusals_ = 0;
    int droppedCount_ = 0;
};

class SendLedger {
public:
    SendLedger(MidiSendPacer::RawSend send, MidiSendPacer::Budget budget, MidiSendPacer::Vouched vouched = {});
    SendLedger(const SendLedger&) = delete;
    SendLedger& operator=(const SendLedger&) = delete;

    // One send's bytes, as MidiOutput::send takes them: joined and queued when
    // the port takes them (`taking`); noted as refused otherwise. Returns taking.
    bool give(const QByteArray& bytes, bool taking);
    // MidiOutput::sendMark and whenLeft: a send refused after the mark, one
    // the queue dropped (with what it dropped) or a SysEx left unfinished
    // did not leave.
    quint64 mark() const { return given_; }
    // A SysEx is being gathered: its later chunks go where its first went.
    bool gathering() const { return joiner_.gathering(); }
    void whenLeft(quint64 mark, std::function<void(SendFate)> done);
    const MidiSendPacer& pacer() const { return pacer_; }
    void setGiveUpMs(int ms) { pacer_.setGiveUpMs(ms); }

private:
    SysexJoiner joiner_;
    MidiSendPacer pacer_;
    quint64 given_ = 0;
    // The number of the last send refused, or the last given when the queue
    // dropped what waited; 0 for none.
    quint64 lastLost_ = 0;
};
