#include "midi/MIDI_Module.h"

#include "midi/MidiPort.h"

namespace MIDI_Module {
void Send_sysex(const QByteArray& message) {
    if (message.isEmpty()) return;
    MidiPorts::output().send(message);
}
}  // namespace MIDI_Module
