#pragma once
// The editor's own MIDI port layer, beneath every back end (the MIDI module
// on real ports, in-memory in tests). The core only ever sees these interfaces.
//
//   MidiClient   lists the ports present under stable shown names and joins
//                one of them to an output or an input of ours.
//   MidiOutput   bytes to one destination, as the transport cuts them.
//   MidiInput    an open input; packets reach its sink on the event loop,
//                in arrival order. Dropping the object closes the input.

#include "base/Port.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// What became of the sends made after a mark (MidiOutput::whenLeft).
enum class SendFate {
    Left,         // handed to the platform, and its buffer has surely been emptied since
    MayHaveLeft,  // handed to the platform, which did not vouch for it before the
                  // queue's patience ran out or the port closed: it may yet arrive
    NotLeft,      // refused, failed or dropped before the platform took it
};

// One output port. send() takes bytes as the transport cuts them: a whole
// short message, a whole SysEx, or one chunk of a SysEx. A real port gathers
// the chunks of a SysEx and hands the destination one whole message.
class MidiOutput {
public:
    virtual ~MidiOutput() = default;
    virtual QString portName() const = 0;
    // False when the port took nothing: it reaches nothing, or its server is
    // gone or stalled. Never waits for the server.
    virtual bool send(const QByteArray& bytes) = 0;
    // False once the port has lost its last connection or its MIDI server,
    // or while that server is stalled: what it is given then reaches
    // nothing. A port that cannot tell answers true. Cheap: no round trip
    // to the server.
    virtual bool connected() const { return true; }

    // Delivery: what became of the sends made after a mark. whenLeft calls
    // done(Left) once all of them have left this port's send queue and the
    // platform vouched for them (its buffer emptied after them);
    // done(NotLeft) when the port refused one of them, the platform failed
    // one, its queue gave up on one or the port closed with them still
    // queued; done(MayHaveLeft) when all were handed to the platform but it
    // did not vouch for them within the queue's patience or before the port
    // closed. done comes inside whenLeft only when all have left already;
    // otherwise on a later turn of the event loop. A port without a queue of
    // its own has handed everything on when send returns: it answers
    // whether it is connected().
    virtual quint64 sendMark() const { return 0; }
    virtual void whenLeft(quint64 /*mark*/, std::function<void(SendFate)> done) {
        if (done) done(connected() ? SendFate::Left : SendFate::NotLeft);
    }
};

// Called on the event-loop thread with each received packet.
using MidiPacketSink = std::function<void(const QByteArray& packet)>;

class MidiInput {
public:
    virtual ~MidiInput() = default;
    virtual QString portName() const = 0;
};

class MidiClient {
public:
    virtual ~MidiClient() = default;
    // False when the platform gave no client (no MIDI server reachable).
    virtual bool isOpen() const = 0;
    // Shown names of the ports present now, in the platform's order. A shown
    // name holds at least one colon and carries no run-time numbers, so a
    // name saved in one run finds the same port in the next.
    virtual QStringList destinationNames() = 0;
    virtual QStringList sourceNames() = 0;
    // Joins the destination or source of that shown name; null when it is
    // gone or cannot be opened.
    virtual std::shared_ptr<MidiOutput> openDestination(const QString& shownName) = 0;
    virtual std::unique_ptr<MidiInput> openSource(const QString& shownName, MidiPacketSink sink) = 0;

    // The lower-cased shown names under which the instrument's own USB port
    // appears on this back end, as a source and as a destination: what the
    // automatic port search looks for.
    struct InstrumentNames {
        QString source;
        QString destination;
    };
    virtual InstrumentNames instrumentNames() const;
};

namespace MidiPorts {
// The chosen output; a port that drops what it is given when none is open.
MidiOutput& output();
bool hasOutput();
// An output is open and still reaches something (MidiOutput::connected).
bool outputConnected();
// nullptr closes the output.
void setOutput(std::shared_ptr<MidiOutput> port);

// Where the clients a back end opens come from: main installs the real
// ports (RtMidiPorts::install), tests the in-memory server. Without one, or
// when it gives none, the client lists nothing and opens nothing.
class ClientSource {
public:
    virtual ~ClientSource() = default;
    virtual std::unique_ptr<MidiClient> makeClient() { return nullptr; }
};
inline Port<ClientSource> clientSource;

// A client from clientSource, or one that lists and opens nothing.
std::unique_ptr<MidiClient> makeClient();
}  // namespace MidiPorts
