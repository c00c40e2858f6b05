#pragma once
// An in-memory MIDI server: the port layer of MidiPort.h without a platform.
// Tests join the editor to a simulated instrument through it, add and remove
// ports while the editor runs, and look at what each destination received.
// Like a real port, an output gathers SysEx chunks into whole messages and
// hands them on through a send queue of its own (SendLedger), and every
// delivery is queued to the event loop, never made inside the send. A
// message counts as gone once it has arrived, as a real port's counts once
// the platform's buffer has been emptied after it.

#include "midi/MidiOutQueue.h"
#include "midi/MidiPort.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <map>
#include <memory>

class MidiInputPump;

class MemoryMidiServer {
public:
    // A destination: whole messages sent to it reach receive, each on its own
    // turn of the event loop. Returns the endpoint's id.
    int addDestination(const QString& shownName, MidiPacketSink receive = {});
    // A source: packets given to sendFromSource reach every input joined to it.
    int addSource(const QString& shownName);
    // The port goes away: joined outputs then reach nothing (and say so),
    // joined inputs hear nothing.
    void remove(int id);
    // The destination stops taking (false) or takes again: what a frozen
    // server does. Its outputs still say they reach it, and their queues
    // offer each message again until they give up (budget.giveUpMs). A
    // message taken and on its way stays on its way until the destination
    // takes again, unvouched for.
    void setTaking(int id, bool taking);
    // The destination's server stalls (true) or runs again, as a frozen
    // server is seen once it ran no cycle for a while: as setTaking(false),
    // and its outputs say they reach nothing, so they take nothing either.
    // What was on its way arrives when it runs again.
    void setStalled(int id, bool stalled);
    // The send queues of the outputs open on the destination give up after
    // giveUpMs from now on (budget.giveUpMs is for those opened later). A
    // test that means a queue to give up makes its patience short where it
    // stops the destination, so that what went before is vouched for with
    // the editor's own patience however slow the machine.
    void setGiveUpMs(int id, int giveUpMs);
    // From now on the destination fails every message offered to it: what a
    // platform does whose port went while the message waited in our queue.
    // Its outputs still say they reach it.
    void setFailing(int id);
    // Called with each whole message an output offers the destination,
    // before it is taken or refused: a test stops the destination taking at
    // an exact point from here.
    void onOffered(int id, MidiPacketSink offered);
    // Called with each whole message the destination took, before it is on
    // its way: a test freezes the destination with it there.
    void onTaken(int id, MidiPacketSink taken);
    // The server itself goes away: no client opens, every port is gone as by
    // remove, and the logs stay readable.
    void stop();
    void sendFromSource(int sourceId, const QByteArray& packet);
    // Every input joined to the source handled all it was sent: an input
    // takes packets in slices of the event loop's time, so on a slow
    // machine some wait for a later turn.
    bool heardAll(int sourceId) const;

    // Every chunk that an output gave for a destination, as the transport cut
    // them, and every whole message delivered there.
    QList<QByteArray> chunksSentTo(int destinationId) const;
    QList<QByteArray> messagesDeliveredTo(int destinationId) const;
    void clearLogs();

    // Whether the platform has a client for us (false: "no MIDI server").
    bool available = true;
    // Whether it opens the ports it lists (false: a server going away while
    // the editor asks, whose port list is still there to read).
    bool opensPorts = true;
    // The send queue of each output opened from now on: no pacing beyond
    // the destination's one message on its way, and the editor's patience
    // with a destination that does not take.
    MidiSendPacer::Budget budget{1 << 30, 1, 1, Timings::kMidiSendGiveUpMs, 1};
    // The slice of the event loop's time in which each input opened from now
    // on hands on what it received; 0 hands each packet a turn of its own,
    // however fast or slow the machine.
    int inputSliceMs = Timings::kInputSliceMs;

    std::unique_ptr<MidiClient> makeClient();
    // Installs this server as the port layer's client source, for as long
    // as the registration (which must end before the server) is kept.
    [[nodiscard]] Registration install();

    struct Endpoint;

private:
    friend class MemoryMidiClient;
    std::shared_ptr<Endpoint> find(const QString& shownName, bool destination) const;
    std::map<int, std::shared_ptr<Endpoint>> endpoints_;
    int nextId_ = 1;
};

struct MemoryMidiServer::Endpoint {
    int id = 0;
    QString name;
    bool destination = false;
    bool present = true;
    bool taking = true;
    bool stalled = false;
    bool failing = false;
    bool onItsWay = false;                    // a message was taken and has not arrived yet
    std::vector<std::function<void()>> held;  // its arrival, while the destination takes nothing
    MidiPacketSink offered;
    MidiPacketSink taken;
    MidiPacketSink receive;                               // destinations
    std::vector<std::weak_ptr<MidiOutput>> outputs;       // destinations: those open on it
    std::vector<std::weak_ptr<MidiInputPump>> listeners;  // sources
    QList<QByteArray> chunks;
    QList<QByteArray> delivered;
};
