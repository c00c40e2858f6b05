#pragma once
// MIDI messages out and the parsing of what comes in.

#include <QByteArray>

namespace MIDI_Module {
// Sends one complete SysEx message to the chosen output.
void Send_sysex(const QByteArray& message);
}  // namespace MIDI_Module
