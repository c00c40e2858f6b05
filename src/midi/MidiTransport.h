#pragma once
// The transport's part of start-up and quit, for the application's open and
// quit sequences.
//
// Start-up (the last step of the open sequence, after the settings files
// were read): fresh receive queues, the road (packets, or long messages when
// the environment says ZERU5_MIDI_BACKEND=pc), the control-change
// names, the parameter router, the global channel from the settings, then
// MIDI opened on the road's back end (ports listed, saved names matched,
// connected, the port search started).
// Quit (first, before the data files are written): the port choice is saved
// and the ports are closed.
//
// The real ports must be installed before start-up (RtMidiPorts::install(),
// UI library); without them the back end lists nothing.

namespace MidiTransport {
void openAtStartUp();
// Writes the port choice to "qrnklrzeru5.ini", then closes the ports; false
// when the settings file could not be written.
bool closeAtQuit();
// Whether the last write of the port choice went through.
inline bool lastSettingsWriteOk = true;
}  // namespace MidiTransport
