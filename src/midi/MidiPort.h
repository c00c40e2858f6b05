#pragma once
// The editor's own MIDI port layer, beneath every back end (RtMidi on real
// ports, in-memory in tests). The core only ever sees these interfaces.

#include <QByteArray>
#include <QString>
#include <memory>

// One output port. send() takes bytes as the transport cuts them: a whole
// short message, a whole SysEx, or one chunk of a SysEx.
class MidiOutput {
public:
    virtual ~MidiOutput() = default;
    virtual QString portName() const = 0;
    virtual bool send(const QByteArray& bytes) = 0;
};

namespace MidiPorts {
// The chosen output; a port that drops what it is given when none is open.
MidiOutput& output();
bool hasOutput();
// nullptr closes the output.
void setOutput(std::shared_ptr<MidiOutput> port);
}  // namespace MidiPorts
